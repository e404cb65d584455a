/*
 * Counts the guards alive in one file-wide number and passes each entry, and the end of the last
 * guard, to the installed handler if there is one.
 */
#include "model/settings/realtimepauseguard.h"

namespace {

int guardsAlive = 0;
RealtimePauseHandler *installedHandler = nullptr;

} // namespace

RealtimePauseGuard::RealtimePauseGuard()
{
    ++guardsAlive;
    if (installedHandler)
        installedHandler->pauseRealtime();
}

RealtimePauseGuard::~RealtimePauseGuard()
{
    --guardsAlive;
    // With two guards nested, the inner end leaves 1 and stays silent.
    if (guardsAlive == 0 && installedHandler)
        installedHandler->pausesEnded();
}

int RealtimePauseGuard::pauseCount()
{
    return guardsAlive;
}

void RealtimePauseGuard::setHandler(RealtimePauseHandler *handler)
{
    installedHandler = handler;
}

RealtimePauseHandler *RealtimePauseGuard::handler()
{
    return installedHandler;
}
