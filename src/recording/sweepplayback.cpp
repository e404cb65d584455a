#include "recording/sweepplayback.h"

bool playbackActive = false;

SweepPlayback::SweepPlayback(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SweepPlayer(parent), m_data(data), m_traces(traces)
{
}

void SweepPlayback::setPlaybackActive(bool active)
{
    m_playing = active;
    playbackActive = active;
    emit showPlaybackWidget(active);
    if (!active)
        emit showStateSignal();
}
