#include "link/usb/libusbcomm.h"

#include "link/usb/usbtmcdevice.h"
#include "link/usb/usbtmclink.h"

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
    if (!m_device) {
        if (m_link)
            m_device = new UsbTmcDevice(std::move(m_link), this);
        else
            m_device = new UsbTmcDevice(usbTmcParams.vendorId, usbTmcParams.productId,
                                        usbTmcParams.serialNumber, this);
    }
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
    return m_device ? m_device->read(0) : QByteArray();
}

void LibusbComm::write(const QByteArray &data)
{
    setWriteSucceeded(m_device && m_device->write(data) >= 0);
}
