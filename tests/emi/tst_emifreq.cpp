/*
 * Checks the frequency group EMIFreq: its range and span, the meter frequency, and the scan bands
 * it cuts from the segments of a standard. init() gives each row a preset group on a provider
 * without segments; loadSegments() and setRange() then supply a standard and a range, and
 * buildBands() turns them into the bands that measureStart() and its siblings read. The band
 * arithmetic is checked from several sides: counted by scanBandCount(), built by buildBands() and
 * cut by EmiScanReceiver::cutBands(). DeviceLimits::SWEEP_POINTS is shared state, so a test that
 * changes it relies on init() for the next row.
 */
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emifreqparams.h"
#include "emi/emitestseg.h"
#include "emi/emitestsegparam.h"
#include "emi/emiteststandardprovider.h"
#include "emiscanreceiver.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/realtimepauseguard.h"

#include "core/plot/plotparams.h"
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// 200 Hz at factor 1 and 801 points: 160 kHz a band.
constexpr double narrowBand = 160e3;

} // namespace

// Qt runs init() and cleanup() around every row of every _data function, so the members below are
// new for each row.
class tst_EMIFreq : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setSpan_data();
    void setSpan();
    void setSpanFallsBackToTheBuiltBands();
    void meterFreqAboveTheRangeIsClampedAndAnnounced();
    void typedMeterFreqLosesTheOffset();
    void meterWheelStepsAtLeastOneHertz();
    void appliedMeterFreqIsStoredWhileAcquisitionPauses();
    void meterSlotsSendTheMeterFrequency();
    void unparsableMeterEntrySendsTheCurrentValue();
    void buildBands_data();
    void buildBands();
    void buildBandsWithoutAScannableStandard_data();
    void buildBandsWithoutAScannableStandard();
    void everyBandStepsBySegmentStep_data();
    void everyBandStepsBySegmentStep();
    void theReceiverCutsTheSameBands();
    void measureRanges_data();
    void measureRanges();
    void meterLine_data();
    void meterLine();
    void meterFromPositionBeforeTheFirstPaint();
    void meterFromPositionOnALinearAxis();
    void presetSetsTheReceiverRange();
    void paramsGoldenBytes();
    void paramsRestoreTheMeterFrequencyWithAnOffset();

    void checkScanBands_data();
    void checkScanBands();
    void segmentWithoutBandWidth_data();
    void segmentWithoutBandWidth();

private:
    // A standard whose segment list is `segments`.
    void loadSegments(const QVector<EMITestSEGParam> &segments);
    // start .. stop on the group, without the band check of a standard.
    void setRange(double start, double stop);

    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<NoticeRecorder> m_recorder;
    std::unique_ptr<EMITestSEG> m_segments;
    std::unique_ptr<EMITestStandardProvider> m_provider;
    std::unique_ptr<EMIFreq> m_freq;
    QStringList m_sent;
};

void tst_EMIFreq::initTestCase()
{
    loadScpiCatalogue();
}

void tst_EMIFreq::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_recorder = std::make_unique<NoticeRecorder>();
    m_segments = std::make_unique<EMITestSEG>();
    m_provider = std::make_unique<EMITestStandardProvider>();
    m_freq = std::make_unique<EMIFreq>(m_provider.get());
    // preset() comes before the connection, so the range of 30 MHz to 300 MHz and the meter at 165
    // MHz are set without a trace in m_sent.
    m_freq->preset();
    m_sent.clear();
    // Every command of this group is expected with the frequency scope. A failed QCOMPARE leaves
    // only the lambda, so such a command is missing from m_sent too.
    connect(m_freq.get(), &SpectrumBase::sendSync, this, [this](Content c, SyncScope scope) {
        QCOMPARE(int(scope), int(FrequencyScope));
        QCOMPARE(c.code, quint64(0));
        m_sent << c.text;
    });
}

void tst_EMIFreq::cleanup()
{
    m_freq.reset();
    m_provider.reset();
    m_segments.reset();
    m_recorder.reset();
    m_limits.reset();
}

// The provider keeps pointing at m_segments, so a test may later change the list through
// m_segments->segments() without loading it again.
void tst_EMIFreq::loadSegments(const QVector<EMITestSEGParam> &segments)
{
    m_segments->segments() = segments;
    m_provider->setSegments(m_segments.get());
}

void tst_EMIFreq::setRange(double start, double stop)
{
    // start and stop are set one after the other, and the range in between can be far too wide:
    // going from the preset range to 1 MHz .. 2.6 MHz passes through 1 MHz .. 300 MHz, some 1869
    // bands of 160 kHz. The standard is taken off for that time and put back after.
    EMITestSEG *loaded = m_provider->segments();
    m_provider->setSegments(nullptr);
    m_freq->setStart(start);
    m_freq->setStop(stop);
    m_provider->setSegments(loaded);
}

