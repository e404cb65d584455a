#include "link/transport/abstractcommunication.h"
#include "link/worker/devicecommunication.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"

#include "support/commtaskfactory.h"
#include "support/fuzzseeds.h"
#include "support/timerperiods.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// A transport the test speaks for: it records every write, may answer it at
// once through `onWrite`, and hands in bytes with feed().
class FakeTransport : public AbstractCommunication
{
    Q_OBJECT
public:
    explicit FakeTransport(QObject *parent) : AbstractCommunication(CommParams{}, parent) {}

    bool connectDevice() override { return connectOk; }
    bool disconnectDevice() override
    {
        ++closeCount;
        return true;
    }
    QString lastError() override { return error; }
    QByteArray readAll() override
    {
        ++reads;
        QByteArray bytes = pending;
        pending.clear();
        return bytes;
    }
    QByteArray readLine() override { return {}; }
    bool lateBytesReachNextLink() const override { return lingering; }
    void write(const QByteArray &data) override
    {
        written << data;
        setWriteSucceeded(writeOk);
        if (writeOk && onWrite)
            onWrite(data);
    }

    void feed(const QByteArray &bytes)
    {
        pending += bytes;
        emit readyRead();
    }
    void lose() { emit connectionLost(QStringLiteral("The remote host closed the connection")); }

    std::function<void(const QByteArray &)> onWrite;
    QList<QByteArray> written;
    QByteArray pending;
    bool connectOk = true;
    bool writeOk = true;
    bool lingering = true; // a serial or USB link: late bytes reach the next connection
    int closeCount = 0;
    int reads = 0;
    QString error;
};

namespace {

const QByteArray identityLine = "Maker,SA-100,SN0001,1.0.0\n";
const QByteArray probe = "*IDN?\r\n";
// The worker's dispatch tick: a held or stopped worker that still dispatched
// would write within a few of these.
constexpr int dispatchTickMs = 1;

// Watches the worker for twenty of its dispatch ticks, however late a busy
// machine runs them, for something that must not happen.
bool watchTwentyTicks()
{
    return waitTimerPeriods(dispatchTickMs, 20);
}
// TCP link: the alignment probe waits the level-1 time-out (2000 ms) times this.
constexpr double timingScale = 0.02;

QList<QByteArray> chunksOf(const CommTask &task)
{
    QList<QByteArray> out;
    for (const CommBuffer::Chunk &chunk : task.buffer->takeAll())
        out << chunk.data;
    return out;
}

// What a link that has gone wrong hands the worker, drawn from one seed:
// random bytes, NULs, CR without LF, very long lines, broken "#9" headers,
// identity lines with junk around them, invalid UTF-8.
class ByteStorm
{
public:
    explicit ByteStorm(quint32 seed) : random(seed) {}

    int bounded(int n) { return int(random.bounded(quint32(n))); }
    bool chance(int percent) { return bounded(100) < percent; }

    QByteArray burst()
    {
        switch (bounded(12)) {
        case 0: {
            QByteArray bytes(bounded(80), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(bounded(256));
            return bytes;
        }
        case 1:
            return QByteArray("1.5\0E9\0\n", 8);
        case 2:
            return QByteArray(1 + bounded(5), 'x') + "\r";
        case 3:
            return QByteArray(10000 + bounded(90000), char('A' + bounded(26))) +
                   (chance(50) ? "\n" : "");
        case 4:
            return "#9" + QByteArray::number(bounded(100000)).left(bounded(9)) +
                   (chance(50) ? "\n" : "");
        case 5:
            return "#9" + QByteArray("12ab,-3x").left(1 + bounded(8)) + ",1,2\n";
        case 6:
            // A header announcing far more data than follows.
            return "#9000099999" + QByteArray("-80.25,-79.5,-81").left(bounded(17)) +
                   (chance(50) ? "\n" : "");
        case 7:
            return chance(50) ? QByteArray("42\n") : QByteArray("#9000000011-1,2.5,-3\n");
        case 8: {
            QByteArray line = identityLine;
            if (chance(50))
                line = line.toUpper();
            if (chance(30))
                line.insert(bounded(line.size()), '\0');
            if (chance(30))
                line.prepend(QByteArray(bounded(4), '\r'));
            return line;
        }
        case 9:
            return chance(50) ? QByteArray("\n") : QByteArray("\r\n");
        case 10:
            return QByteArray("\xff\xfe\xc3(\xa0\xe2\x82\n");
        default:
            return QByteArray(bounded(3), ',') + "\n\n" + QByteArray(bounded(3), ';');
        }
    }

    // Cuts `bytes` into one to eight pieces at random places.
    QList<QByteArray> split(const QByteArray &bytes)
    {
        QList<QByteArray> pieces;
        int at = 0;
        const int cuts = bounded(8);
        for (int i = 0; i < cuts && at < bytes.size(); ++i) {
            const int length = 1 + bounded(bytes.size() - at);
            pieces << bytes.mid(at, length);
            at += length;
        }
        if (at < bytes.size() || pieces.isEmpty())
            pieces << bytes.mid(at);
        return pieces;
    }

    QRandomGenerator random;
    bool active = true; // cleared when the storm ends; pending feeds then do nothing
};

// An instrument that answers strictly in order, as a real one does: each
// query's answer is due `delayOf(n)` ms after the n-th query arrives (n from
// 0), but never before the answer ahead of it. "Qn?" is answered "An",
// "*IDN?" with the identity.
class InOrderInstrument : public QObject
{
public:
    InOrderInstrument(FakeTransport *transport, std::function<int(int)> delayOf)
        : transport(transport), delayOf(std::move(delayOf))
    {
        clock.start();
        transport->onWrite = [this](const QByteArray &command) { answer(command); };
    }

    void answer(const QByteArray &command)
    {
        if (!command.trimmed().endsWith('?'))
            return;
        const QByteArray reply =
            command == probe ? identityLine : "A" + command.mid(1, command.indexOf('?') - 1) + "\n";
        lastDue = qMax(clock.elapsed() + delayOf(queries++), lastDue);
        // Timers of nearly equal expiry may fire in either order, so each
        // one sends the oldest answer still owed, never its own.
        owed.enqueue(reply);
        // The clock may pass the due time between the two readings; a
        // negative interval starts no timer, and the answer would never come.
        const qint64 wait = qMax<qint64>(0, lastDue - clock.elapsed());
        QTimer::singleShot(int(wait), Qt::PreciseTimer, transport,
                           [this] { transport->feed(owed.dequeue()); });
    }

private:
    FakeTransport *transport;
    std::function<int(int)> delayOf;
    QElapsedTimer clock;
    qint64 lastDue = 0;
    int queries = 0;
    QQueue<QByteArray> owed;
};

} // namespace

class TestDeviceCommunication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queueRunsByPriorityFifoWithin_data();
    void queueRunsByPriorityFifoWithin();
    void probeGoesAheadOfQueuedTasks();
    void realtimeTasksTakeTurnsWithNormalTasks();
    void pacedRoundsStartNoSoonerThanTheirInterval();
    void heldRoundsRunNothingButNormalTasks();
    void gatedRoundsRunOnlyAfterTheGateFell();
    void roundsWaitUntilTheirAnswersAreTaken();
    void answersTakenWithNoRoundWaitingPostNothing();
    void replyFraming_data();
    void replyFraming();
    void bytesNobodyAskedForAreDropped();
    void timeoutProbesThenResendsWithinDeadline();
    void lostAnswersAreWrittenOffOnceTheInstrumentAnswers_data();
    void lostAnswersAreWrittenOffOnceTheInstrumentAnswers();
    void lateAnswerNeverBecomesAnotherQuerysReply_data();
    void lateAnswerNeverBecomesAnotherQuerysReply();
    void identityAnswerToAnotherQueryRealigns();
    void pastDeadlineReportsTimeoutThenFullAlignment();
    void silentInstrumentEndsStopped();
    void endlessLineKeepsMemoryBounded();
    void droppedLineGivesItsRoomBack();
    void quietInstrumentIsSuspectedWithinASecond_data();
    void quietInstrumentIsSuspectedWithinASecond();
    void slowSteadyBlockIsNoSuspectedFault_data();
    void slowSteadyBlockIsNoSuspectedFault();
    void slowOrdinaryQueryIsNoSuspectedFault();
    void alignmentMatchesIdentity_data();
    void alignmentMatchesIdentity();
    void fileTaskCollectsUntilItsTime();
    void fileTaskWithoutReplyIsNotSuccess();
    void failedWriteIsFailure();
    void answerInsideWriteFinishesEachTaskOnce();
    void unregisterKeepsRoundRobinPosition_data();
    void unregisterKeepsRoundRobinPosition();
    void disconnectDrainIsBounded();
    void quietLinkClosesWithoutDrainRounds_data();
    void quietLinkClosesWithoutDrainRounds();
    void lostTransportStopsTheWorker();
    void byteStormLosesNoTask_data();
    void byteStormLosesNoTask();
    void idleWorkerStartsTaskWithoutWaitingForTick_data();
    void idleWorkerStartsTaskWithoutWaitingForTick();
    void idleLinkStopsTicking_data();
    void idleLinkStopsTicking();

private:
    QList<CommTask> finishedTasks() const;
    QByteArray lastWritten() const
    {
        return fake->written.isEmpty() ? QByteArray() : fake->written.last();
    }

