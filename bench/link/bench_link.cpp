// Link throughput over loopback TCP with logging on as in the application
// (the real log handler writes every line to the run's log file). Each
// benchmark runs its baseline in the same process and prints the ratio as
// "x_baseline" (the link's time per operation over the baseline's):
// - query round trips against the simulated instrument, beside a bare
//   blocking client against the same simulated instrument and the same
//   client on a thread of its own behind two queued hand-overs (the floor of
//   any threaded link): each client's own CPU per query, the instrument's
//   thread left out, over repetitions taken in turns, printed with median
//   and spread, the calling thread's part apart, and as the ratio
//   link/relayed (x_relay_cpu); p50 and p99 as
//   the link's; then a blocking client/server pair and PyVISA (pyvisa-py,
//   where installed) against the same simulated instrument;
// - a setting followed by a query of it, against the simulated instrument,
//   beside a blocking client doing the same;
// - realtime trace blocks of 1,001 and 10,001 points, also while a setting is
//   sent between blocks, against an instrument that answers from a ready
//   block (so the link is measured, not the sweep synthesis), beside a
//   blocking client reading the same blocks.

#include "core/platform/loghandler.h"
#include "core/platform/startstamp.h"
#include "link/records/linkmetatypes.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"

#include "blockingclient.h"
#include "cannedinstrument.h"
#include "clientcpuclock.h"
#include "coreplacement.h"
#include "relayedclient.h"
#include "simulatorthread.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double minSeconds = 2.0;
constexpr double baselineSeconds = 1.0;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

// Runs `operation` for about `seconds`; its rate per second, and the
// latencies in microseconds when asked for. Zero when an operation failed.
template<typename Operation>
double timedRate(Operation operation, double seconds, std::vector<double> *latencyUs = nullptr)
{
    QElapsedTimer total;
    QElapsedTimer one;
    total.start();
    qint64 count = 0;
    while (total.nsecsElapsed() < qint64(seconds * 1e9)) {
        one.start();
        if (!operation())
            return 0;
        if (latencyUs)
            latencyUs->push_back(one.nsecsElapsed() / 1000.0);
        ++count;
    }
    return count / (total.nsecsElapsed() / 1e9);
}

void setRatio(benchmark::State &state, double linkRate, double baselineRate, const char *name)
{
    if (linkRate > 0 && baselineRate > 0)
        state.counters[name] = baselineRate / linkRate;
}

// CPU time of the whole process (every thread: the caller, the link, an
// in-process instrument) in microseconds, where std::clock() measures CPU
// time as it does on Linux. Unlike the round trip itself it hardly depends
// on how busy the machine is, so it shows what a change costs or saves even
// where the scheduler sets the latency.
double processCpuUs()
{
    return double(std::clock()) * 1e6 / CLOCKS_PER_SEC;
}

double linkRate(benchmark::State &state, const QElapsedTimer &clock)
{
    return state.iterations() / (clock.nsecsElapsed() / 1e9);
}

// The framework calls a benchmark with growing iteration counts until one run
// lasts its minimum time; only that run is reported and needs its baseline.
bool reportedRun(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() >= qint64(0.9 * minSeconds * 1e9);
}

// The load over the last minute beside every figure: on a busy machine the
// thread hand-overs, not the link's own work, set the round trip. Nothing
// where the system does not publish it.
void noteLoad(benchmark::State &state)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (file.open(QIODevice::ReadOnly))
        state.counters["load_1min"] = file.readLine().split(' ').value(0).toDouble();
}

struct Link
{
    DeviceController controller;
    Listener listener;

