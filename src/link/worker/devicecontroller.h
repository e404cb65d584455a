#pragma once

#include "link/records/commtask.h"
#include "link/worker/devicecommunication.h"
#include "link/worker/heartbeatmonitor.h"
#include "link/worker/listener.h"
#include "link/records/message.h"
#include "link/transport/protocolconfig.h"
#include "link/records/realtimekey.h"
#include "link/records/realtimerequirement.h"
#include "link/records/realtimetask.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>

class QSemaphore;
class QThread;
class QueuedCallGate;

// The device link's face towards the application, on the GUI thread: makes
// and tears down the link thread with its worker, turns requests into tasks,
// remembers who asked and routes the answers back to the asking listener.
class DeviceController : public QObject
{
    Q_OBJECT
public:
    explicit DeviceController(QObject *parent = nullptr);
    ~DeviceController() override;

    void send(const Message &message);
    void query(const Message &message, int level);
    void submitBatch(const Message &message, int level);
    void registerRealtime(const RealtimeRequirement &requirement);
    void unregisterRealtime(const RealtimeKey &key);
    void unregisterAllRealtimeTasks();
    // Paces the repeated queries to what the instrument can deliver: the
    // least time between the starts of two rounds through them, 0 for none,
    // RealtimeRoundPace::hold for no round at all. Kept for later links.
    void setRealtimeInterval(int ms);
    int realtimeInterval() const { return realtimeIntervalMs; }
    // A query whose answer, a whole number, opens each round through the
    // repeated queries once it has fallen below its last answer (an
    // instrument's point count falls when a sweep ends): until then only the
    // gate is asked, at the interval's pace. Empty: every round runs. Kept
    // for later links.
    void setRealtimeGate(const QString &text);
    QString realtimeGate() const { return realtimeGateText; }
    void reset();

    // False, with errorOccurred naming the file, when a file set by
    // setRequiredFiles() is missing or cannot be read: without it the
    // commands would go out empty.
    bool connectDevice(const ProtocolConfig &config);
    // Files the link's commands are read from; each must be there and
    // readable for a connection to be made.
    void setRequiredFiles(const QStringList &paths);
    void disconnectDevice();
    // True from the connection until a disconnect, also while stalled.
    bool isConnected() const { return state != Disconnected; }
    // The instrument stopped answering the link's resynchronisation: every
    // request fails at once until a reset brings the link back in step.
    bool isStalled() const { return state == Stalled; }
    // The link kind (commType) of the last connection.
    int linkType() const { return interfaceType; }

    void registerListener(Listener *listener);
    void unregisterListener(Listener *listener);
    qint64 listenerId(const Listener *listener) const;

    void setIdentity(const QString &text);

    // Multiplies every wait of the link (task time-outs and deadlines, the
    // heartbeat, the connect watchdog, the worker's own waits); 1 in the
    // product, smaller in tests. Applies from the next connection on.
    void setTimingScale(double scale);
    // Hands a transport factory to the workers of later connections; a test seam.
    void setBackendFactory(const DeviceCommunication::BackendFactory &factory);
    const HeartbeatMonitor &heartbeatMonitor() const { return heartbeat; }

signals:
    void connectStarted();
    void connected();
    void errorOccurred(QString error);
    // The instrument ended the link (closed the connection, cable or port
    // gone) while connected; the controller is closing what is left of it.
    void disconnected();
    // A disconnect has finished: the transport is closed and the link thread
    // gone. A connect asked for meanwhile starts now.
    void linkClosed();
    // While connected: the instrument has left a realtime query or a probe
    // unanswered for a while (true), long before the link gives it up, or
    // answers again (false).
    void answersOverdue(bool overdue);

private slots:
    void onConnected();
    void onConnectError(QString error);
    void onLinkLost(QString reason);
    void onAlignmentFailed();
    void onOtherIdentity(const QString &text);
    void onTaskFinished(const CommTask &task);
    void connectTimeoutHandle();
    void onUnresponsive();
    void onRequestHeartbeatProbe();

private:
    // Who asked: the answer comes back in the finished task itself, so the
    // task (its command and buffer, whose counts the link thread changes
    // too) is not kept here as well.
    struct PendingNormal
    {
        qint64 listenerId = 0;
        quint32 code = 0;
        quint16 channel = 0;
    };
    struct PendingBatch
    {
        qint64 listenerId = 0;
        quint32 code = 0;
    };
    struct PendingRealtime
    {
        qint64 listenerId = 0;
        RealtimeKey key;
        RealtimeTask realtimeTask;
    };

