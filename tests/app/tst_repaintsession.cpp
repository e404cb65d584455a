#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/realtime/realtimepace.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/paintwatch.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/frames/analysewaveform.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstdio>

// The application's window against the simulated instrument paints only
// what is new: nothing at all once a single sweep has ended, and in
// continuous sweep the trace is painted as each sweep arrives, no more often
// than the screen refreshes.
namespace {
// Slow enough that a sweep fills over many screen refreshes.
constexpr int SlowSweepMs = 400;
// The instrument's shortest sweep, faster than the screen refreshes, and the
// sweeps taken at that pace before the paints are counted up.
constexpr int FastSweepMs = 10;
constexpr int FastSweepsCounted = 60;

// Counts the paint events of every widget of the application, and of the
// analysis plot and its overlay on their own.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *plot, QWidget *overlay) : plot(plot), overlay(overlay)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int all = 0;
    int onPlot = 0;
    int onOverlay = 0;
    QStringList painted; // class names, for the failure message

    void reset()
    {
        all = onPlot = onOverlay = 0;
        painted.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        ++all;
        onPlot += watched == plot;
        onOverlay += watched == overlay;
        if (painted.size() < 20)
            painted.append(QString::fromLatin1(watched->metaObject()->className()));
        return false;
    }

private:
    QWidget *plot;
    QWidget *overlay;
};

} // namespace

class TestRepaintSession : public QObject
{
    Q_OBJECT
private slots:
    void paintsOnlyWhatIsNew();
};

