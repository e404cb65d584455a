/*
 * Checks how trace blocks, a "#9" header with nine length digits, then comma-separated values and
 * a line end, are read from bytes that arrive in arbitrary pieces. The helpers build a block, cut
 * it into pieces and put them into a CommBuffer as one chunk per read. ReplyBufferReader then
 * takes, counts, drops or prunes answers in that buffer, and the tests compare both its result and
 * the bytes it leaves behind. Parsed values are checked through parseBlockValues and
 * countBlockValues. The tests share no state; the ones that work on a buffer build their own.
 */
#include "model/realtime/replybufferreader.h"
#include "model/realtime/traceblock.h"

#include <QtTest>

namespace {

// The length covers the values only, not the line end: block("-1.5") gives "#9000000004-1.5\n".
QByteArray block(const QByteArray &data, const QByteArray &lineEnd = "\n")
{
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + lineEnd;
}

// The bytes cut into `reads` pieces of about equal size, as a transport may
// deliver them.
QList<QByteArray> cut(const QByteArray &bytes, int reads)
{
    QList<QByteArray> pieces;
    // Rounded up, so there are never more than `reads` pieces: 26 bytes in 3 reads give 9, 9 and
    // 8. There may be fewer: 5 bytes in 4 reads give 2, 2 and 1. Asking for more reads than bytes
    // gives one byte each. `reads` must be at least 1.
    const int size = (bytes.size() + reads - 1) / reads;
    for (int at = 0; at < bytes.size(); at += size)
        pieces.append(bytes.mid(at, size));
    return pieces;
}

// Every piece becomes a chunk of its own with its own time stamp, so chunk borders stand for the
// borders between reads.
void fill(CommBuffer &buffer, const QList<QByteArray> &pieces)
{
    for (const QByteArray &piece : pieces)
        buffer.append(CommBuffer::Chunk(piece));
}

// Takes the chunks out to look at them, so a test that goes on afterwards has to fill the buffer
// again. The chunk borders stay visible in the result; tests that care only about the bytes join
// it.
QList<QByteArray> remaining(CommBuffer &buffer)
{
    QList<QByteArray> left;
    for (const CommBuffer::Chunk &chunk : buffer.takeAll())
        left.append(chunk.data);
    return left;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data runs before the test of the same
// name, which is then called once per row and fetches its columns with QFETCH.
class TestTraceBlock : public QObject
{
    Q_OBJECT
private slots:
    void valuesOfALine_data();
    void valuesOfALine();
    void blockSplitOverReads_data();
    void blockSplitOverReads();
    void valuesCountedWhereTheBlockLies_data();
    void valuesCountedWhereTheBlockLies();
    void extractAcrossChunks();
    void retriedReadRestartsAtTheNextHeader();
    void truncatedBlockIsNeverTaken();
    void headerStillArrivingIsKept();
    void junkBeforeTheBlockGoesBytesAfterItStay();
    void answerLinesSplitAtLineEnds();
    void staleBlocksBeforeACountAreDropped();
    void lastHeaderStampNamesTheReadItBeganIn_data();
    void lastHeaderStampNamesTheReadItBeganIn();
    void bytesThatCannotBecomeABlockGo_data();
    void bytesThatCannotBecomeABlockGo();
    void blockLongerThanTheLimitGoes();
    void overlongAnswerLinesAreDroppedUnread_data();
    void overlongAnswerLinesAreDroppedUnread();
    void pruneKeepsTheNewestBlocks();
    void countedBlockTakenWhole_data();
    void countedBlockTakenWhole();
    void unreadableCountedAnswerGoesAlone_data();
    void unreadableCountedAnswerGoesAlone();
    void countedAnswerWithoutItsEndIsBounded();
};

void TestTraceBlock::valuesOfALine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVector<double>>("values");
    // The count covers every field that is not empty, damaged ones included, so it can exceed the
    // number of values: "-1,abc,-1" has no values but a count of 3.
    QTest::addColumn<int>("count");
    QTest::newRow("two values, CR LF")
        << block("-10.5,-20.25", "\r\n") << QVector<double>{-10.5, -20.25} << 2;
    // Four fields, of which three are empty: they add neither a value nor to the count.
    QTest::newRow("empty fields skipped") << block(",,-3.0,") << QVector<double>{-3.0} << 1;
    QTest::newRow("blanks and tabs")
        << block(" 1.5 ,\t-2e1\t, +3 ") << QVector<double>{1.5, -20.0, 3.0} << 3;
    // One damaged value refuses the whole block: a stand-in would be drawn
    // as a level the instrument never measured.
    QTest::newRow("letters") << block("-1,abc,-1") << QVector<double>{} << 3;
    QTest::newRow("trailing junk") << block("-2,1.5x") << QVector<double>{} << 2;
    // "-20.2" with one bit of its "0" flipped (0x30 to 0x20).
    QTest::newRow("bit-flipped digit") << block("-10.5,-2 .2,-3") << QVector<double>{} << 3;
    QTest::newRow("two signs") << block("-1,+-2") << QVector<double>{} << 2;
    // Many text-to-number conversions accept "inf" and "nan", so these two rows fail if the parser
    // relies on such a conversion alone.
    QTest::newRow("infinity") << block("-1,inf") << QVector<double>{} << 2;
    QTest::newRow("nan") << block("nan,-1") << QVector<double>{} << 2;
    // The text is a well-formed number, but 1e999 lies beyond the range of a double (about
    // 1.8e308).
    QTest::newRow("overflowing exponent") << block("-1,1e999") << QVector<double>{} << 2;
    // Without its blanks the middle field is just "-". It is not empty, so it counts as a field
    // and refuses the block.
    QTest::newRow("lone sign") << block("-1, - ,-2") << QVector<double>{} << 3;
    QTest::newRow("empty block") << block("") << QVector<double>{} << 0;
    // No longer than a header: no values, never the header read as 0 dBm.
    QTest::newRow("short line") << QByteArray("#9,5\n") << QVector<double>{} << 0;
    QTest::newRow("bare header start") << QByteArray("#90\n") << QVector<double>{} << 0;
    // Nine characters and CR LF make eleven bytes, just the length of a full header, so a length
    // check alone has to treat "equal" as too short.
    QTest::newRow("ten bytes") << QByteArray("#90000001\r\n") << QVector<double>{} << 0;
}

void TestTraceBlock::valuesOfALine()
{
    QFETCH(QByteArray, line);
    QFETCH(QVector<double>, values);
    QFETCH(int, count);
    QCOMPARE(parseBlockValues(line), values);
    QCOMPARE(countBlockValues(line), count);
    // Starts with old contents to show that the overload replaces them, also when it refuses the
    // block, and never appends.
    QVector<double> reused{7.0, 8.0};
    // The overload returns true when every counted field became a value. "-1,abc,-1" gives 0
    // values for a count of 3 and so false; an empty block gives 0 for 0 and so true.
    QCOMPARE(parseBlockValues(line, reused), values.size() == count);
    QCOMPARE(reused, values);
}

void TestTraceBlock::blockSplitOverReads_data()
{
    QTest::addColumn<int>("reads");
    QTest::addColumn<QByteArray>("lineEnd");
    for (int reads : {1, 3, 20}) {
        // The row name needs both the size and the first byte of the line end: LF and LF CR begin
        // with the same byte, while CR LF and LF CR have the same size.
        for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\n\r")})
            QTest::addRow("%d reads, %d-byte end %x", reads, int(end.size()), uint(end.at(0)))
                << reads << end;
    }
}

// Header, values and line end fall wherever the reads cut them: the block
// comes out the same, never as two numbers or a lost block.
void TestTraceBlock::blockSplitOverReads()
{
    QFETCH(int, reads);
    QFETCH(QByteArray, lineEnd);
    QVector<double> expected;
    QByteArray data;
    // Values from -100 to -75 in quarter steps: two decimals and a double both hold them exactly,
    // so the parsed values can be compared for equality. In 20 reads of 36 bytes the first cut
    // falls inside "-99.25", after "-99"; parsing chunk by chunk would see two numbers there.
    for (int i = 0; i < 101; ++i) {
        expected.append(-100.0 + i * 0.25);
        data += (i ? "," : "") + QByteArray::number(expected.last(), 'f', 2);
    }
    const QByteArray whole = block(data, lineEnd);
    CommBuffer buffer;
    fill(buffer, cut(whole, reads));
    // Peeking comes first and must leave the block in place, since the take after it has to return
    // the same bytes.
    QByteArray peeked;
    QVERIFY(ReplyBufferReader::peekBlock(buffer, peeked));
    QCOMPARE(peeked, whole);
    QByteArray line;
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(line, whole);
    QCOMPARE(parseBlockValues(line), expected);
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::valuesCountedWhereTheBlockLies_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("reads");
    const QList<QPair<const char *, QByteArray>> lines{
        {"values", block("-10.5,-20.25,-30", "\r\n")},
        {"blanks around values", block(" 1.5 ,\t-2e1\t, +3 ,  ")},
        {"empty fields", block(",,-3.0,")},
        {"no values", block("")},
        {"ten bytes", "#90000001\r\n"},
    };
    for (const auto &line : lines) {
        // 1000 reads: a byte each.
        for (int reads : {1, 4, 1000})
            QTest::addRow("%s, %d reads", line.first, reads) << line.second << reads;
    }
}

// Whatever the reads cut, header and pieces included, the count read where
// the block lies is that of the whole line, and the buffer keeps every byte.
void TestTraceBlock::valuesCountedWhereTheBlockLies()
{
    QFETCH(QByteArray, line);
    QFETCH(int, reads);
    // The start of a following block without its line end. If counting ran on past the first line
    // end, its two values would show up in the result.
    const QByteArray next = "#9000000004-1,2";
    CommBuffer buffer;
    fill(buffer, {"stale,1,2\n"});
    // -1 means that there is no complete block, as distinct from 0 for a complete block without
    // values.
    QCOMPARE(ReplyBufferReader::countFirstBlockValues(buffer), -1);
    fill(buffer, cut(line + next, reads));
    QCOMPARE(ReplyBufferReader::countFirstBlockValues(buffer), countBlockValues(line));
    QCOMPARE(remaining(buffer).join(), "stale,1,2\n" + line + next);
}

void TestTraceBlock::extractAcrossChunks()
{
    // The CR ends one chunk and the LF starts the next: one line end.
    QList<CommBuffer::Chunk> chunks{CommBuffer::Chunk("xx#900000000"), CommBuffer::Chunk("51,2\r"),
                                    CommBuffer::Chunk("\nrest")};
    // The result starts at the "#", without "xx", and stops after the line end, without "rest".
    // The header says 5 although the values take only 3 bytes: the line end closes the block.
    QByteArray line;
    QVERIFY(extractBlockLine(chunks, line));
    QCOMPARE(line, QByteArray("#90000000051,2\r\n"));
    // All three announced bytes are here, but no line end, so there is no block yet. The failed
    // call also has to clear the line left from the call before.
    QVERIFY(!extractBlockLine({CommBuffer::Chunk("#9000000003-1,")}, line));
    QVERIFY(line.isEmpty());
}

// A read retried after a time-out leaves the start of an answer that never
// ended; the repeated answer follows it in the same buffer.
void TestTraceBlock::retriedReadRestartsAtTheNextHeader()
{
    CommBuffer buffer;
    // The first header is split over two reads and its values stop at "-3" without a line end.
    // Read from there, the bytes up to the only line end would contain the field
    // "-3#9000000011-5.00" and the whole block would be refused. The take has to start at the last
    // header before the line end and drop what came before it.
    fill(buffer, {"#900000002", "0-1.00,-2.00,-3", "#9000000011-5.00,-6.00\n"});
    QByteArray line;
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), (QVector<double>{-5.0, -6.0}));
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::truncatedBlockIsNeverTaken()
{
    CommBuffer buffer;
    // The cut falls inside "-2.00". What has arrived would already parse as two numbers, so only
    // the missing line end shows that the block is incomplete.
    fill(buffer, {"#9000000020-1.00,-2.0"});
    QByteArray line;
    QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    QVERIFY(line.isEmpty());
    // Its end may still come: the buffer keeps it.
    fill(buffer, {"0,-3.00\n"});
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), (QVector<double>{-1.0, -2.0, -3.0}));
}

