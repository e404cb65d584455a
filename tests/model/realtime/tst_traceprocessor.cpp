#include "core/device/devicelimits.h"
#include "model/realtime/segmentpos.h"
#include "model/realtime/traceprocessor.h"

#include <QtTest>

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
    processor.addJob(jobFor(1, 9, ramp(10, 0)));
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
    for (const auto &buffer : qAsConst(buffers))
        QVERIFY(buffer->isEmpty());
    for (int trace = 1; trace <= 5; ++trace)
        QCOMPARE(segmentOf(processor, trace), ramp(100, -150 + rounds - 6 + trace));
}

QTEST_GUILESS_MAIN(TestTraceProcessor)
#include "tst_traceprocessor.moc"
