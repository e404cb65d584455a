/*
 * Exercises EMIPeakSignal, which holds one emission's frequency, found amplitude, a level per
 * detector and the margins against limit lines. Each test builds a fresh EmiModeFixture and makes
 * its signals and lines from that fixture's bundle. Levels enter either directly through setLevel
 * or the way a receiver delivers them, with startMeasure naming the detector and takeReading
 * storing the value. Frequency is set before setLimit, because the limit is looked up at the
 * signal's frequency. The results are then read back as numbers, as shown text, as an over-limit
 * verdict and through the sort predicates.
 */
#include "analysis/limit/limitmarker.h"
#include "emi/emimeasdetect.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// NaN stands for "never measured" in the data rows. It compares unequal even to itself, so the
// code has to test for it with std::isnan.
const double unmeasured = std::numeric_limits<double>::quiet_NaN();

// A level of NaN leaves the level unmeasured.
void setLevelOfKey(EMIPeakSignal &s, int key, double level)
{
    if (std::isnan(level))
        return;
    // Keys 1 to 3 sort by level and 4 to 6 by delta, both in the order Peak, QPeak, Average, so
    // the remainder picks the detector: key 5 gives (5 - 1) % 3 = 1, QPeak. Call it with keys 1 to
    // 6 only; key 0 would give -1 and fall through to Average.
    switch ((key - 1) % 3) {
    case 0:
        s.setLevel(EmiDetector::Peak, AmptVariant(level, AmptVariant::Dbm));
        break;
    case 1:
        s.setLevel(EmiDetector::QPeak, AmptVariant(level, AmptVariant::Dbm));
        break;
    default:
        s.setLevel(EmiDetector::Average, AmptVariant(level, AmptVariant::Dbm));
        break;
    }
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name, which then runs once per row.
class tst_EMIPeakSignal : public QObject
{
    Q_OBJECT

private slots:
    void newSignalShowsDashes();
    void measuredPeakAgainstItsLimit();
    void eachDetectorAgainstItsOwnLine_data();
    void eachDetectorAgainstItsOwnLine();
    void unknownMeasuringDetectorStoresNothing();
    void copyKeepsUnmeasuredLevels();
    void pointLossRaisesEveryDetectorsReading();
    void ordering_data();
    void ordering();
    void startMeasureMovesTheAppliedMeterFrequency();
    void plotPointOnTheLogarithmicAxis();
};

void tst_EMIPeakSignal::newSignalShowsDashes()
{
    // The fixture is declared first here and in the other tests, so it is destroyed last and
    // outlives the signals and lines built on its bundle.
    EmiModeFixture f;
    const EMIPeakSignal s(f.bundle());
    const QStringList texts = {s.levelText(EmiDetector::Peak),  s.levelText(EmiDetector::QPeak),  s.levelText(EmiDetector::Average),
                               s.deltaText(EmiDetector::Peak), s.deltaText(EmiDetector::QPeak), s.deltaText(EmiDetector::Average)};
    QCOMPARE(texts, QStringList({"---", "---", "---", "---", "---", "---"}));
    // The dashes stand for an invalid level, not for some very low number, so callers can test
    // isValid().
    QVERIFY(!s.level(EmiDetector::Peak).isValid());
    // The map has an entry for each of the three detectors before anything is measured.
    QCOMPARE(s.measured.keys(), QList<int>({0, 1, 2}));
}

void tst_EMIPeakSignal::measuredPeakAgainstItsLimit()
{
    EmiModeFixture f;
    f.mode->ampt()->setUnitIndex(AmptVariant::Dbm);
    LimitMarker line(f.bundle());
    // Two points at the same level make a flat line, so the limit at 10 MHz is -50 dBm however the
    // points are interpolated.
    line.setPoints(
        {LimitMarkerBase::makePoint(1e6, -50.0), LimitMarkerBase::makePoint(1e8, -50.0)});
    EMIPeakSignal s(f.bundle());
    s.setFrequency(1e7);
    s.setAmplitude(AmptVariant(-40.0, AmptVariant::Dbm));
    s.setLimit({&line, nullptr, nullptr});
    QVERIFY(s.hasLimit);
    // No detector has been measured yet, so this verdict comes from the found amplitude alone: -40
    // dBm lies 10 dB above the line.
    QVERIFY(s.overLimit);
    QCOMPARE(s.limitLevel().toDouble(), -50.0);

    s.measured[0] = true;
    s.setLevel(EmiDetector::Peak, AmptVariant(-45.0, AmptVariant::Dbm));
    // The delta is level minus limit, -45 - (-50) = 5, positive when over. It follows the measured
    // level, not the amplitude of -40, which would give 10.
    QCOMPARE(s.delta(EmiDetector::Peak).toDouble(), 5.0);
    QCOMPARE(s.deltaText(EmiDetector::Peak), QStringLiteral("5.00 dB"));
    QCOMPARE(s.levelText(EmiDetector::Peak), AmptVariant(-45.0, AmptVariant::Dbm).toString(AmptVariant::Dbm));
    QCOMPARE(s.levelText(EmiDetector::QPeak), QStringLiteral("---"));

    // Outside the line the signal has no limit and no delta to show.
    s.setFrequency(1e9);
    // The line ends at 100 MHz and the signal now sits at 1 GHz. The Peak level of -45 dBm is
    // still stored, yet without a limit its delta must go back to dashes.
    s.setLimit({&line, nullptr, nullptr});
    QVERIFY(!s.hasLimit);
    QVERIFY(!s.overLimit);
    QCOMPARE(s.deltaText(EmiDetector::Peak), QStringLiteral("---"));
}

// The example project's lines at 402 MHz in dBuV: Peak 52.68, QPeak 10 dB
// and Average 20 dB lower. A steady 50 dBuV emission reads the same with
// every detector: under the Peak line, over the other two.
void tst_EMIPeakSignal::eachDetectorAgainstItsOwnLine_data()
{
    // Detectors are numbered 0 Peak, 1 QPeak, 2 Average; the deltas column follows the same order.
    QTest::addColumn<int>("foundBy"); // the detector of the trace it was found on
    QTest::addColumn<double>("peakDbuv");
    QTest::addColumn<double>("qpeakDbuv");
    QTest::addColumn<double>("averageDbuv");
    QTest::addColumn<QStringList>("deltas");
    QTest::addColumn<bool>("over");

    QTest::newRow("steady emission found on the Peak trace")
        << 0 << 50.0 << 50.0 << 50.0
        << QStringList({"-2.68 dB", "7.32 dB", "17.32 dB"}) << true;
    QTest::newRow("steady emission found on the Average trace")
        << 2 << 50.0 << 50.0 << 50.0
        << QStringList({"-2.68 dB", "7.32 dB", "17.32 dB"}) << true;
    // Against lines at 52.68, 42.68 and 32.68 dBuV the margins are 55 - 52.68 = 2.32, 40 - 42.68 =
    // -2.68 and 30 - 32.68 = -2.68. One detector over its line is enough for the whole signal to
    // count as over.
    QTest::newRow("impulsive emission, only its Peak over")
        << 0 << 55.0 << 40.0 << 30.0
        << QStringList({"2.32 dB", "-2.68 dB", "-2.68 dB"}) << true;
    // The list shows a margin to 0.01 dB: 0.004 dB above the line shows as
    // 0.00 dB and is no excess; 0.01 dB is.
    QTest::newRow("Peak on its line to within the shown resolution")
        << 0 << 52.684 << 40.0 << 30.0
        << QStringList({"0.00 dB", "-2.68 dB", "-2.68 dB"}) << false;
    QTest::newRow("Peak over its line by the shown resolution")
        << 0 << 52.69 << 40.0 << 30.0
        << QStringList({"0.01 dB", "-2.68 dB", "-2.68 dB"}) << true;
    QTest::newRow("every detector under its line")
        << 1 << 50.0 << 40.0 << 30.0
        << QStringList({"-2.68 dB", "-2.68 dB", "-2.68 dB"}) << false;
}

void tst_EMIPeakSignal::eachDetectorAgainstItsOwnLine()
{
    QFETCH(int, foundBy);
    QFETCH(double, peakDbuv);
    QFETCH(double, qpeakDbuv);
    QFETCH(double, averageDbuv);
    QFETCH(QStringList, deltas);
    QFETCH(bool, over);

    // In a 50 ohm system 0 dBm is 107 dBuV, so the Peak line of 52.68 dBuV becomes -54.32 dBm.
    const double dbuvPerDbm = 107.0;
    const double peakLine = 52.68 - dbuvPerDbm;
    EmiModeFixture f;
    f.mode->ampt()->setUnitIndex(AmptVariant::Dbm);
    LimitMarker peak(f.bundle()), qpeak(f.bundle()), average(f.bundle());
    const double lineLevels[] = {peakLine, peakLine - 10.0, peakLine - 20.0};
    LimitMarker *lines[] = {&peak, &qpeak, &average};
    for (int d = 0; d < 3; ++d)
        lines[d]->setPoints({LimitMarkerBase::makePoint(30e6, lineLevels[d]),
                             LimitMarkerBase::makePoint(1e9, lineLevels[d])});

    EMIPeakSignal s(f.bundle());
    s.setFrequency(402e6);
    s.detector = EmiDetector(foundBy);
    const double found[] = {peakDbuv, qpeakDbuv, averageDbuv};
    // The trace it was found on reads it under that trace's line.
    s.setAmplitude(AmptVariant(std::min(found[foundBy], lineLevels[foundBy] + dbuvPerDbm - 0.1) -
                                   dbuvPerDbm,
                               AmptVariant::Dbm));
    s.setLimit({&peak, &qpeak, &average});
    // Proves the starting point: a true verdict further down can then only come from the levels
    // set below.
    QVERIFY(!s.overLimit);
    s.measured = {{0, true}, {1, true}, {2, true}};
    s.setLevel(EmiDetector::Peak, AmptVariant(peakDbuv - dbuvPerDbm, AmptVariant::Dbm));
    s.setLevel(EmiDetector::QPeak, AmptVariant(qpeakDbuv - dbuvPerDbm, AmptVariant::Dbm));
    s.setLevel(EmiDetector::Average, AmptVariant(averageDbuv - dbuvPerDbm, AmptVariant::Dbm));

    QCOMPARE(QStringList({s.deltaText(EmiDetector::Peak), s.deltaText(EmiDetector::QPeak), s.deltaText(EmiDetector::Average)}), deltas);
    QCOMPARE(s.overLimit, over);
    // The verdict per detector must agree with the text the user sees, so a delta that rounds to
    // 0.00 dB does not count as over.
    for (int d = 0; d < 3; ++d)
        QCOMPARE(s.isOverLimit(EmiDetector(d)), !deltas.at(d).startsWith(QLatin1Char('-')) &&
                                       deltas.at(d) != QLatin1String("0.00 dB"));

    // A copy keeps the verdict, and the lines given again leave it as it is.
    EMIPeakSignal copy(s);
    // Giving the lines again must not fall back to the found amplitude. In the first row that
    // amplitude is under the Peak line, so a verdict taken from it would flip to false.
    copy.setLimit({&peak, &qpeak, &average});
    QCOMPARE(copy.deltaText(EmiDetector::QPeak), deltas.at(1));
    QCOMPARE(copy.overLimit, over);
}

void tst_EMIPeakSignal::unknownMeasuringDetectorStoresNothing()
{
    EmiModeFixture f;
    EMIPeakSignal s(f.bundle());
    EMIMeasDetect record;
    // Matches none of the detector numbers 0 to 2.
    record.type = 7;
    s.startMeasure(record);
    s.takeReading(-30.0);
    // The measurement still ends although the reading has nowhere to go, so code waiting on
    // levelDone() does not wait forever.
    QVERIFY(s.levelDone());
    QVERIFY(!s.level(EmiDetector::Peak).isValid());
    QVERIFY(!s.level(EmiDetector::QPeak).isValid());
    QVERIFY(!s.level(EmiDetector::Average).isValid());

    // The same signal must remain usable: a valid type afterwards stores its reading under QPeak
    // and nowhere else.
    record.type = 1;
    s.startMeasure(record);
    s.takeReading(-30.0);
    QCOMPARE(s.level(EmiDetector::QPeak).toDouble(), -30.0);
    QVERIFY(!s.level(EmiDetector::Peak).isValid());
}

void tst_EMIPeakSignal::copyKeepsUnmeasuredLevels()
{
    EmiModeFixture f;
    EMIPeakSignal s(f.bundle());
    s.row = 4;
    s.shown = true;
    s.setLevel(EmiDetector::Average, AmptVariant(-61.0, AmptVariant::Dbm));
    const EMIPeakSignal copy(s);
    EMIPeakSignal assigned(f.bundle());
    assigned = s;
    // The cast gives both pointers the same type, without which the braced list has no single
    // element type to deduce. The loop holds copy construction and assignment to the same rules.
    for (const EMIPeakSignal *c : {&copy, static_cast<const EMIPeakSignal *>(&assigned)}) {
        // An unmeasured level must stay invalid in the copy and not turn into a valid zero.
        QVERIFY(!c->level(EmiDetector::Peak).isValid());
        QVERIFY(!c->delta(EmiDetector::Peak).isValid());
        QCOMPARE(c->level(EmiDetector::Average).toDouble(), -61.0);
        QCOMPARE(c->row, 4);
        QVERIFY(c->shown);
    }
}

// The receiver reads a signal at a scan point 60 kHz from the emission: its
// 120 kHz filter passes the emission 3 dB down there, whatever the detector.
void tst_EMIPeakSignal::pointLossRaisesEveryDetectorsReading()
{
    EmiModeFixture f;
    EMIPeakSignal s(f.bundle());
    // Half the power, about 3.01 dB. The loss is added back to each reading, so a raw -63.01 is
    // stored as -60.
    const double lossDb = 10.0 * std::log10(2.0);
    s.setPointLoss(lossDb);
    const double readings[3] = {-60.0 - lossDb, -68.0 - lossDb, -75.0 - lossDb};
    for (int d = 0; d < 3; ++d) {
        EMIMeasDetect record;
        record.type = d;
        // Each start redirects the next reading to another detector; the levels stored before it
        // and the point loss must survive.
        s.startMeasure(record);
        s.takeReading(readings[d]);
    }
    // QCOMPARE compares doubles with a small relative tolerance, which absorbs the rounding left
    // by subtracting and adding the loss.
    QCOMPARE(s.level(EmiDetector::Peak).toDouble(), -60.0);
    QCOMPARE(s.level(EmiDetector::QPeak).toDouble(), -68.0);
    QCOMPARE(s.level(EmiDetector::Average).toDouble(), -75.0);
    const EMIPeakSignal copy(s);
    QCOMPARE(copy.pointLoss(), lossDb);
    // A loss is never a gain, nor anything but a number.
    s.setPointLoss(-2.0);
    QCOMPARE(s.pointLoss(), 0.0);
    s.setPointLoss(std::nan(""));
    QCOMPARE(s.pointLoss(), 0.0);
}

void tst_EMIPeakSignal::ordering_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("a"); // frequency, level or dwell time of the key
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("aHasLimit");
    QTest::addColumn<bool>("bHasLimit");
    QTest::addColumn<bool>("greater");
    QTest::addColumn<bool>("less");

    QTest::newRow("frequency") << 0 << 2e6 << 1e6 << false << false << true << false;
    QTest::newRow("equal frequency") << 0 << 1e6 << 1e6 << false << false << false << false;
    QTest::newRow("peak level") << 1 << -40.0 << -30.0 << false << false << false << true;
    QTest::newRow("qpeak level") << 2 << -20.0 << -30.0 << false << false << true << false;
    QTest::newRow("average level") << 3 << -20.0 << -20.0 << false << false << false << false;
    // Even -150 dBm ranks above a level never taken.
    QTest::newRow("unmeasured below measured")
        << 1 << unmeasured << -150.0 << false << false << false << true;
    QTest::newRow("measured above unmeasured")
        << 3 << -150.0 << unmeasured << false << false << true << false;
    QTest::newRow("both unmeasured")
        << 2 << unmeasured << unmeasured << false << false << false << false;
    QTest::newRow("peak delta") << 4 << -40.0 << -30.0 << true << true << false << true;
    // A signal without a delta comes last whichever way the list is sorted.
    QTest::newRow("qpeak delta, first without limit")
        << 5 << -20.0 << -30.0 << false << true << false << false;
    // Both predicates return true here, since first is the one with a delta and must lead in
    // either sort direction. The two are therefore not mirror images for delta keys.
    QTest::newRow("qpeak delta, second without limit")
        << 5 << -40.0 << -30.0 << true << false << true << true;
    QTest::newRow("peak delta, first never measured")
        << 4 << unmeasured << -30.0 << true << true << false << false;
    QTest::newRow("average delta, second never measured")
        << 6 << 20.0 << unmeasured << true << true << true << true;
    QTest::newRow("qpeak delta, neither measured")
        << 5 << unmeasured << unmeasured << true << true << false << false;
    QTest::newRow("average delta, neither with limit")
        << 6 << -20.0 << -30.0 << false << false << false << false;
    QTest::newRow("dwell time") << 7 << 1e6 << 5e6 << false << false << false << true;
    // An unknown key must still give a callable predicate, one that puts neither signal first.
    QTest::newRow("no such key") << 8 << 1.0 << 2.0 << false << false << false << false;
}

