#include "core/tasks/eventwait.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

// A settle time is a minimum: an instrument that is still deaf must not be
// spoken to early, however long the wait.
class TestEventWait : public QObject
{
    Q_OBJECT
private slots:
    void waitsAtLeastTheTimeAsked_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("short") << 30;
        // Qt makes a default timer of 2 s or more coarse, which may end up
        // to 5 % early.
        QTest::newRow("reset settle time") << 2000;
        QTest::newRow("longer") << 2500;
    }

    void waitsAtLeastTheTimeAsked()
    {
        QFETCH(int, ms);
        QElapsedTimer elapsed;
        elapsed.start();
        sleepWithEvents(ms);
        QVERIFY2(elapsed.elapsed() >= ms, qPrintable(QString::number(elapsed.elapsed())));
    }

    void aWaitOfNothingReturnsAtOnce()
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        sleepWithEvents(0);
        // No event loop ran: the queued call is still waiting.
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }
};

QTEST_GUILESS_MAIN(TestEventWait)
#include "tst_eventwait.moc"
