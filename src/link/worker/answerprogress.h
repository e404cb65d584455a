#pragma once

#include <QByteArray>
#include <QtGlobal>

// Tells whether bytes received for an awaited answer bring it closer to its
// end. A line end completes an answer. A "#9" block announces its length,
// often behind other answers on the same line ("801;#9000006404..."), so
// every byte up to that length is progress however slowly it trickles in.
// Bytes of a line that announces nothing and never ends are no answer: they
// must not keep a silent instrument from being suspected.
class AnswerProgress
{
public:
    // A block of trace values; the longest trace is far shorter. A block
    // announced longer is no answer of the instrument's.
    static constexpr qint64 longestBlockBytes = 64 * 1024 * 1024;

    // A new answer begins (a query or probe was written, or one was dropped).
    void restart();
    // Takes the bytes just received; true when they carry the answer on.
    bool take(const QByteArray &arrived);

private:
    // The announced end of the block, counted from the answer's first byte;
    // -1 while not known yet, 0 when the beginning announces none.
    qint64 announcedEnd() const;

    // The answer's first bytes, enough to hold what stands before a block
    // and its header.
    QByteArray head;
    qint64 received = 0;
    mutable qint64 knownEnd = -1;
};
