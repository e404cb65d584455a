#include "core/device/devicelimits.h"
#include "measure/sem.h"
#include "measure/semside.h"
#include "model/settings/ampt.h"
#include "support/measurefixture.h"
#include "support/semsweepbench.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The emission mask's measurement against recording settings groups and
// synthetic sweeps: switching, the span and slices of a tick, the channel
// power, each side tested against its line, the peaks, the rows, and the
// ways a tick ends early.
namespace {

constexpr double SemmeasurementMHz = 1e6;

// A ramp whose level tells the index of its point: -100 dBm + index / 1000.
QVector<double> ramp(int n)
{
    QVector<double> points(n);
    for (int i = 0; i < n; ++i)
        points[i] = -100.0 + i / 1000.0;
    return points;
}

int indexOf(double level)
{
    return int(std::lround((level + 100.0) * 1000.0));
}

} // namespace

class TestSemMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchingOnPreparesTheSweep();
    void switchingOffEndsTheStandards();
    void defaultsSweep29MHz();
    void slicesStartWhereTheGeometrySays();
    void edgesOnPointsBelongToTheSegment();
    void channelPowerOfAFlatSweep();
    void sideAgainstItsLine_data();
    void sideAgainstItsLine();
    void relativeLineFromTheTotalPower_data();
    void relativeLineFromTheTotalPower();
    void peakFrequency_data();
    void peakFrequency();
    void rowTexts();
    void peakTextTellsNeighboursApart_data();
    void peakTextTellsNeighboursApart();
    void offsetWithoutWidthSendsAnEmptyRow();
    void sideWithoutPointsNeverPasses_data();
    void sideWithoutPointsNeverPasses();
    void noUsableOffsetSendsNothing();
    void skipFlagEndsTheFirstTick();
    void switchOffDuringAWaitSendsNothingMore();
    void noTickInsideAnother();

private:
    SEM *sem() const { return f->measure()->sem(); }

    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestSemMeasurement::init()
{
    DeviceLimits::restoreDefaults();
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestSemMeasurement::cleanup()
{
    if (f)
        sem()->semSwitchSlot(false);
    f.reset();
    sandbox.reset();
    DeviceLimits::restoreDefaults();
}

void TestSemMeasurement::switchingOnPreparesTheSweep()
{
    f->mode->frequency()->setScaleType(SwitchVariant(0));
    f->trace()->setState(StateTraceVariant::MaxHold);
    sem()->setRefLevel(-10.0);
    f->mode->ampt()->setRefLevel(AmptVariant(-30.0, AmptVariant::Dbm));
    QSignalSpy shown(sem(), &SEM::showWidget);
    QSignalSpy told(sem(), &SEM::showSem);
    sem()->semSwitchSlot(true);
    QVERIFY(f->mode->frequency()->scaleType().isLin());
    QCOMPARE(f->trace()->state().type(), int(StateTraceVariant::Refresh));
    QCOMPARE(f->mode->frequency()->center().toDouble(), 1.8e9);
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), -10.0);
    QCOMPARE(sem()->channelSlice(), QVector<double>(2, -1e20));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    QCOMPARE(told.count(), 1);

    sem()->semSwitchSlot(false);
    sem()->semSwitchSlot(false);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(0).toBool(), false);
}

void TestSemMeasurement::switchingOffEndsTheStandards()
{
    sem()->semSwitchSlot(true);
    sem()->setIeee80211bState(SwitchVariant(1));
    QVERIFY(sem()->ieee80211bState().isOn());
    f->measure()->disableDynamicMeasurements();
    QVERIFY(!sem()->semState().isOn());
    QVERIFY(!sem()->ieee80211bState().isOn());
    // The defaults are back.
    QCOMPARE(sem()->offsets().stopOf(4), 14.5 * SemmeasurementMHz);
}

void TestSemMeasurement::defaultsSweep29MHz()
{
    SemSweepBench bench(*f);
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QCOMPARE(f->span(), 29 * SemmeasurementMHz);
    QCOMPARE(sem()->measurementSpan(), 29 * SemmeasurementMHz);
    // The channel RBW and the span, then one RBW per offset.
    QCOMPARE(bench.commands.size(), 7);
    QCOMPARE(bench.rows.size(), 5);
    QCOMPARE(f->mode->bandwidth()->rbw().toDouble(), 10e3);
}

