/*
 * Feeds sweeps, whole or cut into blocks, into a trace through dataRefresh() and checks what the
 * trace then shows, counts and stores. The trace's state decides how a block is merged, and the
 * last argument of dataRefresh() marks the block that ends a sweep. For averaging traces the tests
 * follow the history of the last N sweeps: how it fills, replaces the oldest sweep, skips
 * incomplete sweeps and limits its memory. State and average size are set before the sweeps that
 * are to be averaged.
 */
#include "model/trace/trace.h"
#include "tracefixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <random>

// How sweep blocks merge into a trace by its state, and the average over
// the last N complete sweeps however the sweeps are cut into blocks.
class TraceMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void mergeModes_data();
    void mergeModes();
    void runningThenMovingAverage();
    void averageAcrossBlocks_data();
    void averageAcrossBlocks();
    void partOfASweepPastNReplacesTheOldestSweep();
    void emptyEndBlockRunsOnlyTheEndOfSweep_data();
    void emptyEndBlockRunsOnlyTheEndOfSweep();
    void incompleteAveragedSweepIsNotCounted();
    void bypassWritesAndStillCounts();
    void frozenTracesStillRecordTheSweepEnd_data();
    void frozenTracesStillRecordTheSweepEnd();
    void historyIsHeldOnlyByAveragingTraces_data();
    void historyIsHeldOnlyByAveragingTraces();
};

namespace {

using Values = QVector<double>;

// Equal values, NaN equal to NaN, and the sign of a zero kept apart: an
// equal value that replaced a held one shows only in the sign of zero.
bool sameValues(const Values &a, const Values &b)
{
    // Checked first, since the loop indexes b by the length of a.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i]))
            continue;
        // -0.0 == 0.0 is true, so the sign bit is compared as well. Without it the rows about
        // keeping an equal value could not fail.
        if (a[i] != b[i] || std::signbit(a[i]) != std::signbit(b[i]))
            return false;
    }
    return true;
}

QByteArray describe(const Values &v)
{
    QStringList parts;
    for (double x : v)
        parts << (x == 0 && std::signbit(x) ? QStringLiteral("-0") : QString::number(x));
    // Writes out "-0" so that a failure caused only by the sign of a zero can be seen in the
    // message.
    return parts.join(QLatin1Char(',')).toLatin1();
}

// Returns a copy, so a display taken earlier does not change when more blocks are merged.
Values display(BaseTrace &trace)
{
    return *trace.dataRef();
}

} // namespace

void TraceMergeTest::mergeModes_data()
{
    const double nan = std::nan("");
    QTest::addColumn<int>("state");
    QTest::addColumn<Values>("first");
    QTest::addColumn<Values>("second");
    QTest::addColumn<Values>("expected");

    QTest::newRow("write takes every value") << int(StateTraceVariant::Refresh) << Values{1, 2, 3}
                                             << Values{5, 1, nan} << Values{5, 1, nan};
    // Any comparison with NaN is false, so the held 3 survives a NaN in the new sweep; 2 survives
    // because 1 is lower.
    QTest::newRow("max hold takes higher values only")
        << int(StateTraceVariant::MaxHold) << Values{1, 2, 3} << Values{5, 1, nan}
        << Values{5, 2, 3};
    // The two zeros compare equal, so a strict comparison keeps 0.0, while a merge that also took
    // equal values would leave -0.0.
    QTest::newRow("max hold keeps an equal value")
        << int(StateTraceVariant::MaxHold) << Values{0.0, 4} << Values{-0.0, 4} << Values{0.0, 4};
    QTest::newRow("min hold takes lower values only")
        << int(StateTraceVariant::MinHold) << Values{1, 2, 3} << Values{0, 5, nan}
        << Values{0, 2, 3};
    QTest::newRow("min hold keeps an equal value")
        << int(StateTraceVariant::MinHold) << Values{-0.0, 4} << Values{0.0, 4} << Values{-0.0, 4};
    QTest::newRow("average of two sweeps")
        << int(StateTraceVariant::Average) << Values{0, 10} << Values{10, 20} << Values{5, 15};
    QTest::newRow("view is frozen")
        << int(StateTraceVariant::View) << Values{1, 2} << Values{9, 9} << Values{1, 2};
    QTest::newRow("blank merges nothing")
        << int(StateTraceVariant::Blank) << Values{1, 2} << Values{9, 9} << Values{1, 2};
}

