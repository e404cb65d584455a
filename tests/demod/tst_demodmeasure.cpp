#include "core/device/devicelimits.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodfm.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodpm.h"
#include "demod/demodstatistics.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>
#include <random>

// The demodulation measurement on synthetic waveforms of 2048 points: rate,
// depth, deviation and phase, SINAD and distortion of tones that do and do
// not fill whole periods, with and without noise, the waveforms that carry
// no signal or no number, the running statistics, the software trigger and
// the drawing.
class DemodMeasureTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void amRateAndDepth();
    void cleanAmToneCountsEachFallingEdgeOnce();
    void noisyAmToneKeepsItsRate();
    void sinadOfNoiseWhateverThePeriods_data();
    void sinadOfNoiseWhateverThePeriods();
    void secondHarmonic_data();
    void secondHarmonic();
    void fmDeviation();
    void pmPhaseFollowsTheModulation_data();
    void pmPhaseFollowsTheModulation();
    void noSignal_data();
    void noSignal();
    void noSignalLeavesTheStatisticsOfTheTone();
    void waveformWithANonFiniteSampleIsNotTaken_data();
    void waveformWithANonFiniteSampleIsNotTaken();
    void valueIsNotBiasedByNoise_data();
    void valueIsNotBiasedByNoise();
    void sinadIsRelativeToTheTone_data();
    void sinadIsRelativeToTheTone();
    void amWithoutCarrierHasNoDepth();
    void amWithoutCarrierDrawsNothing();
    void captureTimeZeroDrawsNothing();
    void statisticsStartAfterReset();
    void statisticsRunningAverage();
    void triggerOnARamp_data();
    void triggerOnARamp();
    void singleTriggerHoldsTheResult();
    void triggerThatNeverFiresChangesNothing();
    void triggerThatDoesNotFireKeepsThePictureAndWaits();
    void drawsWhereTheMappingPutsTheWaveform_data();
    void drawsWhereTheMappingPutsTheWaveform();

private:
    void setRbw(double hz);
    DemodMeasure *measure(int type) const;

    std::unique_ptr<QObject> owner;
    ModulationData data;
    DemodBw *bw = nullptr;
    DemodTimeAxis *timeAxis = nullptr;
    DemodTrigger *trigger = nullptr;
    DemodAM *am = nullptr;
    DemodFM *fm = nullptr;
    DemodPM *pm = nullptr;
};

namespace {

constexpr int points = 2048;

struct Tone
{
    double periods = 20;    // per record
    double amplitude = 0.5; // AM depth, FM increment or PM phase, rad
    double offset = 1.0;    // AM carrier
    double harmonic2 = 0.0; // of the amplitude
    double sigma = 0.0005;  // noise
    quint32 seed = 7;
    int size = points;
};

QVector<double> tone(const Tone &t)
{
    std::mt19937 random(t.seed);
    std::normal_distribution<double> noise(0.0, t.sigma);
    QVector<double> values(t.size);
    for (int i = 0; i < t.size; ++i) {
        const double x = 2 * M_PI * t.periods * i / points;
        values[i] = t.offset + t.amplitude * (std::sin(x) + t.harmonic2 * std::sin(2 * x)) +
                    (t.sigma > 0 ? noise(random) : 0.0);
    }
    return values;
}

} // namespace

void DemodMeasureTest::init()
{
    DeviceLimits::DEMOD_SWEEP_POINT = points;
    owner = std::make_unique<QObject>();
    bw = new DemodBw(owner.get());
    data.setDemodBw(bw);
    timeAxis = new DemodTimeAxis(owner.get());
    trigger = new DemodTrigger(timeAxis, owner.get());
    am = new DemodAM(&data, trigger, timeAxis, owner.get());
    fm = new DemodFM(&data, trigger, timeAxis, owner.get());
    pm = new DemodPM(&data, trigger, timeAxis, owner.get());
    am->setType(0);
    fm->setType(1);
    pm->setType(2);
    setRbw(102400.0);
}

void DemodMeasureTest::cleanup()
{
    owner.reset();
}

void DemodMeasureTest::setRbw(double hz)
{
    bw->setRbwShown(hz, false);
    const double capture = points * 1e9 / hz;
    data.setCaptureTime(TimeVariant(capture, TimeVariant::Ns));
    timeAxis->setCaptureTime(capture);
}

