#pragma once

#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordinfo.h"

#include <QString>

#include <memory>

class MaxAmptWriter;
class PlaybackRecordDatabase;
class RecordedTrace;

// Writes one recording file: traces in blocks of 200, each block committed
// together with the TRACE_INFO row that announces it, so that a recording
// that ends abnormally stays playable up to its last saved block.
//
// After a write failed the writer takes no more traces: the file keeps what
// was committed before, and TRACE_INFO never announces a block it lacks.
class RecordFileWriter
{
public:
    enum class AppendResult
    {
        Added,          // the trace waits in the current block
        BlockCompleted, // the trace completed a block, which was saved
        Failed,         // the file could not be written; the recording must stop
    };

    static const QString InfoTable;
    static const QString DataTable;
    static const QString MaxAmptTable;

    RecordFileWriter();
    ~RecordFileWriter();

    RecordFileWriter(const RecordFileWriter &) = delete;
    RecordFileWriter &operator=(const RecordFileWriter &) = delete;

    // Creates a new recording file with its three tables and its
    // information row. A file that exists already is refused.
    bool create(const QString &path);
    // The recording's start, ms since the epoch, where the caller took it
    // rather than when the file was made; the traces' offsets count from it.
    void setStartDateTime(qint64 ms) { m_info.StartDateTime = ms; }
    AppendResult append(const RecordedTrace &trace);
    // Writes the final maximum levels and the current block (when it holds
    // traces, or when the recording has no block yet), then closes the file.
    // False when something could not be written.
    bool finish();

    const RecordInfo &info() const { return m_info; }
    bool isOpen() const { return m_database != nullptr; }

private:
    bool saveDataToDataBase();
    DatabaseManipulation::RowUpdate infoUpdate() const;
    void release();

    quint16 m_slot = 0;
    quint64 m_blockNumber = 0;
    bool m_failed = false;
    RecordInfo m_info;
    PR_TraceDataBlock m_block{PR_TraceDataBlock::Slots};
    std::unique_ptr<PlaybackRecordDatabase> m_database;
    std::unique_ptr<MaxAmptWriter> m_maxAmpt;
};
