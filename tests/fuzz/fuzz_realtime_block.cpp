// The realtime reply buffer readers and the block parser over any bytes the
// instrument may send, cut into reads anywhere.
//
// Input: a sequence of reads, each a control byte followed by the read's
// bytes; the control's low six bits give the read's length (1 to 64), its top
// two bits which reader runs after it.

#include "model/realtime/replybufferreader.h"
#include "model/realtime/traceblock.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int answerLimit = 64;

qint64 bufferedBytes(CommBuffer &buffer)
{
    return buffer.withChunks([](QList<CommBuffer::Chunk> &chunks) {
        qint64 bytes = 0;
        for (const CommBuffer::Chunk &chunk : chunks)
            bytes += chunk.data.size();
        return bytes;
    });
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkBlockValues(const QByteArray &line)
{
    QVector<double> values;
    const bool readable = parseBlockValues(line, values);
    // A block is taken whole or not at all, and never with a value that is
    // no level.
    check(readable ? values.size() == countBlockValues(line) : values.isEmpty());
    for (double value : qAsConst(values))
        check(std::isfinite(value));
    if (line.size() <= 10)
        check(values.isEmpty());
}

void checkBlockLine(const QByteArray &line)
{
    check(line.startsWith("#90"));
    check(line.endsWith('\n') || line.endsWith('\r'));
    checkBlockValues(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CommBuffer blocks;
    CommBuffer answers;
    qint64 fed = 0;
    size_t at = 0;
    while (at < size) {
        const uint8_t control = data[at++];
        const size_t length = std::min<size_t>(1 + (control & 0x3f), size - at);
        const QByteArray read(reinterpret_cast<const char *>(data + at), int(length));
        at += length;
        fed += qint64(length);
        blocks.append(CommBuffer::Chunk(read));
        answers.append(CommBuffer::Chunk(read));

        QByteArray line;
        switch (control >> 6) {
        case 0:
            while (ReplyBufferReader::takeBlock(blocks, line))
                checkBlockLine(line);
            break;
        case 1:
            if (ReplyBufferReader::peekBlock(blocks, line)) {
                checkBlockLine(line);
                check(ReplyBufferReader::countFirstBlockValues(blocks) == countBlockValues(line));
            } else {
                check(ReplyBufferReader::countFirstBlockValues(blocks) == -1);
            }
            check(ReplyBufferReader::pruneBlocks(blocks, 2) >= 0);
            break;
        case 2: {
            const qint64 stamp = CommBuffer::nextStamp() - 2;
            const qint64 lastHeader = ReplyBufferReader::lastHeaderStamp(blocks);
            check(lastHeader < stamp + 2);
            // A header read after the stamp survives the drop.
            if (ReplyBufferReader::dropBlocksBefore(blocks, stamp))
                check(ReplyBufferReader::lastHeaderStamp(blocks) == lastHeader);
            QList<CommBuffer::Chunk> chunks = blocks.withChunks(
                [](QList<CommBuffer::Chunk> &all) { return all; });
            if (extractBlockLine(chunks, line))
                checkBlockValues(line);
            break;
        }
        default:
            break;
        }

        qint64 stamp = 0;
        for (;;) {
            const auto answer =
                ReplyBufferReader::takeAnswerLine(answers, line, stamp, answerLimit);
            if (answer == ReplyBufferReader::Answer::None)
                break;
            if (answer == ReplyBufferReader::Answer::Line)
                check(line.size() <= answerLimit && line.endsWith('\n'));
        }
        // What waits for a line end is never longer than a line may be.
        check(bufferedBytes(answers) <= answerLimit);
        check(bufferedBytes(blocks) <= fed);
    }
    // Whatever is left can only be the start of one block still arriving.
    QByteArray line;
    while (ReplyBufferReader::takeBlock(blocks, line))
        checkBlockLine(line);
    check(bufferedBytes(blocks) <= ReplyBufferReader::blockByteLimit());
    return 0;
}