// 801 points over 29 MHz, 36.25 kHz apart with the centre at point 400:
// the channel's 5 MHz are points 332 to 468, and offset 0 (2.5 to 3.5 MHz)
// is points 304 to 331 below the centre and 469 to 496 above it, mirror
// images of each other. Point i lies at i / 800 of the span, as the
// instrument places it.
void TestSemMeasurement::slicesStartWhereTheGeometrySays()
{
    SemSweepBench bench(*f);
    bench.sweep = ramp;
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    const QVector<double> channel = sem()->channelSlice();
    QCOMPARE(channel.size(), 137);
    QCOMPARE(indexOf(channel.first()), 332);
    const QVector<double> lower = sem()->offsets().lowerSlice.value(0);
    const QVector<double> upper = sem()->offsets().upperSlice.value(0);
    QCOMPARE(lower.size(), 28);
    QCOMPARE(indexOf(lower.first()), 304);
    QCOMPARE(indexOf(lower.last()), 331);
    QCOMPARE(upper.size(), 28);
    QCOMPARE(indexOf(upper.first()), 469);
    QCOMPARE(indexOf(upper.last()), 496);
    // Offset 4 (12.5 to 14.5 MHz) reaches the ends of the sweep.
    QCOMPARE(indexOf(sem()->offsets().lowerSlice.value(4).first()), 0);
    QCOMPARE(indexOf(sem()->offsets().upperSlice.value(4).last()), 800);
}

// At 101 points over 25 MHz the points lie 250 kHz apart, and the edges of
// 2.5 to 3.5 MHz fall on points: both ends belong to the segment, on either
// side.
void TestSemMeasurement::edgesOnPointsBelongToTheSegment()
{
    // Offset 4 without width leaves a sweep of 25 MHz.
    sem()->selectOffset(4);
    sem()->setOffsetStopFreq(12.5 * SemmeasurementMHz);
    QVERIFY(f->mode->sweep()->setPoints(101));
    SemSweepBench bench(*f);
    bench.sweep = ramp;
    // The edit set the skip flag: the first tick only clears it.
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QCOMPARE(f->span(), 25 * SemmeasurementMHz);
    const QVector<double> lower = sem()->offsets().lowerSlice.value(0);
    const QVector<double> upper = sem()->offsets().upperSlice.value(0);
    QCOMPARE(lower.size(), 5);
    QCOMPARE(indexOf(lower.first()), 36);
    QCOMPARE(indexOf(lower.last()), 40);
    QCOMPARE(upper.size(), 5);
    QCOMPARE(indexOf(upper.first()), 60);
    QCOMPARE(indexOf(upper.last()), 64);
}

void TestSemMeasurement::channelPowerOfAFlatSweep()
{
    sem()->setChannelIBW(3.84 * SemmeasurementMHz);
    SemSweepBench bench(*f);
    QSignalSpy state(sem(), &SEM::showState);
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QVERIFY2(state.count() >= 1, "the mask showed no state after its tick");
    // Per hertz of the RBW filter's noise bandwidth: -38.93 dBm and
    // -104.77 dBm/Hz over the RBW itself.
    const double perNoiseBandwidth = 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    QVERIFY2(std::abs(sem()->channelTotalPwr().toDouble() + 38.93 + perNoiseBandwidth) < 0.005,
             qPrintable(QString::number(sem()->channelTotalPwr().toDouble())));
    QVERIFY2(std::abs(sem()->channelPsd().toDouble() + 104.77 + perNoiseBandwidth) < 0.005,
             qPrintable(QString::number(sem()->channelPsd().toDouble())));

    // Typed values stay, and nothing is told.
    sem()->setChannelTotalPwr(5.0);
    sem()->setChannelPsd(-70.0);
    state.clear();
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QCOMPARE(sem()->channelTotalPwr().toDouble(), 5.0);
    QCOMPARE(sem()->channelPsd().toDouble(), -70.0);
    QCOMPARE(state.count(), 0);
}

