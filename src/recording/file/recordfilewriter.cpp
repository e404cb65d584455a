/*
 * Builds a recording file block by block. create() makes the tables and one zeroed information
 * row; append() copies traces into the slots of m_block and keeps m_info in step; a full block
 * goes to the database in one call with the updated information row. finish() writes what is left
 * and closes. Once m_failed is set, nothing more is written until create() starts another file.
 */
#include "recording/file/recordfilewriter.h"

#include "recording/file/maxamptwriter.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/recordedtrace.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

const QString RecordFileWriter::InfoTable = QStringLiteral("TRACE_INFO");
const QString RecordFileWriter::DataTable = QStringLiteral("TRACE_DATA");
const QString RecordFileWriter::MaxAmptTable = QStringLiteral("TRACE_MAXAMPT");

namespace {
const QString Integer = QStringLiteral("INTEGER");
const QString Key = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");

// TRACE_MAXAMPT is built from these columns too, so a change here reaches both tables.
QMap<QString, QVariant> dataColumns()
{
    return {{QStringLiteral("BlockID"), Key},
            {QStringLiteral("CRC"), Integer},
            {QStringLiteral("Data"), QStringLiteral("BLOB")},
            {QStringLiteral("Size"), Integer}};
}

QMap<QString, QVariant> maxAmptColumns()
{
    QMap<QString, QVariant> columns = dataColumns();
    columns.insert(QStringLiteral("ResType"), Integer);
    return columns;
}

QMap<QString, QVariant> infoColumns()
{
    return {{QStringLiteral("EndBlockSize"), Integer},   {QStringLiteral("ID"), Key},
            {QStringLiteral("MaxAmptBlockSize"), Integer}, {QStringLiteral("OneBlockSize"), Integer},
            {QStringLiteral("StartDateTime"), Integer},  {QStringLiteral("StopDateTime"), Integer},
            {QStringLiteral("TotalBlockSize"), Integer}};
}
} // namespace

RecordFileWriter::RecordFileWriter() = default;

// Closes the file without saving: traces still waiting in the current block are lost unless
// finish() ran before.
RecordFileWriter::~RecordFileWriter()
{
    release();
}

bool RecordFileWriter::create(const QString &path)
{
    // A file still open is closed without saving its current block; the state below starts afresh,
    // so one writer can serve several recordings in turn.
    release();
    m_slot = 0;
    m_blockNumber = 0;
    m_failed = false;
    m_info = RecordInfo();
    m_block.reset();

    // Two recordings started within the same second get the same name; the
    // second must not write its blocks into the first one's file.
    if (QFileInfo::exists(path)) {
        qWarning() << "Recording file exists already:" << path;
        return false;
    }
    m_database = std::make_unique<PlaybackRecordDatabase>();
    if (!m_database->open(path)) {
        release();
        return false;
    }
    qDebug() << "Database opened successfully!";

    const QMap<QString, QVariant> info = infoColumns();
    // The information row gets an explicit 0 in every column, ID included. Without it SQLite would
    // number the row from 1, and the later updates, which address ID 0, would match nothing.
    if (!m_database->createTable(DataTable, dataColumns()) ||
        !m_database->createTable(MaxAmptTable, maxAmptColumns()) ||
        !m_database->createTable(InfoTable, info) ||
        !m_database->insert(InfoTable, info.keys(),
                            QVector<QVariant>(info.size(), qint64(0)).toList())) {
        // Closed first, then removed: left behind, the file would make the next create() for this
        // path stop at the existence check.
        release();
        QFile::remove(path);
        return false;
    }
    m_maxAmpt = std::make_unique<MaxAmptWriter>(m_database.get(), MaxAmptTable);
    // Provisional: setStartDateTime() can replace it, but only after create(), which resets
    // m_info.
    m_info.StartDateTime = QDateTime::currentMSecsSinceEpoch();
    qDebug() << "Table created successfully.";
    return true;
}

