/*
 * Tests WindowMeas, which judges a trace against a window of two frequency lines and two level
 * lines. init() gives each test a new fixture with an axis of 0 to 100 MHz and a measurement
 * working on the fixture's data and traces. Many tests set the window with place(), then use a
 * setter, a slot or a drag, or hand over a sweep and read the verdict and the counters. The
 * setters cut a value at the partner line and at the edge of the display, so the order of the
 * calls decides which values are stored.
 */
#include "analysis/sweepfixture.h"
#include "analysis/window/windowmeas.h"
#include "analysis/window/windowmeasstate.h"
#include "core/device/devicelimits.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// checkWindow_data() passes whole traces as a column, and QtTest needs the column's type known to
// the meta type system.
Q_DECLARE_METATYPE(QVector<QPointF>)

namespace {

// A 100 x 100 plot over 0 .. 100 MHz and 0 .. -100 dBm: frequency f MHz is
// column f, level L dBm is row -L.
const QRect plot(0, 0, 100, 100);

// A flat trace at row y, except for the columns named in spikes, which get their own row.
// traceRow(40, {{20, 0}}) lies at -40 dBm and reaches 0 dBm at 20 MHz; a smaller row is a higher
// level.
QVector<QPointF> traceRow(double y, const QMap<int, double> &spikes = {})
{
    QVector<QPointF> points;
    for (int x = 0; x < 100; ++x)
        points.append(QPointF(x, spikes.value(x, y)));
    return points;
}

double number(const QVariant &v)
{
    return v.toDouble();
}

} // namespace

class tst_WindowMeas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void presetValues();
    void presetIsNotCutByTheOldLimits();
    void presetIsNotCutByTheOldAxis();
    void switchingOnPlacesTheWindow();
    void switchingOnIsRefusedForABlankTrace();
    void settersClamp_data();
    void settersClamp();
    void zeroSpanSettersClamp_data();
    void zeroSpanSettersClamp();
    void unreadableInput();

    void checkWindow_data();
    void checkWindow();
    void onlyFrequencyLinesCountEverySweepAsPass();
    void countsOncePerSweep();
    void judgesASweepNoPlotDrew_data();
    void judgesASweepNoPlotDrew();

    void lineAtTheRadius_data();
    void lineAtTheRadius();
    void dragMovesTheGrabbedCorner();
    void dragMovesTheNearerLine();

    void restoreBringsTheSavedWindowBack();

private:
    // Window start..stop in MHz, limits in dBm, both line switches on.
    void place(double startMHz, double stopMHz, double upper, double lower);

    std::unique_ptr<SweepFixture> m_sweep;
    std::unique_ptr<WindowMeas> m_meas;
};

void tst_WindowMeas::init()
{
    m_sweep = std::make_unique<SweepFixture>();
    m_sweep->bundle.setAxis(0, 100e6);
    m_meas = std::make_unique<WindowMeas>(&m_sweep->bundle.data, &m_sweep->traces);
}

void tst_WindowMeas::cleanup()
{
    // The measurement holds pointers into the fixture, so it has to go first.
    m_meas.reset();
    m_sweep.reset();
}

void tst_WindowMeas::place(double startMHz, double stopMHz, double upper, double lower)
{
    m_meas->setWinMeas(SwitchVariant(1));
    // The start goes to 0 first so that the old start cannot hold up the new stop. With an old
    // window of 60 to 80 MHz, a stop of 30 MHz set directly would be stored as 60 MHz. The levels
    // follow the same pattern, with the lower one moved to -100 dBm first.
    m_meas->setFreqStart(0.0);
    m_meas->setFreqStop(stopMHz * 1e6);
    m_meas->setFreqStart(startMHz * 1e6);
    m_meas->setLimitLow(AmptVariant(-100, AmptVariant::Dbm));
    m_meas->setLimitUp(AmptVariant(upper, AmptVariant::Dbm));
    m_meas->setLimitLow(AmptVariant(lower, AmptVariant::Dbm));
    // Shows that nothing was cut, for instance by the axis or the reference level. A failing
    // comparison marks the test as failed but leaves only place(); the calling test goes on.
    QCOMPARE(number(m_meas->freqStart()), startMHz * 1e6);
    QCOMPARE(number(m_meas->freqStop()), stopMHz * 1e6);
    QCOMPARE(number(m_meas->limitUp()), upper);
    QCOMPARE(number(m_meas->limitLow()), lower);
}

