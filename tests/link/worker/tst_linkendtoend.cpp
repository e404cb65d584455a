#include "link/worker/devicecommunication.h"
#include "link/worker/devicecontroller.h"
#include "link/records/linkmetatypes.h"
#include "link/worker/listener.h"
#include "link/scpi/scpicatalogue.h"
#include "link/transport/socketcomm.h"

#include "simulatorthread.h"
#include "support/commtaskfactory.h"

#include <QAbstractEventDispatcher>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

// The device link end to end over loopback TCP against the simulated
// instrument, with its faults switched on through the fault header.

namespace {

const QString linkendtoendIdentity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");
const QString gone = QStringLiteral("设备已断开");

// SocketComm that keeps a copy of every command it sends.
class RecordingSocket : public SocketComm
{
public:
    RecordingSocket(const LanParams &params, QObject *parent) : SocketComm(params, parent) {}

    void write(const QByteArray &data) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            sent << data;
        }
        SocketComm::write(data);
    }
    QList<QByteArray> commands() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sent;
    }

private:
    mutable std::mutex mutex;
    QList<QByteArray> sent;
};

Message request(qint64 listenerId, const QString &text)
{
    Message message;
    message.listenerId = listenerId;
    message.code = 0x1;
    message.text = text;
    return message;
}

// Splits a stream of "#9" blocks; false when a block's header does not match
// its data or its line end is missing. A trailing incomplete block is left.
bool splitBlocks(const QByteArray &stream, QList<QByteArray> *blocks)
{
    int at = 0;
    while (stream.size() - at >= 11) {
        if (stream.mid(at, 2) != "#9")
            return false;
        bool ok = false;
        const int length = stream.mid(at + 2, 9).toInt(&ok);
        if (!ok)
            return false;
        if (stream.size() - at < 11 + length + 1)
            break;
        if (stream.at(at + 11 + length) != '\n')
            return false;
        *blocks << stream.mid(at + 11, length);
        at += 11 + length + 1;
    }
    return true;
}

// Counts the passes of one thread's event loop through its wait: each is a
// wake-up of that thread, or at least one more round through everything its
// loop looks at. Kept alive by the connection, which may still be called on
// that thread while it is being cut.
std::shared_ptr<std::atomic<int>> countLoopPasses(QAbstractEventDispatcher *dispatcher,
                                                  QMetaObject::Connection *connection)
{
    auto passes = std::make_shared<std::atomic<int>>(0);
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                   [passes] { ++*passes; });
    return passes;
}

} // namespace

class TestLinkEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The worker on the test thread with a real socket.
    void timeoutThenProbeAndResendWithinDeadline();
    void silentInstrumentEndsStopped();
    void silentInstrumentIsSuspectedBeforeAnyTimeOut();

    // The controller with its link thread, as the application runs it.
    void staleExtraReplyIsDrained();
    void heartbeatNoticesLostInstrumentAndReconnectWorks_data();
    void heartbeatNoticesLostInstrumentAndReconnectWorks();
    void disconnectDuringRealtimeStreamReturnsPromptly();
    void instrumentEndingTheConnectionIsReportedAtOnce_data();
    void instrumentEndingTheConnectionIsReportedAtOnce();
    void lateAnswersNeverShiftLaterReplies_data();
    void lateAnswersNeverShiftLaterReplies();
    void reconnectedClientKeepsTheLinkThroughALateAnswer();
    void aQueryWakesEachThreadOnlyForItsHandOver_data();
    void aQueryWakesEachThreadOnlyForItsHandOver();

private:
    // A worker connected to the simulator through a RecordingSocket.
    void startWorker(double timingScale);
    // A controller connected to the simulator, `listener` registered.
    void startController(double timingScale);
    bool connectController();
    // The listener's answer to `text`; empty on a time-out.
    QString ask(const QString &text);

    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceCommunication> worker;
    RecordingSocket *socket = nullptr;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<Listener> listener;
};

void TestLinkEndToEnd::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void TestLinkEndToEnd::init()
{
    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
}

void TestLinkEndToEnd::cleanup()
{
    controller.reset();
    listener.reset();
    worker.reset();
    socket = nullptr;
    simulator.reset();
}

void TestLinkEndToEnd::startWorker(double timingScale)
{
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    worker = std::make_unique<DeviceCommunication>(config);
    worker->setTimingScale(timingScale);
    worker->setIdentity(linkendtoendIdentity);
    worker->setBackendFactory([this](const ProtocolConfig &profile, QObject *parent) {
        socket = new RecordingSocket(profile.lan, parent);
        return socket;
    });
    QSignalSpy connected(worker.get(), &DeviceCommunication::connected);
    worker->connectDevice();
    QCOMPARE(connected.count(), 1);
}

