#include "commandtable.h"
#include "demodtone.h"
#include "instrumentstate.h"
#include "pulsedemission.h"
#include "scpiparser.h"
#include "spectrumgenerator.h"
#include "sweeplevels.h"

#include <QtTest>

#include <cmath>
#include <complex>

// The simulated analyzer measuring like hardware: each expectation is worked
// out here from the scene by physics (the filter's shape, the statistics of
// Gaussian noise, the receiver detectors' definitions), never by the
// simulator's own code.
class TestSpectrumPhysics : public QObject
{
    Q_OBJECT

private slots:
    void toneBetweenPointsFollowsTheFilter_data();
    void toneBetweenPointsFollowsTheFilter();
    void eachDetectorReadsNoiseByItsStatistics_data();
    void eachDetectorReadsNoiseByItsStatistics();
    void detectorsKeepTheirOrderOnEveryPoint();
    void plainSweepKeepsTheFixedShifts();
    void responseCommandSwitchesAndAnswers();
    void keyedCarrierQuasiPeakFollowsTheDetectorCircuit_data();
    void keyedCarrierQuasiPeakFollowsTheDetectorCircuit();
    void meterReadsASceneToneOnceThroughEachDetector();
    void meterReadsAKeyedCarrierPerDetector();
    void meterOnNoiseKeepsPeakAboveQuasiPeakAboveAverage();
    void demodulatedToneWithOnePercentThd_data();
    void demodulatedToneWithOnePercentThd();
    void ifFilterTakesTheSidebandsDown();
    void videoBandwidthNarrowsTheNoise_data();
    void videoBandwidthNarrowsTheNoise();
    void videoCommandSwitchesAndAnswers();
    void videoBandwidthSettingReachesTheSweep();

private:
    static QString talk(CommandTable &table, const QString &line)
    {
        QStringList replies;
        for (const ScpiCommand &command : ScpiParser::parseLine(line)) {
            const CommandTable::Outcome outcome = table.execute(command);
            if (outcome.hasReply)
                replies << QString::fromUtf8(outcome.reply).trimmed();
        }
        return replies.join(QLatin1Char(';'));
    }
};

namespace {

// -174 dBm/Hz, 24 dB noise figure at 10 dB attenuation.
double physicsNoiseDensityDbmHz()
{
    return -174.0 + 24.0;
}

// A Gaussian filter 3 dB down at RBW/2: power response exp(-4 ln2 (df/RBW)^2),
// noise bandwidth RBW sqrt(pi / (4 ln 2)).
double gaussianPowerDb(double offset, double rbw)
{
    const double x = offset / rbw;
    return 10.0 * std::log10(std::exp(-4.0 * std::log(2.0) * x * x));
}

double gaussianNoiseBandwidth(double rbw)
{
    return rbw * std::sqrt(M_PI / (4.0 * std::log(2.0)));
}

double meanOfPowers(const QVector<double> &dbm)
{
    double sum = 0.0;
    for (double v : dbm)
        sum += std::pow(10.0, v / 10.0);
    return 10.0 * std::log10(sum / dbm.size());
}

double meanOfDb(const QVector<double> &dbm)
{
    double sum = 0.0;
    for (double v : dbm)
        sum += v;
    return sum / dbm.size();
}

// Amplitude of the component at `cycles` periods per record.
double physicsToneAmplitude(const QVector<double> &x, double cyclesPerSample)
{
    std::complex<double> sum;
    for (int i = 0; i < x.size(); ++i)
        sum += x.at(i) * std::polar(1.0, -2 * M_PI * cyclesPerSample * i);
    return 2.0 * std::abs(sum) / x.size();
}

} // namespace

// A tone 10 kHz RBW, -20 dBm, 90 dB above the noise, placed at a chosen
// fraction of the point spacing from the nearest point: that point reads the
// filter's response at its own frequency, no flat top. Tolerance 0.05 dB
// (the noise adds at most 1e-4 dB; the rest is the two-decimal block).
void TestSpectrumPhysics::toneBetweenPointsFollowsTheFilter_data()
{
    QTest::addColumn<double>("fraction");
    QTest::newRow("on a point") << 0.0;
    QTest::newRow("a quarter step off") << 0.25;
    QTest::newRow("half way between two points") << 0.5;
}

