#pragma once

#include "core/plot/plotparams.h"

#include <QPointF>
#include <QRect>
#include <QVector>

// Value <-> pixel mapping of a plot. x grows to the right, y downwards; a
// point is relative to the rectangle's top-left corner unless stated.

// x is a frequency in Hz, or a time in s in zero span; amplitude in dBm.
QPointF valueToPoint(double x, double amplitude, const PlotParams &params, const QRect &rect,
                     bool addOrigin);
// The inverse for a point relative to the rectangle: x frequency (or time),
// y amplitude in dBm.
QPointF pointToValue(const PlotParams &params, const QPointF &point, const QRect &rect);

// Positions in point lists sorted by ascending x.
int indexAtX(double x, const QVector<QPointF> &points, int from);
// First display point at or beyond max(2.2 x frequency, 9 kHz), where peak
// searches start past the low end of the spectrum.
quint16 indexForFrequency(double start, double stop, double frequency, bool linearScale,
                          const QVector<QPointF> &points);

// The range [first, last) must not be empty; the first point wins a tie.
QPointF maxPointByY(const QPointF *first, const QPointF *last);
QPointF minPointByY(const QPointF *first, const QPointF *last);
// `first` for an empty range.
const QPointF *findMaxByY(const QPointF *first, const QPointF *last);
const QPointF *findMinByY(const QPointF *first, const QPointF *last);
