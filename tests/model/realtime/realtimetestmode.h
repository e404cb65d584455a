/*
 * Test fixture whose constructor builds the settings groups, then the traces on top of them, and
 * hands both to the base class through its pointers, so a test can bind the object to the pipeline
 * straight away. Tests then configure traces by number and read back the waveforms the pipeline
 * delivered.
 */
#pragma once

#include "core/device/devicelimits.h"
#include "model/mode/analysetracedata.h"
#include "model/mode/modebase.h"
#include "model/realtime/demodwaveformsink.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

// A mode controller with the real settings groups and five traces, as the
// realtime pipeline reads them; it also takes demodulated waveforms.
class RealtimeTestMode : public ModeBase, public DemodWaveformSink
{
public:
    explicit RealtimeTestMode(int points)
    {
        // These limits are shared by the whole process, not held per object: they outlast this
        // fixture.
        DeviceLimits::MAX_SWEEP_POINTS = 10001;
        // A block of 100 points falls just below this, which a test uses as a count the sweep must
        // not take over.
        DeviceLimits::MIN_SWEEP_POINTS = 101;
        auto *bundle = new BaseSpectrumData;
        bundle->frequency = new Frequency(this);
        bundle->sweep = new Sweep(this);
        bundle->bandwidth = new Bandwidth(this);
        bundle->frequency->setStart(1e6);
        bundle->frequency->setStop(1e9);
        bundle->sweep->setPoints(points);
        m_spectrumData = bundle;
        auto *data = new AnalyseTraceData;
        QVector<Trace *> list;
        for (int n = 1; n <= 5; ++n) {
            auto *trace = new Trace(bundle, this);
            trace->setIndex(quint16(n));
            list.append(trace);
        }
        data->setTraces(list);
        data->selectTrace(0);
        m_traceData = data;
    }

    void restoreState(const char *) override {}
    void saveState(char *) override {}
    void restoreParams(const char *) override {}
    // Keeps each waveform in order of arrival, repeats included, so a test sees a duplicate
    // hand-over as an extra entry.
    void measureWaveform(const QVector<double> &waveform) override { waveforms.append(waveform); }

    // 1-based, as the traces are numbered.
    Trace *traceNumber(int n) const { return static_cast<Trace *>(trace(n - 1)); }
    // n runs from 1 to 5; 3 reaches the trace at list position 2.
    void setTrace(int n, StateTraceVariant::StateType state, int detector)
    {
        traceNumber(n)->setDetector(DetectVariant(detector));
        traceNumber(n)->setState(state);
    }

    QVector<QVector<double>> waveforms;
};
