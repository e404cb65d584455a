#include "link/transport/abstractcommunication.h"
#include "link/worker/devicecontroller.h"
#include "link/records/linkmetatypes.h"
#include "link/worker/listener.h"
#include "support/timerperiods.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// An instrument stand-in that lives on the link thread with the worker. Each
// write is answered by `script`, a pure function, with the pieces it returns,
// each piece as a read of its own. Every command is logged for the test.
class ScriptedTransport : public AbstractCommunication
{
    Q_OBJECT
public:
    using Script = std::function<QList<QByteArray>(const QByteArray &command)>;

    // A piece the script returns to make the link break instead of answering.
    static QByteArray lossMarker() { return QByteArrayLiteral("\x01lost"); }

    struct Log
    {
        std::mutex mutex;
        QList<QByteArray> commands;
        std::atomic_int closes{0};
        int count(const QByteArray &command)
        {
            std::lock_guard<std::mutex> lock(mutex);
            return commands.count(command);
        }
    };

    ScriptedTransport(Script script, std::shared_ptr<Log> log, int chatterMs, QObject *parent)
        : AbstractCommunication(CommParams{}, parent), script(std::move(script)),
          log(std::move(log)), chatterMs(chatterMs)
    {
    }

    // With chatterMs > 0 the instrument also talks on its own, unasked.
    bool connectDevice() override
    {
        if (chatterMs > 0) {
            auto *chatter = new QTimer(this);
            connect(chatter, &QTimer::timeout, this, [this] {
                pending += "noise\n";
                emit readyRead();
            });
            chatter->start(chatterMs);
        }
        return true;
    }
    bool disconnectDevice() override
    {
        ++log->closes;
        return true;
    }
    QString lastError() override { return {}; }
    QByteArray readAll() override
    {
        QByteArray bytes = pending;
        pending.clear();
        return bytes;
    }
    QByteArray readLine() override { return {}; }
    void write(const QByteArray &data) override
    {
        {
            std::lock_guard<std::mutex> lock(log->mutex);
            log->commands << data;
        }
        // Timers only, one millisecond apart: a zero delay is a queued call,
        // which a busy event loop may run after a later piece's timer.
        int delay = 0;
        for (const QByteArray &piece : script(data)) {
            QTimer::singleShot(++delay, this, [this, piece] {
                if (piece == lossMarker()) {
                    emit connectionLost(QStringLiteral("The remote host closed the connection"));
                    return;
                }
                pending += piece;
                emit readyRead();
            });
        }
    }

private:
    Script script;
    std::shared_ptr<Log> log;
    int chatterMs = 0;
    QByteArray pending;
};

namespace {

const QString identity = QStringLiteral("Maker,SA-100,SN0001,1.0.0");
// The link's connect watchdog repeats its error at this period, unscaled.
constexpr int connectWatchdogMs = 10000;
// TCP link: level-1 queries wait 2000 ms and retry for 8000 ms, scaled.
constexpr double devicecontrollerTimingScale = 0.05;

QList<QByteArray> answerIdentity(const QByteArray &command)
{
    if (command == "*IDN?\r\n")
        return {identity.toUtf8() + "\n"};
    return {};
}

Message request(qint64 listenerId, quint64 code, quint16 channel, const QString &text)
{
    Message message;
    message.listenerId = listenerId;
    message.code = code;
    message.channel = channel;
    message.text = text;
    return message;
}

} // namespace