void TestSpectrumPhysics::toneBetweenPointsFollowsTheFilter()
{
    QFETCH(double, fraction);
    SpectrumGenerator generator(7);
    generator.setCarriers({});
    generator.setSamplesPerPoint(16);
    SpectrumGenerator::Setup setup;
    setup.start = 500e6;
    setup.stop = 500e6 + 400 * 10e3;
    setup.points = 401; // 10 kHz a step
    setup.rbw = 10e3;
    const double tone = 500e6 + 200 * 10e3 + fraction * 10e3;
    QVERIFY(generator.scene().apply(QStringLiteral("CW,%1,-20").arg(tone, 0, 'f', 1)));
    const SweepLevels levels = generator.measure(setup);
    QVERIFY(levels.hasDetectors());
    const double expected = -20.0 + gaussianPowerDb(fraction * 10e3, 10e3);
    for (const char *detector : {"POSitive", "RMS", "SAMPle", "NEGative"}) {
        const double measured = levels.row(QLatin1String(detector)).at(200);
        QVERIFY2(std::fabs(measured - expected) < 0.05,
                 qPrintable(QStringLiteral("%1: %2 dBm, expected %3 dBm")
                                .arg(QLatin1String(detector))
                                .arg(measured)
                                .arg(expected)));
    }
}

// Noise alone (no carrier within 100 RBW), 16 samples a point, 4001 points.
// The noise power behind the filter is N = density x noise bandwidth; a
// sample's power is exponential with mean N. Expected, per detector:
//   RMS      the mean of the samples: linear mean N
//   Sample   one sample: mean of its dB = N - 10 log10(e) x Euler's gamma
//            = N - 2.507 dB
//   Positive the largest of 16: mean N x (1 + 1/2 + ... + 1/16) = 3.381 N
//   Negative the smallest of 16: exponential of mean N / 16
//   VAverage the square of the mean envelope: N (pi/4 + (1 - pi/4) / 16)
// Tolerance: five standard errors of the mean over the 4001 points, as
// given per row (in dB).
void TestSpectrumPhysics::eachDetectorReadsNoiseByItsStatistics_data()
{
    QTest::addColumn<QString>("detector");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("expectedDb"); // relative to N
    QTest::addColumn<double>("tolerance");
    double harmonic = 0.0;
    for (int k = 1; k <= 16; ++k)
        harmonic += 1.0 / k;
    // Relative spread of one point: RMS 1/4, Positive sqrt(sum 1/k^2)/H16 =
    // 0.37, Negative 1, VAverage about 0.13, Sample 5.57 dB.
    const double points = 4001;
    const auto fiveSigmaDb = [points](double relative) {
        return 10.0 * std::log10(1.0 + 5.0 * relative / std::sqrt(points));
    };
    QTest::newRow("RMS") << "RMS" << true << 0.0 << fiveSigmaDb(0.25);
    QTest::newRow("Positive") << "POSitive" << true << 10.0 * std::log10(harmonic)
                              << fiveSigmaDb(0.37);
    QTest::newRow("Negative") << "NEGative" << true << 10.0 * std::log10(1.0 / 16)
                              << fiveSigmaDb(1.0);
    QTest::newRow("VAverage") << "VAVerage" << true
                              << 10.0 * std::log10(M_PI / 4 + (1 - M_PI / 4) / 16)
                              << fiveSigmaDb(0.15);
    QTest::newRow("Sample") << "SAMPle" << false << -10.0 * std::log10(std::exp(1.0)) * 0.5772157
                            << 5.0 * 5.57 / std::sqrt(points);
}

void TestSpectrumPhysics::eachDetectorReadsNoiseByItsStatistics()
{
    QFETCH(QString, detector);
    QFETCH(bool, linear);
    QFETCH(double, expectedDb);
    QFETCH(double, tolerance);
    SpectrumGenerator generator(11);
    generator.setSamplesPerPoint(16);
    SpectrumGenerator::Setup setup;
    setup.start = 600e6;
    setup.stop = 601e6;
    setup.points = 4001;
    setup.rbw = 10e3;
    const double noise =
        physicsNoiseDensityDbmHz() + 10.0 * std::log10(gaussianNoiseBandwidth(setup.rbw));
    const QVector<double> row = generator.measure(setup).row(detector);
    const double measured = linear ? meanOfPowers(row) : meanOfDb(row);
    QVERIFY2(std::fabs(measured - (noise + expectedDb)) < tolerance,
             qPrintable(QStringLiteral("%1 reads %2 dBm, expected %3 dBm +- %4 dB")
                            .arg(detector)
                            .arg(measured)
                            .arg(noise + expectedDb)
                            .arg(tolerance)));
}