void tst_EMIPeakSignal::ordering()
{
    QFETCH(int, key);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, aHasLimit);
    QFETCH(bool, bHasLimit);
    QFETCH(bool, greater);
    QFETCH(bool, less);

    EmiModeFixture f;
    EMIPeakSignal first(f.bundle());
    EMIPeakSignal second(f.bundle());
    LimitMarker line(f.bundle());
    // With the line at 0 dBm a delta equals its level in number, so the same a and b serve for
    // both level and delta keys.
    line.setPoints({LimitMarkerBase::makePoint(1e6, 0.0), LimitMarkerBase::makePoint(1e8, 0.0)});
    // The same line for all three detectors lets one setup serve whichever detector the key
    // selects.
    const QVector<LimitMarker *> lines = {&line, &line, &line};
    const QVector<LimitMarker *> none = {nullptr, nullptr, nullptr};
    first.setFrequency(1e7);
    second.setFrequency(1e7);
    first.setLimit(aHasLimit ? lines : none);
    second.setLimit(bHasLimit ? lines : none);
    if (key == 0) {
        first.setFrequency(a);
        second.setFrequency(b);
    } else if (key == 7) {
        // One record is reused with a changed dwell time. If the first signal followed the shared
        // record instead of its value at the start, both would compare equal and the row would
        // fail.
        EMIMeasDetect record;
        record.dwellTime = TimeVariant(a, TimeVariant::Ns);
        first.startMeasure(record);
        record.dwellTime = TimeVariant(b, TimeVariant::Ns);
        second.startMeasure(record);
    } else if (key <= 6) {
        setLevelOfKey(first, key, a);
        setLevelOfKey(second, key, b);
    }
    QCOMPARE(EMIPeakSignal::greaterFunction(key)(first, second), greater);
    QCOMPARE(EMIPeakSignal::lessFunction(key)(first, second), less);
    // Never both ways round: the list's sort relies on it.
    QVERIFY(!(EMIPeakSignal::greaterFunction(key)(first, second) &&
              EMIPeakSignal::greaterFunction(key)(second, first)));
    // Where only one of the two has a delta it comes first both ways round.
    const bool deltaKey = key >= 4 && key <= 6;
    // Either a missing limit or a missing level leaves a signal without a delta, so a difference
    // in one of them marks the special case.
    const bool oneWithout = aHasLimit != bHasLimit || std::isnan(a) != std::isnan(b);
    if (deltaKey && oneWithout)
        QCOMPARE(EMIPeakSignal::lessFunction(key)(second, first), !greater);
    else
        QCOMPARE(EMIPeakSignal::lessFunction(key)(second, first), greater);
}

