#pragma once

#include "core/device/devicelimits.h"

#include <QVector>

#include <algorithm>
#include <cmath>

// The channel measurements sum levels as powers. exp() of the level scaled
// by ln(10)/10 is 10^(L/10) within rounding, at about half the cost of pow().
namespace BandPower {

inline double milliwatts(double dbm)
{
    constexpr double perDb = 0.23025850929940458; // ln(10) / 10
    return std::exp(dbm * perDb);
}

// The mean level, as power (mW), over a band whose edges lie at the point
// positions low .. high (fractions of the point spacing from the first
// point). Each point stands for the spacing centred on it, so a point the
// band only partly covers counts for that part: an edge on a point takes
// half of it. Counted whole, the edge points would pull a narrow band's
// mean towards their levels, and the result would step as the edges cross
// the points. NaN when the band has no width or needs a point past the
// levels.
inline double meanOverBand(const QVector<double> &levels, double low, double high)
{
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high))
        return std::nan("");
    // The points whose spacing overlaps the band.
    const double firstPoint = std::floor(low - 0.5) + 1.0;
    const double lastPoint = std::ceil(high + 0.5) - 1.0;
    if (firstPoint < 0.0 || lastPoint >= double(levels.size()))
        return std::nan("");
    const double *level = levels.constData();
    double total = 0.0;
    double covered = 0.0;
    for (int i = int(firstPoint); i <= int(lastPoint); ++i) {
        const double part = std::min(i + 0.5, high) - std::max(i - 0.5, low);
        if (!(part > 0.0))
            continue;
        total += part * milliwatts(level[i]);
        covered += part;
    }
    return covered > 0.0 ? total / covered : std::nan("");
}

// The level (dBm) of the band from lowHz to highHz above the sweep's start,
// read from the points of a sweep of sweepPoints over span Hz at the given
// resolution bandwidth: the mean power density over the band (each point's
// level per hertz of the RBW filter's noise bandwidth) times the band's
// width. A CW's skirt, summed this way over points closer than the RBW,
// gives the CW's power too. False when the band leaves the sweep or the copy, or holds
// no power.
inline bool bandLevel(const QVector<double> &points, int sweepPoints, double span, double lowHz,
                      double highHz, double rbw, double *level)
{
    if (sweepPoints < 2 || !(span > 0.0) || !(rbw > 0.0))
        return false;
    // Point i lies at i / (n - 1) of the span. An edge on the first or the
    // last point is within the sweep even when rounding puts it a hair past.
    const double last = sweepPoints - 1;
    const double perHz = last / span;
    const double reach = 1e-6;
    double low = lowHz * perHz;
    double high = highHz * perHz;
    if (!(low >= -reach) || !(high <= last + reach))
        return false;
    low = std::max(low, 0.0);
    high = std::min(high, last);
    // A copy shorter than the sweep holds no points for the band's end.
    const double meanMw = meanOverBand(points, low, high);
    const double powerMw = meanMw * (highHz - lowHz) / DeviceLimits::noiseBandwidth(rbw);
    // A band without power has no level.
    if (!(powerMw > 0.0) || !std::isfinite(powerMw))
        return false;
    *level = 10.0 * std::log10(powerMw);
    return true;
}

} // namespace BandPower
