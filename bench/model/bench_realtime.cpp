// The realtime trace pipeline's hot paths.
//
// Block parsing: a "#9" block of 1,001 or 10,001 points, or a three-band EMI
// block of 7,003 points, arriving in 1, 3 or 20 transport reads, taken out
// of its reply buffer and parsed, beside a bare std::from_chars loop over the
// same contiguous bytes (the limit) and QString::split + toDouble (the naive
// way). Items are values; the ratios are printed at the end.
//
// The 5 ms step on the GUI thread with five traces of 10,001 points, each on
// a stream of its own, the sweep advancing 500 points a step: p50 and p99 per
// step, beside copying the same ranges between plain arrays.
//
// End to end: the simulated instrument as a process of its own
// (SPECAN_SIM, default bin/specan-sim beside the build), five traces of
// different detectors and modes at 1,001 and 10,001 points with the shortest
// sweep time: sweeps per second and this process's CPU share, beside a bare
// blocking client that asks for each trace's point count and block in turn
// (what the instrument can deliver). Both sides count the same thing: a
// sweep of trace 1 seen to end, which a read late by a whole sweep misses
// on either side alike.
// Beside them, the trace blocks each side took per second and the times its
// threads went to sleep per block: what the side's thread hops cost.

#include "../core/cputime.h"
#include "core/device/devicelimits.h"
#include "core/values/timevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/analysetracedata.h"
#include "model/mode/modebase.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/realtime/replybufferreader.h"
#include "model/realtime/traceblock.h"
#include "model/realtime/traceprocessor.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include "../core/ratioreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <random>
#include <vector>

