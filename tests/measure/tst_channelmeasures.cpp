#include "core/device/devicelimits.h"
#include "core/values/statetracevariant.h"
#include "core/values/switchvariant.h"
#include "measure/acprmeasure.h"
#include "measure/adjacentchannelpower.h"
#include "measure/channelpowermeter.h"
#include "measure/occupiedbandwidth.h"
#include "model/trace/trace.h"
#include "model/trace/tracefixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

// The channel measurements on their own, with nothing but the mode's
// settings and a trace: no hub, no mode, no switch rules. The sweep runs
// from 990 MHz to 1010 MHz in 801 points (25 kHz apart) at a 10 kHz RBW,
// and each trace is a signal whose true result follows from its power
// density.
class TestChannelMeasures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void channelPowerOfFlatNoise_data();
    void channelPowerOfFlatNoise();
    void channelPowerBandWiderThanTheSpan();
    void adjacentBandsOfTwoNoiseFloors();
    void adjacentBandOutsideTheSweepIsUnmeasured();
    void occupiedBandwidthOfAFlatBlock_data();
    void occupiedBandwidthOfAFlatBlock();

private:
    static constexpr double start = 990e6;
    static constexpr double stop = 1010e6;
    static constexpr int points = 801;
    static constexpr double rbw = 10e3;

    double frequencyAt(int i) const { return start + i * (stop - start) / (points - 1); }
    // Each point's level from its frequency.
    void feed(const std::function<double(double)> &levelAt)
    {
        QVector<double> levels(points);
        for (int i = 0; i < points; ++i)
            levels[i] = levelAt(frequencyAt(i));
        trace->dataRefresh(levels, 0, true);
    }

    // ACPR on with its first two offsets, the second one selected.
    static void switchOnTwoOffsets(AdjacentChannelPower *acpr)
    {
        acpr->setState(SwitchVariant(1));
        acpr->select(0);
        QVERIFY(acpr->switchSelected(true));
        acpr->select(1);
        QVERIFY(acpr->switchSelected(true));
    }

    std::unique_ptr<TraceBundle> bundle;
    std::unique_ptr<Trace> trace;
};

void TestChannelMeasures::init()
{
    bundle = std::make_unique<TraceBundle>(start, stop, points);
    QVERIFY(bundle->bandwidth.setRbw(rbw));
    QCOMPARE(bundle->bandwidth.rbw().toDouble(), rbw);
    trace = std::make_unique<Trace>(&bundle->data);
    trace->setState(StateTraceVariant::Refresh);
    trace->restart();
}

void TestChannelMeasures::cleanup()
{
    trace.reset();
    bundle.reset();
}

void TestChannelMeasures::channelPowerOfFlatNoise_data()
{
    QTest::addColumn<double>("levelPerRbw");
    QTest::addColumn<double>("channelHz");
    QTest::newRow("-100 dBm per 10 kHz over 1 MHz") << -100.0 << 1e6;
    QTest::newRow("-70 dBm per 10 kHz over 3.84 MHz") << -70.0 << 3.84e6;
    QTest::newRow("-40 dBm per 10 kHz over one RBW") << -40.0 << 10e3;
}

// Noise of flat density shows the same level at every point; the power in
// a channel is that density times the channel's width.
void TestChannelMeasures::channelPowerOfFlatNoise()
{
    QFETCH(double, levelPerRbw);
    QFETCH(double, channelHz);
    ChannelPowerMeter channel(&bundle->data);
    channel.setTrace(trace.get());
    channel.setBandwidth(channelHz, false);
    channel.setState(SwitchVariant(1));
    feed([=](double) { return levelPerRbw; });

    QSignalSpy measured(&channel, &ChannelPowerMeter::measured);
    QVERIFY(channel.measure());
    QCOMPARE(measured.count(), 1);
    const double densityDbmPerHz =
        levelPerRbw - 10.0 * std::log10(DeviceLimits::noiseBandwidth(rbw));
    const double truth = densityDbmPerHz + 10.0 * std::log10(channelHz);
    // Well inside what a user reads off the panel (two decimals).
    QVERIFY2(std::abs(channel.power() - truth) < 0.01,
             qPrintable(QStringLiteral("%1 dBm, true %2 dBm").arg(channel.power()).arg(truth)));
}

// A band that does not fit the span widens the span to three times the
// band; the trace is then of the new sweep, and the band is read from it.
void TestChannelMeasures::channelPowerBandWiderThanTheSpan()
{
    ChannelPowerMeter channel(&bundle->data);
    channel.setTrace(trace.get());
    channel.setState(SwitchVariant(1));
    channel.setBandwidth(30e6, false);
    QCOMPARE(channel.bandwidth(), 30e6);
    QCOMPARE(bundle->frequency.span().toDouble(), 90e6);
    feed([](double) { return -100.0; });
    QVERIFY(channel.measure());
    const double truth =
        -100.0 - 10.0 * std::log10(DeviceLimits::noiseBandwidth(rbw)) + 10.0 * std::log10(30e6);
    QVERIFY2(std::abs(channel.power() - truth) < 0.01,
             qPrintable(QStringLiteral("%1 dBm, true %2 dBm").arg(channel.power()).arg(truth)));
}

