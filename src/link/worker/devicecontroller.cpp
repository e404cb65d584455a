#include "link/worker/devicecontroller.h"

#include "core/tasks/queuedcall.h"
#include "core/tasks/queuedcallgate.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/worker/identityanswer.h"
#include "link/worker/listener.h"
#include "link/worker/timeoutprofile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace {

constexpr quint32 heartbeatTaskId = 0xFFFFFFFE;
constexpr quint64 identityProbeCode = ScpiCode::IdnQuery;
constexpr int connectWatchdogMs = 10000;
constexpr int plainSendTimeoutMs = 2000;
constexpr int plainSendDeadlineMs = 8000;
// Upper bounds of the waits when the controller goes away with a link still
// open. The worker's drain takes about 500 ms; a transport stuck in a
// blocking call must not hold the exit up, so past these bounds the link
// finishes closing on its own.
constexpr int workerCloseWaitMs = 3000;
constexpr int threadStopWaitMs = 3000;

QString replyText(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

} // namespace

DeviceController::DeviceController(QObject *parent) : QObject(parent)
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
    QString profileName = QStringLiteral("Default");
    loadScpiProfile(profileName);
    connectTimer.setSingleShot(false);
    connect(&connectTimer, &QTimer::timeout, this, &DeviceController::connectTimeoutHandle);
    connect(&heartbeat, &HeartbeatMonitor::requestHeartbeat, this,
            &DeviceController::onRequestHeartbeatProbe, Qt::QueuedConnection);
    connect(&heartbeat, &HeartbeatMonitor::unresponsive, this, &DeviceController::onUnresponsive,
            Qt::QueuedConnection);
}

DeviceController::~DeviceController()
{
    connectTimer.stop();
    heartbeat.stop();
    state = Disconnected;
    if (worker && thread) {
        closeWorkerBounded();
        stopLinkThread();
    }
}

void DeviceController::setTimingScale(double scale)
{
    if (scale > 0)
        timingScale = scale;
}

void DeviceController::setBackendFactory(const DeviceCommunication::BackendFactory &factory)
{
    backendFactory = factory;
}

int DeviceController::scaled(int ms) const
{
    return qMax(1, qRound(ms * timingScale));
}

QPair<int, int> DeviceController::profile(int level) const
{
    const auto pair = timeoutProfile(interfaceType, level);
    return {scaled(pair.first), scaled(pair.second)};
}

void DeviceController::registerListener(Listener *listener)
{
    if (!listener)
        return;
    for (auto it = listeners.cbegin(); it != listeners.cend(); ++it) {
        if (it.value() == listener)
            return;
    }
    ++listenerCounter;
    listener->setId(qint64(listenerCounter));
    listeners.insert(listener->id(), listener);
}

void DeviceController::unregisterListener(Listener *listener)
{
    if (!listener)
        return;
    auto it = listeners.find(listener->id());
    if (it != listeners.end() && it.value() == listener)
        listeners.erase(it);
}

qint64 DeviceController::listenerId(const Listener *listener) const
{
    if (!listener)
        return 0;
    for (auto it = listeners.cbegin(); it != listeners.cend(); ++it) {
        if (it.value() == listener)
            return it.key();
    }
    return 0;
}

Listener *DeviceController::registeredListener(qint64 id) const
{
    return listeners.value(id, nullptr);
}

void DeviceController::setIdentity(const QString &text)
{
    identity = text;
    otherIdentity.clear();
    if (worker)
        worker->setIdentity(text);
}

bool DeviceController::sameInstrument(const ProtocolConfig &a, const ProtocolConfig &b)
{
    if (a.commType != b.commType)
        return false;
    switch (a.commType) {
    case 1:
        return a.serial.portName == b.serial.portName;
    case 2:
        return a.usb.vendorId == b.usb.vendorId && a.usb.productId == b.usb.productId &&
               a.usb.serialNumber == b.usb.serialNumber;
    case 3:
        return a.lan.ip == b.lan.ip && a.lan.port == b.lan.port;
    case 4:
        return a.vxi11.ip == b.vxi11.ip && a.vxi11.deviceName == b.vxi11.deviceName &&
               a.vxi11.port == b.vxi11.port;
    default:
        return false;
    }
}