class TestDeviceController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void listenersGetOneIdEach();
    void missingRequiredFileStopsTheConnection_data();
    void missingRequiredFileStopsTheConnection();
    void commandWithoutTextIsNeverSent_data();
    void commandWithoutTextIsNeverSent();
    void queryAnswerReachesItsListenerTrimmed();
    void requestsOfUnknownListenersAreNotSent();
    void answerForADestroyedListenerIsDropped();
    void batchReplyIsJoinedUntrimmed();
    void batchWithoutReplyIsReportedAsTimeout();
    void unansweredQueryReportsTimeout();
    void realtimeStreamIsRegisteredOncePerKey();
    void resetForgetsPendingRequests();
    void refusedConnectAttempts();
    void connectWatchdogRepeatsUntilDisconnect();
    void lateReportsOfAClosedLinkAreIgnored_data();
    void lateReportsOfAClosedLinkAreIgnored();
    void aConnectionReportedWhileThisThreadIsBusyIsKept();
    void wrongHeartbeatAnswersMakeTheDeviceGone_data();
    void wrongHeartbeatAnswersMakeTheDeviceGone();
    void silentInstrumentIsReportedGone();
    void disconnectDuringRealtimeStreamReturnsPromptly();
    void disconnectReturnsBeforeTheLinkHasClosed();
    void lostLinkIsReportedAtOnce();
    void newLinkStartsWithoutIdentity();
    void stalledLinkFailsEveryQueryAtOnce();

private:
    void start(ScriptedTransport::Script script, double scale = devicecontrollerTimingScale, int chatterMs = 0);

    void waitForLinkThread(DeviceController &links);

    std::unique_ptr<DeviceController> controller;
    std::shared_ptr<ScriptedTransport::Log> log;
    Listener listener;
};

void TestDeviceController::initTestCase()
{
    registerLinkMetaTypes();
}

void TestDeviceController::cleanup()
{
    controller.reset();
    log.reset();
}

void TestDeviceController::start(ScriptedTransport::Script script, double scale, int chatterMs)
{
    controller.reset(new DeviceController);
    controller->setTimingScale(scale);
    log = std::make_shared<ScriptedTransport::Log>();
    auto sharedLog = log;
    controller->setBackendFactory(
        [script, sharedLog, chatterMs](const ProtocolConfig &, QObject *parent) {
            return new ScriptedTransport(script, sharedLog, chatterMs, parent);
        });
    controller->registerListener(&listener);
    ProtocolConfig config;
    config.commType = 3;
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.wait(60000));
    QVERIFY(controller->isConnected());
    // As the application does once the instrument has said who it is.
    controller->setIdentity(identity);
}

void TestDeviceController::missingRequiredFileStopsTheConnection_data()
{
    QTest::addColumn<QString>("broken");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder in its place") << "folder";
}

// A file the commands are read from is missing: no transport is made, and
// the error names the file.
void TestDeviceController::missingRequiredFileStopsTheConnection()
{
    QFETCH(QString, broken);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("present.ini"));
    QFile file(present);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString absent = dir.filePath(QStringLiteral("absent.ini"));
    if (broken == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(absent));

    DeviceController links;
    int transportsMade = 0;
    links.setBackendFactory([&transportsMade](const ProtocolConfig &, QObject *) {
        ++transportsMade;
        return nullptr;
    });
    links.setRequiredFiles({present, absent});
    QSignalSpy errors(&links, &DeviceController::errorOccurred);
    QSignalSpy started(&links, &DeviceController::connectStarted);
    ProtocolConfig config;
    config.commType = 3;
    QVERIFY(!links.connectDevice(config));
    QVERIFY(!links.isConnected());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(),
             QStringLiteral("配置文件缺失或无法读取：") + QDir::toNativeSeparators(absent));
    QCOMPARE(started.count(), 0);
    QCOMPARE(transportsMade, 0);
}

void TestDeviceController::commandWithoutTextIsNeverSent_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("  ");
    // What an empty command text becomes as a query.
    QTest::newRow("bare question mark") << QStringLiteral("?");
}

