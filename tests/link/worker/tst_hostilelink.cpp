#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/transport/abstractcommunication.h"
#include "link/worker/devicecommunication.h"

#include "support/commtaskfactory.h"
#include "support/fuzzseeds.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace hostilelink {

const QByteArray identityAnswer = "Maker,SA-100,SN0001,1.0.0\n";
const QByteArray identityQuery = "*IDN?\r\n";
// The alignment probe waits the TCP link's level-1 time-out (2000 ms) times this.
constexpr double probeScale = 0.01;

// What one seed's proxy does to the answers on their way back.
struct Hostility
{
    int dropPercent = 0;      // an answer never arrives
    int duplicatePercent = 0; // an answer arrives twice
    int latePercent = 0;      // an answer arrives after its query gave up (and holds up the rest)
    int splitPercent = 0;     // an answer arrives in pieces
    int inWritePercent = 0;   // an answer is handed over inside write(), as a transport
                              // that waits for its bytes to leave does
    int failAfterPercent = 0; // such a write then reports that it failed
    int losePercent = 0;      // the link ends, in the middle of an answer or inside write()
};

// A transport to an instrument behind a proxy that rewrites its answers.
// The instrument answers strictly in order ("Qn?" with "An", "Tn?" with a
// block, "*IDN?" with the identity); the proxy drops, duplicates, delays and
// cuts what comes back, and may end the link at any point.
class HostileTransport : public AbstractCommunication
{
    Q_OBJECT
public:
    HostileTransport(quint32 seed, const Hostility &hostility, QObject *parent)
        : AbstractCommunication(CommParams{}, parent), random(seed), hostility(hostility)
    {
        clock.start();
        delivery.setSingleShot(true);
        delivery.setTimerType(Qt::PreciseTimer);
        connect(&delivery, &QTimer::timeout, this, &HostileTransport::deliverDue);
    }

    bool connectDevice() override { return true; }
    bool disconnectDevice() override
    {
        closed = true;
        delivery.stop();
        return true;
    }
    QString lastError() override { return QStringLiteral("hostile link"); }
    QByteArray readAll() override
    {
        QByteArray bytes;
        bytes.swap(received);
        return bytes;
    }
    QByteArray readLine() override { return {}; }

    void write(const QByteArray &data) override
    {
        if (lost || closed) {
            setWriteSucceeded(false);
            return;
        }
        setWriteSucceeded(true);
        const QByteArray reply = answerTo(data);
        if (!reply.isEmpty())
            pass(reply);
        if (chance(hostility.inWritePercent)) {
            // Everything the proxy holds arrives while the write waits.
            flushAll();
            if (chance(hostility.failAfterPercent))
                setWriteSucceeded(false);
        }
        if (!lost && chance(hostility.losePercent / 2))
            loseLink();
        scheduleDelivery();
    }

    bool lost = false;

private:
    struct Piece
    {
        qint64 dueMs = 0;
        QByteArray bytes;
        bool endsTheLink = false;
    };

    bool chance(int percent) { return int(random.bounded(100u)) < percent; }
    int bounded(int n) { return int(random.bounded(quint32(qMax(1, n)))); }

    QByteArray answerTo(const QByteArray &command) const
    {
        const QByteArray text = command.trimmed();
        if (!text.endsWith('?'))
            return {};
        if (command == identityQuery)
            return identityAnswer;
        const QByteArray number = text.mid(1, text.size() - 2);
        if (text.startsWith('T'))
            return "#9000000011-" + number + ",2.5,-3\n";
        return "A" + number + "\n";
    }

