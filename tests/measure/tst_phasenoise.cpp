#include "core/device/devicelimits.h"
#include "hub/preset/presetbytes.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "support/measurefixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

// The phase noise measurement on the analysis mode as the application
// builds it, without an instrument: the test plays the instrument by
// handing each curve the sweeps of the segment the measurement tuned to.
namespace {

constexpr double Carrier = 1e9;
constexpr int Points = 801;

// The noise the fake instrument shows, dBc/Hz at an offset.
double skirt(double offset)
{
    return -50.0 - 10.0 * std::log10(std::max(offset, 1.0));
}

} // namespace

class TestPhaseNoise : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void evaluation_data();
    void evaluation();
    void retuneTextsOfEachSegment_data();
    void retuneTextsOfEachSegment();
    void rowsAppearInCycleOrder();
    void finerSegmentKeepsTheDecadeEnd();
    void decadesTakeThePointsBetweenTheirEdges_data();
    void decadesTakeThePointsBetweenTheirEdges();
    void autoReference_data();
    void autoReference();
    void switchingReplacesAndRestoresTheTraces();
    void typedCarrierIsLimitedAndRestarts();
    void presetLoadKeepsTheSavedSwitch_data();
    void presetLoadKeepsTheSavedSwitch();
    void recordBytes();
    void corruptCarrierIsNotTaken();
    void switchedOffDuringAWaitMeasuresAgainWhenOn();

private:
    PhaseNoise *noise() const { return fixture->measure()->phaseNoise(); }
    // One sweep of the segment the measurement is tuned to, as the fake
    // instrument shows it: the carrier at 0 dBm in point 0 and the skirt.
    QVector<double> segmentSweep() const;
    // Gives both curves what the step waits for: a finished sweep and
    // ten averaged ones.
    void sweepBoth(const QVector<double> &levels);
    // Runs the step of the segment tuned to on the sweeps fed; false when it
    // did not move on to the next segment within its bound.
    bool step();

    std::unique_ptr<MeasureFixture> fixture;
};

void TestPhaseNoise::init()
{
    DeviceLimits::restoreDefaults();
    fixture = std::make_unique<MeasureFixture>();
    noise()->preset();
    noise()->amptAutoSwitchSlot(false);
    noise()->setCarrierFreq(Carrier);
    noise()->setState(false);
}

void TestPhaseNoise::cleanup()
{
    fixture.reset();
}

QVector<double> TestPhaseNoise::segmentSweep() const
{
    const PhaseNoiseSegment segment = noise()->segments().at(noise()->segmentIndex());
    QVector<double> levels(Points);
    levels[0] = 0.0;
    for (int j = 1; j < Points; ++j) {
        const double offset = j * segment.span / (Points - 1);
        levels[j] =
            skirt(offset) + 10.0 * std::log10(DeviceLimits::noiseBandwidth(segment.rbw)) - 2.5;
    }
    return levels;
}

void TestPhaseNoise::sweepBoth(const QVector<double> &levels)
{
    noise()->trace1()->dataRefresh(levels, 0, true);
    for (int i = 0; i < PhaseNoise::AveragedSweeps; ++i)
        noise()->trace2()->dataRefresh(levels, 0, true);
}

bool TestPhaseNoise::step()
{
    const int before = noise()->segmentIndex();
    noise()->readTimeMeasure();
    return QTest::qWaitFor([&] { return noise()->segmentIndex() != before; }, 5000);
}

void TestPhaseNoise::evaluation_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("peakIndex"); // -1: the carrier in point 0 only
    QTest::addColumn<double>("peakLevel");
    QTest::addColumn<double>("expectedCarrier");
    QTest::addColumn<double>("firstOffset");
    QTest::addColumn<double>("firstLevel");

    // -90 dBm everywhere, the carrier 0 dBm in point 0, RBW 3 kHz: the
    // level per hertz of the filter's noise bandwidth, plus the 2.5 dB a log
    // display averages noise low: -90 - 10 log10(1.0645 x 3000) + 2.5.
    const auto perHz = [](double rbw) {
        return 10.0 * std::log10(DeviceLimits::noiseBandwidth(rbw));
    };
    QTest::newRow("carrier segment") << 3 << -1 << 0.0 << 0.0 << 10e3 << -90.0 - perHz(3e3) + 2.5;
    // The carrier 6 dB higher in point 4: it is the carrier, and every
    // index of the segment moves up by 4 (point 12, -70 dBm, holds 10 kHz).
    QTest::newRow("carrier peak in point 4")
        << 3 << 4 << 6.0 << 6.0 << 10e3 << -70.0 - 6.0 - perHz(3e3) + 2.5;
    // A peak in point 10 is no carrier: no shift, point 8 (-50 dBm) holds 10 kHz.
    QTest::newRow("peak beyond the first ten")
        << 3 << 10 << 6.0 << 0.0 << 10e3 << -50.0 - perHz(3e3) + 2.5;
    // Another segment keeps the carrier level read before, at its own RBW.
    QTest::newRow("segment 2 at 300 Hz RBW")
        << 2 << -1 << 0.0 << 0.0 << 1e3 << -90.0 - perHz(300) + 2.5;
}

