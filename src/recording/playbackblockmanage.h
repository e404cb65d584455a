#pragma once

#include "core/values/sweepindexvariant.h"
#include "recording/file/maxamptentry.h"
#include "recording/file/recordinfo.h"
#include "recording/playbackblockcache.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class PR_TraceDataBlock;
class PlaybackRecordDatabase;
class QThread;
class TaskThreadPool;

// The player's loader. It opens a recording, answers the player's queries
// about it (time offsets, maximum levels), and while loading runs as a
// repeating task of the task pool: each step honours a pending restart and,
// when the prefetched block is used up, reads the block of the next sweep
// the play list needs into the cache.
//
// The GUI thread and the worker never share a database connection: the
// GUI thread's queries (and the blocks restartNow reads) use the connection
// made by openRecording, and the worker opens one of its own on its thread;
// it closes it there when it sees the stop, or taskFinish does once the task
// has ended.
//
// Who touches what (GUI = the thread that made this object; worker = the
// thread running loadingStep):
//   m_database, m_info, m_ownLevel, m_loading,
//   m_restartAfterStop                     GUI only
//   m_workerDatabase, m_workerThread, m_worker*
//                                           worker only
//   m_restartTarget, m_restartFlag,
//   m_stopRequested                         atomics: GUI writes, worker reads
//   m_badBlocks, m_dropped, and the cache's
//   load position                           under m_stepMutex (worker for a
//                                           step; restartNow only if free)
//   m_path, m_traceCount, m_blockCount,
//   m_pathGeneration, m_timeOffsets         under m_pathMutex (either)
//   m_sleep                                 its own mutex: the worker sleeps
//                                           on it; a restart, a stop, a pause
//                                           of the task or a used-up
//                                           prefetch wakes it
//   m_cache's contents                      its own mutex (either)
// The generation counts the files opened: a time offset decoded for an
// older file is not kept (keepTimeOffsets), and the worker reopens its
// connection when the generation it read is no longer current.
class PlaybackBlockManage : public QObject
{
    Q_OBJECT
public:
    static const QString InfoTable;
    static const QString DataTable;
    static const QString MaxAmptTable;

    // The range is the player's, inclusive; the cache and the worker read it.
    PlaybackBlockManage(const std::atomic<qint64> &rangeStart, const std::atomic<qint64> &rangeStop,
                        QObject *parent = nullptr);
    ~PlaybackBlockManage() override;

    // The pool the loading runs on; without one the worker makes its own.
    static void setTaskPool(TaskThreadPool *pool);

    // Reads the file's information row and its list of maximum levels
    // (resolutions, ascending) and makes the file the open recording. A file
    // without a usable information row is refused.
    bool openRecording(const QString &path, QList<int> &resolutions);
    void closeRecording();
    bool isOpen() const;
    const RecordInfo &info() const { return m_info; }

    void startLoading();
    // The running step ends, then finished() is emitted.
    void stopLoading();
    bool isLoading() const { return m_loading; }

    // Loading starts again at the sweep; resetSignal() tells when it has.
    void requestRestart(qint64 sweep);
    // The same for a caller that waits for the sweep: while the loader runs
    // and the worker is between steps, the sweep's block is read at once on
    // this thread's connection and resetSignal() is emitted before the call
    // returns, sparing the worker's wake-up; otherwise as requestRestart.
    void restartNow(qint64 sweep);

    // The trace's time offset from the recording's start in ms; 0 when its
    // block cannot be read. A block is decoded for it only when asked, at
    // most once while the file is open (by this thread or by the worker);
    // the last trace's comes from the information row.
    qint64 traceTimeOffset(const SweepIndexVariant &sweep);
    // Every entry of one maximum level in sweep order; false when none.
    bool loadLevel(int resType, QList<MaxAmptEntry> &entries);
    // The steps the loading task has taken since this object was made (tests,
    // diagnostics): a paused playback with its block in hand takes none.
    quint64 stepCount() const { return m_steps.load(std::memory_order_relaxed); }

    PlaybackBlockCache &cache() { return m_cache; }

    // Trace blocks read from the file, and decoded into play list traces,
    // since construction, by any thread: a paused playback adds to neither.
    qint64 blocksRead() const { return m_blocksRead.load(std::memory_order_relaxed); }
    qint64 blocksDecoded() const { return m_blocksDecoded.load(std::memory_order_relaxed); }