// An absolute mask from -10 dBm to -15 dBm. Five points from a fifth of
// the side's width to its edge meet the line at -11, -12, -13, -14 and
// -15 dBm; five points from edge to edge at -10, -11.25, ... -15 dBm.
void TestSemMeasurement::sideAgainstItsLine_data()
{
    QTest::addColumn<QVector<double>>("points");
    QTest::addColumn<double>("firstPosition");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<int>("examined");
    QTest::addColumn<int>("peakIndex");
    QTest::addColumn<double>("peakLevel");
    QTest::newRow("on the line") << QVector<double>{-11, -12, -13, -14, -15} << 0.2 << 0.2 << true
                                 << true << 5 << 0 << -11.0;
    QTest::newRow("0.01 dB above at the second point")
        << QVector<double>{-20, -11.99, -30, -30, -30} << 0.2 << 0.2 << true << false << 2 << 1
        << -11.99;
    QTest::newRow("no later point is examined") << QVector<double>{-10.99, -20, -20, -20, -20}
                                                << 0.2 << 0.2 << true << false << 1 << 0 << -10.99;
    QTest::newRow("peak at the fifth point") << QVector<double>{-40, -40, -40, -40, -39} << 0.2
                                             << 0.2 << true << true << 5 << 4 << -39.0;
    QTest::newRow("edge to edge, on the line") << QVector<double>{-10, -11.25, -12.5, -13.75, -15}
                                               << 0.0 << 0.25 << true << true << 5 << 0 << -10.0;
    QTest::newRow("edge to edge, 0.01 dB above at the far edge")
        << QVector<double>{-10, -11.25, -12.5, -13.75, -14.99} << 0.0 << 0.25 << true << false << 5
        << 0 << -10.0;
    QTest::newRow("an empty side was not measured and fails")
        << QVector<double>{} << 0.0 << 0.25 << false << false << 0 << 0 << 0.0;
}

void TestSemMeasurement::sideAgainstItsLine()
{
    QFETCH(QVector<double>, points);
    QFETCH(double, firstPosition);
    QFETCH(double, step);
    QFETCH(bool, measured);
    QFETCH(bool, passed);
    QFETCH(int, examined);
    QFETCH(int, peakIndex);
    QFETCH(double, peakLevel);
    const SemSide side = SemSide::evaluate(points, firstPosition, step, -10.0, -15.0);
    QCOMPARE(side.measured, measured);
    QCOMPARE(side.passed, passed);
    QCOMPARE(side.examined, examined);
    QCOMPARE(side.peakIndex, peakIndex);
    QCOMPARE(side.peakLevel, peakLevel);
}

// A total power of 10 dBm and relative limits of -30 dB put the line at
// -20 dBm on both sides, whichever quantity is the reference.
void TestSemMeasurement::relativeLineFromTheTotalPower_data()
{
    QTest::addColumn<bool>("totalPowerReference");
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("passed");
    QTest::newRow("PSD, on the line") << false << -20.0 << true;
    QTest::newRow("PSD, above it") << false << -19.99 << false;
    QTest::newRow("total power, on the line") << true << -20.0 << true;
    QTest::newRow("total power, above it") << true << -19.99 << false;
}

void TestSemMeasurement::relativeLineFromTheTotalPower()
{
    QFETCH(bool, totalPowerReference);
    QFETCH(double, level);
    QFETCH(bool, passed);
    sem()->setPassfailMask(false);
    sem()->setChannelMeasRefType(totalPowerReference);
    sem()->setChannelTotalPwr(10.0);
    sem()->setRelStart(-30.0);
    sem()->setRelStop(-30.0);
    SemSweepBench bench(*f);
    bench.sweep = [level](int n) { return QVector<double>(n, level); };
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QCOMPARE(sem()->lowerPassFail().value(0).isOn(), passed);
    QCOMPARE(sem()->upperPassFail().value(0).isOn(), passed);
}

// Offset 0's upper side holds points 469 to 496 of the 801, its lower side
// their mirror images 331 down to 304. A peak is reported at the frequency
// of the point that holds it, point i at 1.8 GHz - 14.5 MHz + i x 29 MHz / 800.
void TestSemMeasurement::peakFrequency_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("first point above the carrier") << 469;
    QTest::newRow("fifth point") << 473;
    QTest::newRow("outermost point") << 496;
}

