#pragma once

#include <QtGlobal>

// The one TRACE_INFO row of a recording: what the blocks saved so far hold.
// Traces = OneBlockSize * (TotalBlockSize - 1) + EndBlockSize.
struct RecordInfo
{
    quint16 OneBlockSize = 0; // traces of the largest block
    quint16 EndBlockSize = 0; // traces of the last block
    quint64 TotalBlockSize = 0;
    quint64 MaxAmptBlockSize = 0; // maximum-level rows are numbered below it
    qint64 StartDateTime = 0;     // ms since 1970-01-01 UTC
    qint64 StopDateTime = 0;      // StartDateTime + the last trace's time offset
};
