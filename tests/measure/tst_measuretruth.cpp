#include "measure/acprmeasure.h"
#include "measure/intermoddistortion.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "measure/sem.h"
#include "support/semsweepbench.h"
#include "model/settings/bandwidth.h"
#include "spectrumgenerator.h"
#include "support/measurefixture.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The measurements against the true values of known signals. Each scene is
// measured by the simulated analyzer as hardware measures it (the RBW
// filter's response at each point's own frequency, every detector computed
// from samples of noisy filter output); the expected value is worked out
// here from the scene's parameters by physics, never by the measurement's
// own formula.
//
// The analyzer's Gaussian RBW filter (3 dB down at RBW / 2) passes noise of
// density D as the power D x 1.0645 RBW: 1.0645 RBW is its noise bandwidth,
// the integral of its power response over frequency. A point's level is
// that power; a band's power is its true power, with nothing added.
class TestMeasureTruth : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void channelPowerOfACw_data();
    void channelPowerOfACw();
    void channelPowerOfANoiseLikeChannel_data();
    void channelPowerOfANoiseLikeChannel();
    void occupiedBandwidthOfAFlatChannel();
    void adjacentChannelsOfKnownNeighbours();
    void intermodulationOfTwoTones();
    void intermodulationProductsOutsideTheSweep();
    void phaseNoiseOfAKnownSkirt_data();
    void phaseNoiseOfAKnownSkirt();
    void emissionMaskPeaksAndVerdicts_data();
    void emissionMaskPeaksAndVerdicts();
    void emissionMaskReferencePower_data();
    void emissionMaskReferencePower();

private:
    // The fixture's sweep as the simulator measures it, through `detector`.
    QVector<double> measured(const QStringList &scene, const QString &detector, int samples,
                             quint32 seed);

    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

namespace {

// 10 log10 of the Gaussian filter's noise bandwidth per RBW,
// sqrt(pi / (4 ln 2)) = 1.0645: what a point reads of noise above its
// density times the RBW.
double truthNoiseBandwidthDb()
{
    return 10.0 * std::log10(std::sqrt(M_PI / (4.0 * std::log(2.0))));
}

// The analyzer's noise density: -174 dBm/Hz and a 24 dB noise figure.
double truthFloorDensityMw()
{
    return std::pow(10.0, (-174.0 + 24.0) / 10.0);
}

double truthMw(double dbm)
{
    return std::pow(10.0, dbm / 10.0);
}

double truthDbm(double mw)
{
    return 10.0 * std::log10(mw);
}

QString truthReport(double expected, double measured, double tolerance)
{
    return QStringLiteral("expected %1, measured %2, difference %3 (tolerance %4)")
        .arg(expected, 0, 'f', 3)
        .arg(measured, 0, 'f', 3)
        .arg(measured - expected, 0, 'f', 3)
        .arg(tolerance);
}

} // namespace

void TestMeasureTruth::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestMeasureTruth::cleanup()
{
    f.reset();
    sandbox.reset();
}

QVector<double> TestMeasureTruth::measured(const QStringList &scene, const QString &detector,
                                           int samples, quint32 seed)
{
    SpectrumGenerator generator(seed);
    generator.setCarriers({});
    generator.setSamplesPerPoint(samples);
    for (const QString &signal : scene) {
        if (!generator.scene().apply(signal))
            qFatal("scene not understood: %s", qPrintable(signal));
    }
    SpectrumGenerator::Setup setup;
    setup.start = f->mode->frequency()->start().toDouble();
    setup.stop = f->mode->frequency()->stop().toDouble();
    setup.points = f->mode->sweep()->points();
    setup.rbw = f->mode->bandwidth()->rbw().toDouble();
    return generator.measure(setup).row(detector);
}