void TestSemMeasurement::peakFrequency()
{
    QFETCH(int, point);
    SemSweepBench bench(*f);
    bench.sweep = [point](int n) {
        QVector<double> points(n, -80.0);
        points[point] = -50.0;
        points[n - 1 - point] = -50.0;
        return points;
    };
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    const auto ghzOf = [](int i) { return (1.8e9 - 14.5e6 + i * 29e6 / 800) / 1e9; };
    QCOMPARE(sem()->offsets().upperPeakLevel.value(0), -50.0);
    QCOMPARE(sem()->offsets().lowerPeakLevel.value(0), -50.0);
    const double upper = sem()->offsets().upperPeakFreq.value(0);
    const double lower = sem()->offsets().lowerPeakFreq.value(0);
    QVERIFY2(std::abs(upper - ghzOf(point)) < 1e-12, qPrintable(QString::number(upper, 'f', 9)));
    QVERIFY2(std::abs(lower - ghzOf(800 - point)) < 1e-12,
             qPrintable(QString::number(lower, 'f', 9)));
}

// The first points of offset 0, 304 below and 469 above the carrier of
// 1.8002 GHz, at 1.79672 and 1.80270125 GHz; the points lie 36.25 kHz apart
// and the peak columns keep the 10 kHz digit.
void TestSemMeasurement::rowTexts()
{
    sem()->setCenterFreq(1.8002e9);
    SemSweepBench bench(*f);
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QCOMPARE(bench.rows.size(), 5);
    QCOMPARE(bench.rows.first().first, 1);
    QCOMPARE(bench.rows.first().second,
             (QStringList{"2.500 MHz", "3.500 MHz", "10 kHz", "1.79672 GHz", "-60.000    ",
                          "1.80270 GHz", "-60.000    "}));
    QCOMPARE(bench.rows.at(1).first, 2);
    QCOMPARE(bench.rows.at(1).second.mid(0, 3), (QStringList{"3.500 MHz", "7.500 MHz", "30 kHz"}));
}

// A peak on a point and one on the point beside it read as two frequencies,
// each within half a spacing of where its point lies, at any point count.
void TestSemMeasurement::peakTextTellsNeighboursApart_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("101 points, 290 kHz apart") << 101;
    QTest::newRow("801 points, 36.25 kHz apart") << 801;
    QTest::newRow("1001 points, 29 kHz apart") << 1001;
}

void TestSemMeasurement::peakTextTellsNeighboursApart()
{
    QFETCH(int, points);
    QVERIFY(f->mode->sweep()->setPoints(points));
    const double spacing = 29e6 / (points - 1);
    // The outermost point of offset 4 above the carrier, and the one inside it.
    const int outer = points - 1;
    QStringList texts;
    for (int peak : {outer, outer - 1}) {
        SemSweepBench bench(*f);
        bench.sweep = [peak](int n) {
            QVector<double> levels(n, -80.0);
            levels[peak] = -50.0;
            return levels;
        };
        if (peak == outer)
            QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
        else
            QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
        QVERIFY2(!bench.rows.isEmpty(), "the tick published no table row");
        const QStringList row = bench.rows.last().second;
        QCOMPARE(bench.rows.last().first, 5);
        QCOMPARE(row.size(), 7);
        const QString text = row.at(5);
        QVERIFY2(text.endsWith(QStringLiteral(" GHz")), qPrintable(text));
        const double hz = text.chopped(4).toDouble() * 1e9;
        const double truth = 1.8e9 - 14.5e6 + peak * spacing;
        QVERIFY2(
            std::abs(hz - truth) <= spacing / 2,
            qPrintable(QStringLiteral("%1 for a point at %2 Hz").arg(text).arg(truth, 0, 'f', 0)));
        texts << text;
    }
    QVERIFY2(texts.at(0) != texts.at(1), qPrintable(texts.join(QStringLiteral(" and "))));
}

void TestSemMeasurement::offsetWithoutWidthSendsAnEmptyRow()
{
    sem()->selectOffset(4);
    sem()->setOffsetStopFreq(12.5 * SemmeasurementMHz);
    QCOMPARE(sem()->offsets().stopOf(4), 12.5 * SemmeasurementMHz);
    SemSweepBench bench(*f);
    // The edit set the skip flag: the first tick only clears it.
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QVERIFY2(
        bench.rows.isEmpty(),
        qPrintable(
            QStringLiteral("%1 table row(s) published, none expected").arg(bench.rows.size())));
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QCOMPARE(f->span(), 25 * SemmeasurementMHz);
    QCOMPARE(bench.rows.size(), 5);
    QCOMPARE(bench.rows.last().first, 5);
    QVERIFY2(bench.rows.last().second.isEmpty(),
             qPrintable(QStringLiteral("the last row holds: ") +
                        bench.rows.last().second.join(QStringLiteral(" | "))));
    QCOMPARE(bench.rows.at(3).second.size(), 7);
}

