#include "link/transport/socketcomm.h"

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
}

SocketComm::~SocketComm()
{
    delete socket;
}

bool SocketComm::connectDevice()
{
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->connectToHost(lanParams.ip, lanParams.port, QIODevice::ReadWrite);
    if (socket->waitForConnected(connectWaitMs)) {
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
    socket->close();
    // After close() on an idle link the socket is already unconnected and there
    // is nothing to wait for; the wait counts as failed, as it would in Qt.
    const bool disconnected = socket->state() != QAbstractSocket::UnconnectedState &&
                              socket->waitForDisconnected(disconnectWaitMs);
    if (disconnected)
        return true;
    qWarning().noquote() << "SocketComm::disconnectDevice waitForDisconnected failed"
                         << socket->errorString();
    return false;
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
    return socket->readAll();
}

void SocketComm::write(const QByteArray &data)
{
    // A socket whose peer has gone still counts as valid for Qt while its read
    // buffer is open; only a connected socket takes bytes.
    if (!socket || !socket->isValid() || socket->state() != QAbstractSocket::ConnectedState) {
        setWriteSucceeded(false);
        return;
    }
    const bool queued = socket->write(data) == data.size();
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
}
