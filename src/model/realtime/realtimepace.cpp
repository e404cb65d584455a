#include "model/realtime/realtimepace.h"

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

int RealtimePace::receiverIntervalMs()
{
    return int(screenRefreshMs);
}

int RealtimePace::waveformIntervalMs(double captureTimeMs, int stepMs)
{
    return std::max(stepMs, intervalMs(captureTimeMs, false));
}