DemodMeasure *DemodMeasureTest::measure(int type) const
{
    return type == 0   ? static_cast<DemodMeasure *>(am)
           : type == 1 ? static_cast<DemodMeasure *>(fm)
                       : pm;
}

void DemodMeasureTest::amRateAndDepth()
{
    QSignalSpy updates(am, &DemodMeasure::updateTable);
    am->processWaveform(tone(Tone{}));
    QCOMPARE(updates.size(), 1);
    QVERIFY2(std::fabs(am->rateStatistics().current() - 1000.0) <= 1.0,
             qPrintable(QString::number(am->rateStatistics().current())));
    QVERIFY2(std::fabs(am->valueStatistics().current() - 50.0) <= 0.5,
             qPrintable(QString::number(am->valueStatistics().current())));
    QVERIFY(trigger->isCaptured());
}

// 102.4 samples a period put samples within a hair of the mean: each falling
// edge must count once, or the rate reads some 21 % high.
void DemodMeasureTest::cleanAmToneCountsEachFallingEdgeOnce()
{
    Tone clean;
    clean.sigma = 0;
    am->processWaveform(tone(clean));
    QVERIFY2(std::fabs(am->rateStatistics().current() - 1000.0) <= 1.0,
             qPrintable(QString::number(am->rateStatistics().current())));
}

// Noise around the level must not count as further periods.
void DemodMeasureTest::noisyAmToneKeepsItsRate()
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        Tone noisy;
        noisy.sigma = 0.02;
        noisy.seed = seed;
        am->processWaveform(tone(noisy));
        QVERIFY2(std::fabs(am->rateStatistics().current() - 1000.0) <= 5.0,
                 qPrintable(QString::number(am->rateStatistics().current())));
    }
}

void DemodMeasureTest::sinadOfNoiseWhateverThePeriods_data()
{
    QTest::addColumn<double>("periods");
    QTest::newRow("20") << 20.0;
    QTest::newRow("20.25") << 20.25;
    QTest::newRow("20.5") << 20.5;
    QTest::newRow("50.5") << 50.5;
}

// A tone that does not fill whole periods must not leak into the noise.
// One record's noise varies by some 0.3 dB: the average of eight is judged.
void DemodMeasureTest::sinadOfNoiseWhateverThePeriods()
{
    QFETCH(double, periods);
    Tone t;
    t.periods = periods;
    t.sigma = 0.005;
    for (quint32 seed = 1; seed <= 8; ++seed) {
        t.seed = seed;
        am->processWaveform(tone(t));
    }
    const double expected = 10 * std::log10(0.125 / (0.005 * 0.005));
    QCOMPARE(am->sinadStatistics().count(), 8u);
    QVERIFY2(std::fabs(am->sinadStatistics().average() - expected) <= 0.5,
             qPrintable(QString::number(am->sinadStatistics().average())));
}

void DemodMeasureTest::secondHarmonic_data()
{
    QTest::addColumn<double>("periods");
    QTest::newRow("20") << 20.0;
    QTest::newRow("20.5") << 20.5;
}

void DemodMeasureTest::secondHarmonic()
{
    QFETCH(double, periods);
    Tone t;
    t.periods = periods;
    t.harmonic2 = 0.1;
    am->processWaveform(tone(t));
    QVERIFY2(std::fabs(am->sinadStatistics().current() - 20.0) <= 0.3,
             qPrintable(QString::number(am->sinadStatistics().current())));
    QVERIFY2(std::fabs(am->distortionStatistics().current() - 10.0) <= 0.3,
             qPrintable(QString::number(am->distortionStatistics().current())));
}

void DemodMeasureTest::fmDeviation()
{
    setRbw(100000.0);
    Tone t;
    t.periods = 1000.0 * points / 100000.0;
    t.offset = 0;
    t.amplitude = 2 * M_PI * 5000.0 / 100000.0;
    t.sigma = 0.001 * t.amplitude;
    fm->processWaveform(tone(t));
    QVERIFY2(std::fabs(fm->valueStatistics().current() - 5000.0) <= 50.0,
             qPrintable(QString::number(fm->valueStatistics().current())));
    QVERIFY2(std::fabs(fm->rateStatistics().current() - 1000.0) <= 1.0,
             qPrintable(QString::number(fm->rateStatistics().current())));
}

void DemodMeasureTest::pmPhaseFollowsTheModulation_data()
{
    QTest::addColumn<double>("radians");
    QTest::newRow("0.1 rad") << 0.1;
    QTest::newRow("1 rad") << 1.0;
}

