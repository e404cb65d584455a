#pragma once

#include "core/tasks/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QWeakPointer>

#include <functional>

// Runs the owners' background loops on QThreadPool::globalInstance(). An
// owner starts a loop with startTask and later pauses, continues, wakes or
// stops it by naming itself. Owners declare
//     Q_INVOKABLE void taskFinish();
// which runs on their thread after their task has ended on a stop.
//
// The registry maps an owner to the task its slots address. Besides it the
// pool remembers every task it started while that task lives, so that no
// task can escape a stop: stopTask stops every live task of the owner and
// stopAllTask every live task at all. GUI thread only.
class TaskThreadPool : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        Polling = 0,
        Waiting = 1
    };

    explicit TaskThreadPool(QObject *parent = nullptr);
    ~TaskThreadPool() override;

    // `stopWake`, if given, wakes a body that sleeps on a wait of its own
    // when the task is stopped (Task::setStopWake).
    void startTask(std::function<void()> body, int kind, QObject *owner, bool startPaused = false,
                   std::function<void()> stopWake = {});

    // State of the task registered for the owner; Ended when there is none.
    Task::State taskState(QObject *owner) const;
    // Tasks started by this pool that have not yet ended.
    int liveTaskCount() const;

public slots:
    void continueTask(QObject *obj);
    void pauseTask(QObject *obj);
    void stopTask(QObject *obj);
    void awakenWaitingTask(QObject *obj);
    void stopAllTask();

private:
    struct Started
    {
        QObject *owner;
        QWeakPointer<Task> task;
    };

    QSharedPointer<Task> registered(QObject *owner) const;
    void pruneEnded();
    void stopOwnedTasks(QObject *owner);
    void onOwnerDestroyed(QObject *owner);

    QHash<QObject *, QSharedPointer<Task>> m_registry;
    QList<Started> m_started;
};
