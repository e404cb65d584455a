#pragma once

#include "recording/file/blockbase.h"
#include "recording/file/databasemanipulation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class PlaybackRecordDatabase;
class RecordedTrace;

// One row of TRACE_DATA: up to 200 traces, delta-coded, streamed,
// compressed and checksummed into one blob.
//
// Delta coding: point j of the trace in slot i is stored as its difference
// to point j of slot i - 1 where slot i - 1 has a point j, and as its own
// value where it has not (its point list is shorter). Writer and reader apply
// the same rule, so the point count may change inside a block.
class PR_TraceDataBlock : public BlockBase
{
public:
    static constexpr int Slots = 200;

    // `preallocated` zeroed records, for a writer that reuses them.
    explicit PR_TraceDataBlock(int preallocated = 0);
    ~PR_TraceDataBlock() override;

    PR_TraceDataBlock(const PR_TraceDataBlock &) = delete;
    PR_TraceDataBlock &operator=(const PR_TraceDataBlock &) = delete;

    qint64 BlockID = 0;
    quint16 Size = 0;
    quint16 CRC = 0;

    int recordCount() const { return int(m_records.size()); }
    RecordedTrace &record(int i) { return *m_records[size_t(i)]; }
    const RecordedTrace &record(int i) const { return *m_records[size_t(i)]; }
    // Hands the decoded records over; the block is empty afterwards.
    std::vector<std::unique_ptr<RecordedTrace>> takeRecords()
    {
        std::vector<std::unique_ptr<RecordedTrace>> records;
        records.swap(m_records);
        return records;
    }

    // The uncompressed stream of the first Size records: the count, then
    // 200 record entries, the slots after Size as empty records.
    void writeStream(QByteArray &stream) const;
    // writeStream, compressed into `data`; CRC becomes the checksum of `data`.
    void serialize(QByteArray &data);
    // Decodes a Data blob into Size records (BlockID and Size set before);
    // logs why and fails on a blob that does not decode.
    bool deserialize(const QByteArray &data);

    static QStringList columns();
    // The row of this block; serializes it.
    QList<QVariant> rowValues();
    bool saveToDatabase(PlaybackRecordDatabase &database, const QString &table);

    // Steps the query to its next row and decodes it: BlockID, Size, CRC and
    // Data by name. A Data whose checksum differs from CRC fails the block.
    bool readFromQuery(QSqlQuery &query) override;

    // Size, BlockID and CRC 0; every record zeroed, keeping its point-list length.
    void reset();

private:
    bool fail(const QString &why) const;

    std::vector<std::unique_ptr<RecordedTrace>> m_records;
    QByteArray m_stream; // reused from block to block
};
