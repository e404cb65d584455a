#include "link/transport/socketcomm.h"

#include "link/transport/socketsend.h"

#include <QDebug>
#include <QNetworkProxy>
#include <QTcpSocket>

namespace {
const int connectWaitMs = 10000;
const int disconnectWaitMs = 10000;
const int writeWaitMs = 30000;
} // namespace

SocketComm::SocketComm(const LanParams &params, QObject *parent)
    : AbstractCommunication(params, parent), lanParams(params), socket(new QTcpSocket)
{
    // An instrument on the bench is never reached through a proxy, whatever the
    // system or application settings say.
    socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    connect(
        socket, &QTcpSocket::readyRead, socket, [this] { emit readyRead(); }, Qt::DirectConnection);
    connect(socket, &QAbstractSocket::errorOccurred, this, &SocketComm::clientSocketError);
    // A peer that closes its end (its process ended, it rebooted) would
    // otherwise only show as time-outs much later.
    connect(socket, &QAbstractSocket::disconnected, this, &SocketComm::reportLoss);
}

SocketComm::~SocketComm()
{
    // Going away with the link is no loss to report.
    socket->disconnect(this);
    delete socket;
}

bool SocketComm::connectDevice()
{
    closing = false;
    lossReported = false;
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->connectToHost(lanParams.ip, lanParams.port, QIODevice::ReadWrite);
    linked = socket->waitForConnected(connectWaitMs);
    if (linked) {
        // Commands without an answer are followed at once by the next write;
        // with Nagle's algorithm that write waits for the instrument's delayed
        // acknowledgement (some 40 ms) on every setting.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }
    qWarning().noquote() << "SocketComm::connectDevice connectToHost failed"
                         << lanParams.ip.toString() << lanParams.port << socket->errorString();
    return false;
}

bool SocketComm::disconnectDevice()
{
    if (!socket)
        return false;
    closing = true;
    socket->close();
    // close() on an idle link finishes at once; only bytes still on their way
    // out leave the socket closing, and only then is there anything to wait for.
    if (socket->state() == QAbstractSocket::UnconnectedState ||
        socket->waitForDisconnected(disconnectWaitMs))
        return true;
    qWarning().noquote() << "SocketComm::disconnectDevice waitForDisconnected failed"
                         << socket->errorString();
    return false;
}

void SocketComm::reportLoss()
{
    if (!linked || closing || lossReported)
        return;
    lossReported = true;
    emit connectionLost(socket->errorString());
}

bool SocketComm::lowDelay() const
{
    return socket && socket->socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

QString SocketComm::lastError()
{
    if (!socket)
        return QStringLiteral("Not Initialized");
    return socket->errorString();
}

QByteArray SocketComm::readLine()
{
    if (!socket)
        return {};
    return socket->readLine();
}

QByteArray SocketComm::readAll()
{
    if (!socket)
        return {};
    // Exactly what the socket holds: QIODevice::readAll() reads into 16 KiB
    // of room, grows it by as much again to find nothing more and shrinks it
    // back, which copies 16 KiB on every answer however short.
    return socket->read(socket->bytesAvailable());
}

void SocketComm::write(const QByteArray &data)
{
    // A socket whose peer has gone still counts as valid for Qt while its read
    // buffer is open; only a connected socket takes bytes.
    if (!socket || !socket->isValid() || socket->state() != QAbstractSocket::ConnectedState) {
        setWriteSucceeded(false);
        return;
    }
    // Straight to the system while nothing waits in Qt's write buffer. Qt's
    // own write switches the socket's write notifier on and off again, and
    // each switch wakes the link thread's event loop for nothing: a second
    // pass of it, and two more system calls, on every command.
    qint64 sent = 0;
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor != -1 && socket->bytesToWrite() == 0) {
        // An error is left to Qt's write below, which meets it and reports it.
        sent = qMax<qint64>(0, sendWithoutWaiting(descriptor, data.constData(), data.size()));
    }
    if (sent == data.size()) {
        setWriteSucceeded(true);
        return;
    }
    const qint64 rest = data.size() - sent;
    const bool queued = socket->write(data.constData() + sent, rest) == rest;
    // A command is short and the system's send buffer nearly always takes it
    // whole: hand it over at once and wait only for what is left.
    if (queued)
        socket->flush();
    setWriteSucceeded(queued &&
                      (socket->bytesToWrite() == 0 || socket->waitForBytesWritten(writeWaitMs)));
}

void SocketComm::clientSocketError(QAbstractSocket::SocketError error)
{
    if (!socket)
        return;
    qWarning().noquote() << "SocketComm error" << int(error) << socket->errorString();
    // A connection that breaks without a clean close (reset, network gone)
    // may never signal disconnected().
    if (socket->state() == QAbstractSocket::UnconnectedState)
        reportLoss();
}