// Reads of one byte each: a header whose "0" has not come yet is kept.
void TestTraceBlock::headerStillArrivingIsKept()
{
    CommBuffer buffer;
    fill(buffer, {"junk\n", "#", "9"});
    QByteArray line;
    QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(remaining(buffer), (QList<QByteArray>{"#", "9"}));
    // The check above emptied the buffer, so the two header bytes are put in again before the rest
    // of the block.
    fill(buffer, {"#", "9", "0", "00000002-4\n"});
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), QVector<double>{-4.0});
    // Without a "#" no later read can turn these bytes into a block, so even a take that fails
    // removes them.
    fill(buffer, {"no header at all\n"});
    QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::junkBeforeTheBlockGoesBytesAfterItStay()
{
    CommBuffer buffer;
    // The header begins in a chunk of one byte, and the last chunk holds both the end of this
    // block and the start of the next. That chunk has to be split, with "#9000" staying behind.
    fill(buffer, {"old\n", "#", "9000000004-1,2\n#9000"});
    QByteArray line;
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(line, QByteArray("#9000000004-1,2\n"));
    QCOMPARE(remaining(buffer), QList<QByteArray>{"#9000"});
}

// A single number read as "40" and "0\r\n" is one answer, 400.
void TestTraceBlock::answerLinesSplitAtLineEnds()
{
    CommBuffer buffer;
    buffer.append(CommBuffer::Chunk("40"));
    // Kept in a variable so that its stamp can be compared: an answer carries the stamp of the
    // chunk that brought its line end, not of the one it began in.
    const CommBuffer::Chunk last("0\r\n12");
    buffer.append(last);
    QByteArray text;
    qint64 stamp = -1;
    const auto line = ReplyBufferReader::Answer::Line;
    QCOMPARE(ReplyBufferReader::takeAnswerLine(buffer, text, stamp, 256), line);
    QCOMPARE(text, QByteArray("400\r\n"));
    QCOMPARE(stamp, last.ts);
    // "12" has no line end yet.
    QCOMPARE(ReplyBufferReader::takeAnswerLine(buffer, text, stamp, 256),
             ReplyBufferReader::Answer::None);
    buffer.append(CommBuffer::Chunk("3\n"));
    QCOMPARE(ReplyBufferReader::takeAnswerLine(buffer, text, stamp, 256), line);
    QCOMPARE(text, QByteArray("123\n"));
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::staleBlocksBeforeACountAreDropped()
{
    CommBuffer buffer;
    fill(buffer, {"#9000000002-1\n", "#90000"});
    // Stamps grow in the order they are drawn, so this one lies between the chunks filled in
    // before and after it.
    const qint64 countStamp = CommBuffer::nextStamp();
    fill(buffer, {"00002-7\n"});
    // The header of the second block began before the count: no newer block.
    QVERIFY(!ReplyBufferReader::dropBlocksBefore(buffer, countStamp));
    // A call that finds no newer block drops nothing, not even the first block, which is complete
    // and older than the count.
    QCOMPARE(buffer.size(), 3);
    fill(buffer, {"#9000000002-8\n"});
    // The third block began after the count, so everything before it goes, including the second
    // block, whose values arrived after the count but whose header did not.
    QVERIFY(ReplyBufferReader::dropBlocksBefore(buffer, countStamp));
    QCOMPARE(remaining(buffer), QList<QByteArray>{"#9000000002-8\n"});
}

void TestTraceBlock::lastHeaderStampNamesTheReadItBeganIn_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    // Which piece the last header begins in; -1 for none.
    QTest::addColumn<int>("piece");
    QTest::newRow("no header") << QList<QByteArray>{"-1,-2\n", "#x"} << -1;
    QTest::newRow("two blocks") << QList<QByteArray>{"#9000000002-1\n", "#9000000002-2\n"} << 1;
    QTest::newRow("two headers in one read")
        << QList<QByteArray>{"x", "#9000000002-1\n#9000000002-2\n"} << 1;
    // The last header starts with the "#" that ends piece 0; its digits come in pieces 1 and 2 but
    // do not change where it began.
    QTest::newRow("header split over reads")
        << QList<QByteArray>{"#9000000002-1\n#", "9", "000000002-2\n"} << 0;
    QTest::newRow("a lone # at the end is no header yet")
        << QList<QByteArray>{"#9000000002-1\n", "#"} << 0;
}