// On every point: the largest sample, the RMS mean, the envelope mean and the
// smallest sample keep their order whatever the noise drew.
void TestSpectrumPhysics::detectorsKeepTheirOrderOnEveryPoint()
{
    SpectrumGenerator generator(3);
    generator.setSamplesPerPoint(8);
    QVERIFY(generator.scene().apply(QStringLiteral("CHAN,1 GHz,2 MHz,-60")));
    SpectrumGenerator::Setup setup;
    setup.start = 995e6;
    setup.stop = 1005e6;
    setup.points = 801;
    setup.rbw = 30e3;
    const SweepLevels levels = generator.measure(setup);
    for (int i = 0; i < levels.size(); ++i) {
        const double peak = levels.levelAt(i, QStringLiteral("POSitive"));
        const double rms = levels.levelAt(i, QStringLiteral("RMS"));
        const double average = levels.levelAt(i, QStringLiteral("VAVerage"));
        const double low = levels.levelAt(i, QStringLiteral("NEGative"));
        QVERIFY2(peak >= rms && rms >= average - 1e-9 && average >= low,
                 qPrintable(QStringLiteral("point %1: %2 %3 %4 %5")
                                .arg(i)
                                .arg(peak)
                                .arg(rms)
                                .arg(average)
                                .arg(low)));
    }
}

// The default stays what every session test has seen: one level a point,
// each detector a fixed shift of it.
void TestSpectrumPhysics::plainSweepKeepsTheFixedShifts()
{
    SpectrumGenerator generator(5);
    QCOMPARE(generator.samplesPerPoint(), 0);
    SpectrumGenerator::Setup setup;
    setup.start = 90e6;
    setup.stop = 110e6;
    setup.points = 101;
    setup.rbw = 100e3;
    const SweepLevels levels = generator.measure(setup);
    QVERIFY(!levels.hasDetectors());
    for (int i = 0; i < levels.size(); ++i) {
        QCOMPARE(levels.levelAt(i, QStringLiteral("RMS")), levels.peak().at(i) - 2.0);
        QCOMPARE(levels.levelAt(i, QStringLiteral("SAMPle")), levels.peak().at(i) - 3.0);
    }
    // The 100 MHz carrier (-20 dBm) at its point.
    QCOMPARE(QString::number(levels.peak().at(50), 'f', 1), QStringLiteral("-20.0"));
}

void TestSpectrumPhysics::responseCommandSwitchesAndAnswers()
{
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP?")), QStringLiteral("SIMPLE"));
    QCOMPARE(talk(table, QStringLiteral(":SIMulator:RESPonse HARDware;:SIM:RESP?")),
             QStringLiteral("HARDWARE,16"));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP HARD,64;:SIM:RESP?")),
             QStringLiteral("HARDWARE,64"));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP HARD,0;:SIM:RESP?;:SYST:ERR?")),
             QStringLiteral("HARDWARE,64;-224,\"Illegal parameter value\""));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP SIMP;:SIM:RESP?")), QStringLiteral("SIMPLE"));
    // A keyed carrier is kept and described with the scene.
    QCOMPARE(talk(table, QStringLiteral(":SIM:SIGN PULS,20 MHz,-30,10,1ms;:SIM:SIGN?")),
             QStringLiteral("PULSE,20000000,-30,10,0.001"));
    QCOMPARE(talk(table, QStringLiteral(":SIM:SIGN PULS,20 MHz,-30,10,0.2;:SYST:ERR?")),
             QStringLiteral("-224,\"Illegal parameter value\""));
}