// A band spans RBW / factor x (sweep points - 1). With 801 points and factor 1, 120 kHz gives 96
// MHz, 9 kHz gives 7.2 MHz and 200 Hz gives 160 kHz. The 99 in the formula lets a rest of up to 99
// Hz go uncounted instead of making one more band.
void tst_EMIFreq::checkScanBands_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("passes");

    const QVector<EMITestSEGParam> one = {makeSegment(9e3, 3.2e9, 200)};
    // ((stop - start) - 99) / bw, rounded up.
    QTest::newRow("no segments") << 30e6 << 1e9 << QVector<EMITestSEGParam>() << 0 << true;
    QTest::newRow("30 MHz to 1 GHz at 120 kHz, factor 1")
        << 30e6 << 1e9 << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)} << 11 << true;
    // The factor narrows the band to 24 MHz: 970 / 24 is 40.4, so 41.
    QTest::newRow("factor 4 cuts four times as many")
        << 30e6 << 1e9 << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3, 4.0)} << 41
        << true;
    // The 99 Hz over 100 full bands are absorbed; one hertz more, in the next row, opens band 101
    // and is refused, so 100 is the largest count that passes.
    QTest::newRow("exactly 100 bands") << 1e6 << 1e6 + 100 * narrowBand + 99 << one << 100 << true;
    QTest::newRow("101 bands") << 1e6 << 1e6 + 100 * narrowBand + 100 << one << 101 << false;
    // Each segment is rounded up by itself: 141 kHz / 160 kHz gives 1, 29.85 MHz / 7.2 MHz gives
    // 5, 970 MHz / 96 MHz gives 11.
    QTest::newRow("three segments")
        << 9e3 << 1e9
        << QVector<EMITestSEGParam>{makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3)}
        << 1 + 5 + 11 << true;
    QTest::newRow("start inside the second segment")
        << 1e6 << 1e9
        << QVector<EMITestSEGParam>{makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3)}
        << 5 + 11 << true;
    QTest::newRow("stop beyond the last segment uses its band width")
        << 150e3 << 1.126e9
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3), makeSegment(30e6, 1e9, 120e3)}
        << 5 + 12 << true;
    // The 50 Hz below 30 MHz give (50 - 99) / 7.2 MHz, which is below zero and must count as 0,
    // not as a negative band.
    QTest::newRow("a piece narrower than the minimum span adds nothing")
        << 30e6 - 50 << 1e9
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3), makeSegment(30e6, 1e9, 120e3)}
        << 11 << true;
    // The first segment alone would need some 6250 bands; the result 101 only says that the limit
    // is passed.
    QTest::newRow("many segments stop counting past the limit")
        << 9e3 << 3.2e9
        << QVector<EMITestSEGParam>{makeSegment(9e3, 1e9, 200), makeSegment(1e9, 3.2e9, 200)} << 101
        << false;
}

void tst_EMIFreq::checkScanBands()
{
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(int, count);
    QFETCH(bool, passes);

    QCOMPARE(EMIFreq::scanBandCount(start, stop, segments), count);
    QCOMPARE(EMIFreq::checkScanBands(start, stop, segments), passes);
    // The whole list is compared: a range that passes must raise no notice, a refused one exactly
    // one.
    QCOMPARE(m_recorder->notices, passes ? QStringList() : QStringList{"超出最大扫描点数"});
}

// Each row spoils the band width RBW / factor x (sweep points - 1) in its own way: a division by
// 0, an RBW of 0, a negative factor, or a sweep of 1 - 1 steps.
void tst_EMIFreq::segmentWithoutBandWidth_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<quint32>("sweepPoints");

    QTest::newRow("RBW step 0") << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3, 0.0)}
                                << 801u;
    QTest::newRow("RBW 0") << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 0.0)} << 801u;
    QTest::newRow("RBW step below 0, second segment")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3, -1.0)}
        << 801u;
    QTest::newRow("one point a sweep")
        << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)} << 1u;
}

// Such a list never passes EMITestSEG::checkSegments; the count must still end.
void tst_EMIFreq::segmentWithoutBandWidth()
{
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(quint32, sweepPoints);
    // Must be set before the count, which takes its points per sweep from here.
    DeviceLimits::SWEEP_POINTS = sweepPoints;

    QCOMPARE(EMIFreq::scanBandCount(150e3, 1e9, segments), -1);
    // ignoreMessage() has to come before the call that warns, and the test also fails if the
    // warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "CISPR Config band: a segment without band width");
    QVERIFY(!EMIFreq::checkScanBands(150e3, 1e9, segments));
}

