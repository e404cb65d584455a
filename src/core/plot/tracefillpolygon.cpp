/*
 * Turns one sweep into paintable points and measures the span of its levels, leaving NaN out of
 * both results.
 */
#include "core/plot/tracefillpolygon.h"

#include "core/plot/pointlists.h"

#include <algorithm>
#include <cmath>

QPolygonF traceFillPolygon(const QVector<double> &levels, const PlotParams &params,
                           const QRect &rect)
{
    QVector<double> values = levels;
    QVector<QPointF> points;
    // At zero span the x values are times, so the axis is linear whatever scaleType says.
    const bool linearX = params.freq.scaleType == 1 || params.freq.span == 0.0;
    valuesToDisplayPoints(points, values, params.freq.startFreq, params.freq.stopFreq,
                          params.ampt.refLevel, params.ampt.scaleDiv, rect, linearX,
                          params.ampt.scaleType == 1);
    const double h = rect.height();
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const QPointF &p : qAsConst(points)) {
        if (!std::isfinite(p.x()) || std::isnan(p.y()))
            continue;
        // An infinite y passes the test above and ends on the band's edge; with a height of 100, y
        // stays within -102..202.
        polygon.append(QPointF(p.x(), std::clamp(p.y(), -h - 2.0, 2.0 * h + 2.0)));
    }
    return polygon;
}

bool sweepLevelRange(const QVector<double> &levels, double &lowest, double &highest)
{
    highest = -HUGE_VAL;
    lowest = HUGE_VAL;
    for (double level : levels) {
        if (std::isnan(level))
            continue;
        highest = std::max(highest, level);
        lowest = std::min(lowest, level);
    }
    // Without a single number the start values remain, -inf against +inf, giving false; one level
    // alone makes both equal, giving true.
    return highest >= lowest;
}
