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
            QMutexLocker locker(&m_mutex);
            if (m_paused.load() && !m_stopped.load()) {
                notifyOwner("taskPause");
                waitWhilePaused();
            }
            continue;
        }
        if (!callBody("PollingTask execution failed.")) {
            setState(State::Ended);
            return;
        }
    }
}
