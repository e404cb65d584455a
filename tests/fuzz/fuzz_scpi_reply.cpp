// The link worker framing whatever an instrument answers (late, twice, cut,
// inside the write, not at all) and the identity reply taken apart.
//
// Input: operations, each an op byte; its low three bits choose what happens,
// its high bits carry an argument:
//   0 a query, 1 an identity query, 2 a streaming query, 3 a command without
//   answer; 4 the next 1..32 bytes arrive; 5 they arrive inside the next
//   write; 6 the next write fails or succeeds again; 7 time passes, or a
//   reset with a new alignment.
// The identity the link knows is the first line of the input when the first
// op byte's top bit is set, else a fixed one.

#include "core/device/setting.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/transport/abstractcommunication.h"
#include "link/worker/devicecommunication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray knownIdentity = "Maker,SA-100,SN0001,1.0.0";

// A transport the input speaks for.
class ScriptedTransport : public AbstractCommunication
{
public:
    explicit ScriptedTransport(QObject *parent) : AbstractCommunication(CommParams{}, parent) {}

    bool connectDevice() override { return true; }
    bool disconnectDevice() override { return true; }
    QString lastError() override { return QStringLiteral("scripted failure"); }
    QByteArray readAll() override
    {
        QByteArray bytes;
        bytes.swap(pending);
        return bytes;
    }
    QByteArray readLine() override { return {}; }
    void write(const QByteArray &) override
    {
        setWriteSucceeded(writeOk);
        if (!writeOk || answerInWrite.isEmpty())
            return;
        QByteArray answer;
        answer.swap(answerInWrite);
        feed(answer);
    }
    void feed(const QByteArray &bytes)
    {
        pending += bytes;
        emit readyRead();
    }

    QByteArray pending;
    QByteArray answerInWrite;
    bool writeOk = true;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void passTime(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    while (clock.elapsed() < ms);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // The worker narrates every task; at fuzzing rates that is all it does.
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    registerLinkMetaTypes();
    loadScpiCatalogue();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    int at = 0;
    QByteArray identity = knownIdentity;
    if (size > 0 && (data[0] & 0x80)) {
        const int lf = input.indexOf('\n', 1);
        identity = input.mid(1, lf < 0 ? 64 : lf - 1).left(256);
        at = lf < 0 ? int(size) : lf + 1;
    }
    // What the instrument says it is, taken apart as the application does.
    Setting::takeIdentityReply(QString::fromUtf8(identity));

    ProtocolConfig config;
    config.commType = 3;
    ScriptedTransport *transport = nullptr;
    auto worker = std::make_unique<DeviceCommunication>(config);
    worker->setTimingScale(0.002);
    worker->setBackendFactory([&transport](const ProtocolConfig &, QObject *parent) {
        transport = new ScriptedTransport(parent);
        return transport;
    });
    QSet<quint32> finished;
    QObject::connect(worker.get(), &DeviceCommunication::taskFinished, [&finished](CommTask task) {
        // A task is finished once, whatever the transport did.
        check(!finished.contains(task.id));
        finished.insert(task.id);
        CommBuffer::Chunk chunk;
        if (task.result == CommTask::Success && task.buffer && task.buffer->takeFirst(chunk))
            Setting::takeIdentityReply(QString::fromUtf8(chunk.data).trimmed());
    });
    worker->connectDevice();
    worker->setIdentity(QString::fromUtf8(identity));
    check(transport);

    quint32 nextId = 1;
    int operations = 0;
    while (at < input.size() && operations++ < 200) {
        const uint8_t op = uint8_t(input.at(at++));
        const int argument = op >> 3;
        CommTask task;
        task.id = nextId++;
        task.mode = CommTask::Query;
        task.timeout = true;
        task.timeoutMs = 2 + argument % 4;
        task.deadline = 4 + argument % 16;
        task.buffer = QSharedPointer<CommBuffer>::create();
        switch (op & 7) {
        case 0:
            task.cmd = "Q" + QByteArray::number(argument) + "?\r\n";
            worker->submitNormalTask(task);
            break;
        case 1:
            task.cmd = "*IDN?\r\n";
            worker->submitNormalTask(task);
            break;
        case 2:
            task.cmd = ":TRAC:DATA?\r\n";
            task.type = argument & 1 ? CommTask::Streaming : CommTask::File;
            worker->submitNormalTask(task);
            break;
        case 3:
            task.cmd = "SET " + QByteArray::number(argument) + "\r\n";
            task.mode = CommTask::Set;
            task.timeout = false;
            worker->submitNormalTask(task);
            break;
        case 4:
        case 5: {
            const QByteArray bytes = input.mid(at, 1 + argument);
            at += bytes.size();
            if ((op & 7) == 4)
                transport->feed(bytes);
            else
                transport->answerInWrite += bytes;
            break;
        }
        case 6:
            transport->writeOk = argument & 1;
            break;
        default:
            if (argument == 31)
                worker->resetAndAlignment();
            else
                passTime(argument % 8);
            break;
        }
        QCoreApplication::processEvents();
    }
    passTime(2);
    worker.reset();
    QCoreApplication::processEvents();
    return 0;
}
