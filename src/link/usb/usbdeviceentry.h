#pragma once

#include <QList>
#include <QString>

// One instrument found on the bus.
struct UsbDeviceEntry
{
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString serialNumber; // empty when the device has none or it cannot be read
    QString driver;       // "WINUSB" when found through libusb, "USBTMC" through VISA
};