// The 3GPP base-station mask sweeps 25 MHz; its first offset, 2.5 to
// 2.7 MHz from the centre with a limit of -14 dBm, is narrower than the
// 250 kHz between two of 101 points, so no point of the sweep falls in it.
// A -5 dBm tone sits inside it on both sides. An offset without width
// holds no point at any point count. Neither may pass, nor keep the
// verdict of an earlier tick that measured it.
void TestSemMeasurement::sideWithoutPointsNeverPasses_data()
{
    QTest::addColumn<bool>("baseStationMask");
    QTest::addColumn<int>("pointsBefore");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("emptyRow");
    QTest::newRow("200 kHz offset at 101 points")
        << true << 0 << 101 << 0 << false;
    QTest::newRow("200 kHz offset at 101 points after a tick at 801")
        << true << 801 << 101 << 0 << false;
    QTest::newRow("start equal to stop after a measured tick")
        << false << 801 << 801 << 4 << true;
}

void TestSemMeasurement::sideWithoutPointsNeverPasses()
{
    QFETCH(bool, baseStationMask);
    QFETCH(int, pointsBefore);
    QFETCH(int, points);
    QFETCH(int, offset);
    QFETCH(bool, emptyRow);
    if (baseStationMask) {
        sem()->gppDuplexModeSwitchSlot(1);
        sem()->gppTransmissionSwitchSlot(true);
        sem()->threeGppPressSlot();
        QVERIFY(sem()->threeGppState().isOn());
        QCOMPARE(sem()->offsets().startOf(0), 2.5 * SemmeasurementMHz);
        QCOMPARE(sem()->offsets().stopOf(0), 2.7 * SemmeasurementMHz);
        QCOMPARE(sem()->offsets().absStart.value(0).toDouble(), -14.0);
    }
    SemSweepBench bench(*f);
    // A tick may only clear the flag an edit left; the next one measures.
    const auto measuredTick = [this, &bench] {
        bench.rows.clear();
        if (!bench.tick())
            return false;
        return !bench.rows.isEmpty() || (bench.tick() && !bench.rows.isEmpty());
    };
    sem()->semSwitchSlot(true);
    if (pointsBefore > 0) {
        QVERIFY(f->mode->sweep()->setPoints(pointsBefore));
        QVERIFY2(measuredTick(), "a tick that sends rows");
        QVERIFY(sem()->lowerPassFail().value(offset).isOn());
        QVERIFY(sem()->upperPassFail().value(offset).isOn());
    }
    if (emptyRow) {
        sem()->selectOffset(offset);
        sem()->setOffsetStopFreq(sem()->offsets().startOf(offset));
        QCOMPARE(sem()->offsets().stopOf(offset), sem()->offsets().startOf(offset));
    }
    QVERIFY(f->mode->sweep()->setPoints(points));
    bench.sweep = [this](int n) {
        QVector<double> levels(n, -60.0);
        const double centre = f->mode->frequency()->center().toDouble();
        const double span = f->span();
        const double spacing = span / (n - 1);
        for (double tone : {centre - 2.6 * SemmeasurementMHz, centre + 2.6 * SemmeasurementMHz})
            levels[int(std::lround((tone - (centre - span / 2)) / spacing))] = -5.0;
        return levels;
    };
    QVERIFY2(measuredTick(), "a tick that sends rows");
    // Nothing was measured in the offset, so it has no verdict either.
    const auto judged = [this, offset] {
        return QStringLiteral("offset %1: lower %2, upper %3 (measured, failed)")
            .arg(offset)
            .arg(QStringLiteral("%1/%2")
                     .arg(sem()->offsets().lowerMeasured.value(offset))
                     .arg(sem()->lowerPassFail().value(offset).isOn()))
            .arg(QStringLiteral("%1/%2")
                     .arg(sem()->offsets().upperMeasured.value(offset))
                     .arg(sem()->upperPassFail().value(offset).isOn()));
    };
    QVERIFY2(!sem()->lowerPassFail().value(offset).isOn() &&
                 !sem()->upperPassFail().value(offset).isOn() &&
                 !sem()->offsets().lowerMeasured.value(offset) &&
                 !sem()->offsets().upperMeasured.value(offset),
             qPrintable(QStringLiteral("expected neither side measured nor failed; ") + judged()));
    QStringList row;
    bool sent = false;
    for (const auto &numbered : qAsConst(bench.rows)) {
        if (numbered.first == offset + 1) {
            row = numbered.second;
            sent = true;
        }
    }
    QVERIFY2(sent, "a row for the offset");
    if (emptyRow) {
        QVERIFY2(row.isEmpty(),
                 qPrintable(QStringLiteral("expected an empty row, got %1 cell(s): \"%2\"")
                                .arg(row.size())
                                .arg(row.join(QStringLiteral("\", \"")))));
    } else {
        QCOMPARE(row.size(), 7);
        QCOMPARE(row.mid(3), (QStringList{"--", "--", "--", "--"}));
    }
}

