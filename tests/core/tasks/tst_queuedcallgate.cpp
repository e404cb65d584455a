#include "core/tasks/queuedcallgate.h"
#include "support/tracked.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

class TestQueuedCallGate : public QObject
{
    Q_OBJECT

private slots:
    void aClosedGateDropsItsCallsUnrun()
    {
        QObject receiver;
        QueuedCallGate gate(&receiver);
        bool ranBefore = false;
        QVERIFY(gate.post([&ranBefore] { ranBefore = true; }));
        QTRY_VERIFY(ranBefore);

        gate.close();
        int destroyed = 0;
        bool ranAfter = false;
        QVERIFY(!gate.post([&ranAfter, tracked = Tracked(&destroyed)] { ranAfter = true; }));
        QCOMPARE(destroyed, 1);
        QCoreApplication::processEvents();
        QVERIFY(!ranAfter);
    }

    // The link thread posts finished tasks while the GUI thread lets it go:
    // every call the gate took runs, and none is taken once close() returned.
    void closingWhileAnotherThreadPostsLosesNoTakenCall()
    {
        QObject receiver;
        QueuedCallGate gate(&receiver);
        int ran = 0;
        std::atomic<int> taken{0};
        std::thread poster([&gate, &ran, &taken] {
            while (gate.post([&ran] { ++ran; }))
                taken.fetch_add(1);
        });
        // Closed while the poster is surely under way.
        while (taken.load() < 50)
            QThread::yieldCurrentThread();
        gate.close();
        poster.join();
        const int takenInAll = taken.load();
        QTRY_COMPARE(ran, takenInAll);
        QVERIFY(!gate.post([&ran] { ++ran; }));
        QCoreApplication::processEvents();
        QCOMPARE(ran, takenInAll);
    }
};

QTEST_GUILESS_MAIN(TestQueuedCallGate)
#include "tst_queuedcallgate.moc"
