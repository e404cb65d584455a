/*
 * Checks the limit line on its own: the list of points with its selected row, the interpolated and
 * cached line value, the saved state, and drawing. The list tests use a bare LimitMarkerBase,
 * while those that need a frequency axis, zero span or the sweep mode use a LimitMarker fed from a
 * ModeBundle. Two rules run through them: the selected row may outlive the points it referred to,
 * and a change to the points or an explicit invalidation empties the value cache. The last test
 * reaches a line through the AnalyseMode that owns it.
 */
#include "analysis/limit/limitlinestate.h"
#include "analysis/limit/limitmarker.h"
#include "analysis/mode/analysemode.h"
#include "analysis/modebundle.h"
#include "model/settings/settingnotice.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

LimitPoint point(double frequency, double level)
{
    return LimitMarkerBase::makePoint(frequency, level);
}

QVector<double> frequencies(const LimitMarkerBase &line)
{
    QVector<double> out;
    for (const LimitPoint &p : line.points())
        out.append(p.frequency);
    return out;
}

} // namespace

class tst_LimitMarker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appendStopsAtOneHundredPoints();
    void insertAfterClearingAppends();
    void removeSelectedPoint_data();
    void removeSelectedPoint();
    void selectedPointOutOfRangeReadsZero();

    void lineValueIsCachedUntilAChange_data();
    void lineValueIsCachedUntilAChange();
    void lineValueOutsideTheLine();

    void saveKeepsAtMostOneHundredPoints();
    void restoreFollowsTheNumbering_data();
    void restoreFollowsTheNumbering();

    void zeroSpanRoundTripKeepsFrequencies();
    void pointsMadeInZeroSpanAreTagged();

    void paintPlacesPointsOnThePlot();
    void hitPointsOnlyWhileSweepingContinuously();
    void copyTakesPointsRoleAndColour();
    void theModesAntennaLineDropsItsCacheOnRefresh();

private:
    QStringList m_notices;
};

void tst_LimitMarker::init()
{
    m_notices.clear();
    SettingNotice::setHandler([this](const QString &text) { m_notices << text; });
}

void tst_LimitMarker::cleanup()
{
    // Drops the handler that captured this object, so a later notice cannot reach it.
    SettingNotice::setHandler({});
}

void tst_LimitMarker::appendStopsAtOneHundredPoints()
{
    LimitMarkerBase line;
    for (int i = 0; i < 100; ++i)
        QVERIFY(line.appendPoint(point(i * 1e3, -10)));
    QCOMPARE(line.selectedRow(), 99);
    QVERIFY(m_notices.isEmpty());

    // The refused append leaves the count and the selected row as they were and raises a single
    // notice.
    QVERIFY(!line.appendPoint(point(1e6, -10)));
    QCOMPARE(line.pointCount(), 100);
    QCOMPARE(line.selectedRow(), 99);
    QCOMPARE(m_notices, QStringList{"超过最大点数"});

    // Inserting is not bounded: files and tables of other owners may hold more.
    line.selectRow(0);
    line.insertPoint(point(5.0, -1));
    QCOMPARE(line.pointCount(), 101);
    QCOMPARE(line.points().first().frequency, 5.0);
}

void tst_LimitMarker::insertAfterClearingAppends()
{
    LimitMarkerBase line;
    for (double f : {1e6, 2e6, 3e6})
        line.appendPoint(point(f, -10));
    QCOMPARE(line.selectedRow(), 2);
    line.clearPoints();
    QVERIFY(line.isEmpty());

    // The kept row (2) lies past the end of the empty line.
    line.insertPoint(point(4e6, -20));
    QCOMPARE(frequencies(line), QVector<double>{4e6});
    QCOMPARE(line.selectedRow(), 0);
    QCOMPARE(line.selectedPointFreq(), 4e6);

    line.clearPoints();
    line.appendPoint(point(5e6, -20));
    QCOMPARE(line.selectedRow(), 0);
}

void tst_LimitMarker::removeSelectedPoint_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("countAfter");
    // Removing row 2 of three leaves rows 0 and 1, so the selection steps back to 1. Removing row
    // 1 keeps row 1, which is then the former third point.
    QTest::newRow("last row selects the new last") << 3 << 2 << 1 << 2;
    QTest::newRow("middle row stays") << 3 << 1 << 1 << 2;
    QTest::newRow("only point leaves row 0") << 1 << 0 << 0 << 0;
    QTest::newRow("empty line changes nothing") << 0 << 0 << 0 << 0;
}

