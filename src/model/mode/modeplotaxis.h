#pragma once

#include "core/plot/plotparams.h"

class ModeBase;

// The axis a mode's plot is drawn on: its frequency, amplitude and sweep
// settings as they stand now, the defaults for a group the mode lacks (or
// no mode). A plot draws from it and its view keys its repaint on it, so
// that the two never read the settings apart.
PlotParams modePlotAxis(const ModeBase *mode);
