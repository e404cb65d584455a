#include "recording/file/backgroundrecordwriter.h"

#include "recording/file/recordedtrace.h"

#include <QDebug>

#include <chrono>
#include <memory>

BackgroundRecordWriter::BackgroundRecordWriter() : m_thread([this] { loop(); }) {}

BackgroundRecordWriter::~BackgroundRecordWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BackgroundRecordWriter::loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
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

bool BackgroundRecordWriter::runAndWait(std::function<bool()> job, int ms)
{
    struct Outcome
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool result = false;
    };
    // Shared: a job that outlasts the wait still has somewhere to report.
    auto outcome = std::make_shared<Outcome>();
    post([outcome, job] {
        const bool result = job();
        std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->result = result;
        outcome->finished = true;
        outcome->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(outcome->mutex);
    if (!outcome->done.wait_for(lock, std::chrono::milliseconds(ms),
                                [&outcome] { return outcome->finished; })) {
        qWarning() << "The recording file's writer did not answer within" << ms << "ms";
        return false;
    }
    return outcome->result;
}

bool BackgroundRecordWriter::create(const QString &path, BlockWritten blockWritten)
{
    if (m_open)
        finish();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failed = false;
        m_pendingTraces = 0;
    }
    m_handedOver = 0;
    auto start = std::make_shared<qint64>(0);
    // The connection belongs to the thread that opens it: the writing thread.
    m_open = runAndWait(
        [this, path, start, blockWritten] {
            m_blockWritten = blockWritten;
            if (!m_file.create(path))
                return false;
            *start = m_file.info().StartDateTime;
            return true;
        },
        CreateWaitMs);
    if (!m_open) {
        // Made after all, too late: closed again, nothing recorded into it.
        post([this] {
            if (m_file.isOpen())
                m_file.finish();
        });
        return false;
    }
    m_startDateTime = *start;
    return true;
}

BackgroundRecordWriter::AppendResult BackgroundRecordWriter::append(const RecordedTrace &trace)
{
    if (!m_open)
        return AppendResult::Failed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failed)
            return AppendResult::Failed;
        if (m_pendingTraces >= MaxPendingTraces) {
            qWarning() << "The recording file is written slower than the traces come:"
                       << m_pendingTraces << "traces wait; the recording stops";
            m_failed = true;
            return AppendResult::Failed;
        }
        ++m_pendingTraces;
        m_jobs.push_back([this, trace] {
            const AppendResult result = m_file.append(trace);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                --m_pendingTraces;
                if (result == AppendResult::Failed)
                    m_failed = true;
            }
            if (result != AppendResult::Added && m_blockWritten)
                notify([this, result] { m_blockWritten(result == AppendResult::BlockCompleted); });
        });
    }
    m_wake.notify_all();
    ++m_handedOver;
    return m_handedOver % PR_TraceDataBlock::Slots == 0 ? AppendResult::BlockCompleted
                                                        : AppendResult::Added;
}

bool BackgroundRecordWriter::finish()
{
    if (!m_open)
        return false;
    m_open = false;
    const bool written = runAndWait(
        [this] {
            m_blockWritten = nullptr;
            return m_file.finish();
        },
        FinishWaitMs);
    std::lock_guard<std::mutex> lock(m_mutex);
    return written && !m_failed;
}

void BackgroundRecordWriter::finishInBackground(FileFinished finished)
{
    if (!m_open) {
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
            written = written && !m_failed;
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
