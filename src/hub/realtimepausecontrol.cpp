/*
 * Two flags carry a pause through to its restart. pending says that a restart is owed, and
 * restartTimerIdle says that no countdown has been started for it. A pause sets both, the end of
 * the pauses starts the countdown, and its expiry clears the debt and calls the restart action.
 * install makes one instance the target of the guards and of restartWithNewHandle.
 */
#include "hub/realtimepausecontrol.h"

#include "hub/restarttimer.h"

namespace {
RealtimePauseControl *installedControl = nullptr;
}

RealtimePauseControl::RealtimePauseControl(Actions actions) : actions(std::move(actions))
{
    setRestartTimer(std::make_unique<QtRestartTimer>());
}

RealtimePauseControl::~RealtimePauseControl()
{
    if (installedControl == this) {
        installedControl = nullptr;
        RealtimePauseGuard::setHandler(nullptr);
    }
}

void RealtimePauseControl::install()
{
    installedControl = this;
    RealtimePauseGuard::setHandler(this);
}

void RealtimePauseControl::setRestartTimer(std::unique_ptr<RestartTimer> timer)
{
    restartTimer = std::move(timer);
    restartTimer->setCallback([this] { onRestartTimer(); });
}

void RealtimePauseControl::restartWithNewHandle()
{
    if (installedControl)
        installedControl->newHandle = true;
}

void RealtimePauseControl::pauseRealtime()
{
    restartTimerIdle = true;
    pending = true;
    restartTimer->stop();
    if (actions.stopAcquisition)
        actions.stopAcquisition();
}

void RealtimePauseControl::pausesEnded()
{
    if (!restartTimerIdle || !pending)
        return;
    restartTimer->start(RestartDelayMs);
    restartTimerIdle = false;
}

void RealtimePauseControl::onRestartTimer()
{
    if (restartTimerIdle)
        return;
    // Not ready: the restart stays owed; the next guard that ends schedules it.
    if (!actions.ready || !actions.ready())
        return;
    // The flags are settled before the action runs, so a pause entered inside restart records a
    // new debt that nothing here overwrites.
    pending = false;
    restartTimerIdle = true;
    const bool fresh = newHandle;
    newHandle = false;
    if (actions.restart)
        actions.restart(fresh);
}
