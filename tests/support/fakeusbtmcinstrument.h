#pragma once

#include "link/usb/usbtmclink.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <mutex>

// An instrument on the far side of a USBTMC link, in memory. It decodes the
// bulk-OUT messages the host sends, answers commands through `responder` and
// delivers the replies as DEV_DEP_MSG_IN transfers the way a device does:
// header, message bytes, zero padding to a multiple of 4. Faults of real
// devices can be switched on. Thread safe: the host may write and read from
// two threads.
class FakeUsbTmcInstrument
{
public:
    struct OutMessage
    {
        quint8 msgId = 0;
        quint8 bTag = 0;
        quint8 bTagInverse = 0;
        quint32 transferSize = 0;
        quint8 attributes = 0;
        QByteArray payload; // the command bytes of a DEV_DEP_MSG_OUT
        int totalLength = 0;
    };

    // The answer to one complete command (empty: the command has none).
    std::function<QByteArray(const QByteArray &command)> responder;

    // --- faults and quirks ---
    bool openSucceeds = true;
    int openErrorCode = -3; // reported by lastErrorCode() when opening fails
    int protocol = 1;
    bool capabilitiesFail = false;
    // The device sends at most this many message bytes per transfer; the
    // rest of the reply follows after the next request. 0: no limit.
    int maxMessageBytesPerTransfer = 0;
    // Each transfer reaches the host in pieces of this many bytes, as a
    // transfer ended early by a short packet does. 0: in one piece.
    int bulkInPieceSize = 0;
    // Before the next answer, a transfer for an older request is delivered.
    int staleTransfersToSend = 0;
    // Non-zero padding after the message, which TransferSize excludes.
    bool dirtyPadding = false;
    // The bulk-IN with this 1-based number fails (-1).
    int failBulkInNumber = 0;
    // The device is unplugged once it received this many commands (-1:
    // never); from then on every transfer fails and the link says so.
    int unplugAfterCommands = -1;

    FakeUsbTmcInstrument();

    // The link handed to the host; it shares this instrument.
    std::unique_ptr<UsbTmcLink> createLink();

    void queueReply(const QByteArray &bytes);
    QList<OutMessage> outMessages() const;
    QList<QByteArray> commands() const;
    int bulkInCount() const;
    bool isOpen() const;
    bool isUnplugged() const;

private:
    class Link;
    friend class Link;

    bool open();
    void close();
    // isUnplugged() for callers that hold m_mutex already.
    bool unpluggedLocked() const;
    int bulkOut(const uchar *data, int length);
    int bulkIn(uchar *data, int length);
    int controlTransfer(quint8 requestType, quint8 request, quint16 index, uchar *data, int length);
    QByteArray makeTransfer(quint8 bTag, quint32 maxBytes);

    mutable std::mutex m_mutex;
    bool m_open = false;
    QByteArray m_pendingCommand;
    QByteArray m_output;         // reply bytes not yet sent
    QList<QByteArray> m_inQueue; // transfers (or their remaining pieces) ready for bulk-IN
    QList<OutMessage> m_outMessages;
    QList<QByteArray> m_commands;
    int m_bulkInCount = 0;
};