    bool open(quint16 port, const QString &identity)
    {
        controller.setIdentity(identity);
        controller.registerListener(&listener);
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = port;
        QEventLoop loop;
        QObject::connect(&controller, &DeviceController::connected, &loop, &QEventLoop::quit);
        QObject::connect(&controller, &DeviceController::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (!controller.connectDevice(config))
            return false;
        loop.exec();
        return controller.isConnected();
    }

    void send(const QString &text)
    {
        Message message;
        message.listenerId = listener.id();
        message.text = text;
        controller.send(message);
    }

    // Sends `text` and waits for the answer to `check`; the answer's text.
    QString setAndCheck(const QString &text, const QString &check)
    {
        send(text);
        QString answer;
        QEventLoop loop;
        QObject::connect(&listener, &Listener::dataArrived, &loop,
                         [&loop, &answer](const Message &reply) {
                             answer = reply.text;
                             loop.quit();
                         });
        QObject::connect(&listener, &Listener::timeoutOccurred, &loop, &QEventLoop::quit);
        Message message;
        message.listenerId = listener.id();
        message.text = check;
        controller.query(message, 1);
        loop.exec();
        return answer;
    }

    ~Link()
    {
        controller.disconnectDevice();
        QCoreApplication::processEvents();
    }
};

struct SimulatedInstrument
{
    SimulatorThread simulator;
    ~SimulatedInstrument() { simulator.stop(); }
    QString identity() const { return SimulatorThread::defaultOptions().identity; }
};

// What a query client measured: its rate, its latencies and its own CPU
// time per query.
struct ClientFigures
{
    double rate = 0;
    double p50Us = 0;
    double p99Us = 0;
    double cpuUsPerQuery = 0;
};

// PyVISA through pyvisa-py, run by the script beside this file; false when
// Python, PyVISA or its backend is missing. Its CPU per query is the
// script's own, a client's like the link's.
bool pyvisaQueries(quint16 port, double seconds, ClientFigures *figures)
{
    // The system's interpreter, where the distribution's PyVISA lives.
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString script = QStringLiteral(BENCH_SOURCE_DIR "/pyvisa_query_rate.py");
    if (python.isEmpty() || !QFileInfo::exists(script)) {
        std::fprintf(stderr, "PyVISA not run: no python3 or no %s\n", qPrintable(script));
        return false;
    }
    QProcess process;
    process.start(python, {script, QString::number(port), QString::number(seconds)});
    const bool finished = process.waitForFinished(int(seconds * 1000) + 30000);
    const QByteArray output = process.readAllStandardOutput().trimmed();
    const QList<QByteArray> fields = output.split(' ');
    if (!finished || process.exitCode() != 0 || fields.size() != 5) {
        std::fprintf(stderr, "PyVISA gave no figure: %s %s\n", output.constData(),
                     process.readAllStandardError().constData());
        return false;
    }
    const double queries = fields[0].toDouble();
    figures->rate = queries / fields[1].toDouble();
    figures->p50Us = fields[2].toDouble();
    figures->p99Us = fields[3].toDouble();
    if (queries > 0)
        figures->cpuUsPerQuery = fields[4].toDouble() * 1e6 / queries;
    return figures->rate > 0;
}

// Asks `query` `count` times over the link, each next question from the
// listener's signal as the application's own requesters ask it: one event
// loop runs them all, so no per-query start and quit of a loop of the
// benchmark's own is counted as the link's. The latencies in microseconds;
// false when a query timed out.
bool askInTurn(Link &link, const Message &query, int count, std::vector<double> *latencyUs)
{
    QEventLoop loop;
    QElapsedTimer one;
    int left = count;
    bool failed = false;
    QObject::connect(&link.listener, &Listener::dataArrived, &loop, [&] {
        latencyUs->push_back(one.nsecsElapsed() / 1000.0);
        if (--left <= 0) {
            loop.quit();
            return;
        }
        one.start();
        link.controller.query(query, 1);
    });
    QObject::connect(&link.listener, &Listener::timeoutOccurred, &loop, [&] {
        failed = true;
        loop.quit();
    });
    one.start();
    link.controller.query(query, 1);
    loop.exec();
    return !failed;
}

bool askBlocking(BlockingClient &client, const QByteArray &line, int count,
                 std::vector<double> *latencyUs)
{
    QElapsedTimer one;
    for (int i = 0; i < count; ++i) {
        one.start();
        if (client.query(line).isEmpty())
            return false;
        latencyUs->push_back(one.nsecsElapsed() / 1000.0);
    }
    return true;
}

// Repeated figures: their median and extremes.
struct Spread
{
    double median = 0;
    double low = 0;
    double high = 0;
    // The extremes' distance in percent of the median.
    double percent() const { return median > 0 ? 100.0 * (high - low) / median : 0; }
};

Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {percentile(values, 0.5), values.front(), values.back()};
}

