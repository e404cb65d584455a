#pragma once

#include "link/records/commbuffer.h"

#include <QByteArray>

// Reads whole answers out of a realtime stream's reply buffer while the link
// thread keeps appending to it. A chunk is one transport read, not one answer:
// headers, values and line ends may be split between chunks, and a retried
// read may leave the start of an answer that never ended. Every operation is
// one step under the buffer's mutex.
class ReplyBufferReader
{
public:
    // Takes the first complete "#90" block out of the buffer: the line from
    // its "#" through its line end (see extractBlockLine). Chunks in front of
    // the block go with it; bytes after its line end stay. A header followed
    // by another header before any line end was cut short and is skipped.
    // Without a complete block the buffer keeps only what may still be
    // completed: the last header and what follows it, while that is within
    // blockByteLimit(), or a "#" or "#9" at the very end. The result is false.
    static bool takeBlock(CommBuffer &buffer, QByteArray &line);
    // The first complete block, left in the buffer.
    static bool peekBlock(CommBuffer &buffer, QByteArray &line);
    // The number of values of the first complete block, counted where it
    // lies and left in the buffer; -1 without a complete block.
    static int countFirstBlockValues(CommBuffer &buffer);

    enum class Answer
    {
        None,     // no line end yet, nothing taken
        Line,     // `text` holds one answer line
        Overlong, // a line longer than allowed was dropped through its line end
        // A line already longer than allowed and not yet ended was dropped;
        // the next line taken is that line's rest.
        OverlongUnfinished
    };
    // Takes one answer line: everything up to and including the first LF,
    // across chunks; `stamp` is that of the chunk the line ended in. A line
    // longer than `maxLength` bytes is dropped, never copied; no byte is
    // looked at twice beyond the first `maxLength` of a line still arriving.
    static Answer takeAnswerLine(CommBuffer &buffer, QByteArray &text, qint64 &stamp,
                                 int maxLength);

    enum class CountedBlock
    {
        None,      // the answer has not ended yet: nothing taken
        Taken,     // `count`, `stamp` and `block` hold the answer
        Unreadable // an answer that is no count and block went, through its line end
    };
    // Takes the first answer to a point count and a block asked for in one
    // message: "400;#9...\n", the count, the separator, the block. `count`
    // gets the count, `stamp` the stamp of the chunk it came in, `block` the
    // chunks from the block's "#" through the line end, moved, not copied.
    // An answer still without its line end longer than blockByteLimit() can
    // never be used and goes whole.
    static CountedBlock takeCountedBlock(CommBuffer &buffer, int &count, qint64 &stamp,
                                         QList<CommBuffer::Chunk> &block);

    // The longest block line kept while its line end has not come: room for
    // the most sweep points the device allows.
    static int blockByteLimit();
    // Keeps at most `keep` complete blocks, the newest, and after them what
    // takeBlock would keep of an unfinished one; the rest is dropped. Returns
    // the number of bytes dropped.
    static qint64 pruneBlocks(CommBuffer &buffer, int keep);

    // The stamp of the first chunk; 0 for an empty buffer.
    static qint64 firstStamp(CommBuffer &buffer);
    // The stamp of the chunk in which the last block header of the buffer
    // begins (its "9" and "0" may have come later); -1 without a header.
    static qint64 lastHeaderStamp(CommBuffer &buffer);
    // Drops every chunk in front of the first block header that arrived after
    // `stamp`; true when there is such a header. Nothing changes otherwise.
    static bool dropBlocksBefore(CommBuffer &buffer, qint64 stamp);
};
