#pragma once

#include <QWidget>

// Stand-in for the playback overview map, docked under its form's name while a playback runs.
class PlaybackOverviewMapForm : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackOverviewMapForm(QWidget *parent = nullptr);
};
