#include "model/realtime/replybufferreader.h"
#include "model/realtime/traceblock.h"

#include <QtTest>

namespace {

QByteArray block(const QByteArray &data, const QByteArray &lineEnd = "\n")
{
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + lineEnd;
}

// The bytes cut into `reads` pieces of about equal size, as a transport may
// deliver them.
QList<QByteArray> cut(const QByteArray &bytes, int reads)
{
    QList<QByteArray> pieces;
    const int size = (bytes.size() + reads - 1) / reads;
    for (int at = 0; at < bytes.size(); at += size)
        pieces.append(bytes.mid(at, size));
    return pieces;
}

void fill(CommBuffer &buffer, const QList<QByteArray> &pieces)
{
    for (const QByteArray &piece : pieces)
        buffer.append(CommBuffer::Chunk(piece));
}

QList<QByteArray> remaining(CommBuffer &buffer)
{
    QList<QByteArray> left;
    for (const CommBuffer::Chunk &chunk : buffer.takeAll())
        left.append(chunk.data);
    return left;
}

} // namespace

class TestTraceBlock : public QObject
{
    Q_OBJECT
private slots:
    void valuesOfALine_data();
    void valuesOfALine();
    void blockSplitOverReads_data();
    void blockSplitOverReads();
    void extractAcrossChunks();
    void retriedReadRestartsAtTheNextHeader();
    void truncatedBlockIsNeverTaken();
    void junkBeforeTheBlockGoesBytesAfterItStay();
    void answerLinesSplitAtLineEnds();
    void staleBlocksBeforeACountAreDropped();
};

void TestTraceBlock::valuesOfALine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("count");
    QTest::newRow("two values, CR LF")
        << block("-10.5,-20.25", "\r\n") << QVector<double>{-10.5, -20.25} << 2;
    QTest::newRow("empty fields skipped") << block(",,-3.0,") << QVector<double>{-3.0} << 1;
    QTest::newRow("letters read as 0") << block("abc,-1") << QVector<double>{0.0, -1.0} << 2;
    QTest::newRow("blanks and tabs")
        << block(" 1.5 ,\t-2e1\t, +3 ") << QVector<double>{1.5, -20.0, 3.0} << 3;
    QTest::newRow("trailing junk makes 0") << block("1.5x,2") << QVector<double>{0.0, 2.0} << 2;
    QTest::newRow("empty block") << block("") << QVector<double>{} << 0;
    // Too short for a header: taken whole, so the header piece reads as 0.
    QTest::newRow("short line") << QByteArray("#9,5\n") << QVector<double>{0.0, 5.0} << 0;
}

void TestTraceBlock::valuesOfALine()
{
    QFETCH(QByteArray, line);
    QFETCH(QVector<double>, values);
    QFETCH(int, count);
    QCOMPARE(parseBlockValues(line), values);
    QCOMPARE(countBlockValues(line), count);
}

void TestTraceBlock::blockSplitOverReads_data()
{
    QTest::addColumn<int>("reads");
    QTest::addColumn<QByteArray>("lineEnd");
    for (int reads : {1, 3, 20}) {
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
    for (int i = 0; i < 101; ++i) {
        expected.append(-100.0 + i * 0.25);
        data += (i ? "," : "") + QByteArray::number(expected.last(), 'f', 2);
    }
    const QByteArray whole = block(data, lineEnd);
    CommBuffer buffer;
    fill(buffer, cut(whole, reads));
    QByteArray peeked;
    QVERIFY(ReplyBufferReader::peekBlock(buffer, peeked));
    QCOMPARE(peeked, whole);
    QByteArray line;
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(line, whole);
    QCOMPARE(parseBlockValues(line), expected);
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::extractAcrossChunks()
{
    // The CR ends one chunk and the LF starts the next: one line end.
    QList<CommBuffer::Chunk> chunks{CommBuffer::Chunk("xx#900000000"), CommBuffer::Chunk("51,2\r"),
                                    CommBuffer::Chunk("\nrest")};
    QByteArray line;
    QVERIFY(extractBlockLine(chunks, line));
    QCOMPARE(line, QByteArray("#90000000051,2\r\n"));
    QVERIFY(!extractBlockLine({CommBuffer::Chunk("#9000000003-1,")}, line));
    QVERIFY(line.isEmpty());
}

// A read retried after a time-out leaves the start of an answer that never
// ended; the repeated answer follows it in the same buffer.
void TestTraceBlock::retriedReadRestartsAtTheNextHeader()
{
    CommBuffer buffer;
    fill(buffer, {"#900000002", "0-1.00,-2.00,-3", "#9000000011-5.00,-6.00\n"});
    QByteArray line;
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), (QVector<double>{-5.0, -6.0}));
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::truncatedBlockIsNeverTaken()
{
    CommBuffer buffer;
    fill(buffer, {"#9000000020-1.00,-2.0"});
    QByteArray line;
    QVERIFY(!ReplyBufferReader::takeBlock(buffer, line));
    QVERIFY(line.isEmpty());
    // Its end may still come: the buffer keeps it.
    fill(buffer, {"0,-3.00\n"});
    QVERIFY(ReplyBufferReader::takeBlock(buffer, line));
    QCOMPARE(parseBlockValues(line), (QVector<double>{-1.0, -2.0, -3.0}));
}

void TestTraceBlock::junkBeforeTheBlockGoesBytesAfterItStay()
{
    CommBuffer buffer;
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
    const CommBuffer::Chunk last("0\r\n12");
    buffer.append(last);
    QByteArray text;
    qint64 stamp = -1;
    QVERIFY(ReplyBufferReader::takeAnswerLine(buffer, text, stamp));
    QCOMPARE(text, QByteArray("400\r\n"));
    QCOMPARE(stamp, last.ts);
    // "12" has no line end yet.
    QVERIFY(!ReplyBufferReader::takeAnswerLine(buffer, text, stamp));
    buffer.append(CommBuffer::Chunk("3\n"));
    QVERIFY(ReplyBufferReader::takeAnswerLine(buffer, text, stamp));
    QCOMPARE(text, QByteArray("123\n"));
    QVERIFY(buffer.isEmpty());
}

void TestTraceBlock::staleBlocksBeforeACountAreDropped()
{
    CommBuffer buffer;
    fill(buffer, {"#9000000002-1\n", "#90000"});
    const qint64 countStamp = CommBuffer::nextStamp();
    fill(buffer, {"00002-7\n"});
    // The header of the second block began before the count: no newer block.
    QVERIFY(!ReplyBufferReader::dropBlocksBefore(buffer, countStamp));
    QCOMPARE(buffer.size(), 3);
    fill(buffer, {"#9000000002-8\n"});
    QVERIFY(ReplyBufferReader::dropBlocksBefore(buffer, countStamp));
    QCOMPARE(remaining(buffer), QList<QByteArray>{"#9000000002-8\n"});
}

QTEST_GUILESS_MAIN(TestTraceBlock)
#include "tst_traceblock.moc"
