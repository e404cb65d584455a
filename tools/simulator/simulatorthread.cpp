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
    simulator->moveToThread(&thread);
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
    QMetaObject::invokeMethod(
        simulator,
        [this, &ok] {
            ok = simulator->start();
            boundPort = simulator->port();
            slavePath = simulator->ptyPath();
            error = simulator->errorString();
        },
        Qt::BlockingQueuedConnection);
    return ok;
}

void SimulatorThread::stop()
{
    if (!thread.isRunning())
        return;
    QMetaObject::invokeMethod(simulator, &SimulatorServer::stop, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}
