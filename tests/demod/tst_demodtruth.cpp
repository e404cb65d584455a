#include "core/device/devicelimits.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demodfm.h"
#include "demod/demodpm.h"
#include "demod/demodstatistics.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "demodtone.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>
#include <random>

// The demodulation measurement against the true modulation of the simulated
// instrument's demodulated waveforms (2048 samples at a 100 kHz IF
// bandwidth): the depth, deviation, phase and rate the tone was made with,
// and the SINAD and distortion its noise and harmonic give, worked out here
// from those parameters. Tolerances: 1 % of the value for depth, deviation
// and phase, one frequency bin (IFBW / 2048 = 48.8 Hz) for the rate.
class TestDemodTruth : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void amDepth_data();
    void amDepth();
    void fmDeviation_data();
    void fmDeviation();
    void pmPhase_data();
    void pmPhase();
    void sinadAndDistortion_data();
    void sinadAndDistortion();
    void modulationRate_data();
    void modulationRate();
    void rateOutsideTheIfIsNotMeasured_data();
    void rateOutsideTheIfIsNotMeasured();
    void recordShorterThanTwoPeriodsIsSaid_data();
    void recordShorterThanTwoPeriodsIsSaid();

private:
    // Eight waveforms of the tone through the measurement of `type`, at an
    // IF bandwidth (the sample rate) the decimation gives.
    DemodMeasure *measureTone(DemodTone &tone, int type, double ifBandwidth = 100e3);

    std::unique_ptr<QObject> owner;
    ModulationData data;
    DemodBw *bw = nullptr;
    DemodTimeAxis *timeAxis = nullptr;
    DemodTrigger *trigger = nullptr;
    DemodMeasure *measures[3] = {};
};

namespace {

constexpr int truthPoints = 2048;
constexpr double truthIfBandwidth = 100e3;
constexpr double truthBin = truthIfBandwidth / truthPoints;

QString demodReport(double expected, double measured, double tolerance)
{
    return QStringLiteral("expected %1, measured %2, difference %3 (tolerance %4)")
        .arg(expected, 0, 'g', 6)
        .arg(measured, 0, 'g', 6)
        .arg(measured - expected, 0, 'g', 3)
        .arg(tolerance, 0, 'g', 3);
}


// A tone of `rate` modulated by `modulation` in whichever unit the type reads
// it (depth, deviation in Hz or phase in rad), through the IF filter.
DemodTone filteredTone(double modulation, double rate)
{
    DemodTone tone;
    tone.depth = modulation;
    tone.deviation = modulation;
    tone.phase = modulation;
    tone.rate = rate;
    tone.ifFilter = true;
    return tone;
}

} // namespace

void TestDemodTruth::init()
{
    DeviceLimits::DEMOD_SWEEP_POINT = truthPoints;
    owner = std::make_unique<QObject>();
    bw = new DemodBw(owner.get());
    data.setDemodBw(bw);
    timeAxis = new DemodTimeAxis(owner.get());
    trigger = new DemodTrigger(timeAxis, owner.get());
    measures[0] = new DemodAM(&data, trigger, timeAxis, owner.get());
    measures[1] = new DemodFM(&data, trigger, timeAxis, owner.get());
    measures[2] = new DemodPM(&data, trigger, timeAxis, owner.get());
    for (int type = 0; type < 3; ++type)
        measures[type]->setType(type);
    bw->setRbwShown(truthIfBandwidth, false);
    const double capture = truthPoints * 1e9 / truthIfBandwidth;
    data.setCaptureTime(TimeVariant(capture, TimeVariant::Ns));
    timeAxis->setCaptureTime(capture);
}

void TestDemodTruth::cleanup()
{
    owner.reset();
}