// The first sweep is written in WRITe; the state is then set (VIEW and
// BLANk keep that display) and, for the merging states, the trace restarts,
// so its first sweep is written again before the second merges.
void TraceMergeTest::mergeModes()
{
    QFETCH(int, state);
    QFETCH(Values, first);
    QFETCH(Values, second);
    QFETCH(Values, expected);

    TraceBundle bundle(0, 1e9, first.size());
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    trace.dataRefresh(first, 0, true);
    trace.setState(StateTraceVariant::StateType(state));
    trace.setAvgSize(2);
    // The first block after a restart is written, not merged. Without repeating `first`, the
    // second sweep would take that place and max hold would show {5, 1, NaN} instead of {5, 2, 3}.
    if (state != StateTraceVariant::View && state != StateTraceVariant::Blank) {
        QVERIFY(trace.isRestartPending());
        trace.dataRefresh(first, 0, true);
    }
    trace.dataRefresh(second, 0, true);

    const Values got = display(trace);
    QVERIFY2(sameValues(got, expected), describe(got));
}

void TraceMergeTest::runningThenMovingAverage()
{
    TraceBundle bundle(0, 1e9, 3);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Average);
    trace.setAvgSize(2);
    // Created after the state and size are set, so only signals from the sweeps themselves are
    // counted.
    QSignalSpy shown(&trace, &BaseTrace::showTrace);

    // With N = 2 the means are 0, then (0 + 10) / 2 = 5, then (10 + 20) / 2 = 15. The third sweep
    // pushes out the first; a mean over all three would be 10.
    const QVector<double> means{0, 5, 15};
    const double levels[] = {0, 10, 20};
    for (int s = 0; s < 3; ++s) {
        trace.dataRefresh(Values(3, levels[s]), 0, true);
        QCOMPARE(display(trace), Values(3, means[s]));
    }
    // The count stops at N although three sweeps have arrived, and showTrace was emitted once per
    // sweep.
    QCOMPARE(trace.avgCount(), qint16(2));
    QCOMPARE(shown.count(), 3);
}

void TraceMergeTest::averageAcrossBlocks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("points");
    QTest::addColumn<QVector<int>>("blockSizes");
    QTest::addColumn<int>("sweeps");

    // The block sizes of a row must add up to its points, here 3 + 5 = 8. The number of sweeps is
    // at least twice N, so old sweeps are replaced many times.
    QTest::newRow("N 3, two blocks") << 3 << 8 << QVector<int>{3, 5} << 12;
    QTest::newRow("N 2, one block per point") << 2 << 5 << QVector<int>{1, 1, 1, 1, 1} << 9;
    QTest::newRow("N 5, uneven blocks") << 5 << 11 << QVector<int>{4, 1, 6} << 20;
    QTest::newRow("N 4, one block") << 4 << 6 << QVector<int>{6} << 10;
}

// After every sweep the display is the mean of the last min(n, N) complete
// sweeps, whatever blocks the sweeps arrived in.
void TraceMergeTest::averageAcrossBlocks()
{
    QFETCH(int, count);
    QFETCH(int, points);
    QFETCH(QVector<int>, blockSizes);
    QFETCH(int, sweeps);

    TraceBundle bundle(0, 1e9, points);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Average);
    trace.setAvgSize(qint16(count));

    // A fixed seed makes a failing run repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> level(-120.0, 0.0);
    QVector<Values> seen;
    for (int s = 0; s < sweeps; ++s) {
        Values sweep(points);
        for (double &v : sweep)
            v = level(random);
        seen.append(sweep);
        int start = 0;
        for (int b = 0; b < blockSizes.size(); ++b) {
            // Only the last block ends the sweep; ending earlier would make the trace see
            // incomplete sweeps.
            const bool end = b == blockSizes.size() - 1;
            trace.dataRefresh(sweep.mid(start, blockSizes[b]), start, end);
            start += blockSizes[b];
        }

        // Until N sweeps have arrived, the mean is over those present. With N = 3 and s = 4, five
        // sweeps have been seen and k below runs over 2, 3 and 4.
        const int held = std::min(s + 1, count);
        const Values got = display(trace);
        for (int i = 0; i < points; ++i) {
            double sum = 0;
            for (int k = seen.size() - held; k < seen.size(); ++k)
                sum += seen[k][i];
            // The expected mean is summed afresh from the stored sweeps, so the tolerance leaves
            // room for rounding in the trace's own average but not for an error that grows from
            // sweep to sweep.
            QVERIFY2(std::fabs(got[i] - sum / held) < 1e-9,
                     qPrintable(QStringLiteral("sweep %1 point %2: %3, mean %4")
                                    .arg(s)
                                    .arg(i)
                                    .arg(got[i])
                                    .arg(sum / held)));
        }
        QCOMPARE(int(trace.avgCount()), held);
    }
}