// A -20 dBm CW in the middle of a 2 MHz channel, 30 kHz RBW over points
// 12.5 kHz apart. The points sample the filter's response to the tone,
// P g(f - f0), whose integral over frequency is P times the noise
// bandwidth; a Gaussian of standard deviation 12.7 kHz summed at 12.5 kHz
// steps equals its integral within exp(-2 pi^2 (12.7 / 12.5)^2), 1e-9,
// wherever the tone falls between the points. So the mean density over the
// band, times its width, is the CW's -20 dBm; the floor's -87 dBm over the
// band adds nothing visible. Tolerance 0.05 dB.
void TestMeasureTruth::channelPowerOfACw_data()
{
    QTest::addColumn<double>("offset"); // of the tone from the centre point, Hz
    QTest::addColumn<QString>("detector");
    QTest::newRow("on the centre point, peak") << 0.0 << "POSitive";
    QTest::newRow("on the centre point, RMS") << 0.0 << "RMS";
    QTest::newRow("between two points, peak") << 6250.0 << "POSitive";
    QTest::newRow("between two points, RMS") << 6250.0 << "RMS";
    QTest::newRow("a third of a step off, sample") << 4166.7 << "SAMPle";
}

void TestMeasureTruth::channelPowerOfACw()
{
    QFETCH(double, offset);
    QFETCH(QString, detector);
    f->mode->bandwidth()->setRbw(30e3);
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    m->setChannelBw(2e6);
    f->feed(measured({QStringLiteral("CW,%1,-20").arg(1e9 + offset, 0, 'f', 1)}, detector, 16, 21));
    m->measChannelPower();
    const double expected = -20.0;
    const double tolerance = 0.05;
    qInfo("%s", qPrintable(truthReport(expected, m->channelPower(), tolerance)));
    QVERIFY2(std::fabs(m->channelPower() - expected) < tolerance,
             qPrintable(truthReport(expected, m->channelPower(), tolerance)));
}

// A noise-like channel of 6 MHz at -40 dBm inside an 8 MHz integration
// band, 10 kHz RBW, 1001 points (10 kHz apart). Expected: the channel's
// power and the noise floor's over the band (-150 dBm/Hz x 8 MHz =
// -81 dBm). RMS and sample detectors both give the
// mean power; the tolerance is four standard errors of that mean over the
// band's points (the sample detector's one sample a point spreads by
// 100 %, the RMS detector's mean of 16 by 25 %; 600 points carry the
// channel): 0.18 dB for RMS, 0.66 dB for sample.
void TestMeasureTruth::channelPowerOfANoiseLikeChannel_data()
{
    QTest::addColumn<QString>("detector");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("RMS") << "RMS" << truthDbm(1.0 + 4.0 * 0.25 / std::sqrt(600.0));
    QTest::newRow("sample") << "SAMPle" << truthDbm(1.0 + 4.0 * 1.0 / std::sqrt(600.0));
}

void TestMeasureTruth::channelPowerOfANoiseLikeChannel()
{
    QFETCH(QString, detector);
    QFETCH(double, tolerance);
    QVERIFY(f->mode->sweep()->setPoints(1001));
    f->trace()->restart();
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    m->setChannelBw(8e6);
    f->feed(measured({QStringLiteral("CHAN,1 GHz,6 MHz,-40")}, detector, 16, 5));
    m->measChannelPower();
    const double expected = truthDbm(truthMw(-40.0) + truthFloorDensityMw() * 8e6);
    qInfo("%s", qPrintable(truthReport(expected, m->channelPower(), tolerance)));
    QVERIFY2(std::fabs(m->channelPower() - expected) < tolerance,
             qPrintable(truthReport(expected, m->channelPower(), tolerance)));
}