DemodMeasure *TestDemodTruth::measureTone(DemodTone &tone, int type, double ifBandwidth)
{
    static const char *const names[] = {"AM", "FM", "PM"};
    tone.setType(QLatin1String(names[type]));
    tone.setIfBandwidth(ifBandwidth);
    if (ifBandwidth != truthIfBandwidth) {
        bw->setRbwShown(ifBandwidth, false);
        const double capture = truthPoints * 1e9 / ifBandwidth;
        data.setCaptureTime(TimeVariant(capture, TimeVariant::Ns));
        timeAxis->setCaptureTime(capture);
    }
    std::mt19937 random(1234);
    DemodMeasure *measure = measures[type];
    measure->resetStatistics();
    for (int record = 0; record < 8; ++record)
        measure->processWaveform(tone.waveform(truthPoints, random));
    return measure;
}

// AM tones of known depth. The IF filter (when on) lowers the demodulated
// depth by its response at the rate, which the measurement's correction is
// there to undo: the expected depth is always the depth the signal carries.
// Through an IF 3 dB down at half its bandwidth each side of the carrier the
// sidebands keep 99.7 % at 5 kHz, 98.6 % at 10 kHz and 94.6 % at 20 kHz; a
// flat IF keeps them whole, and the correction for the filter the bandwidth
// setting stands for (0.35 % at 5 kHz) stays within the tolerance.
void TestDemodTruth::amDepth_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("ifFilter");
    QTest::newRow("30 %, 1 kHz") << 0.3 << 1000.0 << false;
    QTest::newRow("50 %, 1 kHz") << 0.5 << 1000.0 << false;
    QTest::newRow("80 %, 1 kHz") << 0.8 << 1000.0 << false;
    QTest::newRow("50 %, 5 kHz, flat IF") << 0.5 << 5000.0 << false;
    QTest::newRow("50 %, 5 kHz, through the IF filter") << 0.5 << 5000.0 << true;
    QTest::newRow("50 %, 10 kHz, through the IF filter") << 0.5 << 10000.0 << true;
    QTest::newRow("50 %, 20 kHz, through the IF filter") << 0.5 << 20000.0 << true;
    QTest::newRow("50 %, 1.37 kHz (no whole periods)") << 0.5 << 1370.0 << false;
}

void TestDemodTruth::amDepth()
{
    QFETCH(double, depth);
    QFETCH(double, rate);
    QFETCH(bool, ifFilter);
    DemodTone tone;
    tone.depth = depth;
    tone.rate = rate;
    tone.ifFilter = ifFilter;
    DemodMeasure *am = measureTone(tone, 0);
    const double measuredRate = am->rateStatistics().average();
    qInfo("rate: %s", qPrintable(demodReport(rate, measuredRate, truthBin)));
    QVERIFY2(std::fabs(measuredRate - rate) <= truthBin,
             qPrintable(demodReport(rate, measuredRate, truthBin)));
    const double expected = depth * 100.0;
    const double measured = am->valueStatistics().average();
    qInfo("depth: %s", qPrintable(demodReport(expected, measured, 0.01 * expected)));
    QVERIFY2(std::fabs(measured - expected) <= 0.01 * expected,
             qPrintable(demodReport(expected, measured, 0.01 * expected)));
}

// The carrier may stand off the tuned frequency by more than its deviation,
// an ordinary tuning error: the discriminator's output then never crosses
// 0, yet deviation and rate are the tone's as on the centre (the 100 kHz IF
// holds the signal's 2 (10 + 1) kHz at 20 kHz off either way).
void TestDemodTruth::fmDeviation_data()
{
    QTest::addColumn<double>("deviation");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("carrierOffset");
    QTest::newRow("5 kHz at 1 kHz") << 5000.0 << 1000.0 << 0.0;
    QTest::newRow("20 kHz at 2 kHz") << 20000.0 << 2000.0 << 0.0;
    QTest::newRow("1 kHz at 1.37 kHz") << 1000.0 << 1370.0 << 0.0;
    QTest::newRow("10 kHz at 1 kHz, carrier 11 kHz high") << 10000.0 << 1000.0 << 11e3;
    QTest::newRow("10 kHz at 1 kHz, carrier 20 kHz high") << 10000.0 << 1000.0 << 20e3;
    QTest::newRow("10 kHz at 1 kHz, carrier 20 kHz low") << 10000.0 << 1000.0 << -20e3;
}