void tst_WindowMeas::presetValues()
{
    m_sweep->bundle.setAxis(0, DeviceLimits::MAXFREQ);
    // Switched on first, so that the preset has a switch to turn off.
    m_meas->setWinMeas(SwitchVariant(1));
    m_meas->preset();
    QVERIFY(!m_meas->winMeasState().isOn());
    QVERIFY(!m_meas->limitLineState().isOn());
    QVERIFY(!m_meas->freqLineState().isOn());
    QVERIFY(!m_meas->winSweepState().isOn());
    QCOMPARE(number(m_meas->limitUp()), -10.0);
    QCOMPARE(number(m_meas->limitLow()), -20.0);
    QCOMPARE(number(m_meas->freqStart()), 0.4 * DeviceLimits::MAXFREQ);
    QCOMPARE(number(m_meas->freqStop()), 0.6 * DeviceLimits::MAXFREQ);
}

// Neither old limits nor an old window (here above the preset one) cut the
// preset's.
void tst_WindowMeas::presetIsNotCutByTheOldLimits()
{
    m_sweep->bundle.setAxis(0, DeviceLimits::MAXFREQ);
    const double mhz = DeviceLimits::MAXFREQ / 1e6;
    // Set one after the other against this old window, the preset values would be cut: the stop of
    // 0.6 of the range would stay at the old start of 0.7, and the upper level of -10 dBm at the
    // old lower level of -5 dBm.
    place(0.7 * mhz, 0.9 * mhz, 0, -5);
    m_meas->preset();
    QCOMPARE(number(m_meas->limitUp()), -10.0);
    QCOMPARE(number(m_meas->limitLow()), -20.0);
    QCOMPARE(number(m_meas->freqStart()), 0.4 * DeviceLimits::MAXFREQ);
    QCOMPARE(number(m_meas->freqStop()), 0.6 * DeviceLimits::MAXFREQ);
}

// A preset while a phase-noise sweep of a few hundred Hz is on the axis: the
// axis comes back from the instrument after the preset, which must not
// squeeze the preset window onto the old axis.
void tst_WindowMeas::presetIsNotCutByTheOldAxis()
{
    // The axis is only 500 Hz wide. A window cut to it would have its ends at most 500 Hz apart
    // instead of at 0.4 and 0.6 of the full range.
    m_sweep->bundle.setAxis(1.000000125e9 - 250, 1.000000125e9 + 250);
    QSignalSpy refreshed(m_meas.get(), &WindowMeas::showSignal);
    m_meas->preset();
    QCOMPARE(number(m_meas->freqStart()), 0.4 * DeviceLimits::MAXFREQ);
    QCOMPARE(number(m_meas->freqStop()), 0.6 * DeviceLimits::MAXFREQ);
    QVERIFY2(!refreshed.isEmpty(), "the panel was not told to refresh");
}

void tst_WindowMeas::switchingOnPlacesTheWindow()
{
    // The levels are placed 10 and 20 dB below the reference, here -30 and -40 dBm. The lines
    // stand at 40 and 60 percent of the span: 40 MHz + 0.4 * 20 MHz = 48 MHz, and 52 MHz.
    m_sweep->bundle.ampt.setRefLevel(AmptVariant(-20, AmptVariant::Dbm));
    m_sweep->bundle.setAxis(40e6, 60e6);
    QSignalSpy shown(m_meas.get(), &SpectrumBase::showSignal);
    m_meas->winMeasSwitchSlot(true);
    QVERIFY(m_meas->winMeasState().isOn());
    QVERIFY(m_meas->limitLineState().isOn());
    QVERIFY(m_meas->freqLineState().isOn());
    QCOMPARE(number(m_meas->limitUp()), -30.0);
    QCOMPARE(number(m_meas->limitLow()), -40.0);
    QCOMPARE(number(m_meas->freqStart()), 48e6);
    QCOMPARE(number(m_meas->freqStop()), 52e6);
    QCOMPARE(shown.count(), 1);

    // In zero span the window is placed in time, at 40 and 60 percent of the 1e7 ns sweep.
    // Switching on a measurement that is already on places the window anew.
    m_sweep->bundle.setZeroSpan(1e7);
    m_meas->winMeasSwitchSlot(true);
    QCOMPARE(number(m_meas->freqStart()), 4e6);
    QCOMPARE(number(m_meas->freqStop()), 6e6);

    m_meas->winMeasSwitchSlot(false);
    QVERIFY(!m_meas->limitLineState().isOn());
    QVERIFY(!m_meas->freqLineState().isOn());
}

