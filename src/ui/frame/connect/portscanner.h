#pragma once

#include <QStringList>

// Where the wizard learns which serial ports and USB instruments exist. The
// default asks the system and the device link; tests install a fixed answer,
// since a build machine has neither.
class PortScanner
{
public:
    virtual ~PortScanner();
    // System port names in the order the system lists them (/dev/ttyUSB0, COM3).
    virtual QStringList serialPorts() = 0;
    // Serial numbers of the instruments with these ids, in the order found.
    virtual QStringList usbSerialNumbers(quint16 vendorId, quint16 productId) = 0;

    static PortScanner *current();
    // Not owned; nullptr restores the system scanner.
    static void install(PortScanner *scanner);
};