// Neither sent nor asked: the asking listener hears at once that no answer
// comes, and the link goes on with the next command.
void TestDeviceController::commandWithoutTextIsNeverSent()
{
    QFETCH(QString, text);
    start(answerIdentity);
    QSignalSpy timeouts(&listener, &Listener::timeoutOccurred);
    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->send(request(-1, 0x1100, 0, text));
    controller->query(request(listener.id(), 0x1101, 2, text), 1);
    controller->submitBatch(request(listener.id(), 0x1102, 0, text), 1);
    QCOMPARE(timeouts.count(), 0); // told after the call, not inside it
    QTRY_COMPARE_WITH_TIMEOUT(timeouts.count(), 2, 60000);
    QCOMPARE(timeouts.first().at(0).value<Message>().code, quint64(0x1101));
    QCOMPARE(timeouts.first().at(0).value<Message>().channel, quint16(2));
    QCOMPARE(timeouts.last().at(0).value<Message>().code, quint64(0x1102));

    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 60000);
    std::lock_guard<std::mutex> lock(log->mutex);
    for (const QByteArray &written : qAsConst(log->commands))
        QVERIFY2(!written.trimmed().isEmpty() && written.trimmed() != "?", written.constData());
}

void TestDeviceController::listenersGetOneIdEach()
{
    DeviceController links;
    Listener first;
    Listener second;
    links.registerListener(&first);
    links.registerListener(&first);
    links.registerListener(&second);
    QCOMPARE(first.id(), qint64(1));
    QCOMPARE(second.id(), qint64(2));
    QCOMPARE(links.listenerId(&second), qint64(2));
    links.unregisterListener(&second);
    QCOMPARE(links.listenerId(&second), qint64(0));
    QCOMPARE(second.id(), qint64(2));
}

void TestDeviceController::queryAnswerReachesItsListenerTrimmed()
{
    start([](const QByteArray &command) -> QList<QByteArray> {
        if (command == ":FREQ:CENT?\r\n")
            return {"  1.5E9", "\r\n"};
        return answerIdentity(command);
    });
    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->query(request(listener.id(), 0x1101, 3, ":FREQ:CENT?"), 1);
    QVERIFY(answers.wait(60000));
    const Message answer = answers.first().at(0).value<Message>();
    QCOMPARE(answer.listenerId, listener.id());
    QCOMPARE(answer.code, quint64(0x1101));
    QCOMPARE(answer.channel, quint16(3));
    QCOMPARE(answer.text, QStringLiteral("1.5E9"));
}

void TestDeviceController::requestsOfUnknownListenersAreNotSent()
{
    start(answerIdentity);
    controller->query(request(99, 0x1101, 0, ":NEVER?"), 1);
    controller->submitBatch(request(99, 0, 0, ":NEVER:FILE?"), 1);
    controller->send(request(-1, 0x1100, 0, ":FREQ:CENT 1E9"));
    QTRY_COMPARE_WITH_TIMEOUT(log->count(":FREQ:CENT 1E9\r\n"), 1, 60000);
    QCOMPARE(log->count(":NEVER?\r\n"), 0);
    QCOMPARE(log->count(":NEVER:FILE?\r\n"), 0);
}

void TestDeviceController::answerForADestroyedListenerIsDropped()
{
    start([](const QByteArray &command) -> QList<QByteArray> {
        if (command == ":FREQ:SPAN?\r\n")
            return {"1E6\n"};
        return answerIdentity(command);
    });
    // A device-facing object that goes away without unregistering while its
    // query is still out.
    auto *gone = new Listener;
    controller->registerListener(gone);
    const qint64 goneId = gone->id();
    controller->query(request(goneId, 0x1102, 0, ":FREQ:SPAN?"), 1);
    delete gone;
    QTRY_COMPARE_WITH_TIMEOUT(log->count(":FREQ:SPAN?\r\n"), 1, 60000);

    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QVERIFY(answers.wait(60000));
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.first().at(0).value<Message>().listenerId, listener.id());
}

void TestDeviceController::batchReplyIsJoinedUntrimmed()
{
    start([](const QByteArray &command) -> QList<QByteArray> {
        if (command == ":MMEM:DATA?\r\n")
            return {" a,b\n", "c,d\n", "e "};
        return answerIdentity(command);
    });
    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->submitBatch(request(listener.id(), 0x2000, 5, ":MMEM:DATA?"), 0);
    QVERIFY(answers.wait(60000));
    const Message answer = answers.first().at(0).value<Message>();
    QCOMPARE(answer.text, QStringLiteral(" a,b\nc,d\ne "));
    QCOMPARE(answer.code, quint64(0));
    QCOMPARE(answer.channel, quint16(0));
}

