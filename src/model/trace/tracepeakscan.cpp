/*
 * Finds the indices of peaks, or of dips when searching for minima, in one pass over the plot
 * points. Positions are compared in pixels, where a smaller y is higher, but the excursion is
 * measured in dB through the level function. A turning point is measured against its left foot
 * first; if that is not enough, it stays pending while the right flank is followed.
 */
#include "model/trace/tracepeakscan.h"

#include <QtGlobal>

#include <cmath>
#include <utility>

namespace {

// Steps smaller than this count as flat.
constexpr double flatStep = 1e-6;

} // namespace

TracePeakScan::TracePeakScan(std::function<double(const QPointF &)> level, double thresholdY,
                             double excursionDb, bool maximum)
    : m_level(std::move(level)), m_thresholdY(thresholdY), m_excursion(excursionDb),
      m_maximum(maximum)
{
}

QVector<int> TracePeakScan::scan(const QVector<QPointF> &points, double yBefore) const
{
    QVector<int> found;
    const int count = points.size();
    const bool max = m_maximum;
    const bool hasBefore = !std::isnan(yBefore);
    // Whether the flank being counted runs towards the search direction
    // (the foot lies left of the candidate) or away from it (right).
    bool towards = true;
    int run = 0;
    int cand = 0;
    bool pending = false;
    double climb = 0.0;

    for (int i = 0; i < count; ++i) {
        const double y = points[i].y();
        // rise is the step into point i and climb the step out of it; both are positive when the
        // curve goes up the screen.
        const double rise = i >= 1 ? points[i - 1].y() - y : (hasBefore ? yBefore - y : 0.0);
        if (i >= 1) {
            // Rising (maximum) or falling (minimum) steps lengthen the flank,
            // counted down on the far side of a candidate.
            const bool withMode = max ? rise > -flatStep : rise < flatStep;
            const bool againstMode = max ? rise < flatStep : rise > -flatStep;
            if (towards)
                run = withMode ? run + 1 : 0;
            else
                run = againstMode ? run - 1 : 0;
        }
        // The last point has no successor and keeps the climb of the step that led to it.
        if (i < count - 1)
            climb = y - points[i + 1].y();

        bool candidate = false;
        if (max ? y < m_thresholdY : y > m_thresholdY) {
            if (i == 0)
                candidate = max ? climb < 0 && (!hasBefore || rise > 0)
                                : climb > 0 && (!hasBefore || rise < 0);
            else if (i == count - 1)
                candidate = max ? rise > 0 : rise < 0;
            else
                candidate = max ? rise > 0 && climb < 0 : rise < 0 && climb > 0;
        }
        if (candidate)
            cand = i;
        else if (!pending)
            continue;

        // run is positive on the left flank and negative on the right, so the same subtraction
        // finds either foot: candidate 5 gives 2 for a run of 3 and 7 for a run of -2.
        const int ref = qBound(0, cand - run, count - 1);
        const double d = m_level(points[cand]) - m_level(points[ref]);
        // The excursion must be exceeded; a difference equal to it does not count.
        if (max ? d > m_excursion : -d > m_excursion) {
            found.append(cand);
            towards = true;
            run = 0;
            pending = false;
        } else if (max ? climb > 0 : climb < 0) {
            // The curve turns back before the far flank was deep enough, so the candidate is
            // dropped.
            towards = true;
            run = 0;
            pending = false;
        } else if (towards) {
            pending = true;
            // With an excursion of 3 dB and levels -50, -48, -60, point 1 stands only 2 dB above
            // its left foot; the next pass measures 12 dB on the right and accepts it.
            towards = false;
            run = 0;
        } else {
            pending = true;
        }
    }
    return found;
}
