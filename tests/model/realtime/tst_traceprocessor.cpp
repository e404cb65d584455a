#include "core/device/devicelimits.h"
#include "model/realtime/segmentpos.h"
#include "model/realtime/traceprocessor.h"

#include <QtTest>

#include <cmath>
#include <future>
#include <thread>

namespace {

QByteArray traceprocessorBlockOf(const QVector<double> &values)
{
    QByteArray data;
    for (int i = 0; i < values.size(); ++i)
        data += (i ? "," : "") + QByteArray::number(values.at(i), 'f', 2);
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + "\n";
}

QVector<double> ramp(int count, double first)
{
    QVector<double> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = first + i;
    return values;
}

TraceJob jobFor(int trace, int endIndex, const QVector<double> &values, bool single = false)
{
    TraceJob job;
    job.trace = trace;
    job.endIndex = endIndex;
    job.points = values.size();
    job.segments = {values.size()};
    job.single = single;
    job.buffer = QSharedPointer<CommBuffer>::create();
    job.buffer->append(CommBuffer::Chunk(traceprocessorBlockOf(values)));
    return job;
}

// A block of a continuous sweep as the link reads it: the count it pairs
// with was read at `stamp`, `ms` into the run, of a sweep of `sweepMs`.
TraceJob countedJob(int trace, int count, const QVector<double> &values, qint64 stamp,
                    double ms = 0, double sweepMs = 0)
{
    TraceJob job = jobFor(trace, count, values);
    job.wholeSweeps = true;
    job.countStamp = stamp;
    job.countNs = qint64(ms * 1e6);
    job.sweepNs = qint64(sweepMs * 1e6);
    return job;
}

// The job as the handle hands it over after the processor's last restart.
TraceJob ofCurrentRun(TraceJob job, const TraceProcessor &processor)
{
    job.generation = processor.generation();
    return job;
}

QVector<double> joined(const QVector<double> &head, const QVector<double> &tail)
{
    return head + tail;
}

// The processor reports nothing; a test waits until it has nothing left.
void settle(TraceProcessor &processor)
{
    QTRY_VERIFY_WITH_TIMEOUT(processor.pendingJobs() == 0 && !processor.isBusy(), 20000);
}

QVector<double> segmentOf(TraceProcessor &processor, int trace, int segment = 0)
{
    QVector<double> points;
    processor.copySegment(points, trace, segment);
    return points;
}

} // namespace

class TestTraceProcessor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { DeviceLimits::TRACE_SIZE = 5; }
    void segmentPositions();
    void mergesMeasuredPointsOnly();
    void newSegmentBufferHoldsNoData();
    void duplicateBlockSkippedInContinuousSweep();
    void equalBlockOfARunningSweepAdvances();
    void endBelowLastEndTakesWholeBand();
    void commonProgressWaitsForEveryExpectedTrace();
    void traceNumbersWithinTraceSize_data();
    void traceNumbersWithinTraceSize();
    void multiSegmentBlockFillsEachSegment();
    void clearAllForgetsEverything();
    void copyRangeTakesOnlyThePointsAsked_data();
    void copyRangeTakesOnlyThePointsAsked();
    void everyJobFromABusyGuiThreadIsProcessedOnce();
    void everySweepEndBetweenTwoTakesIsKeptWhole();
    void sweepReadAtItsLastPointEndsOnce();
    void blocksReadOnceASweepEndOneSweepEach();
    void sweepEndOnlyOneTraceSawIsDropped();
    void traceAheadWaitsForTheOthers();
    void countsSweepsApartEndASweep_data();
    void countsSweepsApartEndASweep();
    void restartForgetsKeptSweeps();
    void jobInFlightAcrossARestartIsDropped_data();
    void jobInFlightAcrossARestartIsDropped();
    void readsLessThanASweepApartKeepEverySweepWhole();
    void heldBackProcessorKeepsFewBlocksAndTheNewest_data();
    void heldBackProcessorKeepsFewBlocksAndTheNewest();
};

