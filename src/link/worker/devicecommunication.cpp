#include "link/worker/devicecommunication.h"

#include "core/platform/querylog.h"
#include "core/tasks/queuedcall.h"
#include "core/tasks/slidingdeadline.h"
#include "link/records/realtimetask.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/transport/abstractcommunication.h"
#include "link/transport/serialcomm.h"
#include "link/transport/socketcomm.h"
#include "link/transport/vxi11comm.h"
#include "link/usb/usbcomm.h"
#include "link/worker/identityanswer.h"
#include "link/worker/timeoutprofile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr quint64 identityQueryCode = ScpiCode::IdnQuery;
constexpr int drainRounds = 5;
constexpr int drainRoundMs = 100;
constexpr int previewBytes = 50;
// Far longer than any answer of one line (a trace of 100,001 points as text
// is some 1.6 MB): what runs on past it without a line end is nobody's
// answer, and kept it would grow without end.
constexpr int maxLineBytes = 4 * 1024 * 1024;
// What the receive buffer may keep allocated beyond what it holds: after a
// long line went (dropped or handed on) the room it took is given back, so
// one hostile answer does not leave megabytes behind for the rest of the run.
constexpr int keptRoomBytes = 64 * 1024;
constexpr qint64 maxBlockBytes = AnswerProgress::longestBlockBytes;
// A working instrument answers a realtime query or a probe within a few tens
// of ms; this much silence is shown as a suspected fault within a second,
// while the time-outs still wait for a late answer before giving it up.
constexpr int suspectedQuietMs = 800;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QByteArray preview(const QByteArray &bytes)
{
    return bytes.left(previewBytes);
}

} // namespace

DeviceCommunication::DeviceCommunication(const ProtocolConfig &config, QObject *parent)
    : QObject(parent), config(config)
{
    // Counted where it is emitted, on the link thread, whatever the outcome.
    connect(
        this, &DeviceCommunication::taskFinished, this,
        [this] {
            if (roundsAwaitTaking)
                answers.handedOver();
        },
        Qt::DirectConnection);
}

DeviceCommunication::~DeviceCommunication()
{
    controllerDone.load(std::memory_order_acquire);
    qDebug() << "~DeviceCommunication"
             << "delete";
}

void DeviceCommunication::setIdentity(const QString &text)
{
    std::lock_guard<std::mutex> lock(identityMutex);
    identity = text;
}

QString DeviceCommunication::identityText() const
{
    std::lock_guard<std::mutex> lock(identityMutex);
    return identity;
}

bool DeviceCommunication::dispatchTicking() const
{
    return dispatchTimer && dispatchTimer->isActive();
}

void DeviceCommunication::setTimingScale(double scale)
{
    if (scale > 0)
        timingScale = scale;
}

void DeviceCommunication::setBackendFactory(const BackendFactory &factory)
{
    backendFactory = factory;
}

int DeviceCommunication::scaled(int ms) const
{
    return qMax(1, qRound(ms * timingScale));
}

AbstractCommunication *DeviceCommunication::createBackend()
{
    if (backendFactory)
        return backendFactory(config, this);
    switch (config.commType) {
    case 1:
        return new SerialComm(config.serial, this);
    case 2:
        return new UsbComm(config.usb, this);
    case 3:
        return new SocketComm(config.lan, this);
    case 4:
        return new Vxi11Comm(config.vxi11, this);
    default:
        return nullptr;
    }
}

void DeviceCommunication::connectDevice()
{
    if (backend) {
        qWarning() << "DeviceCommunication::connectDevice called while device already created";
        return;
    }
    qInfo() << "connectDevice";
    backend = createBackend();
    if (!backend) {
        qCritical() << "DeviceCommunication::connectDevice failed to create communication backend";
        return;
    }
    connect(backend, &AbstractCommunication::readyRead, this,
            &DeviceCommunication::onDeviceReadyRead);
    connect(backend, &AbstractCommunication::connectionLost, this,
            &DeviceCommunication::onConnectionLost);
    if (!dispatchTimer) {
        dispatchTimer = new QTimer(this);
        dispatchTimer->setInterval(dispatchIntervalMs);
        connect(dispatchTimer, &QTimer::timeout, this, &DeviceCommunication::dispatchNext);
    }
    if (!paceTimer) {
        paceTimer = new QTimer(this);
        paceTimer->setSingleShot(true);
        paceTimer->setTimerType(Qt::PreciseTimer);
        connect(paceTimer, &QTimer::timeout, this, &DeviceCommunication::ensureDispatching);
    }
    if (!quietWatch) {
        quietWatch = new SlidingDeadline(this);
        connect(quietWatch, &SlidingDeadline::expired, this, &DeviceCommunication::onQuietTimeout);
    }
    if (!replyTimer) {
        replyTimer = new QTimer(this);
        replyTimer->setInterval(replyIntervalMs);
        connect(replyTimer, &QTimer::timeout, this, &DeviceCommunication::onTimeout);
    }
    if (backend->connectDevice()) {
        state = Idle;
        emit connected();
        return;
    }
    const QString error = backend->lastError();
    qWarning() << "DeviceCommunication::connectDevice backend connectDevice() failed:" << error;
    emit errorOccurred(error);
}

