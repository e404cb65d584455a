/*
 * Finds, copies, counts and drops whole answers in a list of stamped byte chunks, where an answer
 * may start in one chunk and end in another. The helpers work on the bare chunk list: locateBlock
 * gives a block as a pair of chunk positions, and the offset helpers turn these into byte counts
 * from the front for trimming. Each method that takes a buffer does its search and its change in a
 * single withChunks call, so positions found stay good until they are used. Removing bytes makes
 * positions stale, hence data is copied or counted first and dropped last. Blocks end at CR, LF or
 * a pair of both, while answer lines and counted blocks end at LF alone.
 */
#include "model/realtime/replybufferreader.h"

#include "core/device/devicelimits.h"
#include "model/realtime/traceblock.h"

#include <QVector>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using Chunks = QList<CommBuffer::Chunk>;

// A byte's place as a chunk index and an index within that chunk; it goes stale as soon as bytes
// or chunks in front of it are removed.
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

// Each hit shortens the range for the next search, so the last one kept is the earliest of the
// three, and `end` comes back when none occurs.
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
    // Empty chunks are passed over, so one lying between two halves of a header or line end does
    // not part them. `where` is left alone when no byte follows.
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
    // Bytes that have not arrived read as 0, so a header cut off by the end of the buffer does not
    // count yet; keepableFrom holds on to such an end for a later call.
    if (nextByte(chunks, p, &next) != '9')
        return false;
    p = next;
    return nextByte(chunks, p, &next) == '0';
}

// The first complete block at or after `from`.
BlockSpan locateBlock(const Chunks &chunks, BytePos from = {0, 0})
{
    BlockSpan span;
    for (int c = from.chunk; c < chunks.size(); ++c) {
        const QByteArray &data = chunks.at(c).data;
        const char *begin = data.constData();
        const char *end = begin + data.size();
        const char *p = c == from.chunk ? begin + from.pos : begin;
        while (p < end) {
            // Until a header is found only "#" matters, so line ends and loose bytes in front of
            // it cannot end a block.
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
            // When the second half of the line end has not arrived, the block ends at the first
            // half. The late byte then stands in front of the next block and is passed over in the
            // search for "#".
            if (nextByte(chunks, here, &next) == pair)
                span.last = next;
            return span;
        }
    }
    return span;
}

// Offsets count bytes from the front of the chunk list.
qint64 offsetOf(const Chunks &chunks, BytePos at)
{
    // Walks the chunks in front of `at`: with chunks of 4 and 6 bytes, position 2 of the second
    // chunk is offset 6.
    qint64 offset = 0;
    for (int c = 0; c < at.chunk; ++c)
        offset += chunks.at(c).data.size();
    return offset + at.pos;
}

qint64 totalBytes(const Chunks &chunks)
{
    qint64 total = 0;
    for (const CommBuffer::Chunk &chunk : chunks)
        total += chunk.data.size();
    return total;
}

// A "#" or "#9" that ends the buffer may still become a header.
qint64 partialHeaderAtEnd(const Chunks &chunks, qint64 total)
{
    // The last two bytes are gathered from the back because they may lie in different chunks.
    QByteArray tail;
    for (int c = chunks.size() - 1; c >= 0 && tail.size() < 2; --c)
        tail.prepend(chunks.at(c).data.right(2 - tail.size()));
    if (tail.endsWith('#'))
        return total - 1;
    if (tail == "#9")
        return total - 2;
    return total;
}

// Where what may still become a block begins, `span` being the search that
// found no complete one: its last header while the block after it is within
// the limit, else a header still arriving at the very end; else the end.
qint64 keepableFrom(const Chunks &chunks, const BlockSpan &span, qint64 total)
{
    // Past the limit the header is given up with what follows it, else a block that never ends
    // would make the buffer grow without bound.
    if (span.start.isValid()) {
        const qint64 header = offsetOf(chunks, span.start);
        if (total - header <= ReplyBufferReader::blockByteLimit())
            return header;
    }
    return partialHeaderAtEnd(chunks, total);
}