    DeviceCommunication *worker = nullptr;
    FakeTransport *fake = nullptr;
    QSignalSpy *finished = nullptr;
};

void TestDeviceCommunication::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void TestDeviceCommunication::init()
{
    ProtocolConfig config;
    config.commType = 3;
    worker = new DeviceCommunication(config);
    worker->setTimingScale(timingScale);
    worker->setIdentity(QString::fromUtf8(identityLine).trimmed());
    worker->setBackendFactory([this](const ProtocolConfig &, QObject *parent) {
        fake = new FakeTransport(parent);
        return fake;
    });
    finished = new QSignalSpy(worker, &DeviceCommunication::taskFinished);
    QSignalSpy connected(worker, &DeviceCommunication::connected);
    worker->connectDevice();
    QCOMPARE(connected.count(), 1);
    QCOMPARE(worker->currentState(), int(DeviceCommunication::Idle));
}

void TestDeviceCommunication::cleanup()
{
    delete finished;
    delete worker;
    finished = nullptr;
    worker = nullptr;
    fake = nullptr;
}

QList<CommTask> TestDeviceCommunication::finishedTasks() const
{
    QList<CommTask> tasks;
    for (const QList<QVariant> &args : *finished)
        tasks << args.at(0).value<CommTask>();
    return tasks;
}

void TestDeviceCommunication::queueRunsByPriorityFifoWithin_data()
{
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QList<QByteArray>>("expected");
    // Submitted by direct calls before the worker looks at its queue: the
    // whole set goes out in the order of the queue.
    QTest::newRow("submitted by calls")
        << false
        << QList<QByteArray>{"E0\r\n", "B1\r\n", "D-batch\r\n", "F1\r\n", "A2?\r\n", "C2\r\n"};
    // An idle worker starts the first hand-over as it arrives; the others
    // come while that query waits for its answer and queue by priority.
    QTest::newRow("handed over by queued calls")
        << true
        << QList<QByteArray>{"A2?\r\n", "E0\r\n", "B1\r\n", "D-batch\r\n", "F1\r\n", "C2\r\n"};
}

void TestDeviceCommunication::queueRunsByPriorityFifoWithin()
{
    QFETCH(bool, posted);
    QFETCH(QList<QByteArray>, expected);
    const auto submit = [this, posted](const CommTask &task, bool batch = false) {
        if (posted)
            worker->postTask(task, batch);
        else if (batch)
            worker->submitBatchTask(task);
        else
            worker->submitNormalTask(task);
    };
    submit(makeQueryTask(1, "A2?"));
    submit(makeSetTask(2, "B1", 1));
    submit(makeSetTask(3, "C2", 2));
    submit(makeSetTask(4, "D-batch", 2), true);
    submit(makeSetTask(5, "E0", 0));
    submit(makeSetTask(6, "F1", 1));

    // The query holds the worker until it is answered.
    QTRY_VERIFY_WITH_TIMEOUT(fake->written.contains("A2?\r\n"), 60000);
    fake->feed("a2\n");
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 6, 60000);
    QCOMPARE(fake->written, expected);
    for (const CommTask &task : finishedTasks())
        QCOMPARE(task.result, CommTask::Success);
}

void TestDeviceCommunication::probeGoesAheadOfQueuedTasks()
{
    worker->submitNormalTask(makeQueryTask(1, "RUNNING?"));
    QTRY_COMPARE_WITH_TIMEOUT(fake->written.size(), 1, 60000);
    for (quint32 id = 2; id < 12; ++id)
        worker->submitNormalTask(makeQueryTask(id, "Q" + QByteArray::number(id) + "?"));
    CommTask heartbeat = makeQueryTask(0xFFFFFFFE, "*IDN?");
    heartbeat.prio = 0;
    worker->submitNormalTask(heartbeat);

    fake->onWrite = [this](const QByteArray &) {
        QTimer::singleShot(0, fake, [this] { fake->feed("1\n"); });
    };
    fake->feed("running\n");
    QTRY_VERIFY_WITH_TIMEOUT(fake->written.size() >= 2, 60000);
    QCOMPARE(fake->written.at(1), probe);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 12, 60000);
    QCOMPARE(fake->written.at(2), QByteArray("Q2?\r\n"));
}

void TestDeviceCommunication::realtimeTasksTakeTurnsWithNormalTasks()
{
    fake->onWrite = [this](const QByteArray &) {
        QTimer::singleShot(0, fake, [this] { fake->feed("#90000000011,2,3\n"); });
    };
    RealtimeTask traceA;
    traceA.active = true;
    traceA.task = makeQueryTask(100, "TRA?", CommTask::Streaming);
    RealtimeTask traceB = traceA;
    traceB.task = makeQueryTask(101, "TRB?", CommTask::Streaming);
    worker->registerRealtimeTask(traceA);
    worker->registerRealtimeTask(traceB);

    QTRY_VERIFY_WITH_TIMEOUT(fake->written.size() >= 4, 60000);
    worker->submitNormalTask(makeQueryTask(7, "NORMAL?"));
    const int submittedAt = fake->written.size();
    QTRY_VERIFY_WITH_TIMEOUT(fake->written.size() >= submittedAt + 4, 60000);

    // Realtime runs alternate; the normal task waits at most for the run
    // that was under way when it arrived.
    const int normalAt = fake->written.indexOf("NORMAL?\r\n");
    QVERIFY(normalAt >= submittedAt && normalAt <= submittedAt + 1);
    QList<QByteArray> realtimeOnly = fake->written;
    realtimeOnly.removeAt(normalAt);
    for (int i = 1; i < realtimeOnly.size(); ++i)
        QVERIFY2(realtimeOnly.at(i) != realtimeOnly.at(i - 1), realtimeOnly.at(i).constData());
    // Every run of a stream collects in its one shared buffer.
    QVERIFY(traceA.task.buffer->size() >= 2);
}

// Two streams answered at once, with the time of every write: a round asks
// each stream once, and the first stream's write starts a round.
struct PacedStreams
{
    QList<qint64> roundStarts;
    QElapsedTimer clock;
};

static void registerTwoStreams(DeviceCommunication *worker, FakeTransport *fake,
                               PacedStreams *streams)
{
    streams->clock.start();
    fake->onWrite = [fake, streams](const QByteArray &command) {
        if (command == "TRA?\r\n")
            streams->roundStarts << streams->clock.elapsed();
        QTimer::singleShot(0, fake, [fake] { fake->feed("#90000000011,2,3\n"); });
    };
    RealtimeTask traceA;
    traceA.active = true;
    traceA.task = makeQueryTask(100, "TRA?", CommTask::Streaming);
    RealtimeTask traceB = traceA;
    traceB.task = makeQueryTask(101, "TRB?", CommTask::Streaming);
    worker->registerRealtimeTask(traceA);
    worker->registerRealtimeTask(traceB);
}

void TestDeviceCommunication::pacedRoundsStartNoSoonerThanTheirInterval()
{
    constexpr int intervalMs = 40;
    worker->setRealtimeInterval(intervalMs);
    PacedStreams streams;
    registerTwoStreams(worker, fake, &streams);

    QTRY_VERIFY_WITH_TIMEOUT(streams.roundStarts.size() >= 5, 60000);
    for (int i = 1; i < streams.roundStarts.size(); ++i)
        QVERIFY2(streams.roundStarts.at(i) - streams.roundStarts.at(i - 1) >= intervalMs - 1,
                 qPrintable(QString::number(streams.roundStarts.at(i) -
                                            streams.roundStarts.at(i - 1))));
    // A round keeps its streams together, and the wait between rounds costs
    // the worker no tick.
    for (int i = 1; i < fake->written.size(); ++i)
        QVERIFY(fake->written.at(i) != fake->written.at(i - 1));
    QTRY_VERIFY_WITH_TIMEOUT(worker->currentState() == DeviceCommunication::Idle &&
                                 !worker->dispatchTicking(),
                             60000);
}