RecordFileWriter::AppendResult RecordFileWriter::append(const RecordedTrace &trace)
{
    if (!m_database || m_failed)
        return AppendResult::Failed;

    RecordedTrace &slot = m_block.record(m_slot);
    slot = trace;
    slot.index = m_slot;
    slot.blockId = qint64(m_blockNumber);
    m_block.BlockID = qint64(m_blockNumber);
    // The block's size as this trace arrived, itself included: 1 for slot 0.
    slot.blockSize = ++m_block.Size;

    // With 200 slots, block 2 and slot 5 give sweep 405. Only the low 16 bits of the time offset
    // are passed on, so 70000 ms arrives as 4464.
    const quint64 sweepNumber = m_blockNumber * PR_TraceDataBlock::Slots + m_slot;
    m_info.MaxAmptBlockSize =
        m_maxAmpt->addTrace(trace.maxLevel, int(quint16(trace.timeOffset)), sweepNumber);
    if (m_maxAmpt->writeFailed()) {
        m_failed = true;
        return AppendResult::Failed;
    }
    m_info.StopDateTime = m_info.StartDateTime + trace.timeOffset;
    // After 450 traces the three sizes read 200, 50 and 3, and 200 * (3 - 1) + 50 gives 450 again.
    // The maximum keeps OneBlockSize at 200 while a later block is still filling.
    m_info.OneBlockSize = std::max(m_info.OneBlockSize, m_block.Size);
    m_info.EndBlockSize = m_block.Size;
    m_info.TotalBlockSize = m_blockNumber + 1;

    if (++m_slot < PR_TraceDataBlock::Slots)
        return AppendResult::Added;
    const bool saved = saveDataToDataBase();
    m_block.reset();
    m_slot = 0;
    ++m_blockNumber;
    return saved ? AppendResult::BlockCompleted : AppendResult::Failed;
}

DatabaseManipulation::RowUpdate RecordFileWriter::infoUpdate() const
{
    return {InfoTable,
            {{QStringLiteral("OneBlockSize"), m_info.OneBlockSize},
             {QStringLiteral("EndBlockSize"), m_info.EndBlockSize},
             {QStringLiteral("TotalBlockSize"), qint64(m_info.TotalBlockSize)},
             {QStringLiteral("MaxAmptBlockSize"), qint64(m_info.MaxAmptBlockSize)},
             {QStringLiteral("StartDateTime"), m_info.StartDateTime},
             {QStringLiteral("StopDateTime"), m_info.StopDateTime}},
            QStringLiteral("ID"),
            0};
}

bool RecordFileWriter::saveDataToDataBase()
{
    if (m_database->updateAndInsert(infoUpdate(), DataTable, PR_TraceDataBlock::columns(),
                                    m_block.rowValues()))
        return true;
    qWarning() << "saveDataToDataBase"
               << "fail to save";
    m_failed = true;
    return false;
}

bool RecordFileWriter::finish()
{
    if (!m_database)
        return false;
    if (!m_failed) {
        // Flushed first because the result belongs in the information row written below.
        m_info.MaxAmptBlockSize = m_maxAmpt->flush(true);
        if (m_maxAmpt->writeFailed())
            m_failed = true;
    }
    if (!m_failed) {
        // A block that ended the recording on a block boundary was saved
        // already; an empty one would take its BlockID again.
        if (m_block.Size > 0 || m_blockNumber == 0)
            saveDataToDataBase();
        else if (!m_database->update(InfoTable, infoUpdate().values, QStringLiteral("ID"), 0))
            m_failed = true;
    }
    const bool written = !m_failed;
    release();
    m_slot = 0;
    return written;
}

void RecordFileWriter::release()
{
    // The maximum-level writer works through a raw pointer to the database, so it has to go first.
    m_maxAmpt.reset();
    if (m_database)
        m_database->close();
    m_database.reset();
}
