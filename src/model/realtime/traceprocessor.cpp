#include "model/realtime/traceprocessor.h"

#include "core/device/devicelimits.h"
#include "model/realtime/repeatedsweep.h"
#include "model/realtime/replybufferreader.h"
#include "model/realtime/segmentpos.h"
#include "model/realtime/traceblock.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>

TraceProcessor::TraceProcessor(int traceCount) : QObject(nullptr)
{
    for (int trace = 1; trace <= traceCount; ++trace)
        m_table.insert(trace, TraceProgress());
    m_thread.setObjectName(QStringLiteral("TraceProcessor"));
    moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
}

TraceProcessor::~TraceProcessor()
{
    m_thread.quit();
    m_thread.wait();
    // wait() orders the thread's last pass before the members go, but inside
    // Qt, where thread checkers cannot see it. A pass ends by releasing
    // `m_busy` and the job lock, or by scheduling the next pass; taking all
    // three states that order here.
    m_busy.load(std::memory_order_acquire);
    m_schedules.load(std::memory_order_acquire);
    std::unique_lock<std::shared_mutex> lock(m_jobLock);
    m_jobs.clear();
}

void TraceProcessor::addJob(const TraceJob &job)
{
    {
        std::unique_lock<std::shared_mutex> lock(m_jobLock);
        const bool begins = beginsSweep(job);
        TraceJob last = job;
        last.buffer.reset();
        m_lastQueued.insert(job.trace, last);
        if (!supersedeWaiting(job, begins)) {
            m_jobs.push_back({job, 0, begins || job.endIndex >= job.points - 1});
            dropOldestOverLimit(job.trace);
        }
    }
    scheduleProcess();
}

bool TraceProcessor::beginsSweep(const TraceJob &job) const
{
    const auto last = m_lastQueued.constFind(job.trace);
    if (last == m_lastQueued.cend() || last->generation != job.generation)
        return true;
    if (job.endIndex < last->endIndex || last->segments != job.segments)
        return true;
    if (!job.wholeSweeps)
        return false;
    // The processor also takes counts a sweep time apart for a sweep end.
    return job.afterSweepEnd || (job.sweepNs > 0 && job.countNs - last->countNs >= job.sweepNs);
}

bool TraceProcessor::supersedeWaiting(const TraceJob &job, bool begins)
{
    auto waiting = std::find_if(m_jobs.rbegin(), m_jobs.rend(), [&job](const WaitingJob &w) {
        return w.job.trace == job.trace;
    });
    if (waiting == m_jobs.rend() || waiting->job.generation != job.generation ||
        waiting->job.wholeSweeps != job.wholeSweeps)
        return false;
    // A whole-sweep block that began or ended a sweep is needed to keep that
    // sweep; any other block holds the newest points of every one it
    // replaces, except a sweep's end where the next sweep has begun.
    if (job.wholeSweeps ? waiting->boundary || begins
                        : begins && waiting->job.endIndex >= waiting->job.points - 1)
        return false;
    WaitingJob &slot = *waiting;
    // A block in a buffer of its own goes with its job; one in the stream's
    // shared buffer is taken and dropped before the new job's.
    slot.blocksBefore = slot.job.buffer == job.buffer ? slot.blocksBefore + 1 : 0;
    slot.job = job;
    slot.boundary = begins || job.endIndex >= job.points - 1;
    m_superseded.fetch_add(1);
    m_processed.fetch_add(1);
    return true;
}

void TraceProcessor::dropOldestOverLimit(int trace)
{
    int waiting = 0;
    for (const WaitingJob &w : m_jobs)
        waiting += w.job.trace == trace ? 1 : 0;
    for (auto it = m_jobs.begin(); waiting > waitingJobsPerTrace && it != m_jobs.end();) {
        if (it->job.trace != trace) {
            ++it;
            continue;
        }
        // The next job of the trace reads the buffer after this one's blocks.
        const auto next = std::find_if(std::next(it), m_jobs.end(), [trace](const WaitingJob &w) {
            return w.job.trace == trace;
        });
        if (next != m_jobs.end() && next->job.buffer == it->job.buffer)
            next->blocksBefore += it->blocksBefore + 1;
        it = m_jobs.erase(it);
        --waiting;
        m_superseded.fetch_add(1);
        m_processed.fetch_add(1);
    }
}

// At most one pass is queued or running. A job appended while a pass runs is
// never left waiting: either its addJob finds `busy` clear, or the pass's
// finishProcess finds the job.
void TraceProcessor::scheduleProcess()
{
    if (!m_busy.exchange(true))
        QMetaObject::invokeMethod(this, "doProcess", Qt::QueuedConnection);
    // The call reads this object after `m_busy` was released: the last thing
    // a pass that schedules the next one does.
    m_schedules.fetch_add(1, std::memory_order_release);
}