void TestDeviceController::batchWithoutReplyIsReportedAsTimeout()
{
    start(answerIdentity);
    QSignalSpy answers(&listener, &Listener::dataArrived);
    QSignalSpy timeouts(&listener, &Listener::timeoutOccurred);
    controller->submitBatch(request(listener.id(), 0x2000, 5, ":MMEM:DATA?"), 0);
    QVERIFY(timeouts.wait(60000));
    QCOMPARE(answers.count(), 0);
    const Message report = timeouts.first().at(0).value<Message>();
    QCOMPARE(report.code, quint64(0x2000));
    QCOMPARE(report.channel, quint16(0));
    QVERIFY(report.text.isEmpty());
}

void TestDeviceController::unansweredQueryReportsTimeout()
{
    start(answerIdentity);
    QSignalSpy timeouts(&listener, &Listener::timeoutOccurred);
    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->query(request(listener.id(), 0x1501, 2, ":BAND?"), 1);
    QVERIFY(timeouts.wait(60000));
    const Message report = timeouts.first().at(0).value<Message>();
    QCOMPARE(report.listenerId, listener.id());
    QCOMPARE(report.code, quint64(0x1501));
    QCOMPARE(report.channel, quint16(2));
    QVERIFY(report.text.isEmpty());
    QVERIFY(log->count(":BAND?\r\n") >= 2); // retried within its deadline

    // The link was realigned; the next query gets its own answer.
    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QVERIFY(answers.wait(60000));
    QCOMPARE(answers.first().at(0).value<Message>().text, identity);
}

void TestDeviceController::realtimeStreamIsRegisteredOncePerKey()
{
    start([](const QByteArray &command) -> QList<QByteArray> {
        if (command.startsWith(":TRAC"))
            return {"#9000000005", "1,2,3\n"};
        return answerIdentity(command);
    });
    Listener pipeline;
    controller->registerListener(&pipeline);
    QSignalSpy runs(&pipeline, &Listener::realtimeDataArrived);
    RealtimeRequirement trace;
    trace.listenerId = pipeline.id();
    trace.type = 1;
    trace.index = 2;
    trace.text = ":TRACe2:DATA?";
    controller->registerRealtime(trace);
    trace.text = ":TRACe2:OTHER?";
    controller->registerRealtime(trace); // same key: ignored
    QTRY_VERIFY_WITH_TIMEOUT(runs.count() >= 3, 60000);
    const RealTimeData data = runs.first().at(0).value<RealTimeData>();
    QCOMPARE(data.key.type, quint32(1));
    QCOMPARE(data.key.index, quint16(2));
    QVERIFY(data.buffer);
    QCOMPARE(log->count(":TRACe2:OTHER?\r\n"), 0);
    CommBuffer::Chunk chunk;
    QVERIFY(data.buffer->takeFirst(chunk));
    QCOMPARE(chunk.data, QByteArray("#9000000005"));

    RealtimeKey key;
    key.type = 1;
    key.index = 2;
    controller->unregisterRealtime(key);
    // Queries queued behind the unregistering pass the worker only after it
    // has dropped the stream: from the first answer on, no trace read goes out.
    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QVERIFY(answers.wait(60000));
    const int stopped = log->count(":TRACe2:DATA?\r\n");
    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, 60000);
    QCOMPARE(log->count(":TRACe2:DATA?\r\n"), stopped);
}

