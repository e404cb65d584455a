#pragma once

#include <QPointF>
#include <QRect>
#include <QVector>

// A curve denser than the pixel grid drawn as what a one-pixel line through
// it covers: one vertical run of pixels per column, from the column's
// highest to its lowest point, stretched to meet the run of the column
// before so the curve stays joined. Filling these runs costs a fraction of
// stroking the same points.
class TraceColumnSpans
{
public:
    // points: sorted by x, relative to the plot; out: one rectangle one
    // pixel wide per column that holds a point.
    static void build(const QVector<QPointF> &points, QVector<QRect> &out);
};
