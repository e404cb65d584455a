#include "recording/playbackblockmanage.h"

#include "core/tasks/taskthreadpool.h"
#include "recording/file/maxamptsegment.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/pr_maxamptblock.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/openrecording.h"

#include <QDebug>
#include <QThread>

#include <chrono>
#include <set>

namespace {
TaskThreadPool *sharedPool = nullptr;
constexpr int StepSleepMs = 5;
} // namespace

const QString PlaybackBlockManage::InfoTable = QStringLiteral("TRACE_INFO");
const QString PlaybackBlockManage::DataTable = QStringLiteral("TRACE_DATA");
const QString PlaybackBlockManage::MaxAmptTable = QStringLiteral("TRACE_MAXAMPT");

PlaybackBlockManage::PlaybackBlockManage(const std::atomic<qint64> &rangeStart,
                                         const std::atomic<qint64> &rangeStop, QObject *parent)
    : QObject(parent), m_cache(rangeStart, rangeStop)
{
    m_cache.setPrefetchEmptied([this] { wakeWorker(); });
}

PlaybackBlockManage::~PlaybackBlockManage()
{
    {
        // A step asleep with its block in hand would hold the life lock.
        std::lock_guard<std::mutex> lock(m_sleep->mutex);
        m_sleep->closing = true;
        m_sleep->wake.notify_all();
    }
    {
        // A step in progress finishes before the members go; later ones do nothing.
        std::lock_guard<std::mutex> guard(m_life->mutex);
        m_life->alive = false;
    }
    if (m_loading)
        pool()->stopTask(this);
    // No step runs any more, so the worker's connection is free to close here.
    releaseWorkerDatabase();
}

void PlaybackBlockManage::setTaskPool(TaskThreadPool *pool)
{
    sharedPool = pool;
}

TaskThreadPool *PlaybackBlockManage::pool()
{
    if (sharedPool)
        return sharedPool;
    if (!m_ownPool)
        m_ownPool = new TaskThreadPool(this);
    return m_ownPool;
}

bool PlaybackBlockManage::isOpen() const
{
    return m_database && m_database->isOpen();
}

bool PlaybackBlockManage::openRecording(const QString &path, QList<int> &resolutions)
{
    resolutions.clear();
    closeRecording();
    auto database = std::make_unique<PlaybackRecordDatabase>();
    if (!database->open(path)) {
        qWarning() << "Database opened failed!";
        return false;
    }

    RecordInfo info;
    QList<PlaybackRecordDatabase::Row> rows;
    bool infoValid = false;
    if (database->selectRows(rows, InfoTable, {QStringLiteral("*")}, QStringLiteral("id = 0")) &&
        !rows.isEmpty()) {
        const PlaybackRecordDatabase::Row &row = rows.first();
        info.OneBlockSize = quint16(row.value(QStringLiteral("OneBlockSize")).toUInt());
        info.EndBlockSize = quint16(row.value(QStringLiteral("EndBlockSize")).toUInt());
        info.TotalBlockSize = row.value(QStringLiteral("TotalBlockSize")).toULongLong();
        info.MaxAmptBlockSize = row.value(QStringLiteral("MaxAmptBlockSize")).toULongLong();
        info.StartDateTime = row.value(QStringLiteral("StartDateTime")).toLongLong();
        info.StopDateTime = row.value(QStringLiteral("StopDateTime")).toLongLong();
        infoValid =
            info.TotalBlockSize != 0 && info.OneBlockSize != 0 && info.MaxAmptBlockSize != 0;
    }

    rows.clear();
    const QString levels =
        QStringLiteral("BlockID BETWEEN %1 AND %2").arg(0).arg(qint64(info.MaxAmptBlockSize) - 1);
    if (!database->selectRows(rows, MaxAmptTable, {QStringLiteral("ResType")}, levels)) {
        qWarning() << "Database opened failed!";
        return false;
    }
    std::set<int> distinct;
    for (const PlaybackRecordDatabase::Row &row : qAsConst(rows))
        distinct.insert(row.value(QStringLiteral("ResType")).toInt());

    // A file whose information row holds no blocks has no trace to play,
    // whatever maximum levels it carries: its trace count would come out
    // negative and every sweep number computed from it would be wrong.
    const qint64 traces =
        qint64(info.OneBlockSize) * (qint64(info.TotalBlockSize) - 1) + info.EndBlockSize;
    if (!infoValid || info.OneBlockSize > PR_TraceDataBlock::Slots ||
        info.EndBlockSize > info.OneBlockSize || traces <= 0) {
        qWarning() << "Database opened failed!" << path << "has no usable TRACE_INFO row: blocks"
                   << info.TotalBlockSize << "of" << info.OneBlockSize << "traces, last"
                   << info.EndBlockSize;
        return false;
    }

    for (int r : distinct)
        resolutions << r;
    m_ownLevel.clear();
    if (resolutions.isEmpty()) {
        // A recording that ended before its first maximum-level row (killed,
        // or short and never finished) still gets its overview: the finest
        // level is made from its few blocks.
        m_ownLevel = finestLevelOf(*database, info);
        if (!m_ownLevel.isEmpty())
            resolutions << FinestLevel;
    }
    m_info = info;
    m_database = std::move(database);
    setWorkerPath(path, traces, qint64(info.TotalBlockSize));
    OpenRecording::StartDateTime = info.StartDateTime;
    OpenRecording::StopDateTime = info.StopDateTime;
    OpenRecording::OneBlockSize = info.OneBlockSize;
    OpenRecording::EndBlockSize = info.EndBlockSize;
    OpenRecording::TotalBlockSize = info.TotalBlockSize;
    OpenRecording::TraceCount = traces;
    SweepIndexVariant::OneBlockSize = qint16(info.OneBlockSize);
    return true;
}