CommTask DeviceController::newTask(const QString &text)
{
    CommTask task;
    ++taskCounter;
    task.id = quint32(taskCounter);
    task.cmd = (text + QStringLiteral("\r\n")).toUtf8();
    task.result = CommTask::Failure;
    return task;
}

bool DeviceController::refuseEmpty(const Message &message, bool answerOwed)
{
    const QString text = message.text.trimmed();
    if (!text.isEmpty() && text != QLatin1String("?"))
        return false;
    qWarning().noquote() << "DeviceController refused a command without text, code"
                         << QString::number(message.code, 16);
    if (answerOwed) {
        // Told after this call, as a failure from the link is: a requester
        // that asks again when told must not come back into this call.
        const Message failed{message.listenerId, message.code, message.channel, QString()};
        QTimer::singleShot(0, this, [this, failed] {
            if (Listener *listener = registeredListener(failed.listenerId))
                emit listener->timeoutOccurred(failed);
        });
    }
    return true;
}

void DeviceController::setRequiredFiles(const QStringList &paths)
{
    requiredFiles = paths;
}

QString DeviceController::missingRequiredFile() const
{
    for (const QString &path : requiredFiles) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return path;
    }
    return QString();
}

void DeviceController::send(const Message &message)
{
    if (!isConnected() || refuseEmpty(message, false))
        return;
    CommTask task = newTask(message.text);
    task.type = CommTask::Normal;
    task.mode = CommTask::Set;
    task.timeout = false;
    task.timeoutMs = plainSendTimeoutMs;
    task.deadline = plainSendDeadlineMs;
    task.prio = 2;
    if (worker)
        worker->postTask(std::move(task));
}

// A query that waits for its answer with the time-out of the given level.
CommTask DeviceController::newQueryTask(const QString &text, CommTask::Type type, int level)
{
    CommTask task = newTask(text);
    task.type = type;
    task.mode = CommTask::Query;
    task.timeout = true;
    const auto timing = profile(level);
    task.timeoutMs = timing.first;
    task.deadline = timing.second;
    task.prio = 2;
    task.buffer = QSharedPointer<CommBuffer>::create();
    return task;
}

// Tasks reach the worker through postTask(): a call by name would look the
// slot up and copy its arguments through the meta-type system on every query.
void DeviceController::query(const Message &message, int level)
{
    if (!isConnected() || !registeredListener(message.listenerId) || !worker ||
        refuseEmpty(message, true))
        return;
    CommTask task = newQueryTask(message.text, CommTask::Normal, level);
    pendingNormal.insert(task.id, {message.listenerId, quint32(message.code), message.channel});
    worker->postTask(std::move(task));
}

void DeviceController::submitBatch(const Message &message, int level)
{
    if (!isConnected() || !registeredListener(message.listenerId) || !worker ||
        refuseEmpty(message, true))
        return;
    CommTask task = newQueryTask(message.text, CommTask::File, level);
    pendingBatch.insert(task.id, {message.listenerId, quint32(message.code)});
    worker->postTask(std::move(task), true);
}

void DeviceController::registerRealtime(const RealtimeRequirement &requirement)
{
    if (!isConnected() || !worker || refuseEmpty(Message{-1, 0, 0, requirement.text}, false))
        return;
    qDebug() << "registerRealtime"
             << "RealtimeKey type:" << requirement.type << "index:" << requirement.index;
    RealtimeKey key;
    key.type = requirement.type;
    key.index = requirement.index;
    for (const PendingRealtime &record : qAsConst(pendingRealtime)) {
        if (record.key == key)
            return;
    }
    CommTask task = newTask(requirement.text);
    task.type = CommTask::Streaming;
    task.mode = CommTask::Query;
    task.timeout = true;
    const auto timing = profile(1);
    task.timeoutMs = timing.first;
    task.deadline = timing.second;
    task.prio = 2;
    task.buffer = QSharedPointer<CommBuffer>::create();
    RealtimeTask realtime;
    realtime.active = true;
    realtime.task = task;
    pendingRealtime.insert(task.id, {requirement.listenerId, key, realtime});
    queueCall(worker, [w = worker, realtime] { w->registerRealtimeTask(realtime); });
}