void DeviceCommunication::disconnectDevice()
{
    if (!backend) {
        // Without a transport there is nothing to close, but the controller
        // still waits for this signal before it tears the thread down.
        emit disconnected(true);
        return;
    }
    if (disconnecting)
        return;
    qInfo() << "disconnectDevice";
    // A query under way or an answer still owed may be answered after the
    // close, on a serial or USB link into the next connection: those bytes
    // are read and dropped first. A quiet link, or one whose late bytes die
    // with it, has nothing to wait for, so a reconnect is as quick as a first
    // connect.
    const bool linger = backend->lateBytesReachNextLink();
    drainAll = linger && (state == Running || state == Aligning || identityAnswersOwed > 0 ||
                          staleAnswerOwed);
    reset();
    state = Stopped;
    disconnecting = true;
    // Bounded: an instrument that keeps talking must not hold the close up.
    // The rounds run from this thread's event loop, so the caller is not held
    // up either; disconnected() tells when the transport is closed.
    drainRoundsLeft = drainRounds;
    if (!drainTimer) {
        drainTimer = new QTimer(this);
        connect(drainTimer, &QTimer::timeout, this, &DeviceCommunication::drainRound);
    }
    const bool heard = !backend->readAll().isEmpty();
    drainTimer->start(drainAll || (linger && heard) ? scaled(drainRoundMs) : 0);
}

void DeviceCommunication::drainRound()
{
    const bool heard = backend && !backend->readAll().isEmpty();
    const bool linger = backend && backend->lateBytesReachNextLink();
    if (--drainRoundsLeft > 0 && (drainAll || (linger && heard))) {
        drainTimer->setInterval(scaled(drainRoundMs));
        return;
    }
    drainTimer->stop();
    finishDisconnect();
}

void DeviceCommunication::finishDisconnect()
{
    rxBuffer.clear();
    skippingOverlongLine = false;
    if (backend) {
        backend->disconnectDevice();
        backend->deleteLater();
        backend = nullptr;
    }
    disconnecting = false;
    state = Stopped;
    emit disconnected(true);
}

void DeviceCommunication::onConnectionLost(const QString &reason)
{
    if (disconnecting || !backend)
        return;
    qWarning() << "DeviceCommunication link lost:" << reason;
    const bool taskUnderWay = state == Running || resendAfterAlignment;
    const QList<CommTask> queued = taskQueue;
    reset();
    state = Stopped;
    emit linkLost(reason);
    // Nothing can answer them any more; each requester hears so once, after
    // the loss, so a controller that tears the link down need not route them.
    if (taskUnderWay) {
        currentTask.result = CommTask::Failure;
        emit taskFinished(currentTask);
    }
    for (CommTask task : queued) {
        task.result = CommTask::Failure;
        emit taskFinished(task);
    }
}

void DeviceCommunication::reset()
{
    if (state == Stopped) {
        // The alignment that stopped gave up on the answers still owed; a
        // fresh start must not wait for them for ever.
        identityAnswersOwed = 0;
        staleAnswerOwed = false;
    } else if (replyAwaited() && !isIdentityQuery(currentTask.cmd)) {
        // The abandoned query may still be answered.
        markCurrentAnswerStale();
    }
    if (dispatchTimer)
        dispatchTimer->stop();
    if (paceTimer)
        paceTimer->stop();
    if (replyTimer)
        replyTimer->stop();
    // What was suspected stands until the instrument answers again.
    if (quietWatch)
        quietWatch->disarm();
    alignmentPending = false;
    lightweightAlignment = false;
    resendAfterAlignment = false;
    state = Idle;
    alignmentProbesLeft = alignmentProbes;
    rxBuffer.clear();
    answerProgress.restart();
    taskQueue.clear();
    realtimeTasks.clear();
    realtimeIndex = 0;
}

void DeviceCommunication::resetAndAlignment()
{
    // A closing link only drains; nothing may go out any more.
    if (disconnecting)
        return;
    reset();
    startAlignment(false);
}

void DeviceCommunication::submitNormalTask(CommTask task)
{
    if (failWhileStopped(task))
        return;
    enqueueTask(task);
    ensureDispatching();
}

void DeviceCommunication::postAnswersTaken(int count)
{
    if (answers.take(count))
        queueCall(this, [this] { ensureDispatching(); });
}