// The quasi-peak detector of a band: a capacitor charged through tc from
// the envelope while it stands above the capacitor's voltage, discharged
// through td, its mean voltage read. Integrated here step by step over
// enough periods to settle (the steady state), 1 us a step.
void TestSpectrumPhysics::keyedCarrierQuasiPeakFollowsTheDetectorCircuit_data()
{
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("charge");
    QTest::addColumn<double>("discharge");
    QTest::addColumn<double>("repetition");
    QTest::addColumn<double>("onTime");
    QTest::newRow("9 kHz band, 10 Hz, 1 ms") << 9e3 << 1e-3 << 160e-3 << 10.0 << 1e-3;
    QTest::newRow("9 kHz band, 100 Hz, 1 ms") << 9e3 << 1e-3 << 160e-3 << 100.0 << 1e-3;
    QTest::newRow("120 kHz band, 20 Hz, 0.5 ms") << 120e3 << 1e-3 << 550e-3 << 20.0 << 0.5e-3;
    QTest::newRow("200 Hz band, 5 Hz, 20 ms") << 200.0 << 45e-3 << 500e-3 << 5.0 << 20e-3;
}

void TestSpectrumPhysics::keyedCarrierQuasiPeakFollowsTheDetectorCircuit()
{
    QFETCH(double, rbw);
    QFETCH(double, charge);
    QFETCH(double, discharge);
    QFETCH(double, repetition);
    QFETCH(double, onTime);
    const double period = 1.0 / repetition;
    const double dt = 1e-6;
    const int perPeriod = int(std::lround(period / dt));
    const int on = int(std::lround(onTime / dt));
    double v = 0.0;
    double sum = 0.0;
    const int settle = int(std::ceil(10 * discharge / period)) + 2;
    for (int p = 0; p < settle + 1; ++p) {
        for (int i = 0; i < perPeriod; ++i) {
            const double envelope = i < on ? 1.0 : 0.0;
            if (envelope > v)
                v += (envelope - v) * (1.0 - std::exp(-dt / charge));
            else
                v *= std::exp(-dt / discharge);
            if (p == settle)
                sum += v;
        }
    }
    const double expectedDb = 20.0 * std::log10(sum / perPeriod);
    PulsedEmission pulse;
    QVERIFY(pulse.parse({QStringLiteral("PULS"), QStringLiteral("20e6"), QStringLiteral("-30"),
                         QString::number(repetition), QString::number(onTime)}));
    const double quasiPeak = pulse.detectorDrop(PulsedEmission::QuasiPeak, rbw);
    QVERIFY2(std::fabs(quasiPeak - expectedDb) < 0.05,
             qPrintable(QStringLiteral("QPeak %1 dB, circuit %2 dB").arg(quasiPeak).arg(expectedDb)));
    QVERIFY(quasiPeak < -0.1);
    // The average detector: the mean envelope, the duty cycle.
    QCOMPARE(pulse.detectorDrop(PulsedEmission::Average, rbw),
             20.0 * std::log10(onTime * repetition));
    QCOMPARE(pulse.detectorDrop(PulsedEmission::Peak, rbw), 0.0);
}

namespace {

void physicsEmiScene(CommandTable &table, InstrumentState &state, const QString &signal)
{
    state.setMode(QStringLiteral("EMI"));
    state.values().insert(QStringLiteral(":UNIT:POWer"), QStringLiteral("DBUV"));
    state.values().insert(QStringLiteral("EMI/meter/frequency"), QStringLiteral("20000000"));
    state.values().insert(QStringLiteral("EMI/meter/bandwidth"), QStringLiteral("9000"));
    const CommandTable::Outcome outcome =
        table.execute(ScpiParser::parseLine(QStringLiteral(":SIM:SIGN ") + signal).first());
    Q_UNUSED(outcome)
}

double meterReading(CommandTable &table, int meter)
{
    const QString answer = QString::fromUtf8(
        table.execute(ScpiParser::parseLine(QStringLiteral(":SENS:EMI:MET%1:DET:VAL?").arg(meter))
                          .first())
            .reply);
    return answer.trimmed().toDouble();
}

} // namespace

