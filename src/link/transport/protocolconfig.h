#pragma once

#include "link/transport/lanparams.h"
#include "link/transport/serialparams.h"
#include "link/usb/usbtmcparams.h"
#include "link/transport/vxi11params.h"

#include <QMetaType>

// One connection profile as the device link receives it. All four groups are
// present; `commType` picks the one that counts.
struct ProtocolConfig
{
    quint8 flag = 0;  // carried along unchanged, never read by the link
    int commType = 0; // 0 none, 1 serial, 2 USB, 3 TCP, 4 VXI-11
    SerialParams serial;
    UsbTmcParams usb;
    LanParams lan;
    Vxi11Params vxi11;
};

Q_DECLARE_METATYPE(ProtocolConfig)