void TestDemodTruth::fmDeviation()
{
    QFETCH(double, deviation);
    QFETCH(double, rate);
    QFETCH(double, carrierOffset);
    DemodTone tone = filteredTone(deviation, rate);
    tone.carrierOffset = carrierOffset;
    DemodMeasure *fm = measureTone(tone, 1);
    QCOMPARE(fm->rateStatistics().count(), 8u);
    const double measuredRate = fm->rateStatistics().average();
    qInfo("rate: %s", qPrintable(demodReport(rate, measuredRate, truthBin)));
    QVERIFY2(std::fabs(measuredRate - rate) <= truthBin,
             qPrintable(demodReport(rate, measuredRate, truthBin)));
    const double measured = fm->valueStatistics().average();
    qInfo("deviation: %s", qPrintable(demodReport(deviation, measured, 0.01 * deviation)));
    QVERIFY2(std::fabs(measured - deviation) <= 0.01 * deviation,
             qPrintable(demodReport(deviation, measured, 0.01 * deviation)));
}

void TestDemodTruth::pmPhase_data()
{
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("rate");
    QTest::newRow("0.5 rad at 1 kHz") << 0.5 << 1000.0;
    QTest::newRow("2 rad at 3 kHz") << 2.0 << 3000.0;
    QTest::newRow("1 rad at 1.37 kHz") << 1.0 << 1370.0;
}

void TestDemodTruth::pmPhase()
{
    QFETCH(double, phase);
    QFETCH(double, rate);
    DemodTone tone;
    tone.phase = phase;
    tone.rate = rate;
    DemodMeasure *pm = measureTone(tone, 2);
    const double measuredRate = pm->rateStatistics().average();
    qInfo("rate: %s", qPrintable(demodReport(rate, measuredRate, truthBin)));
    QVERIFY2(std::fabs(measuredRate - rate) <= truthBin,
             qPrintable(demodReport(rate, measuredRate, truthBin)));
    const double measured = pm->valueStatistics().average();
    qInfo("phase: %s", qPrintable(demodReport(phase, measured, 0.01 * phase)));
    QVERIFY2(std::fabs(measured - phase) <= 0.01 * phase,
             qPrintable(demodReport(phase, measured, 0.01 * phase)));
}

// SINAD and distortion of a tone with Gaussian noise of sigma (relative to
// the waveform's peak, the carrier for AM) and a second harmonic of d times
// the fundamental's amplitude A:
//   signal + noise + distortion  A^2 / 2 (1 + d^2) + sigma^2
//   noise + distortion           A^2 d^2 / 2 + sigma^2
// The distortion reading is, by the measurement's convention, what an
// audio analyzer's distortion meter shows: THD + N, the root of noise and
// distortion over the fundamental, in per cent. With little noise it is
// the THD, d; with none, the noise. The noise power of one record of 2048
// samples scatters by sqrt(2 / 2048) = 3 %; averaged over eight records by
// 1.1 %. Tolerance of the SINAD: 0.2 dB (four of that spread); of the
// distortion 0.05 percentage points.
void TestDemodTruth::sinadAndDistortion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("distortion");
    QTest::addColumn<double>("sigma");
    QTest::newRow("AM, clean") << 0 << 0.0 << 0.005;
    QTest::newRow("AM, 1 % THD") << 0 << 0.01 << 0.005;
    QTest::newRow("FM, 1 % THD") << 1 << 0.01 << 0.005;
    QTest::newRow("PM, 1 % THD") << 2 << 0.01 << 0.005;
    QTest::newRow("AM, 3 % THD, little noise") << 0 << 0.03 << 0.0002;
    QTest::newRow("FM, 1 % THD, little noise") << 1 << 0.01 << 0.0002;
}