void TestTraceBlock::lastHeaderStampNamesTheReadItBeganIn()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, piece);
    CommBuffer buffer;
    // The chunks are made here rather than with fill(), since the test needs the stamp of each
    // one.
    QList<qint64> stamps;
    for (const QByteArray &bytes : pieces) {
        const CommBuffer::Chunk chunk(bytes);
        stamps.append(chunk.ts);
        buffer.append(chunk);
    }
    QCOMPARE(ReplyBufferReader::lastHeaderStamp(buffer), piece < 0 ? -1 : stamps.at(piece));
    // Finding the stamp only looks at the buffer: no chunk is taken out or merged.
    QCOMPARE(buffer.size(), pieces.size());
}

void TestTraceBlock::bytesThatCannotBecomeABlockGo_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<QByteArray>>("kept");
    QTest::newRow("stray #") << QList<QByteArray>{"-1,#x,2", "more values"}
                             << QList<QByteArray>{};
    // The "#9" is followed by a 1. A header that can still become a block goes on with a 0, so
    // nothing here is worth keeping.
    QTest::newRow("ten-digit length") << QList<QByteArray>{"#91234567890-1,2"}
                                      << QList<QByteArray>{};
    QTest::newRow("# then other bytes in the next read") << QList<QByteArray>{"ab#", "x1"}
                                                         << QList<QByteArray>{};
    // A chunk can be kept in part: only the "#" of "ab#" may be the start of a header, and the
    // "ab" before it goes.
    QTest::newRow("# at the end may start a header") << QList<QByteArray>{"junk", "ab#"}
                                                     << QList<QByteArray>{"#"};
    QTest::newRow("#9 at the end may start a header") << QList<QByteArray>{"x#9"}
                                                      << QList<QByteArray>{"#9"};
    QTest::newRow("header without line end stays")
        << QList<QByteArray>{"junk#900", "0000003-1,"} << QList<QByteArray>{"#900", "0000003-1,"};
}