void tst_WindowMeas::switchingOnIsRefusedForABlankTrace()
{
    // A blank trace offers nothing to judge: the switch stays off, the lines stay off and no
    // signal is sent.
    m_sweep->trace.setState(StateTraceVariant::Blank);
    QSignalSpy shown(m_meas.get(), &SpectrumBase::showSignal);
    m_meas->winMeasSwitchSlot(true);
    QVERIFY(!m_meas->winMeasState().isOn());
    QVERIFY(!m_meas->limitLineState().isOn());
    QCOMPARE(shown.count(), 0);
}

void tst_WindowMeas::settersClamp_data()
{
    // Each setter has two bounds, the partner line and the edge of the display, and a value beyond
    // one is stored as that bound. A start of 95 MHz lies on the axis but passes the stop, so 60
    // MHz is stored; the two lines never swap.
    QTest::addColumn<QString>("setter");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    // Window 40 .. 60 MHz over an axis from 10 MHz, limits -10 / -20 dBm,
    // reference 0 dBm, bottom -100 dBm.
    QTest::newRow("upper below the lower") << "up" << -30.0 << -20.0;
    QTest::newRow("upper above the reference") << "up" << 5.0 << 0.0;
    QTest::newRow("upper inside") << "up" << -15.0 << -15.0;
    QTest::newRow("lower above the upper") << "low" << -5.0 << -10.0;
    QTest::newRow("lower below the bottom") << "low" << -150.0 << -100.0;
    QTest::newRow("start beyond the stop") << "start" << 95e6 << 60e6;
    QTest::newRow("start before the axis") << "start" << 1e6 << 10e6;
    QTest::newRow("stop beyond the axis") << "stop" << 150e6 << 100e6;
    QTest::newRow("stop before the start") << "stop" << 30e6 << 40e6;
}

void tst_WindowMeas::settersClamp()
{
    QFETCH(QString, setter);
    QFETCH(double, value);
    place(40, 60, -10, -20);
    // Moved after placing, and the window stays at 40 to 60 MHz. With the axis beginning at 10
    // MHz, the row that asks for 1 MHz shows a cut at the axis start rather than at zero.
    m_sweep->bundle.setAxis(10e6, 100e6);
    if (setter == "up") {
        m_meas->setLimitUp(AmptVariant(value, AmptVariant::Dbm));
        QTEST(number(m_meas->limitUp()), "stored");
    } else if (setter == "low") {
        m_meas->setLimitLow(AmptVariant(value, AmptVariant::Dbm));
        QTEST(number(m_meas->limitLow()), "stored");
    } else if (setter == "start") {
        m_meas->setFreqStart(value);
        QTEST(number(m_meas->freqStart()), "stored");
    } else {
        m_meas->setFreqStop(value);
        QTEST(number(m_meas->freqStop()), "stored");
    }
}

void tst_WindowMeas::zeroSpanSettersClamp_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    // Sweep time 1e7 ns, window 2e6 .. 8e6 ns.
    QTest::newRow("start beyond the stop") << true << 9e6 << 8e6;
    QTest::newRow("start negative") << true << -1.0 << 0.0;
    QTest::newRow("stop beyond the sweep time") << false << 2e7 << 1e7;
    QTest::newRow("stop before the start") << false << 1e6 << 2e6;
}

void tst_WindowMeas::zeroSpanSettersClamp()
{
    QFETCH(bool, start);
    QFETCH(double, value);
    m_sweep->bundle.setZeroSpan(1e7);
    // In zero span the same setters take nanoseconds. The start goes to 0 first, as in place(), so
    // that it cannot hold up the stop.
    m_meas->setFreqStart(0.0);
    m_meas->setFreqStop(8e6);
    m_meas->setFreqStart(2e6);
    if (start) {
        m_meas->setFreqStart(value);
        QTEST(number(m_meas->freqStart()), "stored");
    } else {
        m_meas->setFreqStop(value);
        QTEST(number(m_meas->freqStop()), "stored");
    }
}

