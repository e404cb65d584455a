#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/liveanalyseplot.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/simulatorsession.h"
#include "support/tracepixels.h"

#include <QtTest>

#include <cmath>

// Live sweeps of the simulated instrument, through the hub and the realtime
// pipeline, drawn by the analysis plot and its overlay in a window: the
// trace's pixels lie where its values say.
namespace {
int g_argc = 1;
char g_programName[] = "tst_liveplotdisplay";
char *g_argv[] = {g_programName, nullptr};

constexpr double TimingScale = 0.1;
constexpr int WaitMs = 60000;

} // namespace

class TestLivePlotDisplay : public QObject
{
    Q_OBJECT
private slots:
    void liveTracesAreDrawnWhereTheirValuesSay();
};

void TestLivePlotDisplay::liveTracesAreDrawnWhereTheirValuesSay()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini"));

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);

    LiveAnalysePlot plot;

    Trace *trace = mode->currentTrace();
    // Whole sweeps arrive; grabbing draws the plot and overlay afresh.
    QTRY_VERIFY_WITH_TIMEOUT(!trace->dataRef()->isEmpty() && trace->isSweepEnd(), WaitMs);
    // Held still, so the values read are the values drawn.
    trace->setState(StateTraceVariant::View);
    const QVector<double> values = *trace->dataRef();
    QVERIFY(values.size() > 100);
    const QImage image = plot.grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("live_plot.png")));

    const double ref = mode->ampt()->refLevel().toDouble();
    const double range = 10 * mode->ampt()->scaleDiv().toDouble();
    const QColor colour = trace->color();
    QVERIFY(colourDistance(QColor(mostCommonColour(image)), colour) > 200);
    const TraceCoverage coverage = traceCoverage(image, values, ref, range, colour, 2);
    QVERIFY(coverage.onScreen >= 20);
    QVERIFY2(coverage.found == coverage.onScreen, qPrintable(coverage.describe()));

    sim.reset();
    app.quitApp();
}

int main(int argc, char **argv)
{
    TestLivePlotDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_liveplotdisplay.moc"