    // The instrument answers at once; the proxy decides when and how the
    // answer comes back, never before an answer ahead of it.
    void pass(const QByteArray &reply)
    {
        if (chance(hostility.dropPercent))
            return;
        qint64 due = qMax(clock.elapsed(), lastDueMs) + bounded(3);
        if (chance(hostility.latePercent))
            due += 20 + bounded(120);
        const int copies = chance(hostility.duplicatePercent) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            QList<QByteArray> pieces{reply};
            if (chance(hostility.splitPercent)) {
                pieces.clear();
                int at = 0;
                while (at < reply.size()) {
                    const int length = 1 + bounded(reply.size() - at);
                    pieces << reply.mid(at, length);
                    at += length;
                }
            }
            for (int i = 0; i < pieces.size(); ++i) {
                outgoing.append({due, pieces.at(i), false});
                if (i + 1 < pieces.size() && chance(hostility.losePercent)) {
                    // The link ends in the middle of this answer.
                    outgoing.append({due, {}, true});
                    break;
                }
                due += bounded(2);
            }
        }
        lastDueMs = due;
    }

    void scheduleDelivery()
    {
        if (outgoing.isEmpty() || lost || closed)
            return;
        delivery.start(int(qMax<qint64>(0, outgoing.first().dueMs - clock.elapsed())));
    }

    void deliverDue()
    {
        while (!outgoing.isEmpty() && !lost && !closed && outgoing.first().dueMs <= clock.elapsed())
            deliverFirst();
        scheduleDelivery();
    }

    void flushAll()
    {
        while (!outgoing.isEmpty() && !lost && !closed)
            deliverFirst();
    }

    void deliverFirst()
    {
        const Piece piece = outgoing.takeFirst();
        if (piece.endsTheLink) {
            loseLink();
            return;
        }
        received += piece.bytes;
        emit readyRead();
    }

    void loseLink()
    {
        lost = true;
        outgoing.clear();
        delivery.stop();
        emit connectionLost(QStringLiteral("The remote host closed the connection"));
    }

    QRandomGenerator random;
    Hostility hostility;
    QElapsedTimer clock;
    QTimer delivery;
    QList<Piece> outgoing;
    QByteArray received;
    qint64 lastDueMs = 0;
    bool closed = false;
};

} // namespace hostilelink

using namespace hostilelink;

class TestHostileLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTaskEndsExactlyOnce_data();
    void everyTaskEndsExactlyOnce();
};

void TestHostileLink::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void TestHostileLink::everyTaskEndsExactlyOnce_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("kind");
    // Each kind of hostility alone, then all of them at once, for every seed.
    const char *const kinds[] = {"drops",           "duplicates",       "late answers",
                                 "split answers",   "answers in write", "failing writes",
                                 "lost mid-answer", "everything"};
    for (quint32 seed : FuzzSeeds::seeds(3)) {
        for (int kind = 0; kind < int(sizeof kinds / sizeof *kinds); ++kind)
            QTest::addRow("%s, seed %u", kinds[kind], seed) << seed << kind;
    }
}

