#include "recording/sweeprecord.h"

SweepRecord::SweepRecord(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SweepRecorder(parent), m_data(data), m_traces(traces)
{
}
