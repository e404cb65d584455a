#include "model/realtime/realtimestreamwatch.h"

#include <algorithm>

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
    // The traces have stopped only when no stream gave anything usable for
    // the limit: after a restart the answers of the settings before it, or a
    // stream the new settings no longer feed, may go on failing for a while
    // beside one that already delivers the new sweeps.
    bool delivering = false;
    // Times count from the watch's first note, so none lies below zero.
    qint64 lastUsable = 0;
    for (const Times &times : qAsConst(m_streams)) {
        delivering = delivering || now - times.delivered < m_limitMs;
        lastUsable = std::max(lastUsable, times.usable);
    }
    const bool stalled = delivering && now - lastUsable >= m_limitMs;
    const bool changed = stalled != m_stalled;
    m_stalled = stalled;
    return changed;
}