// Whatever the proxy does, every task the worker takes gets exactly one
// taskFinished: its answer, a time-out, or a failure once the link is gone.
// An answered query reports nothing more, and a query's answer is its own
// unless the proxy duplicated answers.
void TestHostileLink::everyTaskEndsExactlyOnce()
{
    QFETCH(quint32, seed);
    QFETCH(int, kind);
    const QByteArray row = QByteArray(QTest::currentDataTag());

    Hostility hostility;
    const bool all = kind == 7;
    if (kind == 0 || all)
        hostility.dropPercent = 10;
    if (kind == 1 || all)
        hostility.duplicatePercent = 10;
    if (kind == 2 || all)
        hostility.latePercent = 15;
    if (kind == 3 || kind == 6 || all)
        hostility.splitPercent = 50;
    if (kind == 4 || kind == 5 || all)
        hostility.inWritePercent = 40;
    if (kind == 5 || all)
        hostility.failAfterPercent = 50;
    if (kind == 6 || all)
        hostility.losePercent = 4;

    QRandomGenerator plan(seed * 7919u + quint32(kind));
    ProtocolConfig config;
    config.commType = 3;
    DeviceCommunication worker(config);
    worker.setTimingScale(probeScale);
    worker.setIdentity(QString::fromUtf8(identityAnswer).trimmed());
    HostileTransport *transport = nullptr;
    worker.setBackendFactory([&](const ProtocolConfig &, QObject *parent) {
        transport = new HostileTransport(seed, hostility, parent);
        return transport;
    });
    QHash<quint32, int> ends;
    QHash<quint32, CommTask::Result> results;
    QHash<quint32, CommTask> taken;
    QStringList faults;
    connect(&worker, &DeviceCommunication::taskFinished, this, [&](const CommTask &task) {
        results.insert(task.id, task.result);
        if (++ends[task.id] > 1)
            faults
                << QStringLiteral("task %1 ended again, result %2").arg(task.id).arg(task.result);
    });
    worker.connectDevice();
    QVERIFY2(transport, row.constData());

    constexpr int taskCount = 60;
    for (quint32 id = 1; id <= taskCount; ++id) {
        const int what = int(plan.bounded(10u));
        const int timeoutMs = 15 + int(plan.bounded(30u));
        const int deadline = timeoutMs * (1 + int(plan.bounded(5u)));
        CommTask task = what < 2 ? makeSetTask(id, "SET " + QByteArray::number(id))
                        : what < 3
                            ? makeQueryTask(id, "*IDN?", CommTask::Normal, timeoutMs, deadline)
                        : what < 5 ? makeQueryTask(id, "T" + QByteArray::number(id) + "?",
                                                   CommTask::Streaming, timeoutMs, deadline)
                                   : makeQueryTask(id, "Q" + QByteArray::number(id) + "?",
                                                   CommTask::Normal, timeoutMs, deadline);
        task.prio = quint8(plan.bounded(3u));
        taken.insert(id, task);
        worker.postTask(task);
        // Now and then the next task waits for the one before it, so tasks
        // meet the link in every state: idle, busy, aligning, lost.
        if (plan.bounded(4u) == 0) {
            QTRY_VERIFY2_WITH_TIMEOUT(
                ends.contains(id),
                (row + ": task " + QByteArray::number(id) + " to end").constData(), 20000);
        }
    }
    QTRY_VERIFY2_WITH_TIMEOUT(
        ends.size() == taskCount,
        (row + ": every task to end, " + QByteArray::number(ends.size()) + " did").constData(),
        30000);

    // After the close nothing of the worker runs any more: a second end
    // would have been reported by then.
    QSignalSpy closed(&worker, &DeviceCommunication::disconnected);
    worker.disconnectDevice();
    QVERIFY2(closed.count() == 1 || closed.wait(10000), (row + ": the close").constData());
    QVERIFY2(faults.isEmpty(), qPrintable(row + ": " + faults.join(QStringLiteral("; "))));
    QCOMPARE(ends.size(), taskCount);

    if (hostility.duplicatePercent > 0)
        return;
    // Ends reported as answers carry their own query's answer.
    for (const CommTask &task : qAsConst(taken)) {
        if (task.mode != CommTask::Query || results.value(task.id) != CommTask::Success)
            continue;
        QList<QByteArray> chunks;
        for (const CommBuffer::Chunk &chunk : task.buffer->takeAll())
            chunks << chunk.data;
        const QByteArray what = row + ", task " + QByteArray::number(task.id);
        const QByteArray number = QByteArray::number(task.id);
        if (task.type == CommTask::Streaming)
            QVERIFY2(chunks.join().endsWith("#9000000011-" + number + ",2.5,-3\n"),
                     (what + ": " + chunks.join().left(80)).constData());
        else if (task.cmd == identityQuery)
            QCOMPARE(chunks, QList<QByteArray>{identityAnswer});
        else
            QCOMPARE(chunks, QList<QByteArray>{"A" + number + "\n"});
    }
}

QTEST_GUILESS_MAIN(TestHostileLink)
#include "tst_hostilelink.moc"
