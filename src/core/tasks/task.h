#pragma once

#include <QPointer>
#include <QRunnable>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// A background loop on a thread of the global pool, tied to an owner object.
// The owner is told by a queued call of its invokable "taskFinish()" when the
// loop has ended after a stop; a polling task also calls "taskPause()" when
// it begins to wait paused, if the owner declares it. The owner is held
// weakly: a notification for an owner that is gone is dropped.
//
// The pool keeps tasks in shared pointers (auto-delete off), so a task's
// flags stay valid for its controller after run() has returned.
class Task : public QRunnable
{
public:
    enum class State
    {
        Created,
        Running,
        Paused,
        Idle,
        Ended
    };

    Task(std::function<void()> body, QObject *owner);
    ~Task() override;

    void run() override = 0;

    virtual void pause();
    virtual void resume();
    virtual void stop();
    void startPaused();
    // Called on the stopping or pausing thread once the stop or the pause is
    // set: a body that sleeps on a wait of its own (a queue, a condition) is
    // woken by it to see them, so it need not wake up now and then to look.
    // Set before the task starts.
    void setStopWake(std::function<void()> wake) { m_stopWake = std::move(wake); }

    bool isStopped() const { return m_stopped.load(); }
    bool isEnded() const { return m_state.load() == State::Ended; }
    State state() const { return m_state.load(); }
    QObject *owner() const { return m_owner.data(); }

protected:
    // Calls the body; false when it threw (the task then ends).
    bool callBody(const char *failureText);
    // `method` names a slot of the owner and is a string literal.
    void notifyOwner(const char *method);
    void setState(State state) { m_state.store(state); }
    // Blocks while paused and not stopped; `lock` holds m_mutex.
    void waitWhilePaused(std::unique_lock<std::mutex> &lock);
    // Runs the stop wake, if any; called by stop() and pause() without the lock.
    void wakeStoppedBody();

    std::function<void()> m_body;
    QPointer<QObject> m_owner;
    QString m_ownerLabel;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<State> m_state{State::Created};
    // Guards every wait of the task; the setters take it too, so a resume or
    // stop that races with the task going to sleep is never lost. Standard
    // primitives, so that thread checkers see every hand-over.
    std::mutex m_mutex;
    std::condition_variable m_pauseCondition;
    std::function<void()> m_stopWake;
};