void TraceProcessor::finishProcess()
{
    m_busy.store(false, std::memory_order_seq_cst);
    bool more = false;
    {
        std::shared_lock<std::shared_mutex> lock(m_jobLock);
        more = !m_jobs.empty();
    }
    if (more)
        scheduleProcess();
}

int TraceProcessor::pendingJobs() const
{
    std::shared_lock<std::shared_mutex> lock(m_jobLock);
    return int(m_jobs.size());
}

void TraceProcessor::doProcess()
{
    struct FinishOnExit
    {
        TraceProcessor *processor;
        ~FinishOnExit() { processor->finishProcess(); }
    } finish{this};

    TraceJob job;
    int blocksBefore = 0;
    {
        std::unique_lock<std::shared_mutex> lock(m_jobLock);
        if (m_jobs.empty())
            return;
        job = std::move(m_jobs.front().job);
        blocksBefore = m_jobs.front().blocksBefore;
        m_jobs.pop_front();
    }
    m_processed.fetch_add(1);
    // The blocks of the jobs this one superseded lie in front of its own.
    for (int skipped = 0; job.buffer && skipped < blocksBefore; ++skipped)
        ReplyBufferReader::takeBlock(*job.buffer, m_line);

    if (job.wholeSweeps) {
        processWholeSweeps(job);
        return;
    }
    m_layout.setSegments(job.segments);
    // Where the instrument was when it answered, before a new sweep's end is
    // widened to the band below.
    const int readEnd = job.endIndex;
    withTable([&job, this](TraceTable &table) {
        const TraceProgress &entry = table[job.trace];
        // A smaller end than last time: a new sweep has begun since, and the
        // block still holds the old one's points up to the end of the band.
        if (job.endIndex < entry.lastEnd)
            job.endIndex = int(m_layout.lastIndexOf(job.band));
    });

    const SegmentPos start = SegmentPos::fromSegment(m_layout, 0, 0);
    const SegmentPos end = std::min(SegmentPos::fromIndex(m_layout, job.endIndex),
                                    SegmentPos::fromIndex(m_layout, qint64(job.points) - 1));
    if (start.index >= end.index)
        return;
    if (!takeReadableBlock(job))
        return;

    const bool traceKnown = job.trace > 0 && quint32(job.trace) <= DeviceLimits::TRACE_SIZE;
    const bool bandKnown = job.band >= 0 && job.band < m_layout.segmentCount();
    if (!traceKnown || !bandKnown || m_layout.count(job.band) <= 0)
        return;
    qint64 mergeEnd = job.endIndex;
    const SegmentPos bandEnd =
        SegmentPos::fromSegment(m_layout, job.band, m_layout.count(job.band) - 1);
    if (bandEnd.index <= job.endIndex)
        mergeEnd = m_layout.lastIndexOf(job.band);

    withTable([&](TraceTable &table) {
        if (!isCurrent(job))
            return;
        TraceProgress &entry = table[job.trace];
        // Nothing new: the instrument stands where it stood and answers the
        // same values. The same values at another point of the sweep are a
        // steady signal and count like any other block.
        const bool samePlace = readEnd == entry.readEnd;
        entry.readEnd = readEnd;
        if (!job.single && samePlace && isRepeatedSweep(m_values, entry.lastValues))
            return;
        merge(entry, m_values, m_layout, mergeEnd, start, end);
        // The old last block's storage serves the next parse.
        entry.lastValues.swap(m_values);
        entry.lastEnd = job.endIndex;
    });
}

bool TraceProcessor::takeReadableBlock(const TraceJob &job)
{
    if (!job.buffer || !ReplyBufferReader::takeBlock(*job.buffer, m_line))
        return false;
    const bool readable = parseBlockValues(m_line, m_values);
    emit blockJudged(job.trace, readable);
    return readable;
}

void TraceProcessor::processWholeSweeps(const TraceJob &job)
{
    // Also a block read at the sweep's first point is taken: the rest of it
    // is the end of the sweep before.
    if (!takeReadableBlock(job))
        return;
    const bool traceKnown = job.trace > 0 && quint32(job.trace) <= DeviceLimits::TRACE_SIZE;
    if (!traceKnown || job.points <= 0)
        return;
    withTable([&](TraceTable &table) {
        if (isCurrent(job))
            mergeWholeSweeps(table[job.trace], m_values, job);
    });
}

