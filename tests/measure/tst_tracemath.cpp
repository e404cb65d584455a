/*
 * Drives TraceMathMeas through its panel slots and reads the outcome from the result trace or the
 * getters. The computing tests feed flat sweeps to the operands, switch the math on and call
 * calculate() themselves, so one sample stands for the whole result. Traces are numbered from 0,
 * and a fresh fixture starts with operands 0 and 1 and result 2. The result may not be the same
 * trace as an operand, so the order in which the three numbers are set decides which are accepted;
 * the load and preset tests depend on that order.
 */
#include "hub/preset/presetbytes.h"
#include "measure/tracemathmeas.h"
#include "support/measurefixture.h"

#include <QtTest>

#include <array>

// Trace math: the result trace from two operands, the trace-number rules,
// the offset and the 16-byte record.
class TestTraceMath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operations_data();
    void operations();
    void blankOperandLeavesTheResult();
    void logOffsetIgnoresTheSecondOperand();
    void switchingOnShowsABlankResult();
    void offMeansNoComputation();
    void refusedResultStillRefreshes();
    void loadGoesThroughTheSetters();
    void presetGoesThroughTheSetters();
    void offsetLimits_data();
    void offsetLimits();
    void recordBothWays();

private:
    TraceMathMeas *math() const { return f->measure()->traceMath(); }
    // A flat sweep on trace i (0-based), made live.
    void feed(int i, double level)
    {
        // The state is set before the data, so a trace blanked earlier is live when the sweep
        // arrives.
        Trace *t = f->mode->trace(i);
        t->setState(StateTraceVariant::Refresh);
        t->dataRefresh(QVector<double>(f->mode->sweep()->points(), level), 0, true);
    }
    // Reads whichever trace is the result at the time of the call. Index 400 needs a sweep of at
    // least 401 points; in a flat sweep any other point would do as well.
    double resultLevel() const { return f->mode->trace(math()->result())->dataRef()->at(400); }

    // Outlives the fixture: it is created before it and released after it.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestTraceMath::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestTraceMath::cleanup()
{
    f.reset();
    sandbox.reset();
}

void TestTraceMath::operations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("expected");
    // Powers are added in linear units: two equal levels give 3.0103 dB more. Here that would be
    // about -197, and the result is held at -100.
    QTest::newRow("sum at the lower bound") << 1 << -200.0 << -200.0 << 0.0 << -100.0;
    QTest::newRow("sum of 100 dBm") << 1 << 100.0 << 100.0 << 0.0 << 103.0103;
    QTest::newRow("sum of -20 dBm") << 1 << -20.0 << -20.0 << 0.0 << -16.9897;
    // 0.01 mW less 0.001 mW leaves 0.009 mW, which is -20.4576 dBm.
    QTest::newRow("difference") << 0 << -20.0 << -30.0 << 0.0 << -20.4576;
    // Equal powers leave nothing, which has no logarithm; the result is the lower bound of -100.
    QTest::newRow("difference of equal powers") << 0 << -20.0 << -20.0 << 0.0 << -100.0;
    QTest::newRow("log offset") << 2 << -40.0 << -90.0 << 10.0 << -30.0;
    // First level less second plus offset: -30 + 50 + 10 = 30. The log offset above is the first
    // level plus the offset, -40 + 10, with the second level playing no part.
    QTest::newRow("log difference") << 3 << -30.0 << -50.0 << 10.0 << 30.0;
    QTest::newRow("unknown operation is the log difference") << 7 << -30.0 << -50.0 << 10.0 << 30.0;
}

void TestTraceMath::operations()
{
    QFETCH(int, operation);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, offset);
    feed(0, a);
    feed(1, b);
    // No row expects -60, so a result trace that was never written fails the check.
    feed(2, -60.0);
    math()->operationSelectSlot(operation);
    math()->offsetInputSlot(QString::number(offset), 0);
    math()->mathSwitchSlot(true);
    math()->calculate();
    QFETCH(double, expected);
    // The expected levels are rounded to four decimals, hence a tolerance instead of equality.
    QVERIFY2(qAbs(resultLevel() - expected) < 1e-3, qPrintable(QString::number(resultLevel())));
}

