/*
 * Records the commands a controller sends and returns scripted replies through the event loop.
 * write() logs the command and picks its reply under the record's lock, a deferred call adds that
 * reply to `pending`, and readAll() hands over whatever has gathered there.
 */
#include "support/recordingtransport.h"

#include "link/worker/devicecontroller.h"

#include <QSignalSpy>
#include <QTimer>

namespace {
const QString identity = QStringLiteral("Maker,SA-100,SN0001,1.0.0");
}

QStringList RecordingTransport::Record::snapshot() const
{
    // Returns a copy made under the lock, so the caller can walk it while the link thread goes on
    // appending.
    std::lock_guard<std::mutex> lock(mutex);
    return commands;
}

void RecordingTransport::Record::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    commands.clear();
}

int RecordingTransport::Record::count(const QString &command) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return commands.count(command);
}

RecordingTransport::RecordingTransport(std::shared_ptr<Record> record, QObject *parent)
    : AbstractCommunication(CommParams{}, parent), record(std::move(record))
{
}

QByteArray RecordingTransport::readAll()
{
    QByteArray bytes = pending;
    pending.clear();
    return bytes;
}

void RecordingTransport::write(const QByteArray &data)
{
    QByteArray reply;
    {
        // `answer` runs with this lock held, and std::mutex is not recursive: it must not call
        // snapshot(), clear() or count() on the same record.
        std::lock_guard<std::mutex> lock(record->mutex);
        record->commands << QString::fromUtf8(data).trimmed();
        if (data.trimmed() == "*IDN?")
            reply = identity.toUtf8();
        else if (record->answer)
            reply = record->answer(data.trimmed());
    }
    if (reply.isEmpty())
        return;
    // The zero timer lets write() return before readyRead() is emitted; with `this` as context,
    // the call is dropped if the transport is destroyed first.
    QTimer::singleShot(0, this, [this, reply] {
        pending += reply + '\n';
        emit readyRead();
    });
}

bool RecordingTransport::connectController(DeviceController &controller,
                                           const std::shared_ptr<Record> &record, int commType)
{
    controller.setBackendFactory([record](const ProtocolConfig &, QObject *parent) {
        return new RecordingTransport(record, parent);
    });
    ProtocolConfig config;
    config.commType = commType;
    QSignalSpy connected(&controller, &DeviceController::connected);
    if (!controller.connectDevice(config))
        return false;
    if (!connected.wait(60000))
        return false;
    controller.setIdentity(identity);
    return controller.isConnected();
}
