#include "measure/renderqueue.h"

#include "core/platform/querylog.h"

#include <QDebug>

#include <algorithm>
#include <chrono>

RenderQueue::RenderQueue(int capacity) : m_capacity(std::max(1, capacity)) {}

void RenderQueue::push(QVector<double> sweep)
{
    // The queue keeps a buffer of its own. One shared with the trace would be
    // detached on the drawing thread while the GUI thread writes the next
    // sweep into the trace, and implicit sharing orders that only through a
    // relaxed look at its reference count, which is no ordering at all to a
    // thread checker.
    QVector<double> own(sweep.constBegin(), sweep.constEnd());
    int dropped = 0;
    qint64 total = 0;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_fifo.push_back(std::move(own));
        while (int(m_fifo.size()) > m_capacity) {
            m_fifo.pop_front();
            ++dropped;
        }
        m_dropped += dropped;
        total = m_dropped;
        m_changed.notify_all();
    }
    if (dropped > 0)
        qCDebug(queryLog) << "RenderQueue: frames behind the sweeps, dropped" << dropped << "older sweep(s),"
                 << total << "in all";
}

QVector<double> RenderQueue::take()
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (m_fifo.empty())
        return {};
    QVector<double> sweep = std::move(m_fifo.front());
    m_fifo.pop_front();
    return sweep;
}

bool RenderQueue::drawEach(const std::function<bool(const QVector<double> &)> &draw)
{
    // Only the sweeps waiting now: when drawing is slower than the sweeps,
    // taking each new one as it came would never end the round, and its
    // picture would never leave. Those that come meanwhile wait for the next
    // round, the queue's bound keeping the newest.
    std::deque<QVector<double>> waiting;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        waiting.swap(m_fifo);
    }
    bool drawn = false;
    for (const QVector<double> &sweep : waiting) {
        if (!sweep.isEmpty())
            drawn = draw(sweep) || drawn;
    }
    return drawn;
}

void RenderQueue::drain()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_fifo.clear();
}

int RenderQueue::size() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return int(m_fifo.size());
}

qint64 RenderQueue::droppedCount() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_dropped;
}

bool RenderQueue::waitForSweep(int timeoutMs)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_changed.wait_for(locker, std::chrono::milliseconds(timeoutMs),
                       [this] { return !m_fifo.empty() || m_wakeRequested; });
    m_wakeRequested = false;
    return !m_fifo.empty();
}

bool RenderQueue::waitForSweep()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_changed.wait(locker, [this] { return !m_fifo.empty() || m_wakeRequested; });
    m_wakeRequested = false;
    return !m_fifo.empty();
}

void RenderQueue::wakeWaiters()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_wakeRequested = true;
    m_changed.notify_all();
}
