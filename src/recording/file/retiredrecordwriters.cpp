/*
 * Holds writers that outlived their owners in one process-wide list until their files are
 * complete. take() adds a writer and uses the occasion to delete those that have become idle;
 * finishAll() waits for the rest and gives up on what is still busy at the deadline. One mutex
 * covers the list, and finishAll() keeps it during the whole wait, so take() and count() block
 * until it returns.
 */
#include "recording/file/retiredrecordwriters.h"

#include "recording/file/backgroundrecordwriter.h"
#include "recording/file/recordedtrace.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Retired
{
    std::mutex mutex;
    std::vector<std::unique_ptr<BackgroundRecordWriter>> writers;
};

Retired &retired()
{
    // Created on first use; the language makes that initialisation thread-safe.
    static Retired list;
    return list;
}

// An idle writer's thread only waits for work: deleting it ends at once.
void deleteIdle(std::vector<std::unique_ptr<BackgroundRecordWriter>> &writers)
{
    writers.erase(std::remove_if(writers.begin(), writers.end(),
                                 [](const std::unique_ptr<BackgroundRecordWriter> &writer) {
                                     return writer->isIdle();
                                 }),
                  writers.end());
}

} // namespace

void RetiredRecordWriters::take(std::unique_ptr<BackgroundRecordWriter> writer)
{
    Retired &list = retired();
    std::lock_guard<std::mutex> lock(list.mutex);
    // Runs before the new writer joins, so that one stays listed at least until the next call. A
    // null writer only triggers this sweep.
    deleteIdle(list.writers);
    if (writer)
        list.writers.push_back(std::move(writer));
}

bool RetiredRecordWriters::finishAll(int ms)
{
    Retired &list = retired();
    std::lock_guard<std::mutex> lock(list.mutex);
    int traces = 0;
    for (const auto &writer : list.writers)
        traces += writer->tracesWaiting();
    if (!list.writers.empty())
        qInfo() << "Completing" << list.writers.size() << "recording files," << traces
                << "traces still to write; waiting at most" << ms / 1000 << "s";
    QElapsedTimer clock;
    clock.start();
    // The writers share one deadline: with 30000 ms, if the first takes 12000, the second gets at
    // most 18000. Once the time is used up the others get 0, not a negative wait.
    for (const auto &writer : list.writers)
        writer->waitUntilIdle(int(std::max<qint64>(0, ms - clock.elapsed())));
    deleteIdle(list.writers);
    if (list.writers.empty())
        return true;
    traces = 0;
    for (const auto &writer : list.writers)
        traces += writer->tracesWaiting();
    qWarning() << list.writers.size() << "recording files were not complete after" << ms / 1000
               << "s; their last" << traces << "traces are lost";
    for (auto &writer : list.writers) {
        // Releasing the pointer skips the destructor on purpose: the object has to stay alive for
        // its thread, which runs on until the process ends.
        writer->abandon();
        (void)writer.release();
    }
    list.writers.clear();
    return false;
}

int RetiredRecordWriters::count()
{
    Retired &list = retired();
    std::lock_guard<std::mutex> lock(list.mutex);
    return int(list.writers.size());
}
