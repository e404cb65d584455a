/*
 * Builds and takes apart the bulk messages of a USBTMC device and hands the finished bytes to the
 * link. A request gets its tag from nextTag(), is framed by one of the two builders and goes out
 * through bulkOut(); the reply is split by parseHeader() and matched to the request by answers().
 * Nothing here takes `lock`, so the caller must hold it over the whole exchange, because the tag
 * counter and the link are shared between threads.
 */
#include "link/usb/usbtmcdeviceprivate.h"

#include <QtEndian>

namespace {
constexpr quint8 kGetCapabilities = 7;
constexpr quint8 kClassInterfaceIn = 0xA1;
constexpr int kCapabilitiesLength = 24;

void putHeader(char *header, quint8 msgId, quint8 bTag, quint32 transferSize)
{
    header[0] = static_cast<char>(msgId);
    header[1] = static_cast<char>(bTag);
    header[2] = static_cast<char>(~bTag);
    header[3] = 0;
    // The size takes bytes 4 to 7, low byte first whatever the host's byte order. Bytes 8 to 11
    // are not touched, so the caller's buffer must already hold zeros there.
    qToLittleEndian<quint32>(transferSize, header + 4);
}

bool bit(quint8 byte, int n)
{
    return (byte >> n) & 1;
}
} // namespace

UsbTmcDevicePrivate::UsbTmcDevicePrivate(std::unique_ptr<UsbTmcLink> link, UsbTmcDevice *owner)
    : link(std::move(link)), owner(owner)
{
}

QByteArray UsbTmcDevicePrivate::buildMessageOut(quint8 bTag, const QByteArray &message,
                                                quint8 attributes)
{
    const int n = message.size();
    // The outer % 4 turns a padding of 4 into 0 for aligned messages. With n = 5 the padding is 3
    // and the transfer is 12 + 5 + 3 = 20 bytes; with n = 8 it is 0. The header still carries n
    // alone.
    const int padding = (4 - n % 4) % 4;
    QByteArray out(HeaderSize + n + padding, '\0');
    putHeader(out.data(), DevDepMsgOut, bTag, static_cast<quint32>(n));
    out[8] = static_cast<char>(attributes);
    memcpy(out.data() + HeaderSize, message.constData(), static_cast<size_t>(n));
    return out;
}

QByteArray UsbTmcDevicePrivate::buildRequestIn(quint8 bTag, quint32 transferSize, int termChar)
{
    QByteArray out(HeaderSize, '\0');
    putHeader(out.data(), RequestDevDepMsgIn, bTag, transferSize);
    // Character 0 is a valid terminator, so only a negative value means none.
    if (termChar >= 0) {
        out[8] = 0x02;
        out[9] = static_cast<char>(termChar);
    }
    return out;
}

bool UsbTmcDevicePrivate::parseHeader(const QByteArray &transfer, UsbTmcReplyHeader *header,
                                      QByteArray *message)
{
    if (transfer.size() < HeaderSize)
        return false;
    UsbTmcReplyHeader h;
    h.msgId = static_cast<quint8>(transfer[0]);
    h.bTag = static_cast<quint8>(transfer[1]);
    h.bTagInverse = static_cast<quint8>(transfer[2]);
    h.transferSize = qFromLittleEndian<quint32>(transfer.constData() + 4);
    h.attributes = static_cast<quint8>(transfer[8]);
    if (header)
        *header = h;
    if (message) {
        // The smaller of the two sizes wins: 20 bytes received with a TransferSize of 5 give 5
        // message bytes, with a TransferSize of 100 they give the 8 that are there. The comparison
        // is unsigned, so a huge TransferSize cannot turn negative in the cast.
        const quint32 received = static_cast<quint32>(transfer.size() - HeaderSize);
        *message = transfer.mid(HeaderSize, static_cast<int>(qMin(received, h.transferSize)));
    }
    return true;
}

bool UsbTmcDevicePrivate::answers(const UsbTmcReplyHeader &header, quint8 bTag)
{
    // ~bTag is computed as an int with its high bits set; without the cast back to quint8 the
    // comparison would never hold.
    return header.msgId == DevDepMsgIn && header.bTag == bTag &&
           header.bTagInverse == static_cast<quint8>(~bTag);
}

quint8 UsbTmcDevicePrivate::nextTag()
{
    bTag = bTag == 255 ? 1 : bTag + 1;
    return bTag;
}

bool UsbTmcDevicePrivate::getCapabilities()
{
    uchar answer[kCapabilitiesLength] = {};
    // The link reports -1 while no interface is claimed; the request then names interface 0.
    const int index = qMax(0, link->interfaceNumber());
    if (controlTransfer(kClassInterfaceIn, kGetCapabilities, 0, static_cast<quint16>(index), answer,
                        kCapabilitiesLength) < 0)
        return false;
    UsbTmcCapabilities c;
    c.indicatorPulse = bit(answer[4], 2);
    c.talkOnly = bit(answer[4], 1);
    c.listenOnly = bit(answer[4], 0);
    c.termChar = bit(answer[5], 0);
    // `interfaceProtocol` must be set before this call, otherwise the USB488 flags stay false.
    if (interfaceProtocol == 1) {
        c.usb4882 = bit(answer[14], 2);
        c.remoteLocal = bit(answer[14], 1);
        c.trigger = bit(answer[14], 0);
        c.scpi = bit(answer[15], 3);
        c.sr1 = bit(answer[15], 2);
        c.rl1 = bit(answer[15], 1);
        c.dt1 = bit(answer[15], 0);
    }
    // Stored only after a successful transfer, so a failed request leaves the earlier capabilities
    // in place.
    capabilities = c;
    return true;
}

// Opens the link only; `open` and `interfaceProtocol` are left as they were.
bool UsbTmcDevicePrivate::openDevice()
{
    return link->open();
}

int UsbTmcDevicePrivate::bulkOut(const QByteArray &data)
{
    return link->bulkOut(reinterpret_cast<const uchar *>(data.constData()), data.size());
}

int UsbTmcDevicePrivate::bulkIn(uchar *data, int length)
{
    return link->bulkIn(data, length);
}

int UsbTmcDevicePrivate::controlTransfer(quint8 requestType, quint8 request, quint16 value,
                                         quint16 index, uchar *data, int length)
{
    return link->controlTransfer(requestType, request, value, index, data, length);
}

void UsbTmcDevicePrivate::closeDevice()
{
    link->close();
}
