#include "core/plot/limitlevel.h"

#include <algorithm>

bool lessByFrequency(const LimitPoint &a, const LimitPoint &b)
{
    return a.frequency < b.frequency;
}

bool levelAtFrequency(const QVector<LimitPoint> &points, double frequency, double &out)
{
    if (points.isEmpty())
        return false;
    QVector<LimitPoint> sorted = points;
    std::sort(sorted.begin(), sorted.end(), lessByFrequency);
    // Written as "inside" so that a frequency that is not a number is outside.
    if (!(frequency >= sorted.first().frequency && frequency <= sorted.last().frequency))
        return false;
    if (sorted.size() == 1) {
        out = sorted.first().level;
        return true;
    }
    int i = 1;
    while (i < sorted.size() - 1 && !(sorted[i].frequency + 1e-6 > frequency))
        ++i;
    const LimitPoint &a = sorted[i - 1];
    const LimitPoint &b = sorted[i];
    const double df = b.frequency - a.frequency;
    // Two points of one frequency make a vertical step: take the later level.
    out = df != 0.0 ? a.level + (frequency - a.frequency) / df * (b.level - a.level) : b.level;
    return true;
}