// Client CPU per query of the link, the relayed client and the bare client.
// The machine's load changes within seconds and sets much of a round trip's
// CPU (a thread that finds its core taken sleeps and is woken, and its cache
// is cold): so the clients take short turns, each one first as often as the
// others, and a repetition adds up many turns of each, so that all three
// meet the same load. The ratio is taken within its repetition.
constexpr int cpuRepetitions = 9;
constexpr int turnsPerRepetition = 12;
constexpr int queriesPerTurn = 250;

struct CpuTurns
{
    std::vector<double> link;
    std::vector<double> relayed;
    std::vector<double> bare;
    std::vector<double> linkOverRelayed;
    // The calling thread's share of each client's CPU per query, apart from
    // its other threads': a change meant for one side shows on that side.
    std::vector<double> linkCaller;
    std::vector<double> relayedCaller;
    std::vector<double> bareCaller;
    std::vector<double> linkLatencyUs;
    std::vector<double> relayedLatencyUs;
    std::vector<double> bareLatencyUs;
};

// The client CPU time `queries` took, in microseconds; negative when one
// of them was not answered.
// Also adds the calling thread's part to `callerUs`.
template<typename Queries>
double cpuOf(const ClientCpuClock &cpu, double *callerUs, Queries queries)
{
    const double before = cpu.us();
    const double callerBefore = ClientCpuClock::callerUs();
    if (!queries())
        return -1;
    *callerUs += ClientCpuClock::callerUs() - callerBefore;
    return cpu.us() - before;
}

bool takeCpuTurns(Link &link, const Message &query, RelayedClient &relayed,
                  BlockingClient &bare, const ClientCpuClock &cpu, CpuTurns *turns)
{
    const QByteArray line = query.text.toUtf8() + "\r\n";
    const double queries = double(turnsPerRepetition) * queriesPerTurn;
    for (int repetition = 0; repetition < cpuRepetitions; ++repetition) {
        double linkUs = 0;
        double relayedUs = 0;
        double bareUs = 0;
        double callerUs[3] = {0, 0, 0};
        for (int turn = 0; turn < turnsPerRepetition; ++turn) {
            for (int client = 0; client < 3; ++client) {
                double spent = 0;
                switch ((turn + client) % 3) {
                case 0:
                    spent = cpuOf(cpu, &callerUs[0], [&] {
                        return askInTurn(link, query, queriesPerTurn, &turns->linkLatencyUs);
                    });
                    linkUs += spent;
                    break;
                case 1:
                    spent = cpuOf(cpu, &callerUs[1], [&] {
                        return relayed.run(line, queriesPerTurn, &turns->relayedLatencyUs);
                    });
                    relayedUs += spent;
                    break;
                default:
                    spent = cpuOf(cpu, &callerUs[2], [&] {
                        return askBlocking(bare, line, queriesPerTurn, &turns->bareLatencyUs);
                    });
                    bareUs += spent;
                    break;
                }
                if (spent < 0)
                    return false;
            }
        }
        turns->link.push_back(linkUs / queries);
        turns->relayed.push_back(relayedUs / queries);
        turns->bare.push_back(bareUs / queries);
        turns->linkCaller.push_back(callerUs[0] / queries);
        turns->relayedCaller.push_back(callerUs[1] / queries);
        turns->bareCaller.push_back(callerUs[2] / queries);
        if (relayedUs > 0)
            turns->linkOverRelayed.push_back(linkUs / relayedUs);
    }
    return true;
}