// Mid-sweep past N, the points already delivered show the new sweep in
// place of the oldest one; the others still show the last N sweeps.
void TraceMergeTest::partOfASweepPastNReplacesTheOldestSweep()
{
    TraceBundle bundle(0, 1e9, 4);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Average);
    trace.setAvgSize(2);
    trace.dataRefresh(Values(4, 0), 0, true);
    trace.dataRefresh(Values(4, 10), 0, true);
    QCOMPARE(display(trace), Values(4, 5));

    // Points 0 and 1 now average 10 and 30 to 20, with the oldest 0 dropped; points 2 and 3 still
    // average 0 and 10 to 5.
    trace.dataRefresh(Values(2, 30), 0, false);
    QCOMPARE(display(trace), (Values{20, 20, 5, 5}));
    trace.dataRefresh(Values(2, 30), 2, true);
    QCOMPARE(display(trace), Values(4, 20));
}

void TraceMergeTest::emptyEndBlockRunsOnlyTheEndOfSweep_data()
{
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("lastWritten");
    // An empty block at index 5 means that the points before it were delivered, so the last
    // written index is 4. For 100 the index is held at the last of the 10 points, 9.
    QTest::newRow("inside the display") << 5 << 4;
    QTest::newRow("beyond the display") << 100 << 9;
}

void TraceMergeTest::emptyEndBlockRunsOnlyTheEndOfSweep()
{
    QFETCH(int, startIndex);
    QFETCH(int, lastWritten);

    TraceBundle bundle(0, 1e9, 10);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    trace.dataRefresh(Values(10, -50), 0, true);
    const int consumer = 0;
    trace.takeNewSweep(&consumer);
    QVERIFY(trace.takeNewSweep(&consumer));

    // No values are merged, but the end of the sweep is still handled: the last written index
    // moves and new data is reported while the display stays as it was.
    trace.dataRefresh(Values(), startIndex, true);
    QCOMPARE(trace.lastWrittenIndex(), lastWritten);
    QVERIFY(trace.hasNewData());
    QCOMPARE(display(trace), Values(10, -50));
    QVERIFY(trace.takeNewSweep(&consumer));

    // An empty block that does not end the sweep changes nothing at all.
    trace.dataRefresh(Values(), 0, false);
    QCOMPARE(trace.lastWrittenIndex(), lastWritten);
    QVERIFY(trace.hasNewData());
}

void TraceMergeTest::incompleteAveragedSweepIsNotCounted()
{
    TraceBundle bundle(0, 1e9, 4);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Average);
    trace.setAvgSize(4);
    trace.dataRefresh(Values(4, 0), 0, true);
    QCOMPARE(trace.avgCount(), qint16(1));
    // Taken after one complete sweep, to show that the partial one below adds nothing to the
    // history.
    const qint64 bytes = trace.historyBytes();

    // Half a sweep, as after a restart in the middle of one.
    trace.dataRefresh(Values(2, 10), 2, true);
    QCOMPARE(trace.avgCount(), qint16(1));
    QCOMPARE(trace.historyBytes(), bytes);
    QCOMPARE(display(trace), (Values{0, 0, 5, 5}));

    trace.dataRefresh(Values(4, 20), 0, true);
    QCOMPARE(trace.avgCount(), qint16(2));
}