    CommTask newTask(const QString &text);
    // True for a command text with nothing to send (empty, or a bare "?"):
    // logged, and a requester is told it failed.
    bool refuseEmpty(const Message &message, bool answerOwed);
    // The first required file that is missing or unreadable; empty for none.
    QString missingRequiredFile() const;
    // The worker's gate query; a task without command for none.
    CommTask gateTask(const QString &text);
    // Whether two profiles reach the instrument at the same address.
    static bool sameInstrument(const ProtocolConfig &a, const ProtocolConfig &b);
    QPair<int, int> profile(int level) const;
    CommTask newQueryTask(const QString &text, CommTask::Type type, int level);
    int scaled(int ms) const;
    void startHeartbeat();
    void judgeHeartbeat(const CommTask &task);
    // What the user is told when the instrument is given up.
    QString goneText() const;
    void routeFailure(const CommTask &task);
    Listener *registeredListener(qint64 id) const;
    // True once the worker has closed its transport within the bound.
    bool closeWorkerBounded();
    void startLink();
    // True while `generation` names the link thread that exists now.
    bool isCurrentLink(quint64 generation) const;
    void onDisconnected(quint64 generation);
    void stopLinkThread();

    enum LinkState
    {
        Disconnected = 0,
        Connected = 1,
        Stalled = 2
    };
    LinkState state = Disconnected;
    quint64 listenerCounter = 0;
    // Held weakly: a listener destroyed without unregistering counts as
    // unregistered instead of leaving a dangling entry.
    QMap<qint64, QPointer<Listener>> listeners;
    quint64 taskCounter = 0;
    QMap<quint32, PendingNormal> pendingNormal;
    QMap<quint32, PendingBatch> pendingBatch;
    QMap<quint32, PendingRealtime> pendingRealtime;
    ProtocolConfig config;
    QThread *thread = nullptr;
    DeviceCommunication *worker = nullptr;
    // Counts the link threads made; a late report of an earlier link's close
    // must not tear down the link made after it.
    quint64 linkGeneration = 0;
    int interfaceType = 0;
    // Set from a disconnect until the link thread is gone: a connection that
    // completes late must not bring the controller back to connected.
    bool closing = false;
    // A connect asked for while the previous link was still closing; the
    // instrument may take one connection at a time.
    bool connectAfterClose = false;
    // Released on the link thread when the worker has closed its transport.
    std::shared_ptr<QSemaphore> workerClosed;
    // Set on the link thread as the worker connects its transport, before
    // its report has crossed this thread's queue.
    std::shared_ptr<std::atomic_bool> workerConnected;
    // Carries the worker's finished tasks to this thread; closed when the
    // link thread is let go.
    std::shared_ptr<QueuedCallGate> finishedTasks;
    QTimer connectTimer;
    // What the instrument answers "*IDN?" with, as a client told it; the
    // alignment probes and the heartbeat are matched against it.
    QString identity;
    // Another instrument's identity heard on this link in place of
    // `identity`; empty while none was.
    QString otherIdentity;
    HeartbeatMonitor heartbeat;
    double timingScale = 1.0;
    int realtimeIntervalMs = 0;
    QString realtimeGateText;
    QStringList requiredFiles;
    DeviceCommunication::BackendFactory backendFactory;
};