void tst_EMIFreq::setSpan_data()
{
    QTest::addColumn<double>("center");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");

    // 9 kHz .. 3.2 GHz, MINFFTSPAN 100 Hz.
    QTest::newRow("0 is the smallest span, never zero span")
        << 100e6 << 0.0 << 100e6 - 50 << 100e6 + 50;
    QTest::newRow("below the smallest span") << 100e6 << 20.0 << 100e6 - 50 << 100e6 + 50;
    QTest::newRow("more than the full range") << 100e6 << 10e9 << 9e3 << 3.2e9;
    // Around 3.19 GHz the span would end at 3.24 GHz; the range moves down by 40 MHz and keeps its
    // width.
    QTest::newRow("centre near MAXFREQ is pushed down") << 3.19e9 << 100e6 << 3.1e9 << 3.2e9;
    // 20 kHz less 500 kHz is below zero; the range is moved to begin at 9 kHz and stays 1 MHz
    // wide.
    QTest::newRow("centre near MINFREQ is pushed up") << 20e3 << 1e6 << 9e3 << 9e3 + 1e6;
    QTest::newRow("fits") << 165e6 << 270e6 << 30e6 << 300e6;
}

void tst_EMIFreq::setSpan()
{
    QFETCH(double, center);
    QFETCH(double, span);
    QFETCH(double, start);
    QFETCH(double, stop);
    m_freq->setCenter(center);
    QSignalSpy spanChanged(m_freq.get(), &EMIFreq::spanChanged);

    QVERIFY(m_freq->setSpan(span));
    QCOMPARE(m_freq->start().toDouble(), start);
    QCOMPARE(m_freq->stop().toDouble(), stop);
    QCOMPARE(m_freq->span().toDouble(), stop - start);
    // Centre and step follow the range really taken, not the one asked for: the 10 GHz row ends in
    // the middle of the full range, with a tenth of it as the step.
    QCOMPARE(m_freq->center().toDouble(), (start + stop) / 2);
    QCOMPARE(m_freq->step().toDouble(), (stop - start) / 10);
    QCOMPARE(spanChanged.count(), 1);
    QVERIFY(!m_freq->setSpan(QStringLiteral("abc")));
    QCOMPARE(m_freq->span().toDouble(), stop - start);
}

// 200 Hz at factor 1 cuts 160 kHz a band: 101 bands need 16.16 MHz.
void tst_EMIFreq::setSpanFallsBackToTheBuiltBands()
{
    loadSegments({makeSegment(9e3, 3.2e9, 200)});
    setRange(1e6, 1e6 + 10 * narrowBand);
    QVERIFY(m_freq->buildBands());
    QCOMPARE(m_freq->bandCount(), 10);

    m_freq->setCenter(50e6);
    // 20 MHz would need 125 bands. setSpan() still returns true, but the range becomes that of the
    // bands built before, so the centre of 50 MHz is lost too.
    QVERIFY(m_freq->setSpan(20e6));
    QCOMPARE(m_recorder->notices.last(), QStringLiteral("超出最大扫描点数"));
    QCOMPARE(m_freq->start().toDouble(), 1e6);
    QCOMPARE(m_freq->stop().toDouble(), 1e6 + 10 * narrowBand);
    QCOMPARE(m_freq->center().toDouble(), 1e6 + 5 * narrowBand);

    // Without bands the range stays as asked.
    m_freq->clearBands();
    m_freq->setCenter(50e6);
    QVERIFY(m_freq->setSpan(20e6));
    QCOMPARE(m_freq->start().toDouble(), 40e6);
    QCOMPARE(m_freq->stop().toDouble(), 60e6);
    // With nothing to fall back to, the same 125 bands raise the notice again, hence two in all,
    // but the range is kept.
    QCOMPARE(m_recorder->notices.size(), 2);
}

void tst_EMIFreq::meterFreqAboveTheRangeIsClampedAndAnnounced()
{
    QSignalSpy changed(m_freq.get(), &EMIFreq::meterChanged);
    m_freq->setMeterFreq(5e9);
    QCOMPARE(m_freq->meterFreq().toDouble(), 3.2e9);
    // The value is already 3.2 GHz; the signal comes all the same.
    m_freq->setMeterFreq(5e9);
    QCOMPARE(changed.count(), 2);
    m_freq->setMeterFreq(1.0);
    QCOMPARE(m_freq->meterFreq().toDouble(), 9e3);
    m_freq->setMeterFreq(QStringLiteral("abc"));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(m_freq->meterFreq().toDouble(), 9e3);
    // The setter only stores and announces; sending is left to the slots.
    QVERIFY(m_sent.isEmpty());
}

