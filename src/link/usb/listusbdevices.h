#pragma once

#include "link/usb/usbdeviceentry.h"

#include <QList>

// The instruments with these ids: those libusb can open, or, only when there
// is none, those the VISA library knows. The two searches are never merged.
QList<UsbDeviceEntry> listUsbDevices(quint16 vendorId, quint16 productId);