void printCpuTurns(const CpuTurns &turns, bool instrumentLeftOut, double load)
{
    std::fprintf(stderr,
                 "Query round trip: %s CPU per query in us, %d repetitions of %d turns of %d "
                 "queries per client, load %.2f\n",
                 instrumentLeftOut ? "client" : "process (instrument included)", cpuRepetitions,
                 turnsPerRepetition, queriesPerTurn, load);
    // "caller": the median of the calling thread's part, the rest is the
    // client's own thread's (none for the bare client).
    std::fprintf(stderr, "  %-14s %8s %8s %8s %8s %8s %8s\n", "", "median", "low", "high", "spread",
                 "p50_us", "caller");
    const auto row = [](const char *name, const std::vector<double> &values,
                        const std::vector<double> &latencyUs, const std::vector<double> &caller) {
        const Spread spread = spreadOf(values);
        std::fprintf(stderr, "  %-14s %8.2f %8.2f %8.2f %7.1f%% %8.1f %8.2f\n", name,
                     spread.median, spread.low, spread.high, spread.percent(),
                     percentile(latencyUs, 0.5), spreadOf(caller).median);
    };
    row("link", turns.link, turns.linkLatencyUs, turns.linkCaller);
    row("relayed", turns.relayed, turns.relayedLatencyUs, turns.relayedCaller);
    row("bare", turns.bare, turns.bareLatencyUs, turns.bareCaller);
    const Spread ratio = spreadOf(turns.linkOverRelayed);
    std::fprintf(stderr, "  %-14s %8.3f %8.3f %8.3f %7.1f%%\n", "link/relayed", ratio.median,
                 ratio.low, ratio.high, ratio.percent());
}

double loadOverLastMinute()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(' ').value(0).toDouble();
}