// A flat noise-like channel 2 MHz wide, 40 dB above the floor: 99 % of its
// power lies within 1.98 MHz, the 0.5 % tails cut 10 kHz inside each edge.
// The 10 kHz RBW rounds the edges off symmetrically (its Gaussian's
// standard deviation is 4.2 kHz), which moves the cuts by under 1 kHz.
// Tolerance: one point step (12.5 kHz) on the bandwidth and on each edge.
void TestMeasureTruth::occupiedBandwidthOfAFlatChannel()
{
    Measure *m = f->measure();
    m->obwSwitchSlot(true);
    m->percentInputSlot(QStringLiteral("99"), 0);
    f->feed(measured({QStringLiteral("CHAN,1 GHz,2 MHz,-30")}, QStringLiteral("RMS"), 64, 17));
    m->measObwPercent();
    const ObwResult *r = m->obwResult();
    const double step = f->span() / 800;
    qInfo("%s", qPrintable(truthReport(1.98e6, r->bandwidth, step)));
    QVERIFY2(std::fabs(r->bandwidth - 1.98e6) <= step,
             qPrintable(truthReport(1.98e6, r->bandwidth, step)));
    qInfo("%s", qPrintable(truthReport(1e9 - 0.99e6, r->lowerFrequency, step)));
    QVERIFY2(std::fabs(r->lowerFrequency - (1e9 - 0.99e6)) <= step,
             qPrintable(truthReport(1e9 - 0.99e6, r->lowerFrequency, step)));
    qInfo("%s", qPrintable(truthReport(1e9 + 0.99e6, r->upperFrequency, step)));
    QVERIFY2(std::fabs(r->upperFrequency - (1e9 + 0.99e6)) <= step,
             qPrintable(truthReport(1e9 + 0.99e6, r->upperFrequency, step)));
}

// A main channel and two neighbours at the first offset's distance, each
// 3 MHz wide so that the offset's band lies wholly inside its neighbour:
// the band's true power is the neighbour's density times the band's width,
// plus the floor's. 50 MHz span, 801 points, about 17
// points a band of 256 samples each: four standard errors of the mean are
// 4 / sqrt(17 x 256) = 6 % (0.25 dB).
void TestMeasureTruth::adjacentChannelsOfKnownNeighbours()
{
    f->mode->frequency()->setSpan(50e6);
    Measure *m = f->measure();
    m->acprSwitchSlot(1);
    AcprMeasure *offset = m->acprList().at(0);
    const double distance = offset->offset();
    const double band = offset->bandwidth();
    QVERIFY(band < 3e6);
    f->feed(measured({QStringLiteral("CHAN,1 GHz,3 MHz,-20"),
                      QStringLiteral("CHAN,%1,3 MHz,-50").arg(1e9 - distance, 0, 'f', 0),
                      QStringLiteral("CHAN,%1,3 MHz,-60").arg(1e9 + distance, 0, 'f', 0)},
                     QStringLiteral("RMS"), 256, 29));
    m->measAcprPower();
    const double tolerance = truthDbm(1.0 + 4.0 / std::sqrt(17.0 * 256.0));
    const auto inBand = [band](double channelDbm) {
        return truthDbm((truthMw(channelDbm) / 3e6 + truthFloorDensityMw()) * band);
    };
    const double lower = inBand(-50.0);
    const double upper = inBand(-60.0);
    qInfo("%s", qPrintable(truthReport(lower, offset->result().lower, tolerance)));
    QVERIFY2(std::fabs(offset->result().lower - lower) < tolerance,
             qPrintable(truthReport(lower, offset->result().lower, tolerance)));
    qInfo("%s", qPrintable(truthReport(upper, offset->result().upper, tolerance)));
    QVERIFY2(std::fabs(offset->result().upper - upper) < tolerance,
             qPrintable(truthReport(upper, offset->result().upper, tolerance)));
}

// Two -10 dBm tones at 999 and 1001 MHz with third-order products at 997
// and 1003 MHz, -50 and -55 dBm; every one on a point of the 12.5 kHz
// grid, seen by the peak detector 55 dB and more above the -110 dBm floor
// (at 40 dB the largest of 16 noisy samples would read a CW 0.1 dB high).
// Expected: the products 40 and 45 dB below their tones. Tolerance 0.1 dB.
void TestMeasureTruth::intermodulationOfTwoTones()
{
    IntermodDistortion *toi = f->measure()->intermodDistortion();
    toi->preset();
    toi->setHighTone(1001e6);
    toi->setLowTone(999e6);
    f->feed(measured({QStringLiteral("CW,999 MHz,-10"), QStringLiteral("CW,1001 MHz,-10"),
                      QStringLiteral("CW,997 MHz,-50"), QStringLiteral("CW,1003 MHz,-55")},
                     QStringLiteral("POSitive"), 16, 3));
    toi->calculate();
    qInfo("%s", qPrintable(truthReport(-40.0, toi->lowIntermodRel(), 0.1)));
    QVERIFY2(std::fabs(toi->lowIntermodRel() - -40.0) < 0.1,
             qPrintable(truthReport(-40.0, toi->lowIntermodRel(), 0.1)));
    qInfo("%s", qPrintable(truthReport(-45.0, toi->highIntermodRel(), 0.1)));
    QVERIFY2(std::fabs(toi->highIntermodRel() - -45.0) < 0.1,
             qPrintable(truthReport(-45.0, toi->highIntermodRel(), 0.1)));
    qInfo("%s", qPrintable(truthReport(-10.0, toi->lowMonophonicAmpt(), 0.1)));
    QVERIFY2(std::fabs(toi->lowMonophonicAmpt() - -10.0) < 0.1,
             qPrintable(truthReport(-10.0, toi->lowMonophonicAmpt(), 0.1)));
}