void PlaybackBlockManage::closeRecording()
{
    m_restartFlag.store(false, std::memory_order_relaxed);
    if (m_database)
        m_database->close();
    m_database.reset();
    // Left behind by steps run on this thread, or by a task that has ended.
    if (!m_loading)
        releaseWorkerDatabase();
    m_cache.resetCache();
    m_ownLevel.clear();
    setWorkerPath(QString(), 0, 0);
    m_info = RecordInfo();
    OpenRecording::StartDateTime = 0;
    OpenRecording::StopDateTime = 0;
    OpenRecording::TraceCount = 0;
}

void PlaybackBlockManage::startLoading()
{
    if (m_loading) {
        // Asked to stop and not yet ended: it starts again once it has,
        // and nobody waits for that end any more.
        if (m_stopRequested.load())
            m_restartAfterStop = true;
        return;
    }
    m_loading = true;
    m_stopRequested.store(false);
    m_workerOpenFailed = false;
    {
        std::lock_guard<std::mutex> lock(m_sleep->mutex);
        m_sleep->called = false;
    }
    std::shared_ptr<Life> life = m_life;
    std::shared_ptr<Sleep> sleep = m_sleep;
    pool()->startTask(
        [this, life] {
            {
                std::lock_guard<std::mutex> guard(life->mutex);
                if (life->alive) {
                    loadingStep();
                    return;
                }
            }
            QThread::msleep(StepSleepMs);
        },
        TaskThreadPool::Polling, this, false,
        [sleep] {
            std::lock_guard<std::mutex> lock(sleep->mutex);
            sleep->called = true;
            sleep->wake.notify_all();
        });
}

void PlaybackBlockManage::stopLoading()
{
    if (!m_loading)
        return;
    m_restartAfterStop = false;
    // A step that sees the request closes the worker's connection on its own
    // thread; otherwise taskFinish does, once the task has ended.
    m_stopRequested.store(true, std::memory_order_release);
    pool()->stopTask(this);
    wakeWorker();
}

void PlaybackBlockManage::wakeWorker()
{
    std::lock_guard<std::mutex> lock(m_sleep->mutex);
    m_sleep->wake.notify_all();
}