namespace {

QByteArray makeBlock(int points)
{
    std::mt19937 random(points);
    std::uniform_real_distribution<double> level(-110.0, -20.0);
    QByteArray data;
    data.reserve(points * 8);
    for (int i = 0; i < points; ++i) {
        if (i)
            data += ',';
        data += QByteArray::number(level(random), 'f', 2);
    }
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + "\n";
}

QList<QByteArray> cutInto(const QByteArray &bytes, int reads)
{
    QList<QByteArray> pieces;
    const int size = (bytes.size() + reads - 1) / reads;
    for (int at = 0; at < bytes.size(); at += size)
        pieces.append(bytes.mid(at, size));
    return pieces;
}

void BM_BlockParse(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    const QList<QByteArray> pieces = cutInto(block, int(state.range(1)));
    CommBuffer buffer;
    QByteArray line;
    QVector<double> values;
    for (auto _ : state) {
        for (const QByteArray &piece : pieces)
            buffer.append(CommBuffer::Chunk(piece));
        if (!ReplyBufferReader::takeBlock(buffer, line))
            state.SkipWithError("no block");
        parseBlockValues(line, values);
        benchmark::DoNotOptimize(values.constData());
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

// The limit: the values of contiguous bytes, no buffer, no trimming.
void BM_BlockParseFromChars(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    std::vector<double> values;
    values.reserve(size_t(state.range(0)));
    for (auto _ : state) {
        values.clear();
        const char *p = block.constData() + 11;
        const char *end = block.constData() + block.size() - 1;
        while (p < end) {
            const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
            const char *pieceEnd = comma ? comma : end;
            double v = 0;
            std::from_chars(p, pieceEnd, v);
            values.push_back(v);
            p = pieceEnd + 1;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(values.size()));
}

// The naive way: the reads joined, the text split, each piece converted.
void BM_BlockParseSplit(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    const QList<QByteArray> pieces = cutInto(block, int(state.range(1)));
    QVector<double> values;
    for (auto _ : state) {
        QByteArray joined;
        for (const QByteArray &piece : pieces)
            joined += piece;
        const QStringList texts = QString::fromLatin1(joined.mid(11)).split(QLatin1Char(','));
        values.clear();
        for (const QString &text : texts)
            values.append(text.trimmed().toDouble());
        benchmark::DoNotOptimize(values.constData());
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

// A block of `points` values as it lies in a reply buffer after `reads` reads.
void fillWithBlock(CommBuffer &buffer, int points, int reads)
{
    for (const QByteArray &piece : cutInto(makeBlock(points), reads))
        buffer.append(CommBuffer::Chunk(piece));
}

// The count the GUI thread takes of a block still in its reply buffer, read
// where it lies; beside it the same count taken of a copy of the block (the
// way it used to be), and the limit: commas counted in contiguous bytes.
void BM_BlockCountInPlace(benchmark::State &state)
{
    CommBuffer buffer;
    fillWithBlock(buffer, int(state.range(0)), int(state.range(1)));
    int count = 0;
    for (auto _ : state) {
        count = ReplyBufferReader::countFirstBlockValues(buffer);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BlockCountCopied(benchmark::State &state)
{
    CommBuffer buffer;
    fillWithBlock(buffer, int(state.range(0)), int(state.range(1)));
    int count = 0;
    for (auto _ : state) {
        QByteArray line;
        ReplyBufferReader::peekBlock(buffer, line);
        count = countBlockValues(line);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BlockCountContiguous(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        const char *p = block.constData() + 11;
        const char *end = block.constData() + block.size();
        count = 1;
        while (const void *comma = std::memchr(p, ',', size_t(end - p))) {
            ++count;
            p = static_cast<const char *>(comma) + 1;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void blockArgs(benchmark::internal::Benchmark *b)
{
    for (int points : {1001, 10001, 7003})
        for (int reads : {1, 3, 20})
            b->Args({points, reads});
}

// A mode with the real settings groups and five traces.
class BenchMode : public ModeBase
{
public:
    explicit BenchMode(int points)
    {
        auto *bundle = new BaseSpectrumData;
        bundle->frequency = new Frequency(this);
        bundle->sweep = new Sweep(this);
        bundle->bandwidth = new Bandwidth(this);
        bundle->frequency->setStop(1e9);
        bundle->sweep->setPoints(points);
        m_spectrumData = bundle;
        auto *data = new AnalyseTraceData;
        QVector<Trace *> list;
        for (int n = 1; n <= 5; ++n) {
            auto *trace = new Trace(bundle, this);
            trace->setIndex(quint16(n));
            list.append(trace);
        }
        data->setTraces(list);
        m_traceData = data;
    }
    void restoreState(const char *) override {}
    void saveState(char *) override {}
    void restoreParams(const char *) override {}
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

constexpr int stepPoints = 10001;
constexpr int pointsPerStep = 500;

void BM_Step5ms(benchmark::State &state)
{
    DeviceLimits::MAX_SWEEP_POINTS = stepPoints;
    BenchMode mode(stepPoints);
    // Each trace on a detector of its own, so each streams and is copied.
    const StateTraceVariant::StateType states[5] = {
        StateTraceVariant::Refresh, StateTraceVariant::MaxHold, StateTraceVariant::MinHold,
        StateTraceVariant::Average, StateTraceVariant::Refresh};
    for (int n = 0; n < 5; ++n) {
        mode.trace(n)->setDetector(DetectVariant(n));
        mode.trace(n)->setState(states[n]);
    }
    RealTimeDataHandle handle(nullptr);
    handle.setMode(&mode, SysModeVariant(0u));
    handle.start();
    handle.stop();
    TraceProcessor *processor = handle.processor();
    QVector<QByteArray> blocks;
    for (int n = 0; n < 5; ++n)
        blocks.append(makeBlock(stepPoints + n));
    QVector<QSharedPointer<CommBuffer>> buffers;
    for (int n = 0; n < 5; ++n)
        buffers.append(QSharedPointer<CommBuffer>::create());

    std::vector<double> stepUs;
    int progress = 0;
    quint64 jobs = processor->processedJobs();
    for (auto _ : state) {
        state.PauseTiming();
        progress = std::min(progress + pointsPerStep, stepPoints - 1);
        for (int n = 0; n < 5; ++n) {
            buffers[n]->append(CommBuffer::Chunk(blocks[n]));
            TraceJob job;
            job.trace = n + 1;
            job.endIndex = progress;
            job.points = stepPoints;
            job.segments = {stepPoints};
            job.single = true;
            job.buffer = buffers[n];
            processor->addJob(job);
        }
        jobs += 5;
        while (processor->processedJobs() < jobs || processor->isBusy())
            QThread::yieldCurrentThread();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (handle.advanceTraces()) {
            processor->resetEnds();
            progress = 0;
        }
        stepUs.push_back(clock.nsecsElapsed() / 1e3);
    }
    state.counters["p50_us"] = percentile(stepUs, 0.50);
    state.counters["p99_us"] = percentile(stepUs, 0.99);
    state.counters["max_us"] = percentile(stepUs, 1.0);
}

// The least the step must copy: each trace's new range between arrays, and
// at the end of a sweep each whole trace into the copy of its last sweep.
void BM_Step5msBaseline(benchmark::State &state)
{
    std::vector<std::vector<double>> sources(5, std::vector<double>(stepPoints, -50.0));
    std::vector<std::vector<double>> traces(5, std::vector<double>(stepPoints, -180.0));
    std::vector<std::vector<double>> lastSweeps(5, std::vector<double>(stepPoints, -180.0));
    std::vector<double> stepUs;
    int from = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int to = std::min(from + pointsPerStep, stepPoints - 1);
        for (int n = 0; n < 5; ++n)
            std::copy(sources[n].begin() + from, sources[n].begin() + to + 1,
                      traces[n].begin() + from);
        if (to == stepPoints - 1) {
            for (int n = 0; n < 5; ++n)
                std::copy(traces[n].begin(), traces[n].end(), lastSweeps[n].begin());
        }
        benchmark::ClobberMemory();
        from = to + 1 >= stepPoints ? 0 : to + 1;
        stepUs.push_back(clock.nsecsElapsed() / 1e3);
    }
    state.counters["p50_us"] = percentile(stepUs, 0.50);
    state.counters["p99_us"] = percentile(stepUs, 0.99);
}

BENCHMARK(BM_Step5ms)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step5msBaseline)->Iterations(2000)->Unit(benchmark::kMicrosecond);

QString simulatorProgram()
{
    const QByteArray given = qgetenv("SPECAN_SIM");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/specan-sim");
}

// A simulated instrument process on a free port.
struct SimulatorProcess
{
    SimulatorProcess()
    {
        process.start(simulatorProgram(), {QStringLiteral("--port"), QStringLiteral("0")});
        if (!process.waitForStarted(10000))
            return;
        QByteArray out;
        while (!out.contains('\n') && process.waitForReadyRead(10000))
            out += process.readAllStandardOutput();
        if (out.startsWith("port "))
            port = quint16(out.mid(5).trimmed().toUInt());
    }
    ~SimulatorProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    // Seconds of CPU the process has used (Linux).
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() < 15)
            return 0;
        return (fields.at(13).toDouble() + fields.at(14).toDouble()) / 100.0;
    }
    QProcess process;
    quint16 port = 0;
};

// Times this process's threads went to sleep waiting for something: the
// wake-ups a reply costs.
double ownVoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_nvcsw);
}

// The figures both sides report alike, over `wall` seconds.
void reportEndToEnd(benchmark::State &state, double wall, int sweeps, quint64 blocks, double cpu0,
                    double switches0, double sim0, const SimulatorProcess &sim, double sweepMs)
{
    state.counters["sweeps_per_s"] = sweeps / wall;
    state.counters["blocks_per_s"] = double(blocks) / wall;
    state.counters["app_cpu_pct"] = 100.0 * (processCpuSeconds() - cpu0) / wall;
    state.counters["sim_cpu_pct"] = 100.0 * (sim.cpuSeconds() - sim0) / wall;
    state.counters["waits_per_block"] =
        blocks ? (ownVoluntarySwitches() - switches0) / double(blocks) : 0.0;
    state.counters["sweep_ms"] = sweepMs;
}

void sendLine(QTcpSocket &socket, const QByteArray &line)
{
    socket.write(line + "\n");
    socket.waitForBytesWritten(5000);
}

QByteArray readLine(QTcpSocket &socket)
{
    QByteArray reply;
    while (!reply.contains('\n') && (socket.bytesAvailable() || socket.waitForReadyRead(5000)))
        reply += socket.read(1 << 20);
    return reply;
}

constexpr int endToEndTraces = 5;
const StateTraceVariant::StateType endToEndStates[endToEndTraces] = {
    StateTraceVariant::Refresh, StateTraceVariant::MaxHold, StateTraceVariant::MinHold,
    StateTraceVariant::Average, StateTraceVariant::Refresh};
const char *const endToEndModes[endToEndTraces] = {"WRIT", "MAXH", "MINH", "AVER", "WRIT"};
// The instrument's detector keywords in the order of DetectVariant.
const char *const endToEndDetectors[endToEndTraces] = {"POS", "NEG", "SAMP", "NORM", "VAV"};

// The instrument at `points` and its shortest sweep, its five traces each on
// a detector and a mode of its own; answers the sweep time in ms.
double setUpInstrument(quint16 port, int points)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
    sendLine(socket, ":SWE:POIN " + QByteArray::number(points) + ";:SWE:TIME MIN");
    for (int n = 0; n < endToEndTraces; ++n) {
        const QByteArray trace = ":TRAC" + QByteArray::number(n + 1);
        sendLine(socket, trace + ":MODE " + endToEndModes[n] + ";" + trace + ":DET " +
                             endToEndDetectors[n]);
    }
    sendLine(socket, ":SWE:TIME?");
    return readLine(socket).trimmed().toDouble();
}

constexpr int endToEndSeconds = 5;

void BM_EndToEnd(benchmark::State &state)
{
    const int points = int(state.range(0));
    DeviceLimits::MAX_SWEEP_POINTS = 10001;
    loadScpiCatalogue();
    QString profile = QStringLiteral("Default");
    // The profile of the source tree.
    loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
    SimulatorProcess sim;
    if (!sim.port) {
        state.SkipWithError("no simulator (set SPECAN_SIM)");
        return;
    }
    const double sweepMs = setUpInstrument(sim.port, points);
    for (auto _ : state) {
        DeviceController controller;
        loadScpiProfile(profile, QStringLiteral(SPECAN_CONFIG_DIR "/ScpiCmd.ini"));
        bool up = false;
        QObject::connect(&controller, &DeviceController::connected, [&up] { up = true; });
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = sim.port;
        controller.connectDevice(config);
        QElapsedTimer wait;
        wait.start();
        while (!up && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        BenchMode mode(points);
        // The sweep time the application reads back, which paces its rounds.
        TimeVariant sweepTime;
        sweepTime.fromString(QString::number(sweepMs), TimeVariant::Ms);
        mode.sweep()->setTimeValue(sweepTime, false);
        for (int n = 0; n < endToEndTraces; ++n) {
            mode.trace(n)->setDetector(DetectVariant(n));
            mode.trace(n)->setState(endToEndStates[n]);
        }
        RealTimeDataHandle handle(&controller);
        handle.setMode(&mode, SysModeVariant(0u));
        handle.startNewRealtimeHandle();
        const double cpu0 = processCpuSeconds();
        const double switches0 = ownVoluntarySwitches();
        const double sim0 = sim.cpuSeconds();
        const quint64 jobs0 = handle.processor()->processedJobs();
        QElapsedTimer clock;
        clock.start();
        int sweeps = 0;
        int dummy = 0;
        while (clock.elapsed() < endToEndSeconds * 1000) {
            // Sleeps until something happens, as the application's own event
            // loop does: a busy loop here would count as the program's CPU.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (mode.trace(0)->takeNewSweep(&dummy))
                ++sweeps;
        }
        const double wall = clock.nsecsElapsed() / 1e9;
        reportEndToEnd(state, wall, sweeps, handle.processor()->processedJobs() - jobs0, cpu0,
                       switches0, sim0, sim, sweepMs);
        handle.stop();
        controller.unregisterAllRealtimeTasks();
        controller.disconnectDevice();
    }
}

// What the instrument delivers to a client that does nothing else: each
// trace's point count and block in turn over a blocking socket.
void BM_EndToEndBareClient(benchmark::State &state)
{
    const int points = int(state.range(0));
    SimulatorProcess sim;
    if (!sim.port) {
        state.SkipWithError("no simulator (set SPECAN_SIM)");
        return;
    }
    const double sweepMs = setUpInstrument(sim.port, points);
    for (auto _ : state) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sim.port);
        socket.waitForConnected(5000);
        const double cpu0 = processCpuSeconds();
        const double switches0 = ownVoluntarySwitches();
        const double sim0 = sim.cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        int sweeps = 0;
        quint64 blocks = 0;
        // Per trace: its count at the read before (-1: none since the last
        // whole sweep), and whether its sweep has ended since. A sweep is
        // whole, as the program counts it, once every trace's has ended.
        std::vector<int> last(endToEndTraces, -1);
        std::vector<bool> ended(endToEndTraces, false);
        while (clock.elapsed() < endToEndSeconds * 1000) {
            for (int n = 0; n < endToEndTraces; ++n) {
                const QByteArray trace = ":TRAC" + QByteArray::number(n + 1);
                sendLine(socket, trace + ":POIN?");
                const int measured = readLine(socket).trimmed().toInt();
                sendLine(socket, trace + ":DATA?");
                benchmark::DoNotOptimize(parseBlockValues(readLine(socket)).size());
                ++blocks;
                if (measured < last[size_t(n)] || measured >= points - 1)
                    ended[size_t(n)] = true;
                last[size_t(n)] = measured;
            }
            if (std::find(ended.begin(), ended.end(), false) == ended.end()) {
                ++sweeps;
                std::fill(ended.begin(), ended.end(), false);
                std::fill(last.begin(), last.end(), -1);
            }
        }
        const double wall = clock.nsecsElapsed() / 1e9;
        reportEndToEnd(state, wall, sweeps, blocks, cpu0, switches0, sim0, sim, sweepMs);
    }
}

BENCHMARK(BM_EndToEnd)->Arg(1001)->Arg(10001)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EndToEndBareClient)->Arg(1001)->Arg(10001)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_BlockParse)->Apply(blockArgs);
BENCHMARK(BM_BlockParseFromChars)->Apply(blockArgs);
BENCHMARK(BM_BlockParseSplit)->Apply(blockArgs);
BENCHMARK(BM_BlockCountInPlace)->Apply(blockArgs);
BENCHMARK(BM_BlockCountCopied)->Apply(blockArgs);
BENCHMARK(BM_BlockCountContiguous)->Apply(blockArgs);

std::vector<benchratio::Pair> ratioPairs()
{
    std::vector<benchratio::Pair> pairs;
    for (const char *points : {"1001", "10001", "7003"}) {
        for (const char *reads : {"1", "3", "20"}) {
            const std::string args = std::string("/") + points + "/" + reads;
            pairs.push_back({"BM_BlockParse" + args, "BM_BlockParseFromChars" + args});
            pairs.push_back({"BM_BlockParseSplit" + args, "BM_BlockParseFromChars" + args});
            pairs.push_back({"BM_BlockCountInPlace" + args, "BM_BlockCountContiguous" + args});
            pairs.push_back({"BM_BlockCountCopied" + args, "BM_BlockCountContiguous" + args});
        }
    }
    // The name the report keys a run by leaves out its fixed iteration count.
    pairs.push_back({"BM_Step5ms", "BM_Step5msBaseline"});
    return pairs;
}

} // namespace

int main(int argc, char **argv)
{
    // The pipeline and the sweep group log their steps; keep the output readable.
    if (qEnvironmentVariableIsEmpty("BENCH_LOG"))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv, ratioPairs());
}