// Moved, not copied, on both sides: a copy kept on the caller's thread
// would share the command's and the buffer's counts with this thread.
void DeviceCommunication::postTask(CommTask task, bool batch)
{
    queueCall(this, [this, task = std::move(task), batch]() mutable {
        takePostedTask(std::move(task), batch);
    });
}

// Started in the call that brings it: a dispatch queued behind it would cost
// the link thread a second pass of its event loop on every query. Tasks that
// arrive while another one runs wait in the queue by their priority.
void DeviceCommunication::takePostedTask(CommTask task, bool batch)
{
    if (batch)
        task.prio = 1;
    if (failWhileStopped(task))
        return;
    // The usual case: an idle worker in step, with nothing queued or to
    // probe first, runs the task as dispatchNext() would take it, without
    // the queue's copy.
    if (state == Idle && !framingReply && dispatchTimer && backend && taskQueue.isEmpty() &&
        !alignmentPending && inStep()) {
        askingGate = false;
        currentTask = std::move(task);
        runTask();
        if (!taskQueue.isEmpty() || !realtimeTasks.isEmpty())
            ensureDispatching();
        return;
    }
    enqueueTask(task);
    if (state != Idle || framingReply || !dispatchTimer) {
        ensureDispatching();
        return;
    }
    dispatchNext();
    // What is left waits for the task under way, with the tick as its fallback.
    if (!taskQueue.isEmpty() || !realtimeTasks.isEmpty())
        ensureDispatching();
}

void DeviceCommunication::submitBatchTask(CommTask task)
{
    task.prio = 1;
    submitNormalTask(task);
}

void DeviceCommunication::registerRealtimeTask(RealtimeTask task)
{
    realtimeTasks.append(task);
    ensureDispatching();
}

void DeviceCommunication::unregisterRealtimeTask(uint taskId)
{
    for (int i = 0; i < realtimeTasks.size();) {
        if (realtimeTasks.at(i).task.id != taskId) {
            ++i;
            continue;
        }
        realtimeTasks.removeAt(i);
        if (realtimeIndex > i)
            --realtimeIndex;
        if (realtimeIndex >= realtimeTasks.size())
            realtimeIndex = 0;
    }
}

void DeviceCommunication::setRealtimeInterval(int ms)
{
    roundPace.setIntervalMs(ms);
    if (paceTimer)
        paceTimer->stop();
    if (!realtimeTasks.isEmpty())
        ensureDispatching();
}

void DeviceCommunication::setRealtimeGate(CommTask gate)
{
    gateTask = gate;
    lastGateAnswer = -1;
    gateOpen = false;
}

bool DeviceCommunication::askGateFirst()
{
    if (gateTask.cmd.isEmpty() || gateOpen)
        return false;
    currentTask = gateTask;
    askingGate = true;
    runTask();
    return true;
}

void DeviceCommunication::judgeGate(CommTask::Result result)
{
    askingGate = false;
    if (result != CommTask::Success || !currentTask.buffer)
        return;
    const QList<CommBuffer::Chunk> lines = currentTask.buffer->takeAll();
    bool ok = false;
    const qint64 answer = lines.isEmpty() ? 0 : lines.last().data.trimmed().toLongLong(&ok);
    if (!ok) {
        // No round runs on it; told once until the gate answers a number again.
        if (!gateAnswerRefused)
            qWarning() << "The realtime gate's answer is no whole number, no round runs:"
                       << preview(lines.isEmpty() ? QByteArray() : lines.last().data);
        gateAnswerRefused = true;
        return;
    }
    gateAnswerRefused = false;
    // The first answer only sets where the instrument stands: a round it
    // opened would not follow a sweep's end.
    gateOpen = lastGateAnswer >= 0 && answer < lastGateAnswer;
    lastGateAnswer = answer;
}

bool DeviceCommunication::failWhileStopped(const CommTask &task)
{
    if (state != Stopped && state != Unconnected)
        return false;
    CommTask failed = task;
    failed.result = CommTask::Failure;
    emit taskFinished(failed);
    return true;
}

void DeviceCommunication::failQueuedTasks()
{
    const QList<CommTask> queued = taskQueue;
    taskQueue.clear();
    for (CommTask task : queued) {
        task.result = CommTask::Failure;
        emit taskFinished(task);
    }
}

void DeviceCommunication::enqueueTask(const CommTask &task)
{
    int at = 0;
    while (at < taskQueue.size() && taskQueue.at(at).prio <= task.prio)
        ++at;
    taskQueue.insert(at, task);
}

void DeviceCommunication::ensureDispatching()
{
    if (!dispatchTimer)
        return;
    // The tick picks work up once the task or probe under way is done; an
    // idle worker need not wait for it, so new work is looked at right after
    // the calls already queued to this thread (tasks submitted together still
    // start in the order of their priority).
    if (!dispatchTimer->isActive())
        dispatchTimer->start();
    if (state == Idle && !dispatchPosted) {
        dispatchPosted = true;
        QMetaObject::invokeMethod(this, &DeviceCommunication::dispatchNext, Qt::QueuedConnection);
    }
}