void tst_EMIFreq::typedMeterFreqLosesTheOffset()
{
    m_freq->setOffset(10e6);
    // An entry includes the offset: 100 MHz typed at an offset of 10 MHz is stored as 90 MHz, and
    // the stored value is what is sent.
    m_freq->meterInputSlot(QStringLiteral("100 MHz"));
    QCOMPARE(m_freq->meterFreq().toDouble(), 90e6);
    QCOMPARE(m_sent, QStringList{":SENSe:EMI:FREQuency:METer 90000000"});
}

void tst_EMIFreq::meterWheelStepsAtLeastOneHertz()
{
    // A notch is span / 200: 100 Hz would give 0.5 Hz, which is raised to 1 Hz.
    m_freq->setSpan(100.0);
    m_freq->setMeterFreq(100e6);
    m_freq->meterWheelSlot(1);
    QCOMPARE(m_freq->meterFreq().toDouble(), 100e6 + 1);
    // 270 MHz: a notch is 1.35 MHz.
    m_freq->setSpan(270e6);
    m_freq->meterWheelSlot(-2);
    QCOMPARE(m_freq->meterFreq().toDouble(), 100e6 + 1 - 2.7e6);
    // A step is a tenth of the span, 27 MHz, and so twenty notches.
    m_freq->meterStepSlot(true);
    QCOMPARE(m_freq->meterFreq().toDouble(), 100e6 + 1 - 2.7e6 + 27e6);
}

namespace {
// Serves as the handler of RealtimePauseGuard and counts how often a pause begins and how often it
// ends; the two must match.
struct PauseCounter : RealtimePauseHandler
{
    void pauseRealtime() override { ++paused; }
    void pausesEnded() override { ++ended; }
    int paused = 0;
    int ended = 0;
};
} // namespace

void tst_EMIFreq::appliedMeterFreqIsStoredWhileAcquisitionPauses()
{
    PauseCounter counter;
    RealtimePauseGuard::setHandler(&counter);
    QSignalSpy changed(m_freq.get(), &EMIFreq::meterChanged);
    // 5 GHz is held at 3.2 GHz like the meter frequency, but nothing is announced and the meter's
    // own 165 MHz stays.
    m_freq->setAppliedMeterFreq(5e9, 10e6);
    m_freq->setAppliedMeterFreq(QStringLiteral("abc"));
    // The handler is taken off before the first comparison: a failed QCOMPARE returns at once, and
    // the guard would keep a pointer to the local counter.
    RealtimePauseGuard::setHandler(nullptr);
    QCOMPARE(m_freq->appliedMeterFreq().toDouble(), 3.2e9);
    QCOMPARE(m_freq->meterFreq().toDouble(), 165e6);
    QCOMPARE(counter.paused, 1);
    QCOMPARE(counter.ended, 1);
    QCOMPARE(changed.count(), 0);
}

void tst_EMIFreq::meterSlotsSendTheMeterFrequency()
{
    m_freq->meterInputSlot(QStringLiteral("165000000"));
    // Without a second argument a bare number is in hertz; with 1 it is in kilohertz, so 30.5
    // becomes 30500.
    m_freq->meterInputSlot(QStringLiteral("30.5"), 1);
    m_freq->meterInputSlot(QStringLiteral("9 GHz"));
    QCOMPARE(m_sent, (QStringList{":SENSe:EMI:FREQuency:METer 165000000",
                                  ":SENSe:EMI:FREQuency:METer 30500",
                                  ":SENSe:EMI:FREQuency:METer 3200000000"}));
}

void tst_EMIFreq::unparsableMeterEntrySendsTheCurrentValue()
{
    QSignalSpy shown(m_freq.get(), &Frequency::showSignal);
    QSignalSpy changed(m_freq.get(), &EMIFreq::meterChanged);
    m_freq->meterInputSlot(QStringLiteral("abc"));
    QCOMPARE(m_freq->meterFreq().toDouble(), 165e6);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(m_sent, QStringList{":SENSe:EMI:FREQuency:METer 165000000"});
}

using Band = QPair<double, double>;

