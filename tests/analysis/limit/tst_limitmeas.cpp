/*
 * Checks the limit measurement as a whole: an upper and a lower line, the shifts they share, the
 * verdict on a sweep and the pass and fail counters. The fixture supplies the axis and the trace,
 * either as ready pixels through paintSweep or as a level through sweepAt. judgeSweep compares
 * that trace with the lines and counts, while paint places the lines without judging. Edits go to
 * the line currently chosen for editing, so the order in which a test fills the lines can matter.
 */
#include "analysis/limit/limitmeas.h"
#include "analysis/limit/limitmeasstate.h"
#include "analysis/sweepfixture.h"
#include "core/device/setting.h"
#include "core/values/amptvariant.h"
#include "core/values/sysmodevariant.h"
#include "model/settings/settingnotice.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QVector<QPointF>)

namespace {

// A 100 x 100 plot over 0 .. 100 MHz and 0 .. -100 dBm: a point of the line
// at (f MHz, L dBm) is drawn at pixel (f, -L).
const QRect plot(0, 0, 100, 100);

// Trace pixels of the columns from `first` to 99 at row y, with single
// columns moved to other rows.
QVector<QPointF> traceRow(double y, int first = 0, const QMap<int, double> &spikes = {})
{
    // Rows count downwards, so a smaller y is a higher level. A column without a spike falls back
    // to y: traceRow(50, 0, {{40, 49}}) is row 50 with column 40 one pixel higher, at -49 dBm.
    QVector<QPointF> points;
    for (int x = first; x < 100; ++x)
        points.append(QPointF(x, spikes.value(x, y)));
    return points;
}

} // namespace

class tst_LimitMeas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkLine_data();
    void checkLine();

    void countsOncePerSweep();
    void judgesASweepNoPlotDrew_data();
    void judgesASweepNoPlotDrew();
    void bothLinesOffPassesWithoutCounting();
    void linesWithoutPointsCountNothing();
    void blankTraceIsNeverTested();

    void hitTestWithinTheRadius_data();
    void hitTestWithinTheRadius();
    void hitTestOutsideSpectrumSearchesEveryLine();

    void shiftsAreClamped_data();
    void shiftsAreClamped();
    void typedValuesTakeTheShiftsOff();
    void dragTakesTheValuesUnderThePointer();
    void editsRestartTheCounters();

    void presetEmptiesBothLines();
    void stateRoundTrip();
    void setPointsSortsByRole();

private:
    void addLine(LimitMarker *line, const QVector<QPointF> &points);

    std::unique_ptr<SweepFixture> m_sweep;
    std::unique_ptr<LimitMeas> m_meas;
};

void tst_LimitMeas::init()
{
    SettingNotice::setHandler([](const QString &) {});
    // The mode is global and one test switches it to EMI, so it has to be set again before each
    // test.
    Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
    m_sweep = std::make_unique<SweepFixture>();
    m_sweep->bundle.setAxis(0, 100e6);
    m_meas = std::make_unique<LimitMeas>(&m_sweep->bundle.data, &m_sweep->traces);
    m_meas->init();
}

void tst_LimitMeas::cleanup()
{
    // Must go first, as it points into the fixture's bundle and traces.
    m_meas.reset();
    m_sweep.reset();
    SettingNotice::setHandler({});
}

// Makes the line the edited one, because addPoint adds to that line, and leaves it so for the
// caller. x is in MHz and y in dBm.
void tst_LimitMeas::addLine(LimitMarker *line, const QVector<QPointF> &points)
{
    m_meas->setEditLine(line == m_meas->upperLine());
    for (const QPointF &p : points)
        m_meas->addPoint(LimitMarkerBase::makePoint(p.x() * 1e6, p.y()));
}

