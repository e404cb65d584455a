#pragma once

#include "link/transport/abstractcommunication.h"
#include "link/transport/protocolconfig.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class DeviceController;

// A transport for a real device controller that writes nowhere: every
// command is recorded, and `answer` (called on the link thread) gives the
// reply line for a query, or nothing. The instrument tests of the layers
// above the link see exactly what went out.
class RecordingTransport : public AbstractCommunication
{
    Q_OBJECT
public:
    using Answer = std::function<QByteArray(const QByteArray &command)>;

    // Shared between the test and the link thread, under a lock that
    // thread checkers see (QMutex's is inside Qt, out of their sight).
    struct Record
    {
        mutable std::mutex mutex;
        QStringList commands; // without the line end
        Answer answer;
        QStringList snapshot() const;
        void clear();
        int count(const QString &command) const;
    };

    RecordingTransport(std::shared_ptr<Record> record, QObject *parent);

    bool connectDevice() override { return true; }
    bool disconnectDevice() override { return true; }
    QString lastError() override { return {}; }
    QByteArray readAll() override;
    QByteArray readLine() override { return {}; }
    void write(const QByteArray &data) override;

    // Makes `controller` use recording transports, connects it as a LAN
    // (commType 3) or serial (1) link and waits for the connection; the
    // identity stands in for the one the application would have learnt.
    static bool connectController(DeviceController &controller,
                                  const std::shared_ptr<Record> &record, int commType = 3);

private:
    std::shared_ptr<Record> record;
    QByteArray pending;
};