// Tones at 996 and 1004 MHz put their products at 988 and 1012 MHz, outside
// the 995 .. 1005 MHz sweep: nothing there was measured, so the products
// (and their distance to the tones) are unknown, not the level of the
// sweep's edge.
void TestMeasureTruth::intermodulationProductsOutsideTheSweep()
{
    IntermodDistortion *toi = f->measure()->intermodDistortion();
    toi->preset();
    toi->setHighTone(1004e6);
    toi->setLowTone(996e6);
    f->feed(measured({QStringLiteral("CW,996 MHz,-10"), QStringLiteral("CW,1004 MHz,-10")},
                     QStringLiteral("POSitive"), 16, 4));
    toi->calculate();
    QVERIFY2(std::isnan(toi->lowIntermodRel()) && std::isnan(toi->highIntermodRel()),
             qPrintable(QStringLiteral("measured %1 and %2 dBc")
                            .arg(toi->lowIntermodRel())
                            .arg(toi->highIntermodRel())));
}

// A 0 dBm carrier at 1 GHz with a flat phase noise skirt, measured in one
// segment at its RBW (3 kHz down to 3 Hz), the skirt 30 dB and more above the
// analyzer's floor there, shown as a log-averaging display shows noise: the
// sample detector's level averaged in dB over 64 sweeps. The filter passes
// the skirt over its noise bandwidth, 1.0645 RBW, and the log average of
// exponential power lies 10 log10(e) x Euler's gamma = 2.507 dB below the
// power. Expected over the decades the segment writes, averaged over their
// points: the skirt's density. Tolerance: four standard errors, one point of
// a 64-sweep log average spreading by 5.57 / 8 dB, over the some 700 points
// of a segment: 0.11 dB (a single point scatters by 0.7 dB).
void TestMeasureTruth::phaseNoiseOfAKnownSkirt_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<double>("density"); // dBc/Hz
    QTest::newRow("12.5 kHz to 1 MHz at 3 kHz RBW, -110 dBc/Hz") << 3 << -110.0;
    QTest::newRow("12.5 kHz to 1 MHz at 3 kHz RBW, -100 dBc/Hz") << 3 << -100.0;
    QTest::newRow("1.25 to 12.5 kHz at 300 Hz RBW, -90 dBc/Hz") << 2 << -90.0;
    QTest::newRow("125 Hz to 1.25 kHz at 30 Hz RBW, -80 dBc/Hz") << 1 << -80.0;
    QTest::newRow("10 to 125 Hz at 3 Hz RBW, -70 dBc/Hz") << 0 << -70.0;
}

