#pragma once

#include "simulatorserver.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

// Runs a simulated instrument on a thread of its own, for tests and
// benchmarks that need one in the same process:
//     SimulatorThread sim;            // port 0: a free port
//     QVERIFY(sim.start());
//     socket.connectToHost(QHostAddress::LocalHost, sim.port());
class SimulatorThread
{
public:
    explicit SimulatorThread(SimulatorServer::Options options = defaultOptions());
    ~SimulatorThread();
    SimulatorThread(const SimulatorThread &) = delete;
    SimulatorThread &operator=(const SimulatorThread &) = delete;

    // Blocks until the server listens; false with `errorString()` otherwise.
    bool start();
    void stop();
    // Runs `action` on the simulator's thread, to which the server and its
    // instrument belong; returns when it is done.
    void runOnThread(const std::function<void()> &action);
    quint16 port() const { return boundPort; }
    // The pseudo-terminal in service; after a dropped line it is a new one.
    QString ptyPath() const;
    QString errorString() const { return error; }
    SimulatorServer *server() const { return simulator; }

    static SimulatorServer::Options defaultOptions();

private:
    QThread thread;
    SimulatorServer *simulator;
    quint16 boundPort = 0;
    mutable std::mutex pathMutex;
    std::atomic<bool> threadEnded{false};
    std::atomic<bool> handOver{false};
    QString slavePath;
    QString error;
};
