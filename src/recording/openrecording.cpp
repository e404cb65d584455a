/*
 * Defines the open recording's shared values as plain globals without locking; clear() returns all
 * six to 0.
 */
#include "recording/openrecording.h"

namespace OpenRecording {

qint64 StartDateTime = 0;
qint64 StopDateTime = 0;
qint64 TraceCount = 0;
quint16 OneBlockSize = 0;
quint16 EndBlockSize = 0;
quint64 TotalBlockSize = 0;

void clear()
{
    StartDateTime = 0;
    StopDateTime = 0;
    TraceCount = 0;
    OneBlockSize = 0;
    EndBlockSize = 0;
    TotalBlockSize = 0;
}

} // namespace OpenRecording