// A steady 50 dBuV tone (-57 dBm) at the meter frequency, 53 dB above the
// 9 kHz noise: every detector reads 50.00 dBuV. Tolerance 0.1 dB.
void TestSpectrumPhysics::meterReadsASceneToneOnceThroughEachDetector()
{
    InstrumentState state;
    SpectrumGenerator generator(9);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    physicsEmiScene(table, state, QStringLiteral("CW,20 MHz,%1").arg(50.0 - 107.0));
    for (int meter = 1; meter <= 3; ++meter) {
        const double reading = meterReading(table, meter);
        QVERIFY2(std::fabs(reading - 50.0) < 0.1,
                 qPrintable(QStringLiteral("meter %1 reads %2 dBuV").arg(meter).arg(reading)));
    }
}

// A carrier of 80 dBuV peak keyed 1 ms on at 10 Hz: Peak 80, Average
// 80 + 20 log10(0.01) = 40, QPeak by the 9 kHz band's circuit (1/160 ms):
// worked out in closed form here (the steady state of the RC charge and
// discharge) as 80 - 4.6 dB. Tolerance 0.1 dB.
void TestSpectrumPhysics::meterReadsAKeyedCarrierPerDetector()
{
    InstrumentState state;
    SpectrumGenerator generator(9);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    physicsEmiScene(table, state, QStringLiteral("PULS,20 MHz,%1,10,1 ms").arg(80.0 - 107.0));
    // Charge from v0 to v1 over 1 ms (tc 1 ms), discharge back over 99 ms
    // (td 160 ms); the mean over the period.
    const double a = std::exp(-1.0);
    const double b = std::exp(-99.0 / 160.0);
    const double v1 = (1 - a) / (1 - a * b);
    const double v0 = v1 * b;
    const double mean = ((1e-3 - (1 - v0) * 1e-3 * (1 - a)) + v1 * 160e-3 * (1 - b)) / 0.1;
    const double expected[3] = {80.0, 80.0 + 20.0 * std::log10(mean), 40.0};
    state.values().insert(QStringLiteral("EMI/meter/3/detector"), QStringLiteral("RMS"));
    for (int meter = 1; meter <= 3; ++meter) {
        const double reading = meterReading(table, meter);
        QVERIFY2(std::fabs(reading - expected[meter - 1]) < 0.1,
                 qPrintable(QStringLiteral("meter %1 reads %2 dBuV, expected %3")
                                .arg(meter)
                                .arg(reading)
                                .arg(expected[meter - 1])));
    }
    QVERIFY(expected[1] < expected[0] - 4.0);
}

// Noise alone: whatever a reading draws, Peak >= QPeak >= Average, and the
// readings scatter by the statistics of 16 samples, not by tens of dB.
void TestSpectrumPhysics::meterOnNoiseKeepsPeakAboveQuasiPeakAboveAverage()
{
    InstrumentState state;
    SpectrumGenerator generator(13);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    physicsEmiScene(table, state, QStringLiteral("CLE"));
    QVector<double> peaks;
    for (int reading = 0; reading < 200; ++reading) {
        const double peak = meterReading(table, 1);
        peaks << peak;
        QVERIFY(std::isfinite(peak));
    }
    const auto [low, high] = std::minmax_element(peaks.cbegin(), peaks.cend());
    QVERIFY2(*high - *low < 10.0, qPrintable(QStringLiteral("%1 to %2").arg(*low).arg(*high)));
    // One reading of each drawn from one generator state cannot be compared
    // point for point; their means can.
    double sums[3] = {};
    for (int reading = 0; reading < 200; ++reading)
        for (int meter = 1; meter <= 3; ++meter)
            sums[meter - 1] += meterReading(table, meter);
    QVERIFY2(sums[0] > sums[1] && sums[1] > sums[2],
             qPrintable(QStringLiteral("%1 %2 %3").arg(sums[0] / 200).arg(sums[1] / 200).arg(sums[2] / 200)));
}

// A tone with a second harmonic of 1 % of the fundamental's amplitude: the
// demodulated waveform holds exactly that ratio (THD 1 %), whatever the
// type. Tolerance 1e-4 (no noise; the rate falls on whole periods).
void TestSpectrumPhysics::demodulatedToneWithOnePercentThd_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("AM") << "AM";
    QTest::newRow("FM") << "FM";
    QTest::newRow("PM") << "PM";
}

