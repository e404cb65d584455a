#include "measure/semside.h"

#include <algorithm>

SemSide SemSide::evaluate(const QVector<double> &points, double lineFrom, double lineTo)
{
    SemSide side;
    const int n = points.size();
    if (n == 0)
        return side;
    side.measured = true;
    bool testing = true;
    double maximum = points.first();
    for (int k = 1; k <= n; ++k) {
        const double level = points.at(k - 1);
        if (level > maximum)
            side.peakPosition = k;
        if (testing) {
            const double limit = lineFrom + (lineTo - lineFrom) * k / n;
            side.passed = limit >= level;
            ++side.examined;
            testing = side.passed;
        }
        maximum = std::max(maximum, level);
    }
    side.peakLevel = maximum;
    return side;
}