// The phase is read from the phase samples, not from the signs of their
// quotients, which gave the same 25 rad for every modulation.
void DemodMeasureTest::pmPhaseFollowsTheModulation()
{
    QFETCH(double, radians);
    Tone t;
    t.offset = 0;
    t.amplitude = radians;
    t.sigma = 0.001 * radians;
    pm->processWaveform(tone(t));
    QVERIFY2(std::fabs(pm->valueStatistics().current() - radians) <= 0.01 * radians,
             qPrintable(QString::number(pm->valueStatistics().current())));
}

void DemodMeasureTest::noSignal_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("waveform");
    QTest::newRow("constant AM") << 0 << QVector<double>(points, 1.0);
    Tone shortTone;
    shortTone.offset = 0;
    shortTone.periods = 400;
    shortTone.size = 40;
    QTest::newRow("FM of 40 samples") << 1 << tone(shortTone);
    QTest::newRow("PM of 40 samples") << 2 << tone(shortTone);
}

void DemodMeasureTest::noSignal()
{
    QFETCH(int, type);
    QFETCH(QVector<double>, waveform);
    DemodMeasure *m = measure(type);
    QSignalSpy updates(m, &DemodMeasure::updateTable);
    trigger->setOn(SwitchVariant(0));
    m->processWaveform(waveform);
    QCOMPARE(updates.size(), 0);
    // Not a measurement of 0 Hz, 0 dB and 100 %: nothing is counted.
    for (const DemodStatistics &s : {m->rateStatistics(), m->valueStatistics(),
                                     m->sinadStatistics(), m->distortionStatistics()})
        QCOMPARE(s.count(), 0u);
    QVERIFY(!trigger->isCaptured());
    // What came is shown all the same.
    QCOMPARE(m->displayData().size(), waveform.size());
}

void DemodMeasureTest::noSignalLeavesTheStatisticsOfTheTone()
{
    trigger->setOn(SwitchVariant(0));
    Tone t;
    t.offset = 0;
    t.amplitude = 2 * M_PI * 5000.0 / 102400.0;
    fm->processWaveform(tone(t));
    fm->processWaveform(QVector<double>(points, 0.0));
    fm->processWaveform(tone(t));
    QCOMPARE(fm->valueStatistics().count(), 2u);
    QVERIFY2(fm->rateStatistics().min() > 990, qPrintable(QString::number(fm->rateStatistics().min())));
    QVERIFY2(fm->valueStatistics().min() > 4950,
             qPrintable(QString::number(fm->valueStatistics().min())));
    QVERIFY2(fm->distortionStatistics().max() < 10,
             qPrintable(QString::number(fm->distortionStatistics().max())));
}

void DemodMeasureTest::waveformWithANonFiniteSampleIsNotTaken_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("sample");
    QTest::newRow("FM, inf") << 1 << qInf();
    QTest::newRow("FM, -inf") << 1 << -qInf();
    QTest::newRow("AM, NaN") << 0 << qQNaN();
    QTest::newRow("PM, inf") << 2 << qInf();
}

// One sample that is no number says nothing of the tone: the waveform is
// neither a result nor "no signal", and the average stays the tone's.
void DemodMeasureTest::waveformWithANonFiniteSampleIsNotTaken()
{
    QFETCH(int, type);
    QFETCH(double, sample);
    setRbw(100000.0);
    Tone t;
    t.periods = 1000.0 * points / 100000.0;
    t.offset = type == 0 ? 1.0 : 0.0;
    t.amplitude = type == 1 ? 2 * M_PI * 5000.0 / 100000.0 : 0.5;
    const double expected = type == 0 ? 50.0 : type == 1 ? 5000.0 : 0.5;
    DemodMeasure *m = measure(type);
    m->processWaveform(tone(t));
    const quint64 shown = m->displayGeneration();
    QVector<double> broken = tone(t);
    broken[700] = sample;
    m->processWaveform(broken);
    QCOMPARE(m->displayGeneration(), shown);
    m->processWaveform(tone(t));
    QCOMPARE(m->valueStatistics().count(), 2u);
    QCOMPARE(m->rateStatistics().count(), 2u);
    QVERIFY2(std::fabs(m->valueStatistics().average() - expected) <= 0.01 * expected,
             qPrintable(QString::number(m->valueStatistics().average())));
}