// What is kept of a buffer without a complete block is only what a later read
// can still complete; before, a stray "#" kept every later read for ever.
void TestTraceBlock::bytesThatCannotBecomeABlockGo()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, kept);
    CommBuffer buffer;
    fill(buffer, pieces);
    QByteArray line;
    QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(remaining(buffer), kept);
    // These rows end here because the reads below would count as more values of the open block,
    // and the buffer would rightly not be empty.
    if (!kept.isEmpty() && kept.first().startsWith("#90"))
        return; // a block still arriving, within its limit

    // Ten thousand more reads without a block leave no more behind.
    fill(buffer, pieces);
    // About 160,000 bytes in all. A "#" or "#9" kept from the pieces goes with the first of these
    // reads, whose "-" shows that it began no header.
    for (int i = 0; i < 10000; ++i) {
        buffer.append(CommBuffer::Chunk("-80.5,-81.25,#x,"));
        QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    }
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::blockLongerThanTheLimitGoes()
{
    CommBuffer buffer;
    fill(buffer, {"#900000000", "1"});
    const QByteArray values(64 * 1024, '5');
    QByteArray line;
    // `sent` is what was added before this round, so the last round takes the total past the limit
    // by at most one piece of 64 KiB. Every take on the way has to fail.
    for (qint64 sent = 0; sent <= ReplyBufferReader::blockByteLimit(); sent += values.size()) {
        buffer.append(CommBuffer::Chunk(values));
        QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    }
    QVERIFY(buffer.isEmpty());
    // Its rest, when its line end comes at last, is no block either.
    fill(buffer, {"5,5\n", "#9000000002-1\n"});
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), QVector<double>{-1.0});
}

