/*
 * Finds a USBTMC interface through libusb, claims it and moves raw bytes over its endpoints;
 * message headers are left to the caller. open() scans the bus into a list of candidates and
 * leaves behind the handle and m_interface that bulkOut(), bulkIn() and controlTransfer() work on,
 * which return -1 while there is no handle. A transfer that reaches libusb stores its outcome in
 * m_lastTransferCode, from which deviceGone() answers, while m_lastErrorCode concerns opening
 * only. The static device search runs on a short-lived context and needs no link object.
 */
#include "link/usb/libusblink.h"

#include <QDebug>
#include <QVector>

#include <libusb.h>

namespace {
constexpr quint8 kUsbTmcClass = 0xFE;
constexpr quint8 kUsbTmcSubClass = 0x03;
constexpr quint8 kUsb488Protocol = 1;
constexpr int kSerialBufferSize = 256;

struct Candidate
{
    // Holds no reference of its own: the pointer is valid only until open() frees the device list.
    libusb_device *device;
    UsbTmcInterfaceInfo interface;
};
} // namespace

// The error code starts as "no device", so lastErrorCode() has a fitting answer when a scan ends
// without a candidate.
LibusbLink::LibusbLink(quint16 vendorId, quint16 productId, const QString &serialNumber)
    : m_vendorId(vendorId), m_productId(productId), m_serialNumber(serialNumber),
      m_lastErrorCode(LIBUSB_ERROR_NO_DEVICE)
{
    // A null m_context marks the failed init. open() and listDevices() test it first, because
    // libusb would take null to mean its default context.
    if (libusb_init(&m_context) != LIBUSB_SUCCESS) {
        qWarning() << "libusb init failed.";
        m_context = nullptr;
    }
}

LibusbLink::~LibusbLink()
{
    // The handle belongs to the context, so it has to be closed before libusb_exit().
    close();
    if (m_context)
        libusb_exit(m_context);
}

UsbTmcInterfaceInfo LibusbLink::findUsbTmcInterface(const libusb_config_descriptor &config)
{
    // Stays at number -1 when nothing matches, which open() takes as "not a USBTMC device".
    UsbTmcInterfaceInfo info;
    for (int i = 0; i < config.bNumInterfaces; ++i) {
        const libusb_interface &interface = config.interface[i];
        if (interface.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor &setting = interface.altsetting[0];
        if (setting.bInterfaceClass != kUsbTmcClass ||
            setting.bInterfaceSubClass != kUsbTmcSubClass)
            continue;
        info.number = setting.bInterfaceNumber;
        // Every protocol other than USB488 is folded to 0.
        info.protocol = setting.bInterfaceProtocol == kUsb488Protocol ? 1 : 0;
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor &endpoint = setting.endpoint[e];
            // Address 0x82 gives number 2 with the IN bit set, so it is stored as bulkIn = 2; the
            // direction bit is put back when a transfer starts. If several endpoints share a kind
            // and direction, the last one wins.
            const int number = endpoint.bEndpointAddress & 0x0F;
            const int kind = endpoint.bmAttributes & 0x03;
            if (kind == LIBUSB_TRANSFER_TYPE_BULK) {
                if (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN)
                    info.bulkIn = number;
                else
                    info.bulkOut = number;
            } else if (kind == LIBUSB_TRANSFER_TYPE_INTERRUPT) {
                info.interruptIn = number;
            }
        }
        // The first matching interface settles the search, even if its endpoints are incomplete;
        // the missing ones stay at -1 and the bulk calls refuse them.
        break;
    }
    return info;
}

QString LibusbLink::readSerialNumber(libusb_device_handle *handle, quint8 serialIndex)
{
    // In USB descriptors string index 0 means that there is no such string.
    if (serialIndex == 0)
        return QString();
    unsigned char text[kSerialBufferSize] = {};
    // One byte less than the buffer is offered, so the last zero stays as a terminator.
    const int n = libusb_get_string_descriptor_ascii(handle, serialIndex, text, sizeof(text) - 1);
    if (n <= 0)
        return QString();
    // The length stops at the first zero byte, so a serial number padded with zeros still compares
    // equal to the plain text.
    return QString::fromUtf8(reinterpret_cast<const char *>(text),
                             qstrnlen(reinterpret_cast<const char *>(text), n));
}

