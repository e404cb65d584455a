/*
 * Turns each request to synchronise into a SynchronizationTask and keeps it in a map under its
 * scope until a new request for that scope, or the destructor, deletes it. A task's signals pass
 * out through the manager; a time-out question gets the scope added, so that the decision can be
 * led back to the right task. The link and the mode are handed over when a task is made, so both
 * have to be set before a start, and a later change reaches only later tasks.
 */
#include "hub/synchronizationmanager.h"

#include "core/device/setting.h"
#include "hub/devicequeryport.h"
#include "hub/syncprofiles.h"
#include "hub/synchronizationtask.h"
#include "link/scpi/scpicatalogue.h"

#include <QDebug>

SynchronizationManager::SynchronizationManager(QObject *parent) : QObject(parent)
{
    // Queued connections need the type registered; the other two constructors delegate here and so
    // get it too.
    qRegisterMetaType<SyncScope>("SyncScope");
}

SynchronizationManager::SynchronizationManager(DeviceController *controller, QObject *parent)
    : SynchronizationManager(parent)
{
    setDeviceController(controller);
}

SynchronizationManager::SynchronizationManager(DeviceQueryPort *link, QObject *parent)
    : SynchronizationManager(parent)
{
    deviceController = link;
}

SynchronizationManager::~SynchronizationManager()
{
    // Before the link goes: each task unregisters its listener with it.
    const QList<SynchronizationTask *> running = tasks.values();
    tasks.clear();
    // Deleted here and not left to the QObject parent, which would come only after ownedLinks is
    // destroyed.
    qDeleteAll(running);
}

void SynchronizationManager::setDeviceController(DeviceController *controller)
{
    // Tasks made before keep the port they registered with; ports live as
    // long as the manager.
    ownedLinks.push_back(std::make_unique<DeviceControllerQueryPort>(controller));
    deviceController = ownedLinks.back().get();
}

void SynchronizationManager::setMode(ModeBase *newMode)
{
    mode = newMode;
}

void SynchronizationManager::startInitialSync(int systemMode)
{
    qInfo() << "start synchronization";
    // Before the profile is built, because the profile copies the catalogue texts.
    useScpiModelFamily(Setting::model());
    startProfile(initialSyncProfile(systemMode), InitialScope);
}

void SynchronizationManager::startRuntimeSync(int systemMode, int scope)
{
    startProfile(runtimeSyncProfile(systemMode, scope), scope);
}

void SynchronizationManager::startProfile(const SyncProfile &profile, int scope)
{
    removeTask(scope);
    auto *task = new SynchronizationTask(deviceController, mode, profile, this);
    connect(task, &SynchronizationTask::succeeded, this, &SynchronizationManager::syncSucceeded);
    connect(task, &SynchronizationTask::failed, this, &SynchronizationManager::syncFailed);
    connect(task, &SynchronizationTask::progress, this, &SynchronizationManager::onProgress);
    connect(task, &SynchronizationTask::timeoutDecisionRequired, this,
            [this, scope](const QString &profileName, qulonglong cmdCode, const QString &cmdStr,
                          ushort channel, int current, int total) {
                emit timeoutDecisionRequired(static_cast<SyncScope>(scope), profileName, cmdCode,
                                             cmdStr, channel, current, total);
            });
    // In the map before the start: start emits the first progress at once, and onProgress passes
    // on only tasks it finds there.
    tasks.insert(scope, task);
    task->start();
}

SynchronizationTask *SynchronizationManager::task(int scope) const
{
    return tasks.value(scope, nullptr);
}

void SynchronizationManager::removeTask(int scope)
{
    SynchronizationTask *old = tasks.take(scope);
    if (!old)
        return;
    old->setIdle();
    // At once: its listener leaves the link, so answers still on their way
    // for it are dropped there and never reach the new task.
    delete old;
}

void SynchronizationManager::onTimeoutDecision(int scope, int decision, bool ignoreAll)
{
    ++m_decisionCount;
    m_lastDecision = {scope, decision, ignoreAll};
    SynchronizationTask *task = tasks.value(scope, nullptr);
    if (!task)
        return;
    // Set even when the task is not waiting, so a late decision still silences later questions.
    // Together with Retry, the query is sent once more and a second time-out skips it.
    if (ignoreAll)
        task->setIgnoreAll();
    if (task->taskState() != SynchronizationTask::AwaitingDecision || !task->hasCurrentCommand())
        return;
    switch (decision) {
    case Retry:
        task->retry();
        break;
    case Ignore:
        task->ignore();
        break;
    default:
        task->stop();
        break;
    }
}

void SynchronizationManager::onProgress(int current, int total)
{
    auto *task = qobject_cast<SynchronizationTask *>(sender());
    // A direct call has no sender and ends here, as does progress from a task no longer in the
    // map.
    if (!task || !tasks.values().contains(task))
        return;
    qDebug() << "onProgress" << current << total;
    emit progress(current, total);
}
