#include "core/tasks/taskthreadpool.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Receives the pool's notifications the way a renderer or loader does.
class Owner : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void taskFinish() { ++finished; }
    Q_INVOKABLE void taskPause() { ++paused; }
    int finished = 0;
    int paused = 0;
};

struct Counter
{
    std::atomic<int> calls{0};
};

std::function<void()> countingBody(std::shared_ptr<Counter> counter)
{
    return [counter] {
        ++counter->calls;
        // The body's work: a polling loop whose body returns at once would
        // keep a core busy for the whole test. Nothing waits on this.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
}

} // namespace

class TestTaskThreadPool : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void stopEndsTaskAndNotifiesOwner_data();
    void stopEndsTaskAndNotifiesOwner();
    void pausedPollingTaskWaitsAndStopsWithoutBody();
    void stopWakeEndsABodyAsleepOnItsOwnWait_data();
    void stopWakeEndsABodyAsleepOnItsOwnWait();
    void waitingTaskRunsOncePerAwakening();
    void awakeningDuringBodyIsDropped();
    void stoppingIdleWaitingTaskRunsBodyOnceMore();
    void awakenDoesNothingToPollingTask();
    void secondStartForSameOwnerIsStillStoppable();
    void failedTaskLeavesHarmlessEntry();
    void restartAfterStopAllIsControllable();
    void destroyedOwnerStopsItsTask();
    void unknownKindAndOwnerDoNothing();
    void manyTasksUnderLoadQuitWithinBound();


private:
    // The application's quit sequence, with a bound instead of waiting forever.
    bool quitWithinBound(TaskThreadPool &pool, int ms = 5000);
};

void TestTaskThreadPool::initTestCase()
{
    // Every loop keeps a pool thread for its whole life; make room for the
    // tests that run several at once, whatever the machine's core count.
    QThreadPool *global = QThreadPool::globalInstance();
    global->setMaxThreadCount(qMax(global->maxThreadCount(), 8));
}

void TestTaskThreadPool::cleanup()
{
    QVERIFY2(QThreadPool::globalInstance()->waitForDone(5000), "a task outlived its test");
}

bool TestTaskThreadPool::quitWithinBound(TaskThreadPool &pool, int ms)
{
    pool.stopAllTask();
    return QThreadPool::globalInstance()->waitForDone(ms);
}

void TestTaskThreadPool::stopEndsTaskAndNotifiesOwner_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("polling") << int(TaskThreadPool::Polling);
    QTest::newRow("waiting") << int(TaskThreadPool::Waiting);
}

void TestTaskThreadPool::stopEndsTaskAndNotifiesOwner()
{
    QFETCH(int, kind);
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), kind, &owner);
    if (kind == TaskThreadPool::Waiting) {
        QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);
        pool.awakenWaitingTask(&owner);
    }
    QTRY_VERIFY_WITH_TIMEOUT(counter->calls.load() > 0, 60000);
    QCOMPARE(pool.liveTaskCount(), 1);

    pool.stopTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);
    QCOMPARE(pool.liveTaskCount(), 0);
    QCOMPARE(pool.taskState(&owner), Task::State::Ended);
    QCOMPARE(owner.paused, 0);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::stopWakeEndsABodyAsleepOnItsOwnWait_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("the owner's task stopped") << 0;
    QTest::newRow("every task stopped") << 1;
    QTest::newRow("the owner gone") << 2;
}

// A body asleep on a wait of its own, with no time limit, sees a stop only
// when the stop wakes it, whichever way the stop comes.
void TestTaskThreadPool::stopWakeEndsABodyAsleepOnItsOwnWait()
{
    QFETCH(int, how);
    struct Sleeper
    {
        std::mutex mutex;
        std::condition_variable woken;
        bool wake = false;
        int wakes = 0;
    };
    auto sleeper = std::make_shared<Sleeper>();
    TaskThreadPool pool;
    auto owner = std::make_unique<Owner>();
    pool.startTask(
        [sleeper] {
            std::unique_lock<std::mutex> lock(sleeper->mutex);
            sleeper->woken.wait(lock, [&sleeper] { return sleeper->wake; });
            sleeper->wake = false;
        },
        TaskThreadPool::Polling, owner.get(), false,
        [sleeper] {
            {
                std::lock_guard<std::mutex> lock(sleeper->mutex);
                sleeper->wake = true;
                ++sleeper->wakes;
            }
            sleeper->woken.notify_all();
        });
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(owner.get()), Task::State::Running, 60000);
    if (how == 0)
        pool.stopTask(owner.get());
    else if (how == 1)
        pool.stopAllTask();
    else
        owner.reset();
    QTRY_COMPARE_WITH_TIMEOUT(pool.liveTaskCount(), 0, 60000);
    // A pool-wide stop may reach a task twice (as the owner's and as one it
    // started); a second wake is harmless.
    std::lock_guard<std::mutex> lock(sleeper->mutex);
    QVERIFY2(sleeper->wakes >= 1,
             qPrintable(QStringLiteral("the stop woke the body %1 time(s)").arg(sleeper->wakes)));
}

