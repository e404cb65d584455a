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
// sweep time: sweeps seen per second and this process's CPU share, beside a
// bare blocking client that watches trace 1's point count and reads each
// sweep's five blocks once when it has ended (what a client doing nothing
// else gets), and beside the instrument's own limit of one sweep per sweep
// time (with the sweep period a client measures from the falls of the point
// count). Both sides count the same thing: a sweep of trace 1 seen to end,
// which a read late by a whole sweep misses on either side alike. The sides
// take turns in windows (SPECAN_E2E_SECONDS, SPECAN_E2E_REPEATS); the
// medians, the lowest and highest window and the load are printed.
// Beside them, the trace blocks each side took per second, the times its
// threads went to sleep per block (what the side's thread hops cost) and the
// messages each side asked and had answered per sweep seen.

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
#include <cstdio>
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

// The load over the last minute: on a busy machine the scheduler, not the
// program, may set the figures.
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(' ').value(0).toDouble();
}

// What one side achieved over one window.
struct Window
{
    double sweepsPerS = 0;
    double blocksPerS = 0;
    double cpuPct = 0;
    double simCpuPct = 0;
    double waitsPerBlock = 0;
    double roundTripsPerSweep = 0;
};

// Starts the figures of a window; finish() ends them.
class WindowClock
{
public:
    explicit WindowClock(const SimulatorProcess &sim)
        : m_sim(sim), m_cpu0(processCpuSeconds()), m_switches0(ownVoluntarySwitches()),
          m_sim0(sim.cpuSeconds())
    {
        m_clock.start();
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    Window finish(int sweeps, quint64 blocks, quint64 roundTrips) const
    {
        const double wall = m_clock.nsecsElapsed() / 1e9;
        Window window;
        window.sweepsPerS = sweeps / wall;
        window.blocksPerS = double(blocks) / wall;
        window.cpuPct = 100.0 * (processCpuSeconds() - m_cpu0) / wall;
        window.simCpuPct = 100.0 * (m_sim.cpuSeconds() - m_sim0) / wall;
        window.waitsPerBlock =
            blocks ? (ownVoluntarySwitches() - m_switches0) / double(blocks) : 0.0;
        window.roundTripsPerSweep = sweeps ? double(roundTrips) / sweeps : 0.0;
        return window;
    }

private:
    const SimulatorProcess &m_sim;
    QElapsedTimer m_clock;
    double m_cpu0;
    double m_switches0;
    double m_sim0;
};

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

// Windows of SPECAN_E2E_SECONDS (default 10) seconds, SPECAN_E2E_REPEATS
// (default 5) of them per side, the program's and the bare client's taking
// turns so that a change of the machine's load falls on both alike.
int endToEndSeconds()
{
    const int given = qEnvironmentVariableIntValue("SPECAN_E2E_SECONDS");
    return given > 0 ? given : 10;
}

int endToEndRepeats()
{
    const int given = qEnvironmentVariableIntValue("SPECAN_E2E_REPEATS");
    return given > 0 ? given : 5;
}

// The program's pipeline as the application runs it, minus the screen: the
// link repeats the streams, the processor parses the blocks, the 5 ms step
// merges them into five traces. A sweep seen is a sweep of trace 1 merged to
// its end.
Window programWindow(const SimulatorProcess &sim, int points, double sweepMs)
{
    QString profile = QStringLiteral("Default");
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
    const quint64 jobs0 = handle.processor()->processedJobs();
    // Counted as they end: a consumer looking after each pass of the event
    // loop would see two sweeps that ended in one pass as one.
    int sweeps = 0;
    QObject::connect(mode.trace(0), &BaseTrace::sweepEnded, [&sweeps] { ++sweeps; });
    // Each answer the link delivers is one message asked and answered.
    quint64 answers = 0;
    QObject::connect(handle.listener(), &Listener::realtimeDataArrived,
                     [&answers](const RealTimeData &) { ++answers; });
    WindowClock clock(sim);
    sweeps = 0;
    answers = 0;
    while (clock.elapsedMs() < endToEndSeconds() * 1000) {
        // Sleeps until something happens, as the application's own event
        // loop does: a busy loop here would count as the program's CPU.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const Window window =
        clock.finish(sweeps, handle.processor()->processedJobs() - jobs0, answers);
    handle.stop();
    controller.unregisterAllRealtimeTasks();
    controller.disconnectDevice();
    return window;
}

// What the instrument delivers to a client that does nothing else: over a
// blocking socket it asks trace 1's point count five times a sweep and,
// each time the count has fallen (a sweep has ended since), reads the five
// blocks once and parses them. Its pace stays the same whatever the
// program's, so that figures measured at different times compare.
constexpr double bareCountsPerSweep = 5.0;

Window bareClientWindow(const SimulatorProcess &sim, int points, double sweepMs)
{
    Q_UNUSED(points)
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.port);
    socket.waitForConnected(5000);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const unsigned long pollUs = (unsigned long)(1000.0 * sweepMs / bareCountsPerSweep);
    WindowClock clock(sim);
    int sweeps = 0;
    quint64 blocks = 0;
    quint64 queries = 0;
    int last = -1;
    while (clock.elapsedMs() < endToEndSeconds() * 1000) {
        sendLine(socket, ":TRAC1:POIN?");
        ++queries;
        const int measured = readLine(socket).trimmed().toInt();
        const bool ended = last >= 0 && measured < last;
        last = measured;
        if (!ended) {
            QThread::usleep(pollUs);
            continue;
        }
        for (int n = 0; n < endToEndTraces; ++n) {
            sendLine(socket, ":TRAC" + QByteArray::number(n + 1) + ":DATA?");
            ++queries;
            benchmark::DoNotOptimize(parseBlockValues(readLine(socket)).size());
            ++blocks;
        }
        ++sweeps;
    }
    return clock.finish(sweeps, blocks, queries);
}

// The instrument's own sweep period, as a client sees it: trace 1's point
// count asked back to back for two seconds, the time from the first fall of
// the count to the last over the sweeps between them. Beside the sweep time
// the instrument reports, it shows whether a sweep takes longer than its
// setting (a retrace), which the program's time rule must allow for.
double measuredSweepPeriodMs(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QElapsedTimer clock;
    clock.start();
    int last = -1;
    qint64 firstFallNs = -1;
    qint64 lastFallNs = -1;
    int falls = 0;
    while (clock.elapsed() < 2000) {
        sendLine(socket, ":TRAC1:POIN?");
        const int measured = readLine(socket).trimmed().toInt();
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0 && measured < last) {
            if (firstFallNs < 0)
                firstFallNs = now;
            lastFallNs = now;
            ++falls;
        }
        last = measured;
    }
    return falls > 1 ? (lastFallNs - firstFallNs) / 1e6 / (falls - 1) : 0.0;
}