void tst_LimitMarker::removeSelectedPoint()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    LimitMarkerBase line;
    for (int i = 0; i < count; ++i)
        line.appendPoint(point(i, 0));
    line.selectRow(selected);
    line.removeSelectedPoint();
    QTEST(line.selectedRow(), "rowAfter");
    QTEST(line.pointCount(), "countAfter");
}

void tst_LimitMarker::selectedPointOutOfRangeReadsZero()
{
    LimitMarkerBase line;
    for (double f : {1e6, 2e6, 3e6})
        line.appendPoint(point(f, -10));
    // Row 2 stays selected on a now empty line, so the getters return 0 and the setters return
    // false instead of indexing past the list.
    line.clearPoints();
    QCOMPARE(line.selectedPointFreq(), 0.0);
    QCOMPARE(line.selectedPointAmpt(), 0.0);
    QVERIFY(!line.setSelectedAmpt(-3));
    QVERIFY(!line.setSelectedFreq(3));
}

void tst_LimitMarker::lineValueIsCachedUntilAChange_data()
{
    // Each change moves the line's level at 1.5 MHz from -15 dBm.
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("after");
    // The new point at 3 MHz lies outside the segment from 1 to 2 MHz, so the value is -15 again;
    // only the emptied cache and the signal show that the change was noticed. The same goes for
    // invalidate.
    QTest::newRow("append") << "append" << -15.0;
    QTest::newRow("level of the selected point") << "ampt" << -20.0;
    // The first point moves to 0 Hz and keeps -10 dBm. 1.5 MHz is three quarters of the way to -20
    // at 2 MHz: -10 - 0.75 * 10 = -17.5.
    QTest::newRow("frequency of a drawn line's point") << "freq" << -17.5;
    // The second point drops to -40, and halfway between -10 and -40 is -25.
    QTest::newRow("point dragged") << "drag" << -25.0;
    QTest::newRow("restore") << "restore" << -40.0;
    QTest::newRow("clear") << "clear" << 0.0;
    QTest::newRow("invalidate") << "invalidate" << -15.0;
}

void tst_LimitMarker::lineValueIsCachedUntilAChange()
{
    QFETCH(QString, change);
    QFETCH(double, after);
    ModeBundle bundle;
    bundle.setAxis(0, 10e6);
    LimitMarker line(&bundle.data);
    line.appendPoint(point(1e6, -10));
    line.appendPoint(point(2e6, -20));
    // Halfway between -10 at 1 MHz and -20 at 2 MHz. Reading it puts one entry into the cache,
    // which the change below must remove.
    QCOMPARE(line.lineValue(1.5e6), -15.0);
    QCOMPARE(line.cachedValueCount(), 1);
    QSignalSpy cleared(&line, &LimitMarkerBase::cleared);

    if (change == "append") {
        line.appendPoint(point(3e6, -30));
    } else if (change == "ampt") {
        line.selectRow(0);
        line.setSelectedAmpt(-20);
    } else if (change == "freq") {
        line.selectRow(0);
        line.setSelectedFreq(0.0); // -10 at 0 Hz, -20 at 2 MHz
    } else if (change == "drag") {
        LimitPoint moved = line.points().at(1);
        moved.level = -40;
        line.replacePoint(1, moved);
    } else if (change == "restore") {
        LimitMarkerBase other;
        other.appendPoint(point(1e6, -40));
        other.appendPoint(point(2e6, -40));
        LimitLineState state;
        other.saveState(state);
        line.restoreState(state);
    } else if (change == "clear") {
        line.clear();
    } else if (change == "invalidate") {
        line.invalidateCache();
    }
    QVERIFY(cleared.count() >= 1);
    // Has to be checked before the next lineValue, which may fill the cache again.
    QCOMPARE(line.cachedValueCount(), 0);
    QCOMPARE(line.lineValue(1.5e6), after);
}

void tst_LimitMarker::lineValueOutsideTheLine()
{
    LimitMarkerBase line;
    line.appendPoint(point(1e6, -10));
    line.appendPoint(point(2e6, -20));
    // A recognisable start value: valueAt must return false without writing to its output.
    double value = 123;
    QVERIFY(!line.valueAt(3e6, value));
    QCOMPARE(value, 123.0);
    // lineValue has no way to report failure, so it returns 0 outside the line, and this fallback
    // must not enter the cache.
    QCOMPARE(line.lineValue(3e6), 0.0);
    QCOMPARE(line.cachedValueCount(), 0);
}