void TestDeviceController::resetForgetsPendingRequests()
{
    start([](const QByteArray &command) -> QList<QByteArray> {
        if (command == ":SLOW?\r\n")
            return {"late"}; // the line end never comes
        return answerIdentity(command);
    });
    QSignalSpy answers(&listener, &Listener::dataArrived);
    QSignalSpy timeouts(&listener, &Listener::timeoutOccurred);
    controller->query(request(listener.id(), 0x1, 0, ":SLOW?"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(log->count(":SLOW?\r\n"), 1, 60000);
    controller->reset();
    // Realigned: four identity probes went out.
    QTRY_COMPARE_WITH_TIMEOUT(log->count("*IDN?\r\n"), 4, 60000);
    // The worker answers in order: a query asked after the reset is answered
    // only once the slow one, had it been kept, had timed out or been answered.
    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QVERIFY2(answers.wait(60000), "the query after the reset was not answered within 60 s");
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.first().at(0).value<Message>().code, quint64(0x1004));
    QCOMPARE(timeouts.count(), 0);
}

void TestDeviceController::refusedConnectAttempts()
{
    start(answerIdentity);
    ProtocolConfig config;
    config.commType = 3;
    QTest::ignoreMessage(QtWarningMsg,
                         "DeviceController::connectDevice called while already connected or "
                         "connecting");
    QVERIFY(!controller->connectDevice(config));

    DeviceController idle;
    ProtocolConfig none;
    QVERIFY(!idle.connectDevice(none));
}

void TestDeviceController::connectWatchdogRepeatsUntilDisconnect()
{
    DeviceController links;
    links.setTimingScale(0.01);
    // No transport can be built: the connection never completes.
    links.setBackendFactory([](const ProtocolConfig &, QObject *) { return nullptr; });
    QSignalSpy errors(&links, &DeviceController::errorOccurred);
    ProtocolConfig config;
    config.commType = 3;
    QVERIFY(links.connectDevice(config));
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 2, 60000);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("连接超时"));

    // Refused until the failed attempt has been torn down.
    QTest::ignoreMessage(QtWarningMsg,
                         "DeviceController::connectDevice called while already connected or "
                         "connecting");
    QVERIFY(!links.connectDevice(config));
    links.disconnectDevice();
    const int afterDisconnect = errors.count();
    // Watched for two of the watchdog's periods: one it had kept running
    // would have fired again by then.
    QVERIFY2(waitTimerPeriods(int(connectWatchdogMs * 0.01), 3),
             "a timer of the watchdog's period did not fire three times within 60 s");
    QCOMPARE(errors.count(), afterDisconnect);
    // Accepted once the torn-down link has reported back through the event
    // loop. Asked until accepted, then no more: a second call would be refused.
    bool accepted = false;
    QTRY_VERIFY_WITH_TIMEOUT(accepted || (accepted = links.connectDevice(config)), 60000);
    links.disconnectDevice();
}

// A transport whose connect outcome is fixed and which tells when the worker
// has reported it, before the GUI thread has seen that report.
class ReportingTransport : public AbstractCommunication
{
    Q_OBJECT
public:
    ReportingTransport(bool connectOk, std::shared_ptr<std::atomic_bool> reported, QObject *parent)
        : AbstractCommunication(CommParams{}, parent), connectOk(connectOk),
          reported(std::move(reported))
    {
    }
    bool connectDevice() override
    {
        *reported = true;
        return connectOk;
    }
    bool disconnectDevice() override { return true; }
    QString lastError() override { return connectOk ? QString() : QStringLiteral("no route"); }
    QByteArray readAll() override { return {}; }
    QByteArray readLine() override { return {}; }
    void write(const QByteArray &) override {}

private:
    bool connectOk;
    std::shared_ptr<std::atomic_bool> reported;
};

// Returns once every call queued on the link's thread before it has run. A
// closed link's thread may linger as a child until its deferred deletion.
void TestDeviceController::waitForLinkThread(DeviceController &links)
{
    QThread *linkThread = nullptr;
    for (QThread *thread : links.findChildren<QThread *>()) {
        if (thread->isRunning())
            linkThread = thread;
    }
    QVERIFY2(linkThread, "the link has no running thread of its own");
    QObject onLinkThread;
    onLinkThread.moveToThread(linkThread);
    QVERIFY(QMetaObject::invokeMethod(
        &onLinkThread, [] {}, Qt::BlockingQueuedConnection));
}

