/*
 * Exchanges USBTMC messages over a UsbTmcLink. read() sends one request per transfer and
 * readTransfer() accepts only a reply that answers that request's tag, until the end of the
 * message or the limit is reached. d->lock is held for a whole write() or read(), so another
 * thread's transfers cannot get between a request and its reply. query() and readLine() are built
 * on those calls and must run without the lock, which is not recursive.
 */
#include "link/usb/usbtmcdevice.h"

#include "link/usb/libusblink.h"
#include "link/usb/usbtmcdeviceprivate.h"

#include <QDebug>

namespace {
constexpr int kDefaultReadLimit = 2048;
// Transfers that answer an earlier request (one whose reply came too late) or
// carry no valid header are dropped; a few of them are tolerated per request.
constexpr int kMaxDroppedTransfers = 4;
// readLine gives up after this many empty reads in a row (each costs up to the
// 500 ms transfer time-out).
constexpr int kMaxEmptyLineReads = 6;

int alignedTo4(int n)
{
    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
    return (n + 3) & ~3;
}
} // namespace

UsbTmcDevice::UsbTmcDevice(quint16 vendorId, quint16 productId, const QString &serialNumber,
                           QObject *parent)
    : QObject(parent), d(std::make_unique<UsbTmcDevicePrivate>(
                           std::make_unique<LibusbLink>(vendorId, productId, serialNumber), this)),
      m_vendorId(vendorId), m_productId(productId)
{
}

UsbTmcDevice::UsbTmcDevice(QObject *parent) : UsbTmcDevice(0, 0, QString(), parent) {}

UsbTmcDevice::UsbTmcDevice(std::unique_ptr<UsbTmcLink> link, QObject *parent)
    : QObject(parent), d(std::make_unique<UsbTmcDevicePrivate>(std::move(link), this))
{
}

UsbTmcDevice::~UsbTmcDevice()
{
    close();
}

bool UsbTmcDevice::open()
{
    std::unique_lock<std::mutex> locker(d->lock);
    // Opening a device that is already open reports false and leaves the connection untouched.
    if (d->open)
        return false;
    if (!d->openDevice())
        return false;
    d->interfaceProtocol = d->link->interfaceProtocol();
    // Missing capabilities are only logged; the device still counts as open.
    if (!d->getCapabilities())
        qWarning() << "Get Capabilities failed.";
    d->open = true;
    return true;
}

void UsbTmcDevice::close()
{
    std::unique_lock<std::mutex> locker(d->lock);
    if (d->open)
        d->closeDevice();
    d->open = false;
}

bool UsbTmcDevice::isOpen() const
{
    std::unique_lock<std::mutex> locker(d->lock);
    return d->open;
}

bool UsbTmcDevice::isGone() const
{
    std::unique_lock<std::mutex> locker(d->lock);
    return d->link->deviceGone();
}

qint64 UsbTmcDevice::write(const QByteArray &data)
{
    std::unique_lock<std::mutex> locker(d->lock);
    // Empty data is refused rather than sent as an empty message, and query() then skips its read.
    if (!d->open || data.isEmpty())
        return -1;
    const int moved = d->bulkOut(UsbTmcDevicePrivate::buildMessageOut(d->nextTag(), data, 0x01));
    return moved < 0 ? -1 : moved;
}

QByteArray UsbTmcDevice::read(int maxLength)
{
    std::unique_lock<std::mutex> locker(d->lock);
    if (!d->open)
        return {};
    // Zero asks for the default limit; a negative length yields an empty result.
    const int limit = maxLength == 0 ? kDefaultReadLimit : maxLength;
    if (limit <= 0)
        return {};

    QByteArray result;
    // A failure after some transfers keeps what they brought: the rest of the
    // reply is requested by the next read.
    while (result.size() < limit) {
        // With a limit of 2048 and 100 bytes received so far, the next request asks for 1948.
        const int remaining = limit - result.size();
        // Each request gets its own tag, which is how a late reply to an earlier one is told
        // apart.
        const quint8 tag = d->nextTag();
        const QByteArray request =
            UsbTmcDevicePrivate::buildRequestIn(tag, static_cast<quint32>(remaining), -1);
        if (d->bulkOut(request) <= 0)
            break;
        QByteArray message;
        bool endOfMessage = false;
        const TransferResult transfer = readTransfer(tag, remaining, &message, &endOfMessage);
        // Appended before the outcome is tested, because a partial transfer brings bytes too.
        result += message;
        // An empty message also ends the loop, since asking again with nothing gained might never
        // finish.
        if (transfer != TransferResult::Complete || endOfMessage || message.isEmpty())
            break;
    }
    return result;
}

