#pragma once

#include "link/usb/usbdeviceentry.h"
#include "link/usb/usbtmclink.h"

#include <QList>
#include <QString>

#include <atomic>

struct libusb_config_descriptor;
struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

// The USBTMC interface of one configuration, as the device scan records it.
struct UsbTmcInterfaceInfo
{
    int number = -1;  // interface to claim; -1 when the configuration has none
    int protocol = 0; // 1 for USB488
    int bulkIn = -1;  // endpoint numbers (address bits 0-3)
    int bulkOut = -1;
    int interruptIn = -1;
};

// UsbTmcLink over libusb-1.0, on a libusb context of its own.
class LibusbLink : public UsbTmcLink
{
public:
    // Zero ids and an empty serial number match any USBTMC device.
    LibusbLink(quint16 vendorId, quint16 productId, const QString &serialNumber);
    ~LibusbLink() override;

    bool open() override;
    void close() override;
    int bulkOut(const uchar *data, int length) override;
    int bulkIn(uchar *data, int length) override;
    int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index,
                        uchar *data, int length) override;
    int interfaceNumber() const override { return m_interface.number; }
    int interfaceProtocol() const override { return m_interface.protocol; }
    int lastErrorCode() const override { return m_lastErrorCode; }
    bool deviceGone() const override;

    bool hasContext() const { return m_context != nullptr; }
    // The devices with these ids on this link's context.
    QList<UsbDeviceEntry> listDevices(quint16 vendorId, quint16 productId) const;

    // The same search on a context of its own, released before returning.
    static QList<UsbDeviceEntry> findDevices(quint16 vendorId, quint16 productId);
    // The first interface whose first alternate setting is USBTMC
    // (class 0xFE, subclass 0x03), with its endpoints.
    static UsbTmcInterfaceInfo findUsbTmcInterface(const libusb_config_descriptor &config);

private:
    static QList<UsbDeviceEntry> listDevices(libusb_context *context, quint16 vendorId,
                                             quint16 productId);
    static QString readSerialNumber(libusb_device_handle *handle, quint8 serialIndex);

    libusb_context *m_context = nullptr;
    libusb_device_handle *m_handle = nullptr;
    quint16 m_vendorId;
    quint16 m_productId;
    QString m_serialNumber;
    UsbTmcInterfaceInfo m_interface;
    int m_lastErrorCode;
    // Result of the last transfer; read by another thread than the one
    // transferring when the link is polled for loss.
    std::atomic<int> m_lastTransferCode{0};
    unsigned int m_timeoutMs = 500;
};
