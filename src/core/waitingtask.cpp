#include "core/waitingtask.h"

void WaitingTask::stop()
{
    QMutexLocker locker(&m_mutex);
    m_stopped.store(true);
    m_pauseCondition.wakeAll();
    m_wakeCondition.wakeAll();
}

void WaitingTask::awaken()
{
    QMutexLocker locker(&m_mutex);
    const State now = state();
    // A task paused while idle still sleeps on the wake condition.
    if (m_paused.load() || now == State::Idle || now == State::Created) {
        m_paused.store(false);
        m_wakePending = true;
        m_pauseCondition.wakeAll();
        m_wakeCondition.wakeOne();
    }
    // Running its body: the awakening is dropped.
}

void WaitingTask::run()
{
    setState(State::Running);
    for (;;) {
        if (m_stopped.load()) {
            setState(State::Ended);
            notifyOwner("taskFinish");
            return;
        }
        {
            QMutexLocker locker(&m_mutex);
            if (m_paused.load()) {
                waitWhilePaused();
                if (!m_wakePending)
                    continue;
            } else if (!m_wakePending) {
                if (m_stopped.load())
                    continue;
                setState(State::Idle);
                // Ends on an awakening or a stop; a stop runs the body once more.
                while (!m_wakePending && !m_stopped.load())
                    m_wakeCondition.wait(&m_mutex);
                setState(State::Running);
            }
            m_wakePending = false;
        }
        if (!callBody("WaitingTask execution failed.")) {
            setState(State::Ended);
            return;
        }
    }
}