void TestDemodTruth::sinadAndDistortion()
{
    QFETCH(int, type);
    QFETCH(double, distortion);
    QFETCH(double, sigma);
    DemodTone tone;
    tone.depth = 0.5;
    tone.deviation = 5000.0;
    tone.phase = 1.0;
    tone.rate = 1000.0;
    tone.noise = sigma;
    tone.distortion = distortion;
    DemodMeasure *measure = measureTone(tone, type);
    // The amplitude A and sigma in the waveform's own scale: sigma is
    // relative to the carrier for AM, to A otherwise.
    const double amplitude = type == 0 ? 0.5 : 1.0;
    const double noise = sigma * sigma;
    const double harmonic = amplitude * amplitude * distortion * distortion / 2;
    const double total = amplitude * amplitude / 2 + harmonic + noise;
    const double sinad = 10.0 * std::log10(total / (harmonic + noise));
    const double measuredSinad = measure->sinadStatistics().average();
    qInfo("SINAD: %s", qPrintable(demodReport(sinad, measuredSinad, 0.2)));
    QVERIFY2(std::fabs(measuredSinad - sinad) <= 0.2,
             qPrintable(demodReport(sinad, measuredSinad, 0.2)));
    const double thdAndNoise = 100.0 * std::sqrt((harmonic + noise) / (amplitude * amplitude / 2));
    const double measuredThd = measure->distortionStatistics().average();
    qInfo("THD + N: %s", qPrintable(demodReport(thdAndNoise, measuredThd, 0.05)));
    QVERIFY2(std::fabs(measuredThd - thdAndNoise) <= 0.05,
             qPrintable(demodReport(thdAndNoise, measuredThd, 0.05)));
}

// The rate of tones from 1 kHz up to what the IF bandwidth holds for the
// modulation set: by Carson's rule a signal takes 2 (df + f) for FM, 2 (b +
// 1) f for PM and 2 f for AM, and the fastest rows fill the 100 kHz. The
// rate the tone was made with is the truth, within 0.1 % of it (1 Hz at
// 1 kHz, a fiftieth of a bin), the IF filter on.
void TestDemodTruth::modulationRate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("modulation");
    QTest::addColumn<double>("rate");
    QTest::newRow("FM 10 kHz at 1 kHz") << 1 << 10000.0 << 1000.0;
    QTest::newRow("FM 10 kHz at 5 kHz") << 1 << 10000.0 << 5000.0;
    QTest::newRow("FM 10 kHz at 10 kHz") << 1 << 10000.0 << 10000.0;
    QTest::newRow("FM 10 kHz at 20 kHz") << 1 << 10000.0 << 20000.0;
    QTest::newRow("FM 10 kHz at 30 kHz") << 1 << 10000.0 << 30000.0;
    QTest::newRow("FM 10 kHz at 40 kHz") << 1 << 10000.0 << 40000.0;
    QTest::newRow("FM 5 kHz at 10 kHz") << 1 << 5000.0 << 10000.0;
    QTest::newRow("FM 1 kHz at 2.73 kHz") << 1 << 1000.0 << 2730.0;
    QTest::newRow("PM 1 rad at 1 kHz") << 2 << 1.0 << 1000.0;
    QTest::newRow("PM 1 rad at 10 kHz") << 2 << 1.0 << 10000.0;
    QTest::newRow("PM 1 rad at 20 kHz") << 2 << 1.0 << 20000.0;
    QTest::newRow("PM 0.5 rad at 30 kHz") << 2 << 0.5 << 30000.0;
    QTest::newRow("PM 0.25 rad at 40 kHz") << 2 << 0.25 << 40000.0;
    QTest::newRow("AM 50 % at 10 kHz") << 0 << 0.5 << 10000.0;
    QTest::newRow("AM 50 % at 40 kHz") << 0 << 0.5 << 40000.0;
}

void TestDemodTruth::modulationRate()
{
    QFETCH(int, type);
    QFETCH(double, modulation);
    QFETCH(double, rate);
    DemodTone tone = filteredTone(modulation, rate);
    DemodMeasure *measure = measureTone(tone, type);
    const DemodStatistics rates = measure->rateStatistics();
    QCOMPARE(rates.count(), 8u);
    const double tolerance = 0.001 * rate;
    for (double measured : {rates.min(), rates.max()}) {
        qInfo("rate: %s", qPrintable(demodReport(rate, measured, tolerance)));
        QVERIFY2(std::fabs(measured - rate) <= tolerance,
                 qPrintable(demodReport(rate, measured, tolerance)));
    }
}