void TestLinkEndToEnd::startController(double timingScale)
{
    controller = std::make_unique<DeviceController>();
    controller->setTimingScale(timingScale);
    listener = std::make_unique<Listener>();
    controller->registerListener(listener.get());
    QVERIFY(connectController());
}

bool TestLinkEndToEnd::connectController()
{
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    if (!controller->connectDevice(config) || !connected.wait(60000) || !controller->isConnected())
        return false;
    // As the application does once the instrument has said who it is.
    controller->setIdentity(linkendtoendIdentity);
    return true;
}

QString TestLinkEndToEnd::ask(const QString &text)
{
    QSignalSpy answers(listener.get(), &Listener::dataArrived);
    QSignalSpy timeouts(listener.get(), &Listener::timeoutOccurred);
    controller->query(request(listener->id(), text), 1);
    if (!QTest::qWaitFor([&] { return answers.count() + timeouts.count() > 0; }, 60000) ||
        answers.isEmpty())
        return QString();
    return answers.first().at(0).value<Message>().text;
}

void TestLinkEndToEnd::timeoutThenProbeAndResendWithinDeadline()
{
    startWorker(0.5); // the identity probe waits 1 s
    QSignalSpy finished(worker.get(), &DeviceCommunication::taskFinished);
    // The instrument swallows the first query but is back before the time-out.
    worker->submitNormalTask(makeSetTask(1, ":SIMulator:FAULt SILent,200"));
    worker->submitNormalTask(
        makeQueryTask(2, ":SENSe:FREQuency:CENTer?", CommTask::Normal, 2000, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);

    const CommTask task = finished.at(1).at(0).value<CommTask>();
    QCOMPARE(task.result, CommTask::Success);
    CommBuffer::Chunk reply;
    QVERIFY(task.buffer->takeFirst(reply));
    bool ok = false;
    QVERIFY(reply.data.trimmed().toDouble(&ok) > 0 && ok);
    QCOMPARE(socket->commands(),
             QList<QByteArray>({":SIMulator:FAULt SILent,200\r\n", ":SENSe:FREQuency:CENTer?\r\n",
                                "*IDN?\r\n", ":SENSe:FREQuency:CENTer?\r\n"}));
}

void TestLinkEndToEnd::silentInstrumentEndsStopped()
{
    startWorker(0.05); // the identity probe waits 100 ms
    QSignalSpy finished(worker.get(), &DeviceCommunication::taskFinished);
    worker->submitNormalTask(makeSetTask(1, ":SIMulator:FAULt SILent"));
    worker->submitNormalTask(
        makeQueryTask(2, ":SENSe:FREQuency:CENTer?", CommTask::Normal, 200, 2000));

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
    QCOMPARE(finished.at(1).at(0).value<CommTask>().result, CommTask::Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Stopped), 60000);
    // Never written again while its answer might still come: one probe, then
    // the four of a full alignment, none answered.
    const QList<QByteArray> sent = socket->commands();
    QCOMPARE(sent, QList<QByteArray>({":SIMulator:FAULt SILent\r\n", ":SENSe:FREQuency:CENTer?\r\n",
                                      "*IDN?\r\n", "*IDN?\r\n", "*IDN?\r\n", "*IDN?\r\n",
                                      "*IDN?\r\n"}));

    // Stopped: nothing more goes out, and a new task fails at once instead
    // of waiting for an answer that cannot come.
    worker->submitNormalTask(makeQueryTask(3, "*IDN?", CommTask::Normal, 200, 700));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 60000);
    QCOMPARE(finished.at(2).at(0).value<CommTask>().result, CommTask::Failure);
    // Watches for a write that must not go out: longer than the task's 200 ms
    // wait; a busy machine can only delay a stray write, never make one.
    QTest::qWait(300);
    QCOMPARE(socket->commands().size(), sent.size());
}

