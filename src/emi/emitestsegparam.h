#pragma once

#include "core/values/amptvariant.h"
#include "core/values/attvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariant.h"
#include "core/values/timevariant.h"

struct SegmentStateRecord;

// One CISPR scan segment: a frequency range with the RBW, RBW step factor
// and dwell time it is scanned with and the settings of its peak search. A
// scan band is a copy of its segment narrowed to one sweep, with the sweep's
// point count. Edited only through EMITestStandardProvider.
struct EMITestSEGParam
{
    int peakMaxNumber = 10;
    int number = 0;       // position in the project group it was read from
    int pointCount = 0;   // points of a scan band; never stored
    double rbwStep = 1.0; // the point step is rbw / rbwStep
    FreqVariant start{0.0, FreqVariant::Hz};
    FreqVariant stop{1e9, FreqVariant::Hz};
    FreqVariant rbw{1e6, FreqVariant::Hz};
    AmptVariant peakThreshold{-100.0, AmptVariant::Dbm};
    DecibelVariant peakOffset{10.0};
    TimeVariant dwellTime{5e6, TimeVariant::Ns};
    AttVariant attenuation{10};
    SwitchVariant preamp{0};

    FreqVariant span() const;

    // A scan band's points lie one segment step apart from its start; a band
    // whose width is no whole number of steps ends on a point of its own, so
    // its last step is shorter. A receiver steps its frequency this way, and
    // the traces must place each reading where it was taken.
    double pointStep() const;
    // The step between a band's points before its last one.
    double pointSpacing() const;
    double pointFrequency(int index) const;
    // The point nearest to the frequency, within the band's points; -1 for a
    // band without points.
    int nearestPoint(double frequency) const;

    void toRecord(SegmentStateRecord &record) const;
    void fromRecord(const SegmentStateRecord &record);
};
