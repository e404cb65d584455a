#pragma once

#include "link/usb/abstractusbtmccommunication.h"

#include <atomic>
#include <memory>

class UsbTmcDevice;
class UsbTmcLink;

// USB backend for an instrument on the WinUSB driver: USBTMC through libusb.
// Never emits readyRead(); the USB transport polls readAll(). Emits
// connectionLost() once when a transfer finds the device unplugged.
class LibusbComm : public AbstractUsbTmcCommunication
{
    Q_OBJECT
public:
    explicit LibusbComm(const UsbTmcParams &params, QObject *parent = nullptr);
    // The device is built on `link` instead of libusb.
    LibusbComm(const UsbTmcParams &params, std::unique_ptr<UsbTmcLink> link,
               QObject *parent = nullptr);
    ~LibusbComm() override;

private slots:
    bool connectDevice() override;
    bool disconnectDevice() override;
    QString lastError() override;
    QByteArray readLine() override { return {}; }
    QByteArray readAll() override;
    void write(const QByteArray &data) override;

private:
    // Reports the link's end once when a transfer found the device gone.
    void reportIfGone();

    std::unique_ptr<UsbTmcLink> m_link;
    UsbTmcDevice *m_device = nullptr;
    // Written and read by the writing thread and the transport's read worker.
    std::atomic<bool> m_lossReported{false};
};