// The simulated instrument falls silent in the middle of a trace stream: the
// link reports a suspected fault before the query's own wait has run out, so
// before any probe went out, within a second of the last block.
void TestLinkEndToEnd::silentInstrumentIsSuspectedBeforeAnyTimeOut()
{
    startWorker(1.0); // the link's own waits, as in the product
    QSignalSpy finished(worker.get(), &DeviceCommunication::taskFinished);
    QElapsedTimer sinceLastBlock;
    connect(worker.get(), &DeviceCommunication::taskFinished, this, [&](const CommTask &task) {
        if (task.id == 100 && task.result == CommTask::Success)
            sinceLastBlock.start();
    });
    RealtimeTask trace;
    trace.active = true;
    // An ordinary query's wait and deadline on a network link.
    trace.task = makeQueryTask(100, ":TRACe1:DATA?", CommTask::Streaming, 2000, 8000);
    worker->registerRealtimeTask(trace);
    QTRY_VERIFY2_WITH_TIMEOUT(finished.count() >= 3, "blocks of the trace stream", 60000);

    QSignalSpy overdue(worker.get(), &DeviceCommunication::answersOverdue);
    int sentWhenSuspected = -1;
    qint64 quietWhenSuspected = -1;
    connect(worker.get(), &DeviceCommunication::answersOverdue, this, [&](bool suspected) {
        if (suspected && sentWhenSuspected < 0) {
            sentWhenSuspected = socket->commands().size();
            quietWhenSuspected = sinceLastBlock.elapsed();
        }
    });
    worker->submitNormalTask(makeSetTask(1, ":SIMulator:FAULt SILent"));
    QVERIFY2(overdue.wait(10000), "the silent instrument to be suspected");
    QCOMPARE(overdue.first().first().toBool(), true);
    const QList<QByteArray> sent = socket->commands().mid(0, sentWhenSuspected);
    const int faultAt = sent.indexOf(":SIMulator:FAULt SILent\r\n");
    QVERIFY(faultAt >= 0);
    QVERIFY2(!sent.mid(faultAt).contains("*IDN?\r\n"),
             qPrintable(QStringLiteral("suspected after %1 ms without a block, only after a probe")
                            .arg(quietWhenSuspected)));
    qInfo() << "suspected" << quietWhenSuspected << "ms after the last block";
}

void TestLinkEndToEnd::staleExtraReplyIsDrained()
{
    startController(1.0); // every query is answered: no time-out needs shortening
    controller->send(request(-1, ":SENSe:FREQuency:CENTer 1 GHz;:SENSe:FREQuency:SPAN 20 MHz"));
    QCOMPARE(ask(":SENSe:FREQuency:SPAN?").toDouble(), 20e6);

    // From now on every answer is followed by the one before it.
    controller->send(request(-1, ":SIMulator:FAULt STALe"));
    for (int round = 0; round < 3; ++round) {
        QCOMPARE(ask("*IDN?"), linkendtoendIdentity);
        QCOMPARE(ask(":SENSe:FREQuency:CENTer?").toDouble(), 1e9);
        QCOMPARE(ask(":SENSe:FREQuency:SPAN?").toDouble(), 20e6);
    }
}

void TestLinkEndToEnd::heartbeatNoticesLostInstrumentAndReconnectWorks_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("silent") << "SILent";
}

void TestLinkEndToEnd::heartbeatNoticesLostInstrumentAndReconnectWorks()
{
    QFETCH(QString, fault);
    startController(0.1); // heartbeat after 1.6 s of silence
    QCOMPARE(ask("*IDN?"), linkendtoendIdentity);

    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    controller->send(request(-1, ":SIMulator:FAULt " + fault));
    QCOMPARE(ask(":SENSe:FREQuency:CENTer?"), QString()); // timed out
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 60000);
    QCOMPARE(errors.first().at(0).toString(), gone);

    controller->disconnectDevice();
    QVERIFY(!controller->isConnected());
    QVERIFY(connectController()); // a new connection, without the fault
    QCOMPARE(ask("*IDN?"), linkendtoendIdentity);
}

void TestLinkEndToEnd::disconnectDuringRealtimeStreamReturnsPromptly()
{
    // The link's own time-outs: shortened ones end slow trace reads of a busy
    // or sanitized build early, which would thin the stream out.
    startController(1.0);
    controller->send(request(-1, ":SENSe:SWEep:POINts 10001;:SENSe:SWEep:TIME 10"));
    QCOMPARE(ask(":SENSe:SWEep:POINts?").toInt(), 10001);

    QByteArray stream;
    connect(listener.get(), &Listener::realtimeDataArrived, this,
            [&stream](const RealTimeData &data) {
                for (const CommBuffer::Chunk &chunk : data.buffer->takeAll())
                    stream += chunk.data;
            });
    RealtimeRequirement trace;
    trace.listenerId = listener->id();
    trace.type = 1;
    trace.index = 1;
    trace.text = QStringLiteral(":TRACe1:DATA?");
    controller->registerRealtime(trace);
    QList<QByteArray> blocks;
    QTRY_VERIFY_WITH_TIMEOUT((blocks.clear(), splitBlocks(stream, &blocks) && blocks.size() >= 3),
                             120000);
    for (const QByteArray &values : qAsConst(blocks))
        QCOMPARE(values.count(',') + 1, 10001);
    QVERIFY(blocks[0] != blocks[1]); // fresh noise on every sweep

    QElapsedTimer clock;
    clock.start();
    controller->disconnectDevice();
    // Loose: the drain is five rounds of 100 ms; only a hang would come near this.
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!controller->isConnected());

    QVERIFY(connectController());
    QCOMPARE(ask("*IDN?"), linkendtoendIdentity);
}