void TestTraceBlock::overlongAnswerLinesAreDroppedUnread_data()
{
    using Answer = ReplyBufferReader::Answer;
    QTest::addColumn<QList<QByteArray>>("pieces");
    // The answers are stored as int, a type the data table knows without registering the enum.
    QTest::addColumn<QList<int>>("answers");
    // The number of chunks left in the buffer, not of bytes.
    QTest::addColumn<int>("left");
    const QByteArray longLine(300, '1');
    // The limit of 256 includes the line end: 255 digits and LF just fit, and the next row with
    // 256 digits and LF is 257 bytes.
    QTest::newRow("within the limit") << QList<QByteArray>{QByteArray(255, '1') + "\n"}
                                      << QList<int>{int(Answer::Line), int(Answer::None)} << 0;
    QTest::newRow("one byte over") << QList<QByteArray>{QByteArray(256, '1') + "\n", "7\n"}
                                   << QList<int>{int(Answer::Overlong), int(Answer::Line)} << 0;
    // An overlong line is reported once, however many reads it spans, and goes through its line
    // end, so that "7" is read as the next answer.
    QTest::newRow("over, split, then a line")
        << QList<QByteArray>{longLine, longLine, "\n7\n"}
        << QList<int>{int(Answer::Overlong), int(Answer::Line), int(Answer::None)} << 0;
    // With no line end in sight the 600 bytes are dropped at once and reported as unfinished. The
    // second call then finds an empty buffer.
    QTest::newRow("over and not ended")
        << QList<QByteArray>{longLine, longLine}
        << QList<int>{int(Answer::OverlongUnfinished), int(Answer::None)} << 0;
    QTest::newRow("short and not ended") << QList<QByteArray>{"40"} << QList<int>{int(Answer::None)}
                                         << 1;
}

