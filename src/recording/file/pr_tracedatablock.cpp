/*
 * Packs up to 200 traces into one compressed blob with a checksum, and unpacks it again. A writer
 * fills the records, BlockID and Size, after which rowValues() or saveToDatabase() runs
 * serialize() and, through it, writeStream(). A reader calls readFromQuery(), which checks the row
 * and passes its blob to deserialize(). Size, not the number of allocated records, says how many
 * slots hold traces.
 */
#include "recording/file/pr_tracedatablock.h"

#include "core/util/checksum.h"
#include "core/values/sweepindexvariant.h"
#include "recording/file/blobcompression.h"
#include "recording/file/blobreader.h"
#include "recording/file/blobwriter.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/recordedtrace.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace {
// The largest stream a block can hold: 200 records of 65,535 points. The
// first four bytes of Data announce the stream's length, and the
// decompressor would reserve whatever a damaged blob announces.
constexpr quint32 MaxStreamBytes =
    4 + PR_TraceDataBlock::Slots * (4 + RecordedTrace::FixedBytes + 8 * 65535);
} // namespace

PR_TraceDataBlock::PR_TraceDataBlock(int preallocated)
{
    // A negative count is raised to 0 here, as the conversion to size_t would otherwise ask for a
    // huge reserve.
    m_records.reserve(size_t(std::max(preallocated, 0)));
    for (int i = 0; i < preallocated; ++i)
        m_records.push_back(std::make_unique<RecordedTrace>());
}

PR_TraceDataBlock::~PR_TraceDataBlock() = default;

// The order must match rowValues(), because the insert binds values by position.
QStringList PR_TraceDataBlock::columns()
{
    return {QStringLiteral("BlockID"), QStringLiteral("Data"), QStringLiteral("Size"),
            QStringLiteral("CRC")};
}

void PR_TraceDataBlock::writeStream(QByteArray &stream) const
{
    // A writer's block may hold 200 allocated records with only the first Size filled in.
    const int count = std::min(int(Size), recordCount());
    // Adds up the exact stream length beforehand, since the writer below fills a buffer of fixed
    // size. An unused slot costs its length field and FixedBytes, which includes the point count.
    qsizetype total = 4 + qsizetype(Slots - count) * (4 + RecordedTrace::FixedBytes);
    for (int i = 0; i < count; ++i)
        total += 4 + record(i).encodedLength();
    stream.resize(int(total));

    BlobWriter out(stream.data());
    out.putInt32(Size);
    // The differences are taken to the values a reader will restore, not to
    // the captured ones, so that rounding never adds up along the block.
    std::vector<float> previous;
    std::vector<float> restored;
    for (int i = 0; i < count; ++i) {
        const RecordedTrace &trace = record(i);
        out.putInt32(trace.encodedLength());
        trace.writeFields(out);
        const int n = trace.points.size();
        out.putInt32(n);
        const float *points = trace.points.constData();
        // After a trace of 3 points, one of 5 stores three differences and then two plain values.
        // In the first slot, previous is empty and every point is stored plain.
        const int shared = std::min(n, int(previous.size()));
        restored.resize(size_t(n));
        for (int j = 0; j < shared; ++j) {
            // Rounded to float before it is written: the double then holds it exactly, and a
            // reader adding floats arrives at the same restored value. Points of -80.5 and then
            // -80.25 are stored as -80.5 and 0.25.
            const float stored = points[j] - previous[size_t(j)];
            out.putDouble(stored);
            restored[size_t(j)] = stored + previous[size_t(j)];
        }
        for (int j = shared; j < n; ++j) {
            out.putDouble(points[j]);
            restored[size_t(j)] = points[j];
        }
        // The restored values become the base of the next slot, and the old buffer is used again.
        previous.swap(restored);
    }
    // An empty record without points, written once for each unused slot so that the stream has 200
    // entries whatever Size is.
    static const RecordedTrace padding;
    for (int i = count; i < Slots; ++i) {
        out.putInt32(RecordedTrace::FixedBytes);
        padding.writeFields(out);
        out.putInt32(0);
    }
}

void PR_TraceDataBlock::serialize(QByteArray &data)
{
    writeStream(m_stream);
    data = BlobCompression::compress(m_stream.constData(), m_stream.size());
    // The checksum covers the compressed bytes, the same ones readFromQuery() checks before
    // decoding.
    CRC = crc16(data);
}

bool PR_TraceDataBlock::fail(const QString &why) const
{
    qWarning().noquote() << QStringLiteral("Trace block %1 cannot be read: %2").arg(BlockID).arg(why);
    return false;
}