void tst_EMIPeakSignal::startMeasureMovesTheAppliedMeterFrequency()
{
    EmiModeFixture f;
    // Keeps the 30 MHz of the signal inside the span being swept.
    f.setRange(1e6, 1e9);
    EMIPeakSignal s(f.bundle());
    s.setFrequency(30e6);
    EMIMeasDetect record;
    record.type = 2;
    record.dwellTime = TimeVariant(20e6, TimeVariant::Ns);
    s.startMeasure(record);
    // Starting the measurement alone tunes the meter to the signal; no reading is needed for that.
    QCOMPARE(f.freq()->appliedMeterFreq().toDouble(), 30e6);
    QCOMPARE(s.measTime().toDouble(), 20e6);
    // The signal waits for its reading after the start.
    QVERIFY(!s.levelDone());
    s.takeReading(-33.0);
    QCOMPARE(s.level(EmiDetector::Average).toDouble(), -33.0);
}

void tst_EMIPeakSignal::plotPointOnTheLogarithmicAxis()
{
    EmiModeFixture f;
    f.setRange(1e6, 1e9);
    EMIPeakSignal s(f.bundle());
    // The geometric mean of the range ends, about 31.6 MHz. Its logarithm 7.5 lies midway between
    // 6 and 9, so the mark belongs at half of the 600 wide plot; a linear axis would put it near
    // the left edge.
    s.setFrequency(std::sqrt(1e6 * 1e9));
    s.setAmplitude(AmptVariant(-50.0, AmptVariant::Dbm));
    s.setOffset(20.0); // the mark stands at the level measured, not the corrected one
    const QPointF at = s.plotPoint(QRect(0, 0, 600, 300));
    // The expected 300 depends on the full width of the rectangle: QRect::right() is 599 here and
    // would give 299.5.
    QCOMPARE(at.x(), 300.0);
    QCOMPARE(at.y(), 150.0);
}

// Q_OBJECT is used in a .cpp file, so the generated moc code has to be included here, after the
// class is defined.
QTEST_MAIN(tst_EMIPeakSignal)
#include "tst_emipeaksignal.moc"
