#include "emi/emiscanpeak.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double unmeasuredDbm = -180.0;
constexpr double bothFiltersPassDb = 3.0;

// The level a band reads at its point next to `edge`, its first or last, and
// at the point beside that; false when the band holds fewer than two points
// or the edge point lies outside the data.
bool edgePoints(const EMITestSEGParam &band, const QVector<double> &data, int offset, bool first,
                double &edge, double &inner)
{
    const int count = band.pointCount;
    if (count < 2 || offset < 0 || offset + count > data.size())
        return false;
    edge = data.at(offset + (first ? 0 : count - 1));
    inner = data.at(offset + (first ? 1 : count - 2));
    return true;
}

} // namespace

bool EMIScanPeak::atSharedEdge(const QVector<EMITestSEGParam> &bands, const QVector<double> &data,
                               int first, int last, const ScanTop &top, bool atStart,
                               double nearDbm)
{
    // Two segments that meet share their boundary frequency, each measuring
    // it through its own filter. An emission there is the highest point at
    // the end of both: neither has a neighbour beyond it for the fit. Both
    // filters read it within their 3 dB width only while it lies within
    // half the narrower RBW of the boundary.
    const int other = atStart ? first - 1 : last + 1;
    if (other < 0 || other >= bands.size() || top.dbm <= unmeasuredDbm)
        return false;
    const double boundary =
        atStart ? bands.at(first).start.toDouble() : bands.at(last).stop.toDouble();
    const EMITestSEGParam &adjoining = bands.at(other);
    const double shared = atStart ? adjoining.stop.toDouble() : adjoining.start.toDouble();
    if (shared != boundary || top.frequency != boundary)
        return false;
    int offset = 0;
    for (int b = 0; b < other; ++b)
        offset += std::max(0, bands.at(b).pointCount);
    double edge = 0.0;
    double inner = 0.0;
    if (!edgePoints(adjoining, data, offset, !atStart, edge, inner) ||
        adjoining.pointFrequency(atStart ? adjoining.pointCount - 1 : 0) != boundary ||
        edge <= unmeasuredDbm || inner <= unmeasuredDbm || edge < inner ||
        std::fabs(edge - top.dbm) > bothFiltersPassDb)
        return false;
    m_frequency = boundary;
    m_level = std::max(top.dbm, edge);
    m_lossAtNear = nearDbm > unmeasuredDbm ? std::max(0.0, m_level - nearDbm) : 0.0;
    m_lossAtTop = std::max(0.0, m_level - top.dbm);
    return true;
}

bool EMIScanPeak::fit(const QVector<EMITestSEGParam> &bands, const QVector<double> &data,
                      double near, int maxClimb)
{
    // The points of the run of bands that holds `near` and joins its
    // neighbours edge to edge with the same RBW (the bands of one segment,
    // sharing their boundary points): the next segment's filter has another
    // width and another skirt.
    int holder = -1;
    for (int b = 0; b < bands.size() && holder < 0; ++b) {
        if (near >= bands.at(b).start.toDouble() && near <= bands.at(b).stop.toDouble())
            holder = b;
    }
    if (holder < 0)
        return false;
    const auto joins = [&bands](int left, int right) {
        return bands.at(left).rbw.toDouble() == bands.at(right).rbw.toDouble() &&
               bands.at(left).stop.toDouble() == bands.at(right).start.toDouble();
    };
    int first = holder;
    while (first > 0 && joins(first - 1, first))
        --first;
    int last = holder;
    while (last + 1 < bands.size() && joins(last, last + 1))
        ++last;
    int offset = 0;
    for (int b = 0; b < first; ++b)
        offset += std::max(0, bands.at(b).pointCount);
    QVector<ScanTop> points;
    for (int b = first; b <= last; ++b) {
        const EMITestSEGParam &band = bands.at(b);
        const int count = std::max(0, band.pointCount);
        for (int i = 0; i < count && offset + i < data.size(); ++i) {
            const double f = band.pointFrequency(i);
            if (!points.isEmpty() && !(f > points.last().frequency))
                continue;
            points.append({f, data.at(offset + i)});
        }
        offset += count;
    }
    if (points.size() < 3)
        return false;

    const auto nearest =
        std::min_element(points.begin(), points.end(), [near](const ScanTop &a, const ScanTop &b) {
            return std::fabs(a.frequency - near) < std::fabs(b.frequency - near);
        });
    const int at = int(nearest - points.begin());
    int top = at;
    for (int climb = 0; climb < maxClimb; ++climb) {
        const int left = top - 1;
        const int right = top + 1;
        int higher = top;
        if (left >= 0 && points.at(left).dbm > points.at(higher).dbm)
            higher = left;
        if (right < points.size() && points.at(right).dbm > points.at(higher).dbm)
            higher = right;
        if (higher == top)
            break;
        top = higher;
    }
    if (top == 0 || top == points.size() - 1)
        return atSharedEdge(bands, data, first, last, points.at(top), top == 0, points.at(at).dbm);
    const ScanTop &a = points.at(top - 1);
    const ScanTop &p = points.at(top);
    const ScanTop &c = points.at(top + 1);
    if (a.dbm <= unmeasuredDbm || p.dbm <= unmeasuredDbm || c.dbm <= unmeasuredDbm ||
        points.at(at).dbm <= unmeasuredDbm || p.dbm < a.dbm || p.dbm < c.dbm)
        return false;

    // y = k x^2 + m x + p.dbm, x from the top point; the spacing on either
    // side may differ (a band's shorter last step).
    const double xa = a.frequency - p.frequency;
    const double xc = c.frequency - p.frequency;
    const double sa = (a.dbm - p.dbm) / xa;
    const double sc = (c.dbm - p.dbm) / xc;
    const double k = (sc - sa) / (xc - xa);
    if (!(k < 0.0) || !std::isfinite(k))
        return false;
    const double m = sa - k * xa;
    const double vertex = -m / (2.0 * k);
    // The top point is the highest: the emission lies nearer to it than to
    // either neighbour (to rounding, when two points read alike).
    const double slack = 1e-6 * (xc - xa);
    if (vertex < xa / 2.0 - slack || vertex > xc / 2.0 + slack)
        return false;
    m_frequency = p.frequency + vertex;
    m_level = p.dbm - m * m / (4.0 * k);
    m_lossAtNear = std::max(0.0, m_level - points.at(at).dbm);
    m_lossAtTop = std::max(0.0, m_level - p.dbm);
    return true;
}
