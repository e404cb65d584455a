#include "emi/emiscanpeak.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double unmeasuredDbm = -180.0;

struct ScanPoint
{
    double frequency;
    double dbm;
};

} // namespace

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
    QVector<ScanPoint> points;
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

    const auto nearest = std::min_element(
        points.begin(), points.end(), [near](const ScanPoint &a, const ScanPoint &b) {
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
        return false;
    const ScanPoint &a = points.at(top - 1);
    const ScanPoint &p = points.at(top);
    const ScanPoint &c = points.at(top + 1);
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