void TestTraceMath::blankOperandLeavesTheResult()
{
    feed(0, -30.0);
    feed(2, -60.0);
    f->mode->trace(1)->setState(StateTraceVariant::Blank);
    // Operation 2 is left out because it does not need the second operand; the next test covers
    // it.
    for (int operation : {0, 1, 3}) {
        math()->operationSelectSlot(operation);
        math()->mathSwitchSlot(true);
        math()->calculate();
        // Still the level fed before the loop: with one operand blank, calculate() writes nothing.
        QCOMPARE(resultLevel(), -60.0);
    }
}

// The log offset reads the first trace only: a blank second one, greyed out
// on the panel, does not stop it.
void TestTraceMath::logOffsetIgnoresTheSecondOperand()
{
    feed(0, -30.0);
    feed(2, -60.0);
    f->mode->trace(1)->setState(StateTraceVariant::Blank);
    math()->operationSelectSlot(TraceMathMeas::LogOffset);
    math()->offsetInputSlot(QStringLiteral("5"), 0);
    math()->mathSwitchSlot(true);
    math()->calculate();
    QCOMPARE(resultLevel(), -25.0);
}

// Switched on, the result is shown at once: a blank result trace becomes a
// held one, and the instrument is told so.
void TestTraceMath::switchingOnShowsABlankResult()
{
    feed(0, -30.0);
    feed(1, -40.0);
    Trace *out = f->mode->trace(2);
    out->setState(StateTraceVariant::Blank);
    // Created after the trace was blanked, so what it records comes from switching the math on.
    QSignalSpy sent(out, &SpectrumBase::send);
    math()->mathSwitchSlot(true);
    QCOMPARE(int(out->state().type()), int(StateTraceVariant::View));
    QVERIFY2(!sent.isEmpty(), "the instrument was not told the result trace's mode");
    // A result trace chosen while on is shown as well.
    Trace *other = f->mode->trace(3);
    other->setState(StateTraceVariant::Blank);
    math()->resultSelectSlot(3);
    QCOMPARE(int(other->state().type()), int(StateTraceVariant::View));
}

void TestTraceMath::offMeansNoComputation()
{
    feed(0, -30.0);
    feed(1, -30.0);
    feed(2, -60.0);
    // Both operands are live, so the switch alone keeps the result at -60; a sum, for example,
    // would give about -27.
    math()->mathSwitchSlot(false);
    math()->calculate();
    QCOMPARE(resultLevel(), -60.0);
}

void TestTraceMath::refusedResultStillRefreshes()
{
    QSignalSpy refreshes(math(), &TraceMathMeas::showSignal);
    // Trace 0 is operand 1, so it is refused as result. The signal is still sent, which lets a
    // display that already shows the new choice return to 2.
    math()->resultSelectSlot(0);
    QCOMPARE(math()->result(), 2);
    QCOMPARE(refreshes.count(), 1);
    // A number the mode does not have is ignored without a refresh.
    math()->op1SelectSlot(9);
    QCOMPARE(math()->op1(), 0);
    QCOMPARE(refreshes.count(), 1);
}

void TestTraceMath::loadGoesThroughTheSetters()
{
    std::array<char, TraceMathMeas::RecordSize> record{};
    // Bytes 9, 10 and 11 hold operand 1, operand 2 and the result. The rest of the record is zero,
    // which means math off, operation 0 and offset 0.
    PresetBytes::putU8(record.data(), 9, 2);
    PresetBytes::putU8(record.data(), 10, 0);
    PresetBytes::putU8(record.data(), 11, 1);
    math()->loadState(record.data());
    // 2 is still the result when operand 1 is loaded, so that one is refused.
    QCOMPARE(math()->op1(), 0);
    QCOMPARE(math()->op2(), 0);
    // Accepted only because operand 2 has already moved from 1 to 0: loading the result before the
    // operands would have it refused.
    QCOMPARE(math()->result(), 1);
}