// A full band has 801 points: 800 steps and the start. A shorter one has its whole steps, the
// start, and its own end where that lies off the step grid.
void tst_EMIFreq::buildBands_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QVector<Band>>("bands");
    QTest::addColumn<QVector<int>>("points");

    const EMITestSEGParam cd = makeSegment(30e6, 1e9, 120e3);
    QVector<Band> eleven;
    QVector<int> elevenPoints;
    for (int i = 0; i < 10; ++i) {
        eleven << Band(30e6 + i * 96e6, 30e6 + (i + 1) * 96e6);
        elevenPoints << 801;
    }
    // 10 MHz are 83 whole steps of 120 kHz and a rest: 84 points and the end, 85.
    eleven << Band(990e6, 1e9);
    elevenPoints << 85;
    QTest::newRow("30 MHz to 1 GHz: eleven bands")
        << QVector<EMITestSEGParam>{cd} << 30e6 << 1e9 << eleven << elevenPoints;
    // 96 MHz + 50 Hz: the 50 Hz left over are no band of their own.
    QTest::newRow("a remainder below MINFFTSPAN joins the band before")
        << QVector<EMITestSEGParam>{cd} << 30e6 << 126e6 + 50 << QVector<Band>{{30e6, 126e6 + 50}}
        << QVector<int>{801};
    // Past its last segment the scan keeps that segment's band width; the last 4 MHz hold 33 whole
    // steps, so 35 points.
    QTest::newRow("a scan stop beyond the last segment")
        << QVector<EMITestSEGParam>{makeSegment(30e6, 100e6, 120e3)} << 30e6 << 130e6
        << QVector<Band>{{30e6, 126e6}, {126e6, 130e6}} << QVector<int>{801, 35};
    // 9 kHz a band below 150 kHz and 7.2 MHz up to 30 MHz, 96 MHz above.
    QTest::newRow("several segments, the scan starting inside the second")
        << QVector<EMITestSEGParam>{makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3)}
        << 10e6 << 130e6
        << QVector<Band>{{10e6, 17.2e6},
                         {17.2e6, 24.4e6},
                         {24.4e6, 30e6},
                         {30e6, 126e6},
                         {126e6, 130e6}}
        << QVector<int>{801, 801, 624, 801, 35};
    QTest::newRow("factor 2 halves the point step")
        << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3, 2.0)} << 30e6 << 100e6
        << QVector<Band>{{30e6, 78e6}, {78e6, 100e6}} << QVector<int>{801, 368};
}

void tst_EMIFreq::buildBands()
{
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(QVector<Band>, bands);
    QFETCH(QVector<int>, points);
    loadSegments(segments);
    setRange(start, stop);
    // An index other than 0, so that the reset to the first band by buildBands() can be seen.
    m_freq->setCurrentBand(3);

    QVERIFY(m_freq->buildBands());
    QCOMPARE(m_freq->currentBand(), 0);
    QVector<Band> built;
    QVector<int> builtPoints;
    int total = 0;
    for (const EMITestSEGParam &band : m_freq->bands()) {
        built << Band(band.start.toDouble(), band.stop.toDouble());
        builtPoints << band.pointCount;
        total += band.pointCount;
    }
    QCOMPARE(built, bands);
    QCOMPARE(builtPoints, points);
    // The border of two bands is a point of both and is counted twice in the total.
    QCOMPARE(m_freq->totalPoints(), total);
    // The band check counts what is built.
    QCOMPARE(EMIFreq::scanBandCount(start, stop, segments), bands.size());
}

// The receiver steps by RBW / RBW step. A band whose width is no whole
// number of steps (the last one of a segment) keeps that step and ends on a
// point of its own at the band's end.
void tst_EMIFreq::everyBandStepsBySegmentStep_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("probe");        // a frequency near a point
    QTest::addColumn<double>("nearestPoint"); // the point nearest to it

    // 28.95 MHz .. 30 MHz: 116 steps of 9 kHz and 6 kHz to the end; 29.5
    // MHz lies 1 kHz above 28.95 MHz + 61 x 9 kHz.
    QTest::newRow("the example project")
        << QVector<EMITestSEGParam>{makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3)}
        << 9e3 << 1e9 << 29.5e6 << 29.499e6;
    // 990 MHz .. 1 GHz: 83 steps of 120 kHz, then 40 kHz to the end.
    QTest::newRow("the end of the range nearer than the last whole step")
        << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)} << 30e6 << 1e9 << 999.99e6
        << 1e9;
    QTest::newRow("factor 4: a step of 30 kHz")
        << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3, 4.0)} << 30e6 << 100e6 << 99.99e6
        << 99.99e6;
}

