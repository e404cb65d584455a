/*
 * Holds the player weakly: player() returns null once it is destroyed, so callers must check.
 */
#include "ui/panels/recording/overviewmap.h"

#include "recording/sweepplayback.h"

OverviewMap::OverviewMap(SweepPlayback *player, QWidget *parent) : QFrame(parent), m_player(player)
{
}

SweepPlayback *OverviewMap::player() const
{
    return m_player.data();
}