void tst_LimitMeas::checkLine_data()
{
    QTest::addColumn<QVector<QPointF>>("line"); // (MHz, dBm)
    QTest::addColumn<bool>("upper");
    QTest::addColumn<double>("freqShiftMHz");
    QTest::addColumn<double>("amptShift");
    QTest::addColumn<QVector<QPointF>>("trace");
    QTest::addColumn<bool>("pass");

    const QVector<QPointF> flat50{{10, -50}, {90, -50}};
    // Touching the line is within the limit; the lower line below follows the same rule.
    QTest::newRow("on an upper line passes") << flat50 << true << 0.0 << 0.0 << traceRow(50) << true;
    QTest::newRow("a pixel above an upper line fails")
        << flat50 << true << 0.0 << 0.0 << traceRow(50, 0, {{40, 49}}) << false;
    QTest::newRow("above an upper line outside it passes")
        << flat50 << true << 0.0 << 0.0 << traceRow(60, 0, {{5, 0}}) << true;
    QTest::newRow("on a lower line passes") << flat50 << false << 0.0 << 0.0 << traceRow(50) << true;
    QTest::newRow("below a lower line fails")
        << flat50 << false << 0.0 << 0.0 << traceRow(40, 0, {{70, 51}}) << false;

    // On the plot this runs from row 40 at column 10 to row 80 at column 90, half a row per
    // column. It crosses row 60 at column 50; right of that the line lies lower than a trace at
    // row 60, which is then too high. Row 80.5 is below the line throughout.
    const QVector<QPointF> slope{{10, -40}, {90, -80}};
    QTest::newRow("a sloped line is interpolated: fails right of the crossing")
        << slope << true << 0.0 << 0.0 << traceRow(60) << false;
    QTest::newRow("a sloped line is interpolated: passes under it")
        << slope << true << 0.0 << 0.0 << traceRow(80.5) << true;

    // At one frequency the line spans -30 to -70 dBm, and the stricter end counts: -70 for an
    // upper line, -30 for a lower one. So row 65 fails the upper line and row 35 the lower one,
    // though both lie between the ends.
    const QVector<QPointF> vertical{{50, -30}, {50, -70}};
    QTest::newRow("vertical upper line: judged at its lowest point, below passes")
        << vertical << true << 0.0 << 0.0 << traceRow(75) << true;
    QTest::newRow("vertical upper line: above its lowest point fails")
        << vertical << true << 0.0 << 0.0 << traceRow(90, 0, {{50, 65}}) << false;
    QTest::newRow("vertical lower line: judged at its highest point")
        << vertical << false << 0.0 << 0.0 << traceRow(25) << true;
    QTest::newRow("vertical lower line: below its highest point fails")
        << vertical << false << 0.0 << 0.0 << traceRow(35) << false;
    // The trace has no column 100, so its last point, column 99, stands in. Its row 60 is above
    // the line's lowest point at row 70.
    QTest::newRow("vertical line right of the trace meets the trace's last point")
        << QVector<QPointF>{{100, -30}, {100, -70}} << true << 0.0 << 0.0
        << traceRow(90, 0, {{99, 60}}) << false;

    // The trace ends at column 99 and the line at 100. A spike at 99 is not judged and one at 98
    // is, which fixes where the comparison stops.
    const QVector<QPointF> beyond{{50, -50}, {100, -50}};
    QTest::newRow("line beyond the trace's end: the last trace point is not judged")
        << beyond << true << 0.0 << 0.0 << traceRow(60, 0, {{99, 10}}) << true;
    QTest::newRow("line beyond the trace's end: the one before it is")
        << beyond << true << 0.0 << 0.0 << traceRow(60, 0, {{98, 10}}) << false;
    QTest::newRow("line starting left of the trace: the first trace point is judged")
        << QVector<QPointF>{{10, -50}, {60, -50}} << true << 0.0 << 0.0
        << traceRow(60, 20, {{20, 10}}) << false;

    // Lifted by 10 dB the line moves from row 50 to row 40, and a trace at row 45 is then below
    // it.
    QTest::newRow("amplitude shift lifts the line over the trace")
        << flat50 << true << 0.0 << 10.0 << traceRow(45) << true;
    QTest::newRow("without it the trace is above the line")
        << flat50 << true << 0.0 << 0.0 << traceRow(45) << false;
    // The line's 10 to 30 MHz become 40 to 60 MHz, which takes in the spike at column 50.
    QTest::newRow("frequency shift carries the line onto a spike")
        << QVector<QPointF>{{10, -50}, {30, -50}} << true << 30.0 << 0.0
        << traceRow(60, 0, {{50, 10}}) << false;
    QTest::newRow("without it the spike lies beside the line")
        << QVector<QPointF>{{10, -50}, {30, -50}} << true << 0.0 << 0.0
        << traceRow(60, 0, {{50, 10}}) << true;
    QTest::newRow("empty trace passes") << flat50 << true << 0.0 << 0.0 << QVector<QPointF>()
                                        << true;
}

