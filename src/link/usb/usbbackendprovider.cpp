/*
 * Supplies the process-wide source of USB device lists and backends. current() falls back to a
 * function-local system provider while no replacement is set, so setCurrent() takes effect from
 * the next call on. The system provider's backends are created with the caller's parent.
 */
#include "link/usb/usbbackendprovider.h"

#include "link/usb/libusbcomm.h"
#include "link/usb/listusbdevices.h"
#include "link/usb/visacomm.h"

#include <atomic>

namespace {
class SystemUsbBackendProvider : public UsbBackendProvider
{
public:
    QList<UsbDeviceEntry> listDevices(quint16 vendorId, quint16 productId) override
    {
        return listUsbDevices(vendorId, productId);
    }
    AbstractUsbTmcCommunication *createLibusbBackend(const UsbTmcParams &params,
                                                     QObject *parent) override
    {
        return new LibusbComm(params, parent);
    }
    AbstractUsbTmcCommunication *createVisaBackend(const UsbTmcParams &params,
                                                   QObject *parent) override
    {
        return new VisaComm(params, parent);
    }
};

// Must stay alive while in use, since current() hands out a reference to it.
std::atomic<UsbBackendProvider *> replacement{nullptr};
} // namespace

UsbBackendProvider &UsbBackendProvider::current()
{
    static SystemUsbBackendProvider system;
    // Loaded once, so the test and the dereference see the same pointer even if setCurrent() runs
    // in between.
    UsbBackendProvider *provider = replacement.load();
    return provider ? *provider : system;
}

void UsbBackendProvider::setCurrent(UsbBackendProvider *provider)
{
    replacement.store(provider);
}
