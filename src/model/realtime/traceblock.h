#pragma once

#include "link/records/commbuffer.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// Trace data come as IEEE 488.2 definite-length blocks: "#9", nine length
// digits, comma-separated ASCII values, a line end. The length digits are not
// trusted; the values end at the first CR or LF after the "#".

// The text from the "#" through its line end (CR, LF, CR LF or LF CR), across
// chunk boundaries. A "#" met before the line end starts the line afresh: a
// block cut short by a retried read is followed by the whole one, and only
// that one is returned. False and an empty line when no line end follows a "#".
bool extractBlockLine(const QList<CommBuffer::Chunk> &chunks, QByteArray &line);

// The values of a block line: the first 11 bytes (header) are dropped, the
// rest is split at ",", blanks, tabs, CR and LF are trimmed and empty pieces
// are skipped. A line of 10 bytes or fewer has no values. One piece that is no
// finite decimal number makes the whole block unreadable: no values at all,
// since any stand-in would be drawn as a level the instrument never measured.
QVector<double> parseBlockValues(const QByteArray &line);
// The same into `out` (cleared first), reusing its storage; false, and `out`
// empty, when the block is unreadable.
bool parseBlockValues(const QByteArray &line, QVector<double> &out);

// The number of pieces parseBlockValues would read (its values when readable).
int countBlockValues(const QByteArray &line);

// Counts the values of a block line handed over in consecutive pieces, as
// countBlockValues counts the whole line: a block is counted where it lies,
// across the reads it came in, without being copied into one line first.
class BlockValueCounter
{
public:
    // The next bytes of the line, from its "#" on.
    void add(const char *begin, const char *end);
    // The values of the bytes added so far.
    int count() const;

private:
    int m_headerSeen = 0; // header bytes passed over so far
    int m_count = 0;
    bool m_pieceHasValue = false; // the piece since the last "," is not blank
};