void TestTraceMath::presetGoesThroughTheSetters()
{
    // The result moves to 3 first because operand 2 could not become 2 while that was the result;
    // it can then take 0, which operand 1 has left.
    math()->resultSelectSlot(3);
    math()->op1SelectSlot(1);
    math()->op2SelectSlot(2);
    math()->resultSelectSlot(0);
    QCOMPARE(math()->op1(), 1);
    QCOMPARE(math()->op2(), 2);
    QCOMPARE(math()->result(), 0);
    math()->preset();
    // Operand 1 should return to 0, but 0 is still the result at that moment, so it stays at 1.
    // Operand 2 then goes from 2 to 1, which frees 2 for the result. The two operands may be the
    // same trace.
    QCOMPARE(math()->op1(), 1);
    QCOMPARE(math()->op2(), 1);
    QCOMPARE(math()->result(), 2);
    QVERIFY(!math()->isMathOn());
    QCOMPARE(math()->operation(), 0);
    QCOMPARE(math()->offset(), 0.0);
}

void TestTraceMath::offsetLimits_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("expected");
    QTest::newRow("150 typed") << "type 150" << 100.0;
    QTest::newRow("-150 typed") << "type -150" << -100.0;
    QTest::newRow("step up from 95") << "step" << 100.0;
    QTest::newRow("no number") << "type abc" << 95.0;
    QTest::newRow("wheel at 95") << "wheel" << 95.1;
}

void TestTraceMath::offsetLimits()
{
    QFETCH(QString, action);
    // Every row starts from 95, close enough to the limit of 100 for a single step to reach it;
    // text that is no number leaves this value standing.
    math()->offsetInputSlot(QStringLiteral("95"), 0);
    if (action.startsWith(QLatin1String("type ")))
        math()->offsetInputSlot(action.mid(5), 0);
    else if (action == QLatin1String("step"))
        math()->offsetStepSlot(true);
    else
        math()->offsetWheelSlot(1);
    // One wheel notch adds 0.1, much finer than the step, which ends at 100.
    QTEST(math()->offset(), "expected");
}

void TestTraceMath::recordBothWays()
{
    math()->mathSwitchSlot(true);
    math()->operationSelectSlot(3);
    math()->offsetInputSlot(QStringLiteral("-12.5"), 0);
    // Operands 3 and 4 avoid the result trace 2, so both are accepted, and they differ from the
    // values a preset restores.
    math()->op1SelectSlot(3);
    math()->op2SelectSlot(4);
    std::array<char, TraceMathMeas::RecordSize> record{};
    math()->saveState(record.data());
    // The offset fills bytes 0 to 7; the switch, the two operands, the result and the operation
    // follow as one byte each.
    QCOMPARE(PresetBytes::doubleAt(record.data(), 0), -12.5);
    QCOMPARE(int(PresetBytes::u8(record.data(), 8)), 1);
    QCOMPARE(int(PresetBytes::u8(record.data(), 9)), 3);
    QCOMPARE(int(PresetBytes::u8(record.data(), 10)), 4);
    QCOMPARE(int(PresetBytes::u8(record.data(), 11)), 2);
    QCOMPARE(int(PresetBytes::u8(record.data(), 12)), 3);

    // Clears the switch, operation and offset and moves the operands, so those values can only
    // come back from the record.
    math()->preset();
    math()->loadState(record.data());
    QVERIFY(math()->isMathOn());
    QCOMPARE(math()->op1(), 3);
    QCOMPARE(math()->op2(), 4);
    QCOMPARE(math()->result(), 2);
    QCOMPARE(math()->operation(), 3);
    QCOMPARE(math()->offset(), -12.5);
}

QTEST_MAIN(TestTraceMath)
#include "tst_tracemath.moc"
