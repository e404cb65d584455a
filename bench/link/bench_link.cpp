// Link throughput over loopback TCP against the simulated instrument (in
// process, on its own thread): query round trips (rate, p50, p99) and
// realtime trace blocks per second for 1,001 and 10,001 points. The figures
// include the simulator's own work (parsing, synthesising each sweep).

#include "link/worker/devicecontroller.h"
#include "link/records/linkmetatypes.h"
#include "link/worker/listener.h"

#include "simulatorthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct Link
{
    SimulatorThread simulator;
    DeviceController controller;
    Listener listener;

    bool open()
    {
        if (!simulator.start())
            return false;
        controller.setIdentity(SimulatorThread::defaultOptions().identity);
        controller.registerListener(&listener);
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = simulator.port();
        QEventLoop loop;
        QObject::connect(&controller, &DeviceController::connected, &loop, &QEventLoop::quit);
        QObject::connect(&controller, &DeviceController::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (!controller.connectDevice(config))
            return false;
        loop.exec();
        return controller.isConnected();
    }

    // Sends `text` and waits for the answer to `check`; the answer's text.
    QString setAndCheck(const QString &text, const QString &check)
    {
        Message message;
        message.listenerId = listener.id();
        message.text = text;
        controller.send(message);
        QString answer;
        QEventLoop loop;
        QObject::connect(&listener, &Listener::dataArrived, &loop,
                         [&loop, &answer](const Message &reply) {
                             answer = reply.text;
                             loop.quit();
                         });
        QObject::connect(&listener, &Listener::timeoutOccurred, &loop, &QEventLoop::quit);
        message.text = check;
        controller.query(message, 1);
        loop.exec();
        return answer;
    }

    ~Link()
    {
        controller.disconnectDevice();
        QCoreApplication::processEvents();
        simulator.stop();
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void BM_QueryRoundTrip(benchmark::State &state)
{
    Link link;
    if (!link.open()) {
        state.SkipWithError("no connection to the simulated instrument");
        return;
    }
    QEventLoop loop;
    QObject::connect(&link.listener, &Listener::dataArrived, &loop, &QEventLoop::quit);
    QObject::connect(&link.listener, &Listener::timeoutOccurred, &loop, &QEventLoop::quit);
    Message query;
    query.listenerId = link.listener.id();
    query.code = 0x1004;
    query.text = QStringLiteral("*IDN?");
    std::vector<double> latencyUs;
    latencyUs.reserve(100000);
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        link.controller.query(query, 1);
        loop.exec();
        latencyUs.push_back(clock.nsecsElapsed() / 1000.0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["p50_us"] = percentile(latencyUs, 0.50);
    state.counters["p99_us"] = percentile(latencyUs, 0.99);
}
BENCHMARK(BM_QueryRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_RealtimeTraceBlocks(benchmark::State &state)
{
    Link link;
    if (!link.open()) {
        state.SkipWithError("no connection to the simulated instrument");
        return;
    }
    const int points = int(state.range(0));
    // The shortest sweep, so the instrument's sweep time does not set the pace.
    const QString answer =
        link.setAndCheck(QStringLiteral(":SENSe:SWEep:POINts %1;:SENSe:SWEep:TIME MIN").arg(points),
                         QStringLiteral(":SENSe:SWEep:POINts?"));
    if (answer.toInt() != points) {
        state.SkipWithError("the simulated instrument did not take the sweep points");
        return;
    }
    QEventLoop loop;
    qint64 bytes = 0;
    QObject::connect(&link.listener, &Listener::realtimeDataArrived, &loop,
                     [&loop, &bytes](const RealTimeData &data) {
                         for (const CommBuffer::Chunk &chunk : data.buffer->takeAll())
                             bytes += chunk.data.size();
                         loop.quit();
                     });
    RealtimeRequirement trace;
    trace.listenerId = link.listener.id();
    trace.type = 1;
    trace.index = 1;
    trace.text = QStringLiteral(":TRACe1:DATA?");
    link.controller.registerRealtime(trace);
    for (auto _ : state)
        loop.exec();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RealtimeTraceBlocks)
    ->Arg(1001)
    ->Arg(10001)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerLinkMetaTypes();
    // The link logs every task; keep the benchmark's output readable.
    qSetMessagePattern(QString());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
