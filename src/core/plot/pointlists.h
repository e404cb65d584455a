#pragma once

#include "core/plot/limitpoint.h"
#include "core/plot/plotparams.h"

#include <QMap>
#include <QPointF>
#include <QRect>
#include <QVector>

// Point lists prepared for drawing: more points where a trace is sparse, a
// minimum and a maximum per pixel column where it is dense, one point per
// pixel column on a logarithmic frequency axis. `in` is never changed.

// Pixel column (0 at the left edge) -> frequency of that column on the
// logarithmic axis of the plot that last called updateLogColumnMap.
// GUI thread only.
extern QMap<int, double> logColumnMap;

// About `target` points: the input with evenly spread straight-line points
// between its neighbours.
void interpolatePoints(const QVector<QPointF> &in, QVector<QPointF> &out, int target);
// The highest and the lowest point of every whole-pixel column, in x order.
void decimatePointsMinMax(const QVector<QPointF> &in, QVector<QPointF> &out);

void updateLogColumnMap(double start, double stop, bool reset, const QRect &rect);
// One point per pixel column between neighbouring display points of a trace
// on a logarithmic axis; y follows the straight line in linear frequency.
// `sources` holds one record per display point with its frequency.
void resampleToDisplay(QVector<QPointF> &out, const QVector<QPointF> &in,
                       const QVector<LimitPoint> &sources, const QRect &rect,
                       double frequencyOffset);
// One point per pixel column between neighbours, y linear in lg frequency.
void logInterpolatePoints(const QVector<QPointF> &in, QVector<QPointF> &out, const QRect &rect,
                          const PlotParams &params);

// Display points of a row of amplitudes (dBm) spread evenly over the
// frequency axis, smoothed when sparse; `values` is rewritten with the
// amplitudes at the resulting points.
QVector<QPointF> &valuesToDisplayPoints(QVector<QPointF> &out, QVector<double> &values,
                                        double start, double stop, double refLevel,
                                        double scalePerDiv, const QRect &rect, bool linearX,
                                        bool linearAmplitude);