// Appends the bytes [from, to) of `chunks` to `out`, each piece with the
// stamp of the chunk it came from.
void appendRange(Chunks &out, const Chunks &chunks, qint64 from, qint64 to)
{
    // With chunks of 4 and 6 bytes, the range [3, 8) gives the last byte of the first chunk and
    // the first four of the second, as two pieces with their own stamps.
    qint64 offset = 0;
    for (const CommBuffer::Chunk &chunk : chunks) {
        const qint64 size = chunk.data.size();
        const qint64 b = std::max(from, offset);
        const qint64 e = std::min(to, offset + size);
        if (b < e) {
            CommBuffer::Chunk piece = chunk;
            // A chunk that lies wholly in the range keeps its QByteArray, which Qt shares instead
            // of copying; only cut chunks cost a copy.
            if (e - b != size)
                piece.data = chunk.data.mid(int(b - offset), int(e - b));
            out.append(piece);
        }
        offset += size;
    }
}

// Keeps only the bytes [from, end) and returns how many went.
qint64 dropFront(Chunks &chunks, qint64 from, qint64 total)
{
    if (from <= 0)
        return 0;
    Chunks kept;
    appendRange(kept, chunks, from, total);
    chunks.swap(kept);
    return from;
}

QByteArray copySpan(const Chunks &chunks, const BlockSpan &span)
{
    QByteArray line;
    for (int c = span.start.chunk; c <= span.last.chunk; ++c) {
        const QByteArray &data = chunks.at(c).data;
        const int from = c == span.start.chunk ? span.start.pos : 0;
        const int to = c == span.last.chunk ? span.last.pos + 1 : data.size();
        // The usual cut from one chunk needs a single copy; only a block spread over several is
        // put together piece by piece.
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
    // A chunk used up to its last byte goes whole, so no empty chunk is left behind; otherwise the
    // rest stays under the chunk's old stamp.
    if (pos.pos + 1 >= first.data.size())
        chunks.removeFirst();
    else
        first.data.remove(0, pos.pos + 1);
}

} // namespace

int ReplyBufferReader::blockByteLimit()
{
    // "-123.456789," is about a dozen bytes; twice that per point, and never
    // less than a demodulated waveform needs.
    constexpr qint64 bytesPerPoint = 32;
    constexpr qint64 leastPoints = 65536;
    // With 65536 points the limit is 64 + 32 * 65536 = 2097216 bytes. The cap at half the int
    // range keeps the cast from overflowing for a larger point maximum.
    const qint64 points = std::max<qint64>(DeviceLimits::MAX_SWEEP_POINTS, leastPoints);
    return int(std::min<qint64>(64 + bytesPerPoint * points, std::numeric_limits<int>::max() / 2));
}

bool ReplyBufferReader::takeBlock(CommBuffer &buffer, QByteArray &line)
{
    return buffer.withChunks([&line](Chunks &chunks) {
        const BlockSpan span = locateBlock(chunks);
        if (!span.last.isValid()) {
            line.clear();
            const qint64 total = totalBytes(chunks);
            // Trimming on every failed search keeps junk from piling up and from being searched
            // again at the next call.
            dropFront(chunks, keepableFrom(chunks, span, total), total);
            return false;
        }
        // The copy must come before dropUpTo, which makes the positions in `span` stale.
        line = copySpan(chunks, span);
        dropUpTo(chunks, span.last);
        return true;
    });
}

qint64 ReplyBufferReader::pruneBlocks(CommBuffer &buffer, int keep)
{
    return buffer.withChunks([keep](Chunks &chunks) -> qint64 {
        const qint64 total = totalBytes(chunks);
        QVector<qint64> starts;
        qint64 blocksEnd = 0;
        BlockSpan span = locateBlock(chunks);
        // Leaves the loop with the failed search in `span`, whose start names an unfinished header
        // after the last complete block, if there is one; keepableFrom needs just that.
        while (span.last.isValid()) {
            starts.append(offsetOf(chunks, span.start));
            blocksEnd = offsetOf(chunks, span.last) + 1;
            // A block that ends its chunk continues the search at the next one; past the last
            // chunk locateBlock finds nothing and the loop ends.
            BytePos next{span.last.chunk, span.last.pos + 1};
            if (next.pos >= chunks.at(next.chunk).data.size())
                next = {next.chunk + 1, 0};
            span = locateBlock(chunks, next);
        }
        const qint64 tail = keepableFrom(chunks, span, total);
        // With blocks at offsets 0, 100 and 200 and `keep` 2, the first byte kept is 100; with no
        // more than `keep` blocks it is the start of the oldest.
        const qint64 first =
            starts.size() > keep ? starts.at(starts.size() - keep) : starts.value(0, tail);
        if (keep <= 0 || starts.isEmpty())
            return dropFront(chunks, tail, total);
        // Nothing lies in front of, or between, the parts to keep, so the list need not be
        // rebuilt.
        if (first == 0 && tail == blocksEnd)
            return 0;
        Chunks kept;
        // Two ranges are kept, the newest blocks and the unfinished tail; what lies between
        // blocksEnd and `tail` can no longer become a block and goes.
        appendRange(kept, chunks, first, blocksEnd);
        appendRange(kept, chunks, tail, total);
        chunks.swap(kept);
        // Total less both kept ranges: with first 100, blocksEnd 300, tail 310 and total 350, 200
        // and 40 bytes stay and 110 are reported as dropped.
        return total - (blocksEnd - first) - (total - tail);
    });
}