void tst_LimitMeas::checkLine()
{
    QFETCH(QVector<QPointF>, line);
    QFETCH(bool, upper);
    QFETCH(double, freqShiftMHz);
    QFETCH(double, amptShift);
    QFETCH(QVector<QPointF>, trace);

    LimitMarker *judged = upper ? m_meas->upperLine() : m_meas->lowerLine();
    addLine(judged, line);
    m_meas->setFreqShift(freqShiftMHz * 1e6);
    m_meas->setAmptShift(DecibelVariant(amptShift));
    // Without a painter this only works out the line's pixels. It has to come after the shifts,
    // because they move those pixels.
    judged->paint(nullptr, plot);
    QTEST(m_meas->checkLine(judged, trace), "pass");
}

void tst_LimitMeas::countsOncePerSweep()
{
    m_meas->setLimitMeas(SwitchVariant(1));
    addLine(m_meas->upperLine(), {{0, -50}, {100, -50}});
    addLine(m_meas->lowerLine(), {{0, -90}, {100, -90}});

    m_sweep->paintSweep(traceRow(60), plot);
    m_meas->judgeSweep();
    m_meas->judgeSweep(); // no new sweep
    m_meas->paint(nullptr, plot); // a paint judges nothing
    QCOMPARE(m_meas->passCount(), 1u);
    QCOMPARE(m_meas->failCount(), 0u);
    QVERIFY(m_meas->verdict().isOn());

    m_sweep->paintSweep(traceRow(95), plot); // below the lower line
    m_meas->judgeSweep();
    m_meas->paint(nullptr, plot);
    QCOMPARE(m_meas->passCount(), 1u);
    // A sweep counts once and not once per line: one failing line is enough for a fail, although
    // the upper line still passes.
    QCOMPARE(m_meas->failCount(), 1u);
    QVERIFY(!m_meas->verdict().isOn());
    QVERIFY(m_meas->upperLine()->passed());
    QVERIFY(!m_meas->lowerLine()->passed());
}

void tst_LimitMeas::judgesASweepNoPlotDrew_data()
{
    QTest::addColumn<double>("traceLevel");
    QTest::addColumn<bool>("pass");
    QTest::newRow("10 dB under the upper line") << -60.0 << true;
    QTest::newRow("10 dB over the upper line") << -40.0 << false;
}

// A completed sweep that no plot has drawn is judged all the same, in the
// pixels a plot would draw it in.
void tst_LimitMeas::judgesASweepNoPlotDrew()
{
    QFETCH(double, traceLevel);
    QFETCH(bool, pass);
    m_meas->setLimitMeas(SwitchVariant(1));
    addLine(m_meas->upperLine(), {{0, -50}, {100, -50}});
    QVERIFY(m_sweep->sweepAt(traceLevel));
    m_meas->judgeSweep();
    QCOMPARE(m_meas->passCount() + m_meas->failCount(), 1u);
    QCOMPARE(m_meas->verdict().isOn(), pass);
    QCOMPARE(m_meas->upperLine()->passed(), pass);
}

void tst_LimitMeas::bothLinesOffPassesWithoutCounting()
{
    m_meas->setLimitMeas(SwitchVariant(1));
    addLine(m_meas->upperLine(), {{0, -50}, {100, -50}});
    m_sweep->paintSweep(traceRow(10), plot);
    m_meas->judgeSweep();
    QCOMPARE(m_meas->failCount(), 1u);

    m_meas->lineUpSlot(false);
    m_meas->lineLowSlot(false);
    // Switching the lines off has restarted the counters, so the fail counted above is already
    // gone before the next sweep.
    QCOMPARE(m_meas->failCount(), 0u);
    m_sweep->paintSweep(traceRow(10), plot);
    m_meas->judgeSweep();
    // A trace at row 10 would fail the upper line, so the good verdict comes from having no line
    // to judge and not from a comparison.
    QVERIFY(m_meas->verdict().isOn());
    QCOMPARE(m_meas->passCount() + m_meas->failCount(), 0u);
}

