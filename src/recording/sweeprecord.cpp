#include "recording/sweeprecord.h"

SweepRecord::SweepRecord(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SweepRecorder(parent), m_data(data), m_traces(traces)
{
}

void SweepRecord::setRecording(bool recording)
{
    const bool stopped = m_recording && !recording;
    m_recording = recording;
    if (stopped)
        emit showStateSignal();
}