void TestPhaseNoise::evaluation()
{
    QFETCH(int, segment);
    QFETCH(int, peakIndex);
    QFETCH(double, peakLevel);
    QFETCH(double, expectedCarrier);
    QFETCH(double, firstOffset);
    QFETCH(double, firstLevel);

    QVector<double> levels(Points, -90.0);
    levels[0] = 0.0;
    noise()->setState(true);
    QCOMPARE(noise()->segmentIndex(), 3);
    if (segment != 3) {
        noise()->trace1()->dataRefresh(levels, 0, true);
        noise()->evaluateTrace(noise()->trace1());
        noise()->setSegment(segment);
    }
    if (peakIndex >= 0) {
        levels[peakIndex] = peakLevel;
        levels[8] = -50.0;
        levels[8 + peakIndex] = -70.0;
    }
    noise()->trace1()->dataRefresh(levels, 0, true);
    noise()->evaluateTrace(noise()->trace1());

    QCOMPARE(noise()->carrierLevel().toDouble(), expectedCarrier);
    int d = 0;
    while (PhaseNoiseTrace::DecadeOffsets[d] < firstOffset)
        ++d;
    const QVector<PhaseNoisePoint> decade = noise()->trace1()->decade(d);
    QVERIFY(!decade.isEmpty());
    QCOMPARE(decade.first().offset, firstOffset);
    QVERIFY2(std::abs(decade.first().level - firstLevel) < 0.005,
             qPrintable(QString::number(decade.first().level)));
    const double rbw = noise()->segments().at(segment).rbw;
    const double lastLevel =
        -90.0 - expectedCarrier - 10 * std::log10(DeviceLimits::noiseBandwidth(rbw)) + 2.5;
    QVERIFY2(std::abs(decade.last().level - lastLevel) < 0.005,
             qPrintable(QString::number(decade.last().level)));
    noise()->setState(false);
}

void TestPhaseNoise::retuneTextsOfEachSegment_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("stopText");
    QTest::addColumn<QString>("rbwText");
    QTest::addColumn<double>("rbw");
    QTest::newRow("0") << 0 << "1000000125"
                       << "3" << 3.0;
    QTest::newRow("1") << 1 << "1000001250"
                       << "30" << 30.0;
    QTest::newRow("2") << 2 << "1000012500"
                       << "300" << 300.0;
    QTest::newRow("3") << 3 << "1001000000"
                       << "3000" << 3000.0;
}

// The commands the frequency and bandwidth groups send for a segment: start
// at the carrier, stop at carrier + span, the segment's RBW.
void TestPhaseNoise::retuneTextsOfEachSegment()
{
    QFETCH(int, segment);
    QFETCH(QString, stopText);
    QFETCH(QString, rbwText);
    QFETCH(double, rbw);

    QStringList commands;
    const auto record = [&commands](const Content &c, SyncScope) { commands << c.text; };
    connect(fixture->mode->frequency(), &Frequency::sendSync, this, record);
    connect(fixture->mode->bandwidth(), &BaseBW::sendSync, this, record);
    noise()->setSegment(segment);
    disconnect(fixture->mode->frequency(), nullptr, this, nullptr);
    disconnect(fixture->mode->bandwidth(), nullptr, this, nullptr);

    QCOMPARE(fixture->mode->frequency()->start().toDouble(), Carrier);
    QCOMPARE(fixture->mode->frequency()->stop().toDouble(), stopText.toDouble());
    QCOMPARE(fixture->mode->bandwidth()->rbw().toDouble(), rbw);
    for (QString &command : commands)
        command = command.section(QLatin1Char(' '), -1);
    QCOMPARE(commands, (QStringList{"1000000000", stopText, rbwText}));
    // Both curves restarted onto the new axis.
    QCOMPARE(noise()->trace1()->startFrequency(), Carrier);
    QCOMPARE(noise()->trace2()->stopFrequency(), stopText.toDouble());
}