void TestDeviceController::aConnectionReportedWhileThisThreadIsBusyIsKept()
{
    // The worker connects at once, while this thread is busy for longer than
    // the watchdog allows (a first paint on a loaded machine). One pass of
    // the event loop handles the queued events it found, then every clock
    // due by then, the watchdog's among them; the report the worker queued
    // during that pass waits for the next.
    DeviceController links;
    links.setTimingScale(0.01);
    auto reported = std::make_shared<std::atomic_bool>(false);
    links.setBackendFactory([reported](const ProtocolConfig &, QObject *parent) {
        return new ReportingTransport(true, reported, parent);
    });
    QSignalSpy connected(&links, &DeviceController::connected);
    QSignalSpy errors(&links, &DeviceController::errorOccurred);
    ProtocolConfig config;
    config.commType = 3;
    // A clock of the window's, due as the pass begins.
    QTimer windowClock;
    windowClock.setSingleShot(true);
    windowClock.start(0);
    bool busyDone = false;
    QMetaObject::invokeMethod(
        &links,
        [&] {
            QVERIFY(links.connectDevice(config));
            waitForLinkThread(links);
            QVERIFY2(*reported, "the worker had not connected its transport");
            QDeadlineTimer busy(int(connectWatchdogMs * 0.01) + 1);
            while (!busy.hasExpired())
                QThread::msleep(quint32(std::max<qint64>(1, busy.remainingTime())));
            busyDone = true;
        },
        Qt::QueuedConnection);
    QVERIFY(QTest::qWaitFor([&] { return busyDone; }, 60000));
    QVERIFY(QTest::qWaitFor([&] { return connected.count() + errors.count() > 0; }, 60000));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(connected.count(), 1);
    QVERIFY(links.isConnected());
    links.disconnectDevice();
}

void TestDeviceController::lateReportsOfAClosedLinkAreIgnored_data()
{
    QTest::addColumn<bool>("connectOk");
    QTest::newRow("connection made") << true;
    QTest::newRow("connection failed") << false;
}

void TestDeviceController::lateReportsOfAClosedLinkAreIgnored()
{
    QFETCH(bool, connectOk);

    // The worker reports its connection while the GUI thread is still busy;
    // the GUI thread then closes the link and sees the report only after.
    DeviceController links;
    auto reported = std::make_shared<std::atomic_bool>(false);
    links.setBackendFactory([connectOk, reported](const ProtocolConfig &, QObject *parent) {
        return new ReportingTransport(connectOk, reported, parent);
    });
    QSignalSpy connected(&links, &DeviceController::connected);
    QSignalSpy errors(&links, &DeviceController::errorOccurred);
    ProtocolConfig config;
    config.commType = 3;
    QVERIFY(links.connectDevice(config));
    // The worker takes its calls in the order they were queued on the link's
    // thread: a call queued there after the connection returns once the
    // worker has connected and reported, its report waiting in this thread's
    // queue.
    waitForLinkThread(links);
    QVERIFY2(*reported, "the worker had not connected its transport");
    links.disconnectDevice();

    QCoreApplication::processEvents(); // the late report
    QCOMPARE(connected.count(), 0);
    QCOMPARE(errors.count(), 0);
    QVERIFY(!links.isConnected());

    // The next link reports for itself alone.
    *reported = false;
    QVERIFY(links.connectDevice(config));
    if (connectOk) {
        QVERIFY(connected.wait(60000));
        QVERIFY(links.isConnected());
    } else {
        QVERIFY(errors.wait(60000));
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("no route"));
    }
    // A second report would be queued by the worker in the same call as the
    // first: a call queued behind it on the link's thread has returned once
    // it is posted here.
    waitForLinkThread(links);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(connected.count() + errors.count(), 1);
    links.disconnectDevice();
}