void PlaybackBlockManage::loadingStep()
{
    if (!m_stopRequested.load(std::memory_order_acquire)) {
        m_steps.fetch_add(1, std::memory_order_relaxed);
        run();
        sleepAfterStep();
        return;
    }
    releaseWorkerDatabase();
    QThread::msleep(1);
}

void PlaybackBlockManage::taskFinish()
{
    m_loading = false;
    // No step runs any more. The steps' own lock orders the connection's last
    // use on the worker's thread before its close here; the word that the
    // task ended travels through Qt's event queue, which no thread checker sees.
    {
        std::lock_guard<std::mutex> guard(m_life->mutex);
        releaseWorkerDatabase();
    }
    if (m_restartAfterStop) {
        m_restartAfterStop = false;
        startLoading();
        return;
    }
    emit finished();
}

void PlaybackBlockManage::requestRestart(qint64 sweep)
{
    m_restartTarget.store(sweep, std::memory_order_relaxed);
    m_restartFlag.store(true, std::memory_order_release);
    // A seek is not kept waiting for the rest of the worker's pause.
    wakeWorker();
}

void PlaybackBlockManage::restartNow(qint64 sweep)
{
    if (!m_loading || m_stopRequested.load(std::memory_order_acquire) || !m_database) {
        requestRestart(sweep);
        return;
    }
    std::unique_lock<std::mutex> step(m_stepMutex, std::try_to_lock);
    // A block the worker found unplayable, or one that does not read here,
    // is left to the worker, which passes it over.
    const qint64 block = SweepIndexVariant(qlonglong(sweep)).block();
    PR_TraceDataBlock data;
    if (!step.owns_lock() || m_badBlocks.contains(block) || !readBlock(*m_database, data, block)) {
        if (step.owns_lock())
            step.unlock();
        requestRestart(sweep);
        return;
    }
    keepTimeOffsets(currentGeneration(), data);
    // An earlier request the worker has not yet honoured is superseded.
    m_restartFlag.store(false, std::memory_order_relaxed);
    // The worker frees the old traces in its next step.
    m_dropped.push_back(m_cache.resetCache());
    m_cache.setLoadPosition(sweep);
    const int added = decodeBlock(data);
    step.unlock();
    if (added == 0) {
        // The block lacks the sweep: the worker decides what to do with it.
        requestRestart(sweep);
        return;
    }
    // The block may have gone into the play list whole: the next one is due.
    wakeWorker();
    emit resetSignal();
}

quint64 PlaybackBlockManage::currentGeneration()
{
    std::lock_guard<std::mutex> lock(m_pathMutex);
    return m_pathGeneration;
}

void PlaybackBlockManage::run()
{
    std::lock_guard<std::mutex> step(m_stepMutex);
    if (m_restartFlag.load(std::memory_order_acquire))
        resetRun();
    if (m_cache.isPrefetchEmpty())
        loadBlock(m_cache.loadBlockNumber());
    // After the load, so that a restart's first block does not wait for it.
    m_dropped.clear();
}

void PlaybackBlockManage::sleepAfterStep()
{
    // With a block in hand nothing is needed until the play list has taken
    // it: a paused playback of any length then costs no wake-up at all. The
    // sleep ends on the prefetch used up, a restart, a stop or a pause of the
    // task, or this object going.
    std::unique_lock<std::mutex> lock(m_sleep->mutex);
    const auto due = [this] {
        return m_restartFlag.load(std::memory_order_acquire) ||
               m_stopRequested.load(std::memory_order_acquire) || m_sleep->called ||
               m_sleep->closing;
    };
    if (!m_cache.isPrefetchEmpty())
        m_sleep->wake.wait(lock, [&] { return due() || m_cache.isPrefetchEmpty(); });
    else
        m_sleep->wake.wait_for(lock, std::chrono::milliseconds(StepSleepMs), due);
    m_sleep->called = false;
}

void PlaybackBlockManage::resetRun()
{
    // The flag goes down before the target is read: a request made meanwhile
    // raises it again and is honoured by the next step.
    m_restartFlag.exchange(false, std::memory_order_acq_rel);
    const qint64 target = m_restartTarget.load(std::memory_order_relaxed);
    m_dropped.push_back(m_cache.resetCache());
    m_cache.setLoadPosition(target);
    emit resetSignal();
}

