/*
 * Lays smooth curves through points as cubic Bezier segments whose slope and curvature carry on
 * across the inner points. From three points on, a tridiagonal system per coordinate gives the
 * first control points, and the second ones follow from those. Paths are then built anew, split at
 * unusable points, or continued from an existing path. Separately, a single Bezier curve of any
 * degree can be sampled into points.
 */
#include "core/plot/smoothcurve.h"

#include <cmath>

namespace {

// Solves the tridiagonal system of the first control points for one
// coordinate.
QVector<double> firstControlCoordinates(const QVector<double> &rhs)
{
    const int k = rhs.size();
    QVector<double> x(k);
    QVector<double> t(k);
    double b = 2.0;
    x[0] = rhs[0] / b;
    // Forward elimination: the pivot b stays at 3 or more after the first row, so nothing is
    // divided by zero. For the points 0, 3, 6 the right sides 6 and 15 become 3 and 4, and the
    // backward pass turns the 3 into 1.
    for (int i = 1; i < k; ++i) {
        t[i] = 1.0 / b;
        b = (i < k - 1 ? 4.0 : 3.5) - t[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    for (int i = k - 2; i >= 0; --i)
        x[i] -= t[i + 1] * x[i + 1];
    return x;
}

bool isValidPoint(const QPointF &p)
{
    return !std::isnan(p.x()) && !std::isnan(p.y()) && !std::isinf(p.y());
}

// The path must already stand at points[0], since a cubic starts at the current position.
void appendCubics(QPainterPath &path, const QVector<QPointF> &points)
{
    QVector<QPointF> c1;
    QVector<QPointF> c2;
    bezierControlPoints(points, c1, c2);
    for (int i = 0; i < c1.size(); ++i)
        path.cubicTo(c1[i], c2[i], points[i + 1]);
}

} // namespace

void bezierControlPoints(const QVector<QPointF> &points, QVector<QPointF> &first,
                         QVector<QPointF> &second)
{
    const int n = points.size();
    if (n < 2)
        return;
    if (n == 2) {
        const QPointF c1 = (2.0 * points[0] + points[1]) / 3.0;
        first.append(c1);
        second.append(2.0 * c1 - points[0]);
        return;
    }
    const int k = n - 1;
    QVector<double> rx(k);
    QVector<double> ry(k);
    for (int i = 0; i < k; ++i) {
        QPointF r;
        if (i == 0)
            r = points[0] + 2.0 * points[1];
        else if (i == k - 1)
            r = (8.0 * points[k - 1] + points[k]) / 2.0;
        else
            r = 4.0 * points[i] + 2.0 * points[i + 1];
        rx[i] = r.x();
        ry[i] = r.y();
    }
    const QVector<double> x = firstControlCoordinates(rx);
    const QVector<double> y = firstControlCoordinates(ry);
    // The results are appended, so entries already in `first` shift the indices.
    const int base = first.size();
    for (int i = 0; i < k; ++i)
        first.append(QPointF(x[i], y[i]));
    for (int i = 0; i < k; ++i) {
        // Mirroring the next first control about the shared point keeps the slope equal on both
        // sides; the last one, halfway to the end point, makes the curvature there zero.
        if (i < k - 1)
            second.append(2.0 * points[i + 1] - first[base + i + 1]);
        else
            second.append((points[k] + first[base + k - 1]) / 2.0);
    }
}

QPainterPath smoothPath(const QVector<QPointF> &points)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    path.moveTo(points[0]);
    appendCubics(path, points);
    return path;
}

QPainterPath smoothCurvePath(const QVector<QPointF> &points)
{
    QPainterPath result;
    QVector<QPointF> run;
    for (const QPointF &p : points) {
        if (isValidPoint(p)) {
            run.append(p);
            continue;
        }
        // A run of one point has no segment to draw and is dropped.
        if (run.size() > 1)
            result.addPath(smoothPath(run));
        run.clear();
    }
    if (run.size() > 1)
        result.addPath(smoothPath(run));
    return result;
}

QPainterPath extendSmoothPath(const QPainterPath &base, const QVector<QPointF> &points)
{
    QPainterPath path(base);
    if (points.isEmpty())
        return path;
    path.lineTo(points[0]);
    if (points.size() > 1)
        appendCubics(path, points);
    return path;
}

void bezierCurvePoints(const QVector<QPointF> &controls, QVector<QPointF> &out, double step)
{
    out.clear();
    // The negated test also turns away a NaN step; with a step of 0, t would never reach 1.
    if (controls.isEmpty() || !(step > 0.0))
        return;
    QVector<QPointF> work(controls.size());
    // t is a multiple of the step, not a running sum: summing 0.1 ten times
    // stays below 1 and would add the end point.
    for (int k = 0;; ++k) {
        const double t = k * step;
        if (!(t < 1.0))
            break;
        // De Casteljau: repeated linear interpolation gives the Bernstein weights.
        std::copy(controls.cbegin(), controls.cend(), work.begin());
        // Each level leaves one value fewer, the last in work[0]: 0, 4, 4 at t = 0.5 become 2, 4
        // and then 3.
        for (int level = controls.size() - 1; level > 0; --level) {
            for (int i = 0; i < level; ++i)
                work[i] = work[i] * (1.0 - t) + work[i + 1] * t;
        }
        out.append(work[0]);
    }
}
