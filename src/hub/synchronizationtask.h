#pragma once

#include "hub/synccommand.h"
#include "link/records/message.h"
#include "link/worker/listener.h"

#include <QObject>
#include <QString>
#include <QVector>

class DeviceQueryPort;
class ModeBase;

// Reads one profile back from the instrument, strictly one query at a time,
// and applies every answer to the mode. Every profile opens with the
// identity query: until its answer has come the link may still be answering
// something older, so nothing before it is applied.
class SynchronizationTask : public QObject
{
    Q_OBJECT
public:
    enum SyncTaskState
    {
        Idle = 0,
        Running = 1,
        AwaitingDecision = 2,
        Succeeded = 3,
        Failed = 4
    };

    // link: not owned, must outlive the task; mode: where answers go (may be
    // null: answers are then only taken in order).
    SynchronizationTask(DeviceQueryPort *link, ModeBase *mode, const SyncProfile &profile,
                        QObject *parent = nullptr);
    ~SynchronizationTask() override;

    // Only from Idle.
    void start();
    // Back to Idle; a task leaving the manager's map is put there first.
    void setIdle() { state = Idle; }

    // Decisions of the user on a time-out (AwaitingDecision only): send the
    // current query again, go on with the next one, or fail.
    void retry();
    void ignore();
    void stop();
    // Later time-outs go on without asking; never cleared again.
    void setIgnoreAll() { ignoreAll = true; }

    SyncTaskState taskState() const { return state; }
    int currentIndex() const { return index; }
    int commandCount() const { return int(commands.size()); }
    bool hasCurrentCommand() const { return index >= 0 && index < commands.size(); }
    bool isIdentitySeen() const { return identitySeen; }
    bool ignoresAll() const { return ignoreAll; }
    QString name() const { return profileName; }
    const Listener &taskListener() const { return listener; }

signals:
    void succeeded();
    void failed(QString reason);
    void progress(int current, int total);
    void timeoutDecisionRequired(QString profileName, qulonglong cmdCode, QString cmdStr,
                                 ushort channel, int current, int total);

public slots:
    // False when the answer was not taken (not running, or another code).
    bool onReceiveData(Message data);

private:
    void onTimeout();
    void nextCommand();
    void sendCurrentCommand();
    void fail();

    DeviceQueryPort *deviceController;
    ModeBase *mode;
    QString profileName;
    QVector<SyncCommand> commands;
    Listener listener;
    int index = -1;
    bool identitySeen = false;
    bool ignoreAll = false;
    SyncTaskState state = Idle;
};
