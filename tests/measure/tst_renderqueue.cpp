#include "measure/renderqueue.h"
#include "support/logcapture.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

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
    void waitEndsOnAPushFromAnotherThread();
    void waitEndsOnAWakeWithoutASweep();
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

void TestRenderQueue::waitEndsOnAPushFromAnotherThread()
{
    RenderQueue queue;
    QThread *pusher = QThread::create([&queue] {
        QThread::msleep(20);
        queue.push(sweepOf(7));
    });
    pusher->start();
    QVERIFY(queue.waitForSweep(60000));
    QCOMPARE(queue.take().value(0), 7.0);
    QVERIFY(pusher->wait(60000));
    delete pusher;
}

void TestRenderQueue::waitEndsOnAWakeWithoutASweep()
{
    RenderQueue queue;
    QElapsedTimer clock;
    clock.start();
    QThread *waker = QThread::create([&queue] {
        QThread::msleep(20);
        queue.wakeWaiters();
    });
    waker->start();
    QVERIFY(!queue.waitForSweep(60000));
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(waker->wait(60000));
    delete waker;
}

QTEST_MAIN(TestRenderQueue)
#include "tst_renderqueue.moc"
