#pragma once

#include "core/plot/plotparams.h"

class BaseSpectrumData;
class ModeBase;

// The axis a plot is drawn on: the frequency, amplitude and sweep settings
// of a mode's groups as they stand now, the defaults for a group that is
// missing (or no settings at all). Whatever places a point on a plot reads
// its axis here, and a view keys its repaint on the same axis, so that no
// two of them read the settings apart.
PlotParams plotAxis(const BaseSpectrumData *settings);
PlotParams modePlotAxis(const ModeBase *mode);