    // Called by the task pool when the loading task has ended.
    Q_INVOKABLE void taskFinish();

signals:
    // The worker restarted at the requested sweep (emitted on its thread).
    void resetSignal();
    void finished();
    // A damaged block is passed over in playback (emitted on the worker's
    // thread, once per block while the file is open).
    void blockSkipped(qint64 block);

public slots:
    // One step of the loading task, without the pause after it.
    void run();
    void resetRun();

private:
    struct Life
    {
        std::mutex mutex;
        bool alive = true;
    };

    // The finest maximum level, made from the trace blocks of a file that
    // has none written; empty for a file of more blocks than a level row.
    static QList<MaxAmptEntry> finestLevelOf(PlaybackRecordDatabase &database,
                                             const RecordInfo &info);
    static constexpr int FinestLevel = 10;
    // A level row holds 200 entries of 10 traces: 10 blocks.
    static constexpr int MaxBlocksForOwnLevel = 10;

    TaskThreadPool *pool();
    void loadBlock(qint64 block);
    // Every read and decode of a trace block goes through these two, which
    // count them.
    bool readBlock(PlaybackRecordDatabase &database, PR_TraceDataBlock &data, qint64 block);
    int decodeBlock(PR_TraceDataBlock &data);
    PlaybackRecordDatabase *workerDatabase();
    void releaseWorkerDatabase();
    // The body of the pool task around run(): ends the worker's connection
    // on its own thread before the task is stopped.
    void loadingStep();
    // The pause after a step: until the prefetched block is used up while
    // one is in hand, a few milliseconds otherwise.
    void sleepAfterStep();

    void setWorkerPath(const QString &path, qint64 traces, qint64 blocks);
    quint64 currentGeneration();
    // Time offsets: a block's are kept once any thread has decoded it, so
    // that range edits do not decode a block on the GUI thread every time.
    void keepTimeOffsets(quint64 generation, const PR_TraceDataBlock &block);
    bool knownTimeOffset(const SweepIndexVariant &sweep, qint64 *ms);
    // Logged once; playback passes the block over while the file is open.
    void markBadBlock(qint64 block, const QString &why);

    RecordInfo m_info;
    QList<MaxAmptEntry> m_ownLevel;
    std::unique_ptr<PlaybackRecordDatabase> m_database;
    PlaybackBlockCache m_cache;

    std::atomic<qint64> m_restartTarget{0};
    std::atomic<bool> m_restartFlag{false};
    std::atomic<bool> m_stopRequested{false};
    // Held by the worker for the work of a step, not for the pause after
    // it; restartNow reads a block only when it gets it at once. It guards
    // m_badBlocks and m_dropped.
    std::mutex m_stepMutex;
    // The pause between steps, cut short by a restart request. Shared with
    // the task's stop and pause wake, which may come after this object is gone.
    struct Sleep
    {
        std::mutex mutex;
        std::condition_variable wake;
        // The task was stopped or paused: the step ends so that the task sees it.
        bool called = false;
        // This object is going: no step sleeps any more.
        bool closing = false;
    };
    std::shared_ptr<Sleep> m_sleep = std::make_shared<Sleep>();
    void wakeWorker();
    std::atomic<quint64> m_steps{0};
    bool m_loading = false;
    bool m_restartAfterStop = false;
    std::atomic<qint64> m_blocksRead{0};
    std::atomic<qint64> m_blocksDecoded{0};

    // The file the worker is to read, and a count of the files opened.
    std::mutex m_pathMutex;
    QString m_path;
    qint64 m_traceCount = 0;
    qint64 m_blockCount = 0;
    quint64 m_pathGeneration = 0;
    QHash<qint64, QVector<qint64>> m_timeOffsets; // by block

    // Worker side: touched by the thread that runs the steps, and by
    // restartNow (m_badBlocks, m_dropped) while it holds the step lock.
    std::unique_ptr<PlaybackRecordDatabase> m_workerDatabase;
    QThread *m_workerThread = nullptr;
    QSet<qint64> m_badBlocks;
    // Traces dropped by restarts, freed at the end of the next step.
    std::vector<PlaybackBlockCache::DroppedTraces> m_dropped;
    QString m_workerPath;
    qint64 m_workerTraceCount = 0;
    qint64 m_workerBlockCount = 0;
    quint64 m_workerGeneration = 0;
    bool m_workerOpenFailed = false;

    TaskThreadPool *m_ownPool = nullptr;
    std::shared_ptr<Life> m_life = std::make_shared<Life>();
};