void DeviceController::unregisterRealtime(const RealtimeKey &key)
{
    if (!isConnected() || !worker || pendingRealtime.isEmpty())
        return;
    qDebug() << "unregisterRealtime"
             << "RealtimeKey type:" << key.type << "index:" << key.index;
    for (auto it = pendingRealtime.begin(); it != pendingRealtime.end(); ++it) {
        if (!(it.value().key == key))
            continue;
        const quint32 taskId = it.key();
        pendingRealtime.erase(it);
        QMetaObject::invokeMethod(worker, "unregisterRealtimeTask", Qt::QueuedConnection,
                                  Q_ARG(uint, taskId));
        return;
    }
}

void DeviceController::unregisterAllRealtimeTasks()
{
    if (!isConnected() || !worker)
        return;
    for (auto it = pendingRealtime.cbegin(); it != pendingRealtime.cend(); ++it)
        QMetaObject::invokeMethod(worker, "unregisterRealtimeTask", Qt::QueuedConnection,
                                  Q_ARG(uint, it.key()));
    pendingRealtime.clear();
}

void DeviceController::setRealtimeInterval(int ms)
{
    if (ms == realtimeIntervalMs)
        return;
    realtimeIntervalMs = ms;
    if (worker)
        queueCall(worker, [w = worker, ms] { w->setRealtimeInterval(ms); });
}

void DeviceController::setRealtimeGate(const QString &text)
{
    if (text == realtimeGateText)
        return;
    realtimeGateText = text;
    if (worker)
        queueCall(worker, [w = worker, gate = gateTask(text)] { w->setRealtimeGate(gate); });
}

CommTask DeviceController::gateTask(const QString &text)
{
    if (text.isEmpty())
        return CommTask();
    CommTask task = newTask(text);
    task.type = CommTask::Normal;
    task.mode = CommTask::Query;
    task.timeout = true;
    const auto timing = profile(1);
    task.timeoutMs = timing.first;
    task.deadline = timing.second;
    task.buffer = QSharedPointer<CommBuffer>::create();
    return task;
}

void DeviceController::reset()
{
    qDebug() << "reset";
    pendingNormal.clear();
    pendingBatch.clear();
    pendingRealtime.clear();
    if (worker && !closing)
        QMetaObject::invokeMethod(worker, "resetAndAlignment", Qt::QueuedConnection);
    // The worker aligns afresh; should that fail too, it says so again.
    if (state == Stalled)
        state = Connected;
    if (state == Connected)
        startHeartbeat();
}

void DeviceController::startHeartbeat()
{
    const auto timing = profile(2);
    heartbeat.start(timing.second, timing.first);
}

bool DeviceController::connectDevice(const ProtocolConfig &newConfig)
{
    if (isConnected() || (thread && !closing) || connectAfterClose) {
        qWarning() << "DeviceController::connectDevice called while already connected or "
                      "connecting";
        return false;
    }
    if (newConfig.commType == 0)
        return false;
    const QString missing = missingRequiredFile();
    if (!missing.isEmpty()) {
        qWarning().noquote() << "DeviceController::connectDevice configuration file missing or "
                                "unreadable:"
                             << missing;
        emit errorOccurred(tr("配置文件缺失或无法读取：%1").arg(QDir::toNativeSeparators(missing)));
        return false;
    }
    // The instrument behind a link to another address may be another one:
    // until its own identity reply arrives, no probe may be taken as
    // answered. At the address of the last link the identity is kept, so
    // that a client that told it once still has its late answers aligned.
    if (!sameInstrument(config, newConfig))
        identity.clear();
    config = newConfig;
    interfaceType = config.commType;
    emit connectStarted();
    connectTimer.start(scaled(connectWatchdogMs));
    if (thread) {
        // The previous link is still closing; this one follows when it is gone.
        connectAfterClose = true;
        return true;
    }
    startLink();
    return true;
}

