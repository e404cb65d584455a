/*
 * Merges sweeps point by point and counts down to the next write.
 */
#include "recording/pendingtrace.h"

#include <algorithm>

void PendingTrace::merge(const QVector<double> &sweep, int how)
{
    if (points.size() != sweep.size())
        points.resize(sweep.size());
    const int n = points.size();
    if (how == MaxHold) {
        for (int i = 0; i < n; ++i)
            points[i] = std::max(points.at(i), sweep.at(i));
    } else if (how == Average) {
        const double k = averageCount;
        // Two earlier sweeps averaging 4 and a new 7 give (7 + 2 * 4) / 3 = 5.
        for (int i = 0; i < n; ++i)
            points[i] = (sweep.at(i) + k * points.at(i)) / (k + 1.0);
        ++averageCount;
    }
}

bool PendingTrace::countDown()
{
    return countdown-- <= 1;
}