void BM_QueryRoundTrip(benchmark::State &state)
{
    const CorePlacement placement;
    placement.standOnWorkerCore();
    SimulatedInstrument instrument;
    Link link;
    BlockingClient bare;
    RelayedClient relayed;
    const bool opened = instrument.simulator.start() &&
                        link.open(instrument.simulator.port(), instrument.identity()) &&
                        relayed.open(instrument.simulator.port());
    placement.standOnCallerCore();
    if (!opened || !bare.open(instrument.simulator.port())) {
        state.SkipWithError("no connection to the simulated instrument");
        return;
    }
    const ClientCpuClock cpu(instrument.simulator);
    Message query;
    query.listenerId = link.listener.id();
    query.code = 0x1004;
    query.text = QStringLiteral("*IDN?");
    std::vector<double> latencyUs;
    latencyUs.reserve(200000);
    QElapsedTimer clock;
    QElapsedTimer one;
    // Each answer asks the next question from the listener's signal, as in
    // askInTurn(), for as long as the framework asks.
    QEventLoop loop;
    const auto askNext = [&] {
        if (!state.KeepRunning()) {
            loop.quit();
            return;
        }
        one.start();
        link.controller.query(query, 1);
    };
    QObject::connect(&link.listener, &Listener::dataArrived, &loop, [&] {
        latencyUs.push_back(one.nsecsElapsed() / 1000.0);
        askNext();
    });
    QObject::connect(&link.listener, &Listener::timeoutOccurred, &loop, [&] {
        state.SkipWithError("a query of the simulated instrument timed out");
        loop.quit();
    });
    clock.start();
    askNext();
    loop.exec();
    if (state.error_occurred())
        return;
    const double rate = linkRate(state, clock);
    state.SetItemsProcessed(state.iterations());
    state.counters["p50_us"] = percentile(latencyUs, 0.50);
    state.counters["p99_us"] = percentile(latencyUs, 0.99);
    if (!reportedRun(clock))
        return;
    noteLoad(state);
    // The loop's slot must not ask again during the turns below.
    QObject::disconnect(&link.listener, nullptr, &loop, nullptr);

    // The bare client is what is left of the round trip without thread
    // hand-overs; the relayed one, the same client behind two queued
    // hand-overs, is the floor of any threaded design: what the link costs
    // beside it is its own queue, timers and framing.
    CpuTurns turns;
    if (!takeCpuTurns(link, query, relayed, bare, cpu, &turns)) {
        state.SkipWithError("a client compared with the link got no answer");
        return;
    }
    placement.print();
    printCpuTurns(turns, cpu.instrumentLeftOut(), loadOverLastMinute());
    const Spread linkCpu = spreadOf(turns.link);
    const Spread relayedCpu = spreadOf(turns.relayed);
    const Spread bareCpu = spreadOf(turns.bare);
    state.counters["cpu_us"] = linkCpu.median;
    state.counters["cpu_spread_pct"] = linkCpu.percent();
    state.counters["relay_cpu_us"] = relayedCpu.median;
    state.counters["relay_spread_pct"] = relayedCpu.percent();
    state.counters["bare_cpu_us"] = bareCpu.median;
    state.counters["bare_spread_pct"] = bareCpu.percent();
    state.counters["caller_cpu_us"] = spreadOf(turns.linkCaller).median;
    state.counters["relay_caller_cpu_us"] = spreadOf(turns.relayedCaller).median;
    // Above 1 the link costs more than the floor of a threaded client.
    state.counters["x_relay_cpu"] = spreadOf(turns.linkOverRelayed).median;
    if (bareCpu.median > 0)
        state.counters["x_bare_cpu"] = linkCpu.median / bareCpu.median;
    const double linkP50 = percentile(turns.linkLatencyUs, 0.5);
    const double relayedP50 = percentile(turns.relayedLatencyUs, 0.5);
    const double bareP50 = percentile(turns.bareLatencyUs, 0.5);
    state.counters["relay_p50_us"] = relayedP50;
    state.counters["relay_p99_us"] = percentile(turns.relayedLatencyUs, 0.99);
    state.counters["bare_p50_us"] = bareP50;
    state.counters["bare_p99_us"] = percentile(turns.bareLatencyUs, 0.99);
    if (relayedP50 > 0)
        state.counters["x_relay_p50"] = linkP50 / relayedP50;
    if (bareP50 > 0)
        state.counters["x_bare_p50"] = linkP50 / bareP50;

    CannedInstrument pairServer(instrument.identity().toUtf8());
    BlockingClient pair;
    if (pairServer.start() && pair.open(pairServer.port())) {
        std::vector<double> pairUs;
        // Both ends of the pair run in this process; its figure is theirs together.
        const double pairCpuBefore = processCpuUs();
        const double pairRate = timedRate([&pair] { return !pair.query("*IDN?\r\n").isEmpty(); },
                                          baselineSeconds, &pairUs);
        if (!pairUs.empty())
            state.counters["pair_cpu_us"] =
                (processCpuUs() - pairCpuBefore) / double(pairUs.size());
        state.counters["pair_p50_us"] = percentile(pairUs, 0.50);
        state.counters["pair_p99_us"] = percentile(pairUs, 0.99);
        setRatio(state, rate, pairRate, "x_pair");
    }

    ClientFigures pyvisa;
    if (pyvisaQueries(instrument.simulator.port(), 2.0, &pyvisa)) {
        state.counters["pyvisa_per_s"] = pyvisa.rate;
        state.counters["pyvisa_p50_us"] = pyvisa.p50Us;
        state.counters["pyvisa_p99_us"] = pyvisa.p99Us;
        state.counters["pyvisa_cpu_us"] = pyvisa.cpuUsPerQuery;
        setRatio(state, rate, pyvisa.rate, "x_pyvisa");
        // The link's over PyVISA's, as x_pyvisa: above 1 the link is worse.
        if (pyvisa.p50Us > 0)
            state.counters["x_pyvisa_p50"] = state.counters["p50_us"] / pyvisa.p50Us;
        if (pyvisa.cpuUsPerQuery > 0)
            state.counters["x_pyvisa_cpu"] = linkCpu.median / pyvisa.cpuUsPerQuery;
    }
}
BENCHMARK(BM_QueryRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(minSeconds)->UseRealTime();

// A setting followed at once by a query: the command leaves without an
// answer, so a link that lets its second write wait for the acknowledgement
// of the first pays the peer's delayed acknowledgement on every pair.
void BM_SetThenRead(benchmark::State &state)
{
    SimulatedInstrument instrument;
    Link link;
    if (!instrument.simulator.start() ||
        !link.open(instrument.simulator.port(), instrument.identity())) {
        state.SkipWithError("no connection to the simulated instrument");
        return;
    }
    QEventLoop loop;
    QObject::connect(&link.listener, &Listener::dataArrived, &loop, &QEventLoop::quit);
    QObject::connect(&link.listener, &Listener::timeoutOccurred, &loop, &QEventLoop::quit);
    Message query;
    query.listenerId = link.listener.id();
    query.text = QStringLiteral(":SENSe:FREQuency:CENTer?");
    const QString settings[] = {QStringLiteral(":SENSe:FREQuency:CENTer 1 GHz"),
                                QStringLiteral(":SENSe:FREQuency:CENTer 1.5 GHz")};
    int turn = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        link.send(settings[turn++ & 1]);
        link.controller.query(query, 1);
        loop.exec();
    }
    const double rate = linkRate(state, clock);
    state.SetItemsProcessed(state.iterations());
    if (!reportedRun(clock))
        return;
    noteLoad(state);

    BlockingClient client;
    if (client.open(instrument.simulator.port())) {
        const QByteArray lines[] = {settings[0].toUtf8() + "\r\n", settings[1].toUtf8() + "\r\n"};
        const double baseRate = timedRate(
            [&client, &lines, &turn] {
                client.send(lines[turn++ & 1]);
                return !client.query(":SENSe:FREQuency:CENTer?\r\n").isEmpty();
            },
            baselineSeconds);
        setRatio(state, rate, baseRate, "x_blocking");
    }
}
BENCHMARK(BM_SetThenRead)->Unit(benchmark::kMicrosecond)->MinTime(minSeconds)->UseRealTime();

