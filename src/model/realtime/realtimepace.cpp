#include "model/realtime/realtimepace.h"

#include "core/plot/displayrefresh.h"
#include "link/worker/realtimeroundpace.h"

#include <algorithm>
#include <cmath>

int RealtimePace::intervalMs(double sweepTimeMs, bool sweepDone)
{
    if (sweepDone)
        return RealtimeRoundPace::hold;
    if (!std::isfinite(sweepTimeMs) || sweepTimeMs <= 0)
        return 0;
    return int(std::floor(std::min(screenRefreshMs, sweepTimeMs / readsPerSweep)));
}

bool RealtimePace::readsOncePerSweep(double sweepTimeMs)
{
    return std::isfinite(sweepTimeMs) && sweepTimeMs > 0 && sweepTimeMs <= screenRefreshMs;
}

int RealtimePace::receiverIntervalMs()
{
    return int(screenRefreshMs);
}

int RealtimePace::meterIntervalMs(double dwellMs)
{
    // A dwell longer than a second is not waited for whole: the meter
    // frequency may change meanwhile.
    const double dwell = std::isfinite(dwellMs) && dwellMs > 0 ? std::min(dwellMs, 1000.0) : 0.0;
    return std::max(int(displayRefreshInterval), int(std::floor(dwell)));
}

int RealtimePace::waveformIntervalMs(double captureTimeMs, int stepMs)
{
    // A capture longer than a second is not waited for whole: the bandwidth
    // may change meanwhile.
    const double capture =
        std::isfinite(captureTimeMs) && captureTimeMs > 0 ? std::min(captureTimeMs, 1000.0) : 0.0;
    return std::max({stepMs, int(displayRefreshInterval), int(std::floor(capture))});
}
