#include "recording/sweepplayback.h"

SweepPlayback::SweepPlayback(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SweepPlayer(parent), m_data(data), m_traces(traces)
{
}
