#pragma once

#include "link/usb/usbtmclink.h"

#include <QByteArray>

#include <memory>
#include <mutex>

class UsbTmcDevice;

// Header of a bulk-IN transfer (DEV_DEP_MSG_IN).
struct UsbTmcReplyHeader
{
    quint8 msgId = 0;
    quint8 bTag = 0;
    quint8 bTagInverse = 0;
    quint32 transferSize = 0;
    quint8 attributes = 0;

    bool endOfMessage() const { return attributes & 0x01; }
};

// What GET_CAPABILITIES reported; the USB488 flags only for a USB488 interface.
struct UsbTmcCapabilities
{
    bool indicatorPulse = false;
    bool talkOnly = false;
    bool listenOnly = false;
    bool termChar = false;
    bool usb4882 = false;
    bool remoteLocal = false;
    bool trigger = false;
    bool scpi = false;
    bool sr1 = false;
    bool rl1 = false;
    bool dt1 = false;
};

// State and message framing of a UsbTmcDevice. `lock` serialises every
// transaction: the communication thread writes while the USB read worker
// reads, and both advance the one bTag counter and use the one handle.
class UsbTmcDevicePrivate
{
public:
    static constexpr int HeaderSize = 12;
    static constexpr quint8 DevDepMsgOut = 1;
    static constexpr quint8 RequestDevDepMsgIn = 2;
    static constexpr quint8 DevDepMsgIn = 2;

    UsbTmcDevicePrivate(std::unique_ptr<UsbTmcLink> link, UsbTmcDevice *owner);

    // Header, the message unchanged, zero bytes up to a multiple of 4.
    static QByteArray buildMessageOut(quint8 bTag, const QByteArray &message, quint8 attributes);
    // termChar -1 requests without a termination character.
    static QByteArray buildRequestIn(quint8 bTag, quint32 transferSize, int termChar);
    // False when the transfer is shorter than a header. The message bytes are
    // those after the header, no more than the header's TransferSize: the
    // alignment padding is not part of the message.
    static bool parseHeader(const QByteArray &transfer, UsbTmcReplyHeader *header,
                            QByteArray *message);
    // Whether a reply header answers the request that carried `bTag`.
    static bool answers(const UsbTmcReplyHeader &header, quint8 bTag);

    // Advances the counter: 1 after 255, never 0.
    quint8 nextTag();
    bool getCapabilities();

    // Finds, opens and claims the instrument's USBTMC interface.
    bool openDevice();
    int bulkOut(const QByteArray &data);
    int bulkIn(uchar *data, int length);
    int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index,
                        uchar *data, int length);
    void closeDevice();

    std::unique_ptr<UsbTmcLink> link;
    std::mutex lock;
    bool open = false;
    int interfaceProtocol = 0;
    UsbTmcCapabilities capabilities;
    quint8 bTag = 0;
    int timeout = 500;
    UsbTmcDevice *owner;
};
