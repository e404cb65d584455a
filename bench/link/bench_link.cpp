// Link throughput over loopback TCP: query round trips (rate, p50, p99) and
// realtime trace blocks per second for 1,001 and 10,001 points.
//
// The peer is a minimal loopback responder on its own thread with canned
// answers, so the figures measure the link (socket, worker, framing,
// controller routing) rather than the cost of synthesising spectra.

#include "link/devicecontroller.h"
#include "link/linkmetatypes.h"
#include "link/listener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

const QByteArray identity = "Maker,SA-100,SN0001,1.0.0";

QByteArray traceBlock(int points)
{
    QByteArray values;
    for (int i = 0; i < points; ++i) {
        if (i)
            values += ',';
        values += QByteArray::number(-90.0 + (i % 37) * 0.25, 'f', 2);
    }
    return "#9" + QByteArray::number(values.size()).rightJustified(9, '0') + values + "\n";
}

class LoopbackPeer : public QObject
{
public:
    void listen()
    {
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
    }

    std::atomic<int> points{1001};
    std::atomic<quint16> port{0};

private:
    void serve(QTcpSocket *socket)
    {
        auto *pending = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, pending] {
            delete pending;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
            pending->append(socket->readAll());
            int lf;
            while ((lf = pending->indexOf('\n')) >= 0) {
                const QByteArray line = pending->left(lf).trimmed();
                pending->remove(0, lf + 1);
                if (line == "*IDN?")
                    socket->write(identity + "\n");
                else if (line.startsWith(":TRAC")) {
                    if (block.isEmpty() || blockPoints != points) {
                        blockPoints = points;
                        block = traceBlock(blockPoints);
                    }
                    socket->write(block);
                }
            }
        });
    }

    QTcpServer server;
    QByteArray block;
    int blockPoints = 0;
};

struct Link
{
    QThread peerThread;
    LoopbackPeer *peer = nullptr;
    DeviceController controller;
    Listener listener;

    bool open()
    {
        peer = new LoopbackPeer;
        peer->moveToThread(&peerThread);
        peerThread.start();
        QMetaObject::invokeMethod(
            peer, [this] { peer->listen(); }, Qt::BlockingQueuedConnection);
        controller.setIdentity(QString::fromUtf8(identity));
        controller.registerListener(&listener);
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = peer->port;
        QEventLoop loop;
        QObject::connect(&controller, &DeviceController::connected, &loop, &QEventLoop::quit);
        QObject::connect(&controller, &DeviceController::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (!controller.connectDevice(config))
            return false;
        loop.exec();
        return controller.isConnected();
    }

    ~Link()
    {
        controller.disconnectDevice();
        QCoreApplication::processEvents();
        QMetaObject::invokeMethod(
            peer, [this] { delete peer; }, Qt::BlockingQueuedConnection);
        peerThread.quit();
        peerThread.wait();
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
        state.SkipWithError("no connection to the loopback peer");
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
        state.SkipWithError("no connection to the loopback peer");
        return;
    }
    link.peer->points = int(state.range(0));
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