// Noise 10 dB stronger above the centre than below: each adjacent band
// holds its side's density times its width.
void TestChannelMeasures::adjacentBandsOfTwoNoiseFloors()
{
    AdjacentChannelPower acpr(&bundle->data);
    switchOnTwoOffsets(&acpr);
    acpr.inputOffset(QStringLiteral("8"), 2);
    acpr.inputBandwidth(QStringLiteral("2"), 2);
    QCOMPARE(acpr.offsets().at(1)->offset(), 8e6);
    QCOMPARE(acpr.offsets().at(1)->bandwidth(), 2e6);
    const double centre = (start + stop) / 2;
    feed([=](double hz) { return hz < centre ? -100.0 : -90.0; });

    QSignalSpy measured(&acpr, &AdjacentChannelPower::measured);
    QVERIFY(acpr.measure(trace.get(), 1e6));
    QCOMPARE(measured.count(), 1);
    const auto truth = [](double levelPerRbw, double bandHz) {
        return levelPerRbw - 10.0 * std::log10(DeviceLimits::noiseBandwidth(rbw)) +
               10.0 * std::log10(bandHz);
    };
    QCOMPARE(qRound(acpr.result(0).lower * 100), qRound(truth(-100.0, 1e6) * 100));
    QCOMPARE(qRound(acpr.result(0).upper * 100), qRound(truth(-90.0, 1e6) * 100));
    QCOMPARE(qRound(acpr.result(1).lower * 100), qRound(truth(-100.0, 2e6) * 100));
    QCOMPARE(qRound(acpr.result(1).upper * 100), qRound(truth(-90.0, 2e6) * 100));
    QVERIFY(std::isnan(acpr.result(2).lower));
}

// A pair whose outer band leaves the sweep has no power to read; the pair
// that fits is measured all the same.
void TestChannelMeasures::adjacentBandOutsideTheSweepIsUnmeasured()
{
    AdjacentChannelPower acpr(&bundle->data);
    switchOnTwoOffsets(&acpr);
    acpr.inputOffset(QStringLiteral("9.8"), 2);
    QCOMPARE(acpr.offsets().at(1)->offset(), 9.8e6);
    // The typed offset widened the span to show its bands; the sweep is
    // narrowed again behind its back.
    bundle->setAxis(start, stop);
    feed([](double) { return -90.0; });

    QVERIFY(acpr.measure(trace.get(), 1e6));
    // 1 MHz of -90 dBm per noise bandwidth of the 10 kHz RBW.
    const int expected =
        qRound((-70.0 - 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH)) * 100);
    QCOMPARE(qRound(acpr.result(0).lower * 100), expected);
    QCOMPARE(qRound(acpr.result(0).upper * 100), expected);
    QVERIFY(std::isnan(acpr.result(1).lower));
    QVERIFY(std::isnan(acpr.result(1).upper));
}

void TestChannelMeasures::occupiedBandwidthOfAFlatBlock_data()
{
    QTest::addColumn<double>("blockHz");
    QTest::addColumn<double>("percent");
    QTest::newRow("16 MHz block, 99 %") << 16e6 << 99.0;
    QTest::newRow("4 MHz block, 50 %") << 4e6 << 50.0;
    QTest::newRow("10 MHz block, 90 %") << 10e6 << 90.0;
}

// A block of flat power density about the centre, 90 dB over the floor:
// the band that holds p percent of its power, cut evenly from both ends,
// is p percent of the block's width and centred on it.
void TestChannelMeasures::occupiedBandwidthOfAFlatBlock()
{
    QFETCH(double, blockHz);
    QFETCH(double, percent);
    OccupiedBandwidth obw(&bundle->data);
    obw.setTrace(trace.get());
    obw.setPercent(percent);
    obw.setState(SwitchVariant(1));
    const double centre = (start + stop) / 2;
    feed([=](double hz) { return std::abs(hz - centre) <= blockHz / 2 ? -50.0 : -140.0; });

    QSignalSpy measured(&obw, &OccupiedBandwidth::measured);
    obw.measure();
    QCOMPARE(measured.count(), 1);
    // The result moves in whole points: up to a spacing at each edge, less
    // than the percent left out of any of these blocks.
    const double spacing = (stop - start) / (points - 1);
    const ObwResult *result = obw.result();
    const double truth = percent / 100.0 * blockHz;
    QVERIFY2(std::abs(result->bandwidth - truth) <= 2 * spacing,
             qPrintable(QStringLiteral("%1 Hz, true %2 Hz").arg(result->bandwidth).arg(truth)));
    const double middle = (result->lowerFrequency + result->upperFrequency) / 2;
    QVERIFY2(std::abs(middle - centre) <= spacing,
             qPrintable(QStringLiteral("centred at %1 Hz").arg(middle, 0, 'f', 0)));
    QCOMPARE(result->lowerLevel, -50.0);
    QCOMPARE(result->upperLevel, -50.0);
}

QTEST_GUILESS_MAIN(TestChannelMeasures)
#include "tst_channelmeasures.moc"