void TraceMergeTest::bypassWritesAndStillCounts()
{
    TraceBundle bundle(0, 1e9, 3);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Average);
    trace.setAvgSize(2);
    trace.dataRefresh(Values(3, 0), 0, true);

    // The bypass changes only what is shown: 40 appears as it is instead of the mean 20, while the
    // sweep is still counted and stored.
    trace.setAvgBypass(true);
    trace.dataRefresh(Values(3, 40), 0, true);
    QCOMPARE(display(trace), Values(3, 40));
    QCOMPARE(trace.avgCount(), qint16(2));

    // The bypassed sweep is in the history: the next mean is over it and this one.
    trace.setAvgBypass(false);
    // (40 + 20) / 2 = 30. If the bypassed sweep had been left out of the history, the mean would
    // be (0 + 20) / 2 = 10.
    trace.dataRefresh(Values(3, 20), 0, true);
    QCOMPARE(display(trace), Values(3, 30));
}

void TraceMergeTest::frozenTracesStillRecordTheSweepEnd_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("view") << int(StateTraceVariant::View);
    QTest::newRow("blank") << int(StateTraceVariant::Blank);
}

void TraceMergeTest::frozenTracesStillRecordTheSweepEnd()
{
    QFETCH(int, state);
    TraceBundle bundle(0, 1e9, 3);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::Refresh);
    trace.dataRefresh(Values{1, 2, 3}, 0, true);
    trace.setState(StateTraceVariant::StateType(state));
    const int consumer = 0;
    // This first call for the consumer must give false although a sweep has already ended. The
    // call at the end of the test must give true, and only the frozen sweep lies between them.
    QVERIFY(!trace.takeNewSweep(&consumer));

    // Moves the axis away from 0 to 1e9, so that the recorded start and span can come only from
    // the sweep that follows. The values stay frozen, but the axis of the latest sweep is taken
    // over.
    bundle.setAxis(2e8, 3e8);
    trace.dataRefresh(Values{7, 8, 9}, 0, true);
    QCOMPARE(display(trace), (Values{1, 2, 3}));
    QCOMPARE(trace.lastSweepData(), (Values{1, 2, 3}));
    QCOMPARE(trace.lastStart(), 2e8);
    QCOMPARE(trace.lastSpan(), 1e8);
    QCOMPARE(trace.lastPoints(), 3);
    QVERIFY(trace.takeNewSweep(&consumer));
}

void TraceMergeTest::historyIsHeldOnlyByAveragingTraces_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("holds");
    QTest::newRow("write") << int(StateTraceVariant::Refresh) << false;
    QTest::newRow("max hold") << int(StateTraceVariant::MaxHold) << false;
    QTest::newRow("min hold") << int(StateTraceVariant::MinHold) << false;
    QTest::newRow("average") << int(StateTraceVariant::Average) << true;
}

// The ring holds N sweeps and their sum and nothing more; other states hold none.
void TraceMergeTest::historyIsHeldOnlyByAveragingTraces()
{
    QFETCH(int, state);
    QFETCH(bool, holds);
    const int points = 101;
    const int count = 5;
    TraceBundle bundle(0, 1e9, points);
    Trace trace(&bundle.data);
    trace.setState(StateTraceVariant::StateType(state));
    trace.setAvgSize(count);
    // Three times N sweeps are sent, so a history that kept growing would hold 15 of them.
    for (int s = 0; s < 3 * count; ++s)
        trace.dataRefresh(Values(points, -s), 0, true);

    const qint64 sweepBytes = qint64(points) * qint64(sizeof(double));
    if (!holds) {
        QCOMPARE(trace.historyBytes(), qint64(0));
        return;
    }
    // Five sweeps and their sum take 6 * 101 * 8 = 4848 bytes. The upper bound of 5872 leaves 1024
    // bytes for bookkeeping, whereas 15 stored sweeps would need 12120.
    QVERIFY(trace.historyBytes() >= (count + 1) * sweepBytes);
    QVERIFY2(trace.historyBytes() < (count + 1) * sweepBytes + 1024,
             qPrintable(QString::number(trace.historyBytes())));
}

QTEST_GUILESS_MAIN(TraceMergeTest)
#include "tst_tracemerge.moc"