void TestTraceProcessor::segmentPositions()
{
    const SegmentLayout layout({3, 0, 5});
    SegmentPos pos = SegmentPos::fromIndex(layout, 4);
    QCOMPARE(pos.segment, 2);
    QCOMPARE(pos.offset, 1);
    QCOMPARE(SegmentPos::fromIndex(layout, 99).index, qint64(7));
    QCOMPARE(SegmentPos::fromIndex(layout, -4).index, qint64(0));
    pos = SegmentPos::fromSegment(layout, 7, 12);
    QCOMPARE(pos.segment, 2);
    QCOMPARE(pos.offset, 4);
    QCOMPARE(pos.index, qint64(7));
    QCOMPARE(layout.lastIndexOf(0), qint64(2));
    QCOMPARE(layout.lastIndexOf(3), qint64(-1));
    // An empty layout leaves a position as it is.
    pos = SegmentPos::fromIndex(SegmentLayout(), 9);
    QCOMPARE(pos.index, qint64(9));
}

void TestTraceProcessor::mergesMeasuredPointsOnly()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    const QVector<double> values = ramp(10, -50);
    processor.addJob(jobFor(1, 4, values));
    settle(processor);
    const QVector<double> points = segmentOf(processor, 1);
    QCOMPARE(points.size(), 10);
    QCOMPARE(points.mid(0, 5), values.mid(0, 5));
    QCOMPARE(points.mid(5), QVector<double>(5, -180.0));
    QCOMPARE(processor.commonProgress(), 4);
    // Taken once: until the next merge there is no new progress.
    QCOMPARE(processor.commonProgress(), 0);
}

void TestTraceProcessor::newSegmentBufferHoldsNoData()
{
    TraceProcessor processor(5);
    // A block of one value into a 501-point segment.
    TraceJob job = jobFor(2, 500, {-7.0});
    job.points = 501;
    job.segments = {501};
    processor.addJob(job);
    settle(processor);
    QVector<double> expected(501, -180.0);
    expected[0] = -7.0;
    QCOMPARE(segmentOf(processor, 2), expected);
}

void TestTraceProcessor::duplicateBlockSkippedInContinuousSweep()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    const QVector<double> values = ramp(8, -20);
    processor.addJob(jobFor(1, 7, values));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 7);

    processor.addJob(jobFor(1, 7, values));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 0); // nothing merged

    processor.addJob(jobFor(1, 7, values, true));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 7); // single sweep merges it again
}

// A steady signal gives the same values sweep after sweep, but the sweep
// goes on: a block equal to the last one with another end still counts, or
// the display and whatever waits for a sweep's end would stand still.
void TestTraceProcessor::equalBlockOfARunningSweepAdvances()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    const QVector<double> values = ramp(8, -20);
    processor.addJob(jobFor(1, 3, values));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 3);

    processor.addJob(jobFor(1, 7, values));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 7);
    QCOMPARE(segmentOf(processor, 1), values);

    // The next sweep, read up to its fifth point, still looks the same.
    processor.addJob(jobFor(1, 4, values));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 7);
}

void TestTraceProcessor::endBelowLastEndTakesWholeBand()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    processor.addJob(jobFor(1, 6, ramp(10, 0)));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 6);
    // Fetched after the sweep wrapped: the block still holds the old sweep's
    // points to the end.
    const QVector<double> next = ramp(10, 100);
    processor.addJob(jobFor(1, 2, next));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 9);
    QCOMPARE(segmentOf(processor, 1), next);
}

void TestTraceProcessor::commonProgressWaitsForEveryExpectedTrace()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(2);
    processor.addJob(jobFor(1, 8, ramp(10, 0)));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 0);
    processor.addJob(jobFor(2, 5, ramp(10, 50)));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 5);
    QCOMPARE(processor.commonProgress(), 0); // both flags cleared

    // A trace whose stream was just withdrawn may still deliver a queued
    // block; that must not hold the common progress at 0.
    processor.setExpectedTraces(1);
    processor.addJob(jobFor(1, 9, ramp(10, 10)));
    processor.addJob(jobFor(3, 9, ramp(10, 20)));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 9);
}

void TestTraceProcessor::traceNumbersWithinTraceSize_data()
{
    QTest::addColumn<uint>("traceSize");
    QTest::addColumn<int>("trace");
    QTest::addColumn<bool>("merged");
    QTest::newRow("5 of 5") << 5u << 5 << true;
    QTest::newRow("6 of 5") << 5u << 6 << false;
    QTest::newRow("6 of 6") << 6u << 6 << true;
    QTest::newRow("0") << 6u << 0 << false;
}

