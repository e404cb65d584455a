#pragma once

#include <QPointF>
#include <QVector>

// The peaks of a trace as plot pixels (x growing to the right, a larger y a
// lower level). Pure functions: the marker turns the indices into points.
namespace PeakSearch {

// Where the slope changes sign, plus the first point searched and the last
// point: the points a peak list is chosen from. A top or bottom of two or
// more equal neighbours is one turn, given by its first point.
QVector<int> candidates(const QVector<QPointF> &points, int first);

// The indices of the peaks (maximum) or dips that stand out from the
// neighbouring candidates by more than `excursion` pixels on both sides, in
// x order; a candidate next to either end of the range needs it on the
// inner side only.
QVector<int> listIndices(const QVector<QPointF> &points, int first, double excursion,
                         bool maximum);

// The highest (smallest y) or lowest point from `first` on; the leftmost
// of equal ones. -1 for an empty range.
int extremeIndex(const QVector<QPointF> &points, int first, bool highest);

} // namespace PeakSearch
