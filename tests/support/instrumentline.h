#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

// A connection of the test's own to the simulated instrument, beside the
// application's, to read back what the instrument holds.
class InstrumentLine
{
public:
    explicit InstrumentLine(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(10000);
    }
    bool isConnected() const { return socket.state() == QAbstractSocket::ConnectedState; }

    // The reply to a query, without its line end; "(no answer)" after 10 s.
    QString ask(const QString &line)
    {
        socket.write(line.toUtf8() + '\n');
        QByteArray reply;
        while (!reply.endsWith('\n')) {
            if (!socket.waitForReadyRead(10000))
                return QStringLiteral("(no answer)");
            reply += socket.readAll();
        }
        return QString::fromUtf8(reply).trimmed();
    }
    void tell(const QString &line)
    {
        socket.write(line.toUtf8() + '\n');
        socket.waitForBytesWritten(10000);
    }

private:
    QTcpSocket socket;
};