void DeviceCommunication::dispatchNext()
{
    dispatchPosted = false;
    if (!backend || state == Unconnected || state == Stopped) {
        // Nothing starts here before a reset, which arms the tick again when
        // there is work; until then the thread sleeps.
        if (dispatchTimer)
            dispatchTimer->stop();
        return;
    }
    if (state != Idle)
        return;
    if (alignmentPending) {
        alignmentPending = false;
        sendAlignmentProbe();
        return;
    }
    if (!inStep() && (!taskQueue.isEmpty() || !realtimeTasks.isEmpty())) {
        // An answer is still owed to an earlier query; the next task would
        // take it for its own.
        startAlignment(false);
        return;
    }
    askingGate = false;
    if (!taskQueue.isEmpty()) {
        currentTask = taskQueue.takeFirst();
        runTask();
        return;
    }
    if (realtimeTasks.isEmpty()) {
        // Idle with nothing to repeat: the link wakes nobody until new work
        // arrives through ensureDispatching().
        dispatchTimer->stop();
        return;
    }
    if (realtimeIndex >= realtimeTasks.size())
        realtimeIndex = 0;
    if (realtimeIndex == 0 && answers.holdForTaking()) {
        // The last round's answers are still with the consumer; taking them
        // back restarts the dispatch.
        dispatchTimer->stop();
        return;
    }
    if (realtimeIndex == 0 && !gateOpen && !realtimeRoundDue())
        return;
    if (realtimeIndex == 0 && askGateFirst())
        return;
    gateOpen = false;
    currentTask = realtimeTasks.at(realtimeIndex).task;
    realtimeIndex = (realtimeIndex + 1) % realtimeTasks.size();
    runTask();
}

bool DeviceCommunication::realtimeRoundDue()
{
    const int wait = roundPace.msUntilNextRound();
    if (wait == 0) {
        roundPace.roundStarted();
        return true;
    }
    // Nothing to do until the round is due: the tick would only spin.
    dispatchTimer->stop();
    if (wait > 0 && paceTimer && !paceTimer->isActive())
        paceTimer->start(wait);
    return false;
}

bool DeviceCommunication::replyAwaited() const
{
    return state == Running && currentTask.mode == CommTask::Query && currentTask.timeout &&
           currentTask.buffer;
}

void DeviceCommunication::runTask()
{
    if (state == Stopped || !backend)
        return;
    if (currentTask.startTime == 0) {
        currentTask.startTime = nowMs();
        replyBytes = 0;
    }
    // Logged once the command is on its way, so the line is written while the
    // instrument works on its answer instead of before the command leaves.
    runLineOwed = currentTask.type != CommTask::Streaming;
    state = Running;
    // Counted before the write: a transport may deliver the answer inside it.
    identityQueriesBeforeCurrent = identityQueriesSent;
    answerProgress.restart();
    noteWritten(currentTask.cmd);
    const quint64 run = ++taskRuns;
    backend->write(currentTask.cmd);
    // Answered, framed and finished inside write(), and the next task run
    // from there: the write's result and the current task are that task's,
    // which has been dealt with already.
    if (run != taskRuns)
        return;
    logRunLine();
    // A transport that waits for its bytes to leave may already have
    // delivered, framed and finished the reply inside write(), or lost the
    // link there: the task has had its end, and a write that reports
    // failure after that must not give it a second one.
    if (state != Running)
        return;
    if (!backend->lastWriteSucceeded()) {
        unnoteWritten(currentTask.cmd);
        // The command never reached the instrument. Report it as failed and
        // resynchronise: the probes pace a broken link instead of letting
        // the next tasks fail at the dispatch rate.
        qWarning() << "runTask write failed:" << backend->lastError() << currentTask.toString();
        finishCurrentTask(CommTask::Failure);
        startAlignment(false);
        return;
    }
    if (replyAwaited()) {
        replyTimer->start(currentTask.timeoutMs);
        // Other queries may keep a working instrument busy for longer (a
        // sweep to end, a file to gather) than a suspicion may take.
        if (currentTask.type == CommTask::Streaming)
            watchForAnswer();
        return;
    }
    finishCurrentTask(CommTask::Success);
}

// The task's fields are as they were when it went out until its reply is
// framed, which logs this line first.
void DeviceCommunication::logRunLine()
{
    if (!runLineOwed)
        return;
    runLineOwed = false;
    qCDebug(queryLog) << "runTask" << currentTask.toString();
}