void tst_WindowMeas::unreadableInput()
{
    m_sweep->bundle.ampt.setRefLevel(AmptVariant(-20, AmptVariant::Dbm));
    // The lower level is moved well below the reference, so that only the reference can bound the
    // upper one. Unreadable text then leaves the upper level at the reference of -20 dBm, where an
    // entry of 0 dBm would also end.
    m_meas->setLimitLow(AmptVariant(-60, AmptVariant::Dbm));
    m_meas->limitUpInputSlot("high", 0);
    QCOMPARE(number(m_meas->limitUp()), -20.0);

    const double stop = number(m_meas->freqStop());
    QSignalSpy shown(m_meas.get(), &SpectrumBase::showSignal);
    // With a frequency axis an unreadable stop leaves the old one in place, yet one signal is
    // still sent.
    m_meas->freqStopInputSlot("far", 0);
    QCOMPARE(number(m_meas->freqStop()), stop);
    QCOMPARE(shown.count(), 1);

    m_sweep->bundle.setZeroSpan(1e7);
    m_meas->setFreqStart(0.0);
    m_meas->setFreqStop(8e6);
    m_meas->setFreqStart(3e6);
    // In zero span an unreadable stop ends at the start, 3e6 ns, rather than keeping the old 8e6
    // ns.
    m_meas->freqStopInputSlot("late", 0);
    QCOMPARE(number(m_meas->freqStop()), 3e6);
}

void tst_WindowMeas::checkWindow_data()
{
    QTest::addColumn<bool>("limitLines");
    QTest::addColumn<bool>("freqLines");
    QTest::addColumn<double>("startMHz");
    QTest::addColumn<double>("stopMHz");
    QTest::addColumn<QVector<QPointF>>("trace");
    QTest::addColumn<bool>("pass");
    // Limits -30 / -60 dBm: rows 30 and 60.
    QTest::newRow("on the upper line passes") << true << true << 20.0 << 80.0 << traceRow(30) << true;
    // The upper line belongs to the window and the lower one does not: a flat trace passes at row
    // 30 and fails at row 60.
    QTest::newRow("on the lower line fails") << true << true << 20.0 << 80.0 << traceRow(60) << false;
    // Columns are judged from the start line up to, but not including, the stop line: a spike at
    // column 20 fails, one at column 80 does not count.
    QTest::newRow("on the left edge is judged")
        << true << true << 20.0 << 80.0 << traceRow(40, {{20, 0}}) << false;
    QTest::newRow("on the right edge is not")
        << true << true << 20.0 << 80.0 << traceRow(40, {{80, 0}}) << true;
    QTest::newRow("outside the window is not")
        << true << true << 20.0 << 80.0 << traceRow(40, {{10, 0}}) << true;
    // With start and stop both at 50 MHz only column 50 is judged; the rest of this trace lies at
    // row 90 and does not matter. Here the lower line does belong to the window: row 60 passes and
    // row 61 fails.
    QTest::newRow("no width: on the lower line passes")
        << true << true << 50.0 << 50.0 << traceRow(90, {{50, 60}}) << true;
    QTest::newRow("no width: below the lower line fails")
        << true << true << 50.0 << 50.0 << traceRow(40, {{50, 61}}) << false;
    QTest::newRow("no width: on the upper line passes")
        << true << true << 50.0 << 50.0 << traceRow(90, {{50, 30}}) << true;
    // The spike at column 5 lies outside 20 to 80 MHz and still fails, because without the
    // frequency lines the whole trace counts.
    QTest::newRow("no frequency lines: every point is judged")
        << true << false << 20.0 << 80.0 << traceRow(40, {{5, 0}}) << false;
    // Without limit lines there is no level to break, so even a trace at 0 dBm passes.
    QTest::newRow("no limit lines passes") << false << true << 20.0 << 80.0 << traceRow(0) << true;
    // An empty trace fails instead of passing for want of a point outside.
    QTest::newRow("no trace painted fails") << true << true << 20.0 << 80.0 << QVector<QPointF>()
                                            << false;
}

