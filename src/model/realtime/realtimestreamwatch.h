#pragma once

#include "link/records/realtimekey.h"

#include <QElapsedTimer>
#include <QHash>
#include <QtGlobal>

// Tells when a realtime stream keeps delivering but nothing it delivers can
// be used (counts that are no numbers, blocks that never complete): such a
// stream would otherwise freeze the plot while the link looks healthy. The
// watch is stalled once the streams keep delivering but none of them has
// given anything usable for the limit; streams that deliver nothing at all
// are the link's time-outs' concern.
class RealtimeStreamWatch
{
public:
    // A suspected fault is shown within a second: the status bar may say
    // the data cannot be used well before the link gives up on the
    // instrument. Streams deliver every few tens of ms, so a healthy one
    // never goes this long without a usable answer.
    static constexpr int defaultLimitMs = 800;

    void setLimitMs(int ms) { m_limitMs = ms; }
    // Forgets every stream: a new run starts with a clean slate.
    void clear();
    // One delivery of stream `key`; `usable` when it gave anything to use.
    // True when this delivery turned the watch stalled or back.
    bool note(const RealtimeKey &key, bool usable);
    bool isStalled() const { return m_stalled; }

private:
    struct Times
    {
        // The last usable delivery, or the first one while none was usable.
        qint64 usable = 0;
        qint64 delivered = 0;
    };
    QElapsedTimer m_clock;
    // A stream withdrawn meanwhile delivers no more and stalls nothing.
    QHash<RealtimeKey, Times> m_streams;
    int m_limitMs = defaultLimitMs;
    bool m_stalled = false;
};
