#pragma once

#include "core/tasks/taskthreadpool.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>

class QObject;

// The drawing task of one renderer on the task pool. No frame may outlive
// its renderer: a frame runs holding the life lock, and the destructor takes
// that lock to wait out a frame in progress before it marks the renderer
// gone. A renderer without the application's pool gets one of its own,
// which a program-wide stop does not reach.
class RenderTask
{
public:
    explicit RenderTask(QObject *owner);
    ~RenderTask();

    // `idleWait` runs before each frame without the life lock, so that a
    // waiting task never holds up the renderer's destruction; it may be empty.
    // `stopWake` ends an idle wait when the task is stopped by any path.
    void start(TaskThreadPool *pool, int kind, bool startPaused, std::function<void()> idleWait,
               std::function<void()> frame, std::function<void()> stopWake = {});
    void stop();
    void wake();
    bool isRunning() const { return m_running; }

private:
    struct Life
    {
        std::mutex mutex;
        bool alive = true;
    };

    TaskThreadPool *pool();

    QObject *m_owner;
    // Held weakly: a pool that is gone has no task of ours left to stop.
    QPointer<TaskThreadPool> m_pool;
    bool m_poolGiven = false;
    TaskThreadPool *m_ownPool = nullptr;
    bool m_running = false;
    std::shared_ptr<Life> m_life = std::make_shared<Life>();
};
