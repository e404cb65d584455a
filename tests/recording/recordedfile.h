/*
 * Loads a whole recording into memory so that a test can compare it with what was captured. read()
 * takes the block counts from the information row, then fetches the blocks by BlockID from 0
 * upward and appends their traces in that order. Callers check ok first, as it turns true only
 * after the last block; points() then gives one trace's values as doubles.
 */
#pragma once

#include "core/values/sweepindexvariant.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"

#include <QList>
#include <QString>

// What a finished recording file holds: its information row and every
// trace of its blocks, in recording order.
struct RecordedFile
{
    qint64 oneBlockSize = 0;
    qint64 endBlockSize = 0;
    qint64 totalBlockSize = 0;
    QList<RecordedTrace> traces;
    bool ok = false;

    static RecordedFile read(const QString &path)
    {
        RecordedFile file;
        PlaybackRecordDatabase db;
        if (!db.open(path))
            return file;
        QList<PlaybackRecordDatabase::Row> rows;
        db.selectRows(rows, RecordFileWriter::InfoTable,
                      {"OneBlockSize", "EndBlockSize", "TotalBlockSize"}, {});
        if (rows.size() != 1)
            return file;
        file.oneBlockSize = rows[0].value("OneBlockSize").toLongLong();
        file.endBlockSize = rows[0].value("EndBlockSize").toLongLong();
        file.totalBlockSize = rows[0].value("TotalBlockSize").toLongLong();
        // Process-wide, set before the first block is selected, and still set after the return.
        SweepIndexVariant::OneBlockSize = qint16(file.oneBlockSize);
        for (qint64 b = 0; b < file.totalBlockSize; ++b) {
            PR_TraceDataBlock block;
            // A select that fails ends the reading with ok false; the traces of earlier blocks
            // stay in the list.
            if (!db.select(block, RecordFileWriter::DataTable, PR_TraceDataBlock::columns(),
                           QStringLiteral("BlockID = %1").arg(b)))
                return file;
            for (int i = 0; i < block.recordCount(); ++i)
                file.traces.append(block.record(i));
        }
        file.ok = true;
        return file;
    }

    // The trace points as the file restores them.
    static QVector<double> points(const RecordedTrace &trace)
    {
        QVector<double> values;
        for (float v : trace.points)
            values << double(v);
        return values;
    }
};