void DeviceCommunication::finishCurrentTask(CommTask::Result result)
{
    if (replyTimer)
        replyTimer->stop();
    // A task that failed is followed by probes, which go on counting the silence.
    if (result == CommTask::Success) {
        if (quietWatch)
            quietWatch->disarm();
        noteOverdue(false);
    }
    state = Idle;
    currentTask.result = result;
    if (askingGate)
        judgeGate(result);
    else
        emit taskFinished(currentTask);
    // The next task need not wait for the next tick of the dispatch timer.
    // A reply being framed starts it once the framing is done: bytes that
    // came with this reply must not be taken for the next task's answer.
    if (framingReply) {
        nextAfterReply = true;
        return;
    }
    QMetaObject::invokeMethod(this, &DeviceCommunication::dispatchNext, Qt::QueuedConnection);
}

void DeviceCommunication::onDeviceReadyRead()
{
    if (!backend)
        return;
    logRunLine();
    QByteArray arrived = backend->readAll();
    // Every piece is looked at, so that the answer's beginning is known when
    // the watch is set during it.
    if (!arrived.isEmpty() && bringsAnAnswerCloser(arrived) && quietWatch && quietWatch->isArmed())
        quietWatch->arm(scaled(suspectedQuietMs));
    if (skippingOverlongLine) {
        const int lf = arrived.indexOf('\n');
        if (lf < 0)
            return;
        // A copy of the rest: the chunk's own room may be megabytes.
        arrived = arrived.mid(lf + 1);
        skippingOverlongLine = false;
    }
    if (rxBuffer.isEmpty())
        rxBuffer.swap(arrived);
    else
        rxBuffer.append(arrived);
    if (framingReply) {
        // Delivered inside a write made while framing; the outer call starts
        // the next task.
        frameReceivedBytes();
        dropOverlongLine();
        giveBackRoom();
        return;
    }
    framingReply = true;
    frameReceivedBytes();
    dropOverlongLine();
    giveBackRoom();
    // Started here rather than through the event loop: a round trip through
    // the queue costs a wake-up of this thread per task. Only one task starts
    // per arrival, so a transport that answers inside write() cannot recurse.
    if (nextAfterReply) {
        nextAfterReply = false;
        dispatchNext();
    }
    framingReply = false;
    if (nextAfterReply) {
        nextAfterReply = false;
        QMetaObject::invokeMethod(this, &DeviceCommunication::dispatchNext, Qt::QueuedConnection);
    }
}

bool DeviceCommunication::bringsAnAnswerCloser(const QByteArray &arrived)
{
    const bool closer = answerProgress.take(arrived);
    // The rest of a line dropped for its length is nobody's answer.
    return closer && (!skippingOverlongLine || arrived.contains('\n'));
}

void DeviceCommunication::giveBackRoom()
{
    if (rxBuffer.capacity() > keptRoomBytes && rxBuffer.size() < rxBuffer.capacity() / 2)
        rxBuffer.squeeze();
}

// Framing leaves only the beginning of a line behind.
void DeviceCommunication::dropOverlongLine()
{
    if (rxBuffer.size() <= maxLineBytes)
        return;
    qWarning() << "onDeviceReadyRead dropped a line longer than" << maxLineBytes
               << "bytes without its end:" << preview(rxBuffer);
    rxBuffer.clear();
    skippingOverlongLine = true;
    // Bytes keep coming, but none of them can be an answer.
    noteOverdue(true);
}

void DeviceCommunication::watchForAnswer()
{
    if (quietWatch && !quietWatch->isArmed())
        quietWatch->arm(scaled(suspectedQuietMs));
}

void DeviceCommunication::onQuietTimeout()
{
    const bool awaited =
        state == Aligning || (replyAwaited() && currentTask.type == CommTask::Streaming);
    if (!awaited)
        return;
    qWarning() << "No answer for" << scaled(suspectedQuietMs) << "ms, the instrument may be gone";
    noteOverdue(true);
}

void DeviceCommunication::noteOverdue(bool overdue)
{
    if (overdue == overdueReported)
        return;
    overdueReported = overdue;
    emit answersOverdue(overdue);
}

void DeviceCommunication::dropStaleBytes(const char *why)
{
    if (rxBuffer.isEmpty())
        return;
    qDebug() << "onDeviceReadyRead dropped" << rxBuffer.size() << "bytes" << why << ":"
             << preview(rxBuffer);
    rxBuffer.clear();
}

