#include "link/worker/realtimeroundpace.h"

#include <algorithm>

void RealtimeRoundPace::setIntervalMs(int ms)
{
    m_intervalMs = std::max(ms, int(hold));
}

int RealtimeRoundPace::msUntilNextRound() const
{
    if (m_intervalMs == hold)
        return hold;
    if (m_intervalMs == 0 || !m_lastRound.isValid())
        return 0;
    const qint64 elapsedNs = m_lastRound.nsecsElapsed();
    const qint64 leftNs = qint64(m_intervalMs) * 1000000 - elapsedNs;
    if (leftNs <= 0)
        return 0;
    // Rounded up: a timer that fires a little early would only find the
    // round still not due and wait once more.
    return int((leftNs + 999999) / 1000000);
}

void RealtimeRoundPace::roundStarted()
{
    m_lastRound.start();
}
