#include "analysis/limit/limitmarkerbase.h"
#include "analysis/limit/limitmeas.h"
#include "analysis/mode/analysemode.h"
#include "analysis/mode/measuresuite.h"
#include "analysis/window/windowmeas.h"
#include "application.h"
#include "hub/spectrum.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The limit lines and the window judge the sweeps of the simulated
// instrument as they arrive, with the application's window hidden: a tone
// of known level in the scene lies over or under the line, and a plot
// painted afterwards only shows what was judged.
namespace {
constexpr double ToneFreq = 1.5e9;
constexpr double ToneLevel = -20.0;
constexpr int JudgedSweeps = 3;
constexpr int Repaints = 20;

// The application, hidden, connected to the simulated instrument with one
// tone in its scene and sweeping 10 MHz about the tone.
struct HiddenToneSession
{
    HiddenToneSession() : app(g_argc, g_argv), guard(app.settingFilePath())
    {
        app.init();
        app.start();
    }
    ~HiddenToneSession()
    {
        sim.reset();
        app.quitApp();
    }

    // The analysis mode once a whole sweep has arrived; null when the
    // session could not get so far.
    AnalyseMode *tune()
    {
        if (!loadShippedScpiProfile())
            return nullptr;
        app.appWindow()->hide();
        SimulatorServer::Options options = SimulatorThread::defaultOptions();
        options.sceneSignals << QStringLiteral("CW,%1,%2").arg(ToneFreq, 0, 'f', 0).arg(ToneLevel);
        sim = std::make_unique<SimulatorThread>(options);
        if (!sim->start() || !connectedToSimulator(app, *sim, TimingScale, WaitMs))
            return nullptr;
        auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
        if (!mode)
            return nullptr;
        mode->frequency()->centerInputSlot(QStringLiteral("1.5 GHz"));
        mode->frequency()->spanInputSlot(QStringLiteral("10 MHz"));
        static_cast<Bandwidth *>(mode->bandwidth())->rbwInputSlot(QStringLiteral("10 kHz"));
        Trace *trace = mode->currentTrace();
        trace->restart();
        return QTest::qWaitFor([trace] { return trace->isSweepEnd(); }, WaitMs) ? mode : nullptr;
    }

    Application app;
    SettingsFileGuard guard;
    std::unique_ptr<SimulatorThread> sim;
};

// What a measurement has published: its counters and its verdict.
struct Judged
{
    quint32 passed;
    quint32 failed;
    bool verdict;
    bool operator==(const Judged &other) const
    {
        return passed == other.passed && failed == other.failed && verdict == other.verdict;
    }
};

template <class Measurement> Judged judgedBy(Measurement *measurement)
{
    return {measurement->passCount(), measurement->failCount(), measurement->verdict().isOn()};
}

// Paints the plot over and over, with no sweep arriving between the paints:
// what the measurement published stays as it was.
template <class Measurement> void repaintsChangeNothing(Measurement *measurement)
{
    LiveAnalysePlot plot;
    QSignalSpy shown(measurement, &SpectrumBase::showSignal);
    const Judged before = judgedBy(measurement);
    for (int i = 0; i < Repaints; ++i)
        plot.grab();
    QVERIFY(judgedBy(measurement) == before);
    QCOMPARE(shown.count(), 0);
}

} // namespace

class TestPassFailSession : public QObject
{
    Q_OBJECT
private slots:
    void limitLinesJudgeTheSweepsWithNoPlotShown_data();
    void limitLinesJudgeTheSweepsWithNoPlotShown();
    void windowJudgesTheSweepsWithNoPlotShown();
};

void TestPassFailSession::limitLinesJudgeTheSweepsWithNoPlotShown_data()
{
    QTest::addColumn<double>("lineLevel");
    QTest::addColumn<bool>("pass");
    QTest::newRow("the tone rises 10 dB over the upper line") << ToneLevel - 10 << false;
    QTest::newRow("the tone stays 10 dB under the upper line") << ToneLevel + 10 << true;
}

void TestPassFailSession::limitLinesJudgeTheSweepsWithNoPlotShown()
{
    QFETCH(double, lineLevel);
    QFETCH(bool, pass);
    HiddenToneSession session;
    AnalyseMode *mode = session.tune();
    QVERIFY(mode);

    // A flat upper line over the whole span; the lower line stays empty and
    // judges nothing.
    LimitMeas *limits = mode->measure()->limitMeas();
    limits->setLimitMeas(SwitchVariant(1));
    limits->setEditLine(true);
    limits->addPoint(LimitMarkerBase::makePoint(ToneFreq - 5e6, lineLevel));
    limits->addPoint(LimitMarkerBase::makePoint(ToneFreq + 5e6, lineLevel));

    QTRY_VERIFY_WITH_TIMEOUT(limits->passCount() + limits->failCount() >= JudgedSweeps, WaitMs);
    const Judged judged = judgedBy(limits);
    QCOMPARE(judged.verdict, pass);
    QCOMPARE(pass ? judged.failed : judged.passed, 0u);

    repaintsChangeNothing(limits);
}

void TestPassFailSession::windowJudgesTheSweepsWithNoPlotShown()
{
    HiddenToneSession session;
    AnalyseMode *mode = session.tune();
    QVERIFY(mode);

    // A window 1 MHz wide about the tone whose upper level lies 10 dB under
    // it: every sweep fails.
    WindowMeas *window = mode->measure()->windowMeas();
    window->winMeasSwitchSlot(true);
    QVERIFY(window->winMeasState().isOn());
    window->setFreqStart(ToneFreq - 0.5e6);
    window->setFreqStop(ToneFreq + 0.5e6);
    window->setLimitLow(AmptVariant(ToneLevel - 60, AmptVariant::Dbm));
    window->setLimitUp(AmptVariant(ToneLevel - 10, AmptVariant::Dbm));
    QCOMPARE(window->limitUp().toDouble(), ToneLevel - 10);

    QTRY_VERIFY_WITH_TIMEOUT(window->failCount() >= quint32(JudgedSweeps), WaitMs);
    QCOMPARE(window->passCount(), 0u);
    QVERIFY(!window->verdict().isOn());

    repaintsChangeNothing(window);
}

QTEST_APPLESS_MAIN(TestPassFailSession)

#include "tst_passfailsession.moc"
