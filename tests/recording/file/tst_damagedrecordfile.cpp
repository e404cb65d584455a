// Recording files damaged in one row: the damaged block or row fails with its
// reason in the log, and every other one still decodes.
//
// The fixtures in data/ are recordings of 450 traces of 5 points (blocks of
// 200, 200 and 50) with block 1, or the level-30 row, damaged as the file
// name says. SPECAN_WRITE_RECORDING_FIXTURES=<folder> writes them afresh.

#include "core/util/checksum.h"
#include "core/values/sweepindexvariant.h"
#include "recording/file/maxamptsegment.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/pr_maxamptblock.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"

#include "tracesource.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <functional>

namespace {
// Seed, Traces and Points have to be those the fixtures were written with. The expected traces are
// not stored but made again by makeTrace, so a change here calls for new fixtures.
const quint32 Seed = 57;
const int Traces = 450;
const int Points = 5;
const QVector<int> BlockSizes{200, 200, 50};

using Row = PlaybackRecordDatabase::Row;

// Gives an empty Row when the table has no row with this BlockID.
Row dataRow(PlaybackRecordDatabase &db, const QString &table, int blockId)
{
    QList<Row> rows;
    db.selectRows(rows, table, {"BlockID", "CRC", "Data", "Size"},
                  QStringLiteral("BlockID = %1").arg(blockId));
    return rows.value(0);
}

// Block 1's stream, cut in the middle of a record and compressed again,
// with a checksum that matches: only the decoder can tell.
QByteArray recordsCutShort(const QByteArray &data)
{
    QByteArray stream = qUncompress(data);
    // With 5 points a record takes 4 + 89 + 40 = 133 bytes, so the stream ends after 4 + 120 * 133
    // + 50 = 16014 bytes. Records 0 to 119 stay whole and record 120 keeps 50 bytes, hence the
    // number in the expected warning.
    stream.truncate(4 + 120 * (4 + 89 + 8 * Points) + 50);
    return qCompress(stream, -1);
}

// One way to spoil a recording: apply edits the chosen row in place, and writeFixture stores the
// result.
struct Damage
{
    QString table;
    int blockId;
    std::function<void(Row &)> apply;
};

// Each key is a fixture's file name without .db. The tests repeat these names as text, so a
// renamed key has to be changed there too. The wrong checksums are made by adding 1 and keeping 16
// bits: 65535 becomes 0, which still fits the range but differs from the stored value.
QMap<QString, Damage> damages()
{
    const QString data = RecordFileWriter::DataTable;
    return {
        {"flipped-byte-in-data",
         {data, 1,
          [](Row &row) {
              QByteArray bytes = row["Data"].toByteArray();
              // One bit is flipped and the CRC column is left alone, so the stored checksum no
              // longer fits the bytes.
              bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
              row["Data"] = bytes;
          }}},
        {"data-cut-short",
         {data, 1,
          [](Row &row) {
              // The checksum follows the cut: the decompressor finds it.
              const QByteArray bytes = row["Data"].toByteArray().left(400);
              row["Data"] = bytes;
              row["CRC"] = crc16(bytes);
          }}},
        {"records-cut-short",
         {data, 1,
          [](Row &row) {
              const QByteArray bytes = recordsCutShort(row["Data"].toByteArray());
              row["Data"] = bytes;
              row["CRC"] = crc16(bytes);
          }}},
        {"wrong-crc", {data, 1, [](Row &row) { row["CRC"] = (row["CRC"].toInt() + 1) & 0xFFFF; }}},
        {"size-larger-than-entries", {data, 1, [](Row &row) { row["Size"] = 250; }}},
        {"empty-data", {data, 1, [](Row &row) { row["Data"] = QByteArray(""); }}},
        {"wrong-maxampt-crc",
         {RecordFileWriter::MaxAmptTable, 1,
          [](Row &row) { row["CRC"] = (row["CRC"].toInt() + 1) & 0xFFFF; }}},
    };
}

// Writes an undamaged recording, then opens it as a database and replaces one row. The writer has
// to finish before the file is opened again. A failed QVERIFY leaves only this function, so
// writeFixtures still goes on to the next fixture.
void writeFixture(const QString &folder, const QString &name, const Damage &damage)
{
    const QString path = QDir(folder).filePath(name + ".db");
    QFile::remove(path);
    RecordFileWriter writer;
    QVERIFY(writer.create(path));
    for (int k = 0; k < Traces; ++k)
        writer.append(makeTrace(Seed, k, Points));
    QVERIFY(writer.finish());

    PlaybackRecordDatabase db;
    QVERIFY(db.open(path));
    Row row = dataRow(db, damage.table, damage.blockId);
    damage.apply(row);
    // BlockID picks the row to update, so it is taken out of the values to be written.
    row.remove("BlockID");
    QVERIFY(db.update(damage.table, row, "BlockID", damage.blockId));
    db.close();
}

// The bound is about 3.05e-5. Near -90 dBm neighbouring floats are about 7.6e-6 apart, so a
// restored level may be off by four such steps.
bool closeToFloat(float restored, float captured)
{
    return std::fabs(restored - captured) <= 2 * FLT_EPSILON * 128;
}
} // namespace

class TestDamagedRecordFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A working copy: reading may roll back a journal, never in the source tree.
    QString copyOf(const QString &fixture)
    {
        const QString copy = m_dir.filePath(fixture + ".db");
        // QFile::copy does not overwrite, so an earlier copy of the same fixture has to go first.
        QFile::remove(copy);
        if (!QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + fixture + ".db", copy))
            return {};
        return copy;
    }

    // Record i of block b is trace b * 200 + i: record 49 of block 2 is trace 449, the last one.
    // Time offsets are whole numbers and must match exactly, levels only within closeToFloat.
    void verifyBlock(PlaybackRecordDatabase &db, int b)
    {
        PR_TraceDataBlock block;
        QVERIFY(db.select(block, RecordFileWriter::DataTable, PR_TraceDataBlock::columns(),
                          QStringLiteral("BlockID = %1").arg(b)));
        QCOMPARE(block.recordCount(), BlockSizes[b]);
        for (int i = 0; i < block.recordCount(); ++i) {
            const RecordedTrace expected = makeTrace(Seed, b * 200 + i, Points);
            QCOMPARE(block.record(i).timeOffset, expected.timeOffset);
            for (int j = 0; j < Points; ++j)
                QVERIFY(closeToFloat(block.record(i).points[j], expected.points[j]));
        }
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        QVERIFY(m_dir.isValid());
        // BlockSizes and the factor 200 in verifyBlock rest on this static block size.
        SweepIndexVariant::OneBlockSize = 200;
    }

    // Not a test: regenerates the fixtures on request.
    void writeFixtures()
    {
        const QString folder = qEnvironmentVariable("SPECAN_WRITE_RECORDING_FIXTURES");
        if (folder.isEmpty())
            QSKIP("SPECAN_WRITE_RECORDING_FIXTURES is not set");
        const QMap<QString, Damage> all = damages();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            writeFixture(folder, it.key(), it.value());
    }

    void damagedBlockFailsAlone_data()
    {
        QTest::addColumn<QString>("fixture");
        // The reason is a regular expression that continues the fixed start of the warning. Its
        // end is left open, so the message may go on after it.
        QTest::addColumn<QString>("reason");
        QTest::newRow("flipped byte") << "flipped-byte-in-data"
                                      << "the checksum of its Data is \\d+, the stored CRC \\d+";
        QTest::newRow("data cut short") << "data-cut-short"
                                        << "its Data does not decompress";
        QTest::newRow("records cut short") << "records-cut-short"
                                           << "record 120 is cut short";
        QTest::newRow("wrong CRC") << "wrong-crc"
                                   << "the checksum of its Data is \\d+, the stored CRC \\d+";
        QTest::newRow("Size larger than the entries")
            << "size-larger-than-entries" << "its Size 250 does not fit the 200 entries";
        QTest::newRow("empty Data") << "empty-data"
                                    << "its Data is empty";
    }
    void damagedBlockFailsAlone()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        const QString path = copyOf(fixture);
        QVERIFY(!path.isEmpty());
        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));

        verifyBlock(db, 0);
        PR_TraceDataBlock damaged;
        // Announced before the select that triggers it; Qt Test fails the test if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Trace block 1 cannot be read: " + reason));
        QVERIFY(!db.select(damaged, RecordFileWriter::DataTable, PR_TraceDataBlock::columns(),
                           QStringLiteral("BlockID = 1")));
        // No partial result is left: even with 120 whole records ahead of the cut, the block ends
        // up with none.
        QCOMPARE(damaged.recordCount(), 0);
        // Reading block 2 through the same open database shows that the failure before it left the
        // database usable.
        verifyBlock(db, 2);
    }

    void damagedLevelRowIsSkipped()
    {
        const QString path = copyOf("wrong-maxampt-crc");
        QVERIFY(!path.isEmpty());
        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));
        MaxAmptSegment levels;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^deserializeArray curCrc: \\d+ "
                                                              "originaCrc: \\d+$"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Maximum-level row 1 \\(level 30\\) cannot be "
                                                "read: the checksum"));
        // The empty condition asks for all rows. Unlike a damaged trace block, a damaged level row
        // does not make select fail: it is left out, and level 30 is missing from the resolutions
        // below.
        QVERIFY(db.select(levels, RecordFileWriter::MaxAmptTable,
                          {"BlockID", "CRC", "Data", "ResType", "Size"}, {}));
        QVector<int> resolutions;
        for (const auto &row : levels.blocks())
            resolutions << row->ResType;
        QCOMPARE(resolutions, (QVector<int>{10, 50, 100, 300}));
        // The first row has one entry for every 10 traces, here 450 / 10 = 45.
        QCOMPARE(levels.blocks().front()->entries().size(), Traces / 10);
        for (int b = 0; b < 3; ++b)
            verifyBlock(db, b);
    }
};

QTEST_GUILESS_MAIN(TestDamagedRecordFile)
#include "tst_damagedrecordfile.moc"
