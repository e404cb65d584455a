#pragma once

// The simplest client of a line-based instrument: blocking writes and reads
// on the calling thread, no queue, no worker, no logging. The baselines of
// the link benchmarks.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

class BlockingClient
{
public:
    bool open(quint16 port)
    {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!socket.waitForConnected(5000))
            return false;
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }

    void send(const QByteArray &line)
    {
        socket.write(line);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
        }
    }

    // Empty when no whole line arrived within five seconds.
    QByteArray query(const QByteArray &line)
    {
        send(line);
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(5000))
                return {};
        }
        return socket.readLine();
    }

private:
    QTcpSocket socket;
};
