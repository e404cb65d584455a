#include "model/realtime/realtimestreamwatch.h"

void RealtimeStreamWatch::clear()
{
    m_streams.clear();
    m_stalled = false;
}

bool RealtimeStreamWatch::note(const RealtimeKey &key, bool usable)
{
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 now = m_clock.elapsed();
    auto entry = m_streams.find(key);
    if (entry == m_streams.end())
        entry = m_streams.insert(key, {now, now});
    entry->delivered = now;
    if (usable)
        entry->usable = now;
    bool stalled = false;
    for (const Times &times : qAsConst(m_streams)) {
        const bool delivering = now - times.delivered < m_limitMs;
        stalled = stalled || (delivering && now - times.usable >= m_limitMs);
    }
    const bool changed = stalled != m_stalled;
    m_stalled = stalled;
    return changed;
}
