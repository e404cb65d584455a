#include "demod/demodcrossings.h"

#include <algorithm>
#include <cmath>

DemodCrossings DemodCrossings::find(const QVector<double> &data, double level)
{
    DemodCrossings found;
    if (data.size() < 2 || !std::isfinite(level))
        return found;
    const auto extremes = std::minmax_element(data.cbegin(), data.cend());
    const double hysteresis = 0.25 * (*extremes.second - *extremes.first) * 0.5;
    // Disarmed at the start: a waveform that begins on the level, rising,
    // must not count its first samples as a falling edge.
    bool armed = false;
    for (int i = 0; i + 1 < data.size(); ++i) {
        if (!armed) {
            armed = data[i] > level + hysteresis;
            if (!armed)
                continue;
        }
        if (data[i] > level && data[i + 1] <= level) {
            if (found.count == 0)
                found.first = i;
            found.distance = i - found.first;
            ++found.count;
            armed = false;
        }
    }
    return found;
}
