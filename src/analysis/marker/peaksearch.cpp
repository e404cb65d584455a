#include "analysis/marker/peaksearch.h"

namespace PeakSearch {

QVector<int> candidates(const QVector<QPointF> &points, int first)
{
    QVector<int> out;
    const int n = points.size();
    if (first < 0 || first >= n)
        return out;
    out.append(first);
    // A tone midway between two points fills both with the same level: a
    // run of equal points is one turn, stood for by its first point (where
    // the highest-point search lands too).
    int i = first + 1;
    while (i < n - 1) {
        int last = i;
        while (last + 1 < n - 1 && points[last + 1].y() == points[i].y())
            ++last;
        const double before = points[i - 1].y() - points[i].y();
        const double after = points[last].y() - points[last + 1].y();
        if ((before < 0 && after > 0) || (before > 0 && after < 0))
            out.append(i);
        i = last + 1;
    }
    out.append(n - 1);
    return out;
}

QVector<int> listIndices(const QVector<QPointF> &points, int first, double excursion,
                         bool maximum)
{
    const QVector<int> c = candidates(points, first);
    const int k = c.size();
    const double sign = maximum ? 1.0 : -1.0;
    // How far candidate a stands beyond candidate b in the search direction.
    auto rise = [&](int a, int b) { return sign * (points[c[b]].y() - points[c[a]].y()); };

    QVector<int> found;
    for (int j = 1; j < k - 1; ++j) {
        if (rise(j, j - 1) > excursion && rise(j, j + 1) > excursion)
            found.append(c[j]);
    }
    if (k >= 3) {
        if (rise(0, 1) > excursion)
            found.prepend(c[0]);
        else if (rise(1, 0) < excursion && rise(1, 2) > excursion)
            found.prepend(c[1]);
        if (rise(k - 1, k - 2) > excursion)
            found.append(c[k - 1]);
        else if (rise(k - 2, k - 1) < excursion && rise(k - 2, k - 3) > excursion)
            found.append(c[k - 2]);
    }
    return found;
}

int extremeIndex(const QVector<QPointF> &points, int first, bool highest)
{
    const int n = points.size();
    if (first < 0 || first >= n)
        return -1;
    int best = first;
    for (int i = first + 1; i < n; ++i) {
        if (highest ? points[i].y() < points[best].y() : points[i].y() > points[best].y())
            best = i;
    }
    return best;
}

} // namespace PeakSearch
