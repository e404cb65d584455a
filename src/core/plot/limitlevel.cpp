#include "core/plot/limitlevel.h"

#include <algorithm>
#include <cmath>

namespace {

// Two points within this of one another stand at one frequency (Hz).
constexpr double sameFrequencyHz = 1e-6;

} // namespace

bool lessByFrequency(const LimitPoint &a, const LimitPoint &b)
{
    return a.frequency < b.frequency;
}

bool levelAtFrequency(const QVector<LimitPoint> &points, double frequency, double &out,
                      LimitSlope slope)
{
    if (points.isEmpty())
        return false;
    QVector<LimitPoint> sorted = points;
    // Points of one frequency (a step) keep the order they were given in.
    std::stable_sort(sorted.begin(), sorted.end(), lessByFrequency);
    // Written as "inside" so that a frequency that is not a number is outside.
    if (!(frequency >= sorted.first().frequency && frequency <= sorted.last().frequency))
        return false;
    // On a point the line has that point's level; where the line steps, the
    // points of that frequency have several, and the lower one applies, as
    // the CISPR tables rule for their transition frequencies.
    bool onPoint = false;
    double lowest = 0.0;
    for (const LimitPoint &p : qAsConst(sorted)) {
        if (p.frequency > frequency + sameFrequencyHz)
            break;
        if (p.frequency >= frequency - sameFrequencyHz) {
            lowest = onPoint ? std::min(lowest, p.level) : p.level;
            onPoint = true;
        }
    }
    if (onPoint) {
        out = lowest;
        return true;
    }
    int i = 1;
    while (i < sorted.size() - 1 && !(sorted[i].frequency > frequency))
        ++i;
    const LimitPoint &a = sorted[i - 1];
    const LimitPoint &b = sorted[i];
    double along = (frequency - a.frequency) / (b.frequency - a.frequency);
    if (slope == LimitSlope::LogFrequency && a.frequency > 0.0)
        along = std::log(frequency / a.frequency) / std::log(b.frequency / a.frequency);
    out = a.level + along * (b.level - a.level);
    return true;
}