void TestDeviceCommunication::heldRoundsRunNothingButNormalTasks()
{
    PacedStreams streams;
    registerTwoStreams(worker, fake, &streams);
    QTRY_VERIFY_WITH_TIMEOUT(streams.roundStarts.size() >= 2, 60000);

    worker->setRealtimeInterval(RealtimeRoundPace::hold);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Idle), 60000);
    const int heldAt = streams.roundStarts.size();
    worker->submitNormalTask(makeQueryTask(7, "NORMAL?"));
    QTRY_VERIFY_WITH_TIMEOUT(fake->written.contains("NORMAL?\r\n"), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(finished->count() > 0 && finishedTasks().last().id == 7u,
                              "the normal query of a held link was never answered", 60000);
    QVERIFY2(watchTwentyTicks(), "a timer of the dispatch tick did not fire 20 times");
    QCOMPARE(streams.roundStarts.size(), heldAt);
    QVERIFY(!worker->dispatchTicking());

    worker->setRealtimeInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(streams.roundStarts.size() > heldAt + 2, 60000);
}

// A consumer that has not taken the last round's answers holds the next
// round back, however long it is held up and however many other queries run
// meanwhile: the answers waiting for it stay one round's worth.
void TestDeviceCommunication::roundsWaitUntilTheirAnswersAreTaken()
{
    worker->setRoundsAwaitTaking(true);
    PacedStreams streams;
    registerTwoStreams(worker, fake, &streams);
    QTRY_VERIFY2_WITH_TIMEOUT(finished->count() >= 2, "the first round was not answered", 60000);

    // Each ordinary query answered is a turn in which the old link would
    // have run another round.
    const int turns = 8;
    for (int turn = 0; turn < turns; ++turn) {
        const int before = finished->count();
        worker->submitNormalTask(makeQueryTask(uint(7 + turn), "NORMAL?"));
        QTRY_VERIFY2_WITH_TIMEOUT(finished->count() > before,
                                  qPrintable(QStringLiteral("query %1 was not answered").arg(turn)),
                                  60000);
    }
    QCOMPARE(streams.roundStarts.size(), 1);
    QCOMPARE(finished->count(), 2 + turns);
    QCOMPARE(worker->untakenAnswers(), 2 + turns);

    // Taken back all but one: still held; the last one lets the next round go.
    worker->postAnswersTaken(finished->count() - 1);
    const int held = finished->count();
    worker->submitNormalTask(makeQueryTask(99, "NORMAL?"));
    QTRY_VERIFY2_WITH_TIMEOUT(finished->count() > held, "the last query was not answered", 60000);
    QCOMPARE(streams.roundStarts.size(), 1);
    worker->postAnswersTaken(worker->untakenAnswers());
    QTRY_VERIFY2_WITH_TIMEOUT(streams.roundStarts.size() >= 2,
                              "no round began once every answer was taken", 60000);
}

// Counts the queued calls delivered to the object it watches.
class QueuedCallCount : public QObject
{
public:
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

// The consumer says it took each answer; while no round waits for that,
// saying so costs the link thread nothing: no call is queued to it, so it is
// not woken once more per query.
void TestDeviceCommunication::answersTakenWithNoRoundWaitingPostNothing()
{
    worker->setRoundsAwaitTaking(true);
    fake->onWrite = [this](const QByteArray &) {
        QTimer::singleShot(0, fake, [this] { fake->feed("1\n"); });
    };
    constexpr int queries = 3;
    for (int id = 1; id <= queries; ++id)
        worker->submitNormalTask(makeQueryTask(uint(id), "VAL?"));
    QTRY_VERIFY2_WITH_TIMEOUT(finished->count() == queries && !worker->dispatchTicking(),
                              "the queries were not answered, or the worker did not go idle",
                              60000);
    QCOMPARE(worker->untakenAnswers(), queries);

    QueuedCallCount delivered;
    worker->installEventFilter(&delivered);
    for (int taken = 0; taken < queries; ++taken)
        worker->postAnswersTaken(1);
    QCoreApplication::sendPostedEvents(worker);
    worker->removeEventFilter(&delivered);
    QCOMPARE(worker->untakenAnswers(), 0);
    QVERIFY2(delivered.calls == 0,
             qPrintable(QStringLiteral("taking %1 answers no round waited for queued %2 calls to "
                                       "the worker")
                            .arg(queries)
                            .arg(delivered.calls)));
}

// The gate, an instrument's point count, is asked between rounds; a round
// runs once after each fall of its answer and never otherwise, and the
// gate's answers stay in the worker.
void TestDeviceCommunication::gatedRoundsRunOnlyAfterTheGateFell()
{
    // An answer that is no number opens nothing and is told once.
    const QList<QByteArray> counts{"400", "700", "950", "junk", "100", "300",
                                   "300", "800", "20",  "500",  "900", "5"};
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("gate's answer is no whole number")));
    int asked = 0;
    fake->onWrite = [this, &counts, &asked](const QByteArray &command) {
        QByteArray answer = "#90000000011,2,3\n";
        if (command == "GATE?\r\n")
            answer = counts.value(asked++, "999") + "\n";
        QTimer::singleShot(0, fake, [this, answer] { fake->feed(answer); });
    };
    worker->setRealtimeGate(makeQueryTask(50, "GATE?"));
    worker->setRealtimeInterval(1);
    RealtimeTask traceA;
    traceA.active = true;
    traceA.task = makeQueryTask(100, "TRA?", CommTask::Streaming);
    RealtimeTask traceB = traceA;
    traceB.task = makeQueryTask(101, "TRB?", CommTask::Streaming);
    worker->registerRealtimeTask(traceA);
    worker->registerRealtimeTask(traceB);

    QTRY_VERIFY_WITH_TIMEOUT(asked > counts.size(), 60000);
    worker->setRealtimeInterval(RealtimeRoundPace::hold);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Idle), 60000);
    QList<QByteArray> expected;
    for (int i = 0; i < asked; ++i) {
        expected << "GATE?\r\n";
        // 950 -> 100, 800 -> 20, 900 -> 5.
        if (i == 4 || i == 8 || i == 11)
            expected << "TRA?\r\n"
                     << "TRB?\r\n";
    }
    QCOMPARE(fake->written, expected);
    for (const CommTask &task : finishedTasks())
        QVERIFY2(task.id == 100 || task.id == 101, qPrintable(QString::number(task.id)));
    QCOMPARE(finished->count(), 6);
}

void TestDeviceCommunication::replyFraming_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("finishedAfterPiece"); // -1: still running after the last piece

    QList<QByteArray> oneByte;
    for (char c : QByteArray("1.5E9\r\n"))
        oneByte << QByteArray(1, c);
    QTest::newRow("normal in one-byte pieces")
        << int(CommTask::Normal) << oneByte << QList<QByteArray>{"1.5E9\r\n"} << oneByte.size() - 1;
    QTest::newRow("normal, second line in the same read is dropped")
        << int(CommTask::Normal) << QList<QByteArray>{"ONE\r\nTWO\r\n"}
        << QList<QByteArray>{"ONE\r\n"} << 0;
    QTest::newRow("normal without line end keeps waiting")
        << int(CommTask::Normal) << QList<QByteArray>{"PART", "IAL"} << QList<QByteArray>{} << -1;
    QTest::newRow("streaming in three reads, line end in the third")
        << int(CommTask::Streaming) << QList<QByteArray>{"#9000", "0000051,2", ",3\nX"}
        << QList<QByteArray>{"#9000", "0000051,2", ",3\nX"} << 2;
    QTest::newRow("streaming block in one read")
        << int(CommTask::Streaming) << QList<QByteArray>{"#900000000111,-2,3.5\n"}
        << QList<QByteArray>{"#900000000111,-2,3.5\n"} << 0;
    QTest::newRow("file never finishes on a line end")
        << int(CommTask::File) << QList<QByteArray>{"a\n", "b\n"} << QList<QByteArray>{"a\n", "b\n"}
        << -1;
}

void TestDeviceCommunication::replyFraming()
{
    QFETCH(int, type);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, finishedAfterPiece);

    const CommTask task = makeQueryTask(1, "Q?", CommTask::Type(type), 5000, 10000);
    worker->submitNormalTask(task);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Running), 60000);
    for (int i = 0; i < pieces.size(); ++i) {
        fake->feed(pieces.at(i));
        QCOMPARE(finished->count(), (finishedAfterPiece >= 0 && i >= finishedAfterPiece) ? 1 : 0);
    }
    QCOMPARE(chunksOf(task), chunks);
    if (finishedAfterPiece >= 0)
        QCOMPARE(finishedTasks().first().result, CommTask::Success);
}

