// What the whole application asks of the instrument, and what it costs, in
// each state a user leaves it in: the simulated instrument on a thread of
// its own counts the queries it receives, and the process CPU is measured
// less the simulator thread's own. One row per mode and state:
//
//   analysis continuous, analysis single finished, unconnected,
//   EMI continuous, EMI meter single finished, demodulation continuous
//
// The demodulation page's held result is measured by bench_demodpage.
//
// A table, not a Google Benchmark run: each row is a stretch of the
// application left alone, 20 s for the idle states (nothing new to show)
// and SPECAN_POLL_SECONDS (default 5) for the others.

#include "../core/cputime.h"
#include "application.h"
#include "emi/emimode.h"
#include "emi/emisweep.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/mode/modebase.h"
#include "model/settings/sweep.h"
#include "simulatorthread.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include "simulatorcommandcount.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

int g_argc = 1;
char g_programName[] = "bench_pollingrate";
char *g_argv[] = {g_programName, nullptr};

constexpr int WaitMs = 60000;


double simulatorCpuSeconds(SimulatorThread *sim)
{
    if (!sim)
        return 0;
    double seconds = 0;
    sim->runOnThread([&seconds] { seconds = threadCpuSeconds(); });
    return seconds;
}

constexpr int idleSeconds = 20;

int busySeconds()
{
    const int given = qEnvironmentVariableIntValue("SPECAN_POLL_SECONDS");
    return given > 0 ? given : 5;
}

// Runs the event loop for `ms`, asleep until an event comes as the
// application's own loop is: QTest::qWait wakes every 10 ms, which would
// count as the application's CPU.
void leaveAlone(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The application's queries per second and its share of a core over a
// stretch of time left alone, after a second to settle.
void measureRow(const char *row, SimulatorThread *sim, int seconds)
{
    leaveAlone(1000);
    const long q0 = simcount::queries;
    const long r0 = simcount::dataReads;
    const double cpu0 = processCpuSeconds() - simulatorCpuSeconds(sim);
    QElapsedTimer clock;
    clock.start();
    leaveAlone(seconds * 1000);
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = processCpuSeconds() - simulatorCpuSeconds(sim) - cpu0;
    std::printf("%-36s %12.1f %14.1f %10.1f\n", row, (simcount::queries - q0) / wall,
                (simcount::dataReads - r0) / wall, 100.0 * cpu / wall);
    std::fflush(stdout);
}

// The application sets up its own logging when it starts: the simulator's
// commands are counted from then on.
void countFromNow()
{
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    simcount::install();
}

// How the mode is left after its continuous row: the analysis sweep's
// single, the EMI meter page's single ("meter measures once"), or not at all.
enum class Held
{
    Not,
    SingleSweep,
    MeterSingle
};

// The single measurement is taken within a dwell time and a few rounds: a
// hold that has not come by then is measured as it is.
constexpr int meterHoldWaitMs = 5000;

// A fresh application connected to a fresh instrument in `instrumentMode`.
void runMode(const QString &instrumentMode, int systemMode, Held held)
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
    countFromNow();
    auto sim = std::make_unique<SimulatorThread>();
    if (!sim->start()) {
        std::fprintf(stderr, "no simulator: %s\n", qPrintable(sim->errorString()));
        return;
    }
    sim->runOnThread([&] { sim->server()->instrument().setMode(instrumentMode); });
    Spectrum *hub = app.spectrum();
    DeviceController *link = app.deviceController();
    if (!link->connectDevice(loopback(sim->port())) ||
        !QTest::qWaitFor([&] { return hub->currentSystemMode() == systemMode && hub->isReady(); },
                         WaitMs)) {
        std::fprintf(stderr, "%s: no connection\n", qPrintable(instrumentMode));
        return;
    }
    measureRow(qPrintable(instrumentMode + QStringLiteral(" continuous")), sim.get(),
               busySeconds());
    const auto linkHeld = [&] { return link->realtimeInterval() == RealtimeRoundPace::hold; };
    if (held == Held::SingleSweep) {
        hub->currentMode()->sweep()->singleSweepSlot();
        if (!QTest::qWaitFor(linkHeld, WaitMs))
            std::fprintf(stderr, "single sweep: the link still asks after %d ms\n", WaitMs);
        measureRow(qPrintable(instrumentMode + QStringLiteral(" single finished")), sim.get(),
                   idleSeconds);
        hub->currentMode()->sweep()->continueSweepSlot();
    } else if (held == Held::MeterSingle) {
        auto *emi = qobject_cast<EMIMode *>(hub->currentMode());
        if (!emi) {
            std::fprintf(stderr, "%s: no EMI mode\n", qPrintable(instrumentMode));
            return;
        }
        emi->emiSweep()->meterSingleSlot();
        if (!QTest::qWaitFor(linkHeld, meterHoldWaitMs))
            std::fprintf(stderr, "EMI meter single: the link still asks after %d ms\n",
                         meterHoldWaitMs);
        measureRow("EMI meter single finished", sim.get(), idleSeconds);
        emi->emiSweep()->meterContSlot();
    }
    sim.reset();
    app.quitApp();
}

void runUnconnected()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    countFromNow();
    measureRow("unconnected", nullptr, idleSeconds);
    app.quitApp();
}

} // namespace

int main(int argc, char **argv)
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    std::printf("%-36s %12s %14s %10s\n", "state", "queries/s", "trace reads/s", "cpu %");
    runMode(QStringLiteral("Spectrum"), 0, Held::SingleSweep);
    runUnconnected();
    runMode(QStringLiteral("EMI"), 3, Held::MeterSingle);
    runMode(QStringLiteral("Modulation"), 2, Held::Not);
    return 0;
}
