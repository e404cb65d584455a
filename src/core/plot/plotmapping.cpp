/*
 * Converts between measured values and pixels of a plot rectangle, and finds positions and
 * extremes in lists of display points. Both conversions choose the horizontal rule by the same
 * frequency settings: time in zero span, else linear or logarithmic frequency. The vertical one is
 * left to an AmplitudeAxis built for the call. The searches by x rely on ascending x, those by y
 * take points in any order.
 */
#include "core/plot/plotmapping.h"

#include "core/plot/amplitudeaxis.h"

#include <algorithm>
#include <cmath>

namespace {

// Frequencies this small count as 0 in place of their logarithm.
double logOrZero(double v)
{
    return v < 1e-10 ? 0.0 : std::log10(v);
}

AmplitudeAxis axisOf(const PlotParams &params, const QRect &rect)
{
    return AmplitudeAxis(params.ampt.refLevel, params.ampt.scaleDiv, params.ampt.scaleType == 1,
                         rect.height());
}

} // namespace

QPointF valueToPoint(double x, double amplitude, const PlotParams &params, const QRect &rect,
                     bool addOrigin)
{
    const double w = rect.width();
    const FrequencyParams &f = params.freq;
    double px;
    // Zero span is tested first: x is then a time, and the linear branch would divide by the span
    // of 0.
    if (f.span == 0.0) {
        px = x / params.sweep.time * w;
    } else if (f.scaleType == 1) {
        px = (x - f.startFreq) / f.span * w;
    } else {
        // A start of 0 Hz counts as logarithm 0, the same as 1 Hz: from 0 to 1 MHz, 1 kHz lands at
        // 3 / 6 of the width.
        const double ls = logOrZero(f.startFreq);
        px = (logOrZero(x) - ls) / (std::log10(f.stopFreq) - ls) * w;
    }
    double py = axisOf(params, rect).toY(amplitude);
    if (addOrigin) {
        px += rect.left();
        py += rect.top();
    }
    return QPointF(px, py);
}

QPointF pointToValue(const PlotParams &params, const QPointF &point, const QRect &rect)
{
    const double wx = rect.right() - rect.left();
    const FrequencyParams &f = params.freq;
    double x;
    if (f.span == 0.0) {
        x = point.x() / wx * params.sweep.time;
    } else if (f.scaleType == 1) {
        x = point.x() / wx * f.span + f.startFreq;
    } else {
        const double ls = logOrZero(f.startFreq);
        x = std::pow(10.0, point.x() * (std::log10(f.stopFreq) - ls) / wx + ls);
    }
    return QPointF(x, axisOf(params, rect).toDbm(point.y()));
}

int indexAtX(double x, const QVector<QPointF> &points, int from)
{
    const int n = points.size();
    if (n == 0 || from < 0 || from >= n)
        return -1;
    if (x + 1e-6 > points.last().x())
        return n - 1;
    // The list is sorted, so the first x above the tolerance is a partition point.
    const double limit = x - 1e-6;
    // The search begins at `from`, so the result is never below it; in the x values 0, 1, 2 an x
    // of 1 gives index 1 and 1.5 gives 2.
    const auto it = std::partition_point(points.cbegin() + from, points.cend(),
                                         [limit](const QPointF &p) { return p.x() <= limit; });
    if (it == points.cend())
        return n - 1;
    return int(it - points.cbegin());
}

quint16 indexForFrequency(double start, double stop, double frequency, bool linearScale,
                          const QVector<QPointF> &points)
{
    const double f = std::max(2.2 * frequency, 9000.0);
    if (start > f || points.isEmpty())
        return 0;
    const double dx = points.last().x() - points.first().x();
    // g is how far right of the first point f lies: on a linear axis from 0 to 1 MHz over 1000
    // pixels, 10 kHz makes f 22 kHz and g 22.
    double g;
    if (linearScale) {
        g = (f - start) * dx / (stop - start);
    } else {
        const double s = std::max(1.0, start);
        const double e = std::max(1.0, stop);
        g = (std::log10(f) - std::log10(s)) * dx / (std::log10(e) - std::log10(s));
    }
    // Negated so that a NaN, as from 0 / 0 when start, stop and f are equal, also gives 0.
    if (!(g > 0.0))
        return 0;
    const double target = points.first().x() + g;
    const int n = std::min(points.size(), 65536);
    for (int i = 1; i < n; ++i) {
        if (points[i].x() >= target)
            return quint16(i);
    }
    return quint16(points.size() - 1);
}

const QPointF *findMaxByY(const QPointF *first, const QPointF *last)
{
    const QPointF *best = first;
    for (const QPointF *p = first; p < last; ++p) {
        // A comparison with NaN is false, so a later NaN never wins, but one in the first place
        // stays.
        if (p->y() > best->y())
            best = p;
    }
    return best;
}

const QPointF *findMinByY(const QPointF *first, const QPointF *last)
{
    const QPointF *best = first;
    for (const QPointF *p = first; p < last; ++p) {
        if (p->y() < best->y())
            best = p;
    }
    return best;
}

QPointF maxPointByY(const QPointF *first, const QPointF *last)
{
    return *findMaxByY(first, last);
}

QPointF minPointByY(const QPointF *first, const QPointF *last)
{
    return *findMinByY(first, last);
}