namespace {

// Points from..to of `values` over the same points of `points`, as far as both reach.
void copyPoints(const QVector<double> &values, int from, int to, QVector<double> &points)
{
    const int last = std::min({to, values.size() - 1, points.size() - 1});
    if (from <= last)
        std::copy(values.cbegin() + from, values.cbegin() + last + 1, points.begin() + from);
}

void keepFinished(TraceProgress &entry, const QVector<double> &points, qint64 after, qint64 by)
{
    // A copy of its own: the next merge writes the buffer again.
    entry.finished.append({QVector<double>(points.cbegin(), points.cend()), after, by});
    if (entry.finished.size() > TraceProcessor::keptFinishedSweeps)
        entry.finished.removeFirst();
}

} // namespace

void TraceProcessor::mergeWholeSweeps(TraceProgress &entry, QVector<double> &values,
                                      const TraceJob &job)
{
    const int last = job.points - 1;
    const int readEnd = std::clamp(job.endIndex, 0, last);
    const int previous = entry.readEnd;
    const qint64 previousStamp = entry.readStamp;
    // Without a fall, the instrument took the points between the two counts
    // if no sweep ended between them, and a whole sweep more if one did. The
    // counts' times tell which, taken half way between the two: a sweep a
    // good deal longer than its setting (a long retrace) read near both of
    // its ends then does not pass for two. Never less than a sweep and a
    // fifth: the counts are timed where they are handled, a little late or
    // early on a busy machine.
    const double pointsApart =
        previous >= 0 && last > 0 ? double(std::max(readEnd - previous, 0)) / last : 0.0;
    const double sweepsApart = std::max(sweepEndLeastSweeps, 0.5 + pointsApart);
    const bool sweepTimePassed = previous >= 0 && job.sweepNs > 0 &&
                                 double(job.countNs - entry.readNs) >=
                                     sweepsApart * double(job.sweepNs);
    entry.readEnd = readEnd;
    entry.readStamp = job.countStamp;
    entry.readNs = job.countNs;
    if (readEnd == previous && isRepeatedSweep(values, entry.lastValues))
        return;
    auto buffer = entry.segments.find(0);
    if (buffer == entry.segments.end() || buffer->points.size() != job.points) {
        buffer = entry.segments.insert(0, SegmentBuffer(0, job.points));
        entry.unreadPoints = true;
    }
    QVector<double> &points = buffer->points;
    // A new sweep has begun since the last block: the count fell, or the link
    // read the block only once it had seen the count fall. Past the count this block
    // still holds the sweep before, which ends here; where the count did not
    // fall, the points between the two counts were never read in the sweep
    // that ended, and the instrument shows the new sweep's there.
    const bool fell = previous >= 0 && (readEnd < previous || job.afterSweepEnd);
    const bool began = fell || sweepTimePassed;
    // Read once a sweep, this block may come later in the new sweep than the
    // last one did in the sweep that ended: the points between were read in
    // the sweep before that, and in a fresh buffer never.
    const bool holes = entry.unreadPoints && fell && readEnd > previous;
    if (began && !entry.sweepKept) {
        copyPoints(values, fell ? readEnd + 1 : previous + 1, last, points);
        if (!holes)
            keepFinished(entry, points, previousStamp, job.countStamp);
    }
    if (began) {
        entry.sweepKept = false;
        entry.unreadPoints = false;
    }
    copyPoints(values, 0, readEnd, points);
    entry.endOffset = readEnd;
    entry.updated = true;
    // Read at its last point, the block is the whole sweep; the fall that
    // follows must not end it a second time.
    if (readEnd == last && !entry.sweepKept) {
        keepFinished(entry, points, previousStamp, job.countStamp);
        entry.sweepKept = true;
    }
    entry.lastValues.swap(values);
    entry.lastEnd = readEnd;
}

int TraceProcessor::takeFinishedSweeps(const QVector<int> &traces,
                                       QHash<int, QVector<QVector<double>>> &sweeps)
{
    if (traces.isEmpty())
        return 0;
    return withTable([&](TraceTable &table) {
        int taken = 0;
        for (;;) {
            // Each trace's oldest sweep ended between two of its counts. The
            // same sweep end lies in every trace's interval, so they overlap.
            qint64 latestAfter = std::numeric_limits<qint64>::min();
            qint64 earliestBy = std::numeric_limits<qint64>::max();
            for (int trace : traces) {
                const auto entry = table.constFind(trace);
                if (entry == table.cend() || entry->finished.isEmpty())
                    return taken;
                latestAfter = std::max(latestAfter, entry->finished.first().after);
                earliestBy = std::min(earliestBy, entry->finished.first().by);
            }
            if (latestAfter < earliestBy) {
                for (int trace : traces) {
                    QVector<FinishedSweep> &finished = table[trace].finished;
                    sweeps[trace].append(std::move(finished.first().points));
                    finished.removeFirst();
                }
                ++taken;
                continue;
            }
            // A sweep that ended before another trace's interval began: that
            // trace read past it without seeing it end, and never will.
            for (int trace : traces) {
                QVector<FinishedSweep> &finished = table[trace].finished;
                if (finished.first().by <= latestAfter)
                    finished.removeFirst();
            }
        }
    });
}