void TestDeviceController::wrongHeartbeatAnswersMakeTheDeviceGone_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("told");
    // The instrument was swapped mid-session: the user learns which one answers.
    QTest::newRow("another instrument")
        << QByteArray("Other,Box,1,2\n") << QStringLiteral("另一台仪器在应答：Other,Box,1,2");
    QTest::newRow("no identity at all") << QByteArray("1.5E9\n") << QStringLiteral("设备已断开");
    QTest::newRow("a list of other length")
        << QByteArray("1,2,3,4,5,6\n") << QStringLiteral("设备已断开");
}

void TestDeviceController::wrongHeartbeatAnswersMakeTheDeviceGone()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, told);
    // Each probe waits a second for its answer (silence 4 s): long enough that
    // a busy machine's late answer is not taken for a missing one.
    start(
        [answer](const QByteArray &command) -> QList<QByteArray> {
            if (command == "*IDN?\r\n")
                return {answer};
            return {};
        },
        0.25);
    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    QSignalSpy probes(&controller->heartbeatMonitor(), &HeartbeatMonitor::requestHeartbeat);
    // Three probes, each answered with the wrong identity.
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() == 1, 60000);
    QCOMPARE(errors.first().at(0).toString(), told);
    QCOMPARE(probes.count(), 3);
}

void TestDeviceController::silentInstrumentIsReportedGone()
{
    auto talking = std::make_shared<std::atomic_bool>(true);
    start([talking](const QByteArray &command) -> QList<QByteArray> {
        if (!*talking)
            return {};
        return answerIdentity(command);
    });
    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    QSignalSpy probes(&controller->heartbeatMonitor(), &HeartbeatMonitor::requestHeartbeat);
    QVERIFY(probes.wait(60000)); // an idle link is probed
    *talking = false;
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() == 1, 60000);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("设备已断开"));
}

void TestDeviceController::disconnectDuringRealtimeStreamReturnsPromptly()
{
    // The product's timing, and an instrument that never falls quiet.
    start(
        [](const QByteArray &command) -> QList<QByteArray> {
            if (command.startsWith(":TRAC"))
                return {"#9000000003", "1,2\n"};
            return answerIdentity(command);
        },
        1.0, 2);
    Listener pipeline;
    controller->registerListener(&pipeline);
    QSignalSpy runs(&pipeline, &Listener::realtimeDataArrived);
    RealtimeRequirement trace;
    trace.listenerId = pipeline.id();
    trace.type = 1;
    trace.text = ":TRACe1:DATA?";
    controller->registerRealtime(trace);
    QTRY_VERIFY_WITH_TIMEOUT(runs.count() >= 5, 60000);

    QElapsedTimer clock;
    clock.start();
    controller->disconnectDevice();
    // The drain is five rounds of 100 ms however much the instrument says;
    // only a hang would come near this bound.
    QVERIFY2(clock.elapsed() < 60000, QByteArray::number(clock.elapsed()).constData());
    QVERIFY(!controller->isConnected());

    // Closed within the controller's own wait, so a new link is accepted at once.
    ProtocolConfig config;
    config.commType = 3;
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.wait(60000));
}

