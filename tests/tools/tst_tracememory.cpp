#include "instrumentstate.h"
#include "spectrumgenerator.h"
#include "tracememory.h"

#include <QtTest>

// The raw sweeps come from a counter, so every sweep is known: sweep k holds
// the level -100 + k at every point.
class TestTraceMemory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void modesAndDetectorsOfFinishedSingleSweep();
    void restartedSweepStartsAfresh();
    void blockIsTheValuesAsText_data();
    void blockIsTheValuesAsText();

private:
    QVector<double> nextSweep() { return QVector<double>(state.points(), -100.0 + sweeps++); }
    InstrumentState state;
    int sweeps = 0;
};

void TestTraceMemory::init()
{
    state.preset();
    state.setPoints(101);
    state.setSweepTime(state.limits().minSweepTime);
    sweeps = 0;
}

void TestTraceMemory::modesAndDetectorsOfFinishedSingleSweep()
{
    state.trace(1).mode = QStringLiteral("WRITe");
    state.trace(2).mode = QStringLiteral("MAXHold");
    state.trace(3).mode = QStringLiteral("MINHold");
    state.trace(4).mode = QStringLiteral("WRITe");
    state.trace(4).detector = QStringLiteral("NEGative");
    state.trace(5).mode = QStringLiteral("BLANk");
    TraceMemory memory(state, [this] { return nextSweep(); });
    state.setContinuous(false);
    // The first reading restarts the memory: sweep 0 is in progress and
    // sweep 1 stands for what the traces held before.
    memory.traceData(1);
    QTRY_VERIFY_WITH_TIMEOUT(!state.sweepProgress().running, 20000);
    // The single sweep (raw -100) has been merged; nothing runs after it.
    QCOMPARE(memory.traceData(1), QVector<double>(101, -100.0));
    QCOMPARE(memory.traceData(2), QVector<double>(101, -99.0));
    QCOMPARE(memory.traceData(3), QVector<double>(101, -100.0));
    QCOMPARE(memory.traceData(4), QVector<double>(101, -106.0));
    QCOMPARE(memory.traceData(5), QVector<double>(101, -99.0));
    // Reading again takes no new sweep and finds the traces as they were.
    const int swept = sweeps;
    QCOMPARE(memory.traceData(1), QVector<double>(101, -100.0));
    QVERIFY(!state.sweepProgress().running);
    QCOMPARE(sweeps, swept);
}

void TestTraceMemory::restartedSweepStartsAfresh()
{
    TraceMemory memory(state, [this] { return nextSweep(); });
    state.setContinuous(false);
    memory.traceData(1);
    QTRY_VERIFY_WITH_TIMEOUT(!state.sweepProgress().running, 20000);
    const int before = sweeps;
    state.setPoints(201);
    QCOMPARE(memory.traceData(1).size(), 201);
    QVERIFY(sweeps > before);
}

void TestTraceMemory::blockIsTheValuesAsText_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("detector");
    for (const char *mode : {"WRITe", "MAXHold", "MINHold", "AVERage", "VIEW"}) {
        QTest::addRow("%s", mode) << QString::fromLatin1(mode) << QStringLiteral("POSitive");
    }
    QTest::newRow("write, negative detector")
        << QStringLiteral("WRITe") << QStringLiteral("NEGative");
}

// A block served from the text formatted once a sweep holds the same bytes
// as the values formatted one by one, wherever the sweep stands and after
// the trace's mode or detector changed in mid-sweep.
void TestTraceMemory::blockIsTheValuesAsText()
{
    QFETCH(QString, mode);
    QFETCH(QString, detector);
    // Levels that differ from point to point and from sweep to sweep, with
    // decimals to round.
    const auto source = [this] {
        QVector<double> levels(state.points());
        for (int i = 0; i < levels.size(); ++i)
            levels[i] = -100.0 + sweeps * 1.237 + (i % 17) * 0.3333;
        // Ties between two hundredths, zero and a level just below it, and
        // a level of many digits.
        levels[3] = -99.625;
        levels[4] = 0.125;
        levels[5] = 0.0;
        levels[6] = -0.001;
        levels[7] = -1.0e12 / 3;
        ++sweeps;
        return SweepLevels(levels);
    };
    // No sweep ends while the points are compared.
    state.setSweepTime(state.limits().maxSweepTime);
    TraceMemory memory(state, source);
    InstrumentState::SweepProgress now = state.sweepProgress();
    QVERIFY(now.running);
    // Sweeps end between the reads (one, then several at once) as the
    // mode and the detector change.
    const QVector<std::pair<int, const char *>> steps{
        {0, ""}, {1, ""}, {0, "mode"}, {1, ""}, {1, "detector"}, {4, ""}, {1, ""}};
    for (const auto &[sweepsEnded, change] : steps) {
        now.completed += sweepsEnded;
        if (QByteArray(change) == "mode")
            state.trace(1).mode = mode;
        if (QByteArray(change) == "detector")
            state.trace(1).detector = detector;
        for (int measured : {0, 1, 50, 30, 99, 100}) {
            InstrumentState::SweepProgress at = now;
            at.measured = measured;
            QCOMPARE(memory.traceBlock(1, at),
                     SpectrumGenerator::definiteLengthBlock(memory.traceData(1, at)));
        }
        InstrumentState::SweepProgress ended = now;
        ended.running = false;
        QCOMPARE(memory.traceBlock(1, ended),
                 SpectrumGenerator::definiteLengthBlock(memory.traceData(1, ended)));
    }
}

QTEST_GUILESS_MAIN(TestTraceMemory)
#include "tst_tracememory.moc"