bool TraceProcessor::finishedSweepsWaiting(const QVector<int> &traces)
{
    return withTable([&traces](TraceTable &table) {
        for (int trace : traces) {
            const auto entry = table.constFind(trace);
            if (entry != table.cend() && !entry->finished.isEmpty())
                return true;
        }
        return false;
    });
}

void TraceProcessor::merge(TraceProgress &entry, const QVector<double> &values,
                           const SegmentLayout &layout, qint64 mergeEnd, const SegmentPos &start,
                           const SegmentPos &end)
{
    entry.endOffset = SegmentPos::fromIndex(layout, mergeEnd).offset;
    int consumed = 0;
    for (int s = start.segment; s <= end.segment; ++s) {
        const int from = s == start.segment ? start.offset : 0;
        const int to = s == end.segment ? end.offset : layout.count(s) - 1;
        const int wanted = to - from + 1;
        const int available = values.size() - consumed;
        if (available < 1)
            break;
        int count = std::min(available, wanted);
        if (count < 1)
            break;
        auto buffer = entry.segments.find(s);
        if (buffer == entry.segments.end())
            buffer = entry.segments.insert(s, SegmentBuffer(s, layout.count(s)));
        QVector<double> &points = buffer->points;
        if (points.size() <= from)
            break;
        count = std::min(count, points.size() - from);
        std::copy_n(values.constData() + consumed, count, points.data() + from);
        entry.updated = true;
        consumed += count;
    }
}

int TraceProcessor::commonProgress()
{
    const int expected = m_expectedTraces.load();
    return withTable([expected](TraceTable &table) {
        int remaining = expected;
        int lowest = INT_MAX;
        for (const TraceProgress &entry : qAsConst(table)) {
            if (!entry.updated)
                continue;
            --remaining;
            lowest = std::min(lowest, entry.endOffset);
        }
        // Below zero when a trace whose stream was just withdrawn still
        // delivered a queued block: waiting for the count to come out exactly
        // would hold the display until the next start.
        if (remaining > 0)
            return 0;
        for (TraceProgress &entry : table)
            entry.updated = false;
        return expected == 0 || lowest == INT_MAX ? 0 : lowest;
    });
}

const QVector<double> *TraceProcessor::segmentPoints(const TraceTable &table, int trace,
                                                     int segment)
{
    const auto entry = table.constFind(trace);
    if (entry == table.cend())
        return nullptr;
    const auto buffer = entry->segments.constFind(segment);
    return buffer == entry->segments.cend() ? nullptr : &buffer->points;
}

void TraceProcessor::copySegment(QVector<double> &destination, int trace, int segment)
{
    withTable([&](TraceTable &table) {
        const QVector<double> *points = segmentPoints(table, trace, segment);
        if (!points)
            return;
        // A copy of its own: shared storage would be detached by this
        // thread's next merge while the GUI thread still reads it.
        destination.resize(points->size());
        std::copy(points->cbegin(), points->cend(), destination.begin());
    });
}

QVector<double> TraceProcessor::copyRange(int trace, int segment, int from, int to, double noData)
{
    QVector<double> range(std::max(0, to - from + 1), noData);
    if (range.isEmpty())
        return range;
    // Only the new points leave the lock: a step copies what it merges,
    // not the whole trace.
    withTable([&](TraceTable &table) {
        const QVector<double> *points = segmentPoints(table, trace, segment);
        if (!points)
            return;
        const int first = std::max(from, 0);
        const int available = std::min(to + 1, points->size()) - first;
        if (available > 0)
            std::copy_n(points->constData() + first, available, range.data() + (first - from));
    });
    return range;
}

void TraceProcessor::resetEnds()
{
    withTable([](TraceTable &table) {
        for (TraceProgress &entry : table)
            entry.lastEnd = 0;
    });
}

void TraceProcessor::resetProgress()
{
    withTable([this](TraceTable &table) {
        m_generation.fetch_add(1);
        for (TraceProgress &entry : table) {
            entry.endOffset = 0;
            entry.updated = false;
            // The streams start afresh: the first count of the new run is
            // no fall, and sweeps kept before it are of the settings before.
            entry.readEnd = -1;
            entry.sweepKept = false;
            entry.finished.clear();
        }
    });
}

void TraceProcessor::clearAll()
{
    {
        std::unique_lock<std::shared_mutex> lock(m_jobLock);
        m_jobs.clear();
        m_lastQueued.clear();
    }
    withTable([this](TraceTable &table) {
        m_generation.fetch_add(1);
        for (TraceProgress &entry : table)
            entry.clear();
    });
}
