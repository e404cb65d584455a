// What the live window costs, as a user leaves it: the whole application
// (its window on an X display of its own, Xvfb, as a user's window runs;
// off screen only where Xvfb cannot start) against the simulated instrument, sweeping continuously
// with five traces on, at 1,001 and 10,001 points, beside the simplest code doing the same work:
//
// - bare: a blocking client on one thread asking the same trace streams at
//   the same pace as the application's link and parsing every value, no
//   queue, no worker, no window;
// - drawing: the display alone painting five traces that change every
//   sweep (BM_LiveDrawing of the plot frame benchmark, run as it is).
//
// The application should cost about what the two together cost: its CPU
// over theirs, and the sweeps it shows over those the bare client sees, are
// the ratios printed at the end. A finished single sweep held on the screen
// has nothing new to show and should cost next to nothing, marker 1 on.
// Where each window's time goes (GUI thread, paints by widget, queries by
// command) is printed on the error stream as the cases run.
//
// A table, not a Google Benchmark run. Each case runs in a fresh process of
// this program (`--case app|bare <points>`), so that no case pays for what
// an earlier one left running; the simulated instrument runs on a thread of
// that process and its CPU is read on its own thread and taken out of the
// process's. SPECAN_LIVE_SECONDS (default 10) sets each window; the machine
// load is printed at the start and the end, since a busy machine shows in
// every figure. The lines starting "LIVE" are for bench/livetable.

#include "../core/cputime.h"
#include "application.h"
#include "core/values/statetracevariant.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/mode/modebase.h"
#include "model/settings/sweep.h"
#include "model/trace/basetrace.h"
#include "simulatorthread.h"
#include "support/desktopdisplay.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/appwindow.h"

#include "../link/blockingclient.h"
#include "timebreakdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The windows' platform: "xcb" on the X display runAll started, else "offscreen".
const char *g_platform = "offscreen";

int g_appArgc = 1;
char g_appName[] = "bench_application";
char *g_appArgv[] = {g_appName, nullptr};

constexpr int SetupWaitMs = 60000;
constexpr int TraceCount = 5;
constexpr int SettleMs = 2000;
constexpr int HeldSeconds = 5;

int windowSeconds()
{
    const int given = qEnvironmentVariableIntValue("SPECAN_LIVE_SECONDS");
    return given > 0 ? given : 10;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readLine().split(' ').value(0));
}