bool ReplyBufferReader::peekBlock(CommBuffer &buffer, QByteArray &line)
{
    return buffer.withChunks([&line](Chunks &chunks) {
        const BlockSpan span = locateBlock(chunks);
        // Unlike takeBlock, a failed look trims nothing.
        if (!span.last.isValid()) {
            line.clear();
            return false;
        }
        line = copySpan(chunks, span);
        return true;
    });
}

int ReplyBufferReader::countFirstBlockValues(CommBuffer &buffer)
{
    return buffer.withChunks([](Chunks &chunks) {
        const BlockSpan span = locateBlock(chunks);
        if (!span.last.isValid())
            return -1;
        // The counter carries its state from chunk to chunk, so a value split as "-1" and "2.5,"
        // counts once and the block need not be joined. It skips the 11 header bytes and checks no
        // number, so a damaged value counts too.
        BlockValueCounter counter;
        for (int c = span.start.chunk; c <= span.last.chunk; ++c) {
            const char *data = chunks.at(c).data.constData();
            const int from = c == span.start.chunk ? span.start.pos : 0;
            const int to = c == span.last.chunk ? span.last.pos + 1 : chunks.at(c).data.size();
            counter.add(data + from, data + to);
        }
        return counter.count();
    });
}

ReplyBufferReader::Answer ReplyBufferReader::takeAnswerLine(CommBuffer &buffer, QByteArray &text,
                                                           qint64 &stamp, int maxLength)
{
    return buffer.withChunks([&text, &stamp, maxLength](Chunks &chunks) {
        qint64 length = 0;
        bool overlong = false;
        for (int c = 0; c < chunks.size(); ++c) {
            const QByteArray &data = chunks.at(c).data;
            // Past the limit the line is dropped whatever follows: only its
            // end is still looked for, and the bytes looked at go.
            const char *lf = static_cast<const char *>(
                std::memchr(data.constData(), '\n', size_t(data.size())));
            if (!lf) {
                length += data.size();
                // `length` is the part of the line in the chunks passed so far; once it exceeds
                // the limit, no line end to come can make the line acceptable.
                if (length > maxLength)
                    overlong = true;
                continue;
            }
            const int at = int(lf - data.constData());
            // The LF counts towards the limit: with 4 bytes passed and the LF at index 2 the line
            // is 7 bytes long. When it is too long, `text` and `stamp` stay as they were.
            if (overlong || length + at + 1 > maxLength) {
                dropUpTo(chunks, {c, at});
                return Answer::Overlong;
            }
            text.clear();
            text.reserve(int(length) + at + 1);
            // The chunks in front of `c` hold no LF, so they belong to this line whole.
            for (int k = 0; k < c; ++k)
                text.append(chunks.at(k).data);
            text.append(data.constData(), at + 1);
            stamp = chunks.at(c).ts;
            dropUpTo(chunks, {c, at});
            return Answer::Line;
        }
        if (!overlong)
            return Answer::None;
        // Clearing here bounds the buffer while a runaway line is still arriving. The next call
        // has no memory of it, which is why the caller is told that the line is unfinished.
        chunks.clear();
        return Answer::OverlongUnfinished;
    });
}