struct Spread
{
    double median = 0;
    double low = 0;
    double high = 0;
};

Spread spreadOf(const std::vector<Window> &windows, double Window::*figure)
{
    std::vector<double> values;
    for (const Window &window : windows)
        values.push_back(window.*figure);
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {};
    const size_t mid = values.size() / 2;
    const double median = values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
    return {median, values.front(), values.back()};
}

// Five traces streamed from the simulated instrument at its shortest sweep:
// sweeps seen per second by the program and by the bare client, each as the
// median of its windows with the lowest and highest beside it, the
// instrument's own limit (one sweep per sweep time) and the load at the
// start and the end of the run.
void BM_EndToEnd(benchmark::State &state)
{
    const int points = int(state.range(0));
    DeviceLimits::MAX_SWEEP_POINTS = 10001;
    loadScpiCatalogue();
    SimulatorProcess sim;
    if (!sim.port) {
        state.SkipWithError("no simulator (set SPECAN_SIM)");
        return;
    }
    const double sweepMs = setUpInstrument(sim.port, points);
    const double periodMs = measuredSweepPeriodMs(sim.port);
    for (auto _ : state) {
        const double loadBefore = loadAverage();
        std::vector<Window> program;
        std::vector<Window> bare;
        for (int r = 0; r < endToEndRepeats(); ++r) {
            program.push_back(programWindow(sim, points, sweepMs));
            bare.push_back(bareClientWindow(sim, points, sweepMs));
            std::printf("  %d points, window %d: program %.1f sweeps/s (%.0f %% cpu, %.1f answers "
                        "a sweep, instrument %.0f %% cpu), bare client %.1f sweeps/s (%.0f %% "
                        "cpu, %.1f answers a sweep, instrument %.0f %% cpu), load %.1f\n",
                        points, r + 1, program.back().sweepsPerS, program.back().cpuPct,
                        program.back().roundTripsPerSweep, program.back().simCpuPct,
                        bare.back().sweepsPerS, bare.back().cpuPct,
                        bare.back().roundTripsPerSweep, bare.back().simCpuPct, loadAverage());
            std::fflush(stdout);
        }
        const Spread seen = spreadOf(program, &Window::sweepsPerS);
        const Spread bareSeen = spreadOf(bare, &Window::sweepsPerS);
        state.counters["sweeps_per_s"] = seen.median;
        state.counters["sweeps_min"] = seen.low;
        state.counters["sweeps_max"] = seen.high;
        state.counters["bare_sweeps_per_s"] = bareSeen.median;
        state.counters["bare_sweeps_min"] = bareSeen.low;
        state.counters["bare_sweeps_max"] = bareSeen.high;
        if (bareSeen.median > 0)
            state.counters["x_bare_seen"] = seen.median / bareSeen.median;
        state.counters["sim_limit_per_s"] = sweepMs > 0 ? 1000.0 / sweepMs : 0.0;
        state.counters["blocks_per_s"] = spreadOf(program, &Window::blocksPerS).median;
        state.counters["app_cpu_pct"] = spreadOf(program, &Window::cpuPct).median;
        state.counters["bare_cpu_pct"] = spreadOf(bare, &Window::cpuPct).median;
        // The instrument's share of a core beside each side: at well under
        // half a core it leaves the figures to the program and the client.
        state.counters["sim_cpu_pct"] = spreadOf(program, &Window::simCpuPct).median;
        state.counters["bare_sim_cpu_pct"] = spreadOf(bare, &Window::simCpuPct).median;
        state.counters["waits_per_block"] = spreadOf(program, &Window::waitsPerBlock).median;
        state.counters["round_trips_per_sweep"] =
            spreadOf(program, &Window::roundTripsPerSweep).median;
        state.counters["bare_round_trips_per_sweep"] =
            spreadOf(bare, &Window::roundTripsPerSweep).median;
        state.counters["sweep_ms"] = sweepMs;
        state.counters["sim_period_ms"] = periodMs;
        state.counters["load_before"] = loadBefore;
        state.counters["load_after"] = loadAverage();
    }
}

BENCHMARK(BM_EndToEnd)->Arg(1001)->Arg(10001)->Iterations(1)->Unit(benchmark::kSecond);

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