void tst_EMIFreq::everyBandStepsBySegmentStep()
{
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, probe);
    QFETCH(double, nearestPoint);
    loadSegments(segments);
    setRange(start, stop);
    QVERIFY(m_freq->buildBands());

    bool probed = false;
    for (const EMITestSEGParam &band : m_freq->bands()) {
        const double step = band.rbw.toDouble() / band.rbwStep;
        const double from = band.start.toDouble();
        const double to = band.stop.toDouble();
        const int n = band.pointCount;
        QVERIFY(n >= 2);
        // All points but the last sit on the grid from the band's start. QCOMPARE on doubles is
        // relative, about 1 mHz at 1 GHz, which covers rounding.
        for (int i = 0; i + 1 < n; ++i)
            QCOMPARE(band.pointFrequency(i), from + i * step);
        QCOMPARE(band.pointFrequency(n - 1), to);
        const double lastStep = to - band.pointFrequency(n - 2);
        // A last step equal to the full step is a band whose end is on the grid; a shorter one is
        // the rest, such as 6 kHz of 9 kHz.
        QVERIFY2(lastStep > 0.0 && lastStep <= step,
                 qPrintable(QStringLiteral("band %1 .. %2 Hz: last step %3 Hz")
                                .arg(from)
                                .arg(to)
                                .arg(lastStep)));
        if (probe >= from && probe <= to && !probed) {
            probed = true;
            QCOMPARE(band.pointFrequency(band.nearestPoint(probe)), nearestPoint);
        }
    }
    // Without this a probe outside all bands would pass unnoticed.
    QVERIFY(probed);
}

// The receiver is told nothing of the bands: it cuts the segments of its
// scan table itself, and its trace is read band by band at the points the
// program reckons with.
void tst_EMIFreq::theReceiverCutsTheSameBands()
{
    const QVector<EMITestSEGParam> segments = {makeSegment(9e3, 150e3, 200),
                                               makeSegment(150e3, 30e6, 9e3, 2.0),
                                               makeSegment(30e6, 1e9, 120e3)};
    loadSegments(segments);
    setRange(9e3, 1e9);
    QVERIFY(m_freq->buildBands());
    QVector<EmiReceiverTables::Segment> table;
    for (const EMITestSEGParam &segment : segments) {
        EmiReceiverTables::Segment entry;
        entry.start = segment.start.toDouble();
        entry.stop = segment.stop.toDouble();
        entry.rbw = segment.rbw.toDouble();
        entry.rbwStep = segment.rbwStep;
        entry.used = true;
        table << entry;
    }
    // Sweep points and the minimum span are passed in; both sides need the same two values to
    // arrive at the same bands.
    const QVector<EmiScanReceiver::Band> cut = EmiScanReceiver::cutBands(
        table, 9e3, 1e9, int(DeviceLimits::SWEEP_POINTS), DeviceLimits::MINFFTSPAN);
    const QVector<EMITestSEGParam> &bands = m_freq->bands();
    // The sizes are compared first, as at(b) below indexes cut by the count of bands.
    QCOMPARE(cut.size(), bands.size());
    for (int b = 0; b < bands.size(); ++b) {
        QCOMPARE(cut.at(b).points, bands.at(b).pointCount);
        for (int i = 0; i < cut.at(b).points; ++i)
            QCOMPARE(cut.at(b).frequencyAt(i), bands.at(b).pointFrequency(i));
    }
}

// Rows where no bands can be built. An empty notice means that none may be raised, as with no
// standard or a single sweep point.
void tst_EMIFreq::buildBandsWithoutAScannableStandard_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<quint32>("sweepPoints");
    QTest::addColumn<QString>("notice");

    QTest::newRow("no standard") << false << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)}
                                 << 801u << QString();
    QTest::newRow("a segment with an RBW step of 0")
        << true
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3, 0.0)}
        << 801u << QStringLiteral("CISPR配置错误!");
    QTest::newRow("segments with a gap")
        << true
        << QVector<EMITestSEGParam>{makeSegment(150e3, 20e6, 9e3), makeSegment(30e6, 1e9, 120e3)}
        << 801u << QStringLiteral("CISPR配置错误!");
    QTest::newRow("one point a sweep")
        << true << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)} << 1u << QString();
}

void tst_EMIFreq::buildBandsWithoutAScannableStandard()
{
    QFETCH(bool, loaded);
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(quint32, sweepPoints);
    QFETCH(QString, notice);
    // Bands built before are gone after a build that fails.
    loadSegments({makeSegment(30e6, 1e9, 120e3)});
    setRange(30e6, 1e9);
    QVERIFY(m_freq->buildBands());
    m_segments->segments() = segments;
    if (!loaded)
        m_provider->setSegments(nullptr);
    // Lowered only now, since the first build needs a sweep of more than one point.
    DeviceLimits::SWEEP_POINTS = sweepPoints;
    // Only the one-point row is expected to warn; waiting for a message that never comes would
    // fail the other rows.
    if (sweepPoints < 2)
        QTest::ignoreMessage(QtWarningMsg, "[EMIFreq] segment 1 has no band width; no scan bands");

    QVERIFY(!m_freq->buildBands());
    QVERIFY(m_freq->hasNoBands());
    QCOMPARE(m_freq->totalPoints(), 0);
    QCOMPARE(m_recorder->notices, notice.isEmpty() ? QStringList() : QStringList{notice});
    // The scan then works on the group's own range.
    QCOMPARE(m_freq->measureStart(1).toDouble(), 30e6);
    QCOMPARE(m_freq->measureStop(1).toDouble(), 1e9);
}