void TestPhaseNoise::rowsAppearInCycleOrder()
{
    QSignalSpy rows(noise(), &PhaseNoise::updataTable);
    noise()->setState(true);
    for (int n = 0; n < 4; ++n) {
        sweepBoth(segmentSweep());
        QVERIFY2(step(), qPrintable(QStringLiteral("step %1 of the cycle did not end").arg(n)));
    }
    QList<int> order;
    for (const QList<QVariant> &row : qAsConst(rows))
        order << row.at(0).toInt();
    QCOMPARE(order, (QList<int>{6, 5, 4, 3, 1, 2}));
    // Each row at its offset, both curves alike.
    const QStringList offsets = {"10 Hz",      "100 Hz",      "1.000 kHz",
                                 "10.000 kHz", "100.000 kHz", "1.000000 MHz"};
    for (const QList<QVariant> &row : qAsConst(rows)) {
        const int number = row.at(0).toInt();
        const QStringList texts = row.at(1).toStringList();
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(0), offsets.at(number - 1));
        QCOMPARE(texts.at(1), texts.at(2));
    }
    QCOMPARE(rows.at(0).at(1).toStringList().at(1), QStringLiteral("-110.00 dBc/Hz"));
    // The cycle has wrapped: the curves are whole and the next one starts.
    QCOMPARE(noise()->segmentIndex(), 3);
    QCOMPARE(noise()->trace1()->cycleStart(), 1);
    noise()->setState(false);
}

// Segment 2 writes 10 to 12.5 kHz into decade 3 with more values than
// segment 3 wrote for all of 10 to 100 kHz; row 5 is still the noise at
// 100 kHz, and decade 3 still ends at 100 kHz.
void TestPhaseNoise::finerSegmentKeepsTheDecadeEnd()
{
    QSignalSpy rows(noise(), &PhaseNoise::updataTable);
    noise()->setState(true);
    sweepBoth(segmentSweep());
    QVERIFY2(step(), "the step of segment 3 did not end");
    sweepBoth(segmentSweep());
    QVERIFY2(step(), "the step of segment 2 did not end");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).at(0).toInt(), 5);
    QCOMPARE(rows.at(1).at(1).toStringList(),
             (QStringList{"100.000 kHz", "-100.00 dBc/Hz", "-100.00 dBc/Hz"}));
    const QVector<PhaseNoisePoint> decade = noise()->trace2()->decade(3);
    QCOMPARE(decade.first().offset, 10e3);
    QCOMPARE(decade.last().offset, 100e3);
    QCOMPARE(decade.last().level, skirt(100e3));
    noise()->setState(false);
}

void TestPhaseNoise::decadesTakeThePointsBetweenTheirEdges_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("801 points: the edges lie on points") << 801;
    QTest::newRow("333 points: no edge lies on a point") << 333;
    QTest::newRow("101 points, the fewest") << 101;
    QTest::newRow("1001 points") << 1001;
}

// The instrument places point j of a sweep j x span / (points - 1) above its
// start, the carrier. Each decade of the carrier segment holds exactly the
// points that lie between its edges, whatever the point count.
void TestPhaseNoise::decadesTakeThePointsBetweenTheirEdges()
{
    QFETCH(int, points);
    QVERIFY(fixture->mode->sweep()->setPoints(points));
    noise()->setState(true);
    QCOMPARE(noise()->segmentIndex(), 3);
    const PhaseNoiseSegment segment = noise()->segments().at(3);
    QVector<double> levels(points, -90.0);
    levels[0] = 0.0;
    noise()->trace1()->dataRefresh(levels, 0, true);
    noise()->evaluateTrace(noise()->trace1());

    const double spacing = segment.span / (points - 1);
    for (int d = 3; d < PhaseNoiseTrace::DecadeCount; ++d) {
        const double low = PhaseNoiseTrace::DecadeOffsets[d];
        const double high = std::min(PhaseNoiseTrace::DecadeOffsets[d + 1], segment.stopOffset);
        int first = 0;
        while (first * spacing < low * (1 - 1e-12))
            ++first;
        int last = points - 1;
        while (last * spacing > high * (1 + 1e-12))
            --last;
        const QVector<PhaseNoisePoint> decade = noise()->trace1()->decade(d);
        QVERIFY2(!decade.isEmpty(), qPrintable(QStringLiteral("decade %1 is empty").arg(d)));
        const QString where = QStringLiteral("decade %1: points %2 to %3 (%4 to %5 Hz) expected, "
                                             "%6 to %7 Hz taken")
                                  .arg(d)
                                  .arg(first)
                                  .arg(last)
                                  .arg(first * spacing)
                                  .arg(last * spacing)
                                  .arg(decade.first().offset)
                                  .arg(decade.last().offset);
        QVERIFY2(qFuzzyCompare(decade.first().offset, first * spacing), qPrintable(where));
        QVERIFY2(qFuzzyCompare(decade.last().offset, last * spacing), qPrintable(where));
        QCOMPARE(decade.size(), last - first + 1);
    }
    noise()->setState(false);
}