void TestTraceProcessor::traceNumbersWithinTraceSize()
{
    QFETCH(uint, traceSize);
    QFETCH(int, trace);
    QFETCH(bool, merged);
    DeviceLimits::TRACE_SIZE = traceSize;
    TraceProcessor processor(5);
    TraceJob job = jobFor(trace, 3, ramp(4, 1));
    processor.addJob(job);
    settle(processor);
    QCOMPARE(!segmentOf(processor, trace).isEmpty(), merged);
    // The block is parsed and taken out either way.
    QVERIFY(job.buffer->isEmpty());
}

void TestTraceProcessor::multiSegmentBlockFillsEachSegment()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    TraceJob job = jobFor(1, 8, ramp(9, 0));
    job.segments = {3, 2, 4};
    job.band = 2;
    processor.addJob(job);
    settle(processor);
    QCOMPARE(segmentOf(processor, 1, 0), (QVector<double>{0, 1, 2}));
    QCOMPARE(segmentOf(processor, 1, 1), (QVector<double>{3, 4}));
    QCOMPARE(segmentOf(processor, 1, 2), (QVector<double>{5, 6, 7, 8}));
    QCOMPARE(processor.commonProgress(), 3); // offset in band 2
}

void TestTraceProcessor::copyRangeTakesOnlyThePointsAsked_data()
{
    QTest::addColumn<int>("trace");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QVector<double>>("range");
    constexpr double none = -180.0;
    QTest::newRow("inside") << 1 << 3 << 5 << QVector<double>{3, 4, 5};
    QTest::newRow("past the buffer's end") << 1 << 8 << 11 << QVector<double>{8, 9, none, none};
    QTest::newRow("before its start") << 1 << -2 << 1 << QVector<double>{none, none, 0, 1};
    QTest::newRow("empty") << 1 << 5 << 4 << QVector<double>{};
    QTest::newRow("a trace without buffer") << 2 << 0 << 1 << QVector<double>{none, none};
}

void TestTraceProcessor::copyRangeTakesOnlyThePointsAsked()
{
    QFETCH(int, trace);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QVector<double>, range);
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    processor.addJob(jobFor(1, 9, ramp(10, 0)));
    settle(processor);
    QCOMPARE(processor.copyRange(trace, 0, from, to, -180.0), range);
}

void TestTraceProcessor::clearAllForgetsEverything()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    processor.addJob(jobFor(1, 9, ramp(10, 0)));
    settle(processor);
    processor.clearAll();
    QVector<double> untouched{1.0};
    processor.copySegment(untouched, 1, 0);
    QCOMPARE(untouched, QVector<double>{1.0});
    QCOMPARE(processor.commonProgress(), 0);
    // The last block is forgotten too: the same block merges again.
    processor.addJob(ofCurrentRun(jobFor(1, 9, ramp(10, 0)), processor));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 9);
}

// Jobs appended from the GUI thread while passes run: none is left waiting,
// none is processed twice.
void TestTraceProcessor::everyJobFromABusyGuiThreadIsProcessedOnce()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(5);
    const int rounds = 400;
    QVector<QSharedPointer<CommBuffer>> buffers;
    for (int i = 0; i < rounds; ++i) {
        const int trace = 1 + i % 5;
        // Each block differs from its trace's previous one, so each merges.
        TraceJob job = jobFor(trace, 99, ramp(100, -150 + i));
        buffers.append(job.buffer);
        processor.addJob(job);
        if (i % 50 == 0)
            processor.commonProgress();
    }
    settle(processor);
    QCOMPARE(processor.processedJobs(), quint64(rounds));
    // A job passed over for a newer block of its trace leaves its block.
    quint64 unread = 0;
    for (const auto &buffer : qAsConst(buffers))
        unread += buffer->isEmpty() ? 0 : 1;
    QCOMPARE(unread, processor.supersededJobs());
    for (int trace = 1; trace <= 5; ++trace)
        QCOMPARE(segmentOf(processor, trace), ramp(100, -150 + rounds - 6 + trace));
}

