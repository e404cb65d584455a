/*
 * Brings the simulated instrument up on TCP, a pseudo-terminal or both, and gives each connection
 * its own session. The sessions share one command table, while the starting fault is handed to
 * each separately. A session that wants its connection dropped only signals it: here the socket is
 * aborted, or the terminal replaced. stop() takes listener, sessions and devices down, and the
 * destructor runs it too.
 */
#include "simulatorserver.h"

#include "ptyport.h"
#include "simulatorlog.h"
#include "simulatorsession.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <random>

SimulatorServer::SimulatorServer(const Options &options, QObject *parent)
    : QObject(parent), options(options), state(options.limits),
      generator(options.seed ? options.seed : std::random_device{}()),
      table(state, generator, options.identity)
{
    for (const QString &signal : options.sceneSignals) {
        if (!generator.scene().apply(signal))
            qCWarning(lcSimulator) << "signal not understood:" << signal;
    }
}

SimulatorServer::~SimulatorServer()
{
    stop();
}

QString SimulatorServer::ptyPath() const
{
    return pty ? pty->slavePath() : QString();
}

bool SimulatorServer::start()
{
    // A listener that is already up is kept, so a repeated start() does not bind twice.
    if (options.tcp && !tcpServer) {
        tcpServer = new QTcpServer(this);
        connect(tcpServer, &QTcpServer::newConnection, this, &SimulatorServer::onNewConnection);
        if (!tcpServer->listen(options.address, options.port)) {
            error = QStringLiteral("cannot listen on %1:%2: %3")
                        .arg(options.address.toString())
                        .arg(options.port)
                        .arg(tcpServer->errorString());
            delete tcpServer;
            tcpServer = nullptr;
            return false;
        }
        // With port 0 the system picks the port, so the real number is known only after listen().
        boundPort = tcpServer->serverPort();
        qCInfo(lcSimulator) << "listening on" << options.address.toString() << boundPort;
    }
    if (options.pty && !pty && !openPty())
        return false;
    return true;
}

void SimulatorServer::stop()
{
    // The listener goes first so that no new connection arrives during the teardown.
    delete tcpServer;
    tcpServer = nullptr;
    // Sessions first: their sockets' last signals then reach nobody.
    qDeleteAll(findChildren<SimulatorSession *>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly));
    ptySession = nullptr;
    delete pty;
    pty = nullptr;
}

bool SimulatorServer::openPty()
{
    pty = new PtyPort(this);
    if (!pty->openPty()) {
        error = pty->lastError();
        delete pty;
        pty = nullptr;
        return false;
    }
    ptySession = new SimulatorSession(pty, table, options.fault, this);
    // A pseudo-terminal cannot refuse one peer and keep the line, so a drop
    // hangs it up and brings up a new one under a new path.
    connect(ptySession, &SimulatorSession::dropRequested, this, [this] {
        // The signal comes from this session, possibly while it still handles input from the
        // terminal, so both are deleted later, not here.
        ptySession->deleteLater();
        ptySession = nullptr;
        pty->closePty();
        pty->deleteLater();
        pty = nullptr;
        if (openPty())
            emit ptyReady(pty->slavePath());
    });
    qCInfo(lcSimulator) << "pseudo-terminal at" << pty->slavePath();
    emit ptyReady(pty->slavePath());
    return true;
}

void SimulatorServer::onNewConnection()
{
    // One signal may stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = tcpServer->nextPendingConnection()) {
        // Sockets start as children of the listener; as children of this object they outlive it
        // and stop() finds them.
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *session = new SimulatorSession(socket, table, options.fault, this);
        qCInfo(lcSimulator) << "connection from" << socket->peerAddress().toString()
                            << socket->peerPort();
        // abort() closes at once and discards unsent bytes; the disconnected signal it causes then
        // cleans up socket and session.
        connect(session, &SimulatorSession::dropRequested, socket, &QTcpSocket::abort);
        connect(socket, &QTcpSocket::disconnected, session, [session, socket] {
            session->deleteLater();
            socket->deleteLater();
        });
    }
}
