#pragma once

#include "link/usb/usbdeviceentry.h"
#include "link/usb/visalibrary.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

// The VISA sessions of one USB instrument: the default resource manager and
// the instrument session.
class Visa : public QObject
{
    Q_OBJECT

public:
    Visa(quint16 vendorId, quint16 productId, const QString &serialNumber,
         QObject *parent = nullptr);
    // The same on a library of the caller's choice.
    Visa(const VisaLibrary &library, quint16 vendorId, quint16 productId,
         const QString &serialNumber, QObject *parent = nullptr);
    ~Visa() override;

    bool open();
    void close();
    bool isOpen() const { return m_connected; }
    // All bytes in one viWrite; true on success.
    bool write(const QByteArray &data);
    // One viRead of at most maxLength bytes (8192 for -1); empty on an error.
    // A time-out gives the bytes that arrived before it, often none.
    QByteArray read(int maxLength = -1);
    QByteArray query(const QByteArray &data);

    static QString searchExpression(quint16 vendorId, quint16 productId);
    static QStringList findResources(quint16 vendorId, quint16 productId);
    static QStringList findResources(const VisaLibrary &library, quint16 vendorId,
                                     quint16 productId);
    static QList<UsbDeviceEntry> findDevices(quint16 vendorId, quint16 productId);
    static QList<UsbDeviceEntry> findDevices(const VisaLibrary &library, quint16 vendorId,
                                             quint16 productId);
    // Entries for resource names of four or more "::" parts: ids in hex,
    // serial number, driver "USBTMC".
    static QList<UsbDeviceEntry> devicesFromResources(const QStringList &resources);
    // The resource `open` takes: the first one naming both ids (lowercase hex
    // without leading zeros) and the serial number; empty when none does.
    static QString chooseResource(const QStringList &resources, quint16 vendorId, quint16 productId,
                                  const QString &serialNumber);

signals:
    void readyRead();

private:
    const VisaLibrary &m_library;
    quint16 m_vendorId;
    quint16 m_productId;
    QString m_serialNumber;
    VisaLibrary::Session m_resourceManager = 0;
    VisaLibrary::Session m_instrument = 0;
    bool m_connected = false;
};
