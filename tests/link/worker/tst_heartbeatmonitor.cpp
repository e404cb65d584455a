#include "link/worker/heartbeatmonitor.h"

#include <QtTest>

// Intervals are a few tens of milliseconds; the monitor itself is
// interval-agnostic, the controller feeds it the link's real values. A wait
// that must not run out while the test acts is a minute long, so a busy
// machine cannot end it early.
class TestHeartbeatMonitor : public QObject
{
    Q_OBJECT
private slots:
    void quietLinkIsProbedAgainAfterEachGoodAnswer();
    void wrongAnswersCountUntilTheLimit();
    void unansweredProbeIsEnough();
    void activityDuringProbeWaitCancelsIt();
    void stoppedMonitorRequestsNothing();
};

void TestHeartbeatMonitor::quietLinkIsProbedAgainAfterEachGoodAnswer()
{
    HeartbeatMonitor monitor;
    QSignalSpy probes(&monitor, &HeartbeatMonitor::requestHeartbeat);
    QSignalSpy gone(&monitor, &HeartbeatMonitor::unresponsive);
    monitor.start(40, 60000);
    QVERIFY(monitor.isWatching());

    for (int round = 1; round <= 3; ++round) {
        QVERIFY(probes.wait(60000));
        QCOMPARE(probes.count(), round);
        QVERIFY(monitor.isProbing());
        monitor.onHeartbeatSuccess();
        QVERIFY(!monitor.isProbing());
        QVERIFY(monitor.isWatching());
    }
    QCOMPARE(gone.count(), 0);
}

void TestHeartbeatMonitor::wrongAnswersCountUntilTheLimit()
{
    HeartbeatMonitor monitor;
    QSignalSpy probes(&monitor, &HeartbeatMonitor::requestHeartbeat);
    QSignalSpy gone(&monitor, &HeartbeatMonitor::unresponsive);
    monitor.start(30, 60000);

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(probes.wait(60000));
        monitor.onHeartbeatFailure();
        QCOMPARE(monitor.failureCount(), round);
        QCOMPARE(gone.count(), 0);
        QVERIFY(monitor.isWatching());
    }
    QVERIFY(probes.wait(60000));
    monitor.onHeartbeatFailure();
    QCOMPARE(gone.count(), 1);
    QVERIFY(!monitor.isWatching());
    QVERIFY(!monitor.isProbing());

    // A fresh start forgets the failures.
    monitor.start(30, 500);
    QCOMPARE(monitor.failureCount(), 0);
}

void TestHeartbeatMonitor::unansweredProbeIsEnough()
{
    HeartbeatMonitor monitor;
    QSignalSpy probes(&monitor, &HeartbeatMonitor::requestHeartbeat);
    QSignalSpy gone(&monitor, &HeartbeatMonitor::unresponsive);
    // Timed from the signals themselves, not from when the test sees them.
    QElapsedTimer sinceProbe;
    qint64 goneAfter = -1;
    connect(&monitor, &HeartbeatMonitor::requestHeartbeat, this, [&] { sinceProbe.start(); });
    connect(&monitor, &HeartbeatMonitor::unresponsive, this,
            [&] { goneAfter = sinceProbe.elapsed(); });
    monitor.start(20, 60);

    QVERIFY(probes.wait(60000));
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 60000);
    QVERIFY2(goneAfter >= 55, qPrintable(QString::number(goneAfter))); // coarse timers may be 5% early
    QVERIFY(!monitor.isWatching());
    // Watches for a probe that must not come: 100 ms is five silence intervals;
    // a busy machine can only delay a stray probe, never make one.
    QTest::qWait(100);
    QCOMPARE(probes.count(), 1);
}

void TestHeartbeatMonitor::activityDuringProbeWaitCancelsIt()
{
    HeartbeatMonitor monitor;
    QSignalSpy probes(&monitor, &HeartbeatMonitor::requestHeartbeat);
    QSignalSpy gone(&monitor, &HeartbeatMonitor::unresponsive);
    monitor.start(300, 100);

    QVERIFY(probes.wait(60000));
    monitor.restartSilenceTimer(); // some other task succeeded
    QVERIFY(!monitor.isProbing());
    QVERIFY(monitor.isWatching());
    // The next probe comes a whole silence interval later, long past the
    // cancelled probe wait, which never reported.
    QVERIFY(probes.wait(60000));
    QCOMPARE(probes.count(), 2);
    QCOMPARE(gone.count(), 0);
}

void TestHeartbeatMonitor::stoppedMonitorRequestsNothing()
{
    HeartbeatMonitor monitor;
    QSignalSpy probes(&monitor, &HeartbeatMonitor::requestHeartbeat);
    monitor.start(20, 20);
    monitor.stop();
    // Watches for a probe that must not come: 80 ms is four silence intervals;
    // a busy machine can only delay a stray probe, never make one.
    QTest::qWait(80);
    QCOMPARE(probes.count(), 0);
}

QTEST_GUILESS_MAIN(TestHeartbeatMonitor)
#include "tst_heartbeatmonitor.moc"