void PlaybackBlockManage::setWorkerPath(const QString &path, qint64 traces, qint64 blocks)
{
    std::lock_guard<std::mutex> lock(m_pathMutex);
    m_path = path;
    m_traceCount = traces;
    m_blockCount = blocks;
    m_timeOffsets.clear();
    ++m_pathGeneration;
}

void PlaybackBlockManage::keepTimeOffsets(quint64 generation, const PR_TraceDataBlock &block)
{
    QVector<qint64> offsets(block.recordCount());
    for (int i = 0; i < block.recordCount(); ++i)
        offsets[i] = block.record(i).timeOffset;
    std::lock_guard<std::mutex> lock(m_pathMutex);
    if (generation == m_pathGeneration)
        m_timeOffsets.insert(block.BlockID, offsets);
}

bool PlaybackBlockManage::knownTimeOffset(const SweepIndexVariant &sweep, qint64 *ms)
{
    std::lock_guard<std::mutex> lock(m_pathMutex);
    const auto it = m_timeOffsets.constFind(sweep.block());
    if (it == m_timeOffsets.constEnd())
        return false;
    *ms = sweep.index() < it->size() ? it->at(sweep.index()) : 0;
    return true;
}

PlaybackRecordDatabase *PlaybackBlockManage::workerDatabase()
{
    QString path;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_pathMutex);
        path = m_path;
        generation = m_pathGeneration;
        m_workerTraceCount = m_traceCount;
        m_workerBlockCount = m_blockCount;
    }
    if (generation != m_workerGeneration) {
        // Another file: what was learnt of the last one no longer holds.
        releaseWorkerDatabase();
        m_badBlocks.clear();
        m_workerOpenFailed = false;
        m_workerGeneration = generation;
        m_workerPath = path;
    }
    if (m_workerDatabase && m_workerThread == QThread::currentThread())
        return m_workerDatabase.get();
    // A connection belongs to the thread that opened it.
    releaseWorkerDatabase();
    if (path.isEmpty() || m_workerOpenFailed)
        return nullptr;
    auto database = std::make_unique<PlaybackRecordDatabase>();
    if (!database->open(path)) {
        // Reported once; the steps go on idle until loading stops.
        m_workerOpenFailed = true;
        qWarning() << "Database opened failed!" << path;
        return nullptr;
    }
    m_workerOpenFailed = false;
    m_workerDatabase = std::move(database);
    m_workerThread = QThread::currentThread();
    return m_workerDatabase.get();
}

void PlaybackBlockManage::releaseWorkerDatabase()
{
    m_workerDatabase.reset();
    m_workerThread = nullptr;
}

void PlaybackBlockManage::loadBlock(qint64 block)
{
    PlaybackRecordDatabase *database = workerDatabase();
    if (!database)
        return;
    // A block found unplayable is not read again while the file is open.
    if (m_badBlocks.contains(block)) {
        m_cache.skipBlock(block);
        return;
    }
    PR_TraceDataBlock data;
    QString why;
    if (readBlock(*database, data, block)) {
        keepTimeOffsets(m_workerGeneration, data);
        const qint64 wanted = m_cache.loadPosition();
        const int added = decodeBlock(data);
        // A block that decodes but lacks the wanted sweep (a damaged Size)
        // would otherwise be read again and again.
        if (added > 0 || !m_cache.isPrefetchEmpty() || m_cache.loadPosition() != wanted ||
            m_cache.loadBlockNumber() != block)
            return;
        // Beyond the recording (a range not yet clamped to it): nothing is
        // wrong with the block, loading just goes on.
        if (wanted < 0 || wanted >= m_workerTraceCount) {
            m_cache.skipBlock(block);
            return;
        }
        why = QStringLiteral(": it lacks sweep %1").arg(wanted);
    } else {
        why = QStringLiteral(": it cannot be read");
    }
    // Playback goes on with the next block.
    markBadBlock(block, why);
    m_cache.skipBlock(block);
}

