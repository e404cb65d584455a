#pragma once

#include "link/transport/abstractcommunication.h"
#include "link/transport/lanparams.h"

#include <QAbstractSocket>

class QTcpSocket;

// SCPI raw socket over TCP. Connect, disconnect and write block the link thread
// (10 s, 10 s and 30 s at most).
class SocketComm : public AbstractCommunication
{
    Q_OBJECT
public:
    explicit SocketComm(const LanParams &params, QObject *parent = nullptr);
    ~SocketComm() override;

    // True while the connection sends each write at once (TCP_NODELAY).
    bool lowDelay() const;

public slots:
    bool connectDevice() override;
    bool disconnectDevice() override;
    QString lastError() override;
    QByteArray readLine() override;
    QByteArray readAll() override;
    void write(const QByteArray &data) override;
    // An answer sent to a closed connection dies with it.
    bool lateBytesReachNextLink() const override { return false; }
    // Logs; a closed or broken connection is also reported as connectionLost().
    void clientSocketError(QAbstractSocket::SocketError error);

private:
    void reportLoss();

    // Set once connected: a failed connect is reported by connectDevice(), not as a loss.
    bool linked = false;
    bool closing = false;
    bool lossReported = false;
    LanParams lanParams;
    QTcpSocket *socket = nullptr;
};
