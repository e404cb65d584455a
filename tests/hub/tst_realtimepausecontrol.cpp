/*
 * Checks that every RealtimePauseGuard stops the acquisition on entry and that the end of the
 * outermost one starts a countdown to a single restart. The control under test gets callbacks that
 * count stops, report readiness and record restarts, along with a timer that runs out only when a
 * test calls expire(). install() makes the control the handler all guards report to; that handler
 * is static, so cleanup() checks that it is gone before the next test.
 */
#include "hub/realtimepausecontrol.h"
#include "hub/restarttimer.h"

#include <QtTest>

// The realtime pause with a countdown the test runs out by hand: what stops,
// when the one restart is scheduled, and what it starts.
namespace {

class ManualRestartTimer : public RestartTimer
{
public:
    void start(int ms) override
    {
        running = true;
        lastMs = ms;
        ++starts;
    }
    void stop() override { running = false; }
    // The countdown runs out.
    void expire()
    {
        QVERIFY(running);
        // Cleared before fire(), so that a start() made from the callback is not wiped out
        // afterwards.
        running = false;
        fire();
    }

    bool running = false;
    int lastMs = 0;
    int starts = 0;
};

} // namespace

class TestRealtimePauseControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyEntryStopsAndOneRestartFollowsTheOutermost();
    void guardInsideTheCountdownStartsItAgain();
    void burstOfChangesGivesOneRestart();
    void restartWaitsUntilReady();
    void emiAsksForANewHandle();
    void withoutPauseTheCountdownDoesNothing();

private:
    std::unique_ptr<RealtimePauseControl> control;
    // Owned by control once handed over, and valid only until cleanup() destroys it.
    ManualRestartTimer *timer = nullptr;
    int stops = 0;
    QList<bool> restarts; // newHandle of each restart
    bool ready = true;
};

void TestRealtimePauseControl::init()
{
    stops = 0;
    restarts.clear();
    ready = true;
    RealtimePauseControl::Actions actions;
    actions.stopAcquisition = [this] { ++stops; };
    actions.ready = [this] { return ready; };
    actions.restart = [this](bool newHandle) { restarts << newHandle; };
    control.reset(new RealtimePauseControl(actions));
    auto manual = std::make_unique<ManualRestartTimer>();
    // Taken before the move, which leaves manual empty.
    timer = manual.get();
    control->setRestartTimer(std::move(manual));
    control->install();
}

void TestRealtimePauseControl::cleanup()
{
    // Destroying the control must also uninstall it, or a later guard would call into a freed
    // object.
    control.reset();
    QCOMPARE(RealtimePauseGuard::handler(),
             static_cast<decltype(RealtimePauseGuard::handler())>(nullptr));
}

void TestRealtimePauseControl::everyEntryStopsAndOneRestartFollowsTheOutermost()
{
    {
        RealtimePauseGuard outer;
        QCOMPARE(stops, 1);
        {
            RealtimePauseGuard inner;
            QCOMPARE(stops, 2);
        }
        // The inner guard has ended, but the outer one still holds the pause.
        QVERIFY(!timer->running);
    }
    QVERIFY(timer->running);
    QCOMPARE(timer->lastMs, 100);
    QVERIFY(restarts.isEmpty());
    timer->expire();
    QCOMPARE(restarts, QList<bool>{false});
    QVERIFY(!control->restartPending());
    QVERIFY(!control->restartScheduled());
}

void TestRealtimePauseControl::guardInsideTheCountdownStartsItAgain()
{
    { RealtimePauseGuard first; }
    QCOMPARE(timer->starts, 1);
    {
        // Entering a guard cancels the running countdown and leaving it starts a new one: starts
        // goes from 1 to 2, yet one restart follows.
        RealtimePauseGuard second;
        QVERIFY(!timer->running);
    }
    QCOMPARE(timer->starts, 2);
    timer->expire();
    QCOMPARE(restarts.size(), 1);
}

void TestRealtimePauseControl::burstOfChangesGivesOneRestart()
{
    // The guard lives for one pass of the loop, so these are 50 separate outermost pauses, not
    // nested ones.
    for (int i = 0; i < 50; ++i)
        RealtimePauseGuard change;
    QCOMPARE(stops, 50);
    timer->expire();
    QCOMPARE(restarts.size(), 1);
}

void TestRealtimePauseControl::restartWaitsUntilReady()
{
    ready = false;
    { RealtimePauseGuard change; }
    timer->expire();
    // The countdown is used up without a restart, but the restart stays owed.
    QVERIFY(restarts.isEmpty());
    QVERIFY(control->restartPending());
    // Once ready, the next guard that ends schedules the owed restart.
    ready = true;
    { RealtimePauseGuard change; }
    timer->expire();
    QCOMPARE(restarts.size(), 1);
}

void TestRealtimePauseControl::emiAsksForANewHandle()
{
    // The request holds for the next restart only: the first gets true, the second false again.
    RealtimePauseControl::restartWithNewHandle();
    { RealtimePauseGuard change; }
    timer->expire();
    { RealtimePauseGuard change; }
    timer->expire();
    QCOMPARE(restarts, (QList<bool>{true, false}));
}

void TestRealtimePauseControl::withoutPauseTheCountdownDoesNothing()
{
    // No guard has ended, so nothing is owed, even though ready is true.
    control->onRestartTimer();
    QVERIFY(restarts.isEmpty());
}

QTEST_GUILESS_MAIN(TestRealtimePauseControl)
#include "tst_realtimepausecontrol.moc"
