#include "measure/sweepwait.h"
#include "support/measurefixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

// The wait of a measurement step: it goes on from the event loop once its
// condition holds at a sweep end, never inside the call or the trace's
// merge; it ends at its bound otherwise, and cancel() ends it silently.
class TestSweepWait : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<MeasureFixture>(); }
    void cleanup() { f.reset(); }

    void conditionHoldingAtTheStartGoesOnFromTheLoop()
    {
        SweepWait wait;
        QSignalSpy done(&wait, &SweepWait::done);
        wait.start({f->trace()}, [] { return true; }, 5000);
        QCOMPARE(done.count(), 0);
        QVERIFY(wait.isWaiting());
        QTRY_VERIFY2_WITH_TIMEOUT(done.count() == 1, "the queued end of the wait", 5000);
        QVERIFY(!wait.isWaiting());
    }

    void sweepEndTestsTheCondition()
    {
        SweepWait wait;
        QSignalSpy done(&wait, &SweepWait::done);
        int sweeps = 0;
        wait.start({f->trace()}, [&sweeps] { return sweeps >= 2; }, 5000);
        ++sweeps;
        f->feedFlat(-50);
        ++sweeps;
        f->feedFlat(-50);
        // Not from inside the merge of the trace.
        QCOMPARE(done.count(), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(done.count() == 1, "the end after the second sweep", 5000);
    }

    void cancelledWaitSaysNothing()
    {
        SweepWait wait;
        QSignalSpy done(&wait, &SweepWait::done);
        QSignalSpy timedOut(&wait, &SweepWait::timedOut);
        wait.start({f->trace()}, [] { return true; }, 50);
        wait.cancel();
        QVERIFY(!wait.isWaiting());
        f->feedFlat(-50);
        // A second wait with twice the bound: by its end the first one's
        // queued end and its bound have both passed.
        SweepWait later;
        QSignalSpy laterEnded(&later, &SweepWait::timedOut);
        later.start({}, [] { return false; }, 100);
        QTRY_VERIFY2_WITH_TIMEOUT(laterEnded.count() == 1, "the bound of the second wait", 5000);
        QCOMPARE(done.count(), 0);
        QCOMPARE(timedOut.count(), 0);
    }

    void boundEndsAWaitWithoutSweeps()
    {
        SweepWait wait;
        QSignalSpy done(&wait, &SweepWait::done);
        QSignalSpy timedOut(&wait, &SweepWait::timedOut);
        wait.start({f->trace()}, [] { return false; }, 50);
        QTRY_VERIFY2_WITH_TIMEOUT(timedOut.count() == 1, "the bound of the wait", 5000);
        QVERIFY(!wait.isWaiting());
        f->feedFlat(-50);
        QCOMPARE(done.count(), 0);
    }

    // 3 x span / RBW^2: 1 MHz at 3 kHz takes a third of a second; a sweep
    // time the settings hold that is longer wins; no number is no time.
    void sweepTimeAndBound()
    {
        QVERIFY(std::abs(SweepWait::sweepMs(0.0, 1e6, 3e3) - 333.3) < 0.1);
        QCOMPARE(SweepWait::sweepMs(1000.0, 1e6, 3e3), 1000.0);
        QCOMPARE(SweepWait::sweepMs(std::nan(""), 0.0, 0.0), 0.0);
        QCOMPARE(SweepWait::boundFor(11, 1000.0), 2 * 11 * 1000 + 5000);
        QCOMPARE(SweepWait::boundFor(1, std::numeric_limits<double>::max()),
                 std::numeric_limits<int>::max());
    }

private:
    std::unique_ptr<MeasureFixture> f;
};

QTEST_MAIN(TestSweepWait)
#include "tst_sweepwait.moc"
