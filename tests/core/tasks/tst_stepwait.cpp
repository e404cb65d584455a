#include "core/tasks/stepwait.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

// The wait of a sequence step: it goes on from the event loop once its event
// was reported, never inside the report; it ends at its bound otherwise, and
// cancel() or a new start ends it silently.
class TestStepWait : public QObject
{
    Q_OBJECT

private slots:
    void arrivalGoesOnFromTheLoop()
    {
        StepWait wait;
        QSignalSpy done(&wait, &StepWait::done);
        QSignalSpy timedOut(&wait, &StepWait::timedOut);
        wait.start(5000);
        wait.arrive();
        wait.arrive();
        QCOMPARE(done.count(), 0);
        QVERIFY(wait.isWaiting());
        QTRY_VERIFY2_WITH_TIMEOUT(done.count() == 1, "the queued end of the wait", 5000);
        QVERIFY(!wait.isWaiting());
        QCOMPARE(timedOut.count(), 0);
    }

    void arrivalWithoutAWaitSaysNothing()
    {
        StepWait wait;
        QSignalSpy done(&wait, &StepWait::done);
        wait.arrive();
        // A wait started afterwards ends at its bound: the early arrival
        // belonged to none.
        QSignalSpy timedOut(&wait, &StepWait::timedOut);
        wait.start(50);
        QVERIFY2(timedOut.wait(5000), "the bound of the wait started after the arrival");
        QCOMPARE(done.count(), 0);
    }

    void boundEndsTheWait()
    {
        StepWait wait;
        QSignalSpy done(&wait, &StepWait::done);
        QSignalSpy timedOut(&wait, &StepWait::timedOut);
        QElapsedTimer clock;
        clock.start();
        wait.start(80);
        QVERIFY2(timedOut.wait(5000), "the bound of 80 ms");
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= 75, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!wait.isWaiting());
        // A late event belongs to no wait any more.
        wait.arrive();
        QVERIFY(!wait.isWaiting());
        QCOMPARE(done.count(), 0);
        QCOMPARE(timedOut.count(), 1);
    }

    void cancelAndRestartDropTheQueuedEnd_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("cancel") << false;
        QTest::newRow("a new wait") << true;
    }

    void cancelAndRestartDropTheQueuedEnd()
    {
        QFETCH(bool, restart);
        StepWait wait;
        QSignalSpy done(&wait, &StepWait::done);
        QSignalSpy timedOut(&wait, &StepWait::timedOut);
        wait.start(5000);
        wait.arrive();
        if (restart)
            wait.start(100);
        else
            wait.cancel();
        QCOMPARE(wait.isWaiting(), restart);
        // A second wait of its own with a bound: by its end the first one's
        // queued end has long been delivered, or dropped.
        StepWait later;
        QSignalSpy laterEnded(&later, &StepWait::timedOut);
        later.start(150);
        QVERIFY2(laterEnded.wait(5000), "the bound of the second wait");
        QCOMPARE(done.count(), 0);
        QCOMPARE(timedOut.count(), restart ? 1 : 0);
    }

    void boundsOutsideATimersRangeAreHeld()
    {
        StepWait wait;
        wait.start(std::numeric_limits<qint64>::max());
        QCOMPARE(wait.boundMs(), std::numeric_limits<int>::max());
        wait.start(-5);
        QCOMPARE(wait.boundMs(), 1);
        wait.cancel();
    }
};

QTEST_GUILESS_MAIN(TestStepWait)
#include "tst_stepwait.moc"
