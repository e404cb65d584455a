#pragma once

#include "core/tasks/task.h"

// Calls its body again and again until stopped; the body must block or sleep
// on its own. A pause or stop takes effect after the running call returns.
class PollingTask : public Task
{
public:
    using Task::Task;
    void run() override;
};