void DemodMeasureTest::valueIsNotBiasedByNoise_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("sinadDb");
    QTest::addColumn<double>("periods");
    for (int type : {0, 1, 2}) {
        const char *name = type == 0 ? "AM" : type == 1 ? "FM" : "PM";
        for (double sinad : {30.0, 37.0}) {
            for (double periods : {20.0, 20.37}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 dB, %3 periods")
                                             .arg(QLatin1String(name))
                                             .arg(sinad)
                                             .arg(periods)))
                    << type << sinad << periods;
            }
        }
    }
}

// Depth, deviation and phase of a tone under white noise of a known SINAD:
// the tone's own amplitude, within 1 % at 30 dB and above. The extremes of
// 2,048 noisy samples stand some 3.5 noise deviations beyond it.
void DemodMeasureTest::valueIsNotBiasedByNoise()
{
    QFETCH(int, type);
    QFETCH(double, sinadDb);
    QFETCH(double, periods);
    const double rbw = 102400.0;
    Tone t;
    t.periods = periods;
    t.offset = type == 0 ? 1.0 : 0.0;
    // AM: 50 % depth; FM: 5 kHz deviation as phase increments; PM: 1 rad.
    t.amplitude = type == 0 ? 0.5 : type == 1 ? 2 * M_PI * 5000.0 / rbw : 1.0;
    const double expected = type == 0 ? 50.0 : type == 1 ? 5000.0 : 1.0;
    // SINAD = tone power / noise power = (A^2 / 2) / sigma^2.
    t.sigma = t.amplitude / std::sqrt(2.0) / std::pow(10.0, sinadDb / 20);
    DemodMeasure *m = measure(type);
    for (quint32 seed = 1; seed <= 8; ++seed) {
        t.seed = seed;
        m->processWaveform(tone(t));
    }
    QCOMPARE(m->valueStatistics().count(), 8u);
    const double value = m->valueStatistics().average();
    QVERIFY2(std::fabs(value - expected) <= 0.01 * expected,
             qPrintable(QStringLiteral("%1 against %2").arg(value).arg(expected)));
    QVERIFY2(std::fabs(m->sinadStatistics().average() - sinadDb) <= 1.0,
             qPrintable(QString::number(m->sinadStatistics().average())));
}

void DemodMeasureTest::sinadIsRelativeToTheTone_data()
{
    QTest::addColumn<double>("carrier");
    QTest::addColumn<double>("sinadDb");
    // An envelope near 1 and near 1e-3 (a weak carrier).
    QTest::newRow("carrier 1, 111 dB") << 1.0 << 111.0;
    QTest::newRow("carrier 1e-3, 51 dB") << 1e-3 << 51.0;
    QTest::newRow("carrier 1e-3, 80 dB") << 1e-3 << 80.0;
}

// SINAD is the tone against what is left beside it, whatever the scale of
// the waveform: a clean tone never reads 0 dB.
void DemodMeasureTest::sinadIsRelativeToTheTone()
{
    QFETCH(double, carrier);
    QFETCH(double, sinadDb);
    Tone t;
    t.offset = carrier;
    t.amplitude = 0.5 * carrier;
    t.sigma = t.amplitude / std::sqrt(2.0) / std::pow(10.0, sinadDb / 20);
    for (quint32 seed = 1; seed <= 4; ++seed) {
        t.seed = seed;
        am->processWaveform(tone(t));
    }
    QCOMPARE(am->sinadStatistics().count(), 4u);
    QVERIFY2(std::fabs(am->sinadStatistics().average() - sinadDb) <= 1.0,
             qPrintable(QString::number(am->sinadStatistics().average())));
    const double distortion = 100.0 * std::pow(10.0, -sinadDb / 20);
    QVERIFY2(std::fabs(am->distortionStatistics().average() - distortion) <= 0.15 * distortion,
             qPrintable(QString::number(am->distortionStatistics().average())));
    QVERIFY2(std::fabs(am->valueStatistics().average() - 50.0) <= 0.5,
             qPrintable(QString::number(am->valueStatistics().average())));
}

// A square wave around 0: crossings, but no carrier to relate the depth to.
void DemodMeasureTest::amWithoutCarrierHasNoDepth()
{
    QVector<double> square(points);
    for (int i = 0; i < points; ++i)
        square[i] = (i / 50) % 2 ? -0.5 : 0.5;
    am->processWaveform(square);
    QCOMPARE(am->valueStatistics().count(), 1u);
    QCOMPARE(am->valueStatistics().current(), 0.0);
}