void TestDeviceCommunication::bytesNobodyAskedForAreDropped()
{
    // A late or unsolicited line while idle, then a reply with a second line
    // glued to it: neither may become the reply of the next query.
    fake->feed("LATE\r\n");
    const CommTask first = makeQueryTask(1, "FIRST?");
    const CommTask second = makeQueryTask(2, "SECOND?");
    worker->submitNormalTask(first);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Running), 60000);
    fake->feed("first\r\nextra\r\n");
    QCOMPARE(finished->count(), 1);
    worker->submitNormalTask(second);
    QTRY_COMPARE_WITH_TIMEOUT(fake->written.size(), 2, 60000);
    QCOMPARE(finished->count(), 1);
    fake->feed("second\r\n");
    QCOMPARE(finished->count(), 2);
    QCOMPARE(chunksOf(first), QList<QByteArray>{"first\r\n"});
    QCOMPARE(chunksOf(second), QList<QByteArray>{"second\r\n"});
}

void TestDeviceCommunication::timeoutProbesThenResendsWithinDeadline()
{
    int queryWrites = 0;
    fake->onWrite = [this, &queryWrites](const QByteArray &data) {
        if (data == probe)
            QTimer::singleShot(0, fake, [this] { fake->feed(identityLine); });
        else if (++queryWrites == 2)
            QTimer::singleShot(0, fake, [this] { fake->feed("42\r\n"); });
    };
    const CommTask task = makeQueryTask(1, "VAL?", CommTask::Normal, 30, 2000);
    worker->submitNormalTask(task);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(finishedTasks().first().result, CommTask::Success);
    QCOMPARE(fake->written, (QList<QByteArray>{"VAL?\r\n", probe, "VAL?\r\n"}));
    QCOMPARE(chunksOf(task), QList<QByteArray>{"42\r\n"});
}

void TestDeviceCommunication::lostAnswersAreWrittenOffOnceTheInstrumentAnswers_data()
{
    QTest::addColumn<int>("lostProbeAnswers");
    QTest::addColumn<int>("answeredWrite"); // the query's write that is answered; 0: none
    QTest::addColumn<bool>("stops");

    // The lightweight probe goes first, then the four of a full alignment.
    QTest::newRow("lightweight probe lost, query answered again") << 1 << 2 << false;
    QTest::newRow("three probes lost, query answered again") << 3 << 2 << false;
    QTest::newRow("all but the last probe lost, query answered again") << 4 << 2 << false;
    QTest::newRow("lightweight probe lost, query never answered") << 1 << 0 << false;
    // Nothing answered during the whole full alignment: the instrument is silent.
    QTest::newRow("every probe lost") << 5 << 2 << true;
}

// An answer the instrument lost is owed for ever. Once it answers again, the
// link must not take each new probe's answer for an earlier, lost one.
void TestDeviceCommunication::lostAnswersAreWrittenOffOnceTheInstrumentAnswers()
{
    QFETCH(int, lostProbeAnswers);
    QFETCH(int, answeredWrite);
    QFETCH(bool, stops);
    int probes = 0;
    int queries = 0;
    fake->onWrite = [&](const QByteArray &data) {
        QByteArray reply;
        if (data == probe && ++probes > lostProbeAnswers)
            reply = identityLine;
        else if (data != probe && ++queries == answeredWrite)
            reply = "8\n";
        if (!reply.isEmpty())
            QTimer::singleShot(0, fake, [this, reply] { fake->feed(reply); });
    };
    // A deadline many waits long: the retry comes however slowly the machine runs.
    const CommTask task = makeQueryTask(1, "VAL?", CommTask::Normal, 30, 60000);
    worker->submitNormalTask(task);
    if (stops) {
        QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Stopped),
                                  60000);
        QCOMPARE(fake->written, (QList<QByteArray>{"VAL?\r\n", probe, probe, probe, probe, probe}));
        return;
    }
    if (answeredWrite == 0) {
        // Retried until its deadline; cut short here by a reset.
        QTRY_VERIFY_WITH_TIMEOUT(queries >= 3, 60000);
        QCOMPARE(worker->currentState() == DeviceCommunication::Stopped, false);
        worker->reset();
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
        QCOMPARE(finishedTasks().first().result, CommTask::Success);
        QCOMPARE(chunksOf(task), QList<QByteArray>{"8\n"});
        // The lightweight probe and a full alignment, then the retry.
        QCOMPARE(fake->written,
                 (QList<QByteArray>{"VAL?\r\n", probe, probe, probe, probe, probe, "VAL?\r\n"}));
    }

    // In step again: the next query gets its own answer.
    fake->onWrite = [this](const QByteArray &data) {
        const QByteArray reply = data == probe ? identityLine : QByteArray("9\n");
        QTimer::singleShot(0, fake, [this, reply] { fake->feed(reply); });
    };
    const int before = finished->count();
    const CommTask next = makeQueryTask(2, "NEXT?", CommTask::Normal, 1000, 5000);
    worker->submitNormalTask(next);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), before + 1, 60000);
    QCOMPARE(finishedTasks().last().result, CommTask::Success);
    QCOMPARE(chunksOf(next), QList<QByteArray>{"9\n"});
}

void TestDeviceCommunication::lateAnswerNeverBecomesAnotherQuerysReply_data()
{
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("everyAnswer");

    // In the instrument's time; the test runs at a tenth of it (at a
    // twentieth, a sanitizer build on a busy machine answered the prompt
    // queries later than their 100 ms too, and the link never caught up). The
    // queries wait 2 s for an answer, the probes 2 s, within 8 s.
    for (int late : {3000, 4500, 9000}) {
        QTest::addRow("first answer %d ms late", late) << late << false;
        QTest::addRow("every answer %d ms late", late) << late << true;
    }
}

// Whatever the instrument's delay, a query gets its own answer or is
// reported timed out; no later query takes an earlier one's answer.
void TestDeviceCommunication::lateAnswerNeverBecomesAnotherQuerysReply()
{
    QFETCH(int, lateMs);
    QFETCH(bool, everyAnswer);
    constexpr double scale = 0.1;
    worker->setTimingScale(scale);
    const int late = qRound(lateMs * scale);
    InOrderInstrument instrument(fake, [late, everyAnswer](int query) {
        return everyAnswer || query == 0 ? late : 0;
    });

    QList<CommTask> tasks;
    for (quint32 id = 1; id <= 12; ++id) {
        // Every fourth is the identity query, whose answers all look alike.
        const QByteArray command = id % 4 == 0 ? QByteArray("*IDN?") : "Q" + QByteArray::number(id) + "?";
        tasks << makeQueryTask(id, command, CommTask::Normal, qRound(2000 * scale),
                               qRound(8000 * scale));
        worker->submitNormalTask(tasks.last());
    }
    // A worker that stops fails what is still queued: every task ends.
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), tasks.size(), 30000);

    for (const CommTask &end : finishedTasks()) {
        const CommTask &task = tasks.at(int(end.id) - 1);
        const QByteArray what = "task " + QByteArray::number(end.id);
        if (end.result == CommTask::Failure) {
            QVERIFY2(worker->currentState() == DeviceCommunication::Stopped, what.constData());
            continue;
        }
        if (end.result != CommTask::Success) {
            QVERIFY2(end.result == CommTask::Timeout, what.constData());
            continue;
        }
        const QByteArray expected = end.id % 4 == 0 ? identityLine : "A" + QByteArray::number(end.id) + "\n";
        QCOMPARE(chunksOf(task), QList<QByteArray>{expected});
    }

    // An instrument slower than every probe's wait cannot be aligned with.
    if (everyAnswer)
        return;
    // One answer held up delays the rest, and however many of them a slow
    // machine let time out, the link recovers: a query given all the time it
    // needs gets its own answer. (A stopped worker is brought back as the
    // controller does, by a reset.) Its probes wait as long as the product's.
    worker->setTimingScale(1.0);
    if (worker->currentState() == DeviceCommunication::Stopped)
        worker->resetAndAlignment();
    const CommTask after = makeQueryTask(100, "Q100?", CommTask::Normal, 60000, 60000);
    worker->submitNormalTask(after);
    QTRY_VERIFY2_WITH_TIMEOUT(finished->count() == tasks.size() + 1,
                              "the query after the late answers to end", 60000);
    QCOMPARE(finishedTasks().last().id, 100u);
    QCOMPARE(finishedTasks().last().result, CommTask::Success);
    QCOMPARE(chunksOf(after), QList<QByteArray>{"A100\n"});
}

