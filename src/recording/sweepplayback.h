#pragma once

#include "analysis/mode/sweepplayer.h"

class AnalyseTraceData;
class BaseSpectrumData;

// True from the start of a playback to its stop. While it is set the display
// frames and trace overlays ignore gestures that would change the sweep
// settings. GUI thread only.
extern bool playbackActive;

// Plays recorded sweeps back into the analysis mode's traces. For now it
// plays nothing and keeps no settings of its own; only its running state is
// kept, for the panels that show or lock on it.
class SweepPlayback : public SweepPlayer
{
    Q_OBJECT
public:
    SweepPlayback(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    bool isPlaying() const { return m_playing; }
    // Starts (true) or stops (false) a playback as far as the rest of the
    // program sees it: playbackActive, showPlaybackWidget, and at a stop
    // showStateSignal.
    void setPlaybackActive(bool active);

signals:
    void showPlaybackWidget(bool isShow);
    // A running playback was paused or resumed, or a playback stopped.
    void showStateSignal();

private:
    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    bool m_playing = false;
};