// Two sweeps end before the GUI thread looks: both are kept, each whole, each
// of its own sweep's points: the ones read before the count fell and the rest
// of the block that showed the fall.
void TestTraceProcessor::everySweepEndBetweenTwoTakesIsKeptWhole()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    processor.addJob(countedJob(1, 3, ramp(10, 0), 1));
    processor.addJob(countedJob(1, 8, ramp(10, 100), 2));
    processor.addJob(countedJob(1, 2, ramp(10, 200), 3)); // a new sweep at point 2
    processor.addJob(countedJob(1, 6, ramp(10, 300), 4));
    processor.addJob(countedJob(1, 1, ramp(10, 400), 5)); // and another at point 1
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1}, sweeps), 2);
    QCOMPARE(sweeps.value(1).size(), 2);
    QCOMPARE(sweeps.value(1).at(0), joined(ramp(3, 100), ramp(7, 203)));
    QCOMPARE(sweeps.value(1).at(1), joined(ramp(2, 300), ramp(8, 402)));
    // The sweep under way goes on from the block that began it.
    QCOMPARE(segmentOf(processor, 1).mid(0, 2), ramp(2, 400));
    QCOMPARE(processor.commonProgress(), 1);
    sweeps.clear();
    QCOMPARE(processor.takeFinishedSweeps({1}, sweeps), 0);
    QVERIFY(sweeps.value(1).isEmpty());
}

// A block read at the last point is the whole sweep; the fall after it
// begins the next sweep and ends none.
void TestTraceProcessor::sweepReadAtItsLastPointEndsOnce()
{
    TraceProcessor processor(5);
    processor.addJob(countedJob(1, 5, ramp(10, 0), 1));
    processor.addJob(countedJob(1, 9, ramp(10, 10), 2));
    processor.addJob(countedJob(1, 9, ramp(10, 20), 3));
    processor.addJob(countedJob(1, 2, ramp(10, 30), 4));
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1}, sweeps), 1);
    QCOMPARE(sweeps.value(1).first(), ramp(10, 10));
}

// Read once a sweep, each block after the point count fell: every block ends
// a sweep even where its count is not below the last one. The first sweep of
// the run ended over points no block wrote, and is not handed on.
void TestTraceProcessor::blocksReadOnceASweepEndOneSweepEach()
{
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    const auto afterSweepEnd = [](TraceJob job) {
        job.afterSweepEnd = true;
        return job;
    };
    processor.addJob(afterSweepEnd(countedJob(1, 2, ramp(10, 0), 1)));
    processor.addJob(afterSweepEnd(countedJob(1, 4, ramp(10, 100), 2)));
    processor.addJob(afterSweepEnd(countedJob(1, 3, ramp(10, 200), 3)));
    processor.addJob(afterSweepEnd(countedJob(1, 3, ramp(10, 300), 4)));
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1}, sweeps), 2);
    // Points 0..4 of the second sweep came with the block that began it.
    QCOMPARE(sweeps.value(1).at(0), joined(ramp(4, 100), ramp(6, 204)));
    QCOMPARE(sweeps.value(1).at(1), joined(ramp(4, 200), ramp(6, 304)));
}

// Trace 1 saw two sweeps end; trace 2, read too seldom, only the second.
// Handing trace 1's first beside trace 2's would put every later sweep of
// trace 1 beside an older one of trace 2.
void TestTraceProcessor::sweepEndOnlyOneTraceSawIsDropped()
{
    TraceProcessor processor(5);
    processor.addJob(countedJob(1, 5, ramp(10, 0), 10));
    processor.addJob(countedJob(2, 5, ramp(10, 0), 11));
    processor.addJob(countedJob(1, 2, ramp(10, 100), 20)); // ended within 10..20
    processor.addJob(countedJob(2, 7, ramp(10, 100), 25)); // no fall: missed it
    processor.addJob(countedJob(1, 6, ramp(10, 200), 30));
    processor.addJob(countedJob(1, 1, ramp(10, 300), 40)); // ended within 30..40
    processor.addJob(countedJob(2, 1, ramp(10, 300), 45)); // ended within 25..45
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1, 2}, sweeps), 1);
    QCOMPARE(sweeps.value(1).first(), joined(ramp(2, 200), ramp(8, 302)));
    QCOMPARE(sweeps.value(2).first(), joined(ramp(2, 100), ramp(8, 302)));
    QVERIFY(!processor.finishedSweepsWaiting({1, 2}));
}