// Both lines on but without a point: no sweep is judged, none counts.
void tst_LimitMeas::linesWithoutPointsCountNothing()
{
    m_meas->setLimitMeas(SwitchVariant(1));
    m_meas->lineUpSlot(true);
    m_meas->lineLowSlot(true);
    for (int i = 0; i < 3; ++i) {
        m_sweep->paintSweep(traceRow(60), plot);
        m_meas->judgeSweep();
    }
    QCOMPARE(m_meas->passCount(), 0u);
    QCOMPARE(m_meas->failCount(), 0u);
}

void tst_LimitMeas::blankTraceIsNeverTested()
{
    m_meas->setLimitMeas(SwitchVariant(1));
    addLine(m_meas->upperLine(), {{0, -50}, {100, -50}});
    m_sweep->trace.setState(StateTraceVariant::Blank);
    for (int i = 0; i < 3; ++i) {
        // Row 10 is far above the line at row 50, so a trace that was judged after all would show
        // up as a fail.
        m_sweep->paintSweep(traceRow(10), plot);
        m_meas->judgeSweep();
    }
    QCOMPARE(m_meas->passCount() + m_meas->failCount(), 0u);
    m_meas->paint(nullptr, plot);
    QCOMPARE(m_meas->upperLine()->screenPoints().size(), 2); // still drawn
}

void tst_LimitMeas::hitTestWithinTheRadius_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on the point") << QPointF(20, 20) << true;
    QTest::newRow("just inside the radius") << QPointF(20 + 19.9, 20) << true;
    // The radius is 20 pixels and is itself excluded: a distance of 20 misses and 19.9 hits. (35,
    // 35) is 15 away on both axes, about 21.2 in all.
    QTest::newRow("on the radius") << QPointF(20, 40) << false;
    QTest::newRow("diagonal outside") << QPointF(35, 35) << false;
}

void tst_LimitMeas::hitTestWithinTheRadius()
{
    QFETCH(QPointF, pos);
    QFETCH(bool, hit);
    // Row 1 of the list is drawn first, being the lower frequency.
    addLine(m_meas->upperLine(), {{70, -70}, {20, -20}});
    m_meas->paint(nullptr, plot);
    int row = -1;
    QCOMPARE(m_meas->hitTest(pos, &row), hit);
    QCOMPARE(row, hit ? 1 : -1);
}

void tst_LimitMeas::hitTestOutsideSpectrumSearchesEveryLine()
{
    // The lower line has to be filled first: addLine leaves its line edited, so the upper one is
    // being edited when the lower line's point is tried.
    addLine(m_meas->lowerLine(), {{20, -20}});
    addLine(m_meas->upperLine(), {{70, -70}});
    m_meas->paint(nullptr, plot);
    int row = -1;
    QVERIFY(!m_meas->hitTest(QPointF(20, 20), &row)); // only the edited line
    Setting::setCurrentMode(SysModeVariant(SysModeVariant::EMI));
    QVERIFY(m_meas->hitTest(QPointF(20, 20), &row));
    QCOMPARE(row, 0);
    // The hit also made the lower line the edited one, so the returned row belongs to the line
    // that edits now go to.
    QVERIFY(!m_meas->editLine());
    QCOMPARE(m_meas->editedLine(), m_meas->lowerLine());
}

void tst_LimitMeas::shiftsAreClamped_data()
{
    QTest::addColumn<bool>("zeroSpan");
    QTest::addColumn<double>("freqShift");
    QTest::addColumn<double>("amptShift");
    QTest::addColumn<double>("storedFreq");
    QTest::addColumn<double>("storedAmpt");
    QTest::newRow("inside") << false << 5e6 << -3.0 << 5e6 << -3.0;
    // The frequency shift is held within plus or minus the span, 100 MHz here, and the amplitude
    // shift within 120 dB either way.
    QTest::newRow("beyond the span and the device's offset range")
        << false << 250e6 << 200.0 << 100e6 << 120.0;
    QTest::newRow("below") << false << -250e6 << -200.0 << -100e6 << -120.0;
    // In zero span the shift is a time between 0 and the sweep time of 1e7, so a negative one
    // becomes 0.
    QTest::newRow("zero span: negative time") << true << -5.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("zero span: past the sweep time") << true << 2e7 << 0.0 << 1e7 << 0.0;
}