void DeviceController::startLink()
{
    reset();
    otherIdentity.clear();

    thread = new QThread(this);
    worker = new DeviceCommunication(config);
    worker->setTimingScale(timingScale);
    worker->setRealtimeInterval(realtimeIntervalMs);
    worker->setRealtimeGate(gateTask(realtimeGateText));
    worker->setIdentity(identity);
    if (backendFactory)
        worker->setBackendFactory(backendFactory);
    worker->moveToThread(thread);
    // The worker's reports arrive queued: one posted just before a disconnect
    // is delivered after it and must not act on the controller's next link.
    const quint64 generation = ++linkGeneration;
    connect(worker, &DeviceCommunication::connected, this, [this, generation] {
        if (isCurrentLink(generation))
            onConnected();
    });
    connect(worker, &DeviceCommunication::errorOccurred, this,
            [this, generation](const QString &error) {
                if (isCurrentLink(generation))
                    onConnectError(error);
            });
    connect(worker, &DeviceCommunication::linkLost, this,
            [this, generation](const QString &reason) {
                if (isCurrentLink(generation))
                    onLinkLost(reason);
            });
    connect(worker, &DeviceCommunication::alignmentFailed, this, [this, generation] {
        if (isCurrentLink(generation))
            onAlignmentFailed();
    });
    connect(worker, &DeviceCommunication::otherIdentityAnswered, this,
            [this, generation](const QString &text) {
                if (isCurrentLink(generation))
                    onOtherIdentity(text);
            });
    connect(worker, &DeviceCommunication::answersOverdue, this, [this, generation](bool overdue) {
        if (isCurrentLink(generation) && !closing && isConnected())
            emit answersOverdue(overdue);
    });
    connect(worker, &DeviceCommunication::disconnected, this,
            [this, generation] { onDisconnected(generation); });
    workerConnected = std::make_shared<std::atomic_bool>(false);
    connect(
        worker, &DeviceCommunication::connected, worker,
        [connected = workerConnected] { *connected = true; }, Qt::DirectConnection);
    workerClosed = std::make_shared<QSemaphore>();
    auto closed = workerClosed;
    connect(
        worker, &DeviceCommunication::disconnected, worker, [closed] { closed->release(); },
        Qt::DirectConnection);
    // A finished task comes over as a queued call, not as a queued signal:
    // Qt copies a signal's argument into an event that travels under a lock
    // of its own, out of a thread checker's sight, and the task is what the
    // two threads share most.
    // Each one is counted as taken once its listener has used it, so that
    // the link asks no faster than this thread takes: a stream answered
    // faster than its blocks are used would otherwise queue them without end.
    finishedTasks = std::make_shared<QueuedCallGate>(this);
    worker->setRoundsAwaitTaking(true);
    connect(
        worker, &DeviceCommunication::taskFinished, worker,
        [this, gate = finishedTasks, worker = worker](const CommTask &task) {
            gate->post([this, task, worker, gate] {
                onTaskFinished(task);
                // A closed link's worker may be gone; its gate went with it.
                if (finishedTasks == gate)
                    worker->postAnswersTaken(1);
            });
        },
        Qt::DirectConnection);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    thread->start(QThread::InheritPriority);
    QMetaObject::invokeMethod(worker, "connectDevice", Qt::QueuedConnection);
}

void DeviceController::onConnected()
{
    if (closing)
        return;
    state = Connected;
    connectTimer.stop();
    startHeartbeat();
    emit connected();
}

void DeviceController::onConnectError(QString error)
{
    connectTimer.stop();
    if (closing)
        return;
    emit errorOccurred(error);
}

void DeviceController::onLinkLost(QString reason)
{
    if (closing || !isConnected())
        return;
    qWarning() << "DeviceController link lost:" << reason;
    disconnectDevice();
    emit disconnected();
}