void TestRepaintSession::paintsOnlyWhatIsNew()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    DeviceController *link = app.deviceController();
    auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
    QVERIFY(mode);
    Trace *trace = mode->currentTrace();

    // A display frame as the analysis page holds it, in a window of its own.
    QWidget window;
    window.resize(900, 600);
    auto *layout = new QHBoxLayout(&window);
    auto *frame = new AnalyseWaveForm(&window);
    layout->addWidget(frame);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *overlay = frame->findChild<AnalyseTraceWidget *>();
    auto *plot = frame->findChild<AnalysePlotWidget *>();
    QVERIFY(overlay);
    QVERIFY(plot);

    // Continuous at sweeps faster than the screen: the overlay paints no
    // more often than the screen refreshes (a timer may fire a little early).
    mode->sweep()->timeInputSlot(QString::number(FastSweepMs));
    QTRY_COMPARE_WITH_TIMEOUT(link->realtimeInterval(),
                              RealtimePace::intervalMs(FastSweepMs, false), WaitMs);
    {
        QSignalSpy fastSweeps(trace, &BaseTrace::sweepEnded);
        PaintCounter fastPaints(plot, overlay);
        QElapsedTimer fastClock;
        fastClock.start();
        QVERIFY2(QTest::qWaitFor([&] { return fastSweeps.size() >= FastSweepsCounted; }, WaitMs),
                 qPrintable(QStringLiteral("%1 sweeps of %2 ms ended, waited for %3")
                                .arg(fastSweeps.size())
                                .arg(FastSweepMs)
                                .arg(FastSweepsCounted)));
        const double fastMs = fastClock.elapsed();
        const int fastRefreshes = int(std::ceil(fastMs / RealtimePace::screenRefreshMs));
        std::printf("continuous, %d ms sweep: %d sweeps in %.0f ms, %d overlay paints, %d "
                    "refreshes\n",
                    FastSweepMs, int(fastSweeps.size()), fastMs, fastPaints.onOverlay,
                    fastRefreshes);
        QVERIFY2(fastPaints.onOverlay > 0, "nothing painted while sweeps came");
        QVERIFY2(fastPaints.onOverlay <= fastRefreshes * 11 / 10 + 1,
                 qPrintable(QStringLiteral("%1 overlay paints in %2 refreshes")
                                .arg(fastPaints.onOverlay)
                                .arg(fastRefreshes)));
    }

    // Continuous at a slow sweep: every sweep is painted, and a filling
    // sweep no more often than the screen refreshes.
    mode->sweep()->timeInputSlot(QString::number(SlowSweepMs));
    QTRY_COMPARE_WITH_TIMEOUT(link->realtimeInterval(),
                              RealtimePace::intervalMs(SlowSweepMs, false), WaitMs);
    const void *const consumer = this;
    trace->takeNewSweep(consumer);
    // Taking a sweep changes what the next call answers: asked once per try.
    QVERIFY(QTest::qWaitFor([&] { return trace->takeNewSweep(consumer); }, WaitMs));
    PaintCounter paints(plot, overlay);
    int sweeps = 0;
    int sweepsUnpainted = 0;
    int overlayPaintsAtLastSweep = 0;
    qint64 lastSweepAtMs = 0;
    QElapsedTimer clock;
    clock.start();
    while (sweeps < 4) {
        QVERIFY2(QTest::qWaitFor([&] { return trace->takeNewSweep(consumer); }, WaitMs),
                 qPrintable(QStringLiteral("slow sweep %1 of 4 did not come").arg(sweeps + 1)));
        ++sweeps;
        // Sweeps that ended while the program was held up reach the trace
        // one step after another, and the picture shows the last of them:
        // only a sweep that came on its own must have had its own paint.
        const qint64 nowMs = clock.elapsed();
        const bool cameAlone = nowMs - lastSweepAtMs >= 2 * RealtimePace::screenRefreshMs;
        sweepsUnpainted += cameAlone && paints.onOverlay == overlayPaintsAtLastSweep;
        overlayPaintsAtLastSweep = paints.onOverlay;
        lastSweepAtMs = nowMs;
    }
    const double elapsedMs = clock.elapsed();
    std::printf("continuous, %d ms sweep: %d sweeps in %.0f ms, %d overlay paints, %d plot paints, "
                "%d paints in all\n",
                SlowSweepMs, sweeps, elapsedMs, paints.onOverlay, paints.onPlot, paints.all);
    QCOMPARE(sweeps, 4);
    QCOMPARE(sweepsUnpainted, 0);
    const int refreshes = int(std::ceil(elapsedMs / RealtimePace::screenRefreshMs));
    QVERIFY2(paints.onOverlay <= refreshes + sweeps,
             qPrintable(QStringLiteral("%1 overlay paints in %2 refreshes")
                            .arg(paints.onOverlay)
                            .arg(refreshes)));
    // The plot under the overlay is painted only with it.
    QVERIFY2(
        paints.onPlot <= paints.onOverlay,
        qPrintable(QStringLiteral("plot %1, overlay %2").arg(paints.onPlot).arg(paints.onOverlay)));

    // Single: once the sweep has been read whole, nothing is new and nothing
    // in the window paints.
    mode->sweep()->singleSweepSlot();
    QTRY_COMPARE_WITH_TIMEOUT(link->realtimeInterval(), int(RealtimeRoundPace::hold), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(trace->isSweepEnd(), WaitMs);
    // The last block on its way, and its one paint: over once the overlay's
    // picture stayed the same long enough for its clock to slow down.
    QTRY_VERIFY2_WITH_TIMEOUT(overlay->tickPace().isSlowed(),
                              "the overlay's picture kept changing after the single sweep ended",
                              WaitMs);
    // The connection's own message in the status bar goes after its time:
    // a change of its own.
    const auto messageShown = [] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *bar = qobject_cast<QStatusBar *>(widget);
            if (bar && !bar->currentMessage().isEmpty())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!messageShown(), WaitMs);
    // The bar painted without its message: a paint asked now joins the one
    // the clearing asked for, so once it came the bar shows what it keeps.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *bar = qobject_cast<QStatusBar *>(widget);
        if (!bar || !bar->isVisible())
            continue;
        PaintWatch barPaints(bar);
        barPaints.requestPaint();
        QTRY_VERIFY2_WITH_TIMEOUT(barPaints.paints() > 0,
                                  "the status bar was never painted without its message", WaitMs);
    }
    paints.reset();
    // Watches for paints that must not come: two seconds hold many screen
    // refreshes; a busy machine can only delay a stray paint, never make one.
    QTest::qWait(2000);
    QVERIFY2(paints.all == 0, qPrintable(QStringLiteral("%1 paints: %2")
                                             .arg(paints.all)
                                             .arg(paints.painted.join(QLatin1Char(' ')))));

    // Left alone, the overlay comes to rest; the next sweep's first points
    // wake it without waiting for its resting tick.
    QTRY_VERIFY_WITH_TIMEOUT(overlay->tickPace().isResting(), WaitMs);
    QSignalSpy newData(app.spectrum()->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged);
    mode->sweep()->singleSweepSlot();
    QVERIFY2(newData.wait(WaitMs), "no new trace data after a new single sweep");
    QVERIFY2(!overlay->tickPace().isResting(), "new trace data left the overlay resting");

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestRepaintSession)

#include "tst_repaintsession.moc"
