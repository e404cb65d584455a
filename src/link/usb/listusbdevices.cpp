/*
 * Returns the libusb result as it stands; the VISA search is only run when that list is empty.
 */
#include "link/usb/listusbdevices.h"

#include "link/usb/usbtmcdevice.h"
#include "link/usb/visa.h"

QList<UsbDeviceEntry> listUsbDevices(quint16 vendorId, quint16 productId)
{
    const QList<UsbDeviceEntry> winUsb = UsbTmcDevice::findDevices(vendorId, productId);
    if (!winUsb.isEmpty())
        return winUsb;
    return Visa::findDevices(vendorId, productId);
}