void tst_EMIFreq::measureRanges_data()
{
    // State 0 is the meter, 1 the scan and 2 the final measurement. The meter reads its own
    // frequency and the final measurement the applied one, both with a span of 0; the scan reads
    // the current band.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("bands");
    QTest::addColumn<int>("currentBand");
    QTest::addColumn<QVariant>("center");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("stop");
    QTest::addColumn<QVariant>("span");

    // Group 30 MHz .. 222 MHz, bands 30-126 and 126-222 MHz, meter 50 MHz,
    // applied meter 60 MHz.
    QTest::newRow("scan, no bands") << 1 << false << 0 << QVariant(126e6) << QVariant(30e6)
                                    << QVariant(222e6) << QVariant(192e6);
    QTest::newRow("scan, second band") << 1 << true << 1 << QVariant(174e6) << QVariant(126e6)
                                       << QVariant(222e6) << QVariant(96e6);
    QTest::newRow("scan, past the last band: the first")
        << 1 << true << 2 << QVariant(78e6) << QVariant(30e6) << QVariant(126e6) << QVariant(96e6);
    QTest::newRow("final measurement")
        << 2 << true << 0 << QVariant(60e6) << QVariant(60e6) << QVariant(60e6) << QVariant(0.0);
    QTest::newRow("meter") << 0 << true << 0 << QVariant(50e6) << QVariant(50e6) << QVariant(50e6)
                           << QVariant(0.0);
    // An unknown state has no range: the four results are expected to be invalid, not 0.
    QTest::newRow("no such state")
        << 3 << true << 0 << QVariant() << QVariant() << QVariant() << QVariant();
}

void tst_EMIFreq::measureRanges()
{
    QFETCH(int, state);
    QFETCH(bool, bands);
    QFETCH(int, currentBand);
    QFETCH(QVariant, center);
    QFETCH(QVariant, start);
    QFETCH(QVariant, stop);
    QFETCH(QVariant, span);
    loadSegments({makeSegment(30e6, 1e9, 120e3)});
    setRange(30e6, 222e6);
    if (bands)
        QVERIFY(m_freq->buildBands());
    // Has to follow buildBands(), which sets the current band to 0.
    m_freq->setCurrentBand(currentBand);
    m_freq->setMeterFreq(50e6);
    m_freq->setAppliedMeterFreq(60e6);

    // An invalid QVariant reads as 0.0, so comparing numbers alone would take a missing span for
    // the 0 of the meter; validity is checked as well.
    const auto same = [](const QVariant &actual, const QVariant &expected) {
        return expected.isValid() ? actual.toDouble() == expected.toDouble() : !actual.isValid();
    };
    QVERIFY(same(m_freq->measureCenter(state), center));
    QVERIFY(same(m_freq->measureStart(state), start));
    QVERIFY(same(m_freq->measureStop(state), stop));
    QVERIFY(same(m_freq->measureSpan(state), span));
}

void tst_EMIFreq::meterLine_data()
{
    QTest::addColumn<double>("meter");
    QTest::addColumn<double>("x");

    // 10 kHz .. 100 MHz on 400 pixels: 100 a decade; the right edge is the
    // last pixel.
    QTest::newRow("inside") << 1e6 << 200.0;
    QTest::newRow("above the stop: right edge") << 2e8 << 399.0;
    QTest::newRow("below the start: left edge") << 9e3 << 0.0;
}

void tst_EMIFreq::meterLine()
{
    QFETCH(double, meter);
    QFETCH(double, x);
    setRange(1e4, 1e8);
    m_freq->setMeterFreq(meter);
    PlotParams axis;
    m_freq->getParams(axis.freq);
    // Margins of 20 pixels on the left and 10 above keep the plot away from the image's corner, so
    // a line drawn without the offset lands in the wrong column.
    QImage image(400 + 20, 101 + 10, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QRect plot(20, 10, 400, 101);
    // paintMeterLine() draws in plot coordinates; the caller moves the origin, and meterLineX() is
    // counted from the plot's left edge.
    painter.translate(plot.topLeft());
    m_freq->paintMeterLine(&painter, plot, axis);
    painter.end();

    QCOMPARE(m_freq->meterLineX(), x);
    const int column = plot.left() + int(x);
    QCOMPARE(QColor(image.pixel(column, plot.top() + 50)), QColor(102, 135, 139));
    QCOMPARE(QColor(image.pixel(column, plot.top())), QColor(102, 135, 139));
    // Two pixels off the line must still be black, so the line is narrow. The neighbour is taken
    // to the left unless that would leave the plot.
    const int beside = x > 2 ? column - 2 : column + 2;
    QCOMPARE(QColor(image.pixel(beside, plot.top() + 50)), QColor(Qt::black));
}

void tst_EMIFreq::meterFromPositionBeforeTheFirstPaint()
{
    QSignalSpy changed(m_freq.get(), &EMIFreq::meterChanged);
    // A position means nothing until paintMeterLine() has supplied a plot width, so the call is
    // ignored.
    m_freq->setMeterFromPosition(100);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_freq->meterFreq().toDouble(), 165e6);

    // Nor on a plot without width.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    PlotParams axis;
    m_freq->getParams(axis.freq);
    m_freq->paintMeterLine(&painter, QRect(0, 0, 1, 10), axis);
    painter.end();
    m_freq->setMeterFromPosition(0);
    QCOMPARE(changed.count(), 0);
}

