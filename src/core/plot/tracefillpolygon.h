#pragma once

#include "core/plot/plotparams.h"

#include <QPolygonF>
#include <QRect>
#include <QVector>

// The display path of one sweep (levels in dBm, evenly spread over the
// frequency axis) in a plot rectangle, as the renderers draw it: linear or
// logarithmic frequency axis, linear or logarithmic amplitude axis. Points
// are relative to the rectangle. Levels that are not numbers are left out,
// and rows far outside the rectangle are pulled in to a band around it, so
// that a wild level never reaches the painter as a huge coordinate. Safe on
// any thread.
QPolygonF traceFillPolygon(const QVector<double> &levels, const PlotParams &params,
                           const QRect &rect);

// The lowest and highest level of a sweep, passing over levels that are not
// numbers: the rows its path covers. False when it holds nothing but gaps.
bool sweepLevelRange(const QVector<double> &levels, double &lowest, double &highest);
