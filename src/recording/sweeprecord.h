#pragma once

#include "analysis/mode/sweeprecorder.h"

class AnalyseTraceData;
class BaseSpectrumData;

// Records sweeps of the analysis mode. For now it records nothing and keeps
// no settings of its own; only its running state is kept, for the panels
// that show it.
class SweepRecord : public SweepRecorder
{
    Q_OBJECT
public:
    SweepRecord(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    bool isRecording() const { return m_recording; }
    // A stop also emits showStateSignal.
    void setRecording(bool recording);

signals:
    // A tick of the recording panel's state timer, or a recording stopped.
    void showStateSignal();

private:
    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    bool m_recording = false;
};