void TestDeviceCommunication::identityAnswerToAnotherQueryRealigns()
{
    // An identity line nobody owes arrives as the answer to a value query:
    // the link has lost count of the answers.
    bool strayDone = false;
    int valWrites = 0;
    fake->onWrite = [&](const QByteArray &data) {
        QByteArray reply;
        if (data == probe)
            reply = identityLine;
        else if (!strayDone)
            reply = identityLine;
        else
            reply = "val" + QByteArray::number(++valWrites) + "\n";
        strayDone = strayDone || data != probe;
        QTimer::singleShot(0, fake, [this, reply] { fake->feed(reply); });
    };
    const CommTask task = makeQueryTask(1, "VAL?", CommTask::Normal, 1000, 5000);
    worker->submitNormalTask(task);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(finishedTasks().first().result, CommTask::Success);
    QCOMPARE(chunksOf(task), QList<QByteArray>{"val1\n"});
    QCOMPARE(fake->written,
             (QList<QByteArray>{"VAL?\r\n", probe, probe, probe, probe, "VAL?\r\n"}));
}

void TestDeviceCommunication::pastDeadlineReportsTimeoutThenFullAlignment()
{
    fake->onWrite = [this](const QByteArray &data) {
        if (data == probe)
            QTimer::singleShot(0, fake, [this] { fake->feed(identityLine); });
    };
    QElapsedTimer clock;
    clock.start();
    // A deadline many waits long: retries happen however slowly the machine runs.
    worker->submitNormalTask(makeQueryTask(1, "VAL?", CommTask::Normal, 40, 1000));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QVERIFY(clock.elapsed() >= 1000);
    QCOMPARE(finishedTasks().first().result, CommTask::Timeout);

    // Every attempt was preceded by one probe; after the Timeout a full
    // alignment sends its four probes.
    const int reportedAfter = fake->written.lastIndexOf("VAL?\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(fake->written.mid(reportedAfter + 1).count(probe), 4, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Idle), 60000);
    QVERIFY(fake->written.count("VAL?\r\n") >= 2);
    for (int i = 1; i < reportedAfter; i += 2)
        QCOMPARE(fake->written.at(i), probe);

    // The aligned link carries on.
    fake->onWrite = [this](const QByteArray &) {
        QTimer::singleShot(0, fake, [this] { fake->feed("ok\n"); });
    };
    worker->submitNormalTask(makeQueryTask(2, "NEXT?"));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 2, 60000);
    QCOMPARE(finishedTasks().last().result, CommTask::Success);
}

void TestDeviceCommunication::silentInstrumentEndsStopped()
{
    QSignalSpy failed(worker, &DeviceCommunication::alignmentFailed);
    worker->submitNormalTask(makeQueryTask(1, "VAL?", CommTask::Normal, 20, 60));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(finishedTasks().first().result, CommTask::Timeout);
    // Queued behind the alignment: failed when the alignment fails.
    worker->submitNormalTask(makeQueryTask(3, "QUEUED?"));
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Stopped), 60000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished->count(), 2);
    QCOMPARE(finishedTasks().last().id, 3u);
    QCOMPARE(finishedTasks().last().result, CommTask::Failure);
    const int writes = fake->written.size();

    // A stopped worker holds no query: it fails as it arrives, unwritten.
    worker->submitNormalTask(makeQueryTask(2, "HELD?"));
    QCOMPARE(finished->count(), 3);
    QCOMPARE(finishedTasks().last().id, 2u);
    QCOMPARE(finishedTasks().last().result, CommTask::Failure);
    QVERIFY2(watchTwentyTicks(), "a timer of the dispatch tick did not fire 20 times");
    QCOMPARE(fake->written.size(), writes);
    QCOMPARE(worker->queuedTaskCount(), 0);

    fake->onWrite = [this](const QByteArray &data) {
        if (data == probe)
            QTimer::singleShot(0, fake, [this] { fake->feed(identityLine); });
    };
    worker->resetAndAlignment();
    QCOMPARE(worker->queuedTaskCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(fake->written.mid(writes).count(probe), 4, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Idle), 60000);
    QVERIFY(!fake->written.contains("HELD?\r\n"));
}

// An instrument that talks without ever ending a line has answered
// nothing: the link gives it up as a silent one, and keeps no more of what it
// talked than the longest line it waits for the end of.
void TestDeviceCommunication::endlessLineKeepsMemoryBounded()
{
    constexpr int chunkBytes = 1024 * 1024;
    constexpr int boundBytes = 4 * 1024 * 1024 + chunkBytes;
    int mostBuffered = 0;
    QTimer talker;
    connect(&talker, &QTimer::timeout, fake, [this, &mostBuffered] {
        fake->feed(QByteArray(chunkBytes, 'x'));
        mostBuffered = qMax(mostBuffered, worker->bufferedBytes());
    });
    talker.start(1);
    QSignalSpy failed(worker, &DeviceCommunication::alignmentFailed);
    // An ordinary query's wait and deadline on a network link, scaled as the
    // worker's own waits are.
    worker->submitNormalTask(makeQueryTask(1, "VAL?", CommTask::Normal, qRound(2000 * timingScale),
                                           qRound(8000 * timingScale)));
    QTRY_VERIFY2_WITH_TIMEOUT(failed.count() == 1, "the link to give the instrument up", 60000);
    talker.stop();
    QVERIFY2(mostBuffered <= boundBytes,
             ("bytes kept waiting for a line end: " + QByteArray::number(mostBuffered)).constData());
    QCOMPARE(finished->count(), 1);
    QCOMPARE(finishedTasks().first().result, CommTask::Timeout);
    QCOMPARE(worker->currentState(), int(DeviceCommunication::Stopped));
}

// A line too long to be anyone's answer is dropped; the room it took in the
// receive buffer goes with it, also when its end arrives in one large piece
// with the beginning of the next answer.
void TestDeviceCommunication::droppedLineGivesItsRoomBack()
{
    constexpr int megabyte = 1024 * 1024;
    worker->submitNormalTask(makeQueryTask(1, "VAL?"));
    QTRY_COMPARE_WITH_TIMEOUT(fake->written.size(), 1, 60000);
    fake->feed(QByteArray(5 * megabyte, 'x'));
    QCOMPARE(worker->bufferedBytes(), 0);
    fake->feed(QByteArray(3 * megabyte, 'x') + "\n1.5");
    QCOMPARE(worker->bufferedBytes(), 3);
    QVERIFY2(worker->bufferRoom() <= 64 * 1024,
             qPrintable(QStringLiteral("%1 bytes of room kept for 3").arg(worker->bufferRoom())));
    fake->feed("\n");
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(worker->bufferRoom() <= 64 * 1024, true);
}

void TestDeviceCommunication::quietInstrumentIsSuspectedWithinASecond_data()
{
    QTest::addColumn<bool>("endlessLine");
    QTest::addColumn<int>("pieceBytes");
    QTest::addColumn<QByteArray>("begun");
    QTest::newRow("silent") << false << 0 << QByteArray();
    QTest::newRow("endless line") << true << 1024 * 1024 << QByteArray();
    // Far below the longest line: only the missing line end tells.
    QTest::newRow("line trickling without its end") << true << 16 << QByteArray();
    // The block announces 100 bytes and stops after 40 of them.
    QTest::newRow("block stopping midway")
        << false << 0 << QByteArray("801;#9000000100" + QByteArray(40, '1'));
    // More bytes than the block announced, without the line end.
    QTest::newRow("block running past its length")
        << true << 16 << QByteArray("801;#9000000010" + QByteArray(10, '1'));
}