void TestPhaseNoise::autoReference_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("highest");
    QTest::addColumn<bool>("preamp");
    QTest::addColumn<double>("expected");
    // 10 dB per division throughout; the amplitude group keeps the
    // reference within -80 to 30 dBm.
    QTest::newRow("inside the screen") << 0.0 << -70.0 << false << 0.0;
    QTest::newRow("in the top division") << 0.0 << 10.0 << false << 0.0;
    QTest::newRow("above the top") << -20.0 << -5.0 << false << 5.0;
    QTest::newRow("at the bottom") << 30.0 << -70.0 << false << -60.0;
    QTest::newRow("just above the bottom") << 30.0 << -69.0 << false << 30.0;
    QTest::newRow("far above, preamplifier on") << -30.0 << 50.0 << true << 10.0;
}

void TestPhaseNoise::autoReference()
{
    QFETCH(double, reference);
    QFETCH(double, highest);
    QFETCH(bool, preamp);
    QFETCH(double, expected);

    Ampt *ampt = fixture->mode->ampt();
    ampt->setPreamp(SwitchVariant(preamp ? 1 : 0));
    ampt->setScaleDiv(DecibelVariant(10.0));
    ampt->setRefLevel(AmptVariant(reference, AmptVariant::Dbm));
    QCOMPARE(ampt->refLevel().toDouble(), reference);
    noise()->trace1()->setDecade({{20.0, highest}}, 0);
    noise()->trace2()->setDecade({{20.0, highest - 3}}, 0);
    noise()->autoReference();
    QCOMPARE(ampt->refLevel().toDouble(), expected);
    // The maxima were taken: another call has nothing to follow.
    QCOMPARE(noise()->trace1()->takeMaxLevel(), -200.0);
}

void TestPhaseNoise::switchingReplacesAndRestoresTheTraces()
{
    AnalyseTraceData *traces = fixture->measure()->traceData();
    const QVector<Trace *> before = traces->traces();
    QSignalSpy commands(fixture->measure(), &Measure::send);
    QSignalSpy shown(noise(), &PhaseNoise::showWidget);
    noise()->trace1()->setDecade({{20.0, -50.0}}, 0);

    noise()->setState(true);
    QCOMPARE(traces->trace(0), static_cast<Trace *>(noise()->trace1()));
    QCOMPARE(traces->trace(1), static_cast<Trace *>(noise()->trace2()));
    QCOMPARE(traces->trace(2), before.at(2));
    QVERIFY(noise()->trace1()->decade(0).isEmpty());
    QCOMPARE(noise()->trace1()->state().type(), int(StateTraceVariant::Refresh));
    QCOMPARE(noise()->trace2()->state().type(), int(StateTraceVariant::Average));
    QCOMPARE(noise()->trace2()->avgSize(), qint16(PhaseNoise::AveragedSweeps));
    QStringList texts;
    for (const QList<QVariant> &c : qAsConst(commands))
        texts << c.at(0).value<Content>().text;
    // Trace modes and the average count, sent as the curves take them.
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(0).endsWith(QStringLiteral("WRITe")) &&
                 texts.at(1).endsWith(QStringLiteral("AVERage")) &&
                 texts.at(2).endsWith(QStringLiteral(" 10")),
             qPrintable(texts.join('|')));

    // On again while on restarts the cycle; the mode's own traces still come back.
    noise()->setState(true);
    QCOMPARE(traces->trace(0), static_cast<Trace *>(noise()->trace1()));
    noise()->setState(false);
    QCOMPARE(traces->traces(), before);
    QCOMPARE(noise()->segmentIndex(), noise()->segmentCount());
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(2).at(0).toBool(), false);
    // Off while off: nothing.
    noise()->setState(false);
    QCOMPARE(shown.size(), 3);
}

void TestPhaseNoise::typedCarrierIsLimitedAndRestarts()
{
    noise()->carrierFreqInputSlot(QStringLiteral("100"), 3); // 100 GHz
    QCOMPARE(noise()->carrierFreq().toDouble(), DeviceLimits::MAXFREQ);
    QVERIFY(noise()->state().isOn());
    QCOMPARE(noise()->segmentIndex(), 3);
    QSignalSpy refresh(noise(), &PhaseNoise::showSignal);
    noise()->carrierFreqInputSlot(QStringLiteral("no frequency"), 0);
    QCOMPARE(noise()->carrierFreq().toDouble(), DeviceLimits::MAXFREQ);
    QCOMPARE(refresh.size(), 1);
    noise()->carrierFreqStepSlot(false);
    QCOMPARE(noise()->carrierFreq().toDouble(), DeviceLimits::MAXFREQ * 0.9);
    noise()->setState(false);
}

