#pragma once

#include "core/plot/limitpoint.h"

#include <QVector>

// The sort order of limit points wherever they are sorted.
bool lessByFrequency(const LimitPoint &a, const LimitPoint &b);

// How a limit line runs between its points: straight in frequency, or
// straight in the logarithm of frequency, as the CISPR limits slope and as
// a line drawn straight on a logarithmic frequency axis runs.
enum class LimitSlope
{
    LinearFrequency,
    LogFrequency
};

// The level of a limit line at a frequency, interpolated between the
// neighbouring points of the line sorted by frequency, as `slope` says (a
// segment touching 0 Hz or below has no logarithm and runs straight in
// frequency); at a frequency where the line steps (points of one
// frequency), the lowest of their levels. False, with `out` unchanged, when
// the line is empty or the frequency lies outside it.
bool levelAtFrequency(const QVector<LimitPoint> &points, double frequency, double &out,
                      LimitSlope slope = LimitSlope::LinearFrequency);
