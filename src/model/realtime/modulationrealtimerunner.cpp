/*
 * Forwards each step to the handle and never pauses acquisition.
 */
#include "model/realtime/modulationrealtimerunner.h"

#include "model/realtime/realtimedatahandle.h"

bool ModulationRealtimeRunner::runOnce()
{
    handle->runWaveform();
    return true;
}