// The simulated instrument logs every command it takes under "specan.sim":
// each query among them is one answer it sends. The trace numbers whose data
// were asked for are kept, so that the bare client asks for the same.
namespace traffic {

std::atomic<long> queries{0};
std::mutex streamedLock;
std::set<int> streamedTraces;
QtMessageHandler applicationHandler = nullptr;

void count(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!context.category || std::strcmp(context.category, "specan.sim") != 0) {
        if (applicationHandler && type >= QtWarningMsg)
            applicationHandler(type, context, text);
        return;
    }
    if (!text.contains(QLatin1Char('?')))
        return;
    ++queries;
    appbench::QueryTally::instance().note(text);
    const int at = text.indexOf(QLatin1String(":TRAC"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    if (!text.contains(QLatin1String("DATA?"), Qt::CaseInsensitive))
        return;
    int digit = at + 5;
    while (digit < text.size() && text.at(digit).isLetter())
        ++digit;
    const int number = digit < text.size() ? text.at(digit).digitValue() : -1;
    if (number <= 0)
        return;
    std::lock_guard<std::mutex> guard(streamedLock);
    streamedTraces.insert(number);
}

void install()
{
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    applicationHandler = qInstallMessageHandler(count);
}

} // namespace traffic

double simulatorCpuSeconds(SimulatorThread *sim)
{
    double seconds = 0;
    sim->runOnThread([&seconds] { seconds = threadCpuSeconds(); });
    return seconds;
}

// The application's own event loop, asleep until an event comes:
// QTest::qWait wakes every few milliseconds and would add its own CPU.
void leaveAlone(int ms)
{
    QEventLoop loop;
    // A coarse timer may end the window 5 % early.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// What one window of a case measured.
struct Window
{
    double wall = 0;
    double cpu = 0;          // this process less the simulator, s
    double simulatorCpu = 0; // s
    long sweeps = 0;
    long queries = 0;
};

class WindowClock
{
public:
    explicit WindowClock(SimulatorThread *sim) : m_sim(sim)
    {
        m_sim0 = simulatorCpuSeconds(sim);
        m_cpu0 = processCpuSeconds() - m_sim0;
        m_queries0 = traffic::queries;
        m_clock.start();
    }

    Window stop(long sweeps) const
    {
        Window window;
        window.wall = m_clock.nsecsElapsed() / 1e9;
        const double sim = simulatorCpuSeconds(m_sim);
        window.cpu = processCpuSeconds() - sim - m_cpu0;
        window.simulatorCpu = sim - m_sim0;
        window.queries = traffic::queries - m_queries0;
        window.sweeps = sweeps;
        return window;
    }

private:
    SimulatorThread *m_sim;
    QElapsedTimer m_clock;
    double m_sim0 = 0;
    double m_cpu0 = 0;
    long m_queries0 = 0;
};

void printResult(const char *kind, int points, const Window &window,
                 const std::map<std::string, std::string> &extra = {})
{
    std::printf("RESULT kind=%s points=%d wall=%.3f cpu=%.4f sim_cpu=%.4f sweeps=%ld queries=%ld",
                kind, points, window.wall, window.cpu, window.simulatorCpu, window.sweeps,
                window.queries);
    for (const auto &entry : extra)
        std::printf(" %s=%s", entry.first.c_str(), entry.second.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// An instrument that sweeps `points` points whatever it is sent: a reset
// on connection would otherwise bring back its default count.
std::unique_ptr<SimulatorThread> startSimulator(int points)
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.minPoints = points;
    options.limits.maxPoints = points;
    auto sim = std::make_unique<SimulatorThread>(options);
    if (!sim->start()) {
        std::fprintf(stderr, "no simulator: %s\n", qPrintable(sim->errorString()));
        return nullptr;
    }
    sim->runOnThread([&] { sim->server()->instrument().setPoints(points); });
    return sim;
}

// The application as a user leaves it: connected, five traces writing,
// continuous sweep, the window shown. With `held`, then a single sweep left
// on the screen after it finished.
int runApplication(int points, bool held)
{
    // The platform the parent chose: an X display of its own if it had one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingMessageSink sink;
    Application app(g_appArgc, g_appArgv);
    app.init();
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
    traffic::install();
    std::unique_ptr<SimulatorThread> sim = startSimulator(points);
    if (!sim)
        return 1;
    Spectrum *hub = app.spectrum();
    DeviceController *link = app.deviceController();
    if (!link->connectDevice(loopback(sim->port())) ||
        !QTest::qWaitFor([&] { return hub->currentSystemMode() == 0 && hub->isReady(); },
                         SetupWaitMs)) {
        std::fprintf(stderr, "no connection to the simulated instrument in %d ms\n", SetupWaitMs);
        return 1;
    }
    app.appWindow()->resize(1920, 1080);
    app.appWindow()->show();
    ModeBase *mode = hub->currentMode();
    for (int t = 0; t < TraceCount; ++t)
        mode->trace(t)->stateSwitchSlot(StateTraceVariant::Refresh);
    std::atomic<long> sweeps{0};
    QObject::connect(mode->trace(0), &BaseTrace::sweepEnded, [&sweeps] { ++sweeps; });
    if (!QTest::qWaitFor([&] { return mode->sweep()->points() == points && sweeps > 2; },
                         SetupWaitMs)) {
        std::fprintf(stderr, "no sweep of %d points shown in %d ms (%d points, %ld sweeps)\n",
                     points, SetupWaitMs, mode->sweep()->points(), long(sweeps));
        return 1;
    }
    leaveAlone(SettleMs);
    {
        std::lock_guard<std::mutex> guard(traffic::streamedLock);
        traffic::streamedTraces.clear();
    }
    const long sweeps0 = sweeps;
    appbench::TimeBreakdown liveBreakdown;
    WindowClock clock(sim.get());
    liveBreakdown.start();
    leaveAlone(windowSeconds() * 1000);
    const Window live = clock.stop(sweeps - sweeps0);
    const std::string liveRow = "live, " + std::to_string(points) + " points";
    liveBreakdown.print(liveRow.c_str(), live.wall, live.cpu, stderr);
    std::string traces;
    {
        std::lock_guard<std::mutex> guard(traffic::streamedLock);
        for (int number : traffic::streamedTraces)
            traces += (traces.empty() ? "" : ",") + std::to_string(number);
        if (traces.empty())
            traces = "none";
    }
    double sweepMs = 0;
    sim->runOnThread([&] { sweepMs = sim->server()->instrument().sweepTime() * 1e3; });
    printResult("app", points, live,
                {{"interval_ms", std::to_string(link->realtimeInterval())},
                 {"sweep_ms", std::to_string(sweepMs)},
                 {"traces", traces}});
    if (held) {
        mode->sweep()->singleSweepSlot();
        if (!QTest::qWaitFor([&] { return link->realtimeInterval() == RealtimeRoundPace::hold; },
                             SetupWaitMs))
            std::fprintf(stderr, "single sweep: the link still asks after %d ms\n", SetupWaitMs);
        // Marker 1 on, as the marker panel's "Normal" puts it: its level is
        // polled while the sweep stands.
        mode->markerStateSlot(1);
        leaveAlone(SettleMs);
        const long heldSweeps0 = sweeps;
        appbench::TimeBreakdown heldBreakdown;
        WindowClock heldClock(sim.get());
        heldBreakdown.start();
        leaveAlone(HeldSeconds * 1000);
        const Window heldWindow = heldClock.stop(sweeps - heldSweeps0);
        printResult("held", points, heldWindow);
        const std::string heldRow = "held, marker 1 on, " + std::to_string(points) + " points";
        heldBreakdown.print(heldRow.c_str(), heldWindow.wall, heldWindow.cpu, stderr);
    }
    sim.reset();
    app.quitApp();
    return 0;
}

// The `#9` block's values, parsed as the display needs them. False when the
// answer is not "<points>;#9<length><values>".
bool parseCountedBlock(const QByteArray &answer, long *lastPoint, std::vector<double> *values)
{
    const int semicolon = answer.indexOf(';');
    if (semicolon < 0 || answer.size() < semicolon + 12 || answer.at(semicolon + 1) != '#')
        return false;
    *lastPoint = std::strtol(answer.constData(), nullptr, 10);
    const long length = answer.mid(semicolon + 3, 9).toLong();
    const char *at = answer.constData() + semicolon + 12;
    if (length < 0 || length > answer.size() - (semicolon + 12))
        return false;
    const char *end = at + length;
    values->clear();
    while (at < end) {
        char *next = nullptr;
        const double value = std::strtod(at, &next);
        if (next == at) // the block's own line end
            break;
        values->push_back(value);
        at = next;
        if (at < end && *at == ',')
            ++at;
    }
    return true;
}

// The simplest client doing the application's polling: every `intervalMs`
// one round asking each streamed trace for its last point and its block in
// one line, blocking, on this thread. A sweep ended when the first trace's
// last point fell.
int runBare(int points, double sweepMs, int intervalMs, const std::vector<int> &traces)
{
    QCoreApplication app(g_appArgc, g_appArgv);
    traffic::install();
    std::unique_ptr<SimulatorThread> sim = startSimulator(points);
    if (!sim)
        return 1;
    sim->runOnThread([&] { sim->server()->instrument().setSweepTime(sweepMs / 1e3); });
    BlockingClient client;
    if (!client.open(sim->port())) {
        std::fprintf(stderr, "bare client: no connection\n");
        return 1;
    }
    std::vector<QByteArray> lines;
    for (int number : traces)
        lines.push_back(QByteArray(":TRAC") + QByteArray::number(number) + ":POIN?;:TRAC" +
                        QByteArray::number(number) + ":DATA?\n");
    std::vector<double> values;
    values.reserve(size_t(points));
    long sweeps = 0;
    long previousPoint = -1;
    bool failed = false;
    const auto round = [&] {
        for (size_t i = 0; i < lines.size(); ++i) {
            long lastPoint = 0;
            const QByteArray answer = client.query(lines[i]);
            if (!parseCountedBlock(answer, &lastPoint, &values) || int(values.size()) != points) {
                std::fprintf(stderr, "bare client: %zu values in \"%s...\"\n", values.size(),
                             answer.left(40).constData());
                failed = true;
                return;
            }
            if (i == 0) {
                if (previousPoint >= 0 && lastPoint < previousPoint)
                    ++sweeps;
                previousPoint = lastPoint;
            }
        }
    };
    const auto pace = std::chrono::milliseconds(std::max(intervalMs, 0));
    // As the link paces its rounds: a round begins no sooner than the pace
    // after the one before began, and at once when that one took longer.
    const auto runFor = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!failed && std::chrono::steady_clock::now() < end) {
            const auto begun = std::chrono::steady_clock::now();
            round();
            std::this_thread::sleep_until(begun + pace);
        }
    };
    runFor(SettleMs);
    const long sweeps0 = sweeps;
    WindowClock clock(sim.get());
    runFor(windowSeconds() * 1000);
    const Window window = clock.stop(sweeps - sweeps0);
    if (failed) {
        std::fprintf(stderr, "bare client: an answer was no block of %d points\n", points);
        return 1;
    }
    printResult("bare", points, window);
    return 0;
}

// ---- the parent: runs every case and prints the table ----

using Fields = std::map<QString, QString>;

Fields parseResult(const QByteArray &output, const char *kind)
{
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("RESULT kind=" + QByteArray(kind) + ' '))
            continue;
        Fields fields;
        for (const QByteArray &pair : line.split(' ')) {
            const int equals = pair.indexOf('=');
            if (equals > 0)
                fields[QString::fromLatin1(pair.left(equals))] =
                    QString::fromLatin1(pair.mid(equals + 1));
        }
        return fields;
    }
    return {};
}