// Reads the reply to one request. Failed leaves both outputs untouched, Partial delivers the bytes
// that came before the transfer broke off, and Complete also sets the end-of-message flag.
UsbTmcDevice::TransferResult UsbTmcDevice::readTransfer(quint8 tag, int remaining,
                                                        QByteArray *message, bool *endOfMessage)
{
    // Room for the alignment bytes too, so a device that pads its transfer does
    // not overflow the buffer.
    const int room = UsbTmcDevicePrivate::HeaderSize + alignedTo4(remaining);
    QByteArray buffer(room, '\0');
    uchar *data = reinterpret_cast<uchar *>(buffer.data());

    // Reads five transfers at most: the four that may be dropped and one more.
    for (int dropped = 0; dropped <= kMaxDroppedTransfers; ++dropped) {
        const int n = d->bulkIn(data, room);
        // Covers both a failed transfer, which is negative, and one too short to hold a header.
        if (n < UsbTmcDevicePrivate::HeaderSize)
            return TransferResult::Failed;
        UsbTmcReplyHeader header;
        QByteArray bytes;
        // Parses a copy of the received bytes, so the continuation below can reuse the buffer.
        UsbTmcDevicePrivate::parseHeader(QByteArray(buffer.constData(), n), &header, &bytes);
        if (!UsbTmcDevicePrivate::answers(header, tag))
            continue;
        // Caps the size the device states at what was asked for. Comparing as unsigned keeps a
        // huge value from turning negative: 0xFFFFFFFF against 2048 gives 2048.
        const int wanted = static_cast<int>(qMin<quint32>(header.transferSize, remaining));
        // Cuts off the alignment bytes after the payload.
        bytes.truncate(wanted);
        // The device may end a transfer early with a short packet and send the
        // rest of it in the next one.
        while (bytes.size() < wanted) {
            // A continuation carries no header, so its data starts at the front of the buffer.
            const int more = d->bulkIn(data, alignedTo4(wanted - bytes.size()));
            if (more <= 0) {
                *message = bytes;
                return TransferResult::Partial;
            }
            // With 10 bytes wanted and 7 present, 4 are requested and only 3 appended; the fourth
            // is padding.
            bytes.append(buffer.constData(), qMin(more, wanted - bytes.size()));
        }
        *message = bytes;
        *endOfMessage = header.endOfMessage();
        return TransferResult::Complete;
    }
    return TransferResult::Failed;
}

QByteArray UsbTmcDevice::query(const QByteArray &data)
{
    if (write(data) < 0)
        return {};
    // The reply is limited to the default read size; whatever exceeds it is left for a further
    // read().
    return read(0);
}

void UsbTmcDevice::readLine()
{
    m_lineBuffer.clear();
    int emptyReads = 0;
    while (emptyReads < kMaxEmptyLineReads) {
        const QByteArray chunk = read(0);
        if (chunk.isEmpty()) {
            // A closed device returns empty reads at once, so there is no point in using up the
            // allowance.
            if (!isOpen())
                break;
            ++emptyReads;
            continue;
        }
        // Only consecutive empty reads count, so a line that arrives slowly is not cut off.
        emptyReads = 0;
        m_lineBuffer += chunk;
        if (m_lineBuffer.endsWith('\n') || m_lineBuffer.endsWith('\r'))
            break;
    }
    // Text without a line end is announced as well once the reads run dry; with nothing received
    // there is no signal.
    if (!m_lineBuffer.isEmpty())
        emit readyRead();
}

QByteArray UsbTmcDevice::takeBuffer()
{
    QByteArray taken;
    // Leaves the line buffer empty, so the same line is not handed out twice.
    taken.swap(m_lineBuffer);
    return taken;
}

int UsbTmcDevice::interfaceProtocol() const
{
    std::unique_lock<std::mutex> locker(d->lock);
    return d->interfaceProtocol;
}

bool UsbTmcDevice::isTalkOnly() const
{
    std::unique_lock<std::mutex> locker(d->lock);
    return d->capabilities.talkOnly;
}

bool UsbTmcDevice::isListenOnly() const
{
    std::unique_lock<std::mutex> locker(d->lock);
    return d->capabilities.listenOnly;
}

QString UsbTmcDevice::errorString() const
{
    std::unique_lock<std::mutex> locker(d->lock);
    // With LibusbLink this is the code of the last failed open, not that of a failed transfer.
    return errorText(d->link->lastErrorCode());
}

QString UsbTmcDevice::errorText(int libusbCode)
{
    // The cases are libusb's error codes. Success and unknown codes give a null string, so callers
    // can test for an empty text.
    switch (libusbCode) {
    case -1:
        return tr("输入/输出错误");
    case -2:
        return tr("无效参数");
    case -3:
        return tr("权限不足");
    case -4:
        return tr("找不到此类设备");
    case -5:
        return tr("实体未找到");
    case -6:
        return tr("资源正忙");
    case -7:
        return tr("操作超时");
    case -8:
        return tr("溢出");
    case -9:
        return tr("管道错误");
    case -10:
        return tr("系统调用被中断");
    case -11:
        return tr("内存不足");
    case -12:
        return tr("此操作不支持或在此平台上未实现");
    case -99:
        return tr("其他错误");
    default:
        return QString();
    }
}

QList<UsbDeviceEntry> UsbTmcDevice::deviceList() const
{
    // Searches on a separate context with the ids given at construction, so it neither takes the
    // lock nor needs an open device.
    return LibusbLink::findDevices(m_vendorId, m_productId);
}

QList<UsbDeviceEntry> UsbTmcDevice::findDevices(quint16 vendorId, quint16 productId)
{
    return LibusbLink::findDevices(vendorId, productId);
}
