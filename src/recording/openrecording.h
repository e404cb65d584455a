#pragma once

#include <QtGlobal>

// The values of the recording file open for playback, for everything of the
// recording subsystem that shows or walks it. The player's loader sets them
// when it opens a file and zeroes them when it closes it; a running recorder
// keeps the start and stop time of its own file in the same two values.
// GUI thread only: the loader's worker never reads them.
namespace OpenRecording {

extern qint64 StartDateTime; // ms since 1970-01-01 UTC
extern qint64 StopDateTime;  // ms since 1970-01-01 UTC
extern qint64 TraceCount;    // OneBlockSize * (TotalBlockSize - 1) + EndBlockSize
extern quint16 OneBlockSize;
extern quint16 EndBlockSize;
extern quint64 TotalBlockSize;

void clear();

} // namespace OpenRecording