void tst_WindowMeas::checkWindow()
{
    QFETCH(bool, limitLines);
    QFETCH(bool, freqLines);
    QFETCH(double, startMHz);
    QFETCH(double, stopMHz);
    QFETCH(QVector<QPointF>, trace);
    place(startMHz, stopMHz, -30, -60);
    // The switches follow place(), which leaves both of them on.
    m_meas->limitLineSwitchSlot(limitLines);
    m_meas->freqLineSwitchSlot(freqLines);
    *m_sweep->trace.screenPointsRef() = trace;
    QTEST(m_meas->checkWindow(plot).isOn(), "pass");
}

void tst_WindowMeas::onlyFrequencyLinesCountEverySweepAsPass()
{
    place(20, 80, -30, -60);
    m_meas->limitLineSwitchSlot(false);
    for (int i = 0; i < 3; ++i) {
        // Row 0 is 0 dBm, far over the upper level of -30 dBm. It would fail with the limit lines
        // on, so the three passes come from their being off.
        m_sweep->paintSweep(traceRow(0), plot);
        m_meas->judgeSweep();
    }
    QCOMPARE(m_meas->passCount(), 3u);
    QCOMPARE(m_meas->failCount(), 0u);
}

void tst_WindowMeas::judgesASweepNoPlotDrew_data()
{
    QTest::addColumn<double>("traceLevel");
    QTest::addColumn<bool>("pass");
    QTest::newRow("between the levels") << -45.0 << true;
    QTest::newRow("over the upper level") << -20.0 << false;
}

// A completed sweep that no plot has drawn is judged all the same, in the
// pixels a plot would draw it in.
void tst_WindowMeas::judgesASweepNoPlotDrew()
{
    QFETCH(double, traceLevel);
    QFETCH(bool, pass);
    place(20, 80, -30, -60);
    // sweepAt() hands over levels but no screen points, and returns false if the trace has fewer
    // than two points. A level of -45 dBm lies between -30 and -60 dBm and passes; -20 dBm lies
    // above and fails. The sum of 1 shows that the sweep was judged exactly once, whichever way it
    // went.
    QVERIFY(m_sweep->sweepAt(traceLevel));
    m_meas->judgeSweep();
    QCOMPARE(m_meas->passCount() + m_meas->failCount(), 1u);
    QCOMPARE(m_meas->verdict().isOn(), pass);
}

void tst_WindowMeas::countsOncePerSweep()
{
    place(20, 80, -30, -60);
    m_sweep->paintSweep(traceRow(40), plot);
    m_meas->judgeSweep();
    m_meas->judgeSweep(); // no new sweep
    m_meas->paint(nullptr, plot); // a paint judges nothing
    // Row 70 is -70 dBm, below the lower level of -60 dBm. This sweep fails, and the verdict
    // follows the latest sweep while the earlier pass stays counted.
    m_sweep->paintSweep(traceRow(70), plot);
    m_meas->judgeSweep();
    QCOMPARE(m_meas->passCount(), 1u);
    QCOMPARE(m_meas->failCount(), 1u);
    QVERIFY(!m_meas->verdict().isOn());

    // Moving a level clears both counters, as the old counts belong to a different window.
    m_meas->limitUpStepSlot(true);
    QCOMPARE(m_meas->passCount() + m_meas->failCount(), 0u);
}

void tst_WindowMeas::lineAtTheRadius_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<bool>("frequencyLine");
    // Lines at rows 20 and 80, columns 20 and 80.
    QTest::newRow("15 pixels below the upper line") << QPointF(50, 35) << true << false;
    // This point is 15.5 rows from the upper line, 44.5 from the lower and 30 columns from either
    // frequency line. The reach ends at 15 pixels, which still counts as a hit in the row above.
    QTest::newRow("15.5 pixels from every line") << QPointF(50, 35.5) << false << false;
    QTest::newRow("15 pixels right of the start line") << QPointF(35, 50) << true << true;
    QTest::newRow("15.5 pixels right of the start line") << QPointF(35.5, 50) << false << false;
    QTest::newRow("on the stop line") << QPointF(80, 50) << true << true;
}

void tst_WindowMeas::lineAtTheRadius()
{
    QFETCH(QPointF, pos);
    place(20, 80, -20, -80);
    // Starts false, so the rows that miss show only that lineAt() does not set it to true.
    bool frequencyLine = false;
    QTEST(m_meas->lineAt(pos, plot, &frequencyLine), "hit");
    QTEST(frequencyLine, "frequencyLine");
}

