#include "hub/pollingmanager.h"

#include "core/platform/querylog.h"
#include "link/worker/devicecontroller.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr int PollQueryLevel = 1;
}

PollingManager::PollingManager(DeviceController *controller, QObject *parent)
    : QObject(parent), controller(controller)
{
    connect(&listener, &Listener::dataArrived, this, &PollingManager::onReceiveData);
    // A query that ran out of time will never be answered: the next tick may
    // ask again instead of waiting for it.
    connect(&listener, &Listener::timeoutOccurred, this, &PollingManager::onQueryTimedOut);
    if (controller) {
        controller->registerListener(&listener);
        querySender = [controller](const Message &message, int level) {
            controller->query(message, level);
        };
    }
}

PollingManager::~PollingManager()
{
    stopAllPolling();
    if (controller)
        controller->unregisterListener(&listener);
}

void PollingManager::setQuerySender(const QuerySender &sender)
{
    querySender = sender;
}

void PollingManager::startPolling(const PollRequest &request)
{
    const Key key(request.code, request.channel);
    stopPolling(request.code, request.channel);

    Poll poll;
    poll.request = request;
    poll.timer = new QTimer(this);
    poll.timer->setInterval(request.intervalMs);
    connect(poll.timer, &QTimer::timeout, this, [this, key] { onTick(key); });
    Poll &stored = polls.insert(key, poll).value();
    stored.timer->start();
    sendQuery(stored);
    qDebug().noquote() << "[Polling] start:" << request.name;
}

void PollingManager::stopPolling(quint64 code, quint16 channel)
{
    const auto it = polls.find(Key(code, channel));
    if (it == polls.end())
        return;
    const QString name = it->request.name;
    it->timer->stop();
    it->timer->deleteLater();
    polls.erase(it);
    qDebug().noquote() << "[Polling] stop:" << name;
}

void PollingManager::renewPoll(quint64 code, quint16 channel)
{
    const auto it = polls.find(Key(code, channel));
    if (it != polls.end() && it->awaitingAnswer)
        it->answerOutdated = true;
}

void PollingManager::stopAllPolling()
{
    while (!polls.isEmpty())
        stopPolling(polls.firstKey().first, polls.firstKey().second);
}

bool PollingManager::isPolling(quint64 code, quint16 channel) const
{
    return polls.contains(Key(code, channel));
}

int PollingManager::intervalOf(quint64 code, quint16 channel) const
{
    const auto it = polls.constFind(Key(code, channel));
    return it == polls.constEnd() ? 0 : it->request.intervalMs;
}

void PollingManager::onTick(const Key &key)
{
    const auto it = polls.find(key);
    if (it == polls.end())
        return;
    // On a slow serial link an answer can take longer than the period; sending
    // anyway would queue polls without bound in front of every user command.
    if (it->awaitingAnswer && ++it->skippedTicks < MaxSkippedTicks)
        return;
    sendQuery(*it);
}

void PollingManager::sendQuery(Poll &poll)
{
    poll.awaitingAnswer = true;
    poll.skippedTicks = 0;
    if (!querySender)
        return;
    Message message;
    message.listenerId = listener.id();
    message.code = poll.request.code;
    message.channel = poll.request.channel;
    message.text = poll.request.command;
    querySender(message, PollQueryLevel);
}

void PollingManager::onReceiveData(Message msg)
{
    const auto it = polls.find(Key(msg.code, msg.channel));
    if (it == polls.end())
        return;
    if (it->answerOutdated) {
        // The link answers in the order it was asked: this is the outdated
        // query's answer (or, when that one was taken as lost, one asked
        // again meanwhile: a poll late), and the question is asked again.
        it->answerOutdated = false;
        qCDebug(queryLog).noquote()
            << "[Polling] outdated:" << it->request.name << "value:" << msg.text;
        sendQuery(*it);
        return;
    }
    it->awaitingAnswer = false;
    it->skippedTicks = 0;
    Content content;
    content.code = msg.code;
    content.channel = msg.channel;
    content.text = msg.text;
    // Copied first: a receiver may stop this very poll.
    const QString name = it->request.name;
    emit pollFinish(content);
    qCDebug(queryLog).noquote() << "[Polling] satisfied:" << name << "value:" << msg.text;
}

void PollingManager::onQueryTimedOut(const Message &msg)
{
    const auto it = polls.find(Key(msg.code, msg.channel));
    if (it != polls.end()) {
        it->awaitingAnswer = false;
        it->answerOutdated = false;
    }
}
