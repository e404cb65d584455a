/*
 * Slides a window of traces along with playback. addBlock() queues a block's traces in the
 * prefetch list, fillLocked() moves those that match the load position into the play list, and
 * takeNext() steps the current trace, drops one from the far end and refills. When that uses up
 * the prefetch list, a callback wakes the loader for the next block. Functions ending in Locked
 * expect the caller to hold m_mutex, which is not recursive.
 */
#include "recording/playbackblockcache.h"

#include "core/values/sweepindexvariant.h"
#include "recording/file/pr_tracedatablock.h"

#include <algorithm>

// The range is kept by reference, so both atomics must outlive the cache.
PlaybackBlockCache::PlaybackBlockCache(const std::atomic<qint64> &rangeStart,
                                       const std::atomic<qint64> &rangeStop)
    : m_rangeStart(rangeStart), m_rangeStop(rangeStop)
{
}

int PlaybackBlockCache::capacityLocked() const
{
    const qint64 start = m_rangeStart.load(std::memory_order_relaxed);
    const qint64 stop = m_rangeStop.load(std::memory_order_relaxed);
    // Twice the range length, within 0 and 800: sweeps 0 to 99 give 200, sweeps 0 to 999 give 800.
    return int(std::clamp<qint64>(2 * (stop - start + 1), 0, MaxCapacity));
}

qint64 PlaybackBlockCache::nextForward(qint64 sweep) const
{
    // In a range of 100 to 299, sweep 299 is followed by 100.
    const qint64 next = sweep + 1;
    return next > m_rangeStop.load(std::memory_order_relaxed)
               ? m_rangeStart.load(std::memory_order_relaxed)
               : next;
}

// Backward playback wraps to the sweep before the range stop, as it always has.
qint64 PlaybackBlockCache::nextBackward(qint64 sweep) const
{
    const qint64 next = sweep - 1;
    return next < m_rangeStart.load(std::memory_order_relaxed)
               ? m_rangeStop.load(std::memory_order_relaxed) - 1
               : next;
}

long PlaybackBlockCache::currentPositionLocked() const
{
    if (!m_current)
        return -1;
    // Compared by pointer, not by sweep number: once playback has wrapped, a short range can be in
    // the list twice. The result is also -1 when the current trace has left the list.
    const auto it = std::find(m_playList.cbegin(), m_playList.cend(), m_current);
    return it == m_playList.cend() ? -1 : long(it - m_playList.cbegin());
}

// The load position is the sweep the play list needs next; it only moves
// when a trace joins the play list, at a restart, a direction change or a
// skipped block, so that a block that cannot be read is not asked for again.
void PlaybackBlockCache::fillLocked()
{
    const int capacity = capacityLocked();
    // An empty list is let through even at capacity 0, so one trace can still join and playback
    // has something to show.
    if (!m_playList.empty() && capacity - int(m_playList.size()) <= 0)
        return;
    if (m_direction == Forward) {
        while (!m_prefetch.empty()) {
            TracePtr trace = std::move(m_prefetch.front());
            m_prefetch.pop_front();
            // Traces that are not the wanted sweep are discarded. With sweeps 200 to 399 queued
            // and a load position of 250, 200 to 249 go and 250 is the first to join.
            if (trace->index != m_loadPosition)
                continue;
            m_playList.push_back(std::move(trace));
            m_loadPosition = nextForward(m_loadPosition);
            if (int(m_playList.size()) >= capacity)
                break;
        }
    } else if (m_direction == Backward) {
        // Mirror image of the forward case: taking from the back and adding at the front keeps the
        // play list in ascending order.
        while (!m_prefetch.empty()) {
            TracePtr trace = std::move(m_prefetch.back());
            m_prefetch.pop_back();
            if (trace->index != m_loadPosition)
                continue;
            m_playList.push_front(std::move(trace));
            m_loadPosition = nextBackward(m_loadPosition);
            if (int(m_playList.size()) >= capacity)
                break;
        }
    }
}

bool PlaybackBlockCache::takeNext(TracePtr &current)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_playList.empty())
        return false;
    const long size = long(m_playList.size());
    const long position = currentPositionLocked();
    const long half = capacityLocked() / 2;
    if (m_direction == Forward) {
        const long next = position < 0 || position == size - 1 ? 0 : position + 1;
        m_current = m_playList[size_t(next)];
        // Keeps the current trace near the middle. At capacity 800, reaching position 400 drops
        // the first trace, which moves the current one to 399 and leaves room for one more at the
        // end.
        if (next >= half)
            m_playList.pop_front();
    } else {
        const long next = position <= 0 ? size - 1 : position - 1;
        m_current = m_playList[size_t(next)];
        // The same balance counted from the other end: with 800 traces and next at 400, the last
        // one is dropped. m_current holds its own reference, so dropping a trace never invalidates
        // it.
        if (size - next >= half)
            m_playList.pop_back();
    }
    const bool hadPrefetch = !m_prefetch.empty();
    fillLocked();
    current = m_current;
    const bool emptied = hadPrefetch && m_prefetch.empty();
    // The callback must run unlocked. It takes the loader's sleep mutex, and the loader calls
    // isPrefetchEmpty() while holding that mutex, so calling it under m_mutex could deadlock.
    lock.unlock();
    if (emptied && m_prefetchEmptied)
        m_prefetchEmptied();
    return true;
}

