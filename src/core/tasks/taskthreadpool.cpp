#include "core/tasks/taskthreadpool.h"

#include "core/tasks/pollingtask.h"
#include "core/tasks/waitingtask.h"

#include <QThreadPool>

#include <atomic>

namespace {

// Runs a task on a pool thread and keeps it alive meanwhile. The pool hands
// the runner to its thread through a queue inside Qt, where thread checkers
// cannot see the ordering; the hand-over is stated once more on an atomic of
// the runner's own, taken before anything else on the pool thread.
class TaskRunner : public QRunnable
{
public:
    explicit TaskRunner(QSharedPointer<Task> task) : m_task(std::move(task)) { setAutoDelete(true); }
    void handOver() { m_handedOver.store(true, std::memory_order_release); }
    void run() override
    {
        m_handedOver.load(std::memory_order_acquire);
        m_task->run();
    }

private:
    QSharedPointer<Task> m_task;
    std::atomic<bool> m_handedOver{false};
};

} // namespace

TaskThreadPool::TaskThreadPool(QObject *parent) : QObject(parent) {}

// Frees the registry only; running tasks keep their own reference.
TaskThreadPool::~TaskThreadPool() = default;

void TaskThreadPool::startTask(std::function<void()> body, int kind, QObject *owner,
                               bool startPaused, std::function<void()> stopWake)
{
    QSharedPointer<Task> task;
    if (kind == Polling)
        task.reset(new PollingTask(std::move(body), owner));
    else if (kind == Waiting)
        task.reset(new WaitingTask(std::move(body), owner));
    else
        return;
    if (startPaused)
        task->startPaused();
    task->setStopWake(std::move(stopWake));

    pruneEnded();
    m_started.append({owner, task});

    // A stopped or ended task can no longer be controlled: the new task takes
    // its place. A live one keeps the entry and the new task runs beside it.
    QSharedPointer<Task> current = m_registry.value(owner);
    if (!current || current->isStopped() || current->isEnded()) {
        if (!current && owner)
            connect(owner, &QObject::destroyed, this, &TaskThreadPool::onOwnerDestroyed,
                    Qt::UniqueConnection);
        m_registry.insert(owner, task);
    }

    auto *runner = new TaskRunner(task);
    runner->handOver();
    QThreadPool::globalInstance()->start(runner, 0);
}

QSharedPointer<Task> TaskThreadPool::registered(QObject *owner) const
{
    return m_registry.value(owner);
}

Task::State TaskThreadPool::taskState(QObject *owner) const
{
    QSharedPointer<Task> task = registered(owner);
    return task ? task->state() : Task::State::Ended;
}

int TaskThreadPool::liveTaskCount() const
{
    int count = 0;
    for (const Started &s : m_started) {
        QSharedPointer<Task> task = s.task.toStrongRef();
        if (task && !task->isEnded())
            ++count;
    }
    return count;
}

void TaskThreadPool::continueTask(QObject *obj)
{
    if (QSharedPointer<Task> task = registered(obj))
        task->resume();
}

void TaskThreadPool::pauseTask(QObject *obj)
{
    if (QSharedPointer<Task> task = registered(obj))
        task->pause();
}

void TaskThreadPool::awakenWaitingTask(QObject *obj)
{
    QSharedPointer<Task> task = registered(obj);
    if (auto *waiting = dynamic_cast<WaitingTask *>(task.data()))
        waiting->awaken();
}

void TaskThreadPool::stopTask(QObject *obj)
{
    if (m_registry.contains(obj))
        stopOwnedTasks(obj);
}

void TaskThreadPool::stopAllTask()
{
    for (const Started &s : qAsConst(m_started)) {
        if (QSharedPointer<Task> task = s.task.toStrongRef())
            task->stop();
    }
    for (const QSharedPointer<Task> &task : qAsConst(m_registry))
        task->stop();
}

void TaskThreadPool::pruneEnded()
{
    m_started.erase(std::remove_if(m_started.begin(), m_started.end(),
                                   [](const Started &s) {
                                       QSharedPointer<Task> task = s.task.toStrongRef();
                                       return !task || task->isEnded();
                                   }),
                    m_started.end());
}

// Every live task the owner started, not only the registered one, so that
// no loop escapes; the owner leaves the registry.
void TaskThreadPool::stopOwnedTasks(QObject *owner)
{
    for (const Started &s : qAsConst(m_started)) {
        if (s.owner != owner)
            continue;
        if (QSharedPointer<Task> task = s.task.toStrongRef())
            task->stop();
    }
    m_registry.remove(owner);
    pruneEnded();
}

// Nobody is left to stop an owner's loops once the owner is gone.
void TaskThreadPool::onOwnerDestroyed(QObject *owner)
{
    stopOwnedTasks(owner);
}