void tst_LimitMarker::saveKeepsAtMostOneHundredPoints()
{
    LimitMarkerBase line;
    for (int i = 0; i < 120; ++i)
        line.insertPoint(point(120 - i, -i)); // inserted before the selected row
    QCOMPARE(line.pointCount(), 120);
    auto state = std::make_unique<LimitLineState>();
    line.saveState(*state);
    // The state keeps the true count of 120, though only the first 100 points come back;
    // restoreState must limit the count itself.
    QCOMPARE(state->pointCount, 120);
    QCOMPARE(state->points[99].number, 100);
    QCOMPARE(state->points[99].frequency, line.points().at(99).frequency);

    LimitMarkerBase restored;
    restored.restoreState(*state);
    QCOMPARE(restored.pointCount(), 100);
    QCOMPARE(frequencies(restored), frequencies(line).mid(0, 100));
}

void tst_LimitMarker::restoreFollowsTheNumbering_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("all in sequence") << 3 << QVector<int>{1, 2, 3} << 1 << 3 << 1;
    // Slot i must carry number i + 1. The 7 in the third slot ends the restore, although 4 and 5
    // would fit again, and leaves two points. Selected row 4 is then brought down to the last row,
    // 1.
    QTest::newRow("third slot out of sequence") << 5 << QVector<int>{1, 2, 7, 4, 5} << 4 << 2 << 1;
    QTest::newRow("first slot not 1") << 3 << QVector<int>{2, 3, 4} << 0 << 0 << 0;
    QTest::newRow("count shorter than the slots") << 2 << QVector<int>{1, 2, 3} << 0 << 2 << 0;
    QTest::newRow("zero count") << 0 << QVector<int>{1, 2} << 0 << 0 << 0;
    QTest::newRow("negative row") << 2 << QVector<int>{1, 2} << -3 << 2 << 0;
}

void tst_LimitMarker::restoreFollowsTheNumbering()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, numbers);
    QFETCH(int, selected);
    auto state = std::make_unique<LimitLineState>();
    state->pointCount = count;
    state->selectedRow = selected;
    for (int i = 0; i < numbers.size(); ++i) {
        state->points[i] = point(1e6 * (i + 1), -i);
        state->points[i].number = numbers.at(i);
    }
    LimitMarkerBase line;
    // This point must vanish in all the rows, including those that restore nothing.
    line.appendPoint(point(42, 42));
    line.restoreState(*state);
    QTEST(line.pointCount(), "points");
    QTEST(line.selectedRow(), "rowAfter");
}

void tst_LimitMarker::zeroSpanRoundTripKeepsFrequencies()
{
    ModeBundle bundle;
    bundle.setAxis(0, 10e6);
    LimitMarker line(&bundle.data);
    line.setUpper(false);
    QVector<LimitPoint> made;
    for (double f : {1e6, 3e6, 2.5e6}) {
        LimitPoint p = point(f, -20);
        line.refreshPointTags(p);
        made.append(p);
    }

    bundle.frequency.setCenter(2e6);
    bundle.setZeroSpan(1e7);
    QVERIFY(bundle.frequency.isZeroSpan());
    line.setPoints(made);
    // In zero span the axis is time, here 0 to 1e7. A point below the centre of 2 MHz goes to its
    // start and one above to its end: 1 MHz becomes 0, while 3 and 2.5 MHz both become 1e7.
    QCOMPARE(frequencies(line), (QVector<double>{0.0, 1e7, 1e7}));
    for (const LimitPoint &p : line.points()) {
        QCOMPARE(int(p.flag), 1);
        QCOMPARE(int(p.state), 0); // the line's role
    }

    bundle.frequency.setSpan(10e6);
    QVERIFY(!bundle.frequency.isZeroSpan());
    const QVector<LimitPoint> carried = line.points();
    line.setPoints(carried);
    // Two points shared the time 1e7, yet they come back as 3 and 2.5 MHz. The original frequency
    // therefore has to travel with the point, as it cannot be worked out from the time.
    QCOMPARE(frequencies(line), (QVector<double>{1e6, 3e6, 2.5e6}));
    for (const LimitPoint &p : line.points())
        QCOMPARE(int(p.flag), 0);
}

