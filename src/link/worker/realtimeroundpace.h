#pragma once

#include <QElapsedTimer>

// How often the worker may begin another round through its repeated
// queries. A round asks every stream once, so the streams of one trace (its
// point count, then its block) stay together. The consumer knows what the
// instrument is doing and sets the interval: no wait (each round follows the
// last at once), a minimum time from one round's start to the next, or a hold
// while nothing new can come (a single sweep that has ended).
class RealtimeRoundPace
{
public:
    static constexpr int hold = -1;

    // Milliseconds; 0 runs rounds back to back, `hold` runs none.
    void setIntervalMs(int ms);
    int intervalMs() const { return m_intervalMs; }

    // 0 when a round may begin now, the milliseconds left to wait
    // otherwise, or `hold`.
    int msUntilNextRound() const;
    void roundStarted();

private:
    int m_intervalMs = 0;
    QElapsedTimer m_lastRound;
};
