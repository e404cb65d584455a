/*
 * Passes USB reads and writes to a UsbTmcDevice that the first connectDevice() creates and later
 * ones reopen. An empty read or a failed write prompts a check whether the device is gone, which
 * is then reported through connectionLost().
 */
#include "link/usb/libusbcomm.h"

#include "link/usb/usbtmcdevice.h"
#include "link/usb/usbtmclink.h"

#include <libusb.h>

LibusbComm::LibusbComm(const UsbTmcParams &params, QObject *parent)
    : AbstractUsbTmcCommunication(params, parent)
{
}

LibusbComm::LibusbComm(const UsbTmcParams &params, std::unique_ptr<UsbTmcLink> link,
                       QObject *parent)
    : AbstractUsbTmcCommunication(params, parent), m_link(std::move(link))
{
}

LibusbComm::~LibusbComm() = default;

bool LibusbComm::connectDevice()
{
    // A link given to the constructor is moved into the device here, so m_link is empty
    // afterwards; m_device keeps this choice from being made again.
    if (!m_device) {
        if (m_link)
            m_device = new UsbTmcDevice(std::move(m_link), this);
        else
            m_device = new UsbTmcDevice(usbTmcParams.vendorId, usbTmcParams.productId,
                                        usbTmcParams.serialNumber, this);
    }
    m_lossReported = false;
    return m_device->open();
}

bool LibusbComm::disconnectDevice()
{
    if (!m_device)
        return false;
    m_device->close();
    return true;
}

QString LibusbComm::lastError()
{
    return m_device ? QString("") : QStringLiteral("Not Initialized");
}

QByteArray LibusbComm::readAll()
{
    if (!m_device)
        return {};
    const QByteArray bytes = m_device->read(0);
    // Empty can simply mean that nothing has arrived, so isGone() decides.
    if (bytes.isEmpty())
        reportIfGone();
    return bytes;
}

void LibusbComm::write(const QByteArray &data)
{
    const bool written = m_device && m_device->write(data) >= 0;
    setWriteSucceeded(written);
    if (!written && m_device)
        reportIfGone();
}

void LibusbComm::reportIfGone()
{
    // exchange() tests and sets in one step: only the first caller after a connect gets false and
    // emits.
    if (!m_device->isGone() || m_lossReported.exchange(true))
        return;
    emit connectionLost(UsbTmcDevice::errorText(LIBUSB_ERROR_NO_DEVICE));
}
