#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "instrumentstate.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "support/tracepixels.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

// Live sweeps of the simulated instrument, through the hub and the realtime
// pipeline, drawn by the analysis plot and its overlay in a window: the
// trace's pixels lie where its values say.
namespace {
// How the sweep comes to zero span: not at all, by the panel's button, or
// already on the instrument when the program connects.
enum class ZeroSpan
{
    Off,
    Pressed,
    AtConnection
};

} // namespace

Q_DECLARE_METATYPE(ZeroSpan)

class TestLivePlotDisplay : public QObject
{
    Q_OBJECT
private slots:
    void liveTracesAreDrawnWhereTheirValuesSay_data();
    void liveTracesAreDrawnWhereTheirValuesSay();
};

void TestLivePlotDisplay::liveTracesAreDrawnWhereTheirValuesSay_data()
{
    QTest::addColumn<ZeroSpan>("zeroSpan");
    QTest::addColumn<int>("points");
    QTest::newRow("swept span") << ZeroSpan::Off << 801;
    // The time axis: every point of the sweep across the whole width, the
    // last ones as well.
    QTest::newRow("zero span") << ZeroSpan::Pressed << 801;
    // Read back from the instrument at the connection: the display holds no
    // earlier sweep that a re-map could spread over points the live sweeps
    // never write, so such points stay at the bottom edge. The carrier is
    // steady, so every block equals the one before it; and more points than
    // the plot has pixel columns.
    QTest::newRow("zero span at connection, 1001 points") << ZeroSpan::AtConnection << 1001;
}

void TestLivePlotDisplay::liveTracesAreDrawnWhereTheirValuesSay()
{
    QFETCH(ZeroSpan, zeroSpan);
    QFETCH(int, points);
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    sim->runOnThread([&] {
        InstrumentState &instrument = sim->server()->instrument();
        instrument.setPoints(points);
        if (zeroSpan == ZeroSpan::AtConnection) {
            // On the instrument's 1 GHz carrier: its level for the whole sweep.
            instrument.setCenter(1e9);
            instrument.setSpan(0);
        }
    });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);

    Trace *trace = mode->currentTrace();
    if (zeroSpan == ZeroSpan::AtConnection) {
        QTRY_VERIFY_WITH_TIMEOUT(mode->frequency()->isZeroSpan(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(int(mode->sweep()->points()), points, WaitMs);
    }
    if (zeroSpan == ZeroSpan::Pressed) {
        // On the instrument's 1 GHz carrier: its level for the whole sweep.
        mode->frequency()->centerInputSlot(QStringLiteral("1000000000"), 0);
        mode->frequency()->zeroSpanPressSlot();
        auto instrumentSpan = [&sim] {
            double span = -1;
            sim->runOnThread([&] { span = sim->server()->instrument().span(); });
            return span;
        };
        QTRY_COMPARE_WITH_TIMEOUT(instrumentSpan(), 0.0, WaitMs);
        // Sweeps taken at the new span only.
        trace->restart();
    }
    LiveAnalysePlot plot;

    // Whole sweeps arrive; grabbing draws the plot and overlay afresh.
    QTRY_VERIFY_WITH_TIMEOUT(!trace->dataRef()->isEmpty() && trace->isSweepEnd(), WaitMs);
    // Held still, so the values read are the values drawn.
    trace->setState(StateTraceVariant::View);
    const QVector<double> values = *trace->dataRef();
    QCOMPARE(values.size(), points);
    const QImage image = plot.grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("live_plot_%1.png").arg(int(zeroSpan))));

    const double ref = mode->ampt()->refLevel().toDouble();
    const double range = 10 * mode->ampt()->scaleDiv().toDouble();
    const QColor colour = trace->color();
    QVERIFY(colourDistance(QColor(mostCommonColour(image)), colour) > 200);
    const TraceCoverage coverage = traceCoverage(image, values, ref, range, colour, 2);
    QVERIFY(coverage.onScreen >= 20);
    if (zeroSpan != ZeroSpan::Off) {
        // The carrier's level stays on screen the whole sweep long.
        const auto below = std::count_if(values.cbegin(), values.cend(),
                                         [&](double v) { return !(v > ref - range); });
        QCOMPARE(int(below), 0);
    }
    QVERIFY2(coverage.found == coverage.onScreen, qPrintable(coverage.describe()));

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestLivePlotDisplay)

#include "tst_liveplotdisplay.moc"
