#include "model/realtime/repeatedsweep.h"

#include <cmath>

bool isRepeatedSweep(const QVector<double> &previous, const QVector<double> &values)
{
    if (previous.size() != values.size())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        // Written so that a NaN on either side counts as a difference.
        if (!(std::fabs(previous.at(i) - values.at(i)) <= 1e-6))
            return false;
    }
    return true;
}