// The worker fails every request from now on, so nothing waits in vain;
// the user is told as when the heartbeat finds the instrument gone.
void DeviceController::onAlignmentFailed()
{
    if (closing || state != Connected)
        return;
    if (otherIdentity.isEmpty())
        qWarning() << "Device link stalled: the instrument answers no alignment probe";
    else
        qWarning().noquote() << "Device link stalled: another instrument answers:" << otherIdentity;
    state = Stalled;
    emit errorOccurred(goneText());
}

void DeviceController::onOtherIdentity(const QString &text)
{
    if (text == otherIdentity)
        return;
    otherIdentity = text;
    qWarning().noquote() << "Another instrument answers:" << text << "in place of" << identity;
}

QString DeviceController::goneText() const
{
    if (otherIdentity.isEmpty())
        return tr("设备已断开");
    return tr("另一台仪器在应答：%1").arg(otherIdentity);
}

void DeviceController::connectTimeoutHandle()
{
    // The worker connected in time, but its report waits in this thread's
    // queue behind whatever kept the thread busy (a long first paint, say)
    // and comes next: a time-out now would close a link that works.
    if (workerConnected && *workerConnected && !closing) {
        connectTimer.stop();
        return;
    }
    qWarning() << "DeviceController: no connection within" << connectTimer.interval() << "ms";
    emit errorOccurred(tr("连接超时"));
}

void DeviceController::onUnresponsive()
{
    qWarning() << "Device unresponsive";
    emit errorOccurred(goneText());
}

void DeviceController::disconnectDevice()
{
    state = Disconnected;
    connectTimer.stop();
    heartbeat.stop();
    connectAfterClose = false;
    reset();
    if (!worker || !thread || closing)
        return;
    closing = true;
    // The worker drains and closes its transport on its own thread; its
    // disconnected() finishes the close here. The GUI does not wait for it.
    QMetaObject::invokeMethod(worker, "disconnectDevice", Qt::QueuedConnection);
}

// Only for the controller's end: waits for the worker to close its
// transport, but never without a limit.
bool DeviceController::closeWorkerBounded()
{
    if (!closing) {
        closing = true;
        QMetaObject::invokeMethod(worker, "disconnectDevice", Qt::QueuedConnection);
    }
    if (workerClosed->tryAcquire(1, workerCloseWaitMs))
        return true;
    qWarning() << "DeviceController::disconnectDevice link still closing after" << workerCloseWaitMs
               << "ms";
    return false;
}

bool DeviceController::isCurrentLink(quint64 generation) const
{
    return thread && generation == linkGeneration;
}

void DeviceController::onDisconnected(quint64 generation)
{
    if (!isCurrentLink(generation))
        return;
    stopLinkThread();
    emit linkClosed();
    if (connectAfterClose) {
        connectAfterClose = false;
        startLink();
    }
}

void DeviceController::stopLinkThread()
{
    if (worker) {
        QObject::disconnect(worker, nullptr, this, nullptr);
        worker->releaseToLinkThread();
    }
    // A worker that outlives the wait below may still finish tasks.
    if (finishedTasks) {
        finishedTasks->close();
        finishedTasks.reset();
    }
    thread->quit();
    if (!thread->wait(threadStopWaitMs)) {
        // Destroying a running thread would abort the process; let it end
        // and delete itself instead.
        qWarning() << "DeviceController link thread still running after" << threadStopWaitMs
                   << "ms";
        thread->setParent(nullptr);
    }
    thread = nullptr;
    worker = nullptr;
    workerClosed.reset();
    workerConnected.reset();
    closing = false;
}

void DeviceController::onRequestHeartbeatProbe()
{
    if (!worker || !isConnected())
        return;
    qInfo() << "onRequestHeartbeatProbe";
    CommTask probe;
    probe.id = heartbeatTaskId;
    probe.cmd = (scpiCommand(identityProbeCode) + QStringLiteral("\r\n")).toUtf8();
    probe.type = CommTask::Normal;
    probe.mode = CommTask::Query;
    probe.timeout = true;
    const auto timing = profile(3);
    probe.timeoutMs = timing.first;
    probe.deadline = timing.second;
    probe.prio = 0;
    probe.buffer = QSharedPointer<CommBuffer>::create();
    worker->postTask(std::move(probe));
}

