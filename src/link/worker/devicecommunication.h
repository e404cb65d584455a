#pragma once

#include "link/records/commtask.h"
#include "link/transport/protocolconfig.h"
#include "link/records/realtimetask.h"
#include "link/worker/answerprogress.h"
#include "link/worker/realtimeroundpace.h"
#include "link/worker/untakenanswers.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class AbstractCommunication;
class QTimer;
class SlidingDeadline;

// Talks to the instrument on the link thread: owns the transport, runs one
// queued task at a time, frames the replies and resynchronises with the
// instrument by its identity when it stops answering.
class DeviceCommunication : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Unconnected = 0,
        Idle = 1,
        Running = 2,
        Aligning = 3,
        Stopped = 4
    };

    using BackendFactory =
        std::function<AbstractCommunication *(const ProtocolConfig &config, QObject *parent)>;

    explicit DeviceCommunication(const ProtocolConfig &config, QObject *parent = nullptr);
    ~DeviceCommunication() override;

    // The controller's last touch before it tells the link thread to quit.
    // The worker is then deleted on that thread once its loop has ended, an
    // order kept inside Qt where thread checkers cannot see it; this states
    // it once more, taken back first thing in the destructor.
    void releaseToLinkThread() { controllerDone.store(true, std::memory_order_release); }

    // May be called from any thread; alignment reads it on the link thread.
    void setIdentity(const QString &text);
    // From another thread: hands a task over like a queued call of
    // submitNormalTask() (submitBatchTask() when `batch`). An idle worker
    // starts it as it arrives, without a second pass of its event loop; one
    // that is busy queues it by its priority.
    void postTask(CommTask task, bool batch = false);
    void runTask();

    // Multiplies the worker's own waits (alignment probe, disconnect drain);
    // 1 in the product, smaller in tests. Set before connectDevice.
    void setTimingScale(double scale);
    // Replaces the transport chosen by the link kind; a test seam.
    void setBackendFactory(const BackendFactory &factory);

    // Link thread only.
    int currentState() const { return state; }
    int queuedTaskCount() const { return taskQueue.size(); }
    int realtimeTaskCount() const { return realtimeTasks.size(); }
    int realtimePosition() const { return realtimeIndex; }
    int realtimeInterval() const { return roundPace.intervalMs(); }
    // Received bytes waiting for the end of their line.
    int bufferedBytes() const { return rxBuffer.size(); }
    // The room the receive buffer keeps allocated.
    int bufferRoom() const { return rxBuffer.capacity(); }
    // True while the dispatch tick runs: only while there is work queued,
    // under way or repeated, never on an idle link.
    bool dispatchTicking() const;
    // Finished tasks handed over that the consumer has not yet said it took.
    int untakenAnswers() const { return answers.untaken(); }

    // A consumer slower than the link would have answers pile up without
    // end: when set, no round through the repeated queries begins while a
    // finished task handed over has not been taken back by
    // postAnswersTaken(). Off by default, for consumers that take each
    // answer as it is emitted.
    void setRoundsAwaitTaking(bool await) { roundsAwaitTaking = await; }
    // Any thread: the consumer has taken `count` finished tasks. Wakes the
    // link thread only where a round waits for them.
    void postAnswersTaken(int count);

public slots:
    void connectDevice();
    void disconnectDevice();
    void reset();
    void resetAndAlignment();
    void submitNormalTask(CommTask task);
    void submitBatchTask(CommTask task);
    void registerRealtimeTask(RealtimeTask task);
    void unregisterRealtimeTask(uint taskId);
    // The least time from the start of one round through the repeated
    // queries to the next: 0 none, RealtimeRoundPace::hold runs no round
    // until it changes. Kept across resets.
    void setRealtimeInterval(int ms);
    // The query that opens each round (see DeviceController::setRealtimeGate);
    // a task without command runs every round. Its answers stay here.
    void setRealtimeGate(CommTask gate);

signals:
    void connected();
    void errorOccurred(QString error);
    // The close asked for by disconnectDevice() has finished.
    void disconnected(bool succ);
    // The transport ended without being asked to (the instrument closed the
    // connection, the cable or port went away); the worker has stopped.
    void linkLost(QString reason);
    // The instrument answered none of the alignment probes: the worker has
    // stopped, and fails every task at once until a reset.
    void alignmentFailed();
    // A probe was answered with the identity of another instrument than the
    // one the link was made with; told once per text.
    void otherIdentityAnswered(QString identity);
    void taskFinished(CommTask task);
    // True when a realtime query or an alignment probe has heard no byte for
    // a while, or a line ran past any answer's length: the instrument may be
    // gone, long before the time-outs give it up. False once it answers again.
    void answersOverdue(bool overdue);

private slots:
    void onTimeout();
    void onDeviceReadyRead();
    void dispatchNext();
    void onConnectionLost(const QString &reason);
    void drainRound();
    void onQuietTimeout();

