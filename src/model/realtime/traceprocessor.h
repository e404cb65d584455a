#pragma once

#include "model/realtime/segmentlayout.h"
#include "model/realtime/segmentpos.h"
#include "model/realtime/tracejob.h"
#include "model/realtime/traceprogress.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QThread>

#include <atomic>
#include <deque>
#include <mutex>
#include <shared_mutex>

// Parses trace data blocks off the GUI thread. The realtime handle appends a
// job per delivered block; the processor, on a thread of its own, takes the
// block out of the stream's buffer, parses it and copies the points measured
// so far into per-trace, per-segment buffers. It signals only its verdict on
// each block it read: the handle polls commonProgress() and copies finished
// segments out. In a continuous sweep it also keeps each sweep that a fall of
// the trace's point count shows ended, whole, until the handle takes it: a
// poll every few milliseconds would see two sweep ends between two polls as
// one, and a trace whose end it saw late as part of the next sweep.
//
// A processor that falls behind (a slow machine, a sanitizer build) keeps
// few blocks waiting: a newer block of a trace takes the place of its waiting
// one unless a sweep ended between them, and a trace keeps at most
// waitingJobsPerTrace jobs, its oldest going first, as finished sweeps do.
//
// Three threads meet here: the GUI thread (jobs in, progress and points out),
// this processor's thread, and the link thread appending to the reply
// buffers. The job list and the trace table have a lock each; no path holds
// both, or either together with a reply buffer's mutex.
class TraceProcessor : public QObject
{
    Q_OBJECT
public:
    // Trace entries 1..traceCount exist from the start. The processor moves
    // itself into its own thread, so it takes no parent.
    explicit TraceProcessor(int traceCount);
    // Stops the thread; jobs not yet processed are dropped.
    ~TraceProcessor() override;

    void addJob(const TraceJob &job);

    // The number of traces that have a data stream of their own.
    void setExpectedTraces(int count) { m_expectedTraces.store(count); }
    int expectedTraces() const { return m_expectedTraces.load(); }

    // The offset, in the segment being measured, of the last point every
    // streamed trace has received since the last call that returned one; 0
    // until each of them has delivered.
    int commonProgress();
    // `destination` becomes a copy of the trace's buffer of that segment; it
    // is left alone when there is none.
    void copySegment(QVector<double> &destination, int trace, int segment);
    // Points from..to of the trace's buffer of that segment; a point the
    // buffer does not hold reads as `noData`.
    QVector<double> copyRange(int trace, int segment, int from, int to, double noData);
    // The whole sweeps the listed traces have finished since the last call,
    // oldest first: the n-th of each trace's list is one sweep of the
    // instrument, told by the instant its end fell in. A sweep end only some
    // of them saw is dropped once the others have read past it. Returns the
    // number of sweeps taken.
    int takeFinishedSweeps(const QVector<int> &traces,
                           QHash<int, QVector<QVector<double>>> &sweeps);
    // True while one of the listed traces holds a finished sweep the others
    // have not shown yet: their points of the sweep under way then belong to
    // different sweeps.
    bool finishedSweepsWaiting(const QVector<int> &traces);
    // Whole sweeps kept per trace while the handle takes none.
    static constexpr int keptFinishedSweeps = 8;
    // Two counts of a continuous sweep, the second not the lower, are taken
    // for a sweep end between them only when read at least this many sweep
    // times apart (and nearer the time a sweep end takes than the time the
    // points between them take).
    static constexpr double sweepEndLeastSweeps = 1.2;
    // The run the processor merges: resetProgress and clearAll begin a new
    // one. A job stamped with an older run is dropped under the table's lock
    // before it merges.
    quint64 generation() const { return m_generation.load(); }
    // A completed sweep: the next sweep's small end indices are taken as they are.
    void resetEnds();
    // The streams start afresh: progress, flags, the last count read and
    // the finished sweeps not yet taken go.
    void resetProgress();
    // A new run: pending jobs, buffers, ends and flags all go.
    void clearAll();

