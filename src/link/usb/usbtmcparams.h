#pragma once

#include "link/transport/commparams.h"

#include <QString>

struct UsbTmcParams : CommParams
{
    UsbTmcParams() { commType = 2; }

    quint16 vendorId = 0;
    quint16 productId = 0;
    QString serialNumber;
    quint8 backend = 0; // 0 libusb, 1 VISA; set by the USB transport itself
};