void TestTaskThreadPool::pausedPollingTaskWaitsAndStopsWithoutBody()
{
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Polling, &owner);
    QTRY_VERIFY_WITH_TIMEOUT(counter->calls.load() > 0, 60000);

    pool.pauseTask(&owner);
    // The loop tells its pause from inside it, the body behind it: from the
    // notice on, the count stands.
    QTRY_COMPARE_WITH_TIMEOUT(owner.paused, 1, 60000);
    QCOMPARE(pool.taskState(&owner), Task::State::Paused);
    const int atRest = counter->calls.load();

    pool.continueTask(&owner);
    QTRY_VERIFY2_WITH_TIMEOUT(counter->calls.load() > atRest + 5,
                              qPrintable(QStringLiteral("the continued loop ran its body %1 "
                                                        "time(s) more, expected over 5")
                                             .arg(counter->calls.load() - atRest)),
                              60000);

    pool.pauseTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.paused, 2, 60000);
    const int beforeStop = counter->calls.load();
    pool.stopTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);
    // Neither the pause nor the stop ran the body again.
    QCOMPARE(counter->calls.load(), beforeStop);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::waitingTaskRunsOncePerAwakening()
{
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Waiting, &owner, true);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Paused, 60000);

    // Continuing a paused waiting task only makes it idle.
    pool.continueTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);
    QCOMPARE(counter->calls.load(), 0);

    for (int i = 1; i <= 3; ++i) {
        pool.awakenWaitingTask(&owner);
        QTRY_COMPARE_WITH_TIMEOUT(counter->calls.load(), i, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);
    }

    // An awakening of a paused waiting task ends the pause and runs the body.
    pool.pauseTask(&owner);
    pool.awakenWaitingTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(counter->calls.load(), 4, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);

    // An awakening right behind a continue, before the task has left its
    // pause wait, still runs the body.
    Owner second;
    auto other = std::make_shared<Counter>();
    pool.startTask(countingBody(other), TaskThreadPool::Waiting, &second, true);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&second), Task::State::Paused, 60000);
    pool.continueTask(&second);
    pool.awakenWaitingTask(&second);
    QTRY_COMPARE_WITH_TIMEOUT(other->calls.load(), 1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&second), Task::State::Idle, 60000);
    QCOMPARE(other->calls.load(), 1);
    QCOMPARE(owner.paused, 0); // waiting tasks never report a pause
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::awakeningDuringBodyIsDropped()
{
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    auto entered = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    pool.startTask(
        [counter, entered, release] {
            ++counter->calls;
            entered->release();
            release->acquire();
        },
        TaskThreadPool::Waiting, &owner);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);
    pool.awakenWaitingTask(&owner);
    QVERIFY2(entered->tryAcquire(1, 60000), "the awakened body did not begin within 60 s");

    pool.awakenWaitingTask(&owner); // arrives while the body runs
    release->release();
    // Idle again: the loop has passed the point where a kept awakening would
    // have run the body once more (and found it held on `release`).
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);
    QCOMPARE(counter->calls.load(), 1);

    pool.stopTask(&owner);
    release->release(); // the final run after the stop
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::stoppingIdleWaitingTaskRunsBodyOnceMore()
{
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Waiting, &owner);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Idle, 60000);
    pool.stopTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);
    QCOMPARE(counter->calls.load(), 1);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::awakenDoesNothingToPollingTask()
{
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Polling, &owner, true);
    QTRY_COMPARE_WITH_TIMEOUT(owner.paused, 1, 60000);
    // A loop of another owner that runs beside it measures the span: in the
    // time it runs its body five times, a loop the awakening had set going
    // would have run its own, however busy the machine.
    Owner yardstickOwner;
    auto yardstick = std::make_shared<Counter>();
    pool.startTask(countingBody(yardstick), TaskThreadPool::Polling, &yardstickOwner);
    QTRY_VERIFY2_WITH_TIMEOUT(yardstick->calls.load() > 0, "the measuring loop never ran", 60000);
    pool.awakenWaitingTask(&owner);
    const int measured = yardstick->calls.load();
    QTRY_VERIFY2_WITH_TIMEOUT(yardstick->calls.load() > measured + 5,
                              "the measuring loop stopped running", 60000);
    QCOMPARE(pool.taskState(&owner), Task::State::Paused);
    QCOMPARE(counter->calls.load(), 0);
    QVERIFY(quitWithinBound(pool));
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);
}

