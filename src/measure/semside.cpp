/*
 * Compares a run of levels with a sloping limit line and finds its peak in the same pass.
 */
#include "measure/semside.h"

SemSide SemSide::evaluate(const QVector<double> &points, double firstPosition, double positionStep,
                          double lineFrom, double lineTo)
{
    SemSide side;
    const int n = points.size();
    if (n == 0)
        return side;
    side.measured = true;
    bool testing = true;
    side.peakLevel = points.first();
    for (int k = 0; k < n; ++k) {
        const double level = points.at(k);
        if (level > side.peakLevel) {
            side.peakLevel = level;
            side.peakIndex = k;
        }
        // Only the comparison stops at the first failure; the peak search goes on to the end.
        if (testing) {
            const double position = firstPosition + k * positionStep;
            // From -20 to -40, a point at position 0.25 is held to -25.
            const double limit = lineFrom + (lineTo - lineFrom) * position;
            side.passed = limit >= level;
            ++side.examined;
            testing = side.passed;
        }
    }
    return side;
}
