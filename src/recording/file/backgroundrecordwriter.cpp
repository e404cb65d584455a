/*
 * Turns calls from an owner's thread into jobs on one queue, which a single thread runs in order,
 * so the file is opened, appended to and finished in the order asked for. m_mutex guards the
 * queue, the counts and the fault, through which a failure in a job reaches the next append.
 * Callbacks run under a second mutex, so a slow callback does not block an append. create comes
 * first, then appends, then finishInBackground.
 */
#include "recording/file/backgroundrecordwriter.h"

#include "recording/file/recordedtrace.h"

#include <QDateTime>
#include <QDebug>

#include <chrono>
#include <memory>

// The thread may enter loop() before this constructor returns. m_thread is declared after the
// mutexes, queue and flags that loop() uses, so they exist by then; keep that order.
BackgroundRecordWriter::BackgroundRecordWriter() : m_thread([this] { loop(); }) {}

BackgroundRecordWriter::~BackgroundRecordWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundRecordWriter::loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_running = false;
            // Checked under the same lock that cleared m_running, so a waiter wakes to find both
            // idle conditions true.
            if (m_jobs.empty())
                m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            // Quitting alone does not end the loop: it ends once the queue is empty, so jobs
            // queued before m_quit still run.
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running = true;
        }
        // Run with m_mutex released: jobs lock it themselves, and the owner can go on queueing
        // meanwhile.
        job();
    }
    // The program ends with a recording open: its blocks still go into the file.
    if (m_file.isOpen())
        m_file.finish();
}

void BackgroundRecordWriter::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void BackgroundRecordWriter::create(const QString &path, FileOpened opened,
                                    BlockWritten blockWritten)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fault = Fault::None;
        m_writeFailed = false;
        m_pendingTraces = 0;
    }
    m_handedOver = 0;
    m_open = true;
    // Stamped here, where the first trace's time offset is taken from.
    m_startDateTime = QDateTime::currentMSecsSinceEpoch();
    const qint64 start = m_startDateTime;
    // A copy of its own: the file's connection keeps the name to the end of
    // the writing, perhaps past the owner's copies, and the last of a shared
    // text's references would then go on either thread.
    const QString ownPath(path.constData(), path.size());
    // The connection belongs to the thread that opens it: the writing thread.
    post([this, ownPath, start, opened, blockWritten] {
        m_blockWritten = blockWritten;
        const bool made = m_file.create(ownPath);
        if (made) {
            m_file.setStartDateTime(start);
        } else {
            std::lock_guard<std::mutex> lock(m_mutex);
            failWriting();
        }
        if (opened)
            notify([&opened, made] { opened(made); });
    });
}

BackgroundRecordWriter::AppendResult BackgroundRecordWriter::append(const RecordedTrace &trace)
{
    if (!m_open)
        return AppendResult::Failed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fault != Fault::None)
            return AppendResult::Failed;
        // With blocks of 200 traces the bound is 1000, counting the trace being written. The fault
        // stays set after the queue drains, so later appends are refused too and the file gets no
        // gap.
        if (m_pendingTraces >= MaxPendingTraces) {
            qWarning() << "The recording file is written slower than the traces come:"
                       << m_pendingTraces << "traces wait; the recording stops";
            m_fault = Fault::FellBehind;
            return AppendResult::Failed;
        }
        ++m_pendingTraces;
        // Queued directly, since post() would lock the m_mutex already held here. The check, the
        // count and the queueing are thus one step.
        m_jobs.push_back([this, trace] {
            const AppendResult result = m_file.append(trace);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                --m_pendingTraces;
                if (result == AppendResult::Failed)
                    failWriting();
            }
            if (result != AppendResult::Added && m_blockWritten)
                notify([this, result] { m_blockWritten(result == AppendResult::BlockCompleted); });
        });
    }
    m_wake.notify_all();
    ++m_handedOver;
    // Counted from traces handed over, not written: the 200th returns BlockCompleted while its job
    // may still be waiting. A write failure shows only in a later append.
    return m_handedOver % PR_TraceDataBlock::Slots == 0 ? AppendResult::BlockCompleted
                                                        : AppendResult::Added;
}

void BackgroundRecordWriter::finishInBackground(FileFinished finished)
{
    if (!m_open) {
        // With nothing open, the answer comes at once on the caller's thread.
        if (finished)
            finished(false);
        return;
    }
    m_open = false;
    post([this, finished] {
        m_blockWritten = nullptr;
        bool written = m_file.finish();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // An earlier failed append makes the result false even if finish succeeds. Falling
            // behind does not set m_writeFailed, so such a recording can still report true.
            written = written && !m_writeFailed;
        }
        if (finished)
            notify([&finished, written] { finished(written); });
    });
}

void BackgroundRecordWriter::enqueue(std::function<void()> job)
{
    post(std::move(job));
}

void BackgroundRecordWriter::silence()
{
    // Not to be called from inside a callback: notify() holds this non-recursive mutex during the
    // call.
    std::lock_guard<std::mutex> lock(m_notifyMutex);
    m_silenced = true;
}

void BackgroundRecordWriter::notify(const std::function<void()> &call)
{
    // Held during the call: silence() returns only once no call is running.
    std::lock_guard<std::mutex> lock(m_notifyMutex);
    if (!m_silenced)
        call();
}

int BackgroundRecordWriter::tracesWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pendingTraces;
}

BackgroundRecordWriter::Fault BackgroundRecordWriter::fault() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fault;
}

void BackgroundRecordWriter::failWriting()
{
    // Set even when FellBehind is already the recorded fault, so the final result still tells of
    // the loss.
    m_writeFailed = true;
    if (m_fault == Fault::None)
        m_fault = Fault::WriteFailed;
}

bool BackgroundRecordWriter::isIdle() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty queue is not enough, as the last job has left it while it still runs.
    return m_jobs.empty() && !m_running;
}

bool BackgroundRecordWriter::waitUntilIdle(int ms) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(ms),
                           [this] { return m_jobs.empty() && !m_running; });
}

void BackgroundRecordWriter::abandon()
{
    m_thread.detach();
}
