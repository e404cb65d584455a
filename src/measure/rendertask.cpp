/*
 * Runs a frame callback as a pool task registered under the owner. The task shares the life record
 * instead of pointing back here, so it can still check `alive` after this object is gone.
 */
#include "measure/rendertask.h"

#include "core/tasks/taskthreadpool.h"

RenderTask::RenderTask(QObject *owner) : m_owner(owner) {}

RenderTask::~RenderTask()
{
    {
        // The lock is released before stop, so a task waiting for it can go on, find `alive` false
        // and skip its frame.
        std::lock_guard<std::mutex> guard(m_life->mutex);
        m_life->alive = false;
    }
    stop();
}

TaskThreadPool *RenderTask::pool()
{
    // A given pool that has been destroyed yields null here, not a pool of our own; stop and wake
    // check for that.
    if (m_poolGiven)
        return m_pool.data();
    if (!m_ownPool)
        m_ownPool = new TaskThreadPool(m_owner);
    return m_ownPool;
}

void RenderTask::start(TaskThreadPool *pool, int kind, bool startPaused,
                       std::function<void()> idleWait, std::function<void()> frame,
                       std::function<void()> stopWake)
{
    // A second start is ignored along with its pool and callbacks until stop has been called.
    if (m_running)
        return;
    m_pool = pool;
    m_poolGiven = pool != nullptr;
    m_running = true;
    std::shared_ptr<Life> life = m_life;
    this->pool()->startTask(
        [life, idleWait = std::move(idleWait), frame = std::move(frame)] {
            if (idleWait)
                idleWait();
            std::lock_guard<std::mutex> guard(life->mutex);
            if (life->alive)
                frame();
        },
        kind, m_owner, startPaused, std::move(stopWake));
}

void RenderTask::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (TaskThreadPool *p = pool())
        p->stopTask(m_owner);
}

void RenderTask::wake()
{
    if (!m_running)
        return;
    if (TaskThreadPool *p = pool())
        p->awakenWaitingTask(m_owner);
}
