#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/tracemathmeas.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/loopbackprofile.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The third-order intercept and trace math in a connected run against the
// simulated instrument, with two tones and their third-order products 60 dB
// below them in its scene: switched on through the hub, the intercept finds
// both tones by itself, reads the products at -60 dBc and stands its four
// markers on them; trace math writes its result trace from live sweeps.
namespace {
constexpr double F1 = 1.499e9;
constexpr double F2 = 1.501e9;
constexpr double ToneLevel = -20.0;
constexpr double ProductLevel = -80.0;

QStringList twoToneScene()
{
    return {QStringLiteral("CW,%1,%2").arg(F1, 0, 'f', 0).arg(ToneLevel),
            QStringLiteral("CW,%1,%2").arg(F2, 0, 'f', 0).arg(ToneLevel),
            QStringLiteral("CW,%1,%2").arg(2 * F1 - F2, 0, 'f', 0).arg(ProductLevel),
            QStringLiteral("CW,%1,%2").arg(2 * F2 - F1, 0, 'f', 0).arg(ProductLevel)};
}

// Starts the simulated instrument with the two tones, connects the
// application to it and sweeps the analysis over 10 MHz about them at a
// 10 kHz RBW.
void tuneToTwoTones(Application &app, std::unique_ptr<SimulatorThread> &sim)
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << twoToneScene();
    sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
    QVERIFY(mode);
    mode->frequency()->centerInputSlot(QStringLiteral("1.5 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));
    static_cast<Bandwidth *>(mode->bandwidth())->rbwInputSlot(QStringLiteral("10 kHz"));
}

} // namespace

class TestIntermodSession : public QObject
{
    Q_OBJECT
private slots:
    void twoTonesAreFoundAndTheProductsRead();
    void resultsFollowTheSweepsWithNoPlotShown();
};

void TestIntermodSession::twoTonesAreFoundAndTheProductsRead()
{
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    std::unique_ptr<SimulatorThread> sim;
    tuneToTwoTones(app, sim);
    if (QTest::currentTestFailed())
        return;
    auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);

    LiveAnalysePlot plot;

    Trace *trace = mode->currentTrace();
    trace->restart();
    QTRY_VERIFY_WITH_TIMEOUT(trace->isSweepEnd(), WaitMs);

    IntermodDistortion *toi = measure->intermodDistortion();
    measure->toiMeasSwitchSlot(true);
    QVERIFY(toi->isToiOn());
    // The tones follow the peaks sweep by sweep: the first sweep raises F2,
    // the next one lowers F1 onto its peak.
    const auto near = [](double a, double b, double reach) { return std::abs(a - b) <= reach; };
    const double bin = 10e6 / 800;
    QTRY_VERIFY_WITH_TIMEOUT((plot.grab(), near(toi->lowMonophonicFreq(), F1, bin) &&
                                               near(toi->highMonophonicFreq(), F2, bin)),
                             WaitMs);
    // The readings hold over the sweeps that follow.
    const int sweepKey = 0;
    trace->takeNewSweep(&sweepKey);
    for (int i = 0; i < 10; ++i) {
        plot.grab();
        QVERIFY2(near(toi->lowIntermodRel(), ProductLevel - ToneLevel, 1.0),
                 qPrintable(QString::number(toi->lowIntermodRel())));
        QVERIFY2(near(toi->highIntermodRel(), ProductLevel - ToneLevel, 1.0),
                 qPrintable(QString::number(toi->highIntermodRel())));
        QVERIFY2(QTest::qWaitFor([&] { return trace->takeNewSweep(&sweepKey); }, WaitMs),
                 qPrintable(QStringLiteral("sweep %1 of 10 did not come").arg(i + 1)));
    }
    const double expected[] = {2 * F1 - F2, F1, F2, 2 * F2 - F1};
    for (int i = 0; i < 4; ++i) {
        const Marker *marker = toi->markers().at(i);
        QCOMPARE(marker->state(), int(Marker::NORMal));
        QVERIFY2(near(marker->pointFrequency(), expected[i], bin),
                 qPrintable(QString::number(marker->pointFrequency())));
    }
    const QString picture = qEnvironmentVariable("SPECAN_INTERMOD_PICTURE");
    if (!picture.isEmpty())
        plot.grab().save(picture);

