#pragma once

#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/plot/sweepparams.h"
#include "model/settings/bandwidthparams.h"
#include "model/trace/traceparams.h"

#include <QPointer>
#include <QVector>

class BaseSpectrumData;
class BaseTrace;

// The settings a measurement that retunes the instrument found when it was
// switched on (frequencies, amplitude, bandwidths with their auto states,
// sweep time, and the traces it names), given back through the settings groups when it is switched
// off, so the instrument is left as the user had it. A preset or a loaded
// preset file sets the groups itself: it forgets the snapshot instead.
class InstrumentSnapshot
{
public:
    // data: the mode's settings groups; not owned.
    explicit InstrumentSnapshot(BaseSpectrumData *data) : m_data(data) {}

    void take();
    // Also keeps the trace's mode, detector and averaging count, sent back
    // by restore(): a measurement that writes a trace its own way, or shows
    // traces of its own in the instrument's slots, leaves the instrument's
    // trace as the user had it. Call after take(); nothing for no trace.
    void takeTrace(BaseTrace *trace);
    // Sends the settings taken back and forgets them; nothing when none held.
    void restore();
    void forget()
    {
        m_held = false;
        m_traces.clear();
    }
    bool isHeld() const { return m_held; }

private:
    struct HeldTrace
    {
        QPointer<BaseTrace> trace;
        TraceParams params;
    };

    void restoreBandwidths();
    void restoreTraces();

    BaseSpectrumData *m_data;
    bool m_held = false;
    FrequencyParams m_frequency;
    AmptParams m_ampt;
    BandwidthParams m_bandwidth;
    SweepParams m_sweep;
    QVector<HeldTrace> m_traces;
};
