/*
 * Works through a list of queries, waiting for the answer to one before it sends the next. start
 * sends the first; from then on the listener drives the task: a matching answer moves it on
 * through onReceiveData, while onTimeout moves on, fails or waits for retry, ignore or stop.
 * Answers and time-outs count only while the state is Running. index names the outstanding query
 * and equals the size of the list after success.
 */
#include "hub/synchronizationtask.h"

#include "hub/devicequeryport.h"
#include "link/scpi/scpicodes.h"
#include "model/mode/modebase.h"

namespace {
constexpr quint64 identityReplyCode = ScpiCode::IdnQuery;
// Time-out level of the link for a settings query.
constexpr int queryLevel = 1;
} // namespace

SynchronizationTask::SynchronizationTask(DeviceQueryPort *link, ModeBase *mode,
                                         const SyncProfile &profile, QObject *parent)
    : QObject(parent), deviceController(link), mode(mode), profileName(profile.name),
      commands(profile.commands)
{
    connect(&listener, &Listener::dataArrived, this, &SynchronizationTask::onReceiveData);
    connect(&listener, &Listener::timeoutOccurred, this, [this] { onTimeout(); });
    if (deviceController)
        deviceController->registerListener(&listener);
}

SynchronizationTask::~SynchronizationTask()
{
    if (deviceController)
        deviceController->unregisterListener(&listener);
}

void SynchronizationTask::start()
{
    if (state != Idle)
        return;
    // nextCommand steps before it sends, so -1 makes command 0 the first.
    index = -1;
    identitySeen = false;
    state = Running;
    nextCommand();
}

void SynchronizationTask::nextCommand()
{
    ++index;
    if (index < commands.size()) {
        sendCurrentCommand();
        return;
    }
    // An empty list gets here on the first call: index 0 is not below size 0, so the task succeeds
    // without a query.
    state = Succeeded;
    emit succeeded();
}

void SynchronizationTask::sendCurrentCommand()
{
    if (!hasCurrentCommand())
        return;
    const SyncCommand &command = commands.at(index);
    Message message;
    message.listenerId = listener.id();
    message.code = command.code;
    message.channel = command.channel;
    message.text = command.text;
    if (deviceController)
        deviceController->query(message, queryLevel);
    // Counts queries sent, from 1: the last of 5 reports 5 of 5 before its answer is in. A retry
    // reports the same number again.
    emit progress(index + 1, int(commands.size()));
}

bool SynchronizationTask::onReceiveData(Message data)
{
    if (state != Running || !hasCurrentCommand())
        return false;
    // The channel is not compared: one query is outstanding, so the code
    // alone tells a stale answer from the awaited one.
    if (data.code != commands.at(index).code)
        return false;
    // The first identity answer only opens the gate; later ones are applied like any other. If the
    // identity query is skipped after a time-out, the answers behind it still move the list on but
    // are not applied until another identity query is answered.
    if (identitySeen) {
        if (mode)
            mode->applyDeviceValue(data.code, data.text, data.channel);
    } else if (data.code == identityReplyCode) {
        identitySeen = true;
    }
    nextCommand();
    return true;
}

void SynchronizationTask::onTimeout()
{
    if (state != Running || !hasCurrentCommand())
        return;
    // Comes before the policy, so it also passes over commands whose time-out would fail the task.
    if (ignoreAll) {
        nextCommand();
        return;
    }
    const SyncCommand &command = commands.at(index);
    switch (command.timeoutPolicy) {
    case SyncCommand::AskUser:
        // Set before the signal: a slot called directly may decide at once, and retry, ignore and
        // stop accept only this state.
        state = AwaitingDecision;
        emit timeoutDecisionRequired(profileName, command.code, command.text, command.channel,
                                     index + 1, int(commands.size()));
        break;
    case SyncCommand::Skip:
        nextCommand();
        break;
    default:
        fail();
        break;
    }
}

void SynchronizationTask::retry()
{
    if (state != AwaitingDecision || !hasCurrentCommand())
        return;
    state = Running;
    sendCurrentCommand();
}

void SynchronizationTask::ignore()
{
    if (state != AwaitingDecision || !hasCurrentCommand())
        return;
    state = Running;
    nextCommand();
}

void SynchronizationTask::stop()
{
    if (state != AwaitingDecision || !hasCurrentCommand())
        return;
    fail();
}

void SynchronizationTask::fail()
{
    state = Failed;
    emit failed(commands.at(index).text);
}
