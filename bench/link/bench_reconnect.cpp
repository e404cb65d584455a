// How long a reconnect takes while the instrument still owes the closed
// link an answer, against its baseline, a first connect to the same
// simulated instrument measured in the same run: from connectDevice() (the
// disconnect just before it, for the reconnect) to connected(). Prints the
// medians in milliseconds and "x_first_connect", the reconnect's median over
// the first connect's.

#include "link/records/linkmetatypes.h"
#include "link/worker/devicecontroller.h"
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

// Long enough that the answer is still owed when the link closes.
constexpr int lateAnswerMs = 300;
constexpr int connectBoundMs = 15000;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

ProtocolConfig simulatorProfile(quint16 port)
{
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = port;
    return config;
}

// Runs the event loop until `signal` of `controller`, or the bound; false then.
template <typename Signal> bool waitFor(DeviceController &controller, Signal signal)
{
    QEventLoop loop;
    bool seen = false;
    QObject::connect(&controller, signal, &loop, [&] {
        seen = true;
        loop.quit();
    });
    QTimer::singleShot(connectBoundMs, &loop, &QEventLoop::quit);
    loop.exec();
    return seen;
}

// Milliseconds from connectDevice() to connected(); negative on failure.
double firstConnect(quint16 port, const QString &identity)
{
    DeviceController controller;
    controller.setIdentity(identity);
    QElapsedTimer clock;
    clock.start();
    if (!controller.connectDevice(simulatorProfile(port)) ||
        !waitFor(controller, &DeviceController::connected))
        return -1;
    const double ms = clock.nsecsElapsed() / 1e6;
    controller.disconnectDevice();
    waitFor(controller, &DeviceController::linkClosed);
    return ms;
}

// Milliseconds from the disconnect of a link whose query is still to be
// answered to the next link's connected(); negative on failure.
double reconnectWithLateAnswer(quint16 port, const QString &identity)
{
    DeviceController controller;
    Listener listener;
    controller.setIdentity(identity);
    controller.registerListener(&listener);
    if (!controller.connectDevice(simulatorProfile(port)) ||
        !waitFor(controller, &DeviceController::connected))
        return -1;
    Message delay;
    delay.listenerId = listener.id();
    delay.text = QStringLiteral(":SIMulator:FAULt DELay,%1").arg(lateAnswerMs);
    controller.send(delay);
    Message query;
    query.listenerId = listener.id();
    query.text = QStringLiteral(":SENSe:FREQuency:CENTer?");
    controller.query(query, 1);
    // The query is on its way once the link thread has taken it.
    QEventLoop settle;
    QTimer::singleShot(20, &settle, &QEventLoop::quit);
    settle.exec();

    QElapsedTimer clock;
    clock.start();
    controller.disconnectDevice();
    if (!controller.connectDevice(simulatorProfile(port)) ||
        !waitFor(controller, &DeviceController::connected))
        return -1;
    const double ms = clock.nsecsElapsed() / 1e6;
    controller.disconnectDevice();
    waitFor(controller, &DeviceController::linkClosed);
    return ms;
}

void BM_ReconnectWithLateAnswer(benchmark::State &state)
{
    SimulatorThread simulator;
    if (!simulator.start()) {
        state.SkipWithError("the simulated instrument did not start");
        return;
    }
    const QString identity = SimulatorThread::defaultOptions().identity;
    std::vector<double> reconnects;
    std::vector<double> firsts;
    for (auto _ : state) {
        const double reconnect = reconnectWithLateAnswer(simulator.port(), identity);
        const double first = firstConnect(simulator.port(), identity);
        if (reconnect < 0 || first < 0) {
            state.SkipWithError("a connection failed");
            break;
        }
        reconnects.push_back(reconnect);
        firsts.push_back(first);
        state.SetIterationTime(reconnect / 1000.0);
    }
    simulator.stop();
    const double reconnectMs = median(reconnects);
    const double firstMs = median(firsts);
    state.counters["reconnect_ms"] = reconnectMs;
    state.counters["first_connect_ms"] = firstMs;
    if (firstMs > 0)
        state.counters["x_first_connect"] = reconnectMs / firstMs;
}
BENCHMARK(BM_ReconnectWithLateAnswer)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

} // namespace

static void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerLinkMetaTypes();
    // The link's log lines would bury the figures.
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
