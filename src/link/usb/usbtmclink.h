#pragma once

#include <QtGlobal>

// The USB side of a USBTMC device: finding and claiming the interface and
// moving bytes over its endpoints. The message logic above it never calls
// libusb itself, so it can run against a device simulated in memory.
class UsbTmcLink
{
public:
    virtual ~UsbTmcLink() = default;

    // Finds, opens and claims the instrument's USBTMC interface; true when
    // transfers can run.
    virtual bool open() = 0;
    // Releases the interface and closes the device; harmless when closed.
    virtual void close() = 0;
    // Bytes moved, or -1 on a USB error (a time-out included).
    virtual int bulkOut(const uchar *data, int length) = 0;
    virtual int bulkIn(uchar *data, int length) = 0;
    // Control transfer; the requested length on success, or -1.
    virtual int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index,
                                uchar *data, int length) = 0;
    // Number of the claimed interface, -1 while none.
    virtual int interfaceNumber() const = 0;
    // 1 when the claimed interface is USB488, else 0.
    virtual int interfaceProtocol() const = 0;
    // libusb error code of the last failed open; LIBUSB_ERROR_NO_DEVICE before any.
    virtual int lastErrorCode() const = 0;
    // Whether the last failed transfer failed because the device is no longer
    // there (unplugged, switched off), as opposed to a time-out or a stall.
    virtual bool deviceGone() const { return false; }
};
