#include "core/tasks/waitingtask.h"

void WaitingTask::stop()
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_stopped.store(true);
        m_pauseCondition.notify_all();
        m_wakeCondition.notify_all();
    }
    wakeStoppedBody();
}

void WaitingTask::awaken()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    const State now = state();
    // Not yet in its body: a task paused while idle still sleeps on the wake
    // condition, and a resumed one may not have left the pause wait yet.
    if (m_paused.load() || now == State::Idle || now == State::Created || now == State::Paused) {
        m_paused.store(false);
        m_wakePending = true;
        m_pauseCondition.notify_all();
        m_wakeCondition.notify_one();
    }
    // Running its body: the awakening is dropped.
}

bool WaitingTask::waitForAwakening(std::unique_lock<std::mutex> &lock)
{
    for (;;) {
        if (m_stopped.load())
            return false;
        if (m_paused.load()) {
            waitWhilePaused(lock);
            continue;
        }
        if (m_wakePending)
            return true;
        setState(State::Idle);
        // Ends on an awakening or a stop; a stop runs the body once more.
        while (!m_wakePending && !m_stopped.load())
            m_wakeCondition.wait(lock);
        return true;
    }
}

void WaitingTask::run()
{
    for (;;) {
        {
            // Held from the flag checks into the wait, so that no resume,
            // awakening or stop slips in between.
            std::unique_lock<std::mutex> locker(m_mutex);
            if (!waitForAwakening(locker)) {
                locker.unlock();
                setState(State::Ended);
                notifyOwner("taskFinish");
                return;
            }
            m_wakePending = false;
            setState(State::Running);
        }
        if (!callBody("WaitingTask execution failed.")) {
            setState(State::Ended);
            return;
        }
    }
}