void DemodMeasureTest::amWithoutCarrierDrawsNothing()
{
    am->depthAxis()->setDivAuto(SwitchVariant(0));
    am->processWaveform(QVector<double>(points, 0.0));
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    am->setColor(Qt::white);
    QPainter painter(&image);
    am->paint(&painter, image.rect());
    painter.end();
    QImage blank(200, 100, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    QCOMPARE(image, blank);
}

void DemodMeasureTest::captureTimeZeroDrawsNothing()
{
    pm->processWaveform(tone(Tone{}));
    data.setCaptureTime(TimeVariant(0.0, TimeVariant::Ns));
    timeAxis->setCaptureTime(0.0);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    pm->setColor(Qt::white);
    QPainter painter(&image);
    pm->paint(&painter, image.rect());
    painter.end();
    QImage blank(200, 100, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    QCOMPARE(image, blank);
}

void DemodMeasureTest::statisticsStartAfterReset()
{
    DemodStatistics s;
    s.add(5);
    s.add(1);
    s.reset();
    QCOMPARE(s.current(), 1.0);
    s.add(3);
    QCOMPARE(s.current(), 3.0);
    QCOMPARE(s.min(), 3.0);
    QCOMPARE(s.max(), 3.0);
    QCOMPARE(s.average(), 3.0);
    QCOMPARE(s.count(), 1u);
}

void DemodMeasureTest::statisticsRunningAverage()
{
    DemodStatistics s;
    for (double x : {2.0, 4.0, 9.0, 1.0})
        s.add(x);
    QCOMPARE(s.current(), 1.0);
    QCOMPARE(s.min(), 1.0);
    QCOMPARE(s.max(), 9.0);
    QCOMPARE(s.average(), 4.0);
    QCOMPARE(s.count(), 4u);
}

void DemodMeasureTest::triggerOnARamp_data()
{
    QTest::addColumn<bool>("negative");
    QTest::addColumn<double>("delayNs");
    QTest::addColumn<int>("index");
    // A ramp of 100 samples, i / 64, through the level 0.5 at sample 32;
    // capture time 99 us, so a sample is 1 us from the next.
    QTest::newRow("Pos") << false << 0.0 << 32;
    QTest::newRow("Neg") << true << 0.0 << 67;
    QTest::newRow("Pos, 10 us later") << false << 10000.0 << 42;
    QTest::newRow("Pos, past the rest") << false << 1e9 << 99;
}

void DemodMeasureTest::triggerOnARamp()
{
    QFETCH(bool, negative);
    QFETCH(double, delayNs);
    QFETCH(int, index);
    const int n = 100;
    data.setCaptureTime(TimeVariant(99000.0, TimeVariant::Ns));
    trigger->setType(2);
    trigger->setLevel(0.5);
    trigger->edgeSwitchSlot(negative ? 1 : 0);
    // The trigger limits the delay to what the time axis can show; the
    // measurement limits it to the rest of the waveform.
    timeAxis->setCaptureTime(1e12);
    timeAxis->divAutoSwitchSlot(false);
    timeAxis->setDiv(1.0);
    trigger->setDelay(delayNs);
    QVector<double> ramp(n);
    for (int i = 0; i < n; ++i)
        ramp[i] = negative ? (n - 1 - i) / 64.0 : i / 64.0;
    QVERIFY(pm->alignTrigger(ramp, 0.0));
    QVERIFY(trigger->isFound());
    QCOMPARE(trigger->triggerIndex(), index);
}

void DemodMeasureTest::singleTriggerHoldsTheResult()
{
    trigger->modeSwitchSlot(1);
    am->processWaveform(tone(Tone{}));
    QCOMPARE(am->rateStatistics().count(), 1u);
    Tone other;
    other.periods = 30;
    am->processWaveform(tone(other));
    QCOMPARE(am->rateStatistics().count(), 1u);
    trigger->edgeSwitchSlot(0); // re-arms
    am->processWaveform(tone(other));
    QCOMPARE(am->rateStatistics().count(), 2u);
}

void DemodMeasureTest::triggerThatNeverFiresChangesNothing()
{
    trigger->setType(2);
    trigger->setLevel(2.0); // above the 0.5 rad peak
    trigger->setTriggerIndex(17);
    QSignalSpy updates(pm, &DemodMeasure::updateTable);
    Tone t;
    t.offset = 0;
    pm->processWaveform(tone(t));
    QCOMPARE(updates.size(), 0);
    QCOMPARE(pm->rateStatistics().count(), 0u);
    QCOMPARE(trigger->triggerIndex(), 17);
    QVERIFY(!trigger->isFound());
    QVERIFY(pm->isTriggerWaiting());
}

// The picture stays the one the trigger fired on, from where it fired: a
// waveform it does not fire on is not drawn from the old trigger position.
void DemodMeasureTest::triggerThatDoesNotFireKeepsThePictureAndWaits()
{
    trigger->setType(2);
    trigger->setLevel(0.4);
    Tone fired;
    fired.offset = 0;
    QSignalSpy changes(pm, &DemodMeasure::displayChanged);
    pm->processWaveform(tone(fired));
    QVERIFY(!pm->isTriggerWaiting());
    const QVector<double> shown = pm->displayData();
    const int index = trigger->triggerIndex();
    const quint64 generation = pm->displayGeneration();
    QCOMPARE(changes.size(), 1);

    Tone weak = fired;
    weak.amplitude = 0.2; // below the level
    weak.periods = 13;
    pm->processWaveform(tone(weak));
    QVERIFY(pm->isTriggerWaiting());
    QCOMPARE(pm->displayData(), shown);
    QCOMPARE(trigger->triggerIndex(), index);
    QCOMPARE(pm->displayGeneration(), generation);
    QCOMPARE(changes.size(), 2); // the waiting began
    pm->processWaveform(tone(weak));
    QCOMPARE(changes.size(), 2); // nothing new to show

    pm->processWaveform(tone(fired));
    QVERIFY(!pm->isTriggerWaiting());
    QVERIFY(pm->displayGeneration() > generation);
    QCOMPARE(pm->rateStatistics().count(), 2u);
}

void DemodMeasureTest::drawsWhereTheMappingPutsTheWaveform_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("sample");
    QTest::addColumn<double>("fractionFromTop");
    // AM: a constant envelope is 0 % of modulation, in the middle of the
    // depth axis' default band of +100 % to -100 %.
    QTest::newRow("AM") << 0 << 1.0 << 0.5;
    // FM: 1 kHz against a deviation axis of 1 kHz a division, reference 0
    // at the middle: 4 divisions below the top.
    QTest::newRow("FM") << 1 << 2 * M_PI * 1000.0 / 102400.0 << 0.4;
    // PM: 0.1 rad against 0.1 rad a division: likewise.
    QTest::newRow("PM") << 2 << 0.1 << 0.4;
}

void DemodMeasureTest::drawsWhereTheMappingPutsTheWaveform()
{
    QFETCH(int, type);
    QFETCH(double, sample);
    QFETCH(double, fractionFromTop);
    am->depthAxis()->setDivAuto(SwitchVariant(0));
    fm->deviationAxis()->setDivAuto(SwitchVariant(0));
    fm->deviationAxis()->setPos(50);
    fm->deviationAxis()->setDiv(1000.0);
    pm->phaseAxis()->setDivAuto(SwitchVariant(0));
    pm->phaseAxis()->setDiv(0.1);
    am->depthAxis()->setPos(50);
    // The whole waveform across the plot.
    timeAxis->divAutoSwitchSlot(false);
    timeAxis->setPos(0);
    timeAxis->setRef(0);
    timeAxis->setDiv(data.captureTime().toDouble() / 10);
    trigger->setOn(SwitchVariant(0));

    DemodMeasure *m = measure(type);
    m->processWaveform(QVector<double>(points, sample));
    QImage image(201, 101, QImage::Format_ARGB32);
    image.fill(Qt::black);
    m->setColor(Qt::white);
    QPainter painter(&image);
    m->paint(&painter, QRect(0, 0, 201, 101));
    painter.end();

    const int y = qRound(fractionFromTop * 100);
    for (int x : {0, 50, 100, 150, 199}) {
        bool lit = false;
        for (int dy = -1; dy <= 1; ++dy)
            lit = lit || image.pixelColor(x, y + dy) == QColor(Qt::white);
        QVERIFY2(lit, qPrintable(QStringLiteral("x %1, y %2").arg(x).arg(y)));
    }
    // Nothing elsewhere.
    QCOMPARE(image.pixelColor(100, y + 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(100, y - 10), QColor(Qt::black));
}

QTEST_MAIN(DemodMeasureTest)

#include "tst_demodmeasure.moc"
