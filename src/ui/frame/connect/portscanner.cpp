/*
 * Answers which serial ports and USB instruments exist, from Qt's port list and the device link's
 * listing, unless a replacement is installed. One file-wide pointer holds the replacement and is
 * looked at afresh on each current() call.
 */
#include "ui/frame/connect/portscanner.h"

#include "link/usb/listusbdevices.h"

#include <QSerialPortInfo>

namespace {
class SystemPortScanner : public PortScanner
{
public:
    QStringList serialPorts() override
    {
        QStringList names;
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        // Users know "COM3" on Windows and "/dev/ttyUSB0" elsewhere; the
        // serial transport accepts either form.
        for (const QSerialPortInfo &port : ports) {
#ifdef Q_OS_WIN
            names.append(port.portName());
#else
            names.append(port.systemLocation());
#endif
        }
        return names;
    }

    QStringList usbSerialNumbers(quint16 vendorId, quint16 productId) override
    {
        QStringList numbers;
        const QList<UsbDeviceEntry> devices = listUsbDevices(vendorId, productId);
        for (const UsbDeviceEntry &device : devices)
            numbers.append(device.serialNumber);
        return numbers;
    }
};

PortScanner *g_installed = nullptr;
} // namespace

PortScanner::~PortScanner() = default;

PortScanner *PortScanner::current()
{
    static SystemPortScanner system;
    return g_installed ? g_installed : &system;
}

void PortScanner::install(PortScanner *scanner)
{
    // Only the pointer is kept, so the scanner must stay alive until another, or nullptr, is
    // installed in its place.
    g_installed = scanner;
}
