#pragma once

#include <QString>
#include <QtGlobal>

// The recorder's settings as a user preset keeps them, in the recorder's
// part of the preset block:
//
//   offset  type      content
//        0  uint8     1: a recording stops by its time, 0: by its file size
//        8  double    decimation type
//       16  double    decimation time, ms
//       24  double    recording time limit, ms
//       32  int32     decimation count
//       36  int32     decimation detector
//       40  int32     file-size limit, KB (truncated)
//       44  int32     capacity of the prefix buffer (300)
//       48  char[300] file-name prefix, UTF-8 with a terminating zero
//
// The layout is part of the "*.user" file format.
struct RecordParams
{
    static constexpr int StopByTime = 0;
    static constexpr int DecimationType = 8;
    static constexpr int DecimationTime = 16;
    static constexpr int RecordTimeLimit = 24;
    static constexpr int DecimationCount = 32;
    static constexpr int DecimationDetector = 36;
    static constexpr int FileSizeLimit = 40;
    static constexpr int FilePrefix = 44; // the capacity field, then the buffer

    bool stopByTime = false;
    double decimationType = 0;
    double decimationTime = 0;
    double recordTimeLimit = 0;
    qint32 decimationCount = 0;
    qint32 decimationDetector = 0;
    qint32 fileSizeLimit = 0;
    QString filePrefix;

    // Field by field. A prefix that does not fit the buffer with its zero
    // leaves the buffer's bytes as they were.
    void write(char *part) const;
    static RecordParams read(const char *part);
    // The name of the first field of a stored part that lies outside its
    // range; empty when the part may be restored.
    static QString faultyField(const char *part);
};