void TestSpectrumPhysics::demodulatedToneWithOnePercentThd()
{
    QFETCH(QString, type);
    DemodTone tone;
    QVERIFY(tone.setType(type));
    tone.setIfBandwidth(100e3);
    tone.noise = 0.0;
    tone.distortion = 0.01;
    const double ifbw = tone.ifBandwidth();
    tone.rate = 16 * ifbw / 2048; // 16 periods a record
    std::mt19937 random(1);
    const QVector<double> x = tone.waveform(2048, random);
    const double fundamental = physicsToneAmplitude(x, 16.0 / 2048);
    const double second = physicsToneAmplitude(x, 32.0 / 2048);
    QVERIFY2(std::fabs(second / fundamental - 0.01) < 1e-4,
             qPrintable(QStringLiteral("THD %1").arg(second / fundamental)));
}

// With the IF filter on, an AM tone at about a tenth of the IF bandwidth
// (200 periods a record of 2048 samples at the IF bandwidth) keeps the
// amplitude response of a Gaussian filter 3 dB down at IFBW/2:
// 10^(-3 (x / 0.5)^2 / 20), x = rate / IFBW. Tolerance 1e-4 (no noise).
void TestSpectrumPhysics::ifFilterTakesTheSidebandsDown()
{
    DemodTone tone;
    tone.setIfBandwidth(100e3);
    tone.noise = 0.0;
    tone.depth = 0.5;
    tone.ifFilter = true;
    const double ifbw = tone.ifBandwidth();
    const double x = 200.0 / 2048;
    tone.rate = x * ifbw;
    std::mt19937 random(1);
    const QVector<double> samples = tone.waveform(2048, random);
    const double depth = physicsToneAmplitude(samples, x);
    const double expected = 0.5 * std::pow(10.0, -3.0 * std::pow(x / 0.5, 2) / 20.0);
    QVERIFY2(std::fabs(depth - expected) < 1e-4,
             qPrintable(QStringLiteral("depth %1, expected %2").arg(depth).arg(expected)));
    QVERIFY(expected < 0.495);
}

// Noise alone through the video filter, read by the sample detector over
// 4001 points at 10 kHz RBW, 16 samples a point. The filter's samples are
// independent at the RBW's rate; a one-pole video filter (noise bandwidth
// pi/2 VBW on each side of zero) averages them, so for VBW well below the
// RBW the variance of its output is the input's times pi VBW / RBW:
//   log video    input 10 log10 of an exponential draw, spread 5.57 dB;
//                the mean in dB stays N - 2.51 dB (Euler's gamma).
//   power video  input an exponential draw, relative spread 1; the mean
//                power stays N.
// Tolerance: the spread within 10 % (its estimate over points that the
// filter correlates scatters by about 2 %), the mean within five standard
// errors over 1000 independent points (fewer than the 4001 points hold).
void TestSpectrumPhysics::videoBandwidthNarrowsTheNoise_data()
{
    QTest::addColumn<bool>("logVideo");
    QTest::addColumn<double>("ratio"); // VBW / RBW
    QTest::addColumn<double>("spread"); // dB (log) or relative (power)
    const double logSpread = 10.0 * std::log10(std::exp(1.0)) * M_PI / std::sqrt(6.0);
    QTest::newRow("log, VBW = RBW") << true << 1.0 << logSpread;
    QTest::newRow("log, VBW = RBW / 10") << true << 0.1 << logSpread * std::sqrt(M_PI * 0.1);
    QTest::newRow("log, VBW = RBW / 100") << true << 0.01 << logSpread * std::sqrt(M_PI * 0.01);
    QTest::newRow("power, VBW = RBW / 30") << false << 1.0 / 30 << std::sqrt(M_PI / 30);
    QTest::newRow("power, VBW = RBW / 100") << false << 0.01 << std::sqrt(M_PI * 0.01);
}