    // Trace math on the live trace: trace 1 plus 10 dB into trace 3. Both
    // operands must be live, also for an operation that reads only the
    // first; the two may be the same trace.
    measure->toiMeasSwitchSlot(false);
    TraceMathMeas *math = measure->traceMath();
    math->op2SelectSlot(0);
    QCOMPARE(math->op2(), 0);
    math->operationSelectSlot(TraceMathMeas::LogOffset);
    math->offsetInputSlot(QStringLiteral("10"), 0);
    measure->mathSwitchSlot(true);
    plot.grab();
    const QVector<double> operand = *mode->trace(0)->dataRef();
    const QVector<double> result = *mode->trace(2)->dataRef();
    QCOMPARE(result.size(), operand.size());
    for (int i = 0; i < result.size(); i += 40)
        QVERIFY2(
            near(result.at(i), operand.at(i) + 10.0, 1e-9),
            qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(result.at(i)).arg(operand.at(i))));

    sim.reset();
    app.quitApp();
}

// The window hidden, so that no plot paints at all: the intercept finds its
// tones and reads the products, and trace math writes its result, sweep
// after sweep all the same. A plot shown afterwards and painted twenty
// times over changes no result, moves no marker and runs no computation.
void TestIntermodSession::resultsFollowTheSweepsWithNoPlotShown()
{
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    app.appWindow()->hide();

    std::unique_ptr<SimulatorThread> sim;
    tuneToTwoTones(app, sim);
    if (QTest::currentTestFailed())
        return;
    auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    Trace *trace = mode->currentTrace();
    trace->restart();
    QTRY_VERIFY_WITH_TIMEOUT(trace->isSweepEnd(), WaitMs);

    IntermodDistortion *toi = measure->intermodDistortion();
    measure->toiMeasSwitchSlot(true);
    TraceMathMeas *math = measure->traceMath();
    math->op2SelectSlot(0);
    math->operationSelectSlot(TraceMathMeas::LogOffset);
    math->offsetInputSlot(QStringLiteral("10"), 0);
    measure->mathSwitchSlot(true);

    const auto near = [](double a, double b, double reach) { return std::abs(a - b) <= reach; };
    const double bin = 10e6 / 800;
    QTRY_VERIFY_WITH_TIMEOUT(near(toi->lowMonophonicFreq(), F1, bin) &&
                                 near(toi->highMonophonicFreq(), F2, bin) &&
                                 near(toi->lowIntermodRel(), ProductLevel - ToneLevel, 1.0) &&
                                 near(toi->highIntermodRel(), ProductLevel - ToneLevel, 1.0),
                             WaitMs);
    const double expected[] = {2 * F1 - F2, F1, F2, 2 * F2 - F1};
    for (int i = 0; i < 4; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(near(toi->markers().at(i)->pointFrequency(), expected[i], bin),
                                 WaitMs);
    const int runsBefore = measure->traceMathRuns();
    QTRY_VERIFY_WITH_TIMEOUT(measure->traceMathRuns() >= runsBefore + 3, WaitMs);
    // Between two events nothing arrives: the result is the operand's last
    // points 10 dB up.
    const QVector<double> operand = *mode->trace(0)->dataRef();
    const QVector<double> result = *mode->trace(2)->dataRef();
    QCOMPARE(result.size(), operand.size());
    for (int i = 0; i < result.size(); i += 40)
        QVERIFY2(near(result.at(i), operand.at(i) + 10.0, 1e-9),
                 qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(result.at(i)).arg(operand.at(i))));

    LiveAnalysePlot plot;
    QSignalSpy toiUpdates(toi, &IntermodDistortion::updateSignal);
    const int runs = measure->traceMathRuns();
    QVector<double> markersBefore;
    for (const Marker *marker : toi->markers())
        markersBefore << marker->pointFrequency();
    const double productBefore = toi->lowIntermodAmpt();
    for (int i = 0; i < 20; ++i)
        plot.grab();
    QCOMPARE(toiUpdates.count(), 0);
    QCOMPARE(measure->traceMathRuns(), runs);
    QCOMPARE(toi->lowIntermodAmpt(), productBefore);
    QVector<double> markersAfter;
    for (const Marker *marker : toi->markers())
        markersAfter << marker->pointFrequency();
    QCOMPARE(markersAfter, markersBefore);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestIntermodSession)

#include "tst_intermodsession.moc"
