// Recording files written by RecordFileWriter and read back block by block:
// the rows, the information row, the blob layout, the restored traces and
// the maximum-level pyramid.

#include "core/values/sweepindexvariant.h"
#include "recording/file/maxamptsegment.h"
#include "recording/file/maxamptwriter.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/pr_maxamptblock.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"
#include "support/logcapture.h"

#include "tracesource.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <functional>
#include <tuple>

using Row = PlaybackRecordDatabase::Row;
using Ints = QVector<qint64>;
// (BlockID, ResType, Size) of a TRACE_MAXAMPT row.
using LevelRow = std::tuple<qint64, int, int>;
// The point count of trace k of a round trip.
using PointCounts = std::function<int(qint64)>;
// QtTest stores the columns of a data table as meta types, so types outside Qt's own must be
// declared before addColumn and QFETCH use them. The macro has to stand at global scope, hence
// outside the namespace below. The list of LevelRow follows from its element type.
Q_DECLARE_METATYPE(LevelRow)
Q_DECLARE_METATYPE(PointCounts)

namespace {
const quint32 RecordfilewriterSeed = 57;

// The result of selectRows is dropped, so a missing table looks like an empty one; callers notice
// it through the row counts they compare.
QList<Row> rowsOf(PlaybackRecordDatabase &db, const QString &table, const QStringList &columns)
{
    QList<Row> rows;
    db.selectRows(rows, table, columns, {});
    return rows;
}

// Float differences of neighbouring traces are rounded once; the restored
// value is within two float steps of the larger of the two magnitudes.
bool closeToFloat(float restored, float captured, float neighbour)
{
    // The rounding error of a difference grows with the larger operand, so a small value next to a
    // large one gets the wider margin: 0.5 beside -100 may be off by 2 * 1.19e-7 * 100, about
    // 2.4e-5. The floor of 1 keeps the margin from shrinking to nothing near zero.
    const float scale = std::max({1.0f, std::fabs(captured), std::fabs(neighbour)});
    return std::fabs(restored - captured) <= 2 * FLT_EPSILON * scale;
}

// The blob as QDataStream reads it in its default settings: every entry's
// byte length, and the slot-0 points as stored.
struct StreamedBlock
{
    qint32 count = -1;
    QVector<qint32> lengths;
    QVector<double> firstPoints;
    bool paddingIsZero = true;
    // Set at the very end, so each early return out of streamBlock reports a stream that did not
    // have the expected shape.
    bool ok = false;
};

StreamedBlock streamBlock(const QByteArray &data, int size)
{
    StreamedBlock block;
    // qUncompress expects four bytes of length before the compressed data and returns an empty
    // array if it fails. The stream is then at its end at once and ok stays false.
    const QByteArray stream = qUncompress(data);
    QDataStream in(stream);
    in >> block.count;
    // All slots are read, not just the first size ones, because the blob holds an entry for the
    // unused slots too.
    for (int i = 0; i < PR_TraceDataBlock::Slots; ++i) {
        qint32 length = 0;
        in >> length;
        QByteArray entry(length, Qt::Uninitialized);
        in.readRawData(entry.data(), length);
        block.lengths << length;
        // A stream of its own confines the record to its announced bytes. A record that needs more
        // sets the status, one that needs less is not at its end, and both are caught below.
        QDataStream record(entry);
        qint64 index;
        double fields[8];
        qint64 timeOffset;
        qint8 state, detector, complete;
        qint16 pointCount;
        qint32 n;
        record >> index;
        for (double &field : fields)
            record >> field;
        // With the index and the eight doubles before it, the fixed part takes 8 + 64 + 8 + 1 + 1
        // + 2 + 1 + 4 = 89 bytes. The order and the widths of the variables must match the file
        // exactly, as nothing in the stream names its fields.
        record >> timeOffset >> state >> detector >> pointCount >> complete >> n;
        // The length of the list is n, which is stored apart from pointCount; the two are not
        // compared here.
        QVector<double> points(n);
        for (double &point : points)
            record >> point;
        // Slot 0 has no neighbour before it in the block, so its points are whole values that can
        // be compared with the captured ones. Later slots hold differences.
        if (i == 0)
            block.firstPoints = points;
        if (i >= size && (index != 0 || timeOffset != 0 || n != 0 || fields[6] != 0))
            block.paddingIsZero = false;
        if (record.status() != QDataStream::Ok || !record.atEnd())
            return block;
    }
    // Both conditions are needed: the status shows that the stream was long enough, atEnd that
    // nothing follows the last slot.
    block.ok = in.status() == QDataStream::Ok && in.atEnd();
    return block;
}
} // namespace

