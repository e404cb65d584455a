/*
 * Plays the device end of USBTMC in memory, behind a link object that forwards the host's
 * transfers to the instrument. bulkOut() either collects command bytes, whose reply lands in
 * m_output, or takes a request for data, which moves reply bytes from m_output into m_inQueue as a
 * framed transfer. bulkIn() reads from m_inQueue alone, so no reply arrives without a request. One
 * mutex guards the buffers and counters; unpluggedLocked() and makeTransfer() leave the locking to
 * their caller.
 */
#include "fakeusbtmcinstrument.h"

#include <QtEndian>

#include <cstring>

// Holds a plain pointer, so the instrument has to outlive each link it made.
class FakeUsbTmcInstrument::Link : public UsbTmcLink
{
public:
    explicit Link(FakeUsbTmcInstrument *instrument) : m_instrument(instrument) {}

    bool open() override { return m_instrument->open(); }
    void close() override { m_instrument->close(); }
    int bulkOut(const uchar *data, int length) override
    {
        return m_instrument->bulkOut(data, length);
    }
    int bulkIn(uchar *data, int length) override { return m_instrument->bulkIn(data, length); }
    int controlTransfer(quint8 requestType, quint8 request, quint16, quint16 index, uchar *data,
                        int length) override
    {
        return m_instrument->controlTransfer(requestType, request, index, data, length);
    }
    int interfaceNumber() const override { return 0; }
    int interfaceProtocol() const override { return m_instrument->protocol; }
    bool deviceGone() const override { return m_instrument->isUnplugged(); }
    int lastErrorCode() const override
    {
        return m_instrument->openSucceeds ? -4 : m_instrument->openErrorCode;
    }

private:
    FakeUsbTmcInstrument *m_instrument;
};

FakeUsbTmcInstrument::FakeUsbTmcInstrument() = default;

std::unique_ptr<UsbTmcLink> FakeUsbTmcInstrument::createLink()
{
    return std::make_unique<Link>(this);
}

// The bytes wait in m_output until the host's next request and follow any reply still waiting
// there.
void FakeUsbTmcInstrument::queueReply(const QByteArray &bytes)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_output += bytes;
}

QList<FakeUsbTmcInstrument::OutMessage> FakeUsbTmcInstrument::outMessages() const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_outMessages;
}

QList<QByteArray> FakeUsbTmcInstrument::commands() const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_commands;
}

int FakeUsbTmcInstrument::bulkInCount() const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_bulkInCount;
}

bool FakeUsbTmcInstrument::isOpen() const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_open;
}

bool FakeUsbTmcInstrument::isUnplugged() const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return unpluggedLocked();
}

// std::mutex is not recursive, hence this variant without a lock. A negative limit disables the
// fault; 0 means unplugged from the start.
bool FakeUsbTmcInstrument::unpluggedLocked() const
{
    return unplugAfterCommands >= 0 && m_commands.size() >= unplugAfterCommands;
}

bool FakeUsbTmcInstrument::open()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_open = openSucceeds;
    return m_open;
}

void FakeUsbTmcInstrument::close()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_open = false;
}

