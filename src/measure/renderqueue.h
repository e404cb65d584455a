#pragma once

#include <QVector>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// Hands sweeps (levels in dBm) from the GUI thread to a renderer's drawing
// task, oldest first. It holds at most `capacity` sweeps: when frames fall
// behind the sweeps, the older ones are dropped (and counted in the debug
// log) so that latency and memory stay bounded. Standard primitives, so
// that thread checkers see every hand-over.
class RenderQueue
{
public:
    static constexpr int DefaultCapacity = 4;

    explicit RenderQueue(int capacity = DefaultCapacity);

    void push(QVector<double> sweep);
    // The oldest sweep, or an empty one when none waits; never blocks.
    QVector<double> take();
    void drain();
    // Hands every sweep waiting when it is called, oldest first, to `draw`
    // (which says whether it drew); true when any was drawn. The lock is not
    // held during `draw`, and sweeps pushed meanwhile wait for the next call.
    bool drawEach(const std::function<bool(const QVector<double> &)> &draw);
    int size() const;
    // Sweeps dropped for want of room since construction.
    qint64 droppedCount() const;

    // Blocks until a sweep waits, wakeWaiters is called or the time is up;
    // true when a sweep waits.
    bool waitForSweep(int timeoutMs);
    // The same without a time limit.
    bool waitForSweep();
    // Ends the present and the next wait at once.
    void wakeWaiters();

private:
    const int m_capacity;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<QVector<double>> m_fifo;
    qint64 m_dropped = 0;
    bool m_wakeRequested = false;
};