void TestTaskThreadPool::secondStartForSameOwnerIsStillStoppable()
{
    TaskThreadPool pool;
    Owner owner;
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    pool.startTask(countingBody(first), TaskThreadPool::Polling, &owner);
    pool.startTask(countingBody(second), TaskThreadPool::Polling, &owner);
    QTRY_VERIFY_WITH_TIMEOUT(first->calls.load() > 0 && second->calls.load() > 0, 60000);
    QCOMPARE(pool.liveTaskCount(), 2);

    // The slots address the first task only.
    pool.pauseTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.paused, 1, 60000);
    const int firstAtRest = first->calls.load();
    const int secondBefore = second->calls.load();
    // The second loop's own bodies measure the span in which the first
    // must stand still.
    QTRY_VERIFY2_WITH_TIMEOUT(second->calls.load() > secondBefore + 5,
                              "the second loop stopped running when the first was paused", 60000);
    QCOMPARE(first->calls.load(), firstAtRest);

    // Stopping the owner reaches both, so nothing is left running.
    pool.stopTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 2, 60000);
    QCOMPARE(pool.liveTaskCount(), 0);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::failedTaskLeavesHarmlessEntry()
{
    TaskThreadPool pool;
    Owner owner;
    pool.startTask([] { throw std::runtime_error("renderer broke"); }, TaskThreadPool::Polling,
                   &owner);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Ended, 60000);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));

    // The ended task must not be reached through its entry.
    pool.pauseTask(&owner);
    pool.continueTask(&owner);
    pool.awakenWaitingTask(&owner);
    pool.stopAllTask();
    // No loop runs any more: a notice the calls made is already posted.
    QCoreApplication::sendPostedEvents(&owner);
    QCOMPARE(owner.finished, 0);

    // A new loop of the same owner takes the entry over and is controllable.
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Polling, &owner);
    QTRY_VERIFY_WITH_TIMEOUT(counter->calls.load() > 0, 60000);
    pool.pauseTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.paused, 1, 60000);
    pool.stopTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);

    // An empty body fails the same way.
    pool.startTask(std::function<void()>(), TaskThreadPool::Waiting, &owner);
    pool.awakenWaitingTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(pool.taskState(&owner), Task::State::Ended, 60000);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::restartAfterStopAllIsControllable()
{
    TaskThreadPool pool;
    Owner owner;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Polling, &owner);
    pool.stopAllTask();
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 1, 60000);

    auto again = std::make_shared<Counter>();
    pool.startTask(countingBody(again), TaskThreadPool::Polling, &owner);
    QTRY_VERIFY_WITH_TIMEOUT(again->calls.load() > 0, 60000);
    pool.stopTask(&owner);
    QTRY_COMPARE_WITH_TIMEOUT(owner.finished, 2, 60000);
    QCOMPARE(pool.liveTaskCount(), 0);
    QVERIFY(quitWithinBound(pool));
}

void TestTaskThreadPool::destroyedOwnerStopsItsTask()
{
    TaskThreadPool pool;
    auto owner = std::make_unique<Owner>();
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), TaskThreadPool::Polling, owner.get());
    QTRY_VERIFY_WITH_TIMEOUT(counter->calls.load() > 0, 60000);
    owner.reset();
    QTRY_COMPARE_WITH_TIMEOUT(pool.liveTaskCount(), 0, 60000);
    QVERIFY(quitWithinBound(pool));
    // The loop has returned: its taskFinish, had it been posted to the
    // deleted owner, is delivered here (and found by the sanitizer build).
    QCoreApplication::sendPostedEvents();
}

void TestTaskThreadPool::unknownKindAndOwnerDoNothing()
{
    TaskThreadPool pool;
    Owner owner;
    Owner stranger;
    auto counter = std::make_shared<Counter>();
    pool.startTask(countingBody(counter), 2, &owner);
    QCOMPARE(pool.liveTaskCount(), 0);
    pool.pauseTask(&stranger);
    pool.continueTask(&stranger);
    pool.awakenWaitingTask(&stranger);
    pool.stopTask(&stranger);
    QVERIFY(quitWithinBound(pool));
    QCOMPARE(counter->calls.load(), 0);
}

void TestTaskThreadPool::manyTasksUnderLoadQuitWithinBound()
{
    constexpr int owners = 40;
    TaskThreadPool pool;
    std::vector<std::unique_ptr<Owner>> list;
    auto counter = std::make_shared<Counter>();
    for (int i = 0; i < owners; ++i) {
        list.push_back(std::make_unique<Owner>());
        pool.startTask(countingBody(counter), i % 2, list.back().get(), i % 3 == 0);
    }
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < owners; ++i) {
            Owner *o = list[size_t(i)].get();
            switch ((i + round) % 5) {
            case 0:
                pool.pauseTask(o);
                break;
            case 1:
                pool.continueTask(o);
                break;
            case 2:
                pool.awakenWaitingTask(o);
                break;
            case 3:
                if (round % 4 == 3) {
                    pool.stopTask(o);
                    pool.startTask(countingBody(counter), i % 2, o);
                }
                break;
            default:
                break;
            }
        }
        // Spreads the rounds over time, so that the commands meet loops in
        // every state (only as many run as the pool has threads, and those
        // may all be paused): the mix is what this test varies, nothing
        // waits on it.
        QTest::qWait(5);
    }

    QVERIFY(quitWithinBound(pool, 10000));

    QCOMPARE(pool.liveTaskCount(), 0);
    int finished = 0;
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        finished = 0;
        for (const auto &o : list)
            finished += o->finished;
        return finished >= owners;
    }(), 60000);
}

QTEST_GUILESS_MAIN(TestTaskThreadPool)
#include "tst_taskthreadpool.moc"