void DeviceCommunication::frameReceivedBytes()
{
    while (!rxBuffer.isEmpty()) {
        if (state == Aligning) {
            if (!frameAlignmentLine())
                return;
            continue;
        }
        if (!replyAwaited()) {
            frameUnawaitedBytes();
            return;
        }
        switch (currentTask.type) {
        case CommTask::Normal: {
            const int lf = rxBuffer.indexOf('\n');
            if (lf < 0)
                return;
            QByteArray line;
            if (lf + 1 == rxBuffer.size()) {
                // The usual case, the reply alone: handed on without a copy.
                line.swap(rxBuffer);
            } else {
                line = rxBuffer.left(lf + 1);
                rxBuffer.remove(0, lf + 1);
            }
            if (isIdentityLine(line)) {
                const int ownAnswers = isIdentityQuery(currentTask.cmd) ? 1 : 0;
                if (identityAnswersOwed > ownAnswers) {
                    // An earlier identity query's answer, still on its way.
                    countIdentityAnswer();
                    qDebug() << "onDeviceReadyRead skipped an earlier identity answer";
                    continue;
                }
                if (ownAnswers == 0) {
                    countIdentityAnswer();
                    realignOutOfStep();
                    return;
                }
            }
            // An identity query's answer has come, whatever it says.
            if (isIdentityQuery(currentTask.cmd))
                countIdentityAnswer();
            replyBytes += line.size();
            currentTask.buffer->append(CommBuffer::Chunk(line));
            // Shown as framed, before the result is set and the requester
            // takes the reply out of the buffer; logged once the requester
            // has been told, so the line does not hold the answer up.
            // Its text is only made for a log that keeps it: it holds the
            // answer, and most queries are logged by nobody.
            const bool logged = queryLog().isDebugEnabled();
            const QString framedTask = logged ? currentTask.toString() : QString();
            finishCurrentTask(CommTask::Success);
            if (logged)
                qCDebug(queryLog) << "onDeviceReadyRead" << framedTask;
            // Whatever came with the reply is nobody's answer.
            frameUnawaitedBytes();
            return;
        }
        case CommTask::Streaming: {
            const QByteArray chunk = rxBuffer;
            rxBuffer.clear();
            replyBytes += chunk.size();
            if (!chunk.contains('\n') && replyBytes > maxBlockBytes) {
                // Not a block the instrument could have meant; the query
                // times out and is asked again like any unanswered one.
                qWarning() << "onDeviceReadyRead dropped a block longer than" << maxBlockBytes
                           << "bytes without its end:" << currentTask.toString();
                currentTask.buffer->takeAll();
                replyBytes = 0;
                skippingOverlongLine = true;
                return;
            }
            currentTask.buffer->append(CommBuffer::Chunk(chunk));
            if (chunk.contains('\n')) {
                finishCurrentTask(CommTask::Success);
                return;
            }
            // Longer than any trace of one line: the bytes keep coming, but
            // they are no answer the plot can wait for.
            if (replyBytes > maxLineBytes)
                noteOverdue(true);
            return;
        }
        case CommTask::File:
        default: {
            const QByteArray chunk = rxBuffer;
            rxBuffer.clear();
            replyBytes += chunk.size();
            currentTask.buffer->append(CommBuffer::Chunk(chunk));
            // A file has no end marker: it ends when the instrument falls
            // silent, so the wait runs from the last piece, not from the
            // request. Timed from the request, a file longer than the wait
            // was cut off and its rest thrown away as stale bytes.
            if (currentTask.type == CommTask::File && currentTask.timeout)
                replyTimer->start(currentTask.timeoutMs);
            return;
        }
        }
    }
}

// One task runs at a time, so bytes nobody waits for are a late or
// unsolicited answer; kept, they would become the next reply. An identity
// answer still owed is taken off the count; one that nobody owes means the
// link has lost count of its answers.
void DeviceCommunication::frameUnawaitedBytes()
{
    int lf = rxBuffer.indexOf('\n');
    while (lf >= 0) {
        const QByteArray line = rxBuffer.left(lf + 1);
        rxBuffer.remove(0, lf + 1);
        if (isIdentityLine(line)) {
            const bool owed = identityAnswersOwed > 0;
            countIdentityAnswer();
            if (!owed && state == Idle) {
                qWarning() << "Identity answer nobody asked for, realigning";
                startAlignment(false);
            }
        } else {
            qDebug() << "onDeviceReadyRead dropped a line while no task waits:" << preview(line);
        }
        lf = rxBuffer.indexOf('\n');
    }
    // The beginning of an owed identity answer waits for its end.
    if (identityAnswersOwed == 0)
        dropStaleBytes("while no task waits");
}

// The running query got a line that cannot be its answer: an identity answer
// nobody owes. Its own answer comes later, behind whatever else is out of
// step, so only a full alignment finds where the instrument's answers are.
void DeviceCommunication::realignOutOfStep()
{
    replyTimer->stop();
    qWarning() << "Reply out of step, full alignment:" << currentTask.toString();
    markCurrentAnswerStale();
    state = Idle;
    alignmentProbesLeft = alignmentProbes;
    if (elapsedSinceStart() < currentTask.deadline) {
        resendAfterAlignment = true;
    } else {
        resendAfterAlignment = false;
        finishCurrentTask(CommTask::Timeout);
    }
    startAlignment(false);
}