    // Jobs waiting, and whether a pass is scheduled or running: for waiting
    // on the processor (tests, orderly shutdown).
    int pendingJobs() const;
    bool isBusy() const { return m_busy.load(); }
    // Jobs done with: parsed, or passed over for a newer block (see
    // supersededJobs()).
    quint64 processedJobs() const { return m_processed.load(); }
    // Jobs dropped unparsed while they waited: replaced by a newer block of
    // their trace, or the oldest of a trace over waitingJobsPerTrace.
    quint64 supersededJobs() const { return m_superseded.load(); }
    // Jobs one trace keeps waiting at most: a sweep's fall and its last
    // point for each sweep kept, and the block under way.
    static constexpr int waitingJobsPerTrace = 2 * keptFinishedSweeps + 2;

signals:
    // A block of `trace` was read: `readable` false when it was refused whole
    // for a value that is no finite number, and nothing of it was merged.
    void blockJudged(int trace, bool readable);

private slots:
    void doProcess();

private:
    // A job in the queue. A superseded job's block may still lie in a reply
    // buffer a later job shares: that job takes and drops it first.
    struct WaitingJob
    {
        TraceJob job;
        int blocksBefore = 0;
        // A sweep began with this block (its count fell, or came after a
        // fall or a sweep time later) or ended at it (its last point).
        bool boundary = false;
    };
    // Job lock held: whether the job's block shows a sweep's start against
    // the last block queued for its trace.
    bool beginsSweep(const TraceJob &job) const;
    // Job lock held: `job` replaces the newest waiting job of its trace
    // when nothing between the two would be lost; true when it did.
    bool supersedeWaiting(const TraceJob &job, bool begins);
    // Job lock held: the oldest waiting jobs of the trace go down to the limit.
    void dropOldestOverLimit(int trace);
    void finishProcess();
    void scheduleProcess();
    // Runs `access` on the trace table under its mutex.
    template <typename Access> auto withTable(Access &&access)
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        return access(m_table);
    }
    using TraceTable = QMap<int, TraceProgress>;
    // The points of the trace's buffer of that segment, or null; the table's
    // mutex must be held while they are read.
    static const QVector<double> *segmentPoints(const TraceTable &table, int trace, int segment);
    // Copies the block's values over the trace's points from `start` to `end`.
    static void merge(TraceProgress &entry, const QVector<double> &values,
                      const SegmentLayout &layout, qint64 mergeEnd, const SegmentPos &start,
                      const SegmentPos &end);
    // A whole-sweep job, from taking its block on.
    void processWholeSweeps(const TraceJob &job);
    // The job's block taken from its buffer and parsed into m_values, its
    // verdict told; false when there was none or it could not be read.
    bool takeReadableBlock(const TraceJob &job);
    // Merges the parsed block of a whole-sweep job; keeps the sweep its count
    // shows ended, and the new sweep's points go on from there.
    bool isCurrent(const TraceJob &job) const { return job.generation == m_generation.load(); }
    static void mergeWholeSweeps(TraceProgress &entry, QVector<double> &values,
                                 const TraceJob &job);

    QThread m_thread;
    std::atomic<bool> m_busy{false};
    std::atomic<int> m_expectedTraces{0};
    std::atomic<quint64> m_processed{0};
    std::atomic<quint64> m_superseded{0};
    // Counts the passes asked for; its last release ends a pass that
    // scheduled another (see the destructor).
    std::atomic<quint64> m_schedules{0};
    // Raised under the table's mutex, so a merge that holds it sees either
    // the run before and merges before the restart, or the new one.
    std::atomic<quint64> m_generation{0};

    mutable std::shared_mutex m_jobLock;
    std::deque<WaitingJob> m_jobs;
    // Under the job lock: the last job queued per trace, without its block,
    // to tell a sweep's start.
    QHash<int, TraceJob> m_lastQueued;

    std::mutex m_tableMutex;
    TraceTable m_table;

    // Processor thread only.
    SegmentLayout m_layout;
    QVector<double> m_values;
    QByteArray m_line;
};
