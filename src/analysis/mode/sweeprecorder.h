#pragma once

#include "model/settings/spectrumbase.h"

// What the analysis mode and the hub reach of the sweep recorder, which
// lives in a layer above this one (see AnalyseCompanions). On its own it
// records nothing.
class SweepRecorder : public SpectrumBase
{
    Q_OBJECT
public:
    explicit SweepRecorder(QObject *parent = nullptr);

    // Defaults back, a running recording ended.
    virtual void presetRecord() {}
    // The recorder's part of the user preset block (352 bytes).
    virtual void saveParam(char *part) { Q_UNUSED(part) }
    virtual void loadParam(const char *part) { Q_UNUSED(part) }
    // The name of the first field of the recorder's part that lies outside
    // its range, judged before anything of a preset is restored; empty when
    // the part may be restored.
    virtual QString presetFault(const char *part) const
    {
        Q_UNUSED(part)
        return QString();
    }

public slots:
    // Both run on every change of the trace data; each acts only for its own
    // kinds of recording: every capture, or sweeps merged and written by time
    // or by sweep count.
    virtual void recordTraceData() {}
    virtual void recordTraceDataSweep() {}
};
