// What the whole application costs, its window shown, against the simulated
// instrument, on each page a user leaves holding its result, and on the live
// EMI meters beside them: the process's share of a core (less the simulator
// thread's own), the instrument's queries a second and the paints a second
// of every widget of the window. A held page has nothing new to show: the
// goal is under 1 % of a core with no query and no paint. The load average
// the row ran at is printed beside it.
//
// A table, not a Google Benchmark run: each row is a fresh application left
// alone for SPECAN_POLL_SECONDS (default 10) after 5 s to settle. The window
// runs on an X display of its own (Xvfb), as a user's window does: off
// screen, Qt draws into memory that nothing composes, and a page whose paints
// cost on a real display reads as free. Under each row, where its time goes.
// SPECAN_BENCH_ROW=<part of a row's name> runs only the rows that match.

#include "../core/cputime.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/device/devicelimits.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimode.h"
#include "emi/emisweep.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/sweep.h"
#include "model/trace/basetrace.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "simulatorthread.h"
#include "support/desktopdisplay.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/appwindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "appbenchrow.h"
#include "simulatorcommandcount.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using appbench::leaveAlone;
using appbench::rowSeconds;
using appbench::simulatorCpuSeconds;

int g_argc = 1;
char g_programName[] = "bench_heldpages";
char *g_argv[] = {g_programName, nullptr};

constexpr int WaitMs = 60000;
constexpr int SettleMs = 5000;
constexpr int RecordedSweeps = 20;

class WindowPaints : public QObject
{
public:
    std::atomic<long> paints{0};
    WindowPaints() { qApp->installEventFilter(this); }
    ~WindowPaints() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints;
        return false;
    }
};

double loadAverage()
{
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

void measureRow(const char *row, SimulatorThread *sim)
{
    leaveAlone(SettleMs);
    WindowPaints counter;
    appbench::TimeBreakdown breakdown;
    const long queries0 = simcount::queries;
    const double cpu0 = processCpuSeconds() - simulatorCpuSeconds(sim);
    QElapsedTimer clock;
    clock.start();
    breakdown.start();
    leaveAlone(rowSeconds() * 1000);
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = processCpuSeconds() - simulatorCpuSeconds(sim) - cpu0;
    std::printf("%-40s %10.1f %10.1f %8.2f %8.1f\n", row, (simcount::queries - queries0) / wall,
                counter.paints / wall, 100.0 * cpu / wall, loadAverage());
    breakdown.print(row, wall, cpu);
    std::fflush(stdout);
}

enum class Page
{
    AnalysisSingle,
    AnalysisSingleMarker,
    AnalysisSingleMarkerOnCarrier,
    EmiMetersSingle,
    EmiMetersLive,
    DemodulationSingle,
    PausedPlayback
};

bool linkHeld(Application &app)
{
    return app.deviceController()->realtimeInterval() == int(RealtimeRoundPace::hold);
}

bool hold(Application &app, Page page, QTemporaryDir &dir)
{
    Spectrum *hub = app.spectrum();
    switch (page) {
    case Page::AnalysisSingle:
    case Page::AnalysisSingleMarker:
    case Page::AnalysisSingleMarkerOnCarrier: {
        ModeBase *mode = hub->analyseMode();
        if (!QTest::qWaitFor([&] { return mode->sweep()->points() == 10001; }, WaitMs))
            return false;
        hub->singleSweepSlot();
        BaseTrace *trace = mode->currentTrace();
        if (!QTest::qWaitFor([&] { return linkHeld(app) && trace->isSweepEnd(); }, WaitMs))
            return false;
        // Marker 1 on, as the marker panel's "Normal" puts it: its level is
        // polled from the instrument while the sweep stands.
        if (page != Page::AnalysisSingle)
            mode->markerStateSlot(1);
        // On the noise the simulated instrument measures each poll's answer
        // anew; on its carrier every answer is the same, as a held trace's
        // would be.
        if (page == Page::AnalysisSingleMarkerOnCarrier)
            mode->markerInputSlot(QStringLiteral("1 GHz"), 0);
        return true;
    }
    case Page::EmiMetersSingle:
    case Page::EmiMetersLive: {
        if (!QTest::qWaitFor([&] { return hub->currentSystemMode() == 3; }, WaitMs))
            return false;
        auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
        if (!mode)
            return false;
        // Every meter on and the meter panel shown, as the meter page's
        // switches leave them.
        EMIMeterConfig *meters = mode->emiMeasure()->meterConfig();
        meters->openAllMeter();
        meters->meterSwitchSlot(true);
        if (page == Page::EmiMetersLive)
            return true;
        mode->emiSweep()->meterSingleSlot();
        return QTest::qWaitFor([&] { return linkHeld(app); }, WaitMs);
    }
    case Page::DemodulationSingle:
        if (!QTest::qWaitFor([&] { return hub->currentSystemMode() == 2; }, WaitMs))
            return false;
        // What the title bar's single does.
        hub->singleSweepSlot();
        // Held, or measured as it is after a while: before the title bar's
        // single held the page, it kept measuring.
        (void)QTest::qWaitFor([&] { return linkHeld(app); }, 5000);
        return true;
    case Page::PausedPlayback: {
        auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
        auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord());
        auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback());
        recorder->setRecordFolder(dir.path());
        int sweeps = 0;
        const QMetaObject::Connection counting =
            QObject::connect(hub->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, [&] {
                if (recorder->isRecording() && ++sweeps == RecordedSweeps)
                    recorder->setRecording(false);
            });
        recorder->setRecording(true);
        const bool recorded = QTest::qWaitFor(
            [&] { return !recorder->isRecording() && !recorder->isWritingFile(); }, 4 * WaitMs);
        QObject::disconnect(counting);
        if (!recorded || !player->startPlayback(dir.path(), recorder->fileName()))
            return false;
        const qint64 first = player->currentSweepNumber();
        (void)QTest::qWaitFor([&] { return player->currentSweepNumber() > first + 3; }, WaitMs);
        player->pause();
        return player->isPaused();
    }
    }
    return false;
}