// Within a round one trace sees the sweep end before the next is read: its
// sweep waits for theirs.
void TestTraceProcessor::traceAheadWaitsForTheOthers()
{
    TraceProcessor processor(5);
    processor.addJob(countedJob(1, 5, ramp(10, 0), 10));
    processor.addJob(countedJob(2, 5, ramp(10, 0), 11));
    processor.addJob(countedJob(1, 8, ramp(10, 0), 20));
    processor.addJob(countedJob(2, 1, ramp(10, 100), 21)); // ended within 11..21
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1, 2}, sweeps), 0);
    QVERIFY(processor.finishedSweepsWaiting({1, 2}));
    processor.addJob(countedJob(1, 2, ramp(10, 100), 30)); // ended within 20..30
    settle(processor);
    QCOMPARE(processor.takeFinishedSweeps({1, 2}, sweeps), 1);
    QCOMPARE(sweeps.value(1).size(), 1);
    QCOMPARE(sweeps.value(2).size(), 1);
    QVERIFY(!processor.finishedSweepsWaiting({1, 2}));
}

void TestTraceProcessor::countsSweepsApartEndASweep_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("secondCount");
    QTest::addColumn<double>("secondMs");
    QTest::addColumn<int>("ended");
    // A 10 ms sweep; the second count is higher than the first.
    QTest::newRow("within the sweep") << 10 << 3 << 7 << 4.0 << 0;
    QTest::newRow("a little over a sweep: may be the same sweep") << 10 << 3 << 7 << 11.0 << 0;
    QTest::newRow("two sweeps later") << 10 << 3 << 7 << 20.0 << 1;
    QTest::newRow("ten sweeps later") << 10 << 3 << 7 << 100.0 << 1;
    // The instrument really takes 13 ms a sweep (a long retrace), read at
    // points 10 and 990 of 1,001: 12.74 ms apart within one sweep, or
    // 25.74 ms apart across the end of one.
    QTest::newRow("a longer sweep read near both its ends") << 1001 << 10 << 990 << 12.74 << 0;
    QTest::newRow("a longer sweep read across its end") << 1001 << 10 << 990 << 25.74 << 1;
    // Read across the end of a 10 ms sweep, 19.8 ms apart, but the first
    // count was timed 4 ms after it was read (its read was slow to hand
    // over): its time lies nearer the 19.8 ms of a sweep end than the 9.8 ms
    // of the points between the counts.
    QTest::newRow("a sweep end between counts timed 4 ms short") << 1001 << 10 << 990 << 15.8 << 1;
}

// Read less often than the instrument sweeps, a count may be higher than the
// one before although sweeps ended between them.
void TestTraceProcessor::countsSweepsApartEndASweep()
{
    QFETCH(int, points);
    QFETCH(int, firstCount);
    QFETCH(int, secondCount);
    QFETCH(double, secondMs);
    QFETCH(int, ended);
    TraceProcessor processor(5);
    processor.addJob(countedJob(1, firstCount, ramp(points, 0), 1, 0.0, 10.0));
    processor.addJob(countedJob(1, secondCount, ramp(points, 100000), 2, secondMs, 10.0));
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1}, sweeps), ended);
    // The sweep that ended: its points up to the first count from the first
    // block, the rest from the second.
    if (ended)
        QCOMPARE(sweeps.value(1).first(),
                 joined(ramp(firstCount + 1, 0),
                        ramp(points - firstCount - 1, 100000 + firstCount + 1)));
}

// After a pause the instrument sweeps with other settings: sweeps kept
// before it and the count read before it are of the old ones.
void TestTraceProcessor::restartForgetsKeptSweeps()
{
    TraceProcessor processor(5);
    processor.addJob(countedJob(1, 8, ramp(10, 0), 1));
    processor.addJob(countedJob(1, 2, ramp(10, 100), 2));
    settle(processor);
    QVERIFY(processor.finishedSweepsWaiting({1}));
    processor.resetProgress();
    QVERIFY(!processor.finishedSweepsWaiting({1}));
    processor.addJob(ofCurrentRun(countedJob(1, 1, ramp(10, 200), 3), processor));
    settle(processor);
    QHash<int, QVector<QVector<double>>> sweeps;
    QCOMPARE(processor.takeFinishedSweeps({1}, sweeps), 0);
}

void TestTraceProcessor::jobInFlightAcrossARestartIsDropped_data()
{
    QTest::addColumn<bool>("wholeSweeps");
    QTest::newRow("continuous sweep, read at its last point") << true;
    QTest::newRow("band being measured") << false;
}

