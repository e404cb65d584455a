/*
 * Checks a noisy carrier at three levels: as text put into a scene and read back, as a density
 * computed at single offsets, and as levels in a generated sweep. The density and sweep checks
 * share one carrier text, so the levels in their data rows must agree with the pairs in it. The
 * last test stands apart: it works on instrument state alone and checks how span, RBW and a scale
 * factor set the sweep time.
 */
#include "instrumentstate.h"
#include "phasenoisecarrier.h"
#include "signalscene.h"
#include "spectrumgenerator.h"

#include <QtTest>

#include <cmath>

// The simulated carrier with phase noise: its text form, its skirt between
// and beyond the given offsets, and what a sweep from the carrier shows of
// it at the RBWs the phase noise measurement uses; and the shortened sweep
// time that lets a test sweep at 3 Hz RBW.
namespace {

// After the keyword come the carrier's frequency and level, then pairs of offset and noise density
// relative to the carrier, with offsets rising. Changing a pair here means changing the rows that
// expect it.
const QString Carrier =
    QStringLiteral("PNOise,500e6,-10,10,-60,100,-80,1e3,-90,10e3,-100,100e3,-110,1e6,-125");

} // namespace

class TestPhaseNoiseCarrier : public QObject
{
    Q_OBJECT
private slots:
    void textsNotUnderstoodLeaveTheScene_data();
    void textsNotUnderstoodLeaveTheScene();
    void describedAsGiven();
    void skirtFollowsTheGivenNoise_data();
    void skirtFollowsTheGivenNoise();
    void sweepShowsTheSkirtThroughTheRbw_data();
    void sweepShowsTheSkirtThroughTheRbw();
    void sweepTimeScale();
};

void TestPhaseNoiseCarrier::textsNotUnderstoodLeaveTheScene_data()
{
    QTest::addColumn<QString>("text");
    // Each row breaks one rule of the text form: at least one pair, no offset without its level,
    // offsets above zero and rising, and numbers in every field after the keyword.
    QTest::newRow("no noise point") << "PNOise,1e9,0";
    QTest::newRow("offset without level") << "PNOise,1e9,0,10,-60,100";
    QTest::newRow("offsets not rising") << "PNOise,1e9,0,100,-80,10,-60";
    QTest::newRow("zero offset") << "PNOise,1e9,0,0,-60";
    QTest::newRow("level no number") << "PNOise,1e9,0,10,loud";
    QTest::newRow("carrier no number") << "PNOise,x,0,10,-60";
}

void TestPhaseNoiseCarrier::textsNotUnderstoodLeaveTheScene()
{
    QFETCH(QString, text);
    SignalScene scene;
    // The scene holds a known signal first, so that a refused text which cleared or half changed
    // it would show in the description below.
    QVERIFY(scene.apply(QStringLiteral("CW,1e9,-20")));
    QVERIFY(!scene.apply(text));
    QCOMPARE(scene.describe(), QStringLiteral("CW,1000000000,-20"));
}

void TestPhaseNoiseCarrier::describedAsGiven()
{
    SignalScene scene;
    // The keyword is taken in any case and a frequency may carry a unit; the description comes
    // back in upper case with plain numbers.
    QVERIFY(scene.apply(QStringLiteral("pnoise,1 GHz,0,10,-60,1e6,-120")));
    QCOMPARE(scene.describe(), QStringLiteral("PNOISE,1000000000,0,10,-60,1000000,-120"));
    // The description must itself be a valid text, and applying it must give the same description
    // again.
    SignalScene again;
    QVERIFY(again.apply(scene.describe()));
    QCOMPARE(again.describe(), scene.describe());
    scene.apply(QStringLiteral("CLEar"));
    QVERIFY(scene.isEmpty());
}

void TestPhaseNoiseCarrier::skirtFollowsTheGivenNoise_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("density");
    QTest::newRow("at a given offset") << 1e3 << -90.0;
    // 31.6 Hz lies midway between 10 Hz and 100 Hz on a log axis, so the density is midway between
    // -60 and -80. Outside the given offsets the nearest end's value holds, and a negative offset
    // reads as its magnitude.
    QTest::newRow("half a decade, log-log") << std::sqrt(10.0) * 10 << -70.0;
    QTest::newRow("below the first offset") << 2.0 << -60.0;
    QTest::newRow("beyond the last offset") << 5e6 << -125.0;
    QTest::newRow("the lower sideband") << -100e3 << -110.0;
}

