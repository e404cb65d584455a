#include "model/realtime/replybufferreader.h"

#include "model/realtime/traceblock.h"

#include <cstring>

namespace {

using Chunks = QList<CommBuffer::Chunk>;

struct BytePos
{
    int chunk = -1;
    int pos = -1;
    bool isValid() const { return chunk >= 0; }
};

// Where the first complete block lies: `start` at its "#", `last` at the
// last byte of its line end. With no complete block, `last` stays invalid and
// `start` names the last header seen, if any.
struct BlockSpan
{
    BytePos start;
    BytePos last;
};

const char *findFirstOf3(const char *p, const char *end, char a, char b, char c)
{
    const char *found = end;
    for (char wanted : {a, b, c}) {
        if (const void *hit = std::memchr(p, wanted, size_t(found - p)))
            found = static_cast<const char *>(hit);
    }
    return found;
}

// The byte after `at`, across chunk boundaries; 0 when there is none.
char nextByte(const Chunks &chunks, BytePos at, BytePos *where)
{
    if (at.pos + 1 < chunks.at(at.chunk).data.size()) {
        *where = {at.chunk, at.pos + 1};
        return chunks.at(at.chunk).data.at(at.pos + 1);
    }
    for (int c = at.chunk + 1; c < chunks.size(); ++c) {
        if (!chunks.at(c).data.isEmpty()) {
            *where = {c, 0};
            return chunks.at(c).data.at(0);
        }
    }
    return 0;
}

// True when "#90" starts at `hash` (the "9" and "0" may lie in later chunks).
bool headerAt(const Chunks &chunks, BytePos hash)
{
    BytePos p = hash;
    BytePos next;
    if (nextByte(chunks, p, &next) != '9')
        return false;
    p = next;
    return nextByte(chunks, p, &next) == '0';
}

BlockSpan locateBlock(const Chunks &chunks, int fromChunk = 0)
{
    BlockSpan span;
    for (int c = fromChunk; c < chunks.size(); ++c) {
        const QByteArray &data = chunks.at(c).data;
        const char *begin = data.constData();
        const char *end = begin + data.size();
        const char *p = begin;
        while (p < end) {
            if (!span.start.isValid()) {
                p = static_cast<const char *>(std::memchr(p, '#', size_t(end - p)));
                if (!p)
                    break;
                if (headerAt(chunks, {c, int(p - begin)}))
                    span.start = {c, int(p - begin)};
                ++p;
                continue;
            }
            p = findFirstOf3(p, end, '#', '\r', '\n');
            if (p == end)
                break;
            const BytePos here{c, int(p - begin)};
            if (*p == '#') {
                // Another header before a line end: the block before it was
                // cut short and is passed over.
                if (headerAt(chunks, here))
                    span.start = here;
                ++p;
                continue;
            }
            span.last = here;
            BytePos next;
            const char pair = *p == '\r' ? '\n' : '\r';
            if (nextByte(chunks, here, &next) == pair)
                span.last = next;
            return span;
        }
    }
    return span;
}

QByteArray copySpan(const Chunks &chunks, const BlockSpan &span)
{
    QByteArray line;
    for (int c = span.start.chunk; c <= span.last.chunk; ++c) {
        const QByteArray &data = chunks.at(c).data;
        const int from = c == span.start.chunk ? span.start.pos : 0;
        const int to = c == span.last.chunk ? span.last.pos + 1 : data.size();
        if (c == span.start.chunk && c == span.last.chunk)
            return data.mid(from, to - from);
        line.append(data.constData() + from, to - from);
    }
    return line;
}

// Removes everything up to and including `pos`.
void dropUpTo(Chunks &chunks, BytePos pos)
{
    for (int c = 0; c < pos.chunk; ++c)
        chunks.removeFirst();
    CommBuffer::Chunk &first = chunks.first();
    if (pos.pos + 1 >= first.data.size())
        chunks.removeFirst();
    else
        first.data.remove(0, pos.pos + 1);
}

} // namespace

bool ReplyBufferReader::takeBlock(CommBuffer &buffer, QByteArray &line)
{
    return buffer.withChunks([&line](Chunks &chunks) {
        const BlockSpan span = locateBlock(chunks);
        if (!span.last.isValid()) {
            line.clear();
            // What lies in front of the last header can never become a block;
            // from that header on it may still be completed.
            const int keepFrom = span.start.isValid() ? span.start.chunk : chunks.size() - 1;
            for (int c = 0; c < keepFrom; ++c)
                chunks.removeFirst();
            return false;
        }
        line = copySpan(chunks, span);
        dropUpTo(chunks, span.last);
        return true;
    });
}

bool ReplyBufferReader::peekBlock(CommBuffer &buffer, QByteArray &line)
{
    return buffer.withChunks([&line](Chunks &chunks) {
        const BlockSpan span = locateBlock(chunks);
        if (!span.last.isValid()) {
            line.clear();
            return false;
        }
        line = copySpan(chunks, span);
        return true;
    });
}

bool ReplyBufferReader::takeAnswerLine(CommBuffer &buffer, QByteArray &text, qint64 &stamp)
{
    return buffer.withChunks([&text, &stamp](Chunks &chunks) {
        for (int c = 0; c < chunks.size(); ++c) {
            const int lf = chunks.at(c).data.indexOf('\n');
            if (lf < 0)
                continue;
            text.clear();
            for (int k = 0; k < c; ++k)
                text.append(chunks.at(k).data);
            text.append(chunks.at(c).data.constData(), lf + 1);
            stamp = chunks.at(c).ts;
            dropUpTo(chunks, {c, lf});
            return true;
        }
        return false;
    });
}

qint64 ReplyBufferReader::firstStamp(CommBuffer &buffer)
{
    return buffer.withChunks(
        [](Chunks &chunks) { return chunks.isEmpty() ? qint64(0) : chunks.first().ts; });
}

bool ReplyBufferReader::dropBlocksBefore(CommBuffer &buffer, qint64 stamp)
{
    return buffer.withChunks([stamp](Chunks &chunks) {
        for (int c = 0; c < chunks.size(); ++c) {
            if (chunks.at(c).ts <= stamp)
                continue;
            const QByteArray &data = chunks.at(c).data;
            for (int i = data.indexOf('#'); i >= 0; i = data.indexOf('#', i + 1)) {
                if (!headerAt(chunks, {c, i}))
                    continue;
                for (int k = 0; k < c; ++k)
                    chunks.removeFirst();
                return true;
            }
        }
        return false;
    });
}
