// What the demodulation page costs against the simulated instrument, with
// the application's window shown: waveform reads a second, plot repaints a
// second and the process's share of a core (less the simulator thread's
// own), continuous and with a single trigger holding its result. The
// display refreshes some 30 times a second; a read or a repaint beyond that
// shows the user nothing, and a held page has nothing new to show at all.
//
// A table, not a Google Benchmark run: each row is a stretch of the page
// left alone, SPECAN_POLL_SECONDS (default 10) long.

#include "../core/cputime.h"
#include "application.h"
#include "demod/demodmode.h"
#include "demod/demodtrigger.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/frame/appwindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include "appbenchrow.h"
#include "simulatorcommandcount.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

using appbench::leaveAlone;
using appbench::rowSeconds;
using appbench::simulatorCpuSeconds;

int g_argc = 1;
char g_programName[] = "bench_demodpage";
char *g_argv[] = {g_programName, nullptr};

constexpr int WaitMs = 60000;


class PaintCounter : public QObject
{
public:
    std::atomic<long> paints{0};

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void measureRow(const char *row, SimulatorThread *sim, const PaintCounter &counter)
{
    leaveAlone(1000);
    const long reads0 = simcount::dataReads;
    const long paints0 = counter.paints;
    const double cpu0 = processCpuSeconds() - simulatorCpuSeconds(sim);
    QElapsedTimer clock;
    clock.start();
    leaveAlone(rowSeconds() * 1000);
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = processCpuSeconds() - simulatorCpuSeconds(sim) - cpu0;
    std::printf("%-28s %14.1f %14.1f %10.2f\n", row, (simcount::dataReads - reads0) / wall,
                (counter.paints - paints0) / wall, 100.0 * cpu / wall);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    simcount::install();
    auto sim = std::make_unique<SimulatorThread>();
    if (!sim->start()) {
        std::fprintf(stderr, "no simulator: %s\n", qPrintable(sim->errorString()));
        return 1;
    }
    sim->runOnThread([&] { sim->server()->instrument().setMode(QStringLiteral("Modulation")); });
    Spectrum *hub = app.spectrum();
    if (!app.deviceController()->connectDevice(loopback(sim->port())) ||
        !QTest::qWaitFor([&] { return hub->currentSystemMode() == 2 && hub->isReady(); },
                         WaitMs)) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    auto *mode = qobject_cast<DemodMode *>(hub->currentMode());
    app.appWindow()->show();
    ModulationPlotForm *plot = nullptr;
    const bool paged = QTest::qWaitFor(
        [&] { return (plot = app.appWindow()->findChild<ModulationPlotForm *>()) != nullptr; },
        WaitMs);
    if (!mode || !paged) {
        std::fprintf(stderr, "no demodulation page\n");
        return 1;
    }
    PaintCounter counter;
    plot->installEventFilter(&counter);

    std::printf("%-28s %14s %14s %10s\n", "state", "waveforms/s", "plot paints/s", "cpu %");
    measureRow("continuous", sim.get(), counter);
    mode->trigger()->modeSwitchSlot(1);
    if (!QTest::qWaitFor([&] { return mode->trigger()->isCaptured(); }, WaitMs)) {
        std::fprintf(stderr, "the single trigger never held a result\n");
        return 1;
    }
    measureRow("single trigger, held", sim.get(), counter);
    sim.reset();
    app.quitApp();
    return 0;
}