void DeviceController::judgeHeartbeat(const CommTask &task)
{
    CommBuffer::Chunk chunk;
    const bool answered =
        task.result == CommTask::Success && task.buffer && task.buffer->takeFirst(chunk);
    const QString text = answered ? replyText(chunk.data).trimmed() : QString();
    if (answered && text.contains(QLatin1Char(',')) && !identity.isEmpty() &&
        text.compare(identity, Qt::CaseInsensitive) == 0) {
        heartbeat.onHeartbeatSuccess();
        return;
    }
    if (answered && !identity.isEmpty() && looksLikeIdentityAnswer(text))
        onOtherIdentity(text);
    heartbeat.onHeartbeatFailure();
}

void DeviceController::onTaskFinished(const CommTask &task)
{
    if (!isConnected())
        return;
    if (task.id == heartbeatTaskId) {
        judgeHeartbeat(task);
        return;
    }
    if (task.result == CommTask::Success)
        heartbeat.restartSilenceTimer();
    if (task.result != CommTask::Success) {
        routeFailure(task);
        return;
    }

    auto normal = pendingNormal.find(task.id);
    if (normal != pendingNormal.end()) {
        const PendingNormal record = normal.value();
        pendingNormal.erase(normal);
        Listener *listener = registeredListener(record.listenerId);
        CommBuffer::Chunk chunk;
        if (listener && task.buffer && task.buffer->takeFirst(chunk)) {
            emit listener->dataArrived(Message{record.listenerId, record.code, record.channel,
                                               replyText(chunk.data).trimmed()});
        }
        return;
    }

    auto batch = pendingBatch.find(task.id);
    if (batch != pendingBatch.end()) {
        const PendingBatch record = batch.value();
        pendingBatch.erase(batch);
        Listener *listener = registeredListener(record.listenerId);
        if (!listener || !task.buffer)
            return;
        QString text;
        QByteArray data;
        for (const CommBuffer::Chunk &chunk : task.buffer->takeAll()) {
            text += replyText(chunk.data);
            data += chunk.data;
        }
        emit listener->dataArrived(Message{record.listenerId, 0, 0, text, data});
        return;
    }

    auto realtime = pendingRealtime.constFind(task.id);
    if (realtime != pendingRealtime.cend()) {
        Listener *listener = registeredListener(realtime.value().listenerId);
        if (!listener)
            return;
        RealTimeData data;
        data.key = realtime.value().key;
        data.buffer = realtime.value().realtimeTask.task.buffer;
        emit listener->realtimeDataArrived(data);
    }
}

// A task reported Timeout (no answer within its deadline) or Failure (its
// command could not be written). Either way its requester must hear that no
// answer will come; a realtime stream just runs again.
void DeviceController::routeFailure(const CommTask &task)
{
    if (task.result == CommTask::Timeout)
        qDebug() << "onTaskFinished"
                 << "Timeout and retry failed:" << task.toString();
    else
        qDebug() << "onTaskFinished"
                 << "Task failed:" << task.toString();

    auto normal = pendingNormal.find(task.id);
    if (normal != pendingNormal.end()) {
        const PendingNormal record = normal.value();
        pendingNormal.erase(normal);
        if (Listener *listener = registeredListener(record.listenerId)) {
            emit listener->timeoutOccurred(
                Message{record.listenerId, record.code, record.channel, QString()});
        }
        return;
    }
    auto batch = pendingBatch.find(task.id);
    if (batch != pendingBatch.end()) {
        const PendingBatch record = batch.value();
        pendingBatch.erase(batch);
        if (Listener *listener = registeredListener(record.listenerId)) {
            emit listener->timeoutOccurred(Message{record.listenerId, record.code, 0, QString()});
        }
    }
}