void TestLinkEndToEnd::instrumentEndingTheConnectionIsReportedAtOnce_data()
{
    QTest::addColumn<bool>("stopInstrument");
    QTest::newRow("connection dropped") << false;
    QTest::newRow("instrument ended") << true;
}

void TestLinkEndToEnd::instrumentEndingTheConnectionIsReportedAtOnce()
{
    QFETCH(bool, stopInstrument);
    startController(1.0); // the product's heartbeat: 16 s of silence, then a probe
    QCOMPARE(ask("*IDN?"), linkendtoendIdentity);
    QSignalSpy lost(controller.get(), &DeviceController::disconnected);
    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    if (stopInstrument)
        simulator->stop();
    else
        controller->send(request(-1, ":SIMulator:FAULt DROP,1"));
    QVERIFY(lost.wait(10000));
    QVERIFY(!controller->isConnected());
    QCOMPARE(errors.count(), 0);

    if (stopInstrument)
        return;
    QSignalSpy closed(controller.get(), &DeviceController::linkClosed);
    QVERIFY(closed.count() > 0 || closed.wait(10000));
    QVERIFY(connectController());
    QCOMPARE(ask("*IDN?"), linkendtoendIdentity);
}

void TestLinkEndToEnd::lateAnswersNeverShiftLaterReplies_data()
{
    QTest::addColumn<int>("lateMs");
    for (int late : {3000, 4500, 9000})
        QTest::addRow("%d ms", late) << late;
}

// The instrument answers every query late, in order. Each query gets its own
// answer or is reported timed out (or the link gives up on the instrument);
// none takes another query's answer.
void TestLinkEndToEnd::lateAnswersNeverShiftLaterReplies()
{
    QFETCH(int, lateMs);
    constexpr double scale = 0.05;
    startController(scale);
    controller->send(request(-1, ":SENSe:FREQuency:CENTer 1 GHz;:SENSe:FREQuency:SPAN 20 MHz;"
                                 ":SENSe:SWEep:POINts 1001"));
    QCOMPARE(ask(":SENSe:SWEep:POINts?").toInt(), 1001);

    const QStringList queries = {":SENSe:FREQuency:CENTer?", ":SENSe:FREQuency:SPAN?", "*IDN?",
                                 ":SENSe:SWEep:POINts?"};
    const QStringList expected = {"1000000000", "20000000", linkendtoendIdentity, "1001"};
    QMap<quint64, QString> answers;
    QList<quint64> timedOut;
    connect(listener.get(), &Listener::dataArrived, this,
            [&answers](const Message &message) { answers.insert(message.code, message.text); });
    connect(listener.get(), &Listener::timeoutOccurred, this,
            [&timedOut](const Message &message) { timedOut << message.code; });
    QSignalSpy gone(controller.get(), &DeviceController::errorOccurred);

    controller->send(request(-1, ":SIMulator:FAULt DELay," + QString::number(qRound(lateMs * scale))));
    constexpr int count = 20;
    for (int i = 0; i < count; ++i) {
        Message message = request(listener->id(), queries.at(i % queries.size()));
        message.code = quint64(i + 1);
        controller->query(message, 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(answers.size() + timedOut.size() == count || !gone.isEmpty(), 60000);
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        const QString want = expected.at(int(it.key() - 1) % expected.size());
        bool numeric = false;
        const double wantValue = want.toDouble(&numeric);
        bool gotNumber = false;
        const double gotValue = it.value().toDouble(&gotNumber);
        const bool same = numeric ? gotNumber && gotValue == wantValue : it.value() == want;
        QVERIFY2(same,
                 qPrintable(QString("query %1 got '%2', wants '%3'").arg(it.key()).arg(it.value(), want)));
    }
}

// A client that hands the controller the identity once, on its first
// connection: after a reconnect, the alignment a late answer starts must
// still recognise the instrument's probe answers, and not drop the link.
void TestLinkEndToEnd::reconnectedClientKeepsTheLinkThroughALateAnswer()
{
    constexpr double scale = 0.05;
    startController(scale);
    QCOMPARE(ask("*IDN?"), linkendtoendIdentity);
    QSignalSpy closed(controller.get(), &DeviceController::linkClosed);
    controller->disconnectDevice();
    QVERIFY(closed.count() > 0 || closed.wait(10000));

    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY2(connected.wait(60000), "the reconnect never completed");

    QSignalSpy errors(controller.get(), &DeviceController::errorOccurred);
    QSignalSpy lost(controller.get(), &DeviceController::disconnected);
    QMap<quint64, QString> answers;
    QList<quint64> timedOut;
    connect(listener.get(), &Listener::dataArrived, this,
            [&answers](const Message &message) { answers.insert(message.code, message.text); });
    connect(listener.get(), &Listener::timeoutOccurred, this,
            [&timedOut](const Message &message) { timedOut << message.code; });
    // Every answer comes 60 ms late: after a query of the shortest time-out
    // (25 ms here) has timed out, within that of the alignment probes
    // (100 ms), which must find the instrument again.
    controller->send(request(-1, ":SIMulator:FAULt DELay,60"));
    Message late = request(listener->id(), ":SENSe:FREQuency:CENTer?");
    late.code = 1;
    controller->query(late, 0);
    QTRY_VERIFY2_WITH_TIMEOUT(answers.size() + timedOut.size() == 1 || !lost.isEmpty() ||
                                  !errors.isEmpty(),
                              "the late query neither answered nor timed out", 60000);
    Message after = request(listener->id(), "*IDN?");
    after.code = 2;
    controller->query(after, 1);
    QTRY_VERIFY2_WITH_TIMEOUT(answers.contains(2) || !lost.isEmpty() || !errors.isEmpty(),
                              "the query after the late answer was never answered", 60000);
    QVERIFY2(lost.isEmpty() && errors.isEmpty() && controller->isConnected(),
             "the link was given up over one late answer");
    QCOMPARE(answers.value(2), linkendtoendIdentity);
}

void TestLinkEndToEnd::aQueryWakesEachThreadOnlyForItsHandOver_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("identity") << "*IDN?";
    QTest::newRow("centre frequency") << ":SENSe:FREQuency:CENTer?";
}

