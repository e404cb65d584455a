#include "simulatorthread.h"

SimulatorServer::Options SimulatorThread::defaultOptions()
{
    SimulatorServer::Options options;
    options.port = 0;
    return options;
}

SimulatorThread::SimulatorThread(SimulatorServer::Options options)
    : simulator(new SimulatorServer(options))
{
    thread.setObjectName(QStringLiteral("simulator"));
    // Emitted on the simulator's thread as its last act.
    QObject::connect(
        &thread, &QThread::finished, simulator,
        [this] { threadEnded.store(true, std::memory_order_release); }, Qt::DirectConnection);
    simulator->moveToThread(&thread);
    // Direct: the server announces a new terminal on its own thread, and the
    // test thread may be blocked waiting for it.
    QObject::connect(
        simulator, &SimulatorServer::ptyReady, simulator,
        [this](const QString &path) {
            std::lock_guard<std::mutex> lock(pathMutex);
            slavePath = path;
        },
        Qt::DirectConnection);
}

QString SimulatorThread::ptyPath() const
{
    std::lock_guard<std::mutex> lock(pathMutex);
    return slavePath;
}

SimulatorThread::~SimulatorThread()
{
    stop();
    delete simulator;
}

bool SimulatorThread::start()
{
    thread.start();
    bool ok = false;
    runOnThread([this, &ok] {
        ok = simulator->start();
        boundPort = simulator->port();
        error = simulator->errorString();
    });
    return ok;
}

void SimulatorThread::runOnThread(const std::function<void()> &action)
{
    // The blocking call hands over and returns through a queue and a
    // semaphore inside Qt, where thread checkers cannot see them: the
    // hand-over is stated once more on an atomic of our own, each way.
    handOver.store(true, std::memory_order_release);
    QMetaObject::invokeMethod(
        simulator,
        [this, &action] {
            handOver.load(std::memory_order_acquire);
            action();
            handOver.store(false, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    handOver.load(std::memory_order_acquire);
}

void SimulatorThread::stop()
{
    if (!thread.isRunning())
        return;
    QMetaObject::invokeMethod(simulator, &SimulatorServer::stop, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    // Pairs with the release at the thread's end: QThread::wait() synchronises
    // inside Qt, where thread checkers cannot see it.
    threadEnded.load(std::memory_order_acquire);
}