ReplyBufferReader::CountedBlock ReplyBufferReader::takeCountedBlock(
    CommBuffer &buffer, int &count, qint64 &stamp, QList<CommBuffer::Chunk> &block)
{
    // A count is a few digits; what runs on longer before the block is no count.
    constexpr int longestCount = 32;
    return buffer.withChunks([&](Chunks &chunks) {
        BytePos lineEnd;
        qint64 total = 0;
        // The line end is sought first, so an answer still arriving is left untouched. Without
        // one, `total` covers the whole buffer and can be held against the limit.
        for (int c = 0; c < chunks.size() && !lineEnd.isValid(); ++c) {
            const QByteArray &data = chunks.at(c).data;
            if (const void *lf = std::memchr(data.constData(), '\n', size_t(data.size())))
                lineEnd = {c, int(static_cast<const char *>(lf) - data.constData())};
            total += data.size();
        }
        if (!lineEnd.isValid()) {
            if (total <= blockByteLimit())
                return CountedBlock::None;
            chunks.clear();
            return CountedBlock::Unreadable;
        }
        // The bytes in front of the block's "#", within the line.
        QByteArray prefix;
        BytePos hash;
        qint64 prefixStamp = 0;
        // The bound on the prefix stops a line without "#" from being gathered whole just to be
        // refused.
        for (int c = 0; c <= lineEnd.chunk && !hash.isValid() && prefix.size() <= longestCount;
             ++c) {
            const QByteArray &data = chunks.at(c).data;
            const int end = c == lineEnd.chunk ? lineEnd.pos : data.size();
            const int at = data.left(end).indexOf('#');
            prefix += data.left(at >= 0 ? at : end);
            if (at >= 0)
                hash = {c, at};
            // The first chunk to complete the separator gives the stamp, even if the block's "#"
            // comes in a later one; 0 means not set yet.
            if (prefix.contains(';') && prefixStamp == 0)
                prefixStamp = chunks.at(c).ts;
        }
        const QByteArray text = prefix.trimmed();
        bool ok = false;
        // "400;" gives 400. Without the separator `ok` stays false, so a bare block or a lone
        // number is refused below.
        const int value =
            text.endsWith(';') ? text.left(text.size() - 1).trimmed().toInt(&ok) : 0;
        // Dropping through the line end puts the next call at the start of the next answer, so one
        // bad answer does not spoil those behind it.
        if (!hash.isValid() || !ok || !headerAt(chunks, hash)) {
            dropUpTo(chunks, lineEnd);
            return CountedBlock::Unreadable;
        }
        count = value;
        stamp = prefixStamp;
        block.clear();
        for (int c = hash.chunk; c <= lineEnd.chunk; ++c) {
            CommBuffer::Chunk piece = chunks.at(c);
            const int from = c == hash.chunk ? hash.pos : 0;
            const int to = c == lineEnd.chunk ? lineEnd.pos + 1 : piece.data.size();
            // Only the first and last chunk can need cutting; the others pass on their bytes
            // shared, each with its own stamp.
            if (from != 0 || to != piece.data.size())
                piece.data = piece.data.mid(from, to - from);
            block.append(piece);
        }
        dropUpTo(chunks, lineEnd);
        return CountedBlock::Taken;
    });
}

qint64 ReplyBufferReader::firstStamp(CommBuffer &buffer)
{
    return buffer.withChunks(
        [](Chunks &chunks) { return chunks.isEmpty() ? qint64(0) : chunks.first().ts; });
}

qint64 ReplyBufferReader::lastHeaderStamp(CommBuffer &buffer)
{
    return buffer.withChunks([](Chunks &chunks) {
        for (int c = chunks.size() - 1; c >= 0; --c) {
            const QByteArray &data = chunks.at(c).data;
            // The search goes backwards past any "#" that starts no header. At index 0 it must
            // stop by hand, since lastIndexOf takes a start of -1 as the last byte and would begin
            // again.
            for (int i = data.lastIndexOf('#'); i >= 0;
                 i = i > 0 ? data.lastIndexOf('#', i - 1) : -1) {
                if (headerAt(chunks, {c, i}))
                    return chunks.at(c).ts;
            }
        }
        return qint64(-1);
    });
}

bool ReplyBufferReader::dropBlocksBefore(CommBuffer &buffer, qint64 stamp)
{
    return buffer.withChunks([stamp](Chunks &chunks) {
        for (int c = 0; c < chunks.size(); ++c) {
            // Chunks with exactly `stamp` are passed over too, so giving the result of
            // lastHeaderStamp leaves only headers that begin in later-stamped chunks.
            if (chunks.at(c).ts <= stamp)
                continue;
            const QByteArray &data = chunks.at(c).data;
            for (int i = data.indexOf('#'); i >= 0; i = data.indexOf('#', i + 1)) {
                if (!headerAt(chunks, {c, i}))
                    continue;
                // Whole chunks go, including newer ones without a header. The header's own chunk
                // stays uncut, so bytes in front of its "#" remain for the block search to pass
                // over.
                for (int k = 0; k < c; ++k)
                    chunks.removeFirst();
                return true;
            }
        }
        return false;
    });
}
