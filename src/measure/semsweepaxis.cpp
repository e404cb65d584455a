/*
 * Maps frequencies to fractional point indexes of a sweep and turns a frequency band into the run
 * of whole points inside it; an unusable sweep has spacing 0, which leads to NaN indexes and an
 * empty run.
 */
#include "measure/semsweepaxis.h"

#include <algorithm>
#include <cmath>

namespace {

// An edge computed from rounded frequencies may land this far (in points)
// beside a point it meets exactly.
constexpr double edgeReach = 1e-6;

} // namespace

SemSweepAxis::SemSweepAxis(double startHz, double spanHz, int points)
    : m_start(startHz), m_points(points)
{
    if (points >= 2 && spanHz > 0.0 && std::isfinite(spanHz) && std::isfinite(startHz))
        m_spacing = spanHz / (points - 1);
}

double SemSweepAxis::indexOf(double hz) const
{
    if (!(m_spacing > 0.0))
        return std::nan("");
    return (hz - m_start) / m_spacing;
}

SemSweepAxis::Run SemSweepAxis::pointsWithin(double lowHz, double highHz) const
{
    const double low = indexOf(lowHz);
    const double high = indexOf(highHz);
    // Negated so that NaN, as well as reversed edges, gives no points.
    if (!(high >= low))
        return {};
    // With start 0, spacing 1000 and 11 points, 2500 to 5000 Hz gives indexes 2.5 and 5, so first
    // 3, last 5, count 3.
    const double first = std::max(0.0, std::ceil(low - edgeReach));
    const double last = std::min(double(m_points - 1), std::floor(high + edgeReach));
    if (!(last >= first))
        return {};
    return {int(first), int(last - first) + 1};
}
