#include "model/realtime/emirealtimerunner.h"

#include "core/platform/querylog.h"
#include "model/realtime/emirealtimesource.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/realtime/traceprocessor.h"

#include <QDebug>

bool EMIRealtimeRunner::runOnce()
{
    EmiRealtimeSource *emi = handle->emiMode();
    if (!emi)
        return true;
    if (emi->measureState() != 1) {
        handle->runEmiReadings();
        return true;
    }
    if (!handle->advanceTraces())
        return true;
    const int bands = emi->bandPointCounts().size();
    if (emi->currentBand() == bands - 1)
        handle->processor()->resetEnds();
    emit handle->EMINextBand();
    if (bands > 1) {
        // The receiver retunes to the next band and restarts acquisition
        // through the hub; until then nothing is read.
        qCDebug(queryLog) << "runOnce"
                          << "traceEnd:" << true;
        return false;
    }
    return true;
}