// The child's standard output; its errors are passed on unless `quiet`.
QByteArray runChild(const QString &program, const QStringList &arguments, int timeoutMs,
                    bool quiet = false)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(g_platform));
    child.setProcessEnvironment(environment);
    if (quiet)
        child.setStandardErrorFile(QProcess::nullDevice());
    else
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(timeoutMs)) {
        std::fprintf(stderr, "%s %s did not end in %d ms\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))), timeoutMs);
        child.kill();
        child.waitForFinished(5000);
    }
    return child.readAllStandardOutput();
}

double number(const Fields &fields, const char *key)
{
    const auto found = fields.find(QString::fromLatin1(key));
    return found == fields.end() ? 0.0 : found->second.toDouble();
}

double percent(const Fields &fields)
{
    const double wall = number(fields, "wall");
    return wall > 0 ? 100.0 * number(fields, "cpu") / wall : 0.0;
}

double perSecond(const Fields &fields, const char *key)
{
    const double wall = number(fields, "wall");
    return wall > 0 ? number(fields, key) / wall : 0.0;
}

double perSweep(const Fields &fields, double value)
{
    const double sweeps = number(fields, "sweeps");
    return sweeps > 0 ? value / sweeps : 0.0;
}

// The drawing alone: the plot frame benchmark's live case at these points,
// run as it is. Empty when that program is missing.
Fields runDrawing(int points)
{
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/ui_display_bench_plotframe");
    if (!QFileInfo::exists(program))
        return {};
    // Its console report is its own; the figures come from the JSON file.
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("drawing.json"));
    runChild(program,
             {QStringLiteral("--benchmark_filter=^BM_LiveDrawing/points:%1/").arg(points),
              QStringLiteral("--benchmark_out=") + out,
              QStringLiteral("--benchmark_out_format=json")},
             180000, true);
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray runs =
        QJsonDocument::fromJson(file.readAll()).object().value("benchmarks").toArray();
    if (runs.isEmpty())
        return {};
    const QJsonObject run = runs.first().toObject();
    Fields fields;
    fields[QStringLiteral("cpu_pct")] = QString::number(run.value("drawing_cpu_pct").toDouble());
    fields[QStringLiteral("sweeps_per_s")] = QString::number(run.value("sweeps_per_s").toDouble());
    return fields;
}