// Realtime trace blocks per second; with range(1) set, a setting goes out
// between every two blocks, as while the user turns a knob.
void BM_RealtimeTraceBlocks(benchmark::State &state)
{
    const int points = int(state.range(0));
    const bool settingBetween = state.range(1) != 0;
    const QString identity = SimulatorThread::defaultOptions().identity;
    CannedInstrument instrument(identity.toUtf8());
    instrument.setTracePoints(points);
    auto owner = std::make_unique<Link>();
    Link &link = *owner;
    if (!instrument.start() || !link.open(instrument.port(), identity)) {
        state.SkipWithError("no connection to the instrument");
        return;
    }
    const QString setting = QStringLiteral(":SENSe:FREQuency:CENTer 1 GHz");
    QEventLoop loop;
    qint64 bytes = 0;
    QObject::connect(&link.listener, &Listener::realtimeDataArrived, &loop,
                     [&](const RealTimeData &data) {
                         for (const CommBuffer::Chunk &chunk : data.buffer->takeAll())
                             bytes += chunk.data.size();
                         if (settingBetween)
                             link.send(setting);
                         loop.quit();
                     });
    RealtimeRequirement trace;
    trace.listenerId = link.listener.id();
    trace.type = 1;
    trace.index = 1;
    trace.text = QStringLiteral(":TRACe1:DATA?");
    link.controller.registerRealtime(trace);
    loop.exec(); // the first block, which also pays for the start
    bytes = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        loop.exec();
    const double rate = linkRate(state, clock);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
    if (!reportedRun(clock))
        return;
    noteLoad(state);
    // The stream would go on beside the baseline and share its instrument.
    owner.reset();

    BlockingClient client;
    if (client.open(instrument.port())) {
        const QByteArray settingLine = setting.toUtf8() + "\r\n";
        const double baseRate = timedRate(
            [&] {
                if (settingBetween)
                    client.send(settingLine);
                return client.query(":TRACe1:DATA?\r\n").size() > points;
            },
            baselineSeconds);
        setRatio(state, rate, baseRate, "x_blocking");
    }
}
BENCHMARK(BM_RealtimeTraceBlocks)
    ->ArgNames({"points", "setting_between"})
    ->Args({1001, 0})
    ->Args({10001, 0})
    ->Args({1001, 1})
    ->Args({10001, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(minSeconds)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerLinkMetaTypes();
    // Logging as in the application: every line through the real handler
    // into this run's file, which is removed afterwards.
    setStartStamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    qInstallMessageHandler(messageHandler);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qInstallMessageHandler(nullptr);
    QFile::remove(logFilePath());
    return 0;
}