void TestSemMeasurement::noUsableOffsetSendsNothing()
{
    sem()->setOffsetSwitches(false, false, false, false, false);
    QCOMPARE(sem()->measurementSpan(), 0.0);
    SemSweepBench bench(*f);
    const double spanBefore = f->span();
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QVERIFY2(bench.commands.isEmpty(), qPrintable(bench.commands.join(", ")));
    QVERIFY2(
        bench.rows.isEmpty(),
        qPrintable(
            QStringLiteral("%1 table row(s) published, none expected").arg(bench.rows.size())));
    QCOMPARE(f->span(), spanBefore);
    QCOMPARE(sem()->channelSlice(), QVector<double>(2, -1e20));
}

void TestSemMeasurement::skipFlagEndsTheFirstTick()
{
    SemSweepBench bench(*f);
    sem()->semSwitchSlot(true);
    sem()->setChannelSpan(4 * SemmeasurementMHz);
    QVERIFY(sem()->skipFlag());
    bench.commands.clear();
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QVERIFY2(bench.commands.isEmpty(), qPrintable(QStringLiteral("no command expected, sent: ") +
                                                  bench.commands.join(QStringLiteral(" | "))));
    QVERIFY2(
        bench.rows.isEmpty(),
        qPrintable(
            QStringLiteral("%1 table row(s) published, none expected").arg(bench.rows.size())));
    QVERIFY(!sem()->skipFlag());
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QCOMPARE(bench.rows.size(), 5);
}

// Offset 2's RBW is the fifth command of a tick; its wait is ended by the
// switch: rows 1 and 2 stay, and after the commands that give the
// instrument its settings back nothing more is sent.
void TestSemMeasurement::switchOffDuringAWaitSendsNothingMore()
{
    SemSweepBench bench(*f);
    sem()->semSwitchSlot(true);
    bench.commands.clear();
    int sentBeforeOff = -1;
    int sentByOff = -1;
    bench.instead(5, [&] {
        sentBeforeOff = bench.commands.size();
        sem()->semSwitchSlot(false);
        sentByOff = bench.commands.size();
    });
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QTRY_VERIFY2_WITH_TIMEOUT(sentByOff >= 0, "the fifth command of the tick", 5000);
    QCOMPARE(sentBeforeOff, 5);
    QCOMPARE(bench.commands.size(), sentByOff);
    QCOMPARE(bench.rows.size(), 2);
    QVERIFY(!sem()->isTickRunning());
    QCOMPARE(f->span(), 10e6);
}

void TestSemMeasurement::noTickInsideAnother()
{
    SemSweepBench bench(*f);
    sem()->semSwitchSlot(true);
    bench.commands.clear();
    int sentDuringNestedTick = -1;
    bench.instead(2, [this, &bench, &sentDuringNestedTick] {
        const int before = bench.commands.size();
        QVERIFY(sem()->isTickRunning());
        sem()->measSem();
        sentDuringNestedTick = bench.commands.size() - before;
        f->feed(QVector<double>(f->mode->sweep()->points(), -60.0));
    });
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QCOMPARE(sentDuringNestedTick, 0);
    QCOMPARE(bench.rows.size(), 5);
}

QTEST_MAIN(TestSemMeasurement)
#include "tst_semmeasurement.moc"
