#pragma once

#include "recording/file/recordedtrace.h"

#include <QList>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class PR_TraceDataBlock;

// The window of recorded traces around the playback position: a play list
// of consecutive sweeps that the player walks one trace per tick, and the
// traces of the last loaded block that have not yet joined it. The loader
// fills it on its worker thread while the player takes from it on the GUI
// thread; one mutex guards every member.
//
// Traces are shared: one handed out stays valid for as long as its holder
// keeps it, even after the worker has dropped it from the play list.
class PlaybackBlockCache
{
public:
    using TracePtr = std::shared_ptr<const RecordedTrace>;

    enum Direction
    {
        Backward = 0,
        Forward = 1,
    };

    static constexpr int MaxCapacity = 800;

    // The range is the player's, inclusive at both ends; only the GUI thread
    // changes it.
    PlaybackBlockCache(const std::atomic<qint64> &rangeStart, const std::atomic<qint64> &rangeStop);

    PlaybackBlockCache(const PlaybackBlockCache &) = delete;
    PlaybackBlockCache &operator=(const PlaybackBlockCache &) = delete;

    // The next trace in the play direction becomes the current one; false
    // when the play list is empty.
    bool takeNext(TracePtr &current);
    // Takes the block's traces over into the prefetch list and fills the play
    // list from it; the number of traces that joined the play list.
    int addBlock(PR_TraceDataBlock &block);
    // Drops the prefetched traces: they were read for the other direction.
    void setDirection(int direction);
    int direction() const;
    // What a reset drops. Freeing a full play list takes a good part of a
    // small block's read, so a seek may leave it to a moment nobody waits on.
    struct DroppedTraces
    {
        std::deque<TracePtr> playList;
        std::deque<TracePtr> prefetch;
        TracePtr current;
    };

    // Empty, forward, no current trace, load position 0. The dropped traces
    // are freed with the result, outside the cache's lock.
    DroppedTraces resetCache();
    // Nothing can be loaded at the load position's block: loading goes on at
    // the sweep next to that block in the play direction.
    void skipBlock(qint64 block);

    bool isPrefetchEmpty() const;
    // Called, outside the cache's lock, when the play list or a change of
    // direction has left the prefetch list empty: the loader sleeps until then.
    void setPrefetchEmptied(std::function<void()> emptied)
    {
        m_prefetchEmptied = std::move(emptied);
    }
    qint64 loadPosition() const;
    void setLoadPosition(qint64 sweep);
    qint64 loadBlockNumber() const;
    int capacity() const;
    int playListSize() const;
    // The sweep numbers of the play list, in order (tests, diagnostics).
    QList<qint64> playListSweeps() const;

    // Up to count traces around the current one, in sweep order, stopping at
    // the first and the last sweep of the recording (lastSweep), which are
    // not taken. The current trace's index in the list, -1 when there is none.
    int traceWindow(QList<TracePtr> &traces, int count, qint64 lastSweep) const;

private:
    int capacityLocked() const;
    void fillLocked();
    qint64 nextForward(qint64 sweep) const;
    qint64 nextBackward(qint64 sweep) const;
    long currentPositionLocked() const;

    mutable std::mutex m_mutex;
    const std::atomic<qint64> &m_rangeStart;
    const std::atomic<qint64> &m_rangeStop;
    std::deque<TracePtr> m_playList;
    std::deque<TracePtr> m_prefetch;
    TracePtr m_current;
    int m_direction = Forward;
    qint64 m_loadPosition = 0;
    std::function<void()> m_prefetchEmptied;
};
