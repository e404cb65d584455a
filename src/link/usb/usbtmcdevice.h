#pragma once

#include "link/usb/usbdeviceentry.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class UsbTmcDevicePrivate;
class UsbTmcLink;

// An instrument spoken to in USBTMC bulk messages. Safe to write from one
// thread while another reads: each transaction holds the device's lock.
class UsbTmcDevice : public QObject
{
    Q_OBJECT

public:
    // Zero ids and an empty serial number match any USBTMC device.
    UsbTmcDevice(quint16 vendorId, quint16 productId, const QString &serialNumber,
                 QObject *parent = nullptr);
    explicit UsbTmcDevice(QObject *parent = nullptr);
    // A device on a link of the caller's choice (another USB stack, a simulated device).
    UsbTmcDevice(std::unique_ptr<UsbTmcLink> link, QObject *parent = nullptr);
    ~UsbTmcDevice() override;

    bool isOpen() const;
    // Whether the last transfer failed because the device went away.
    bool isGone() const;
    // Sends one DEV_DEP_MSG_OUT with EOM; bytes moved (header included) or -1.
    qint64 write(const QByteArray &data);
    // One reply of at most maxLength message bytes (2048 for 0). A reply that
    // is longer comes in pieces over several calls.
    QByteArray read(int maxLength = 0);
    QByteArray query(const QByteArray &data);
    // Reads until the gathered bytes end with a line end or the device stays
    // silent; emits readyRead() when something arrived.
    void readLine();
    QByteArray takeBuffer();

    int interfaceProtocol() const;
    bool isTalkOnly() const;
    bool isListenOnly() const;
    // Text of the last libusb error code, empty for codes without one.
    QString errorString() const;
    static QString errorText(int libusbCode);

    QList<UsbDeviceEntry> deviceList() const;
    static QList<UsbDeviceEntry> findDevices(quint16 vendorId, quint16 productId);

public slots:
    bool open();
    void close();

signals:
    void readyRead();

private:
    enum class TransferResult
    {
        Failed,
        Partial,
        Complete
    };
    TransferResult readTransfer(quint8 tag, int remaining, QByteArray *message, bool *endOfMessage);

    std::unique_ptr<UsbTmcDevicePrivate> d;
    quint16 m_vendorId = 0;
    quint16 m_productId = 0;
    QByteArray m_lineBuffer;
};
