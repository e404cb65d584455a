#pragma once

#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/plot/sweepparams.h"
#include "model/settings/bandwidthparams.h"

class BaseSpectrumData;

// The settings a measurement that retunes the instrument found when it was
// switched on (frequencies, amplitude, bandwidths with their auto states,
// sweep time), given back through the settings groups when it is switched
// off, so the instrument is left as the user had it. A preset or a loaded
// preset file sets the groups itself: it forgets the snapshot instead.
class InstrumentSnapshot
{
public:
    // data: the mode's settings groups; not owned.
    explicit InstrumentSnapshot(BaseSpectrumData *data) : m_data(data) {}

    void take();
    // Sends the settings taken back and forgets them; nothing when none held.
    void restore();
    void forget() { m_held = false; }
    bool isHeld() const { return m_held; }

private:
    void restoreBandwidths();

    BaseSpectrumData *m_data;
    bool m_held = false;
    FrequencyParams m_frequency;
    AmptParams m_ampt;
    BandwidthParams m_bandwidth;
    SweepParams m_sweep;
};