bool PlaybackBlockManage::readBlock(PlaybackRecordDatabase &database, PR_TraceDataBlock &data,
                                    qint64 block)
{
    m_blocksRead.fetch_add(1, std::memory_order_relaxed);
    return database.selectBlock(data, DataTable, PR_TraceDataBlock::columns(), block);
}

int PlaybackBlockManage::decodeBlock(PR_TraceDataBlock &data)
{
    m_blocksDecoded.fetch_add(1, std::memory_order_relaxed);
    return m_cache.addBlock(data);
}

void PlaybackBlockManage::markBadBlock(qint64 block, const QString &why)
{
    m_badBlocks.insert(block);
    qWarning().noquote() << "getTraceData"
                         << QStringLiteral("Failed to retrieve data from the") + DataTable;
    qWarning().noquote() << QStringLiteral("Trace block %1 of %2 is skipped in playback%3")
                                .arg(block)
                                .arg(m_workerPath, why);
    emit blockSkipped(block);
}

qint64 PlaybackBlockManage::traceTimeOffset(const SweepIndexVariant &sweep)
{
    if (!m_database)
        return 0;
    // Opening a file asks for its last trace's: no block needs decoding for it.
    if (sweep.toLongLong() == OpenRecording::TraceCount - 1 && m_info.StopDateTime != 0)
        return m_info.StopDateTime - m_info.StartDateTime;
    qint64 ms = 0;
    if (knownTimeOffset(sweep, &ms))
        return ms;
    PR_TraceDataBlock data;
    if (!readBlock(*m_database, data, sweep.block()))
        return 0;
    keepTimeOffsets(currentGeneration(), data);
    const int index = sweep.index();
    return index < data.recordCount() ? data.record(index).timeOffset : 0;
}

QList<MaxAmptEntry> PlaybackBlockManage::finestLevelOf(PlaybackRecordDatabase &database,
                                                      const RecordInfo &info)
{
    QList<MaxAmptEntry> entries;
    if (info.TotalBlockSize > quint64(MaxBlocksForOwnLevel))
        return entries;
    // The sweep numbers of these blocks follow the file's own block size.
    const qint16 blockSize = SweepIndexVariant::OneBlockSize;
    SweepIndexVariant::OneBlockSize = qint16(info.OneBlockSize);
    MaxAmptEntry entry;
    entry.maxLevel = PR_MaxAmptBlock::NoData;
    int inWindow = 0;
    for (qint64 block = 0; block < qint64(info.TotalBlockSize); ++block) {
        PR_TraceDataBlock data;
        if (!database.selectBlock(data, DataTable, PR_TraceDataBlock::columns(), block))
            continue;
        for (int i = 0; i < data.recordCount(); ++i) {
            const RecordedTrace &trace = data.record(i);
            if (inWindow == 0 || trace.maxLevel > entry.maxLevel) {
                entry.sweepNumber = trace.index;
                entry.maxLevel = trace.maxLevel;
                entry.time16 = qint16(quint16(trace.timeOffset));
            }
            if (++inWindow == FinestLevel) {
                entries.append(entry);
                inWindow = 0;
            }
        }
    }
    if (inWindow > 0)
        entries.append(entry);
    SweepIndexVariant::OneBlockSize = blockSize;
    return entries;
}

bool PlaybackBlockManage::loadLevel(int resType, QList<MaxAmptEntry> &entries)
{
    entries.clear();
    if (!m_database)
        return false;
    if (resType == FinestLevel && !m_ownLevel.isEmpty()) {
        entries = m_ownLevel;
        return true;
    }
    MaxAmptSegment segment;
    m_database->select(segment, MaxAmptTable, {QStringLiteral("*")},
                       QStringLiteral("ResType = %1 ORDER BY BlockID").arg(resType));
    for (const auto &block : segment.blocks())
        for (const MaxAmptEntry &entry : block->entries())
            entries.append(entry);
    return !entries.isEmpty();
}