void tst_LimitMeas::shiftsAreClamped()
{
    QFETCH(bool, zeroSpan);
    QFETCH(double, freqShift);
    QFETCH(double, amptShift);
    if (zeroSpan)
        m_sweep->bundle.setZeroSpan(1e7);
    m_meas->setFreqShift(freqShift);
    m_meas->setAmptShift(DecibelVariant(amptShift));
    QTEST(m_meas->shiftFreq().toDouble(), "storedFreq");
    QTEST(m_meas->shiftAmpt().toDouble(), "storedAmpt");
    // The lines hold the shifts as well, and they have to receive the clamped values, not the
    // requested ones.
    for (LimitMarker *line : m_meas->lines()) {
        QTEST(line->frequencyShift().toDouble(), "storedFreq");
        QTEST(line->amplitudeShift(), "storedAmpt");
    }
}

void tst_LimitMeas::typedValuesTakeTheShiftsOff()
{
    m_meas->setFreqShift(1e6);
    m_meas->setAmptShift(DecibelVariant(10.0));
    m_meas->lineAddLineSlot();
    QSignalSpy rows(m_meas.get(), &LimitMeas::updateRow);
    // Typed values are those seen on the plot, and the stored point leaves out the shifts: 5 MHz
    // less 1 MHz is 4 MHz, and -30 dBm less 10 dB is -40 dBm.
    m_meas->lineFreqInputSlot("5", 2); // MHz
    m_meas->lineAmptInputSlot("-30", 0);
    QCOMPARE(m_meas->editedLine()->selectedPointFreq(), 4e6);
    QCOMPARE(m_meas->editedLine()->selectedPointAmpt(), -40.0);
    QCOMPARE(rows.count(), 2);

    // So the point is drawn where it was typed.
    m_meas->paint(nullptr, plot);
    QCOMPARE(m_meas->upperLine()->screenPoints().first(), QPointF(5, 30));

    // Unreadable text changes nothing.
    QSignalSpy shown(m_meas.get(), &SpectrumBase::showSignal);
    m_meas->lineFreqInputSlot("abc", 0);
    m_meas->lineAmptInputSlot("xyz", 0);
    QCOMPARE(m_meas->editedLine()->selectedPointFreq(), 4e6);
    QCOMPARE(m_meas->editedLine()->selectedPointAmpt(), -40.0);
    QCOMPARE(shown.count(), 2);
}

void tst_LimitMeas::dragTakesTheValuesUnderThePointer()
{
    m_meas->setFreqShift(1e6);
    m_meas->setAmptShift(DecibelVariant(10.0));
    addLine(m_meas->upperLine(), {{20, -20}, {70, -70}});
    LimitMarker *line = m_meas->upperLine();
    // Halfway between the stored points, with the shifts left out. The call also fills the cache,
    // so finding it empty later shows that the drag cleared it.
    QCOMPARE(line->lineValue(45e6), -45.0);
    m_meas->selectLineSlot(1, 0);
    QSignalSpy rows(m_meas.get(), &LimitMeas::updateRow);

    // The position reads as 50 MHz and -30 dBm; less the shifts of 1 MHz and 10 dB, the stored
    // point is 49 MHz and -40 dBm.
    m_meas->movePoint(QPointF(49.5, 30), 0, plot);
    QCOMPARE(line->selectedRow(), 0);
    QCOMPARE(line->points().at(0).frequency, 49e6);
    QCOMPARE(line->points().at(0).level, -40.0);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(line->cachedValueCount(), 0);
    QCOMPARE(line->lineValue(49e6), -40.0);

    // A row beyond the line is ignored.
    m_meas->movePoint(QPointF(10, 10), 5, plot);
    QCOMPARE(rows.count(), 1);
}