struct LiveCase
{
    Fields app;
    Fields held;
    Fields bare;
    Fields drawing;
};

// The application keeps its settings and logs in its program folder and
// reads the analyzer's limits (the largest point count among them) from the
// config folder beside it: the application's case runs from a program
// folder of its own, made as the build's bin folder is, with this program
// hard-linked in (the application takes its folder from the file the system
// ran; a symbolic link would name the build folder). Empty on failure.
QString makeProgramFolder(const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return {};
    const QDir root(folder.path());
    const QDir shipped(QStringLiteral(SPECAN_CONFIG_DIR));
    if (!root.mkpath(QStringLiteral("config")))
        return {};
    for (const QString &name : shipped.entryList(QDir::Files)) {
        if (!QFile::copy(shipped.filePath(name), root.filePath(QStringLiteral("config/") + name)))
            return {};
    }
    const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    for (const QString &name : {QStringLiteral("style"), QStringLiteral("translate")}) {
        if (built.exists(name))
            QFile::link(built.absoluteFilePath(name), root.filePath(name));
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString program = root.filePath(QFileInfo(self).fileName());
    if (::link(QFile::encodeName(self).constData(), QFile::encodeName(program).constData()) != 0 &&
        !QFile::copy(self, program))
        return {};
    return program;
}

LiveCase runCase(int points, const QString &appProgram)
{
    const QString self = QCoreApplication::applicationFilePath();
    const int timeoutMs = (windowSeconds() + HeldSeconds) * 1000 + 3 * SetupWaitMs;
    LiveCase live;
    const QByteArray appOutput = runChild(
        appProgram, {QStringLiteral("--case"), QStringLiteral("app"), QString::number(points)},
        timeoutMs);
    live.app = parseResult(appOutput, "app");
    live.held = parseResult(appOutput, "held");
    if (!live.app.empty()) {
        live.bare = parseResult(
            runChild(self,
                     {QStringLiteral("--case"), QStringLiteral("bare"), QString::number(points),
                      live.app[QStringLiteral("sweep_ms")], live.app[QStringLiteral("interval_ms")],
                      live.app[QStringLiteral("traces")]},
                     timeoutMs),
            "bare");
    }
    live.drawing = runDrawing(points);
    return live;
}

void printCase(int points, const LiveCase &live, const QString &loadStart, const QString &loadEnd)
{
    const double appPct = percent(live.app);
    const double barePct = percent(live.bare);
    const double drawingPct = number(live.drawing, "cpu_pct");
    const double appSweeps = perSecond(live.app, "sweeps");
    const double bareSweeps = perSecond(live.bare, "sweeps");
    const double simPct = 100.0 * perSecond(live.app, "sim_cpu");
    const double bareSimPct = 100.0 * perSecond(live.bare, "sim_cpu");
    std::printf("\n%d points, five traces, continuous (%s s windows; sweep %s ms, link "
                "interval %s ms, traces streamed %s)\n",
                points, qPrintable(QString::number(number(live.app, "wall"), 'f', 1)),
                qPrintable(live.app.count(QStringLiteral("sweep_ms"))
                               ? QString::number(number(live.app, "sweep_ms"), 'f', 1)
                               : QStringLiteral("?")),
                qPrintable(live.app.count(QStringLiteral("interval_ms"))
                               ? live.app.at(QStringLiteral("interval_ms"))
                               : QStringLiteral("?")),
                qPrintable(live.app.count(QStringLiteral("traces"))
                               ? live.app.at(QStringLiteral("traces"))
                               : QStringLiteral("?")));
    std::printf("  %-22s %10s %12s %12s %14s %14s\n", "", "cpu %", "cpu ms/sweep", "sweeps/s",
                "queries/sweep", "simulator %");
    std::printf("  %-22s %10.1f %12.2f %12.1f %14.1f %14.1f\n", "application", appPct,
                perSweep(live.app, 1e3 * number(live.app, "cpu")), appSweeps,
                perSweep(live.app, number(live.app, "queries")), simPct);
    std::printf("  %-22s %10.1f %12.2f %12.1f %14.1f %14.1f\n", "bare client", barePct,
                perSweep(live.bare, 1e3 * number(live.bare, "cpu")), bareSweeps,
                perSweep(live.bare, number(live.bare, "queries")), bareSimPct);
    if (live.drawing.empty())
        std::printf("  %-22s (not run: build ui_display_bench_plotframe beside this program, "
                    "or run it with --benchmark_filter=BM_LiveDrawing)\n",
                    "drawing alone");
    else
        std::printf("  %-22s %10.1f %12s %12.1f %14s %14s\n", "drawing alone", drawingPct, "",
                    number(live.drawing, "sweeps_per_s"), "", "");
    const double floor = barePct + drawingPct;
    const double cpuRatio = floor > 0 ? appPct / floor : 0.0;
    const double sweepRatio = bareSweeps > 0 ? appSweeps / bareSweeps : 0.0;
    std::printf("  app cpu / (bare + drawing) = %.2f    sweeps seen / bare client's = %.2f\n",
                cpuRatio, sweepRatio);
    std::printf("LIVE case=continuous_%d app_pct=%.1f bare_pct=%.1f drawing_pct=%.1f "
                "cpu_ratio=%.2f sweeps_ratio=%.2f app_sweeps_per_s=%.1f "
                "app_queries_per_sweep=%.1f bare_queries_per_sweep=%.1f load=%s-%s\n",
                points, appPct, barePct, drawingPct, cpuRatio, sweepRatio, appSweeps,
                perSweep(live.app, number(live.app, "queries")),
                perSweep(live.bare, number(live.bare, "queries")), qPrintable(loadStart),
                qPrintable(loadEnd));
    if (!live.held.empty()) {
        std::printf("  held single sweep with marker 1 on, after it finished (%d s): cpu %.2f %%, "
                    "queries/s "
                    "%.1f, simulator %.2f %%\n",
                    HeldSeconds, percent(live.held), perSecond(live.held, "queries"),
                    100.0 * perSecond(live.held, "sim_cpu"));
        std::printf("LIVE case=held_%d app_pct=%.2f queries_per_s=%.1f load=%s-%s\n", points,
                    percent(live.held), perSecond(live.held, "queries"), qPrintable(loadStart),
                    qPrintable(loadEnd));
    }
    std::fflush(stdout);
}

int runAll()
{
    VirtualDisplay display;
    const QString noDisplay = display.start();
    if (noDisplay.isEmpty()) {
        g_platform = "xcb";
        std::printf("windows on an X display of their own (%s)\n", qgetenv("DISPLAY").constData());
    } else {
        std::printf("no X display (%s): the windows run off screen, which hides what drawing "
                    "costs\n",
                    qPrintable(noDisplay));
    }
    const QString loadStart = loadAverage();
    std::printf("machine load at start (1 min): %s\n", qPrintable(loadStart));
    std::fflush(stdout);
    QTemporaryDir folder;
    const QString appProgram = makeProgramFolder(folder);
    if (appProgram.isEmpty()) {
        std::fprintf(stderr, "no program folder for the application in %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    std::vector<std::pair<int, LiveCase>> cases;
    for (int points : {1001, 10001})
        cases.emplace_back(points, runCase(points, appProgram));
    const QString loadEnd = loadAverage();
    for (const auto &entry : cases)
        printCase(entry.first, entry.second, loadStart, loadEnd);
    std::printf("\nmachine load at end (1 min): %s\n", qPrintable(loadEnd));
    bool complete = true;
    for (const auto &entry : cases)
        complete = complete && !entry.second.app.empty() && !entry.second.bare.empty();
    return complete ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--case") == 0) {
        const int points = std::atoi(argv[3]);
        if (std::strcmp(argv[2], "app") == 0)
            return runApplication(points, points == 10001);
        if (std::strcmp(argv[2], "bare") == 0 && argc >= 7) {
            std::vector<int> traces;
            for (const QByteArray &number : QByteArray(argv[6]).split(','))
                if (number.toInt() > 0)
                    traces.push_back(number.toInt());
            if (traces.empty())
                traces.push_back(1);
            return runBare(points, std::atof(argv[4]), std::atoi(argv[5]), traces);
        }
        std::fprintf(stderr,
                     "usage: %s [--case app <points> | --case bare <points> "
                     "<sweep ms> <interval ms> <traces>]\n",
                     argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    return runAll();
}