void TestMeasureTruth::phaseNoiseOfAKnownSkirt()
{
    QFETCH(int, segment);
    QFETCH(double, density);
    PhaseNoise *noise = f->measure()->phaseNoise();
    noise->preset();
    noise->amptAutoSwitchSlot(false);
    noise->setCarrierFreq(1e9);
    noise->setState(true);
    noise->setSegment(segment);
    // The carrier's level, which the carrier segment reads at its first point.
    noise->setCarrierLevel(AmptVariant(0.0, AmptVariant::Dbm));
    QCOMPARE(f->mode->bandwidth()->rbw().toDouble(), noise->segments().at(segment).rbw);
    const QStringList scene = {QStringLiteral("PNOISE,1 GHz,0,10,%1").arg(density)};
    QVector<double> averaged(f->mode->sweep()->points(), 0.0);
    const int sweeps = 64;
    for (int k = 0; k < sweeps; ++k) {
        const QVector<double> one = measured(scene, QStringLiteral("SAMPle"), 16, 100 + k);
        for (int i = 0; i < averaged.size(); ++i)
            averaged[i] += one.at(i) / sweeps;
    }
    noise->trace1()->dataRefresh(averaged, 0, true);
    noise->evaluateTrace(noise->trace1());
    const double expected = density;
    double sum = 0.0;
    int count = 0;
    double worst = 0.0;
    for (int d = 0; d < PhaseNoiseTrace::DecadeCount; ++d) {
        for (const PhaseNoisePoint &point : noise->trace1()->decade(d)) {
            sum += point.level;
            ++count;
            if (std::fabs(point.level - expected) > std::fabs(worst))
                worst = point.level - expected;
        }
    }
    QVERIFY(count > 500);
    const double mean = sum / count;
    qInfo("%s", qPrintable(truthReport(expected, mean, 0.11)));
    qInfo("largest single-point difference %.2f dB over %d points", worst, count);
    QVERIFY2(std::fabs(mean - expected) < 0.11, qPrintable(truthReport(expected, mean, 0.11)));
    noise->setState(false);
}

namespace {

// "10 kHz", "1.000 MHz": the row's RBW text in Hz.
double truthHz(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(' '));
    const double value = parts.value(0).toDouble();
    const QString unit = parts.value(1);
    return unit == QLatin1String("GHz")   ? value * 1e9
           : unit == QLatin1String("MHz") ? value * 1e6
           : unit == QLatin1String("kHz") ? value * 1e3
                                          : value;
}

} // namespace

// A 10 dBm transmitter 3.84 MHz wide at 1.8 GHz whose emission falls by
// 20 dB per MHz beyond its edges. At an offset's inner edge, a MHz from the
// centre, the emission's density is 10 dBm / 3.84 MHz lowered by
// 20 (a - 1.92) dB; each mask offset's peak is there, read through that
// offset's RBW over its noise bandwidth on top of the noise floor. The RMS detector of 1024 samples
// a point spreads by 0.14 dB: tolerance 0.5 dB on the peaks. The limit line of offset 0 is put
// above or below that peak, absolute or relative to the channel's 10 dBm taken over its 3.84 MHz,
// and each side passes or fails by it: an emission 0.36 dB over its line fails on both sides.
void TestMeasureTruth::emissionMaskPeaksAndVerdicts_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<double>("lineAbovePeak"); // dB
    QTest::newRow("absolute line 3 dB above: passes") << true << 3.0;
    QTest::newRow("absolute line 3 dB below: fails") << true << -3.0;
    QTest::newRow("absolute line 0.36 dB below: fails") << true << -0.36;
    QTest::newRow("relative line 3 dB above: passes") << false << 3.0;
    QTest::newRow("relative line 3 dB below: fails") << false << -3.0;
    QTest::newRow("relative line 0.36 dB below: fails") << false << -0.36;
}