void TestSpectrumPhysics::videoBandwidthNarrowsTheNoise()
{
    QFETCH(bool, logVideo);
    QFETCH(double, ratio);
    QFETCH(double, spread);
    SpectrumGenerator generator(13);
    generator.setSamplesPerPoint(16);
    generator.setVideoScale(logVideo ? SpectrumGenerator::VideoScale::Log
                                     : SpectrumGenerator::VideoScale::Power);
    SpectrumGenerator::Setup setup;
    setup.start = 600e6;
    setup.stop = 601e6;
    setup.points = 4001;
    setup.rbw = 10e3;
    setup.vbw = ratio * setup.rbw;
    const double noise =
        physicsNoiseDensityDbmHz() + 10.0 * std::log10(gaussianNoiseBandwidth(setup.rbw));
    const QVector<double> row = generator.measure(setup).row(QStringLiteral("SAMPle"));
    QVector<double> values;
    for (double dbm : row)
        values << (logVideo ? dbm : std::pow(10.0, (dbm - noise) / 10.0));
    double mean = 0.0;
    for (double v : values)
        mean += v / values.size();
    double variance = 0.0;
    for (double v : values)
        variance += (v - mean) * (v - mean) / (values.size() - 1);
    const double measuredSpread = std::sqrt(variance);
    QVERIFY2(std::fabs(measuredSpread - spread) < 0.1 * spread,
             qPrintable(QStringLiteral("spread %1, expected %2 +- 10 %")
                            .arg(measuredSpread)
                            .arg(spread)));
    const double standardErrors = 5.0 / std::sqrt(1000.0);
    if (logVideo) {
        const double expected = noise - 10.0 * std::log10(std::exp(1.0)) * 0.5772157;
        QVERIFY2(std::fabs(mean - expected) < standardErrors * spread,
                 qPrintable(QStringLiteral("mean %1 dBm, expected %2 dBm").arg(mean).arg(expected)));
    } else {
        QVERIFY2(std::fabs(mean - 1.0) < standardErrors * spread,
                 qPrintable(QStringLiteral("mean power %1 N, expected N").arg(mean)));
    }
}

// The video filter's scale is set and answered like the response; the
// simulator answers through the command table what the sweep then uses.
void TestSpectrumPhysics::videoCommandSwitchesAndAnswers()
{
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP:VID?")), QStringLiteral("LOG"));
    QCOMPARE(talk(table, QStringLiteral(":SIMulator:RESPonse:VIDeo POWer;:SIM:RESP:VID?")),
             QStringLiteral("POWER"));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP:VID LIN;:SIM:RESP:VID?;:SYST:ERR?")),
             QStringLiteral("POWER;-224,\"Illegal parameter value\""));
    QCOMPARE(talk(table, QStringLiteral(":SIM:RESP:VID LOG;:SIM:RESP:VID?")), QStringLiteral("LOG"));
}

// The analyzer's VBW setting is the one its sweeps are smoothed with: the
// instrument's own marker reading on noise (the positive peak of 16
// samples, fresh noise at every reading) spreads by about 1.4 dB with the
// video filter as wide as the RBW and by a fraction of that at a thousandth
// of it (the largest of 16 samples of a nearly steady level, about 0.3 dB).
void TestSpectrumPhysics::videoBandwidthSettingReachesTheSweep()
{
    InstrumentState state;
    SpectrumGenerator generator(17);
    generator.setCarriers({});
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    talk(table, QStringLiteral(":SIM:RESP HARD;:FREQ:CENT 600 MHz;:FREQ:SPAN 1 MHz;"
                               ":BAND 10 kHz;:CALC:MARK1:X 600 MHz"));
    const auto spreadAt = [&table](const QString &vbw) {
        talk(table, QStringLiteral(":BAND:VID ") + vbw);
        QVector<double> readings;
        for (int i = 0; i < 200; ++i)
            readings << talk(table, QStringLiteral(":CALC:MARK1:Y?")).toDouble();
        double mean = 0.0;
        for (double r : readings)
            mean += r / readings.size();
        double variance = 0.0;
        for (double r : readings)
            variance += (r - mean) * (r - mean) / (readings.size() - 1);
        return std::sqrt(variance);
    };
    const double wide = spreadAt(QStringLiteral("10 kHz"));
    const double narrow = spreadAt(QStringLiteral("10 Hz"));
    QVERIFY2(wide > 0.8, qPrintable(QStringLiteral("spread at VBW = RBW %1 dB").arg(wide)));
    QVERIFY2(narrow < 0.4 * wide, qPrintable(QStringLiteral("spread at VBW = RBW / 1000 %1 dB, "
                                                            "at VBW = RBW %2 dB")
                                                 .arg(narrow)
                                                 .arg(wide)));
}

QTEST_GUILESS_MAIN(TestSpectrumPhysics)
#include "tst_spectrumphysics.moc"
