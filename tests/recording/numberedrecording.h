#pragma once

#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Recordings for the playback tests: point 0 of trace k holds k, so that
// every trace tells which sweep it is; the other points rise from -80 dBm.
namespace NumberedRecording {

inline RecordedTrace trace(qint64 k, int points)
{
    RecordedTrace t;
    t.startFrequency = 1e9;
    t.stopFrequency = 2e9;
    t.rbw = 1e6;
    t.vbw = 3e5;
    t.sweepTime = 2e7;
    t.attenuation = 10;
    t.timeOffset = 10 * k;
    t.detector = 0;
    t.traceState = 0;
    t.pointCount = qint16(points);
    t.sweepComplete = 1;
    t.points.resize(points);
    t.points[0] = float(k);
    for (int j = 1; j < points; ++j)
        t.points[j] = float(-80 + j);
    t.maxLevel = -50;
    t.minLevel = -90;
    return t;
}

inline bool write(const QString &path, qint64 traces, int points = 4,
                  const std::function<void(RecordedTrace &, qint64)> &adjust = {})
{
    RecordFileWriter writer;
    if (!writer.create(path))
        return false;
    for (qint64 k = 0; k < traces; ++k) {
        RecordedTrace t = trace(k, points);
        if (adjust)
            adjust(t, k);
        if (writer.append(t) == RecordFileWriter::AppendResult::Failed)
            return false;
    }
    return writer.finish();
}

// The block's Data no longer matches its CRC.
inline bool breakBlock(const QString &path, qint64 block)
{
    PlaybackRecordDatabase db;
    return db.open(path) &&
           db.update(RecordFileWriter::DataTable, {{QStringLiteral("Data"), QByteArray("broken")}},
                     QStringLiteral("BlockID"), block);
}

// The information row announces no block, as a recording that died before
// its first block was saved leaves it.
inline bool emptyInfoRow(const QString &path)
{
    PlaybackRecordDatabase db;
    return db.open(path) && db.update(RecordFileWriter::InfoTable,
                                      {{QStringLiteral("OneBlockSize"), 0},
                                       {QStringLiteral("EndBlockSize"), 0},
                                       {QStringLiteral("TotalBlockSize"), 0}},
                                      QStringLiteral("ID"), 0);
}

} // namespace NumberedRecording