// A restart comes while the processor parses a block of the run before: the
// block must reach neither the progress nor the kept sweeps of the new run.
// The block's buffer is held locked by a second thread, so the processor
// stands inside the job, taken off the list, until the restart is done.
void TestTraceProcessor::jobInFlightAcrossARestartIsDropped()
{
    QFETCH(bool, wholeSweeps);
    const int points = 10001;
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    TraceJob old = wholeSweeps ? countedJob(1, points - 1, ramp(points, -90), 1)
                               : jobFor(1, points - 1, ramp(points, -90));
    old = ofCurrentRun(old, processor);

    std::promise<void> held;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread holder([&] {
        old.buffer->withChunks([&](QList<CommBuffer::Chunk> &) {
            held.set_value();
            released.wait();
            return 0;
        });
    });
    held.get_future().wait();
    processor.addJob(old);
    QTRY_VERIFY2_WITH_TIMEOUT(processor.processedJobs() == 1,
                              "the processor never took the job of the old run", 20000);
    processor.resetProgress();
    release.set_value();
    holder.join();
    settle(processor);

    QCOMPARE(processor.commonProgress(), 0);
    QVERIFY2(!processor.finishedSweepsWaiting({1}), "a sweep of the old run is waiting");
    // The new run's own first block merges as usual.
    processor.addJob(ofCurrentRun(jobFor(1, 4, ramp(10, -50)), processor));
    settle(processor);
    QCOMPARE(processor.commonProgress(), 4);
}

// An instrument that answers the sweep under way written over the one
// before, read about twice a sweep at uneven times, never a whole sweep
// apart: every sweep that ended between the first read and the last is
// kept, once, with each of its points and no point of another sweep.
void TestTraceProcessor::readsLessThanASweepApartKeepEverySweepWhole()
{
    constexpr int points = 101;
    constexpr double sweepMs = 10.0;
    // Point i of sweep k reads k * 1000 + i: a point of another sweep shows.
    const auto answer = [](double atMs, int &count) {
        const int sweep = int(std::floor(atMs / sweepMs));
        const double phase = atMs / sweepMs - sweep;
        count = int(phase * (points - 1));
        QVector<double> values(points);
        for (int i = 0; i < points; ++i)
            values[i] = (i <= count ? sweep : sweep - 1) * 1000.0 + i;
        return values;
    };
    // Half a sweep apart, each read up to 0.4 of a sweep late: 0.1 to 0.9
    // of a sweep between two reads.
    const double lateShare[] = {0.0, 0.35, 0.05, 0.4, 0.1, 0.0, 0.3, 0.2, 0.4, 0.0,
                                0.25, 0.15, 0.4, 0.05, 0.35, 0.0, 0.2, 0.4, 0.1, 0.3};
    TraceProcessor processor(5);
    QVector<QVector<double>> kept;
    double firstMs = 0;
    double lastMs = 0;
    qint64 stamp = 0;
    for (double late : lateShare) {
        const double atMs = 3.0 + stamp * sweepMs / 2 + late * sweepMs;
        if (stamp == 0)
            firstMs = atMs;
        lastMs = atMs;
        int count = 0;
        const QVector<double> values = answer(atMs, count);
        processor.addJob(countedJob(1, count, values, ++stamp, atMs, sweepMs));
        settle(processor);
        QHash<int, QVector<QVector<double>>> sweeps;
        processor.takeFinishedSweeps({1}, sweeps);
        kept += sweeps.value(1);
    }
    const int firstSweep = int(std::floor(firstMs / sweepMs));
    const int ends = int(std::floor(lastMs / sweepMs)) - firstSweep;
    QCOMPARE(kept.size(), ends);
    for (int n = 0; n < kept.size(); ++n) {
        QVector<double> whole(points);
        for (int i = 0; i < points; ++i)
            whole[i] = (firstSweep + n) * 1000.0 + i;
        QVERIFY2(kept.at(n) == whole, qPrintable(QStringLiteral("sweep %1").arg(n)));
    }
}