// Queries asked in turn, each from the last one's answer as the
// application's requesters ask them: the link thread wakes for the request
// and for the instrument's answer, the caller's thread for the answer handed
// over, and for nothing else (no acknowledgement sent back, no timer
// restarted into a wake-up, no dispatch tick).
void TestLinkEndToEnd::aQueryWakesEachThreadOnlyForItsHandOver()
{
    QFETCH(QString, text);
    startController(1.0);
    QThread *linkThread = controller->findChild<QThread *>();
    QVERIFY(linkThread && linkThread->eventDispatcher());
    // The first answer also carries the connection's own work.
    QVERIFY2(!ask(text).isEmpty(), "the first query was not answered");

    constexpr int queries = 400;
    QMetaObject::Connection linkCount;
    QMetaObject::Connection callerCount;
    const auto linkPasses = countLoopPasses(linkThread->eventDispatcher(), &linkCount);
    const auto callerPasses = countLoopPasses(QAbstractEventDispatcher::instance(), &callerCount);
    int answered = 0;
    bool timedOut = false;
    const Message query = request(listener->id(), text);
    QEventLoop loop;
    connect(listener.get(), &Listener::dataArrived, &loop, [&] {
        if (++answered == queries) {
            loop.quit();
            return;
        }
        controller->query(query, 1);
    });
    connect(listener.get(), &Listener::timeoutOccurred, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    controller->query(query, 1);
    loop.exec();
    QObject::disconnect(linkCount);
    QObject::disconnect(callerCount);
    QVERIFY2(!timedOut, "a query timed out");
    QVERIFY2(answered == queries,
             qPrintable(QStringLiteral("%1 of %2 queries answered within a minute")
                            .arg(answered)
                            .arg(queries)));
    // A pass more now and then: a wake-up may come while the thread is still
    // awake from the last one, or a reply wait's timer run out in a slow run.
    constexpr int slack = queries / 20;
    QVERIFY2(*linkPasses <= 2 * queries + slack,
             qPrintable(QStringLiteral("the link thread passed its event loop %1 times for %2 "
                                       "queries: more than the request and the answer of each")
                            .arg(linkPasses->load())
                            .arg(queries)));
    QVERIFY2(*callerPasses <= queries + slack,
             qPrintable(QStringLiteral("the caller's thread passed its event loop %1 times for %2 "
                                       "queries: more than the answer of each")
                            .arg(callerPasses->load())
                            .arg(queries)));
}

QTEST_GUILESS_MAIN(TestLinkEndToEnd)
#include "tst_linkendtoend.moc"
