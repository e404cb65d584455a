#include "ui/display/views/liverefresh.h"

#include "model/settings/sweep.h"

#include <algorithm>
#include <cmath>

int liveRefreshPeriodMs(const Sweep *sweep)
{
    if (!sweep)
        return minRefreshIntervalMs;
    const double ms = sweep->time().toDouble() / 1e6;
    if (!std::isfinite(ms) || ms < minRefreshIntervalMs)
        return minRefreshIntervalMs;
    // A sweep of hours would overflow the timer's int; a day is plenty.
    return int(std::min(ms, 86400000.0));
}