// A realtime stream whose instrument falls silent, or talks without ever
// ending a line, is reported as a suspected fault within a second of the
// last byte that could be an answer: the query's own wait (1 s) has not run
// out yet. Once the instrument answers again, the suspicion is taken back.
void TestDeviceCommunication::quietInstrumentIsSuspectedWithinASecond()
{
    QFETCH(bool, endlessLine);
    QFETCH(int, pieceBytes);
    QFETCH(QByteArray, begun);
    // The worker's own waits as in the product.
    worker->setTimingScale(1.0);
    constexpr int answered = 3;
    int streamRuns = 0;
    QElapsedTimer sinceLastAnswer;
    QTimer talker;
    connect(&talker, &QTimer::timeout, fake, [this, pieceBytes] { fake->feed(QByteArray(pieceBytes, 'x')); });
    fake->onWrite = [&](const QByteArray &data) {
        if (data != "TRA?\r\n" || ++streamRuns > answered) {
            if (!begun.isEmpty() && streamRuns == answered + 1)
                QTimer::singleShot(0, fake, [&] { fake->feed(begun); });
            if (endlessLine && !talker.isActive())
                talker.start(1);
            return;
        }
        QTimer::singleShot(0, fake, [&] {
            fake->feed("#90000000011,2,3\n");
            sinceLastAnswer.start();
        });
    };
    QSignalSpy overdue(worker, &DeviceCommunication::answersOverdue);
    int writesWhenSuspected = -1;
    qint64 quietWhenSuspected = -1;
    connect(worker, &DeviceCommunication::answersOverdue, this, [&](bool suspected) {
        if (suspected && writesWhenSuspected < 0) {
            writesWhenSuspected = fake->written.size();
            quietWhenSuspected = sinceLastAnswer.elapsed();
        }
    });
    RealtimeTask stream;
    stream.active = true;
    stream.task = makeQueryTask(100, "TRA?", CommTask::Streaming, 1000, 8000);
    worker->registerRealtimeTask(stream);

    QVERIFY2(overdue.wait(5000), "the quiet link to be reported");
    talker.stop();
    QCOMPARE(overdue.first().first().toBool(), true);
    // Nothing but the unanswered query had gone out: its wait had not run out.
    QVERIFY2(writesWhenSuspected == answered + 1 && !fake->written.contains(probe),
             qPrintable(QStringLiteral("suspected after %1 ms of quiet, %2 writes")
                            .arg(quietWhenSuspected)
                            .arg(writesWhenSuspected)));
    QCOMPARE(finished->count(), answered);

    // The instrument answers again: the probe after the query's time-out is
    // answered and the stream goes on.
    fake->onWrite = [this](const QByteArray &data) {
        const QByteArray answer = data == probe ? identityLine : QByteArray("#90000000011,2,3\n");
        QTimer::singleShot(0, fake, [this, answer] { fake->feed(answer); });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(overdue.count() == 2, "the suspicion to be taken back", 60000);
    QCOMPARE(overdue.last().first().toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(finished->count() > answered, 60000);
    QCOMPARE(finishedTasks().last().result, CommTask::Success);
}

void TestDeviceCommunication::slowSteadyBlockIsNoSuspectedFault_data()
{
    QTest::addColumn<QByteArray>("ahead");
    QTest::newRow("point count ahead of the block") << QByteArray("801;");
    QTest::newRow("block alone") << QByteArray();
}

// A 57,600-baud line delivers some 5 KB/s: a trace of 801 values takes more
// than a second, far longer than a suspicion waits for a silent instrument,
// yet every piece of it brings the answer closer. Such a stream is never
// reported as overdue, however the answer begins.
void TestDeviceCommunication::slowSteadyBlockIsNoSuspectedFault()
{
    QFETCH(QByteArray, ahead);
    // The worker's own waits as in the product: 800 ms of silence is suspected.
    worker->setTimingScale(1.0);
    constexpr int suspectedAfterMs = 800;
    QByteArray values;
    for (int point = 0; point < 801; ++point)
        values += (point ? "," : "") + QByteArray::number(-60.0 - point % 40 * 0.25, 'f', 2);
    const QByteArray answer =
        ahead + "#9" + QByteArray::number(values.size()).rightJustified(9, '0') + values + "\n";
    // 100 bytes every 20 ms.
    constexpr int pieceBytes = 100;
    constexpr int pieceMs = 20;
    // Each answer takes longer than a suspicion waits.
    QVERIFY(answer.size() / pieceBytes * pieceMs > suspectedAfterMs);

    QByteArray unsent;
    QTimer line;
    line.setInterval(pieceMs);
    QElapsedTimer sincePiece;
    qint64 longestGapMs = 0;
    connect(&line, &QTimer::timeout, fake, [&] {
        if (sincePiece.isValid())
            longestGapMs = std::max(longestGapMs, sincePiece.elapsed());
        sincePiece.start();
        // Taken off first: the last piece ends the answer, and the next
        // query, written inside feed(), hands the line a new one.
        const QByteArray piece = unsent.left(pieceBytes);
        unsent.remove(0, pieceBytes);
        if (unsent.isEmpty()) {
            line.stop();
            sincePiece.invalidate();
        }
        fake->feed(piece);
    });
    fake->onWrite = [&](const QByteArray &data) {
        if (data != "TRA?\r\n")
            return;
        unsent = answer;
        QTimer::singleShot(0, &line, [&] { line.start(); });
    };
    QSignalSpy overdue(worker, &DeviceCommunication::answersOverdue);
    QList<QByteArray> blocksReceived;
    connect(worker, &DeviceCommunication::taskFinished, this,
            [&](const CommTask &task) { blocksReceived << chunksOf(task).join(); });
    RealtimeTask stream;
    stream.active = true;
    // A realtime query's wait and deadline on a serial line.
    stream.task = makeQueryTask(100, "TRA?", CommTask::Streaming, 4000, 15000);
    worker->registerRealtimeTask(stream);

    constexpr int blocks = 3;
    QTRY_VERIFY_WITH_TIMEOUT(blocksReceived.size() >= blocks, 60000);
    for (const CommTask &task : finishedTasks())
        QCOMPARE(task.result, CommTask::Success);
    for (const QByteArray &block : qAsConst(blocksReceived))
        QCOMPARE(block, answer);
    // A machine so busy that the line itself fell silent for the whole
    // suspicion may be suspected; nothing else may.
    QVERIFY2(
        overdue.isEmpty() || longestGapMs >= suspectedAfterMs,
        qPrintable(QStringLiteral("suspected with pieces at most %1 ms apart").arg(longestGapMs)));
}

// A query other than a realtime one may keep a working instrument busy for
// longer than a suspicion takes (a sweep to end): answered within its wait,
// it raises none.
void TestDeviceCommunication::slowOrdinaryQueryIsNoSuspectedFault()
{
    worker->setTimingScale(1.0);
    QSignalSpy overdue(worker, &DeviceCommunication::answersOverdue);
    fake->onWrite = [this](const QByteArray &) {
        QTimer::singleShot(1200, fake, [this] { fake->feed("1\n"); });
    };
    worker->submitNormalTask(makeQueryTask(1, "*OPC?", CommTask::Normal, 3000, 8000));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(finishedTasks().first().result, CommTask::Success);
    QCOMPARE(overdue.count(), 0);
}

void TestDeviceCommunication::alignmentMatchesIdentity_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("matches");

    QTest::newRow("same text") << "Maker,SA-100,SN1,1.0" << QByteArray("Maker,SA-100,SN1,1.0\r\n")
                               << true;
    QTest::newRow("letter case differs")
        << "Maker,SA-100,SN1,1.0" << QByteArray("MAKER,sa-100,sn1,1.0\n") << true;
    QTest::newRow("other instrument")
        << "Maker,SA-100,SN1,1.0" << QByteArray("Maker,SA-100,SN2,1.0\n") << false;
    QTest::newRow("no comma, even when equal") << "NOCOMMA" << QByteArray("NOCOMMA\n") << false;
    QTest::newRow("identity not known yet") << "" << QByteArray("Maker,SA-100,SN1,1.0\n") << false;
}

void TestDeviceCommunication::alignmentMatchesIdentity()
{
    QFETCH(QString, stored);
    QFETCH(QByteArray, answer);
    QFETCH(bool, matches);

    worker->setIdentity(stored);
    fake->onWrite = [this, answer](const QByteArray &data) {
        if (data == probe)
            QTimer::singleShot(0, fake, [this, answer] { fake->feed(answer); });
    };
    worker->resetAndAlignment();
    if (matches) {
        QTRY_COMPARE_WITH_TIMEOUT(fake->written.count(probe), 4, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Idle), 60000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Stopped), 60000);
        QCOMPARE(fake->written.count(probe), 4);
    }
}

void TestDeviceCommunication::fileTaskCollectsUntilItsTime()
{
    const CommTask file = makeQueryTask(1, "FILE?", CommTask::File, 60, 1000);
    worker->submitBatchTask(file);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Running), 60000);
    fake->feed("part1,");
    fake->feed("part2\n");
    fake->feed("part3\n");
    QCOMPARE(finished->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    const CommTask done = finishedTasks().first();
    QCOMPARE(done.result, CommTask::Success);
    QCOMPARE(done.prio, quint8(1));
    QCOMPARE(chunksOf(file), (QList<QByteArray>{"part1,", "part2\n", "part3\n"}));

    // The rest of a file that outlived its task is nobody's reply.
    fake->feed("late tail\n");
    const CommTask next = makeQueryTask(2, "NEXT?");
    worker->submitNormalTask(next);
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Running), 60000);
    fake->feed("next\n");
    QCOMPARE(chunksOf(next), QList<QByteArray>{"next\n"});
}

void TestDeviceCommunication::fileTaskWithoutReplyIsNotSuccess()
{
    worker->submitBatchTask(makeQueryTask(1, "FILE?", CommTask::File, 20, 1000));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(finishedTasks().first().result, CommTask::Timeout);
    // Not written again while its answer might still be on its way.
    QCOMPARE(fake->written.count("FILE?\r\n"), 1);
}