bool LibusbLink::open()
{
    if (!m_context)
        return false;
    // Reopening drops the earlier handle first; otherwise the libusb_open() below would overwrite
    // it and leak it.
    close();
    m_interface = UsbTmcInterfaceInfo();
    // Forgets a loss seen on the previous connection, or deviceGone() would stay true after a
    // successful reopen.
    m_lastTransferCode = 0;

    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    if (count <= 0) {
        if (list)
            libusb_free_device_list(list, 1);
        return false;
    }

    QVector<Candidate> candidates;
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device *device = list[i];
        libusb_device_descriptor descriptor;
        // A device whose descriptor cannot be read ends the scan.
        if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS)
            break;
        if (m_vendorId != 0 && m_vendorId != descriptor.idVendor)
            continue;
        if (m_productId != 0 && m_productId != descriptor.idProduct)
            continue;
        if (!m_serialNumber.isEmpty()) {
            libusb_device_handle *probe = nullptr;
            // A device that cannot be opened here stays in the scan without the
            // serial comparison; opening it as a candidate reports the cause.
            if (libusb_open(device, &probe) == LIBUSB_SUCCESS) {
                const QString serial = readSerialNumber(probe, descriptor.iSerialNumber);
                libusb_close(probe);
                if (serial != m_serialNumber)
                    continue;
            }
        }
        libusb_config_descriptor *config = nullptr;
        if (libusb_get_config_descriptor(device, 0, &config) != LIBUSB_SUCCESS)
            break;
        // The result is a copy of plain numbers, so the descriptor can be freed right away.
        const UsbTmcInterfaceInfo interface = findUsbTmcInterface(*config);
        libusb_free_config_descriptor(config);
        if (interface.number >= 0)
            candidates.append({device, interface});
    }

    // A candidate that refuses to open leaves its libusb code for lastErrorCode(), and the next
    // one is tried. The first that opens ends the loop.
    for (const Candidate &candidate : candidates) {
        const int rc = libusb_open(candidate.device, &m_handle);
        if (rc != LIBUSB_SUCCESS) {
            m_handle = nullptr;
            m_lastErrorCode = rc;
            qWarning() << "Can not open the device." << rc;
            continue;
        }
        // Where the platform's own USBTMC driver holds the interface it has to
        // let go before the claim; detaching is not supported everywhere.
        if (libusb_kernel_driver_active(m_handle, candidate.interface.number) == 1)
            libusb_detach_kernel_driver(m_handle, candidate.interface.number);
        if (libusb_claim_interface(m_handle, candidate.interface.number) != LIBUSB_SUCCESS) {
            qWarning() << "Can not claim the interface.";
            // Without the claim the handle is of no use; setting it to null is also what makes
            // open() return false.
            libusb_close(m_handle);
            m_handle = nullptr;
        } else {
            m_interface = candidate.interface;
        }
        break;
    }

    // Drops the list's reference on each device. An opened handle keeps its own reference, so the
    // chosen device survives, but the candidates must not be used from here on.
    libusb_free_device_list(list, 1);
    return m_handle != nullptr;
}

void LibusbLink::close()
{
    // Makes a second close() harmless, as when the destructor follows an explicit one.
    if (!m_handle)
        return;
    // The release needs a live handle, so it comes before libusb_close().
    libusb_release_interface(m_handle, m_interface.number);
    libusb_close(m_handle);
    m_handle = nullptr;
}

bool LibusbLink::deviceGone() const
{
    return m_lastTransferCode == LIBUSB_ERROR_NO_DEVICE;
}

int LibusbLink::bulkOut(const uchar *data, int length)
{
    if (!m_handle || m_interface.bulkOut < 0)
        return -1;
    int moved = 0;
    // For OUT the direction bit is clear, so the bare endpoint number is already the address.
    // libusb has one signature for both directions, hence the cast; OUT data is only read.
    const int rc = libusb_bulk_transfer(m_handle, static_cast<unsigned char>(m_interface.bulkOut),
                                        const_cast<uchar *>(data), length, &moved, m_timeoutMs);
    m_lastTransferCode = rc;
    // A time-out counts as failure here even when some bytes were moved, unlike in bulkIn().
    return rc == LIBUSB_SUCCESS ? moved : -1;
}

int LibusbLink::bulkIn(uchar *data, int length)
{
    if (!m_handle || m_interface.bulkIn < 0)
        return -1;
    int moved = 0;
    // The IN bit turns endpoint number 2 back into address 0x82.
    const int rc = libusb_bulk_transfer(
        m_handle, static_cast<unsigned char>(m_interface.bulkIn | LIBUSB_ENDPOINT_IN), data, length,
        &moved, m_timeoutMs);
    m_lastTransferCode = rc;
    // A transfer that ends on a packet boundary without a zero-length packet
    // runs into the time-out with its bytes already received.
    if (rc == LIBUSB_SUCCESS || (rc == LIBUSB_ERROR_TIMEOUT && moved > 0))
        return moved;
    return -1;
}

int LibusbLink::controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index,
                                uchar *data, int length)
{
    if (!m_handle)
        return -1;
    const int rc = libusb_control_transfer(m_handle, requestType, request, value, index, data,
                                           static_cast<quint16>(length), m_timeoutMs);
    // libusb returns the byte count on success; it is reduced to 0 so that the stored value is
    // either a success or an error code.
    m_lastTransferCode = rc < 0 ? rc : 0;
    return rc < 0 ? -1 : length;
}

QList<UsbDeviceEntry> LibusbLink::listDevices(quint16 vendorId, quint16 productId) const
{
    if (!m_context)
        return {};
    return listDevices(m_context, vendorId, productId);
}

QList<UsbDeviceEntry> LibusbLink::findDevices(quint16 vendorId, quint16 productId)
{
    libusb_context *context = nullptr;
    if (libusb_init(&context) != LIBUSB_SUCCESS) {
        qWarning() << "libusb init failed.";
        return {};
    }
    // The entries own their strings, so they outlive the context released next.
    const QList<UsbDeviceEntry> entries = listDevices(context, vendorId, productId);
    libusb_exit(context);
    return entries;
}

QList<UsbDeviceEntry> LibusbLink::listDevices(libusb_context *context, quint16 vendorId,
                                              quint16 productId)
{
    QList<UsbDeviceEntry> entries;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    // A negative count, libusb's error return, skips the loop and yields an empty list.
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor;
        if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS)
            continue;
        // Ids must match exactly; zero is no wildcard here as it is in open().
        if (descriptor.idVendor != vendorId || descriptor.idProduct != productId)
            continue;
        libusb_device_handle *handle = nullptr;
        // Without permission the device cannot be opened and is not listed.
        if (libusb_open(list[i], &handle) != LIBUSB_SUCCESS)
            continue;
        // The serial number can only be read through an open handle. UsbComm::connectDevice()
        // picks the libusb backend by this driver text.
        entries.append({vendorId, productId, readSerialNumber(handle, descriptor.iSerialNumber),
                        QStringLiteral("WINUSB")});
        libusb_close(handle);
    }
    if (list)
        libusb_free_device_list(list, 1);
    return entries;
}
