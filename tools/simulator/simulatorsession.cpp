/*
 * Turns the bytes of one connection into commands and sends back the replies, with this
 * connection's fault applied on the way. onReadyRead() runs each parsed line through the shared
 * command table and joins its answers into one response line, which the injector may reshape or
 * swallow. send() stamps the bytes with a due time and queues them, and flushOutput() writes what
 * is due and sets a timer for the rest. Once a drop is requested, input is ignored and queued
 * output discarded.
 */
#include "simulatorsession.h"

#include "commandtable.h"
#include "scpiheaderpattern.h"
#include "simulatorlog.h"

#include <QAbstractSocket>
#include <QIODevice>
#include <QTimer>
#include <algorithm>

SimulatorSession::SimulatorSession(QIODevice *device, CommandTable &table,
                                   const QString &initialFault, QObject *parent)
    : QObject(parent), io(device), table(table), outputTimer(new QTimer(this)),
      dropTimer(new QTimer(this))
{
    // Must run before a fault is activated below, since activation time and due times are read
    // from this clock.
    clock.start();
    outputTimer->setSingleShot(true);
    dropTimer->setSingleShot(true);
    connect(outputTimer, &QTimer::timeout, this, &SimulatorSession::flushOutput);
    connect(dropTimer, &QTimer::timeout, this, &SimulatorSession::requestDrop);
    connect(device, &QIODevice::readyRead, this, &SimulatorSession::onReadyRead);
    if (!initialFault.isEmpty() && injector.configure(initialFault))
        activateFault();
}

void SimulatorSession::onReadyRead()
{
    if (!io || dropping)
        return;
    const QVector<QVector<ScpiCommand>> lines = parser.feed(io->readAll());
    for (const QVector<ScpiCommand> &line : lines) {
        QByteArray replyLine;
        int replyCount = 0;
        int blockOffset = -1; // where the first "#9" block of the line starts
        bool query = false;
        for (const ScpiCommand &command : line) {
            qCDebug(lcSimulator) << "command:" << command.text.left(200);
            QByteArray faultReply;
            if (handleFaultCommand(command, &faultReply)) {
                // Answered past the fault injector so a test can always read it.
                if (!faultReply.isEmpty())
                    send(faultReply + '\n');
                continue;
            }
            // Set after the fault commands are handled, so reading the fault back does not count
            // as the query that triggers a drop.
            query = query || command.query;
            const CommandTable::Outcome outcome = table.execute(command);
            if (command.malformed)
                qCWarning(lcSimulator) << "malformed command ignored:" << command.text.left(200);
            else if (!outcome.known)
                qCWarning(lcSimulator) << "unknown command ignored:" << command.text.left(200);
            // What the line answered so far still goes out.
            if (outcome.commandError)
                break;
            // Raw replies go out at once, without separator, added LF or reshaping, and so ahead
            // of the answers collected for this line.
            if (outcome.raw) {
                if (outcome.hasReply && !injector.silences(clock.elapsed()))
                    send(outcome.reply);
                continue;
            }
            if (!outcome.hasReply)
                continue;
            if (replyCount++ > 0)
                replyLine += ';';
            // Taken after the separator is added: following a first answer "1", the block starts
            // at offset 2.
            if (outcome.isBlock && blockOffset < 0)
                blockOffset = replyLine.size();
            replyLine += outcome.reply;
            if (outcome.isBlock)
                replyLine.chop(1); // the block's own LF; the response line gets one below
        }
        // A drop fault with argument 0 strikes at the first line holding a query, in place of its
        // response; later lines of the same read are abandoned.
        if (query && injector.dropsConnection() && injector.argument() == 0) {
            requestDrop();
            return;
        }
        if (replyCount == 0)
            continue;
        const QByteArray shaped =
            injector.shapeReply(replyLine + '\n', blockOffset, clock.elapsed());
        if (!shaped.isEmpty())
            send(shaped);
    }
}

bool SimulatorSession::handleFaultCommand(const ScpiCommand &command, QByteArray *reply)
{
    static const ScpiHeaderPattern pattern(QString::fromLatin1(faultHeader));
    if (command.malformed || !pattern.match(command))
        return false;
    if (command.query) {
        *reply = injector.describe().toUtf8();
        return true;
    }
    // The parameters are joined again into the "<kind>,<arg>" form that the initial fault uses. A
    // text that is refused still counts as handled, so it never reaches the command table.
    if (injector.configure(command.parameters.join(QLatin1Char(','))))
        activateFault();
    else
        qCWarning(lcSimulator) << "unknown fault ignored:" << command.text;
    return true;
}

void SimulatorSession::activateFault()
{
    injector.markActivated(clock.elapsed());
    // Cancels a drop that an earlier fault had scheduled; a positive argument of a drop fault is
    // the delay in ms.
    dropTimer->stop();
    qCInfo(lcSimulator) << "fault:" << injector.describe();
    if (injector.dropsConnection() && injector.argument() > 0)
        dropTimer->start(injector.argument());
}

void SimulatorSession::send(const QByteArray &bytes)
{
    const qint64 now = clock.elapsed();
    // Replies keep their order even when the delay is changed in between.
    qint64 due =
        std::max(now + injector.replyDelayMs(), output.isEmpty() ? 0 : output.last().dueMs);
    // Each byte becomes a piece of its own: with a first due time of 500 ms and an interval of 20,
    // three bytes leave at 500, 520 and 540.
    if (injector.splitsWrites()) {
        const int interval = injector.splitIntervalMs();
        for (char c : bytes) {
            output.enqueue(Pending{due, QByteArray(1, c)});
            due += interval;
        }
    } else {
        output.enqueue(Pending{due, bytes});
    }
    flushOutput();
}

void SimulatorSession::flushOutput()
{
    // The pointer turns null when the device is deleted, which can happen while output still
    // waits.
    if (!io)
        return;
    auto *socket = qobject_cast<QAbstractSocket *>(io.data());
    const qint64 now = clock.elapsed();
    while (!output.isEmpty() && output.head().dueMs <= now) {
        io->write(output.dequeue().bytes);
        // One flush per piece puts each piece into a segment of its own.
        if (socket)
            socket->flush();
    }
    // Only the head needs the timer, because due times never decrease along the queue.
    if (!output.isEmpty())
        outputTimer->start(int(std::max<qint64>(0, output.head().dueMs - now)));
}

void SimulatorSession::requestDrop()
{
    if (dropping)
        return;
    // Never reset, so the owner gets the signal once per session.
    dropping = true;
    output.clear();
    qCInfo(lcSimulator) << "dropping the connection";
    emit dropRequested();
}
