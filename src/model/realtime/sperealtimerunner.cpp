/*
 * Advances the traces and, when that reports a completed sweep, resets the processor's ends before
 * noting it.
 */
#include "model/realtime/sperealtimerunner.h"

#include "model/realtime/realtimedatahandle.h"
#include "model/realtime/traceprocessor.h"

bool SpeRealtimeRunner::runOnce()
{
    if (handle->advanceTraces()) {
        handle->processor()->resetEnds();
        handle->noteSweepEnded();
    }
    return true;
}
