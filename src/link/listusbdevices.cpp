/*
 * Looks for matching USB devices through UsbTmcDevice and asks Visa only when that finds none; the
 * two results are never merged.
 */
#include "link/listusbdevices.h"

#include "link/usbtmcdevice.h"
#include "link/visa.h"

QList<UsbDeviceEntry> listUsbDevices(quint16 vendorId, quint16 productId)
{
    const QList<UsbDeviceEntry> winUsb = UsbTmcDevice::findDevices(vendorId, productId);
    if (!winUsb.isEmpty())
        return winUsb;
    return Visa::findDevices(vendorId, productId);
}