// SPECAN_BENCH_ROW picks the rows whose name holds it, to profile one alone.
bool rowChosen(const char *row)
{
    const QString chosen = qEnvironmentVariable("SPECAN_BENCH_ROW");
    return chosen.isEmpty() || QString::fromUtf8(row).contains(chosen);
}

void runRow(const char *row, Page page, const QString &instrumentMode)
{
    if (!rowChosen(row))
        return;
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    DeviceLimits::MAX_SWEEP_POINTS = 10001;
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    simcount::install();
    auto sim = std::make_unique<SimulatorThread>();
    if (!sim->start()) {
        std::fprintf(stderr, "no simulator: %s\n", qPrintable(sim->errorString()));
        return;
    }
    sim->runOnThread([&] {
        sim->server()->instrument().setMode(instrumentMode);
        sim->server()->instrument().setPoints(10001);
    });
    Spectrum *hub = app.spectrum();
    if (!app.deviceController()->connectDevice(loopback(sim->port())) ||
        !QTest::qWaitFor([&] { return hub->isReady(); }, WaitMs)) {
        std::fprintf(stderr, "%s: no connection\n", row);
        return;
    }
    app.appWindow()->resize(1700, 1000);
    app.appWindow()->show();
    QTemporaryDir dir;
    if (!hold(app, page, dir)) {
        std::fprintf(stderr, "%s: the page did not come to its state\n", row);
        return;
    }
    measureRow(row, sim.get());
    sim.reset();
    app.quitApp();
    qInstallMessageHandler(simcount::applicationHandler);
}

} // namespace

int main(int argc, char **argv)
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    VirtualDisplay display;
    const QString noDisplay = display.start();
    if (noDisplay.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        std::printf("window on an X display of its own (%s)\n", qgetenv("DISPLAY").constData());
    } else {
        std::printf("no X display (%s): the window runs off screen, which hides what drawing "
                    "costs\n",
                    qPrintable(noDisplay));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::printf("%-40s %10s %10s %8s %8s\n", "state", "queries/s", "paints/s", "cpu %", "load");
    runRow("analysis single held, 10001 points", Page::AnalysisSingle, QStringLiteral("Spectrum"));
    runRow("analysis single held, marker 1 on", Page::AnalysisSingleMarker,
           QStringLiteral("Spectrum"));
    runRow("analysis single held, marker on carrier", Page::AnalysisSingleMarkerOnCarrier,
           QStringLiteral("Spectrum"));
    runRow("EMI meters single held", Page::EmiMetersSingle, QStringLiteral("EMI"));
    runRow("demodulation after title bar single", Page::DemodulationSingle,
           QStringLiteral("Modulation"));
    runRow("paused playback", Page::PausedPlayback, QStringLiteral("Spectrum"));
    runRow("EMI meters live", Page::EmiMetersLive, QStringLiteral("EMI"));
    return 0;
}