void TestPhaseNoise::presetLoadKeepsTheSavedSwitch_data()
{
    QTest::addColumn<bool>("onBefore");
    QTest::addColumn<bool>("saved");
    QTest::newRow("off, saved off") << false << false;
    QTest::newRow("on, saved off") << true << false;
    QTest::newRow("off, saved on") << false << true;
}

// A preset load ends in the state it saved, at its carrier; loading a
// measurement that was off neither retunes nor sends trace commands.
void TestPhaseNoise::presetLoadKeepsTheSavedSwitch()
{
    QFETCH(bool, onBefore);
    QFETCH(bool, saved);

    QByteArray record(PhaseNoise::RecordSize, '\0');
    PresetBytes::putSwitch(record.data(), 0, false);
    PresetBytes::putSwitch(record.data(), 1, saved);
    PresetBytes::putDouble(record.data(), 8, 2e9);
    noise()->setState(onBefore);
    const QVector<Trace *> modeTraces = fixture->measure()->traceData()->savedTraces();
    const double startBefore = fixture->mode->frequency()->start().toDouble();
    QSignalSpy commands(fixture->measure(), &Measure::send);

    noise()->loadState(record.constData());
    QCOMPARE(noise()->state().isOn(), saved);
    QCOMPARE(noise()->carrierFreq().toDouble(), 2e9);
    QVERIFY(!noise()->isAmptAuto());
    if (!saved) {
        QVERIFY(fixture->measure()->traceData()->savedTraces().isEmpty());
        QCOMPARE(fixture->measure()->traceData()->trace(0)->parent(), fixture->mode.get());
    }
    if (!onBefore && !saved) {
        QCOMPARE(commands.size(), 0);
        QCOMPARE(fixture->mode->frequency()->start().toDouble(), startBefore);
    }
    if (saved)
        QCOMPARE(fixture->mode->frequency()->start().toDouble(), 2e9);
    Q_UNUSED(modeTraces)
    noise()->setState(false);
}

void TestPhaseNoise::recordBytes()
{
    noise()->amptAutoSwitchSlot(true);
    noise()->setCarrierFreq(123.5e6);
    QByteArray record(PhaseNoise::RecordSize, char(0xA5));
    noise()->saveState(record.data());
    QCOMPARE(PresetBytes::u8(record.constData(), 0), quint8(1));
    QCOMPARE(PresetBytes::u8(record.constData(), 1), quint8(1));
    QCOMPARE(PresetBytes::doubleAt(record.constData(), 8), 123.5e6);
    for (int i : {2, 3, 4, 5, 6, 7})
        QCOMPARE(quint8(record.at(i)), quint8(0xA5));
    for (int i = 16; i < PhaseNoise::RecordSize; ++i)
        QCOMPARE(quint8(record.at(i)), quint8(0xA5));
    noise()->setState(false);
    noise()->saveState(record.data());
    QCOMPARE(PresetBytes::u8(record.constData(), 1), quint8(0));
}

void TestPhaseNoise::corruptCarrierIsNotTaken()
{
    QByteArray record(PhaseNoise::RecordSize, '\0');
    PresetBytes::putDouble(record.data(), 8, std::nan(""));
    noise()->loadState(record.constData());
    QCOMPARE(noise()->carrierFreq().toDouble(), Carrier);
    PresetBytes::putDouble(record.data(), 8, 1e300);
    noise()->loadState(record.constData());
    QCOMPARE(noise()->carrierFreq().toDouble(), DeviceLimits::MAXFREQ);
}

// Switched off while its step waits for the sweeps, and on again: the new
// run measures, and nothing of the old step comes back into it.
void TestPhaseNoise::switchedOffDuringAWaitMeasuresAgainWhenOn()
{
    QSignalSpy rows(noise(), &PhaseNoise::updataTable);
    noise()->setState(true);
    noise()->readTimeMeasure();
    QVERIFY(noise()->isStepRunning());
    noise()->setState(false);
    QVERIFY(!noise()->isStepRunning());
    noise()->setState(true);
    sweepBoth(segmentSweep());
    QVERIFY2(step(), "the first step after switching on again did not end");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 6);
    noise()->setState(false);
}

QTEST_MAIN(TestPhaseNoise)
#include "tst_phasenoise.moc"
