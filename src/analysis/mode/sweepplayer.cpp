/*
 * Constructs a player that merely passes its parent to SpectrumBase.
 */
#include "analysis/mode/sweepplayer.h"

SweepPlayer::SweepPlayer(QObject *parent) : SpectrumBase(parent) {}
