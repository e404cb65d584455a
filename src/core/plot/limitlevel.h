#pragma once

#include "core/plot/limitpoint.h"

#include <QVector>

// The sort order of limit points wherever they are sorted.
bool lessByFrequency(const LimitPoint &a, const LimitPoint &b);

// The level of a limit line at a frequency, interpolated linearly between the
// neighbouring points of the line sorted by frequency; at a frequency where
// the line steps (points of one frequency), the lowest of their levels.
// False, with `out` unchanged, when the line is empty or the frequency lies
// outside it.
bool levelAtFrequency(const QVector<LimitPoint> &points, double frequency, double &out);
