#pragma once

#include "hub/synccommand.h"
#include "model/settings/syncscope.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class DeviceController;
class DeviceQueryPort;
class ModeBase;
class SynchronizationTask;

// Brings the model of the current mode into line with the instrument by
// reading its settings back. At most one task runs per scope: a new
// synchronisation of a scope replaces the old one, whose late answers the
// link then drops. A query that times out asks the user (through the
// application) whether to retry it, skip it or stop.
class SynchronizationManager : public QObject
{
    Q_OBJECT
public:
    // The answer to timeoutDecisionRequired.
    enum TimeoutDecision
    {
        Retry = 0,
        Ignore = 1,
        Stop = 2 // and any other value
    };

    // The last decision handed to onTimeoutDecision, whatever became of it.
    struct DecisionRecord
    {
        int scope = -1;
        int decision = -1;
        bool ignoreAll = false;
    };

    // Without a link: tasks are made and run but their queries go nowhere.
    explicit SynchronizationManager(QObject *parent = nullptr);
    // controller: not owned.
    SynchronizationManager(DeviceController *controller, QObject *parent = nullptr);
    // link: not owned, must outlive the manager.
    SynchronizationManager(DeviceQueryPort *link, QObject *parent = nullptr);
    ~SynchronizationManager() override;

    void setDeviceController(DeviceController *controller);
    // The mode object the tasks made from now on apply answers to.
    void setMode(ModeBase *mode);
    ModeBase *currentMode() const { return mode; }

    // The initial profile of the system mode, under InitialScope. An
    // instrument whose model starts with "QMX" names the marker-to-trace
    // command differently; the catalogue keeps that name from then on.
    void startInitialSync(int systemMode);
    // What the instrument couples to a change of `scope`, read back under it.
    void startRuntimeSync(int systemMode, int scope);
    void startProfile(const SyncProfile &profile, int scope);

    // The running or finished task of a scope; null when there is none.
    SynchronizationTask *task(int scope) const;

    int decisionCount() const { return m_decisionCount; }
    DecisionRecord lastDecision() const { return m_lastDecision; }

public slots:
    // decision: a TimeoutDecision; ignoreAll: skip every later time-out of
    // that task without asking.
    void onTimeoutDecision(int scope, int decision, bool ignoreAll);
    void onProgress(int current, int total);

signals:
    // Any task succeeded, initial or runtime.
    void syncSucceeded();
    void syncFailed(QString reason);
    // `current` reaches `total` when the last query has been sent.
    void progress(int current, int total);
    void timeoutDecisionRequired(SyncScope scope, QString profileName, qulonglong cmdCode,
                                 QString cmdStr, ushort channel, int current, int total);

private:
    void removeTask(int scope);

    std::vector<std::unique_ptr<DeviceQueryPort>> ownedLinks;
    DeviceQueryPort *deviceController = nullptr;
    ModeBase *mode = nullptr;
    QMap<int, SynchronizationTask *> tasks;
    int m_decisionCount = 0;
    DecisionRecord m_lastDecision;
};
