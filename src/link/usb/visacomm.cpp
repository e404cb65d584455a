/*
 * Adapts a Visa object to the USB communication interface; the object is created at the first
 * connect and kept across disconnects, so reconnecting reopens the same one.
 */
#include "link/usb/visacomm.h"

#include "link/usb/visa.h"

VisaComm::VisaComm(const UsbTmcParams &params, QObject *parent)
    : AbstractUsbTmcCommunication(params, parent)
{
}

bool VisaComm::connectDevice()
{
    if (!m_visa)
        m_visa = new Visa(usbTmcParams.vendorId, usbTmcParams.productId, usbTmcParams.serialNumber,
                          this);
    if (!m_visa->open())
        return false;
    // Connecting again reuses m_visa; without the unique flag each reconnect would make readyRead
    // arrive once more.
    connect(m_visa, &Visa::readyRead, this, &VisaComm::readyRead, Qt::UniqueConnection);
    return true;
}

bool VisaComm::disconnectDevice()
{
    if (!m_visa)
        return false;
    m_visa->close();
    return true;
}

QString VisaComm::lastError()
{
    return m_visa ? QString("") : QStringLiteral("Not Initialized");
}

QByteArray VisaComm::readAll()
{
    return m_visa ? m_visa->read() : QByteArray();
}

void VisaComm::write(const QByteArray &data)
{
    setWriteSucceeded(m_visa && m_visa->write(data));
}