void tst_LimitMeas::editsRestartTheCounters()
{
    m_meas->setLimitMeas(SwitchVariant(1));
    addLine(m_meas->upperLine(), {{0, -50}, {100, -50}});
    // A judged sweep adds one, so this is true only if the counter stood at 0 before. Each further
    // call thus confirms that the edit before it restarted the count.
    auto countOne = [this] {
        m_sweep->paintSweep(traceRow(60), plot);
        m_meas->judgeSweep();
        return m_meas->passCount() == 1;
    };
    QVERIFY(countOne());
    m_meas->lineAmptStepSlot(true);
    QCOMPARE(m_meas->passCount(), 0u);
    QVERIFY(countOne());
    m_meas->shiftAmptInputSlot("3", 0);
    QCOMPARE(m_meas->passCount(), 0u);
    QVERIFY(countOne());
    m_meas->selectLineSlot(0, 0); // selecting is no edit
    m_meas->lineEditSlot(1);
    QCOMPARE(m_meas->passCount(), 1u);
}

void tst_LimitMeas::presetEmptiesBothLines()
{
    addLine(m_meas->upperLine(), {{20, -20}});
    addLine(m_meas->lowerLine(), {{20, -20}});
    m_meas->setLimitMeas(SwitchVariant(1));
    // Moved off its preset value, so that the check after preset can tell a reset switch from an
    // untouched one.
    m_meas->lineUpSlot(false);
    m_meas->setAmptShift(DecibelVariant(5.0));
    QSignalSpy widget(m_meas.get(), &LimitMeas::showWidget);
    m_meas->preset();
    QVERIFY(!m_meas->limitMeasState().isOn());
    QVERIFY(m_meas->upperLineState().isOn());
    QVERIFY(m_meas->lowerLineState().isOn());
    QCOMPARE(m_meas->shiftAmpt().toDouble(), 0.0);
    QVERIFY(m_meas->upperLine()->isEmpty());
    QVERIFY(m_meas->lowerLine()->isEmpty());
    QCOMPARE(widget.count(), 1);
    QCOMPARE(widget.first().first().toBool(), false);
}

void tst_LimitMeas::stateRoundTrip()
{
    addLine(m_meas->upperLine(), {{20, -20}, {30, -25}});
    addLine(m_meas->lowerLine(), {{40, -60}});
    m_meas->setLimitMeas(SwitchVariant(1));
    m_meas->lineLowSlot(false);
    m_meas->setFreqShift(2e6);
    m_meas->setAmptShift(DecibelVariant(-4.0));
    auto state = std::make_unique<LimitMeasState>();
    m_meas->saveState(*state);
    QCOMPARE(int(state->limitOn), 1);
    QCOMPARE(int(state->lowerOn), 0);
    QCOMPARE(state->upperLine.pointCount, 2);

    // A second measurement on the same sources but with lines of its own, so the points and
    // switches checked below come from the state.
    LimitMeas restored(&m_sweep->bundle.data, &m_sweep->traces);
    restored.init();
    QSignalSpy table(&restored, &LimitMeas::updateTable);
    restored.restoreState(*state);
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.first().first().value<LimitMarkerBase *>(), restored.upperLine());
    QVERIFY(restored.limitMeasState().isOn());
    QVERIFY(restored.upperLineState().isOn());
    QVERIFY(!restored.lowerLineState().isOn());
    QCOMPARE(restored.shiftFreq().toDouble(), 2e6);
    QCOMPARE(restored.shiftAmpt().toDouble(), -4.0);
    QCOMPARE(restored.upperLine()->pointCount(), 2);
    QCOMPARE(restored.lowerLine()->points().first().level, -60.0);
    // The shifts must be restored into the lines too, not just into the measurement.
    QCOMPARE(restored.lowerLine()->frequencyShift().toDouble(), 2e6);
}

void tst_LimitMeas::setPointsSortsByRole()
{
    QVector<LimitPoint> list;
    for (int i = 0; i < 4; ++i) {
        LimitPoint p = LimitMarkerBase::makePoint(i * 1e6, -i);
        // Even points get role 0, lower, and odd ones role 1, upper: 0 and 2 MHz go to the lower
        // line, 1 and 3 MHz to the upper.
        p.state = i % 2;
        list.append(p);
    }
    m_meas->setPoints(list);
    QCOMPARE(m_meas->upperLine()->pointCount(), 2);
    QCOMPARE(m_meas->lowerLine()->pointCount(), 2);
    QCOMPARE(m_meas->lowerLine()->points().first().frequency, 0.0);
    QCOMPARE(int(m_meas->lowerLine()->points().first().state), 0);
}

QTEST_MAIN(tst_LimitMeas)
#include "tst_limitmeas.moc"