void TestTraceBlock::overlongAnswerLinesAreDroppedUnread()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<int>, answers);
    QFETCH(int, left);
    CommBuffer buffer;
    fill(buffer, pieces);
    QByteArray text;
    qint64 stamp = 0;
    for (int expected : answers) {
        const auto answer = ReplyBufferReader::takeAnswerLine(buffer, text, stamp, 256);
        QCOMPARE(int(answer), expected);
        if (answer == ReplyBufferReader::Answer::Line)
            QVERIFY(text.size() <= 256);
    }
    QCOMPARE(buffer.size(), left);
}

void TestTraceBlock::pruneKeepsTheNewestBlocks()
{
    CommBuffer buffer;
    for (int i = 1; i <= 6; ++i)
        fill(buffer, {"junk ", "#9000000002-" + QByteArray::number(i) + "\n"});
    fill(buffer, {"tail#x", "#9"});
    // Adds up the bytes inside the buffer without taking the chunks out: six times 5 + 14, then 6
    // + 2, which is 122.
    const qint64 before = buffer.withChunks([](QList<CommBuffer::Chunk> &chunks) {
        qint64 bytes = 0;
        for (const CommBuffer::Chunk &chunk : chunks)
            bytes += chunk.data.size();
        return bytes;
    });
    const qint64 dropped = ReplyBufferReader::pruneBlocks(buffer, 2);
    QByteArray line;
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), QVector<double>{-5.0});
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), QVector<double>{-6.0});
    // "tail#x" can no longer become a block and went with the pruning, but "#9" may still be the
    // start of a header.
    QCOMPARE(remaining(buffer), QList<QByteArray>{"#9"});
    // The junk between the two kept blocks goes with the next take.
    QCOMPARE(dropped, before - (14 + 5 + 14) - 2);
    QCOMPARE(ReplyBufferReader::pruneBlocks(buffer, 2), qint64(0));
}

void TestTraceBlock::countedBlockTakenWhole_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("line");
    const QByteArray values = block("-10.5,-20.25", "\r\n");
    QTest::newRow("one read") << QList<QByteArray>{"400;" + values} << 400 << values;
    QTest::newRow("count cut") << QList<QByteArray>{"4", "00;" + values} << 400 << values;
    QTest::newRow("cut at the separator")
        << QList<QByteArray>{"400", ";", values} << 400 << values;
    // Blanks around the count are allowed. The 29 bytes are cut into four pieces of 6 and one of
    // 5, so the first cut falls right after "#9", inside the header.
    QTest::newRow("block cut") << cut(" 7 ;" + values, 5) << 7 << values;
    // The next answer's beginning stays for the next delivery.
    QTest::newRow("with the next answer's start")
        << QList<QByteArray>{"0;" + values + "12;#90"} << 0 << values;
}

