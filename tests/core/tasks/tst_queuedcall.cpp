/*
 * Checks that queueCall hands a callable to the receiver's event loop: it runs later, in the
 * receiver's thread and in queueing order, and its captures are released once whether it ran or
 * not.
 */
#include "core/tasks/queuedcall.h"
#include "support/tracked.h"

#include <QThread>
#include <QtTest>

#include <memory>

class TestQueuedCall : public QObject
{
    Q_OBJECT

private slots:
    void runsInTheReceiversThreadWithItsCaptures()
    {
        QThread thread;
        QObject receiver;
        receiver.moveToThread(&thread);
        thread.start();

        std::atomic<QThread *> ranIn{nullptr};
        std::atomic<int> seen{0};
        // The unique_ptr makes the lambda move-only, so this compiles only if queueCall never
        // copies it.
        auto payload = std::make_unique<int>(42);
        queueCall(&receiver, [&ranIn, &seen, payload = std::move(payload)] {
            ranIn = QThread::currentThread();
            // Stored last: once the test reads 42, ranIn is already set.
            seen = *payload;
        });
        QTRY_COMPARE(seen.load(), 42);
        QCOMPARE(ranIn.load(), &thread);
        thread.quit();
        // Destroying a QThread that still runs is fatal, so the test waits for its end.
        thread.wait();
    }

    void callsRunInTheOrderQueued()
    {
        QObject receiver;
        QVector<int> order;
        for (int i = 0; i < 5; ++i)
            queueCall(&receiver, [&order, i] { order.append(i); });
        // The receiver lives in this thread, whose events are first processed by QTRY_COMPARE
        // below.
        QVERIFY(order.isEmpty());
        QTRY_COMPARE(order, (QVector<int>{0, 1, 2, 3, 4}));
    }

    void aCallWhoseReceiverWentFirstIsFreedUnrun()
    {
        int destroyed = 0;
        bool ran = false;
        {
            QObject receiver;
            queueCall(&receiver, [&ran, tracked = Tracked(&destroyed)] { ran = true; });
        }
        QCoreApplication::processEvents();
        QVERIFY(!ran);
        QCOMPARE(destroyed, 1);
    }

    void aRunCallIsFreedOnce()
    {
        int destroyed = 0;
        bool ran = false;
        QObject receiver;
        queueCall(&receiver, [&ran, tracked = Tracked(&destroyed)] { ran = true; });
        QTRY_VERIFY(ran);
        QCOMPARE(destroyed, 1);
    }
};

QTEST_GUILESS_MAIN(TestQueuedCall)
#include "tst_queuedcall.moc"
