#pragma once

#include <QFrame>
#include <QPointer>

class SweepPlayback;

// A frame bound to the analysis mode's player, the base of the playback
// strips. The player belongs to the mode and may go first at shutdown, so it
// is held weakly.
class OverviewMap : public QFrame
{
    Q_OBJECT
public:
    explicit OverviewMap(SweepPlayback *player, QWidget *parent = nullptr);

    SweepPlayback *player() const;

private:
    QPointer<SweepPlayback> m_player;
};