void tst_EMIFreq::meterFromPositionOnALinearAxis()
{
    setRange(1e6, 101e6);
    PlotParams axis;
    m_freq->getParams(axis.freq);
    // 401 pixels make 400 intervals, so position 200 is the middle and 100 a quarter.
    QImage image(401, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    m_freq->paintMeterLine(&painter, QRect(0, 0, 401, 10), axis);
    painter.end();

    // Logarithmic: two decades over 400 pixels.
    m_freq->setMeterFromPosition(200);
    // Half of the way on a logarithmic axis is the geometric mean, 1 MHz x sqrt(101), about 10.05
    // MHz.
    QVERIFY(qAbs(m_freq->meterFreq().toDouble() - 1e6 * std::pow(101.0, 0.5)) < 1.0);
    m_freq->setScaleType(SwitchVariant(1));
    // There is no repaint in between: the new scale counts at once, while the width is that of the
    // last paint. A quarter of 100 MHz above 1 MHz is 26 MHz.
    m_freq->setMeterFromPosition(100);
    QCOMPARE(m_freq->meterFreq().toDouble(), 26e6);
}

void tst_EMIFreq::presetSetsTheReceiverRange()
{
    // Offset, scale and meter are first moved off their defaults, so a preset() that forgets one
    // is noticed.
    m_freq->setOffset(5e6);
    m_freq->setScaleType(SwitchVariant(1));
    m_freq->setMeterFreq(1e9);
    m_freq->preset();
    QCOMPARE(m_freq->center().toDouble(), 165e6);
    QCOMPARE(m_freq->start().toDouble(), 30e6);
    QCOMPARE(m_freq->stop().toDouble(), 300e6);
    QCOMPARE(m_freq->meterFreq().toDouble(), 165e6);
    QVERIFY(!m_freq->scaleType().isLin());
    QCOMPARE(m_freq->offset().toDouble(), 0.0);
    QVERIFY(m_freq->stepAuto().isAuto());
    QVERIFY(m_sent.isEmpty());
}

void tst_EMIFreq::paramsGoldenBytes()
{
    m_freq->setMeterFreq(150e6);
    EMIFreqParams params;
    m_freq->getParams(params);
    const QByteArray bytes(reinterpret_cast<const char *>(&params), sizeof params);
    // Six doubles fill bytes 0 to 47, the switches and spare bytes 48 to 55, and the meter
    // frequency the last eight.
    QCOMPARE(bytes.size(), 64);
    // centre 165 MHz, span 270 MHz, step 27 MHz, offset 0, start 30 MHz,
    // stop 300 MHz, internal reference, step auto, logarithmic, spare; meter.
    QCOMPARE(bytes.toHex(),
             QByteArray("0000008066aba34100000080df17b04100000000ccbf7941000000000000"
                        "000000000000389c7c4100000000a3e1b141010100000000000000000000a3e1a141"));
}

// The record holds the meter frequency without the offset; replayed as if
// typed it would lose the offset a second time.
void tst_EMIFreq::paramsRestoreTheMeterFrequencyWithAnOffset()
{
    EMIFreqParams params;
    m_freq->setOffset(10e6);
    m_freq->setMeterFreq(150e6);
    m_freq->getParams(params);
    // preset() clears the offset and puts the meter back to 165 MHz, so both values have to come
    // from the record.
    m_freq->preset();
    m_sent.clear();

    m_freq->applyParams(params);
    QCOMPARE(m_freq->meterFreq().toDouble(), 150e6);
    QCOMPARE(m_freq->offset().toDouble(), 10e6);
    QCOMPARE(m_sent.last(), QStringLiteral(":SENSe:EMI:FREQuency:METer 150000000"));
}

QTEST_MAIN(tst_EMIFreq)
#include "tst_emifreq.moc"
