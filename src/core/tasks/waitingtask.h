#pragma once

#include "core/tasks/task.h"

// Sleeps until awakened, then calls its body once. Awakenings that arrive
// while the body runs are dropped; an awakening of a paused task ends the
// pause and runs the body once. A stop of an idle task runs the body one
// last time before the task ends.
class WaitingTask : public Task
{
public:
    using Task::Task;
    void run() override;
    void stop() override;

    void awaken();

private:
    // Waits, `lock` holding m_mutex, until the body is due; false when stopped first.
    bool waitForAwakening(std::unique_lock<std::mutex> &lock);

    std::condition_variable m_wakeCondition;
    bool m_wakePending = false; // guarded by m_mutex
};
