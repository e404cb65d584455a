/*
 * Serial transport on a QSerialPort: connectDevice() applies the settings and opens the port, and
 * received bytes stay in the port until readAll() or readLine() takes them.
 */
#pragma once

#include "link/transport/abstractcommunication.h"
#include "link/transport/serialparams.h"

class QSerialPort;

// Serial link at the profile's baud rate, 8N1, no flow control.
class SerialComm : public AbstractCommunication
{
    Q_OBJECT
public:
    explicit SerialComm(const SerialParams &params, QObject *parent = nullptr);
    ~SerialComm() override;

private slots:
    bool connectDevice() override;
    bool disconnectDevice() override;
    QString lastError() override;
    QByteArray readLine() override;
    QByteArray readAll() override;
    void write(const QByteArray &data) override;

private:
    SerialParams serialParams;
    QSerialPort *port = nullptr;
    // Limits connectionLost() to one per link; connectDevice() clears it.
    bool lossReported = false;
};
