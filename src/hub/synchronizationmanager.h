#pragma once

#include "model/settings/syncscope.h"

#include <QObject>
#include <QString>

// Pushes a settings profile to the instrument and asks the user what to do
// with a command that timed out. This version only carries the signals the
// application shows and keeps the last decision it was given; it runs no
// synchronisation tasks yet.
class SynchronizationManager : public QObject
{
    Q_OBJECT
public:
    // 0 resend the command, 1 skip it, anything else ends the task.
    enum TimeoutDecision
    {
        Retry = 0,
        Ignore = 1,
        Stop = 2
    };

    struct DecisionRecord
    {
        int scope = -1;
        int decision = -1;
        bool ignoreAll = false;
    };

    explicit SynchronizationManager(QObject *parent = nullptr);

    int decisionCount() const { return m_decisionCount; }
    DecisionRecord lastDecision() const { return m_lastDecision; }

public slots:
    void onTimeoutDecision(int scope, int decision, bool ignoreAll);

signals:
    // `current` reaches `total` when the run is complete.
    void progress(int current, int total);
    void syncSucceeded();
    void syncFailed(QString reason);
    void timeoutDecisionRequired(SyncScope scope, QString profileName, qulonglong cmdCode,
                                 QString cmdStr, ushort channel, int current, int total);

private:
    int m_decisionCount = 0;
    DecisionRecord m_lastDecision;
};
