#include "link/transport/serialcomm.h"

#include <QDebug>
#include <QSerialPort>

SerialComm::SerialComm(const SerialParams &params, QObject *parent)
    : AbstractCommunication(params, parent), serialParams(params), port(new QSerialPort)
{
    // Direct, so readyRead() is emitted on the link thread the moment bytes arrive.
    connect(
        port, &QSerialPort::readyRead, port, [this] { emit readyRead(); }, Qt::DirectConnection);
    // A USB serial adapter pulled out or a port that vanished: the port is of
    // no use any more, which time-outs would only reveal much later.
    connect(port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error != QSerialPort::ResourceError || !port->isOpen() || lossReported)
            return;
        lossReported = true;
        qWarning().noquote() << "SerialComm port lost" << serialParams.portName
                             << port->errorString();
        emit connectionLost(port->errorString());
    });
}

SerialComm::~SerialComm()
{
    port->disconnect(this);
    delete port;
}

bool SerialComm::connectDevice()
{
    // QSerialPort refuses open() on an open port; a repeated connect reopens it.
    if (port->isOpen())
        port->close();
    lossReported = false;
    port->setPortName(serialParams.portName);
    port->setBaudRate(serialParams.baudRate, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);

    if (!port->open(QIODevice::ReadWrite)) {
        qWarning().noquote() << "SerialComm::connectDevice failed to open port"
                             << serialParams.portName << "error:" << port->errorString();
        return false;
    }
    if (!port->isWritable()) {
        qWarning().noquote() << "SerialComm::connectDevice port opened but not writable"
                             << serialParams.portName;
        return false;
    }
    return true;
}

bool SerialComm::disconnectDevice()
{
    if (!port)
        return false;
    port->close();
    return true;
}

QString SerialComm::lastError()
{
    if (!port)
        return QStringLiteral("Not Initialized");
    return port->errorString();
}

QByteArray SerialComm::readLine()
{
    if (!port)
        return {};
    return port->readLine();
}

QByteArray SerialComm::readAll()
{
    if (!port)
        return {};
    // Exactly what the port holds, without readAll()'s 16 KiB of room grown
    // and shrunk again on every piece (see SocketComm::readAll).
    return port->read(port->bytesAvailable());
}

void SerialComm::write(const QByteArray &data)
{
    if (!port || !port->isOpen()) {
        setWriteSucceeded(false);
        return;
    }
    setWriteSucceeded(port->write(data) == data.size());
}
