#pragma once

#include <QWidget>

// Stand-in for the recording and playback panel: its keys stay usable
// while a playback freezes the sweep settings. The full panel keeps this
// interface.
class SweepRecordingPlaybackForm : public QWidget
{
    Q_OBJECT
public:
    explicit SweepRecordingPlaybackForm(QWidget *parent = nullptr);
};