void TestDeviceController::disconnectReturnsBeforeTheLinkHasClosed()
{
    start(answerIdentity, 1.0); // the product's drain: five rounds of 100 ms
    QSignalSpy closed(controller.get(), &DeviceController::linkClosed);
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    // A query under way: its answer may still come, so the link drains
    // all its rounds before it closes.
    controller->query(request(listener.id(), 0x1501, 0, ":BAND?"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(log->count(":BAND?\r\n"), 1, 10000);
    controller->disconnectDevice();
    // Back at once: the transport is drained and closed on the link's thread.
    QVERIFY(!controller->isConnected());
    QCOMPARE(log->closes.load(), 0);
    QCOMPARE(closed.count(), 0);

    // A connect asked for meanwhile waits for the old link to be gone.
    ProtocolConfig config;
    config.commType = 3;
    QVERIFY(controller->connectDevice(config));
    QVERIFY(closed.wait(10000));
    QCOMPARE(log->closes.load(), 1);
    QVERIFY(connected.wait(10000));
    QVERIFY(controller->isConnected());
}

void TestDeviceController::lostLinkIsReportedAtOnce()
{
    // The product's timing: the heartbeat would need 16 s of silence.
    start(
        [](const QByteArray &command) -> QList<QByteArray> {
            if (command == ":SIM:DROP\r\n")
                return {ScriptedTransport::lossMarker()};
            return answerIdentity(command);
        },
        1.0);
    QSignalSpy lost(controller.get(), &DeviceController::disconnected);
    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    QSignalSpy closed(controller.get(), &DeviceController::linkClosed);
    controller->send(request(-1, 0, 0, ":SIM:DROP"));
    QVERIFY(lost.wait(10000));
    QVERIFY(!controller->isConnected());
    QCOMPARE(errors.count(), 0);
    // What is left of the link is closed, so a new connection can be made.
    QVERIFY(closed.wait(10000));
    QCOMPARE(log->closes.load(), 1);
    ProtocolConfig config;
    config.commType = 3;
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.wait(10000));
    QCOMPARE(lost.count(), 1);
}

void TestDeviceController::newLinkStartsWithoutIdentity()
{
    // The previous link's instrument was this one; the new link, at another
    // address, reaches one that answers with the same text, but the
    // application has not asked it yet.
    start(answerIdentity);
    controller->disconnectDevice();
    QSignalSpy closed(controller.get(), &DeviceController::linkClosed);
    QVERIFY(closed.wait(10000));
    ProtocolConfig config;
    config.commType = 3;
    config.lan.port = 5026;
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.wait(10000));

    // Until then no probe answer counts as the instrument's own.
    QSignalSpy probes(&controller->heartbeatMonitor(), &HeartbeatMonitor::requestHeartbeat);
    QVERIFY(probes.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(controller->heartbeatMonitor().failureCount(), 1, 10000);

    // Its own identity reply makes the next probe count.
    controller->setIdentity(identity);
    QTRY_COMPARE_WITH_TIMEOUT(controller->heartbeatMonitor().failureCount(), 0, 10000);
}

// Found after a reconnect where the client never set the identity again:
// the alignment failed and the worker held every later query for ever while
// the link still counted as connected.
void TestDeviceController::stalledLinkFailsEveryQueryAtOnce()
{
    start(answerIdentity);
    controller->setIdentity(QStringLiteral("Other,SA-200,SN9,2.0"));
    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    QSignalSpy timeouts(&listener, &Listener::timeoutOccurred);
    controller->query(request(listener.id(), 0x1501, 0, ":BAND?"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(controller->isStalled(), 60000);
    QVERIFY(controller->isConnected());
    QCOMPARE(errors.count(), 1);
    // The instrument that answers the probes is named.
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("另一台仪器在应答：") + identity);
    QTRY_COMPARE_WITH_TIMEOUT(timeouts.count(), 1, 60000);

    // Never written, never held: each fails as it arrives.
    controller->query(request(listener.id(), 0x1502, 0, ":HELD?"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(timeouts.count(), 2, 60000);
    QCOMPARE(timeouts.last().at(0).value<Message>().code, quint64(0x1502));
    QCOMPARE(log->count(":HELD?\r\n"), 0);

    // A reset brings the link back in step with the right identity.
    controller->setIdentity(identity);
    controller->reset();
    QVERIFY(!controller->isStalled());
    QSignalSpy answers(&listener, &Listener::dataArrived);
    controller->query(request(listener.id(), 0x1004, 0, "*IDN?"), 1);
    QVERIFY(answers.wait(60000));
    QCOMPARE(answers.first().at(0).value<Message>().text, identity);
}

QTEST_GUILESS_MAIN(TestDeviceController)
#include "tst_devicecontroller.moc"