// A count and its block answered in one line, as one message asks for them.
void TestTraceBlock::countedBlockTakenWhole()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(int, count);
    QFETCH(QByteArray, line);
    CommBuffer buffer;
    fill(buffer, reads);
    // No row expects -1, so a call that reports success without setting the count is noticed, also
    // in the row whose count is 0.
    int taken = -1;
    qint64 stamp = 0;
    QList<CommBuffer::Chunk> chunks;
    QCOMPARE(ReplyBufferReader::takeCountedBlock(buffer, taken, stamp, chunks),
             ReplyBufferReader::CountedBlock::Taken);
    QCOMPARE(taken, count);
    QVERIFY(stamp > 0);
    // The block comes back as chunks rather than as joined bytes. They go into a second buffer and
    // are read from there with takeBlock, which must use them up completely.
    CommBuffer blockBuffer;
    for (const CommBuffer::Chunk &chunk : qAsConst(chunks))
        blockBuffer.append(chunk);
    QByteArray out;
    QVERIFY(ReplyBufferReader::takeBlock(blockBuffer, out));
    QCOMPARE(out, line);
    QVERIFY(blockBuffer.isEmpty());
    // What follows the first LF. It is empty in every row but the last, where "12;#90" has to stay
    // in the buffer.
    const QByteArray rest = reads.join().mid(reads.join().indexOf('\n') + 1);
    QCOMPARE(remaining(buffer).join(), rest);
}

void TestTraceBlock::unreadableCountedAnswerGoesAlone_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("no count") << block("-1.5");
    QTest::newRow("letters") << "x;" + block("-1.5");
    QTest::newRow("no separator") << "400" + block("-1.5");
    QTest::newRow("not an integer") << "400.5;" + block("-1.5");
    QTest::newRow("no block") << QByteArray("400;\n");
    QTest::newRow("an error line") << QByteArray("-113,\"Undefined header\"\n");
    // The digits are all valid, but the number is too large even for a 64-bit integer, so the
    // conversion has to report the overflow.
    QTest::newRow("a count beyond any count") << "99999999999999999999;" + block("-1.5");
    QTest::newRow("junk longer than a count")
        << QByteArray(100, '7') + ";" + block("-1.5");
}

// An answer that is no count and block goes through its line end; the
// answer after it is read as it comes.
void TestTraceBlock::unreadableCountedAnswerGoesAlone()
{
    QFETCH(QByteArray, answer);
    CommBuffer buffer;
    // Both answers wait in the buffer from the start: dropping more than the first line would lose
    // the 12 and its block.
    fill(buffer, {answer, "12;" + block("-2.5")});
    int count = -1;
    qint64 stamp = 0;
    QList<CommBuffer::Chunk> chunks;
    QCOMPARE(ReplyBufferReader::takeCountedBlock(buffer, count, stamp, chunks),
             ReplyBufferReader::CountedBlock::Unreadable);
    QCOMPARE(ReplyBufferReader::takeCountedBlock(buffer, count, stamp, chunks),
             ReplyBufferReader::CountedBlock::Taken);
    QCOMPARE(count, 12);
    // "12;" and the block came in one chunk. The count and separator are cut off its front,
    // leaving a chunk that holds exactly the block.
    QCOMPARE(chunks.size(), 1);
    QCOMPARE(chunks.first().data, block("-2.5"));
    QVERIFY(buffer.isEmpty());
}

// Bytes that never end are kept only while they may still be an answer.
void TestTraceBlock::countedAnswerWithoutItsEndIsBounded()
{
    CommBuffer buffer;
    fill(buffer, {"400;#9", "000000010-1.5"});
    int count = -1;
    qint64 stamp = 0;
    QList<CommBuffer::Chunk> chunks;
    QCOMPARE(ReplyBufferReader::takeCountedBlock(buffer, count, stamp, chunks),
             ReplyBufferReader::CountedBlock::None);
    // The count is complete and readable, but it is not taken before its block: both chunks stay
    // until the line end comes.
    QCOMPARE(buffer.size(), 2);
    // 19 bytes are already waiting, so a piece as long as the limit takes the total over it.
    buffer.append(CommBuffer::Chunk(QByteArray(ReplyBufferReader::blockByteLimit(), '5')));
    QCOMPARE(ReplyBufferReader::takeCountedBlock(buffer, count, stamp, chunks),
             ReplyBufferReader::CountedBlock::Unreadable);
    QVERIFY(buffer.isEmpty());
    // Neither None nor Unreadable writes the count, so a caller keeps its earlier value unless the
    // result is Taken.
    QCOMPARE(count, -1);
}

// The guiless main creates a QCoreApplication only, so the test runs without a display. The class
// with Q_OBJECT is defined in a .cpp file, which is why its moc output is included after it.
QTEST_GUILESS_MAIN(TestTraceBlock)
#include "tst_traceblock.moc"