bool DeviceCommunication::isIdentityQuery(const QByteArray &command) const
{
    // Asked several times per query: the catalogue's text is looked up once
    // per link, and a command of another length is none.
    if (identityQueryText.isEmpty())
        identityQueryText = scpiCommand(identityQueryCode).toUtf8();
    // Looked at in place: a trimmed copy would cost an allocation each time.
    const char *begin = command.constData();
    const char *end = begin + command.size();
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (begin < end && space(*begin))
        ++begin;
    while (end > begin && space(end[-1]))
        --end;
    return end - begin == identityQueryText.size() &&
           qstrnicmp(begin, identityQueryText.constData(), uint(end - begin)) == 0;
}

bool DeviceCommunication::isIdentityLine(QByteArray line) const
{
    // An identity answer lists its fields with commas; most answers have none.
    if (!line.contains(','))
        return false;
    const int zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    const QString text = QString::fromUtf8(line).trimmed();
    const QString expected = identityText();
    return !expected.isEmpty() && text.contains(QLatin1Char(',')) &&
           text.compare(expected, Qt::CaseInsensitive) == 0;
}

// Only counted while the identity is known: an answer that cannot be
// recognised cannot be taken off the count either.
void DeviceCommunication::noteWritten(const QByteArray &command)
{
    if (!isIdentityQuery(command))
        return;
    ++identityQueriesSent;
    if (!identityText().isEmpty())
        ++identityAnswersOwed;
}

void DeviceCommunication::unnoteWritten(const QByteArray &command)
{
    if (!isIdentityQuery(command))
        return;
    --identityQueriesSent;
    if (!identityText().isEmpty() && identityAnswersOwed > 0)
        --identityAnswersOwed;
}

void DeviceCommunication::markCurrentAnswerStale()
{
    staleAnswerOwed = true;
    staleBeforeIdentityQueries = identityQueriesBeforeCurrent;
}

// True when this identity answer was the last one owed.
//
// The instrument answers in order. More identity answers than identity
// queries written before the stale query means one of them answers a query
// written after it: the stale answer has come by now or never will. The
// count of answers owed cannot tell that once an answer was lost.
bool DeviceCommunication::countIdentityAnswer()
{
    ++identityAnswersSeen;
    if (identityAnswersSeen > staleBeforeIdentityQueries)
        staleAnswerOwed = false;
    if (identityAnswersOwed > 0)
        --identityAnswersOwed;
    return identityAnswersOwed == 0;
}

// Returns false when no complete line is buffered yet.
bool DeviceCommunication::frameAlignmentLine()
{
    const int lf = rxBuffer.indexOf('\n');
    if (lf < 0)
        return false;
    QByteArray line = rxBuffer.left(lf + 1);
    rxBuffer.remove(0, lf + 1);
    const int zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    const QString text = QString::fromUtf8(line).trimmed();
    qDebug() << "onDeviceReadyRead"
             << "alignment line:" << text;
    if (!isIdentityLine(line)) {
        if (!identityText().isEmpty() && looksLikeIdentityAnswer(text) &&
            text != otherIdentityTold) {
            otherIdentityTold = text;
            qWarning().noquote() << "Another instrument answers the alignment probe:" << text;
            emit otherIdentityAnswered(text);
        }
        return true;
    }
    // An earlier probe's answer: the one to this probe is still to come.
    if (!countIdentityAnswer()) {
        ++earlierAnswersInProbeWait;
        return true;
    }
    alignmentProbeAnswered();
    return true;
}

void DeviceCommunication::alignmentProbeAnswered()
{
    replyTimer->stop();
    quietWatch->disarm();
    noteOverdue(false);
    state = Idle;
    if (lightweightAlignment) {
        lightweightAlignment = false;
        alignmentProbesLeft = alignmentProbes;
        drainBackend();
        if (resendAfterAlignment) {
            if (!inStep()) {
                // The answer the task waited for may still come; a retry
                // written now would take it for its own.
                startAlignment(false);
                return;
            }
            resendAfterAlignment = false;
            runTask();
        }
        return;
    }
    --alignmentProbesLeft;
    if (alignmentProbesLeft > 0) {
        startAlignment(false);
        return;
    }
    alignmentProbesLeft = alignmentProbes;
    drainBackend();
    resendAfterRealignment();
}

// A task that waited for a full alignment runs again, or is reported
// timed out when its deadline has passed meanwhile.
void DeviceCommunication::resendAfterRealignment()
{
    if (!resendAfterAlignment)
        return;
    if (elapsedSinceStart() >= currentTask.deadline) {
        resendAfterAlignment = false;
        finishCurrentTask(CommTask::Timeout);
        return;
    }
    if (!inStep()) {
        startAlignment(false);
        return;
    }
    resendAfterAlignment = false;
    runTask();
}

void DeviceCommunication::drainBackend()
{
    if (backend)
        backend->readAll();
    rxBuffer.clear();
    answerProgress.restart();
}

qint64 DeviceCommunication::elapsedSinceStart() const
{
    return nowMs() - currentTask.startTime;
}