// Most tests write with one object and check through a separate database object, so they see what
// reached the file and not what the writer remembers. The pyramid and block classes are also
// tested without a writer, where single calls have to be traced.
class TestRecordFileWriter : public QObject
{
    Q_OBJECT

private:
    // RecordFileWriter refuses a file that exists, so each call has to give a new name; the
    // counter runs on across all tests of the object.
    QString newPath() { return m_dir.filePath(QStringLiteral("RECORD_%1.db").arg(m_files++)); }

    QTemporaryDir m_dir;
    int m_files = 0;

    // Checks every entry of every level against the trace maxima it covers.
    void verifyPyramid(PlaybackRecordDatabase &db, const QVector<double> &maxima)
    {
        // Each level is checked from its own rows, picked by ResType. The maxima must hold one
        // value for each trace, in order of capture, so that a position in the list is also the
        // sweep number.
        for (const quint16 level : MaxAmptWriter::Levels) {
            // The result of select is not checked, since a level may rightly have no rows: 9
            // traces fill no window of 10. The comparison of the entry count below decides.
            MaxAmptSegment segment;
            db.select(segment, RecordFileWriter::MaxAmptTable,
                      {"BlockID", "CRC", "Data", "ResType", "Size"},
                      QStringLiteral("ResType = %1").arg(level));
            QVector<MaxAmptEntry> entries;
            for (const auto &row : segment.blocks())
                entries += row->entries();
            // The integer division drops a window that was not filled: 37 traces give 3 entries at
            // level 10 and 1 at level 30, and the last 7 traces appear in neither.
            QCOMPARE(entries.size(), maxima.size() / level);
            for (int k = 0; k < entries.size(); ++k) {
                // Entry k covers the traces from k * level up to but not including (k + 1) *
                // level, so entry 1 of level 30 covers 30 to 59. The entries of several rows were
                // joined first, so k counts across row borders.
                const int first = k * level;
                const double expected = *std::max_element(maxima.cbegin() + first,
                                                          maxima.cbegin() + first + level);
                const MaxAmptEntry &entry = entries[k];
                // A plain == is exact, whereas QCOMPARE allows doubles a small difference. A
                // maximum is one of the input values and must come back unchanged.
                QVERIFY2(entry.maxLevel == expected,
                         qPrintable(QStringLiteral("level %1 entry %2").arg(level).arg(k)));
                // With ties, several sweeps in the window hold the maximum. This and the next
                // check accept any of them; tiesKeepTheEarlierTrace settles which one it is.
                QVERIFY(entry.sweepNumber >= first && entry.sweepNumber < first + level);
                QCOMPARE(maxima[int(entry.sweepNumber)], expected);
            }
        }
    }

private slots:
    void initTestCase()
    {
        // QtTest calls this before the first test. The rules apply to the whole program, so a test
        // that changes them has to put them back.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        QVERIFY(m_dir.isValid());
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("traces");
        QTest::addColumn<PointCounts>("pointCounts");
        QTest::addColumn<Ints>("blockSizes");
        QTest::addColumn<Ints>("info"); // OneBlockSize, EndBlockSize, TotalBlockSize, MaxAmptBlockSize
        QTest::addColumn<QList<LevelRow>>("levelRows"); // empty: not checked

        const PointCounts sweep801 = [](qint64) { return 801; };
        // 450 traces fill two blocks of 200 and leave 50, which become the end block of the three.
        QTest::newRow("450 traces") << 450 << sweep801 << Ints{200, 200, 50}
                                    << Ints{200, 50, 3, 11} << QList<LevelRow>{};
        // With a single partial block, OneBlockSize is 37 like EndBlockSize, not 200.
        // MaxAmptBlockSize is 11 though just two level rows exist, so it is not the number of rows
        // in the table.
        QTest::newRow("37 traces") << 37 << sweep801 << Ints{37} << Ints{37, 37, 1, 11}
                                   << QList<LevelRow>{{0, 10, 3}, {1, 30, 1}};
        // A last block that is exactly full must be announced with 200, not 0, and no empty block
        // may follow it.
        QTest::newRow("400 traces end on a block boundary")
            << 400 << sweep801 << Ints{200, 200} << Ints{200, 200, 2, 11} << QList<LevelRow>{};
        // One trace short of the smallest window, so the level table has to stay empty.
        QTest::newRow("9 traces") << 9 << sweep801 << Ints{9} << Ints{9, 9, 1, 11}
                                  << QList<LevelRow>{};
        // The round brackets in Ints(10, 200) mean ten blocks of 200. The entry counts are 2000
        // divided by the level, rounded down: 66 for 30, 6 for 300. Level 10 fills its row of 200
        // exactly and took BlockID 0; no row has BlockID 1, so readers must accept gaps.
        QTest::newRow("2000 traces")
            << 2000 << PointCounts([](qint64) { return 101; }) << Ints(10, 200)
            << Ints{200, 200, 10, 12}
            << QList<LevelRow>{{0, 10, 200}, {2, 30, 66}, {3, 50, 40}, {4, 100, 20},
                               {5, 300, 6},  {6, 500, 4},  {7, 1000, 2}};
        // A new sweep point count, and channel powers, inside one block.
        QTest::newRow("point count changes inside a block")
            << 250 << PointCounts([](qint64 k) {
                   // The cycle has a trace shorter than the one before, a longer one and one
                   // without points, so differences must cope with points that have no partner. As
                   // 200 is a multiple of 8, the second block starts with 801 points again.
                   static const int counts[] = {801, 801, 401, 1001, 0, 3, 801, 1601};
                   return counts[k % 8];
               })
            << Ints{200, 50} << Ints{200, 50, 2, 11} << QList<LevelRow>{};
    }
    void roundTrip()
    {
        QFETCH(int, traces);
        QFETCH(PointCounts, pointCounts);
        QFETCH(Ints, blockSizes);
        QFETCH(Ints, info);
        QFETCH(QList<LevelRow>, levelRows);

        const QString path = newPath();
        RecordFileWriter writer;
        // The two clock readings enclose create alone. StartDateTime has to lie between them,
        // which shows that it is taken when the file is made and not at the first trace.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(writer.create(path));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVector<RecordedTrace> captured;
        QVector<double> maxima;
        for (int k = 0; k < traces; ++k) {
            captured << makeTrace(RecordfilewriterSeed, k, pointCounts(k));
            maxima << captured.last().maxLevel;
            // The trace that fills a block reports it at once: k = 199 is the 200th and gives
            // BlockCompleted, k = 200 gives Added again.
            const auto expected = (k + 1) % 200 == 0 ? RecordFileWriter::AppendResult::BlockCompleted
                                                     : RecordFileWriter::AppendResult::Added;
            QCOMPARE(writer.append(captured.last()), expected);
        }
        // Has to come before the file is read, since the traces after the last full block are
        // still waiting to be written.
        QVERIFY(writer.finish());

        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));
        QCOMPARE(db.tableNames(), (QStringList{"TRACE_DATA", "TRACE_MAXAMPT", "TRACE_INFO"}));

        const QList<Row> infoRows = rowsOf(db, RecordFileWriter::InfoTable, {"*"});
        QCOMPARE(infoRows.size(), 1);
        const Row &row = infoRows.first();
        QCOMPARE(row.value("ID").toLongLong(), 0);
        QCOMPARE(row.value("OneBlockSize").toLongLong(), info[0]);
        QCOMPARE(row.value("EndBlockSize").toLongLong(), info[1]);
        QCOMPARE(row.value("TotalBlockSize").toLongLong(), info[2]);
        QCOMPARE(row.value("MaxAmptBlockSize").toLongLong(), info[3]);
        const qint64 start = row.value("StartDateTime").toLongLong();
        QVERIFY(start >= before && start <= after);
        // The end is worked out from the time offset of the last trace, not read from the clock
        // when finish is called.
        QCOMPARE(row.value("StopDateTime").toLongLong(), start + captured.last().timeOffset);
        // This is the sum by which a reader gets the number of traces: 200 * (3 - 1) + 50 = 450.
        // It holds for a single partial block too, as 37 * 0 + 37.
        QCOMPARE(info[0] * (info[2] - 1) + info[1], qint64(traces));

        const QList<Row> dataRows = rowsOf(db, RecordFileWriter::DataTable, {"BlockID", "Size"});
        QCOMPARE(dataRows.size(), blockSizes.size());
        for (int b = 0; b < dataRows.size(); ++b) {
            QCOMPARE(dataRows[b].value("BlockID").toLongLong(), qint64(b));
            QCOMPARE(dataRows[b].value("Size").toLongLong(), blockSizes[b]);
        }

        // The first block's blob, read as a plain data stream.
        const QList<Row> firstBlob =
            rowsOf(db, RecordFileWriter::DataTable, {"Data", "BlockID"}).mid(0, 1);
        const StreamedBlock streamed =
            streamBlock(firstBlob.first().value("Data").toByteArray(), int(blockSizes[0]));
        QVERIFY(streamed.ok);
        QCOMPARE(streamed.count, qint32(blockSizes[0]));
        QCOMPARE(streamed.lengths.size(), PR_TraceDataBlock::Slots);
        for (int i = 0; i < PR_TraceDataBlock::Slots; ++i) {
            // Slots past the block's size have no captured trace, and their entries must be the
            // bare 89 bytes.
            const int n = i < blockSizes[0] ? captured[i].points.size() : 0;
            QCOMPARE(streamed.lengths[i], 89 + 8 * n);
        }
        // The length for 801 points as a plain number, 89 + 8 * 801, checked apart from the
        // formula in the loop.
        if (captured[0].points.size() == 801)
            QCOMPARE(streamed.lengths[0], 6497);
        QVERIFY(streamed.paddingIsZero);
        QCOMPARE(streamed.firstPoints.size(), captured[0].points.size());
        for (int j = 0; j < streamed.firstPoints.size(); ++j)
            QCOMPARE(streamed.firstPoints[j], double(captured[0].points[j]));

        // A static value shared by the whole program, set to this row's block size before any
        // block is read. It changes from row to row, such as 37 after 200.
        SweepIndexVariant::OneBlockSize = qint16(info[0]);
        for (int b = 0; b < blockSizes.size(); ++b) {
            PR_TraceDataBlock block;
            QVERIFY(db.select(block, RecordFileWriter::DataTable, PR_TraceDataBlock::columns(),
                              QStringLiteral("BlockID = %1").arg(b)));
            QCOMPARE(block.recordCount(), int(blockSizes[b]));
            for (int i = 0; i < block.recordCount(); ++i) {
                // The sweep number follows from the block and the slot: slot 49 of block 2 is
                // sweep 2 * 200 + 49 = 449, the last of 450.
                const qint64 sweep = b * info[0] + i;
                const RecordedTrace &read = block.record(i);
                const RecordedTrace &original = captured[int(sweep)];
                QVERIFY(read.valid);
                QCOMPARE(read.index, sweep);
                QCOMPARE(read.blockId, qint64(b));
                QCOMPARE(read.startFrequency, original.startFrequency);
                QCOMPARE(read.stopFrequency, original.stopFrequency);
                QCOMPARE(read.rbw, original.rbw);
                QCOMPARE(read.vbw, original.vbw);
                QCOMPARE(read.sweepTime, original.sweepTime);
                QCOMPARE(read.attenuation, original.attenuation);
                QCOMPARE(read.maxLevel, original.maxLevel);
                QCOMPARE(read.minLevel, original.minLevel);
                QCOMPARE(read.timeOffset, original.timeOffset);
                QCOMPARE(read.traceState, original.traceState);
                QCOMPARE(read.detector, original.detector);
                QCOMPARE(read.pointCount, original.pointCount);
                QCOMPARE(read.sweepComplete, original.sweepComplete);
                QCOMPARE(read.points.size(), original.points.size());
                // The differences start anew in each block, so slot 0 has no neighbour even when
                // an earlier sweep exists, as sweep 199 does for block 1. This lets a block be
                // read without the one before it.
                const RecordedTrace *previous = i > 0 ? &captured[int(sweep) - 1] : nullptr;
                for (int j = 0; j < read.points.size(); ++j) {
                    // Points beyond the end of the previous trace count as having a neighbour of
                    // 0, so their margin depends on their own size.
                    const float neighbour =
                        previous && j < previous->points.size() ? previous->points[j] : 0.0f;
                    // Nine significant digits tell any two floats apart, so the message shows even
                    // a difference of one step.
                    QVERIFY2(closeToFloat(read.points[j], original.points[j], neighbour),
                             qPrintable(QStringLiteral("sweep %1 point %2: %3 for %4")
                                            .arg(sweep)
                                            .arg(j)
                                            .arg(double(read.points[j]), 0, 'g', 9)
                                            .arg(double(original.points[j]), 0, 'g', 9)));
                }
            }
        }

        const QList<Row> levels =
            rowsOf(db, RecordFileWriter::MaxAmptTable, {"BlockID", "ResType", "Size"});
        if (traces < 10)
            QVERIFY(levels.isEmpty());
        // An empty list in the data means that the rows are left unchecked, not that none are
        // expected; the 9-trace case is covered by the check above.
        if (!levelRows.isEmpty()) {
            QList<LevelRow> written;
            for (const Row &level : levels)
                written << LevelRow{level.value("BlockID").toLongLong(),
                                    level.value("ResType").toInt(), level.value("Size").toInt()};
            QCOMPARE(written, levelRows);
        }
        verifyPyramid(db, maxima);
    }

    // Beyond a few rows per level, and up to the largest level.
    void pyramidHoldsTheTrueMaxima()
    {
        const QString path = newPath();
        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));
        // No RecordFileWriter takes part here, so the table has to be made by hand before the
        // pyramid writes into it.
        QVERIFY(db.createTable(RecordFileWriter::MaxAmptTable,
                               {{"BlockID", "INTEGER PRIMARY KEY"}, {"CRC", "INTEGER"},
                                {"Data", "BLOB"}, {"ResType", "INTEGER"}, {"Size", "INTEGER"}}));
        // The pyramid gets a pointer to db, which is declared first and therefore outlives it.
        MaxAmptWriter pyramid(&db, RecordFileWriter::MaxAmptTable);
        // The fixed seed gives the same values in each run, so a failure can be repeated.
        QRandomGenerator random(5);
        QVector<double> maxima;
        for (int k = 0; k < 31000; ++k) {
            // Coarse values, so that windows hold ties.
            const double value = -80.0 + random.bounded(40);
            maxima << value;
            // The mask cuts the number to 16 bits, which changes nothing below 65536; the last
            // argument carries the sweep number that verifyPyramid checks.
            pyramid.addTrace(value, k & 0xFFFF, quint64(k));
        }
        // Full rows took one BlockID each: level 10 every 2000 traces (15),
        // 30 every 6000 (5), 50 every 10000 (3), 100 at 20000 (1); then the
        // final flush one per level.
        QCOMPARE(pyramid.flush(true), quint64(15 + 5 + 3 + 1 + 10 + 1));
        // Asked after the final flush, so that it also covers the partly filled rows: level 10,
        // for example, has 3100 entries, of which 15 rows of 200 were written before and 100
        // remain.
        QVERIFY(!pyramid.writeFailed());
        verifyPyramid(db, maxima);
    }

    void noDataDoesNotCount()
    {
        PR_MaxAmptBlock level(10);
        double out = 0;
        // A window closes after ten counted traces. If these five and the one after them counted,
        // it would close at k = 9 and the feed in the next loop would return true too early.
        for (int k = 0; k < 5; ++k)
            QVERIFY(!level.feed(PR_MaxAmptBlock::NoData, 10, true, out, k, quint64(k)));
        // The level is a usable one, but the false flag alone must keep the trace out of the
        // count.
        QVERIFY(!level.feed(-50.0, 10, false, out, 5, 5));
        // Nine counted traces rising from -54 at k = 6 to -46 at k = 14, which leaves the window
        // one short.
        for (int k = 6; k < 15; ++k)
            QVERIFY(!level.feed(-60.0 + k, 10, true, out, k, quint64(k)));
        // The tenth counted trace closes the window although it is not the maximum itself. The
        // output and the entry therefore point back to k = 14, with -46.
        QVERIFY(level.feed(-60.0, 10, true, out, 15, 15));
        QCOMPARE(out, -46.0);
        QCOMPARE(level.entries().size(), 1);
        QCOMPARE(level.entries().first().sweepNumber, qint64(14));
    }

    // A recording closes a block every few sweeps for hours: those lines
    // stay out of the log unless their debug category is asked for.
    void aClosedBlockLogsNothingByDefault()
    {
        // This file keeps the plain debug lines quiet; a user's run does not.
        QLoggingCategory::setFilterRules(QString());
        LogCapture log;
        PR_MaxAmptBlock level(10);
        double out = 0;
        int closed = 0;
        // Thirty counted traces close a window at k = 9, 19 and 29.
        for (int k = 0; k < 30; ++k)
            closed += level.feed(-50.0, 10, true, out, k, quint64(k)) ? 1 : 0;
        // Put back before the checks, because a failing check returns from the test and would
        // leave the changed rules to the tests after it.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        // Without this, an empty log would prove nothing, since it could also mean that no block
        // was closed.
        QCOMPARE(closed, 3);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
    }

    void tiesKeepTheEarlierTrace()
    {
        PR_MaxAmptBlock level(10);
        double out = 0;
        // Traces 3 and 7 share the maximum of -10. The time argument starts at 100, so a mix-up of
        // time and sweep number would show.
        for (int k = 0; k < 10; ++k)
            level.feed(k == 3 || k == 7 ? -10.0 : -50.0, 10, true, out, 100 + k, quint64(k));
        QCOMPARE(level.entries().size(), 1);
        // An equal value later in the window must not take the place of the first one, so the
        // entry names sweep 3 and its time 103.
        QCOMPARE(level.entries().first().sweepNumber, qint64(3));
        QCOMPARE(level.entries().first().time16, qint16(103));
    }

    void createRefusesAnExistingFile()
    {
        const QString path = newPath();
        {
            // The scope ends the first writer before the bytes are read, so nothing of it can
            // still change the file during the comparison. Its 200 traces make a full block that
            // an overwrite would lose.
            RecordFileWriter first;
            QVERIFY(first.create(path));
            for (int k = 0; k < 200; ++k)
                first.append(makeTrace(RecordfilewriterSeed, k, 11));
            QVERIFY(first.finish());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        RecordFileWriter second;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recording file exists already: "));
        QVERIFY(!second.create(path));
        QVERIFY(!second.isOpen());
        // After a refused create the writer stays closed, and append has to report that instead of
        // storing the trace.
        QCOMPARE(second.append(makeTrace(RecordfilewriterSeed, 0, 11)), RecordFileWriter::AppendResult::Failed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte, since merely opening a database and creating tables or setting
        // it up could already alter the file.
        QCOMPARE(file.readAll(), before);
    }

    void createFailsWhereNoFileCanBe()
    {
        RecordFileWriter writer;
        QVERIFY(!writer.create(m_dir.filePath(QStringLiteral("missing/folder/RECORD_1.db"))));
        QVERIFY(!writer.isOpen());
        // With no file open there is nothing to complete, so finish must not report success.
        QVERIFY(!writer.finish());
    }

    void twoWritersKeepTheirOwnFiles()
    {
        const QString firstPath = newPath();
        const QString secondPath = newPath();
        RecordFileWriter first;
        RecordFileWriter second;
        QVERIFY(first.create(firstPath));
        QVERIFY(second.create(secondPath));
        // The traces go to both writers in turn, with different point counts. If they shared a
        // block or a counter, the borders would fall elsewhere than at 200, 200, 50 and 200, 50.
        for (int k = 0; k < 450; ++k) {
            QVERIFY(first.append(makeTrace(1, k, 21)) != RecordFileWriter::AppendResult::Failed);
            if (k < 250)
                QVERIFY(second.append(makeTrace(2, k, 31)) !=
                        RecordFileWriter::AppendResult::Failed);
        }
        QVERIFY(first.finish());
        QVERIFY(second.finish());

        const QVector<QPair<QString, Ints>> expected{{firstPath, {200, 200, 50}},
                                                    {secondPath, {200, 50}}};
        for (const auto &file : expected) {
            PlaybackRecordDatabase db;
            QVERIFY(db.open(file.first));
            const QList<Row> rows = rowsOf(db, RecordFileWriter::DataTable, {"Size"});
            Ints sizes;
            for (const Row &row : rows)
                sizes << row.value("Size").toLongLong();
            QCOMPARE(sizes, file.second);
        }
    }

    // A block that cannot be saved is reported, the recording takes no more
    // traces, and TRACE_INFO announces nothing the file lacks.
    void failedBlockIsReportedAndNotAnnounced()
    {
        const QString path = newPath();
        RecordFileWriter writer;
        QVERIFY(writer.create(path));
        for (int k = 0; k < 200; ++k)
            writer.append(makeTrace(RecordfilewriterSeed, k, 11));
        {
            // Another writer of the same file took the next BlockID.
            PlaybackRecordDatabase intruder;
            // The first 200 traces put block 0 into the file, so BlockID 1 is the next to be used.
            // The insert can go through because the writer holds no write lock between two blocks.
            QVERIFY(intruder.open(path));
            QVERIFY(intruder.insert(RecordFileWriter::DataTable, {"BlockID", "Size"}, {1, 0}));
        }
        // These 199 traces are gathered without being written, so the taken BlockID is not noticed
        // yet.
        for (int k = 200; k < 399; ++k)
            QCOMPARE(writer.append(makeTrace(RecordfilewriterSeed, k, 11)), RecordFileWriter::AppendResult::Added);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Insert Error: "));
        QTest::ignoreMessage(QtWarningMsg, "saveDataToDataBase fail to save");
        // Trace 399 completes the second block, and saving it meets the taken key. The failure is
        // reported by the very append that caused it; the next one fails because the recording has
        // stopped.
        QCOMPARE(writer.append(makeTrace(RecordfilewriterSeed, 399, 11)), RecordFileWriter::AppendResult::Failed);
        QCOMPARE(writer.append(makeTrace(RecordfilewriterSeed, 400, 11)), RecordFileWriter::AppendResult::Failed);
        QVERIFY(!writer.finish());

        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));
        // The information row exists although finish returned false. It counts block 0 alone, even
        // though the table holds a second row from the other writer.
        const Row info = rowsOf(db, RecordFileWriter::InfoTable, {"TotalBlockSize"}).value(0);
        QCOMPARE(info.value("TotalBlockSize").toLongLong(), 1);
    }

    // A recording that ends before its first trace still gets its one row.
    void emptyRecording()
    {
        const QString path = newPath();
        RecordFileWriter writer;
        QVERIFY(writer.create(path));
        // With no trace waiting, finish still writes block 0 with a Size of 0 and returns true.
        QVERIFY(writer.finish());
        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));
        const QList<Row> rows = rowsOf(db, RecordFileWriter::DataTable, {"BlockID", "Size"});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("Size").toInt(), 0);
        PR_TraceDataBlock block;
        // The empty block has to be readable like any other: select succeeds and leaves no
        // records, so a reader needs no special case for it.
        QVERIFY(db.select(block, RecordFileWriter::DataTable, PR_TraceDataBlock::columns(),
                          QStringLiteral("BlockID = 0")));
        QCOMPARE(block.recordCount(), 0);
    }

    // The leading count of a blob does not decide how many records are read.
    void sizeGovernsNotTheCount()
    {
        PR_TraceDataBlock written(PR_TraceDataBlock::Slots);
        // The block is built with all its slots, and Size says how many of them are in use; it
        // must be set before serialize, which writes it as the leading count.
        written.Size = 37;
        for (int i = 0; i < 37; ++i)
            written.record(i) = makeTrace(RecordfilewriterSeed, i, 5);
        QByteArray data;
        written.serialize(data);

        PR_TraceDataBlock read;
        // Size is set before deserialize because it tells how many records to take. The blob
        // announces 37, but 12 are read.
        read.Size = 12;
        QVERIFY(read.deserialize(data));
        QCOMPARE(read.recordCount(), 12);
    }

    void wrongAnnouncedLengthFailsAlone_data()
    {
        QTest::addColumn<int>("change"); // added to the announced stream length
        QTest::newRow("one byte more") << 1;
        QTest::newRow("one byte less") << -1;
        // Not a difference but a marker: the test turns it into an announced length of 0.
        QTest::newRow("nothing") << int(-0x7FFFFFFF);
    }

    // The stream buffer is kept from block to block: a blob whose stream is
    // not as long as it announces fails, and what the buffer held before
    // never leaks into the next block.
    void wrongAnnouncedLengthFailsAlone()
    {
        QFETCH(int, change);
        // The large block of 20 traces with 500 points is read before the small one of 3 with 7,
        // so leftovers in the buffer would be longer than the small stream and could fill its
        // gaps.
        PR_TraceDataBlock large(PR_TraceDataBlock::Slots);
        large.Size = 20;
        for (int i = 0; i < 20; ++i)
            large.record(i) = makeTrace(RecordfilewriterSeed, i, 500);
        QByteArray largeData;
        large.serialize(largeData);
        PR_TraceDataBlock small(PR_TraceDataBlock::Slots);
        small.Size = 3;
        for (int i = 0; i < 3; ++i)
            small.record(i) = makeTrace(RecordfilewriterSeed + 1, i, 7);
        QByteArray smallData;
        small.serialize(smallData);

        PR_TraceDataBlock expected;
        expected.Size = 3;
        // The intact small blob is read into a block of its own, as the reference for the last
        // comparison.
        QVERIFY(expected.deserialize(smallData));
        PR_TraceDataBlock read;
        read.Size = 20;
        QVERIFY(read.deserialize(largeData));
        QByteArray damaged = smallData;
        // A qCompress blob begins with the uncompressed length as four bytes, highest first.
        // Changing just those leaves the compressed data intact, so the announced length is all
        // that is wrong.
        const quint32 announced = qFromBigEndian<quint32>(damaged.constData());
        // The sum is done in signed 64 bits, so that adding -1 does not wrap around before the
        // cast.
        const quint32 wrong = change == -0x7FFFFFFF ? 0u : quint32(qint64(announced) + change);
        // Calling data() on the copy detaches it from smallData, which stays whole for the later
        // read.
        qToBigEndian(wrong, damaged.data());
        read.Size = 3;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("cannot be read: its Data does not decompress"));
        QVERIFY(!read.deserialize(damaged));
        // The 20 records of the earlier read must be gone after the failure, and Size being 3 must
        // not make the block claim three.
        QCOMPARE(read.recordCount(), 0);
        // The same object reads the intact blob next, which shows that the failure did not spoil
        // the kept buffer.
        QVERIFY(read.deserialize(smallData));
        QCOMPARE(read.recordCount(), 3);
        // Both results come from the same blob, so the points must be equal without the margin of
        // closeToFloat.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read.record(i).points, expected.record(i).points);
    }
};

QTEST_GUILESS_MAIN(TestRecordFileWriter)
#include "tst_recordfilewriter.moc"