void TestMeasureTruth::emissionMaskPeaksAndVerdicts()
{
    QFETCH(bool, absolute);
    QFETCH(double, lineAbovePeak);
    const double centre = 1.8e9;
    const double density = truthMw(10.0) / 3.84e6;
    const auto emissionAt = [density](double offset, double rbw) {
        const double fall = 20.0 * (offset - 1.92e6) / 1e6;
        return truthDbm((density * std::pow(10.0, -fall / 10.0) + truthFloorDensityMw()) * rbw) +
               truthNoiseBandwidthDb();
    };
    SEM *sem = f->measure()->sem();
    sem->setCenterFreq(centre);
    sem->setChannelIBW(3.84e6);
    sem->selectOffset(0);
    const double firstRbw = 10e3;
    const double peak0 = emissionAt(sem->offsets().startOf(0), firstRbw);
    sem->setPassfailMask(absolute);
    if (absolute) {
        sem->setAbsStart(peak0 + lineAbovePeak);
        sem->setAbsStop(peak0 + lineAbovePeak);
    } else {
        const double total = 10.0;
        sem->setRelStart(peak0 + lineAbovePeak - total);
        sem->setRelStop(peak0 + lineAbovePeak - total);
    }
    SemSweepBench bench(*f);
    quint32 seed = 40;
    bench.sweep = [this, &seed](int) {
        return measured({QStringLiteral("CHAN,1.8 GHz,3.84 MHz,10,20")}, QStringLiteral("RMS"),
                        1024, seed++);
    };
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QVERIFY(bench.rows.size() >= 2);
    QStringList wrong;
    for (int k = 0; k < 2; ++k) {
        const QStringList texts = bench.rows.at(k).second;
        QCOMPARE(texts.size(), 7);
        const double rbw = truthHz(texts.at(2));
        const double expected = emissionAt(sem->offsets().startOf(k), rbw);
        if (k == 0)
            QCOMPARE(rbw, firstRbw);
        for (int side : {4, 6}) {
            const double level = texts.at(side).trimmed().toDouble();
            qInfo("offset %d %s side, RBW %g Hz: %s", k, side == 4 ? "lower" : "upper", rbw,
                  qPrintable(truthReport(expected, level, 0.5)));
            if (!(std::fabs(level - expected) < 0.5))
                wrong << QStringLiteral("offset %1 %2 side: %3")
                             .arg(k)
                             .arg(side == 4 ? "lower" : "upper")
                             .arg(truthReport(expected, level, 0.5));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    const bool passes = lineAbovePeak > 0;
    QCOMPARE(sem->lowerPassFail().value(0).isOn(), passes);
    QCOMPARE(sem->upperPassFail().value(0).isOn(), passes);
}

// The mask's reference is the transmitter's power within the integration
// bandwidth. The 10 dBm channel spreads evenly over its 3.84 MHz, so an
// integration bandwidth inside it holds 10 dBm x IBW / 3.84 MHz; the noise
// floor adds its density over the IBW. The
// channel span around it (5 MHz) holds the channel's skirts and the floor,
// which are no part of the reference. The RMS detector's 0.14 dB a point
// averages out over the hundred points of the band: tolerance 0.1 dB.
void TestMeasureTruth::emissionMaskReferencePower_data()
{
    QTest::addColumn<bool>("threeGpp");
    QTest::newRow("own mask, 3 MHz of the channel") << false;
    QTest::newRow("3GPP base station, the whole 3.84 MHz") << true;
}

void TestMeasureTruth::emissionMaskReferencePower()
{
    QFETCH(bool, threeGpp);
    SEM *sem = f->measure()->sem();
    sem->setCenterFreq(1.8e9);
    if (threeGpp) {
        sem->gppDuplexModeSwitchSlot(1);
        sem->gppTransmissionSwitchSlot(true);
        sem->threeGppPressSlot();
        QVERIFY(sem->threeGppState().isOn());
    }
    const double ibw = sem->channelIBW().toDouble();
    QCOMPARE(ibw, threeGpp ? 3.84e6 : 3e6);
    const double channelMw = truthMw(10.0) * std::min(ibw, 3.84e6) / 3.84e6;
    const double expected = truthDbm(channelMw + truthFloorDensityMw() * ibw);
    SemSweepBench bench(*f);
    quint32 seed = 70;
    bench.sweep = [this, &seed](int) {
        return measured({QStringLiteral("CHAN,1.8 GHz,3.84 MHz,10,20")}, QStringLiteral("RMS"),
                        1024, seed++);
    };
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    if (bench.rows.isEmpty()) // the mask's edits left a tick that only clears their flag
        QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QVERIFY2(!bench.rows.isEmpty(), "a tick that measured");
    const double reference = sem->channelTotalPwr().toDouble();
    qInfo("%s", qPrintable(truthReport(expected, reference, 0.1)));
    QVERIFY2(std::fabs(reference - expected) < 0.1,
             qPrintable(truthReport(expected, reference, 0.1)));
    // The density over the same band.
    const double psd = sem->channelPsd().toDouble();
    const double expectedPsd = expected - 10.0 * std::log10(ibw);
    QVERIFY2(std::fabs(psd - expectedPsd) < 0.1, qPrintable(truthReport(expectedPsd, psd, 0.1)));
}

QTEST_MAIN(TestMeasureTruth)
#include "tst_measuretruth.moc"
