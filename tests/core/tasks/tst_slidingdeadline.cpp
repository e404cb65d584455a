#include "core/tasks/slidingdeadline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// A deadline set again and again: it expires once the last setting's time
// has passed and never before, not at all once disarmed, and its timer winds
// down by itself. Every wait is bounded by a minute; the intervals are short
// so that a busy machine only makes an expiry later, which is allowed.
class TestSlidingDeadline : public QObject
{
    Q_OBJECT

private slots:
    void settingAgainMovesTheExpiry()
    {
        SlidingDeadline deadline;
        QSignalSpy expired(&deadline, &SlidingDeadline::expired);
        QElapsedTimer sinceLastSet;
        deadline.arm(200);
        // Set again from the event loop, halfway through the first wait.
        QTimer::singleShot(100, &deadline, [&] {
            sinceLastSet.start();
            deadline.arm(200);
        });
        QVERIFY2(expired.wait(60000), "the deadline never expired");
        QVERIFY2(sinceLastSet.isValid(), "expired before it was set again");
        // Coarse timers may come 5 % early; the deadline waits for the rest.
        QVERIFY2(sinceLastSet.elapsed() >= 200,
                 qPrintable(QStringLiteral("expired %1 ms after the last setting of 200 ms")
                                .arg(sinceLastSet.elapsed())));
        QCOMPARE(expired.count(), 1);
        QVERIFY(!deadline.isArmed());
    }

    void aShorterSettingBringsTheExpiryForward()
    {
        SlidingDeadline deadline;
        QSignalSpy expired(&deadline, &SlidingDeadline::expired);
        deadline.arm(600000);
        deadline.arm(20);
        QVERIFY2(expired.wait(60000), "the shorter setting did not expire within a minute");
    }

    void disarmedItNeverExpiresAndItsTimerStops()
    {
        SlidingDeadline deadline;
        QSignalSpy expired(&deadline, &SlidingDeadline::expired);
        deadline.arm(20);
        deadline.disarm();
        deadline.extend(20);
        QVERIFY(!deadline.isArmed());
        QTRY_VERIFY2_WITH_TIMEOUT(!deadline.isTicking(), "the timer ran on after its disarm",
                                  60000);
        QCOMPARE(expired.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSlidingDeadline)
#include "tst_slidingdeadline.moc"