// A signal wider than the IF bandwidth has lost the sidebands that carry
// its tone, and a record of less than two periods has no tone to tell from
// its offset: the rate is not measured (not a number), while the reading
// goes on and keeps its earlier rates.
void TestDemodTruth::rateOutsideTheIfIsNotMeasured_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("modulation");
    QTest::addColumn<double>("rate");
    // 2 (10 + 45) kHz: 110 kHz.
    QTest::newRow("FM 10 kHz at 45 kHz") << 1 << 10000.0 << 45000.0;
    // 2 (1 + 1) 30 kHz: 120 kHz.
    QTest::newRow("PM 1 rad at 30 kHz") << 2 << 1.0 << 30000.0;
    // 1.8 periods in the 20.48 ms of a record: two falling crossings in
    // some records, so a tone is there, but too few periods for its rate.
    QTest::newRow("FM 500 Hz at 88 Hz") << 1 << 500.0 << 88.0;
}

void TestDemodTruth::rateOutsideTheIfIsNotMeasured()
{
    QFETCH(int, type);
    QFETCH(double, modulation);
    QFETCH(double, rate);
    DemodTone tone = filteredTone(modulation, rate);
    DemodMeasure *measure = measureTone(tone, type);
    const DemodStatistics rates = measure->rateStatistics();
    QVERIFY2(std::isnan(rates.current()),
             qPrintable(QStringLiteral("rate %1 Hz read").arg(rates.current())));
    QCOMPARE(rates.count(), 0u);
    QVERIFY(measure->valueStatistics().count() > 0);
}

// At the widest IF bandwidth, 3 MHz, a record of 2048 samples lasts
// 0.683 ms: a 1 kHz tone fills 0.68 of a period, one at 2.5 kHz 1.7, fewer
// than the two periods the rate is read from, so each record says it is too
// short and reads no number; from 2.93 kHz on a record holds two periods
// and the rate is read (5 kHz: 3.4 periods).
void TestDemodTruth::recordShorterThanTwoPeriodsIsSaid_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("modulation");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("tooShort");
    QTest::newRow("AM 50 % at 1 kHz") << 0 << 0.5 << 1000.0 << true;
    QTest::newRow("FM 10 kHz at 1 kHz") << 1 << 10000.0 << 1000.0 << true;
    QTest::newRow("FM 10 kHz at 2.5 kHz") << 1 << 10000.0 << 2500.0 << true;
    QTest::newRow("PM 1 rad at 1 kHz") << 2 << 1.0 << 1000.0 << true;
    QTest::newRow("AM 50 % at 5 kHz") << 0 << 0.5 << 5000.0 << false;
    QTest::newRow("FM 10 kHz at 5 kHz") << 1 << 10000.0 << 5000.0 << false;
}

void TestDemodTruth::recordShorterThanTwoPeriodsIsSaid()
{
    QFETCH(int, type);
    QFETCH(double, modulation);
    QFETCH(double, rate);
    QFETCH(bool, tooShort);
    constexpr double widestIf = 3e6;
    DemodTone tone = filteredTone(modulation, rate);
    QSignalSpy tableUpdates(measures[type], &DemodMeasure::updateTable);
    DemodMeasure *measure = measureTone(tone, type, widestIf);
    const DemodStatistics rates = measure->rateStatistics();
    // The table hears of the records the trigger (on, as after a preset)
    // fires on, whether they read the rate or not.
    QVERIFY(tableUpdates.count() > 0);
    QCOMPARE(measure->isRecordTooShort(), tooShort);
    if (tooShort) {
        QVERIFY2(std::isnan(rates.current()),
                 qPrintable(QStringLiteral("rate %1 Hz read").arg(rates.current())));
        QCOMPARE(rates.count(), 0u);
        return;
    }
    QCOMPARE(rates.count(), 8u);
    const double tolerance = 0.01 * rate;
    QVERIFY2(std::fabs(rates.average() - rate) <= tolerance,
             qPrintable(demodReport(rate, rates.average(), tolerance)));
}

QTEST_MAIN(TestDemodTruth)
#include "tst_demodtruth.moc"