void TestDeviceCommunication::failedWriteIsFailure()
{
    fake->writeOk = false;
    worker->submitNormalTask(makeSetTask(1, "SET 1"));
    worker->submitNormalTask(makeQueryTask(2, "Q?"));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 60000);
    QCOMPARE(finishedTasks().first().result, CommTask::Failure);
    // The link is realigned before anything else goes out.
    QTRY_COMPARE_WITH_TIMEOUT(fake->written.size(), 2, 60000);
    QCOMPARE(fake->written.at(1), probe);

    fake->writeOk = true;
    fake->onWrite = [this](const QByteArray &data) {
        const QByteArray reply = data == probe ? identityLine : QByteArray("fine\n");
        QTimer::singleShot(0, fake, [this, reply] { fake->feed(reply); });
    };
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 2, 60000);
    QCOMPARE(finishedTasks().last().result, CommTask::Success);
}

// A transport that delivers the answer inside write(): the answered task
// starts the next one from there, and that one's write fails. Before, the
// outer write read the inner one's result and finished the inner task again.
void TestDeviceCommunication::answerInsideWriteFinishesEachTaskOnce()
{
    fake->onWrite = [this](const QByteArray &data) {
        if (data != "A?\r\n")
            return;
        fake->writeOk = false;
        fake->feed("a\n");
    };
    worker->submitNormalTask(makeQueryTask(1, "A?"));
    worker->submitNormalTask(makeSetTask(2, "B"));
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 2, 60000);
    QVERIFY2(watchTwentyTicks(), "a timer of the dispatch tick did not fire 20 times");
    QCOMPARE(finished->count(), 2);
    QCOMPARE(finishedTasks().at(0).id, 1u);
    QCOMPARE(finishedTasks().at(0).result, CommTask::Success);
    QCOMPARE(finishedTasks().at(1).id, 2u);
    QCOMPARE(finishedTasks().at(1).result, CommTask::Failure);
}

void TestDeviceCommunication::unregisterKeepsRoundRobinPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("expected");

    QTest::newRow("first removed, position 2") << 2 << 0 << 1;
    QTest::newRow("third removed, position 2") << 2 << 2 << 0;
    QTest::newRow("third removed, position 1") << 1 << 2 << 1;
    QTest::newRow("second removed, position 2 wraps") << 2 << 1 << 1;
}

void TestDeviceCommunication::unregisterKeepsRoundRobinPosition()
{
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(int, expected);

    // Register while a normal task holds the link, so no realtime run moves
    // the position except the ones the test lets through.
    worker->submitNormalTask(makeQueryTask(1, "HOLD?", CommTask::Normal, 5000, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Running), 60000);
    for (quint32 i = 0; i < 3; ++i) {
        RealtimeTask realtime;
        realtime.active = true;
        realtime.task = makeQueryTask(100 + i, "T" + QByteArray::number(i) + "?",
                                      CommTask::Streaming, 5000, 10000);
        worker->registerRealtimeTask(realtime);
    }
    int runs = 0;
    fake->onWrite = [this, &runs, position](const QByteArray &) {
        if (++runs < position)
            QTimer::singleShot(0, fake, [this] { fake->feed("x\n"); });
    };
    fake->feed("held\n");
    QTRY_COMPARE_WITH_TIMEOUT(worker->realtimePosition(), position, 60000);
    worker->unregisterRealtimeTask(100 + removed);
    QCOMPARE(worker->realtimeTaskCount(), 2);
    QCOMPARE(worker->realtimePosition(), expected);
}

void TestDeviceCommunication::disconnectDrainIsBounded()
{
    // An instrument that never stops talking.
    QTimer chatter;
    connect(&chatter, &QTimer::timeout, fake, [this] { fake->feed("noise\n"); });
    chatter.start(1);
    QSignalSpy closed(worker, &DeviceCommunication::disconnected);
    FakeTransport *transport = fake;
    QSignalSpy transportGone(transport, &QObject::destroyed);
    worker->disconnectDevice();
    // The drain runs from the event loop; the call itself does not wait.
    QCOMPARE(transport->closeCount, 0);
    QCOMPARE(closed.count(), 0);
    QVERIFY(closed.wait(10000));
    chatter.stop();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(0).toBool(), true);
    QCOMPARE(transport->closeCount, 1);
    QCOMPARE(worker->currentState(), int(DeviceCommunication::Stopped));
    QVERIFY(transportGone.wait(10000));
}

void TestDeviceCommunication::quietLinkClosesWithoutDrainRounds_data()
{
    QTest::addColumn<bool>("queryUnderWay");
    QTest::addColumn<bool>("lingering");
    QTest::addColumn<int>("reads");
    // The read at the disconnect and one more that finds the link quiet.
    QTest::newRow("idle link") << false << true << 2;
    // Its answer may still come: the read at the disconnect and five rounds.
    QTest::newRow("query under way") << true << true << 6;
    // A network link's late answer goes to the closed connection, never to
    // the next one: nothing to wait for.
    QTest::newRow("query under way, network link") << true << false << 2;
}

// A reconnect waited for five drain rounds (0.5 s) although nothing was on
// its way; only an answer still owed, on a link that can carry it into the
// next connection, is worth waiting for.
void TestDeviceCommunication::quietLinkClosesWithoutDrainRounds()
{
    QFETCH(bool, queryUnderWay);
    QFETCH(bool, lingering);
    QFETCH(int, reads);
    fake->lingering = lingering;
    if (queryUnderWay) {
        worker->submitNormalTask(makeQueryTask(1, "VAL?", CommTask::Normal, 60000, 60000));
        QTRY_COMPARE(worker->currentState(), int(DeviceCommunication::Running));
    }
    FakeTransport *transport = fake;
    const int before = transport->reads;
    QSignalSpy closed(worker, &DeviceCommunication::disconnected);
    worker->disconnectDevice();
    QCOMPARE(closed.count(), 0);
    QVERIFY(closed.wait(10000));
    QCOMPARE(transport->reads - before, reads);
    QCOMPARE(transport->closeCount, 1);
}

void TestDeviceCommunication::lostTransportStopsTheWorker()
{
    QSignalSpy lost(worker, &DeviceCommunication::linkLost);
    worker->submitNormalTask(makeQueryTask(1, "VAL?", CommTask::Normal, 5000, 10000));
    QTRY_COMPARE(worker->currentState(), int(DeviceCommunication::Running));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("link lost"));
    fake->lose();
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.first().at(0).toString(), QStringLiteral("The remote host closed the connection"));
    QCOMPARE(worker->currentState(), int(DeviceCommunication::Stopped));
    worker->submitNormalTask(makeQueryTask(2, "MORE?"));
    QVERIFY2(watchTwentyTicks(), "a timer of the dispatch tick did not fire 20 times");
    QCOMPARE(fake->written, QList<QByteArray>{"VAL?\r\n"});

    // Closing what is left is quiet and complete.
    QSignalSpy closed(worker, &DeviceCommunication::disconnected);
    worker->disconnectDevice();
    QVERIFY(closed.wait(10000));
    QCOMPARE(lost.count(), 1);
}

void TestDeviceCommunication::byteStormLosesNoTask_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("taskCount");
    for (quint32 seed : FuzzSeeds::seeds(4))
        QTest::addRow("seed %u", seed) << seed << 16;
}