int FakeUsbTmcInstrument::bulkOut(const uchar *data, int length)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (!m_open || length < 12 || unpluggedLocked())
        return -1;
    OutMessage m;
    m.msgId = data[0];
    m.bTag = data[1];
    m.bTagInverse = data[2];
    m.transferSize = qFromLittleEndian<quint32>(data + 4);
    m.attributes = data[8];
    m.totalLength = length;
    // Alignment bytes stay out of the payload: a TransferSize of 6 in a 20-byte message keeps 6 of
    // the 8 bytes after the header.
    if (m.msgId == 1)
        m.payload = QByteArray(reinterpret_cast<const char *>(data + 12),
                               qMin<int>(static_cast<int>(m.transferSize), length - 12));
    m_outMessages.append(m);

    if (m.msgId == 1) {
        m_pendingCommand += m.payload;
        // A command may span several messages; the one with bit 0 set completes it.
        if (m.attributes & 0x01) {
            m_commands.append(m_pendingCommand);
            // Runs with m_mutex held, so the responder must not call the instrument's locking
            // methods, such as queueReply().
            if (responder)
                m_output += responder(m_pendingCommand);
            m_pendingCommand.clear();
        }
    } else if (m.msgId == 2) {
        // The instrument answers a request only when it has something to say;
        // otherwise the host's bulk-IN runs into its time-out.
        while (staleTransfersToSend > 0) {
            --staleTransfersToSend;
            // A request tagged 5 gets a leftover tagged 4, with 0xFB as its inverse, queued ahead
            // of the real answer.
            const quint8 oldTag = static_cast<quint8>(m.bTag - 1);
            QByteArray stale(12, '\0');
            stale[0] = 2;
            stale[1] = static_cast<char>(oldTag);
            stale[2] = static_cast<char>(~oldTag);
            qToLittleEndian<quint32>(4, stale.data() + 4);
            stale[8] = 1;
            stale += "OLD\n";
            m_inQueue.append(stale);
        }
        if (!m_output.isEmpty())
            m_inQueue.append(makeTransfer(m.bTag, m.transferSize));
    }
    return length;
}

// Cuts one transfer from the front of m_output and leaves the rest for later requests. With a
// limit of 4, a 10-byte reply goes out as 4, 4 and 2 bytes over three requests, and just the last
// carries the end flag.
QByteArray FakeUsbTmcInstrument::makeTransfer(quint8 bTag, quint32 maxBytes)
{
    int n = qMin<int>(m_output.size(), static_cast<int>(maxBytes));
    if (maxMessageBytesPerTransfer > 0)
        n = qMin(n, maxMessageBytesPerTransfer);
    const QByteArray message = m_output.left(n);
    m_output.remove(0, n);

    QByteArray transfer(12, '\0');
    transfer[0] = 2;
    transfer[1] = static_cast<char>(bTag);
    transfer[2] = static_cast<char>(~bTag);
    qToLittleEndian<quint32>(static_cast<quint32>(n), transfer.data() + 4);
    transfer[8] = m_output.isEmpty() ? 1 : 0;
    transfer += message;
    const int padding = (4 - n % 4) % 4;
    transfer += QByteArray(padding, dirtyPadding ? '#' : '\0');
    return transfer;
}

int FakeUsbTmcInstrument::bulkIn(uchar *data, int length)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // Counted before the checks, so failed reads count too and the first is number 1; a
    // failBulkInNumber of 0 therefore matches none.
    ++m_bulkInCount;
    if (!m_open || m_inQueue.isEmpty() || m_bulkInCount == failBulkInNumber
        || unpluggedLocked())
        return -1;
    QByteArray &transfer = m_inQueue.first();
    const int piece =
        bulkInPieceSize > 0 ? qMin(bulkInPieceSize, transfer.size()) : transfer.size();
    // More bytes than the host made room for is an overflow on a real bus.
    if (piece > length && bulkInPieceSize == 0)
        return -1;
    // With a piece size set, a small host buffer shortens the piece instead of failing the read,
    // and the remainder stays first in the queue.
    const int n = qMin(piece, length);
    std::memcpy(data, transfer.constData(), static_cast<size_t>(n));
    transfer.remove(0, n);
    if (transfer.isEmpty())
        m_inQueue.removeFirst();
    return n;
}

int FakeUsbTmcInstrument::controlTransfer(quint8 requestType, quint8 request, quint16 index,
                                          uchar *data, int length)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (capabilitiesFail || requestType != 0xA1 || request != 7 || index != 0 || length != 24)
        return -1;
    std::memset(data, 0, 24);
    data[0] = 1;    // status success
    data[4] = 0x02; // talk-only
    data[5] = 0x01; // TermChar
    data[14] = 0x07;
    data[15] = 0x0F;
    return length;
}