// Needs Size and BlockID set beforehand. The old records go first and the new ones are taken over
// only when all have decoded, so a failure leaves the block empty.
bool PR_TraceDataBlock::deserialize(const QByteArray &data)
{
    m_records.clear();
    // Checked here as well as in readFromQuery(), since this method can be called directly with a
    // Size set from outside.
    if (Size > Slots)
        return fail(QStringLiteral("its Size %1 does not fit the %2 entries of a block")
                        .arg(Size)
                        .arg(Slots));
    // One stream buffer per decoding thread, kept from block to block.
    thread_local std::vector<char> stream;
    quint32 streamLength = 0;
    QString why;
    if (!BlobCompression::uncompressInto(data, MaxStreamBytes, stream, streamLength, why))
        return fail(why);

    BlobReader in(stream.data(), qsizetype(streamLength));
    in.int32(); // the count; Size governs
    std::vector<std::unique_ptr<RecordedTrace>> records;
    records.reserve(Size);
    for (int i = 0; i < Size; ++i) {
        const qint32 length = in.int32();
        BlobReader entry = in.sub(length);
        if (!in.ok())
            return fail(QStringLiteral("record %1 is cut short").arg(i));
        auto trace = std::make_unique<RecordedTrace>();
        trace->readFields(entry);
        const qint32 n = entry.int32();
        // Each point takes 8 bytes, so 80 remaining bytes admit at most 10 points. The check must
        // precede the resize, or a damaged count would decide how much memory is requested.
        if (!entry.ok() || n < 0 || n > entry.remaining() / 8)
            return fail(QStringLiteral("the points of record %1 are cut short").arg(i));
        trace->points.resize(n);
        float *points = trace->points.data();
        entry.realsAsFloats(points, n);
        if (!records.empty()) {
            // Undo the delta coding against the record restored before.
            const QVector<float> &previous = records.back()->points;
            // The previous record already holds restored values, so slots have to be decoded in
            // order; a later record cannot be restored without those before it.
            const int shared = std::min(n, previous.size());
            for (int j = 0; j < shared; ++j)
                points[j] = points[j] + previous[j];
        }
        trace->valid = true;
        trace->blockId = BlockID;
        trace->blockSize = Size;
        // The low 16 bits of the stored index are combined with BlockID, so the index a reader
        // sees differs from the number in the stream.
        trace->index = SweepIndexVariant(BlockID, quint16(trace->index)).toLongLong();
        records.push_back(std::move(trace));
    }
    m_records = std::move(records);
    return true;
}

QList<QVariant> PR_TraceDataBlock::rowValues()
{
    // Serialized before the list is built, because that sets the CRC the list contains.
    QByteArray data;
    serialize(data);
    return {BlockID, data, Size, CRC};
}

bool PR_TraceDataBlock::saveToDatabase(PlaybackRecordDatabase &database, const QString &table)
{
    return database.insert(table, columns(), rowValues());
}

bool PR_TraceDataBlock::readFromQuery(QSqlQuery &query)
{
    m_records.clear();
    // Takes the step to the row itself, so a caller must not call next() beforehand. A missing row
    // returns false without a warning, unlike a damaged one.
    if (!query.next())
        return false;
    // The columns are looked up once: each lookup by name builds the row's record.
    const QSqlRecord fields = query.record();
    BlockID = query.value(fields.indexOf(QStringLiteral("BlockID"))).toLongLong();
    // Read as 64-bit values, so that numbers too large for the 16-bit fields are rejected instead
    // of wrapping into range.
    const qlonglong size = query.value(fields.indexOf(QStringLiteral("Size"))).toLongLong();
    const qlonglong crc = query.value(fields.indexOf(QStringLiteral("CRC"))).toLongLong();
    const QByteArray data = query.value(fields.indexOf(QStringLiteral("Data"))).toByteArray();
    if (size < 0 || size > Slots)
        return fail(QStringLiteral("its Size %1 does not fit the %2 entries of a block")
                        .arg(size)
                        .arg(Slots));
    Size = quint16(size);
    CRC = quint16(crc);
    if (data.isEmpty())
        return fail(QStringLiteral("its Data is empty"));
    const quint16 computed = crc16(data);
    if (crc != computed)
        return fail(QStringLiteral("the checksum of its Data is %1, the stored CRC %2")
                        .arg(computed)
                        .arg(crc));
    return deserialize(data);
}

void PR_TraceDataBlock::reset()
{
    Size = 0;
    BlockID = 0;
    CRC = 0;
    // The records stay allocated, so recordCount() does not change and a writer can fill them
    // again.
    for (auto &trace : m_records)
        trace->clear();
}