namespace {

// A block of `points` values: `first`, then all at -50 dBm. Built without
// formatting every value: a thousand of them are handed over at once.
TraceJob wideJob(int trace, int count, int points, int first, bool wholeSweeps, qint64 stamp)
{
    static QByteArray tail;
    if (tail.size() != 7 * (points - 1)) {
        tail.clear();
        for (int i = 1; i < points; ++i)
            tail += ",-50.00";
    }
    const QByteArray data = QByteArray::number(first) + ".00" + tail;
    TraceJob job;
    job.trace = trace;
    job.endIndex = count;
    job.points = points;
    job.segments = {points};
    job.single = !wholeSweeps;
    job.wholeSweeps = wholeSweeps;
    job.countStamp = stamp;
    job.buffer = QSharedPointer<CommBuffer>::create();
    job.buffer->append(CommBuffer::Chunk(
        "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + "\n"));
    return job;
}

QVector<double> wideValues(int points, int first)
{
    QVector<double> values(points, -50.0);
    values[0] = first;
    return values;
}

} // namespace

void TestTraceProcessor::heldBackProcessorKeepsFewBlocksAndTheNewest_data()
{
    QTest::addColumn<bool>("wholeSweeps");
    QTest::newRow("continuous, sweeps kept whole") << true;
    QTest::newRow("single sweep") << false;
}

// The processor stands still in its first block while a thousand blocks of
// 10001 points arrive, a sweep every ten of them: only a few wait, the rest
// is freed at once, and once it goes on it shows the newest block and, in a
// continuous sweep, the last sweeps it may keep, each whole.
void TestTraceProcessor::heldBackProcessorKeepsFewBlocksAndTheNewest()
{
    QFETCH(bool, wholeSweeps);
    const int points = 10001;
    const int blocks = 1000;
    const int blocksPerSweep = 10;
    TraceProcessor processor(5);
    processor.setExpectedTraces(1);
    TraceJob first = ofCurrentRun(wideJob(1, 1, points, -1, wholeSweeps, 1), processor);

    std::promise<void> held;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread holder([&] {
        first.buffer->withChunks([&](QList<CommBuffer::Chunk> &) {
            held.set_value();
            released.wait();
            return 0;
        });
    });
    held.get_future().wait();
    processor.addJob(first);
    QTRY_VERIFY2_WITH_TIMEOUT(processor.processedJobs() == 1,
                              "the processor never took the first block", 20000);

    // A continuous sweep falls back every ten blocks; a single one runs on.
    const auto countOf = [&](int block) {
        return wholeSweeps ? (block % blocksPerSweep + 1) * (points - 1) / blocksPerSweep
                           : (block + 1) * (points - 1) / blocks;
    };
    QVector<QWeakPointer<CommBuffer>> handedOver;
    for (int block = 0; block < blocks; ++block) {
        TraceJob job = wideJob(1, countOf(block), points, block, wholeSweeps, 2 + block);
        handedOver.append(job.buffer);
        processor.addJob(ofCurrentRun(job, processor));
    }
    int kept = 0;
    for (const auto &buffer : qAsConst(handedOver))
        kept += buffer.isNull() ? 0 : 1;
    const int pending = processor.pendingJobs();
    release.set_value();
    holder.join();
    settle(processor);

    // Before: every block waited, about 70 MB of them.
    QVERIFY2(pending <= TraceProcessor::waitingJobsPerTrace,
             qPrintable(QStringLiteral("%1 jobs waited").arg(pending)));
    QVERIFY2(kept <= TraceProcessor::waitingJobsPerTrace,
             qPrintable(QStringLiteral("%1 blocks were kept").arg(kept)));
    QCOMPARE(processor.processedJobs(), quint64(blocks + 1));
    QCOMPARE(segmentOf(processor, 1), wideValues(points, blocks - 1));

    QHash<int, QVector<QVector<double>>> sweeps;
    const int taken = processor.takeFinishedSweeps({1}, sweeps);
    if (!wholeSweeps) {
        QCOMPARE(processor.commonProgress(), points - 1);
        QCOMPARE(taken, 0);
        return;
    }
    // Each sweep read at its last point, its tenth block, is kept whole:
    // the newest of them as many as the processor keeps.
    QCOMPARE(taken, TraceProcessor::keptFinishedSweeps);
    for (int n = 0; n < taken; ++n) {
        const int lastBlock = blocks - 1 - (taken - 1 - n) * blocksPerSweep;
        QCOMPARE(sweeps.value(1).at(n), wideValues(points, lastBlock));
    }
}

QTEST_GUILESS_MAIN(TestTraceProcessor)
#include "tst_traceprocessor.moc"