// Whatever the instrument sends, every submitted task ends with exactly one
// taskFinished (or is still queued behind a worker that stopped after a
// failed alignment), replies are framed whole, and the link answers a normal
// query correctly once the storm is over.
void TestDeviceCommunication::byteStormLosesNoTask()
{
    QFETCH(quint32, seed);
    QFETCH(int, taskCount);
    const QByteArray seedText = "seed " + QByteArray::number(seed);

    const auto storm = std::make_shared<ByteStorm>(seed);
    auto deliver = [this, storm](const QByteArray &bytes, bool inWrite) {
        for (const QByteArray &piece : storm->split(bytes)) {
            if (inWrite) {
                fake->feed(piece);
                continue;
            }
            QTimer::singleShot(storm->bounded(4), fake, [this, storm, piece] {
                if (storm->active)
                    fake->feed(piece);
            });
        }
    };
    fake->onWrite = [storm, deliver](const QByteArray &data) {
        if (!storm->active || storm->chance(15))
            return;
        const QByteArray answer =
            data == probe && storm->chance(60) ? identityLine : storm->burst();
        // A transport that waits for its bytes to leave may deliver the
        // answer inside write().
        deliver(answer, storm->chance(25));
    };
    // Bytes nobody asked for, at any time, and now and then a failing write.
    QTimer chatter;
    connect(&chatter, &QTimer::timeout, fake, [this, storm, deliver] {
        fake->writeOk = !storm->chance(5);
        if (storm->chance(25))
            deliver(storm->burst(), false);
    });
    chatter.start(2);

    const bool withRealtime = storm->chance(50);
    if (withRealtime) {
        RealtimeTask realtime;
        realtime.active = true;
        realtime.task = makeQueryTask(1000, "TRACE?", CommTask::Streaming, 10, 30);
        worker->registerRealtimeTask(realtime);
    }
    QList<CommTask> submitted;
    for (int i = 0; i < taskCount; ++i) {
        const quint32 id = quint32(i + 1);
        const int kind = storm->bounded(10);
        CommTask task = kind < 2 ? makeSetTask(id, "SET " + QByteArray::number(id))
                                 : makeQueryTask(id, "Q" + QByteArray::number(id) + "?",
                                                 kind < 7   ? CommTask::Normal
                                                 : kind < 9 ? CommTask::Streaming
                                                            : CommTask::File,
                                                 5 + storm->bounded(20), storm->bounded(60));
        task.prio = quint8(storm->bounded(3));
        submitted << task;
        worker->submitNormalTask(task);
        // Spreads the submissions among the chatter and the answers: the
        // interleaving is what the seed varies, nothing waits on it.
        QTest::qWait(storm->bounded(15));
    }
    if (withRealtime)
        worker->unregisterRealtimeTask(1000);

    QHash<quint32, int> finishCount;
    auto settled = [&] {
        finishCount.clear();
        for (const CommTask &task : finishedTasks()) {
            if (task.id < 1000)
                ++finishCount[task.id];
        }
        if (finishCount.size() == taskCount)
            return true;
        return worker->currentState() == DeviceCommunication::Stopped &&
               finishCount.size() + worker->queuedTaskCount() == taskCount;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(settled(), seedText.constData(), 30000);
    // A task reported twice would be reported again by a timer of its own
    // (its time-out, its deadline) or of the alignment's probe: watched for
    // three periods of the longest of them.
    int longestMs = qRound(2000 * timingScale);
    for (const CommTask &task : submitted) {
        if (task.timeout) // a setting awaits no answer and has no timer
            longestMs = std::max({longestMs, task.timeoutMs, task.deadline});
    }
    QVERIFY2(waitTimerPeriods(longestMs, 3),
             qPrintable(seedText + ": a timer of " + QByteArray::number(longestMs) +
                        " ms did not fire three times"));
    settled();

    for (const CommTask &task : submitted) {
        const QByteArray what = seedText + ", task " + QByteArray::number(task.id);
        QVERIFY2(finishCount.value(task.id) <= 1, what.constData());
        const QList<CommTask> ends = finishedTasks();
        const auto end = std::find_if(ends.begin(), ends.end(),
                                      [&task](const CommTask &t) { return t.id == task.id; });
        if (end == ends.end())
            continue;
        if (task.mode == CommTask::Set) {
            QVERIFY2(end->result != CommTask::Timeout, what.constData());
            continue;
        }
        const QList<QByteArray> chunks = chunksOf(task);
        if (end->result != CommTask::Success)
            continue;
        if (task.type == CommTask::Normal) {
            // One whole line, nothing glued to it.
            QCOMPARE(chunks.size(), 1);
            QVERIFY2(chunks.first().endsWith('\n'), what.constData());
            QVERIFY2(chunks.first().count('\n') == 1, what.constData());
        } else if (task.type == CommTask::Streaming) {
            QVERIFY2(!chunks.isEmpty() && chunks.last().contains('\n'), what.constData());
        }
    }

    storm->active = false;
    chatter.stop();
    fake->writeOk = true;
    fake->onWrite = [this](const QByteArray &data) {
        QByteArray reply = identityLine;
        if (data == "AFTER?\r\n")
            reply = "after\n";
        else if (data == "BLOCK?\r\n")
            reply = "#9000000011-1,2.5,-3\n";
        QTimer::singleShot(0, fake, [this, reply] { fake->feed(reply); });
    };
    const int before = finished->count();
    worker->resetAndAlignment();
    const CommTask after = makeQueryTask(2000, "AFTER?");
    const CommTask block = makeQueryTask(2001, "BLOCK?", CommTask::Streaming);
    worker->submitNormalTask(after);
    worker->submitNormalTask(block);
    QTRY_VERIFY2_WITH_TIMEOUT(finished->count() == before + 2, seedText.constData(), 10000);
    for (const CommTask &task : finishedTasks().mid(before))
        QVERIFY2(task.result == CommTask::Success, seedText.constData());
    QCOMPARE(chunksOf(after), QList<QByteArray>{"after\n"});
    QCOMPARE(chunksOf(block).join(), QByteArray("#9000000011-1,2.5,-3\n"));
}

void TestDeviceCommunication::idleWorkerStartsTaskWithoutWaitingForTick_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("posted");
    QTest::newRow("setting") << 0 << QByteArray("SET 1") << false;
    QTest::newRow("query") << 1 << QByteArray("VAL?") << false;
    QTest::newRow("batch") << 2 << QByteArray("FILE?") << false;
    QTest::newRow("setting handed over") << 0 << QByteArray("SET 1") << true;
    QTest::newRow("query handed over") << 1 << QByteArray("VAL?") << true;
    QTest::newRow("batch handed over") << 2 << QByteArray("FILE?") << true;
}

void TestDeviceCommunication::idleWorkerStartsTaskWithoutWaitingForTick()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, command);
    QFETCH(bool, posted);

    const CommTask task = kind == 0   ? makeSetTask(1, command)
                          : kind == 1 ? makeQueryTask(1, command)
                                      : makeQueryTask(1, command, CommTask::File);
    if (posted)
        worker->postTask(task, kind == 2);
    else if (kind == 2)
        worker->submitBatchTask(task);
    else
        worker->submitNormalTask(task);
    // Only the calls already queued to the worker are delivered here, never
    // a timer event nor a call queued while they run: a handed-over task goes
    // out as its hand-over arrives, without a tick of the dispatch timer.
    QCoreApplication::sendPostedEvents(worker, QEvent::MetaCall);
    QCOMPARE(fake->written, QList<QByteArray>{command + "\r\n"});
}

void TestDeviceCommunication::idleLinkStopsTicking_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("a setting") << "setting";
    QTest::newRow("an answered query") << "query";
    QTest::newRow("realtime streams, then unregistered") << "realtime";
    QTest::newRow("an alignment") << "alignment";
    QTest::newRow("a failed alignment, then a task held") << "failed alignment";
}

void TestDeviceCommunication::idleLinkStopsTicking()
{
    QFETCH(QString, work);

    QVERIFY(!worker->dispatchTicking());
    fake->onWrite = [this](const QByteArray &data) {
        const QByteArray reply = data == probe ? identityLine : QByteArray("#90000000011,2,3\n");
        QTimer::singleShot(0, fake, [this, reply] { fake->feed(reply); });
    };
    if (work == "setting") {
        worker->submitNormalTask(makeSetTask(1, "SET 1"));
        QTRY_COMPARE(finished->count(), 1);
    } else if (work == "query") {
        worker->submitNormalTask(makeQueryTask(1, "VAL?"));
        QTRY_COMPARE(finished->count(), 1);
    } else if (work == "realtime") {
        RealtimeTask trace;
        trace.active = true;
        trace.task = makeQueryTask(100, "TRA?", CommTask::Streaming);
        worker->registerRealtimeTask(trace);
        QTRY_VERIFY(finished->count() >= 3);
        // A repeated task keeps the tick as the fallback that restarts it.
        QVERIFY(worker->dispatchTicking());
        worker->unregisterRealtimeTask(100);
    } else if (work == "alignment") {
        worker->resetAndAlignment();
        QTRY_COMPARE(fake->written.count(probe), 4);
    } else {
        fake->onWrite = nullptr;
        worker->resetAndAlignment();
        QTRY_COMPARE_WITH_TIMEOUT(worker->currentState(), int(DeviceCommunication::Stopped),
                                  20000);
        worker->submitNormalTask(makeQueryTask(2, "HELD?"));
    }
    QTRY_VERIFY(!worker->dispatchTicking());
    QVERIFY(worker->currentState() == DeviceCommunication::Idle ||
            worker->currentState() == DeviceCommunication::Stopped);
    QVERIFY(!fake->written.contains("HELD?\r\n"));
}

QTEST_GUILESS_MAIN(TestDeviceCommunication)
#include "tst_devicecommunication.moc"
