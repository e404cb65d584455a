/*
 * Collects the maxima of successive windows in a list and moves that list to and from one table
 * row. While recording, feed() lists an entry per full window, saveToDatabase() encodes and
 * inserts the list, and reset() has to follow, because saving does not empty it. When reading,
 * readFromQuery() checks the row's Size and checksum before deserialize() fills the same list.
 */
#include "recording/file/pr_maxamptblock.h"

#include "core/platform/querylog.h"
#include "core/util/checksum.h"
#include "recording/file/blobcompression.h"
#include "recording/file/blobreader.h"
#include "recording/file/blobwriter.h"
#include "recording/file/playbackrecorddatabase.h"

#include <QDebug>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A length field of 4 bytes and the entry's 18 make 22 bytes, so a full list of 200 takes 4 + 200
// * 22 = 4404 bytes, the limit handed to the decompressor.
constexpr int EntryBytes = 4 + MaxAmptEntry::EncodedBytes;
constexpr quint32 MaxLevelStreamBytes = 4 + PR_MaxAmptBlock::MaxEntries * EntryBytes;
} // namespace

PR_MaxAmptBlock::PR_MaxAmptBlock(quint16 resType) : ResType(resType) {}

// With a window of 3, the inputs -70, -55 and -60 return false, false and true; the third call
// lists -55 with the second input's trace.
bool PR_MaxAmptBlock::feed(double value, int window, bool present, double &out, int time16,
                           quint64 sweepNumber)
{
    if (!present || value == NoData)
        return false;
    // The comparison is strict, so among equal values the earliest trace is named.
    if (value > m_maximum) {
        m_maximum = value;
        m_maxSweep = sweepNumber;
        m_maxTime16 = time16;
    }
    if (++m_count < window)
        return false;
    out = m_maximum;
    // The cast keeps the low 16 bits: an offset of 40000 is listed as -25536, and passing that on
    // to a higher level yields the same 16 bits again.
    m_entries.append({qint64(m_maxSweep), m_maximum, qint16(m_maxTime16)});
    // The trace fields need no reset here, since the first value above NoData overwrites them.
    m_count = 0;
    m_maximum = NoData;
    qCDebug(queryLog) << "decimationMaxima"
             << "Res:" << ResType << "Count:" << window;
    return true;
}

QByteArray PR_MaxAmptBlock::serialize()
{
    // The buffer starts uninitialized and its size must match what is written below exactly: two
    // entries take 4 + 2 * 22 = 48 bytes.
    QByteArray stream(4 + m_entries.size() * EntryBytes, Qt::Uninitialized);
    BlobWriter out(stream.data());
    out.putInt32(m_entries.size());
    for (const MaxAmptEntry &entry : qAsConst(m_entries)) {
        out.putInt32(MaxAmptEntry::EncodedBytes);
        out.putInt64(entry.sweepNumber);
        out.putDouble(entry.maxLevel);
        out.putInt16(entry.time16);
    }
    const QByteArray data = BlobCompression::compress(stream.constData(), stream.size());
    // Taken over the compressed bytes, so that a reader can check the blob before unpacking it.
    CRC = crc16(data);
    return data;
}

bool PR_MaxAmptBlock::saveToDatabase(PlaybackRecordDatabase &database, const QString &table,
                                     quint64 flushNumber)
{
    if (m_entries.isEmpty())
        return false;
    BlockID = qint64(flushNumber);
    Size = quint16(m_entries.size());
    // Must come before the row is put together, because serialize() sets CRC.
    const QByteArray data = serialize();
    return database.insert(table,
                           {QStringLiteral("BlockID"), QStringLiteral("Data"),
                            QStringLiteral("ResType"), QStringLiteral("Size"),
                            QStringLiteral("CRC")},
                           {BlockID, data, ResType, Size, CRC});
}

bool PR_MaxAmptBlock::fail(const QString &why) const
{
    qWarning().noquote() << QStringLiteral("Maximum-level row %1 (level %2) cannot be read: %3")
                                .arg(BlockID)
                                .arg(ResType)
                                .arg(why);
    return false;
}

bool PR_MaxAmptBlock::readFromQuery(QSqlQuery &query)
{
    // Emptied first, so that a row that fails leaves no entries of an earlier one.
    m_entries.clear();
    BlockID = query.value(QStringLiteral("BlockID")).toLongLong();
    ResType = quint16(query.value(QStringLiteral("ResType")).toUInt());
    // Size and CRC are read wider than their fields: a Size of 65546 would turn into 10 as a
    // quint16 and pass the check below.
    const qlonglong size = query.value(QStringLiteral("Size")).toLongLong();
    const qlonglong crc = query.value(QStringLiteral("CRC")).toLongLong();
    const QByteArray data = query.value(QStringLiteral("Data")).toByteArray();
    if (size < 0 || size > MaxEntries)
        return fail(QStringLiteral("its Size %1 is more than a row holds").arg(size));
    Size = quint16(size);
    CRC = quint16(crc);
    if (data.isEmpty())
        return fail(QStringLiteral("its Data is empty"));
    const quint16 computed = crc16(data);
    if (crc != computed) {
        qWarning() << "deserializeArray"
                   << "curCrc:" << computed << "originaCrc:" << crc;
        return fail(QStringLiteral("the checksum of its Data is %1, the stored CRC %2")
                        .arg(computed)
                        .arg(crc));
    }
    return deserialize(data);
}

bool PR_MaxAmptBlock::deserialize(const QByteArray &data)
{
    m_entries.clear();
    QByteArray stream;
    QString why;
    if (!BlobCompression::uncompress(data, MaxLevelStreamBytes, stream, why))
        return fail(why);
    BlobReader in(stream.constData(), stream.size());
    in.int32(); // the count; Size governs
    // Collected aside and taken over only once every entry has decoded; a failure leaves the list
    // empty.
    QVector<MaxAmptEntry> entries;
    entries.reserve(Size);
    for (int i = 0; i < Size; ++i) {
        BlobReader item = in.sub(in.int32());
        MaxAmptEntry entry;
        entry.sweepNumber = item.int64();
        entry.maxLevel = item.real();
        entry.time16 = item.int16();
        if (!in.ok() || !item.ok())
            return fail(QStringLiteral("entry %1 is cut short").arg(i));
        entries.append(entry);
    }
    m_entries = entries;
    return true;
}

// ResType stays, so the block goes on serving its level. A window begun but not yet full is
// dropped along with the list.
void PR_MaxAmptBlock::reset()
{
    BlockID = 0;
    Size = 0;
    CRC = 0;
    m_entries.clear();
    m_count = 0;
    m_maxSweep = 0;
    m_maxTime16 = 0;
    m_maximum = NoData;
}