void tst_LimitMarker::pointsMadeInZeroSpanAreTagged()
{
    ModeBundle bundle;
    bundle.setAxis(0, 10e6);
    bundle.frequency.setCenter(3e6);
    bundle.setZeroSpan(1e6);
    LimitMarker line(&bundle.data);
    line.appendPoint(point(5e5, -10));
    // Editing the value must leave the point tagged for zero span: flag 1, and factor holding the
    // centre frequency of 3 MHz.
    QVERIFY(line.setSelectedFreq(2.5e5));
    const LimitPoint p = line.points().first();
    QCOMPARE(int(p.flag), 1);
    QCOMPARE(p.factor, 3e6);
    // The state is the line's role: 1 for upper, which a new line has by default, and 0 for lower.
    QCOMPARE(int(p.state), 1);
}

void tst_LimitMarker::paintPlacesPointsOnThePlot()
{
    ModeBundle bundle;
    bundle.setAxis(0, 10e6);
    LimitMarker line(&bundle.data);
    line.setColor(Qt::red);
    line.appendPoint(point(5e6, -50));
    line.appendPoint(point(2e6, -20));
    line.setFrequencyShift(1e6);
    line.setAmplitudeShift(-10);

    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    line.paint(&painter, QRect(10, 10, 101, 101));
    painter.end();

    // Sorted by frequency, renumbered in list order, shifted by 1 MHz and -10 dB.
    QCOMPARE(line.sortedPoints().first().number, 2);
    const QVector<QPointF> drawn = line.screenPoints();
    QCOMPARE(drawn.size(), 2);
    // 2 MHz plus the shift is 3 of 10 MHz, and 0.3 * 101 pixels is 30.3; -20 less 10 is -30 of 100
    // dB, again 30.3. The other point gives 0.6 * 101 = 60.6.
    QCOMPARE(drawn.at(0), QPointF(30.3, 30.3));
    QCOMPARE(drawn.at(1), QPointF(60.6, 60.6));
    // Drawn relative to the rectangle's corner.
    QCOMPARE(QColor(image.pixel(10 + 45, 10 + 45)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::black));
}

void tst_LimitMarker::hitPointsOnlyWhileSweepingContinuously()
{
    ModeBundle bundle;
    bundle.setAxis(0, 10e6);
    LimitMarker line(&bundle.data);
    line.appendPoint(point(5e6, -50));
    // With a null painter nothing is drawn, but the pixel positions are still worked out.
    line.paint(nullptr, QRect(0, 0, 101, 101));
    QCOMPARE(line.hitPoints().size(), 1);

    bundle.sweep.setSingle(true);
    line.appendPoint(point(6e6, -50));
    line.paint(nullptr, QRect(0, 0, 101, 101));
    QCOMPARE(line.screenPoints().size(), 2);
    // In single sweep the screen points follow the new list, while the hit points stay those of
    // the last continuous paint.
    QCOMPARE(line.hitPoints().size(), 1);
}

void tst_LimitMarker::copyTakesPointsRoleAndColour()
{
    ModeBundle bundle;
    LimitMarker line(&bundle.data);
    line.setUpper(false);
    line.setColor(Qt::blue);
    line.setPassed(true);
    line.appendPoint(point(1e6, -10));
    const LimitMarker copy(line);
    // The copy does not join the original's parent, so whoever makes it has to manage its
    // lifetime.
    QCOMPARE(copy.parent(), nullptr);
    QVERIFY(!copy.isUpper());
    QCOMPARE(copy.color(), QColor(Qt::blue));
    QVERIFY(copy.passed());
    QCOMPARE(frequencies(copy), QVector<double>{1e6});
}

void tst_LimitMarker::theModesAntennaLineDropsItsCacheOnRefresh()
{
    AnalyseMode mode;
    // The cast is checked because the test needs the point list and cache of LimitMarkerBase. The
    // line is a child of the mode and must not be deleted here.
    auto *line = dynamic_cast<LimitMarkerBase *>(mode.antennaLine());
    QVERIFY(line);
    QCOMPARE(line->parent(), &mode);
    line->appendPoint(point(1e6, 10));
    line->appendPoint(point(3e6, 20));
    QCOMPARE(line->lineValue(2e6), 15.0);
    QCOMPARE(line->cachedValueCount(), 1);
    mode.refreshAntennaLine();
    QCOMPARE(line->cachedValueCount(), 0);
    // With a line the far-field measurement can be chosen.
    mode.radiationAntMenuSlot(1);
    QVERIFY(mode.isRadiationMeasEnabled());
}

QTEST_MAIN(tst_LimitMarker)
#include "tst_limitmarker.moc"