void TestPhaseNoiseCarrier::skirtFollowsTheGivenNoise()
{
    QFETCH(double, offset);
    QFETCH(double, density);
    PhaseNoiseCarrier carrier;
    QVERIFY(carrier.parse(Carrier.split(QLatin1Char(','))));
    // The density is relative to the carrier: its level of -10 does not enter here, but is added
    // in the sweep test.
    QVERIFY2(std::abs(carrier.densityAt(offset) - density) < 1e-9,
             qPrintable(QString::number(carrier.densityAt(offset))));
}

void TestPhaseNoiseCarrier::sweepShowsTheSkirtThroughTheRbw_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("density");
    // The phase noise measurement's four segments, each swept from the carrier.
    QTest::newRow("125 Hz at 3 Hz RBW, 100 Hz") << 125.0 << 3.0 << 100.0 << -80.0;
    QTest::newRow("1250 Hz at 30 Hz RBW, 1 kHz") << 1250.0 << 30.0 << 1e3 << -90.0;
    QTest::newRow("12.5 kHz at 300 Hz RBW, 10 kHz") << 12.5e3 << 300.0 << 10e3 << -100.0;
    QTest::newRow("1 MHz at 3 kHz RBW, 100 kHz") << 1e6 << 3e3 << 100e3 << -110.0;
    // This offset equals the span, so it falls on the sweep's last point, index 800.
    QTest::newRow("1 MHz at 3 kHz RBW, 1 MHz") << 1e6 << 3e3 << 1e6 << -125.0;
}

// A point shows the skirt's power in the RBW, 2.5 dB down as a log display
// shows noise; the carrier sits in point 0.
void TestPhaseNoiseCarrier::sweepShowsTheSkirtThroughTheRbw()
{
    QFETCH(double, span);
    QFETCH(double, rbw);
    QFETCH(double, offset);
    QFETCH(double, density);
    SpectrumGenerator generator(11);
    // The generator's own carrier list is emptied so that the levels come from the scene's
    // carrier.
    generator.setCarriers({});
    QVERIFY(generator.scene().apply(Carrier));
    SpectrumGenerator::Setup setup;
    setup.start = 500e6;
    setup.stop = 500e6 + span;
    setup.points = 801;
    setup.rbw = rbw;
    const QVector<double> levels = generator.sweep(setup);
    QVERIFY2(std::abs(levels.first() + 10.0) < 0.1, qPrintable(QString::number(levels.first())));
    // 801 points make 800 steps: 100 Hz in a span of 125 Hz is point 640.
    const int point = int(std::lround(offset / span * 800));
    // For the first row: -10 - 80 + 4.77 - 2.51 = -87.74. The tolerance of 0.5 dB leaves room for
    // what remains of the noise's scatter.
    const double expected = -10.0 + density + 10 * std::log10(rbw) - 2.51;
    QVERIFY2(std::abs(levels.at(point) - expected) < 0.5,
             qPrintable(QStringLiteral("%1, expected %2").arg(levels.at(point)).arg(expected)));
}

void TestPhaseNoiseCarrier::sweepTimeScale()
{
    InstrumentLimits limits = shippedAnalyzerLimits();
    // Built before the scale is changed below, so this one keeps the shipped scale; the order of
    // these lines matters.
    InstrumentState normal(limits);
    limits.sweepTimeScale = 1e-3;
    InstrumentState fast(limits);
    for (InstrumentState *state : {&normal, &fast}) {
        state->setCenter(500e6);
        state->setSpan(125.0);
        state->setRbw(3.0);
    }
    // Sweep time is 2.5 * span / RBW squared: 34.7 s here, and 34.7 ms at the scale of 1e-3, still
    // above the lower limit.
    QVERIFY2(std::abs(normal.sweepTime() - 2.5 * 125 / 9) < 1e-6,
             qPrintable(QString::number(normal.sweepTime())));
    QVERIFY2(std::abs(fast.sweepTime() - 2.5 * 125 / 9 * 1e-3) < 1e-9,
             qPrintable(QString::number(fast.sweepTime())));
    // Never below the shortest sweep a client can follow.
    fast.setSpan(1e6);
    // 2.5 * 1e6 / 9e6 is 0.28 s, which scales to 0.28 ms and is raised to the limit of 20 ms.
    fast.setRbw(3e3);
    QCOMPARE(fast.sweepTime(), 0.02);
}

QTEST_MAIN(TestPhaseNoiseCarrier)
#include "tst_phasenoisecarrier.moc"