void DeviceCommunication::onTimeout()
{
    if (state == Idle)
        return;
    replyTimer->stop();
    // The beginning of an owed identity answer waits for its end.
    if (identityAnswersOwed == 0)
        dropStaleBytes("at a reply time-out");
    if (state == Running) {
        qWarning() << "Task timeout:" << currentTask.toString();
        if (currentTask.type == CommTask::File && replyBytes > 0) {
            finishFileTask();
            return;
        }
        // Its answer may still come; an identity answer is counted already.
        if (!isIdentityQuery(currentTask.cmd) || identityText().isEmpty())
            markCurrentAnswerStale();
        // A file task that received nothing failed like any unanswered query.
        const qint64 elapsed = elapsedSinceStart();
        if (elapsed < currentTask.deadline) {
            qDebug() << "Retry within deadline, start lightweight alignment first, elapsed:"
                     << elapsed << "deadline:" << currentTask.deadline;
            resendAfterAlignment = true;
            state = Idle;
            startAlignment(true);
            return;
        }
        resendAfterAlignment = false;
        finishCurrentTask(CommTask::Timeout);
        startAlignment(false);
        return;
    }
    if (state != Aligning)
        return;
    if (earlierAnswersInProbeWait > 0 && identityAnswersOwed > 0) {
        // The instrument answered while the probe waited, then stayed quiet
        // for a whole wait: what it answered last was this probe, and the
        // answers still counted as owed were lost. Counting on, every later
        // probe's answer would be taken for a lost one and the link would
        // stop although the instrument answers.
        qWarning() << "Identity answers lost, written off:" << identityAnswersOwed;
        identityAnswersOwed = 0;
        alignmentProbeAnswered();
        return;
    }
    if (lightweightAlignment) {
        // Writing the task again now would put it behind its own answer and
        // the probe's, both perhaps still on their way, and take theirs for
        // its own: only a full alignment tells where the answers are.
        lightweightAlignment = false;
        state = Idle;
        alignmentProbesLeft = alignmentProbes;
        if (elapsedSinceStart() < currentTask.deadline) {
            qWarning() << "Lightweight alignment timeout, full alignment before the retry.";
        } else {
            resendAfterAlignment = false;
            finishCurrentTask(CommTask::Timeout);
        }
        startAlignment(false);
        return;
    }
    --alignmentProbesLeft;
    if (resendAfterAlignment && elapsedSinceStart() >= currentTask.deadline) {
        // Its requester need not wait for the rest of the alignment.
        resendAfterAlignment = false;
        currentTask.result = CommTask::Timeout;
        if (askingGate)
            judgeGate(CommTask::Timeout);
        else
            emit taskFinished(currentTask);
    }
    if (alignmentProbesLeft > 0) {
        qWarning() << "Alignment timeout, retry left:" << alignmentProbesLeft;
        state = Idle;
        startAlignment(false);
        return;
    }
    alignmentPending = false;
    alignmentProbesLeft = alignmentProbes;
    dispatchTimer->stop();
    qWarning() << "Alignment failed";
    if (resendAfterAlignment) {
        resendAfterAlignment = false;
        currentTask.result = CommTask::Timeout;
        if (askingGate)
            judgeGate(CommTask::Timeout);
        else
            emit taskFinished(currentTask);
    }
    state = Stopped;
    // Held, they would get neither an answer nor a time-out.
    failQueuedTasks();
    emit alignmentFailed();
}

// A file reply is whatever arrived within the task's time; what is still on
// its way belongs to no task and must not open the next task's reply.
void DeviceCommunication::finishFileTask()
{
    finishCurrentTask(CommTask::Success);
    drainBackend();
}

void DeviceCommunication::startAlignment(bool lightweight)
{
    if (state == Stopped)
        return;
    qDebug() << "start alignment" << alignmentProbesLeft
             << "lightweight:" << (lightweight ? "true" : "false");
    // Owed identity answers are counted off as they come, not thrown away.
    if (backend && identityAnswersOwed == 0)
        drainBackend();
    lightweightAlignment = lightweight;
    if (lightweight)
        alignmentProbesLeft = 1;
    alignmentPending = true;
    ensureDispatching();
}

void DeviceCommunication::sendAlignmentProbe()
{
    if (!backend || state != Idle)
        return;
    const QByteArray probe = (scpiCommand(identityQueryCode) + QStringLiteral("\r\n")).toUtf8();
    state = Aligning;
    earlierAnswersInProbeWait = 0;
    answerProgress.restart();
    noteWritten(probe);
    backend->write(probe);
    if (!backend->lastWriteSucceeded())
        unnoteWritten(probe);
    // The probe's answer may have been framed inside write() already.
    if (state == Aligning) {
        replyTimer->start(scaled(timeoutProfile(config.commType, 1).first));
        watchForAnswer();
    }
}
