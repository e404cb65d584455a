#pragma once

#include "link/transport/abstractcommunication.h"
#include "link/usb/usbtmcparams.h"

// Common base of the USBTMC backends (libusb and VISA).
class AbstractUsbTmcCommunication : public AbstractCommunication
{
    Q_OBJECT
public:
    explicit AbstractUsbTmcCommunication(const UsbTmcParams &params, QObject *parent = nullptr);

    const UsbTmcParams &usbParams() const { return usbTmcParams; }

protected:
    UsbTmcParams usbTmcParams;
};
