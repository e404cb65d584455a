#pragma once

#include "link/usb/usbdeviceentry.h"
#include "link/usb/usbtmcparams.h"

#include <QList>

class AbstractUsbTmcCommunication;
class QObject;

// Where the USB transport finds instruments and gets its backends. The
// system's provider searches with listUsbDevices and builds LibusbComm and
// VisaComm; another one can stand in for hardware that is not there.
class UsbBackendProvider
{
public:
    virtual ~UsbBackendProvider() = default;

    virtual QList<UsbDeviceEntry> listDevices(quint16 vendorId, quint16 productId) = 0;
    // Backend for an instrument on the WinUSB driver (USBTMC through libusb).
    virtual AbstractUsbTmcCommunication *createLibusbBackend(const UsbTmcParams &params,
                                                             QObject *parent) = 0;
    // Backend for an instrument on a USBTMC driver (through VISA).
    virtual AbstractUsbTmcCommunication *createVisaBackend(const UsbTmcParams &params,
                                                           QObject *parent) = 0;

    static UsbBackendProvider &current();
    // Null restores the system's provider. Not owned; set it before the link connects.
    static void setCurrent(UsbBackendProvider *provider);
};
