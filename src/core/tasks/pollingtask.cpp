/*
 * Repeats the body on a pool thread, looking at the stop flag, then the pause flag, before each
 * call.
 */
#include "core/tasks/pollingtask.h"

void PollingTask::run()
{
    setState(State::Running);
    for (;;) {
        if (m_stopped.load()) {
            setState(State::Ended);
            notifyOwner("taskFinish");
            return;
        }
        if (m_paused.load()) {
            std::unique_lock<std::mutex> locker(m_mutex);
            // Looked at again under the lock, since a resume or stop may have come in between.
            if (m_paused.load() && !m_stopped.load()) {
                notifyOwner("taskPause");
                waitWhilePaused(locker);
            }
            continue;
        }
        if (!callBody("PollingTask execution failed.")) {
            setState(State::Ended);
            return;
        }
    }
}