void tst_WindowMeas::dragMovesTheGrabbedCorner()
{
    place(20, 80, -20, -80);
    bool frequencyLine = false;
    // The point is one pixel from the start line and one from the upper line, so both are within
    // reach and the drag has to settle which one moves.
    QVERIFY(m_meas->lineAt(QPointF(21, 19), plot, &frequencyLine)); // start / upper corner
    // The move covers 9 columns and 3 rows, and only the start line follows, to column 30. The
    // next one covers 1 column and 18 rows, and only the upper line follows, to row 40.
    m_meas->dragLine(QLineF(QPointF(21, 19), QPointF(30, 22)), plot);
    QCOMPARE(number(m_meas->freqStart()), 30e6);
    QCOMPARE(number(m_meas->limitUp()), -20.0);

    // This overload takes the two ends of the move as an array, from first and to second.
    const QPointF move[2] = {QPointF(30, 22), QPointF(31, 40)};
    m_meas->dragLine(move, plot);
    QCOMPARE(number(m_meas->limitUp()), -40.0);
    QCOMPARE(number(m_meas->freqStart()), 30e6);
}

void tst_WindowMeas::dragMovesTheNearerLine()
{
    place(20, 80, -20, -80);
    // With one pair of lines switched off, only the other pair can be grabbed.
    m_meas->freqLineSwitchSlot(false);
    // Starts true, so the check below shows that lineAt() clears it for a level line.
    bool frequencyLine = true;
    QVERIFY(m_meas->lineAt(QPointF(50, 78), plot, &frequencyLine));
    QVERIFY(!frequencyLine);
    // The line goes to where the pointer ends, not by the distance moved. Grabbed at row 78 and
    // released at row 90, it stands at -90 dBm, whereas shifting it by 12 rows from row 80 would
    // give -92 dBm.
    m_meas->dragLine(QLineF(QPointF(50, 78), QPointF(50, 90)), plot);
    QCOMPARE(number(m_meas->limitLow()), -90.0);
    QCOMPARE(number(m_meas->limitUp()), -20.0);

    m_meas->freqLineSwitchSlot(true);
    m_meas->limitLineSwitchSlot(false);
    QVERIFY(m_meas->lineAt(QPointF(75, 50), plot, &frequencyLine));
    QVERIFY(frequencyLine);
    // The stop line is grabbed 5 columns beside its place at column 80 and likewise ends under the
    // pointer, at 70 MHz.
    m_meas->dragLine(QLineF(QPointF(75, 50), QPointF(70, 50)), plot);
    QCOMPARE(number(m_meas->freqStop()), 70e6);
}

void tst_WindowMeas::restoreBringsTheSavedWindowBack()
{
    place(60, 80, -50, -60);
    // Switched on so that the saved record has a sweep flag to carry; place() does not touch this
    // switch.
    m_meas->winSweepSwitchSlot(true);
    WindowMeasState state;
    m_meas->saveState(state);
    QCOMPARE(int(state.winMeasOn), 1);
    QCOMPARE(int(state.winSweepOn), 1);
    QCOMPARE(state.startFreq, 60e6);

    // The present window lies below and left of the saved one.
    place(20, 30, -20, -30);
    // Set one by one through the clamping setters, the saved start of 60 MHz would be cut to the
    // present stop of 30 MHz, and the saved upper level of -50 dBm to the present lower one of -30
    // dBm. The restore must not let the present window interfere.
    m_meas->restoreState(state);
    QCOMPARE(number(m_meas->freqStart()), 60e6);
    QCOMPARE(number(m_meas->freqStop()), 80e6);
    QCOMPARE(number(m_meas->limitUp()), -50.0);
    QCOMPARE(number(m_meas->limitLow()), -60.0);
    QVERIFY(m_meas->winSweepState().isOn());

    // The present display still bounds it.
    m_sweep->bundle.setAxis(0, 70e6);
    // The axis now ends at 70 MHz: the saved stop of 80 MHz is cut to that, while the start of 60
    // MHz fits and stays.
    m_meas->restoreState(state);
    QCOMPARE(number(m_meas->freqStart()), 60e6);
    QCOMPARE(number(m_meas->freqStop()), 70e6);
}

QTEST_MAIN(tst_WindowMeas)
#include "tst_windowmeas.moc"
