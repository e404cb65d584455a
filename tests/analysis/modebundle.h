#pragma once

#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/switchvariant.h"
#include "core/values/timevariant.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

// The four settings groups of a mode as markers read them, with the axes set
// directly: a linear frequency axis, a logarithmic amplitude axis with the
// reference level at 0 dBm and 10 dB a division.
struct ModeBundle
{
    ModeBundle()
    {
        data.ampt = &ampt;
        data.frequency = &frequency;
        data.bandwidth = &bandwidth;
        data.sweep = &sweep;
        ampt.setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        ampt.setScaleDiv(DecibelVariant(10.0));
    }

    // Start first, then stop: a start above the old stop collapses the window
    // onto the start, from which the stop opens it again.
    void setAxis(double start, double stop)
    {
        frequency.setStart(start);
        frequency.setStop(stop);
    }
    void setLogFrequency(bool log) { frequency.setScaleType(SwitchVariant(log ? 0 : 1)); }
    void setLinearAmplitude(bool linear) { ampt.setScaleTypeOnly(SwitchVariant(linear ? 1 : 0)); }
    void setZeroSpan(double sweepTimeNs)
    {
        frequency.setSpan(0.0);
        sweep.setTime(TimeVariant(sweepTimeNs, TimeVariant::Ns));
    }

    Ampt ampt;
    Frequency frequency;
    Bandwidth bandwidth;
    Sweep sweep;
    BaseSpectrumData data;
};
