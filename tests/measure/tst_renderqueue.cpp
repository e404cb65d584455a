#include "measure/renderqueue.h"
#include "support/logcapture.h"
#include "support/sleepingthread.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

// The hand-over of sweeps to a drawing task: first in, first out, bounded
// when frames fall behind, and a wait that ends on a sweep or a wake.
class TestRenderQueue : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNewestSweepsInOrder_data();
    void keepsTheNewestSweepsInOrder();
    void takeNeverWaitsAndDrainEmpties();
    void aRoundDrawsOnlyTheSweepsWaitingAtItsStart();
    void aQueuedSweepSharesNoStorageWithTheTrace();
    void waitEnds_data();
    void waitEnds();
    void framesBehindLogNothingByDefault();
};

namespace {
QVector<double> sweepOf(double level)
{
    return QVector<double>(3, level);
}
} // namespace

// A slow display drops sweeps on every frame while it lags: those lines stay
// out of the log unless their debug category is asked for.
void TestRenderQueue::framesBehindLogNothingByDefault()
{
    LogCapture log;
    RenderQueue queue(2);
    for (int i = 0; i < 10; ++i)
        queue.push(sweepOf(i));
    QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
}

void TestRenderQueue::keepsTheNewestSweepsInOrder_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("pushed");
    QTest::addColumn<int>("kept");
    QTest::newRow("within the bound") << 4 << 3 << 3;
    QTest::newRow("exactly full") << 4 << 4 << 4;
    QTest::newRow("frames behind") << 4 << 10 << 4;
    QTest::newRow("a bound below one holds one") << 0 << 5 << 1;
}

void TestRenderQueue::keepsTheNewestSweepsInOrder()
{
    QFETCH(int, capacity);
    QFETCH(int, pushed);
    QFETCH(int, kept);
    RenderQueue queue(capacity);
    for (int i = 0; i < pushed; ++i)
        queue.push(sweepOf(i));
    QCOMPARE(queue.size(), kept);
    QCOMPARE(queue.droppedCount(), qint64(pushed - kept));
    for (int i = pushed - kept; i < pushed; ++i)
        QCOMPARE(queue.take().value(0), double(i));
    QVERIFY(queue.take().isEmpty());
}

void TestRenderQueue::takeNeverWaitsAndDrainEmpties()
{
    RenderQueue queue;
    QVERIFY(queue.take().isEmpty());
    queue.push(sweepOf(1));
    queue.push(sweepOf(2));
    queue.drain();
    QCOMPARE(queue.size(), 0);
    QVERIFY(!queue.waitForSweep(0));
}

// A renderer slower than the sweeps finds a new sweep waiting after every
// drawing: its round still ends with the sweeps that waited when it began,
// so that its picture leaves, and the newer ones wait for the next round.
void TestRenderQueue::aRoundDrawsOnlyTheSweepsWaitingAtItsStart()
{
    RenderQueue queue;
    queue.push(sweepOf(1));
    queue.push(sweepOf(2));
    QVector<double> drawnLevels;
    const int sweepsBound = 100; // ends the round of a queue that never stops
    queue.drawEach([&](const QVector<double> &sweep) {
        drawnLevels.append(sweep.value(0));
        if (drawnLevels.size() < sweepsBound)
            queue.push(sweepOf(10 + drawnLevels.size())); // the instrument swept meanwhile
        return true;
    });
    QVERIFY2(drawnLevels == (QVector<double>{1, 2}),
             qPrintable(QStringLiteral("the round drew %1 sweep(s), expected the 2 waiting at its "
                                       "start")
                            .arg(drawnLevels.size())));
    QCOMPARE(queue.size(), 2);
    QCOMPARE(queue.take().value(0), 11.0);
}

// The drawing thread reads its sweep while the GUI thread writes the next
// one into the trace: were the two buffers one, the trace's write would wait
// only on a reference count, which orders nothing between the threads.
void TestRenderQueue::aQueuedSweepSharesNoStorageWithTheTrace()
{
    RenderQueue queue;
    const QVector<double> trace = sweepOf(1);
    queue.push(trace);
    const QVector<double> queued = queue.take();
    QCOMPARE(queued, trace);
    QVERIFY(!queued.isSharedWith(trace));
}

// A drawing thread asleep in its wait, held there until the test has seen it
// asleep: what the test does next reaches a wait already under way, never
// one that has not begun.
class BlockedWaiter
{
public:
    explicit BlockedWaiter(RenderQueue &queue) : m_queue(queue)
    {
        m_thread.reset(QThread::create([this] {
            m_id = SleepingThread::currentId();
            // Far longer than any bound below: the wait ends on its event or
            // the test's own wake, never on its time limit.
            m_result = m_queue.waitForSweep(10 * 60 * 1000) ? 1 : 0;
        }));
        m_thread->start();
    }
    ~BlockedWaiter()
    {
        // A wait the test's event did not end is ended here, so that a
        // failing case leaves no thread behind.
        if (!m_thread->isFinished()) {
            m_queue.wakeWaiters();
            m_thread->wait();
        }
    }
    bool isAsleep() const { return SleepingThread::isAsleep(m_id); }
    QString state() const
    {
        return m_id ? SleepingThread::describe(m_id) : QStringLiteral("not started");
    }
    bool finishesWithin(int ms) { return m_thread->wait(ms); }
    // 1 when the wait saw a sweep, 0 when it ended without one.
    int result() const { return m_result; }

private:
    RenderQueue &m_queue;
    std::unique_ptr<QThread> m_thread;
    std::atomic<qint64> m_id{0};
    std::atomic<int> m_result{-1};
};

void TestRenderQueue::waitEnds_data()
{
    QTest::addColumn<bool>("push");
    QTest::addColumn<int>("result");
    QTest::newRow("on a push from another thread") << true << 1;
    QTest::newRow("on a wake without a sweep") << false << 0;
}

void TestRenderQueue::waitEnds()
{
    QFETCH(bool, push);
    QFETCH(int, result);
    RenderQueue queue;
    BlockedWaiter waiter(queue);
    QTRY_VERIFY2_WITH_TIMEOUT(waiter.isAsleep(),
                              qPrintable(QStringLiteral("the drawing thread never went to sleep "
                                                        "in its wait (%1)")
                                             .arg(waiter.state())),
                              60000);
    if (push)
        queue.push(sweepOf(7));
    else
        queue.wakeWaiters();
    QVERIFY2(waiter.finishesWithin(60000),
             push ? "the wait did not end on the sweep pushed within 60 s"
                  : "the wait did not end on the wake within 60 s");
    QCOMPARE(waiter.result(), result);
    QCOMPARE(queue.take().value(0), push ? 7.0 : 0.0);
}

QTEST_MAIN(TestRenderQueue)
#include "tst_renderqueue.moc"