int PlaybackBlockCache::addBlock(PR_TraceDataBlock &block)
{
    std::vector<std::unique_ptr<RecordedTrace>> records = block.takeRecords();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &record : records)
        m_prefetch.push_back(TracePtr(std::move(record)));
    const size_t before = m_playList.size();
    fillLocked();
    // Filling only adds, so the difference is the number that joined. 0 can mean that the block
    // lacks the wanted sweep or that the play list is full; the loader tells them apart by whether
    // prefetched traces remain.
    return int(m_playList.size() - before);
}

void PlaybackBlockCache::setDirection(int direction)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_direction = direction;
        m_prefetch.clear();
        // Loading resumes beyond the end that playback now heads for: a list of 200 to 599
        // continues at 600 forward or 199 backward, subject to the range's wrap. An empty list
        // leaves the load position as it was.
        if (direction == Forward && !m_playList.empty())
            m_loadPosition = nextForward(m_playList.back()->index);
        else if (direction == Backward && !m_playList.empty())
            m_loadPosition = nextBackward(m_playList.front()->index);
    }
    if (m_prefetchEmptied)
        m_prefetchEmptied();
}

int PlaybackBlockCache::direction() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_direction;
}

PlaybackBlockCache::DroppedTraces PlaybackBlockCache::resetCache()
{
    DroppedTraces dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Swapping hands the traces over without freeing them under the lock. Since direction and load
    // position are reset too, a seek has to set its target after this call.
    dropped.playList.swap(m_playList);
    dropped.prefetch.swap(m_prefetch);
    dropped.current.swap(m_current);
    m_direction = Forward;
    m_loadPosition = 0;
    return dropped;
}

void PlaybackBlockCache::skipBlock(qint64 block)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const SweepIndexVariant first(block, 0);
    // With blocks of 200, skipping block 2 goes on at 399 backward or 600 forward. Both go through
    // the next functions so that the range's wrap applies.
    if (m_direction == Backward)
        m_loadPosition = nextBackward(first.toLongLong());
    else
        m_loadPosition = nextForward(SweepIndexVariant(block + 1, 0).toLongLong() - 1);
}

bool PlaybackBlockCache::isPrefetchEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_prefetch.empty();
}

qint64 PlaybackBlockCache::loadPosition() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadPosition;
}

void PlaybackBlockCache::setLoadPosition(qint64 sweep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loadPosition = sweep;
}

qint64 PlaybackBlockCache::loadBlockNumber() const
{
    // loadPosition() takes the lock itself, so it must not be held here.
    return SweepIndexVariant(loadPosition()).block();
}

int PlaybackBlockCache::capacity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return capacityLocked();
}

int PlaybackBlockCache::playListSize() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_playList.size());
}

QList<qint64> PlaybackBlockCache::playListSweeps() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<qint64> sweeps;
    for (const TracePtr &trace : m_playList)
        sweeps << trace->index;
    return sweeps;
}

int PlaybackBlockCache::traceWindow(QList<TracePtr> &traces, int count, qint64 lastSweep) const
{
    traces.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    const long position = currentPositionLocked();
    if (count <= 0 || position < 0)
        return -1;
    // Ends the window at the recording's edges, so it does not run across a wrap from the last
    // sweep to the first. The current trace is not tested and is included even at an edge.
    const auto stopsHere = [lastSweep](const TracePtr &trace) {
        return trace->index == 0 || trace->index == lastSweep;
    };
    // An even count puts the extra trace after the current one: 4 gives 1 before and 2 after. A
    // side cut short is not made up on the other.
    const int before = (count - 1) / 2;
    const int after = (count - 1) - before;
    for (long i = position - 1; i >= 0 && position - i <= before; --i) {
        if (stopsHere(m_playList[size_t(i)]))
            break;
        traces.prepend(m_playList[size_t(i)]);
    }
    const int currentIndex = traces.size();
    traces.append(m_current);
    const long size = long(m_playList.size());
    for (long i = position + 1; i < size && i - position <= after; ++i) {
        if (stopsHere(m_playList[size_t(i)]))
            break;
        traces.append(m_playList[size_t(i)]);
    }
    return currentIndex;
}