private:
    AbstractCommunication *createBackend();
    void enqueueTask(const CommTask &task);
    void takePostedTask(CommTask task, bool batch);
    void ensureDispatching();
    bool replyAwaited() const;
    // False when the next round through the repeated queries is not due
    // yet; the pace timer then brings the worker back when it is.
    bool realtimeRoundDue();
    // Asks the gate when a round is due and the gate has not opened it yet;
    // false when the round may run.
    bool askGateFirst();
    // The gate's answer, told at its task's finish instead of to the controller.
    void judgeGate(CommTask::Result result);
    void frameReceivedBytes();
    bool frameAlignmentLine();
    void frameUnawaitedBytes();
    void realignOutOfStep();
    bool isIdentityQuery(const QByteArray &command) const;
    bool isIdentityLine(QByteArray line) const;
    void noteWritten(const QByteArray &command);
    void unnoteWritten(const QByteArray &command);
    bool countIdentityAnswer();
    void markCurrentAnswerStale();
    void alignmentProbeAnswered();
    bool inStep() const { return identityAnswersOwed == 0 && !staleAnswerOwed; }
    void finishDisconnect();
    void logRunLine();
    void finishCurrentTask(CommTask::Result result);
    // A stopped worker answers no query: each fails at once.
    bool failWhileStopped(const CommTask &task);
    void failQueuedTasks();
    void finishFileTask();
    void startAlignment(bool lightweight);
    void resendAfterRealignment();
    void sendAlignmentProbe();
    void drainBackend();
    void dropStaleBytes(const char *why);
    void dropOverlongLine();
    // Squeezes the receive buffer once it holds far less than its room.
    void giveBackRoom();
    // Whether received bytes end a line or carry on a block of known length.
    bool bringsAnAnswerCloser(const QByteArray &arrived);
    // Counts the silence from now unless it is counted already.
    void watchForAnswer();
    void noteOverdue(bool overdue);
    QString identityText() const;
    qint64 elapsedSinceStart() const;
    int scaled(int ms) const;

    int alignmentProbes = 4;
    int dispatchIntervalMs = 1;
    int replyIntervalMs = 3000;
    bool alignmentPending = false;
    bool dispatchPosted = false;
    // Set while onDeviceReadyRead frames what arrived; a task it finishes
    // hands its successor to it instead of to the event loop.
    bool framingReply = false;
    bool nextAfterReply = false;
    // The "runTask" line of the task just written is still to be logged.
    bool runLineOwed = false;
    bool lightweightAlignment = false;
    bool resendAfterAlignment = false;
    int alignmentProbesLeft = 4;
    // The instrument answers in order, and an answer may come after its
    // query gave up waiting. Identity answers look alike, so they are
    // counted: a probe is answered only once every identity answer owed has
    // come, and then every answer owed before it has come too (or never will).
    int identityAnswersOwed = 0;
    // A query that timed out other than an identity query may still be answered.
    bool staleAnswerOwed = false;
    // Identity queries written and identity answers recognised since the
    // link was made, lost ones included: they prove a stale answer done
    // where the count of answers owed has been written off.
    quint64 identityQueriesSent = 0;
    quint64 identityAnswersSeen = 0;
    quint64 identityQueriesBeforeCurrent = 0;
    quint64 staleBeforeIdentityQueries = 0;
    // The last other identity told, so that each probe does not tell it again.
    QString otherIdentityTold;
    // Identity answers taken for earlier probes' while the probe under way waits.
    int earlierAnswersInProbeWait = 0;
    bool disconnecting = false;
    // An answer may still be on its way at the disconnect: the drain takes
    // all its rounds instead of ending at the first quiet one.
    bool drainAll = false;
    int drainRoundsLeft = 0;
    // Counts the tasks written; a write that framed its answer and started
    // the next task inside it tells so by a changed count.
    quint64 taskRuns = 0;
    QTimer *drainTimer = nullptr;
    QString identity;
    mutable std::mutex identityMutex;
    // The identity query's command text, from the catalogue.
    mutable QByteArray identityQueryText;
    std::atomic<bool> controllerDone{false};
    QByteArray rxBuffer;
    // The rest of a line dropped for its length is dropped too, up to its end.
    bool skippingOverlongLine = false;
    qint64 replyBytes = 0;
    QTimer *dispatchTimer = nullptr;
    QTimer *replyTimer = nullptr;
    QTimer *paceTimer = nullptr;
    // Runs while an answer that comes at once is awaited; each piece of it
    // that brings the answer closer sets it again.
    SlidingDeadline *quietWatch = nullptr;
    AnswerProgress answerProgress;
    bool overdueReported = false;
    RealtimeRoundPace roundPace;
    CommTask gateTask;
    // The gate's last answer; -1 before its first.
    qint64 lastGateAnswer = -1;
    // The gate's answer fell: the round after it runs.
    bool gateOpen = false;
    // The task under way is the gate's.
    bool askingGate = false;
    bool gateAnswerRefused = false;
    ProtocolConfig config;
    AbstractCommunication *backend = nullptr;
    CommTask currentTask;
    int state = Unconnected;
    QList<CommTask> taskQueue;
    QList<RealtimeTask> realtimeTasks;
    int realtimeIndex = 0;
    bool roundsAwaitTaking = false;
    UntakenAnswers answers;
    double timingScale = 1.0;
    BackendFactory backendFactory;
};
