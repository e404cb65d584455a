#include "link/worker/answerprogress.h"

namespace {

// Answers on the line ahead of a block are short numbers ("801;"); a "#"
// further in is part of a line that is no block answer.
constexpr int headBytes = 64;
// CR LF after the block's data.
constexpr int lineEndBytes = 2;

bool isAnswerAheadOfBlock(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
           c == ',' || c == ';' || c == ' ' || c == '\r';
}

} // namespace

void AnswerProgress::restart()
{
    head.clear();
    received = 0;
    knownEnd = -1;
}

bool AnswerProgress::take(const QByteArray &arrived)
{
    const int lf = arrived.lastIndexOf('\n');
    if (lf >= 0) {
        // What follows the line end is the beginning of the next answer.
        restart();
        if (lf + 1 < arrived.size())
            take(arrived.mid(lf + 1));
        return true;
    }
    if (head.size() < headBytes)
        head.append(arrived.left(headBytes - head.size()));
    received += arrived.size();
    const qint64 end = announcedEnd();
    // A header still coming in is progress while it stays short.
    if (end < 0)
        return received <= headBytes;
    return end > 0 && received <= end;
}

qint64 AnswerProgress::announcedEnd() const
{
    if (knownEnd >= 0)
        return knownEnd;
    const int hash = head.indexOf('#');
    // Only short answers stand ahead of a block: bytes of anything else
    // make the line no block answer.
    const QByteArray ahead = hash < 0 ? head : head.left(hash);
    for (const char c : ahead) {
        if (!isAnswerAheadOfBlock(c))
            return knownEnd = 0;
    }
    if (hash < 0)
        return head.size() >= headBytes ? (knownEnd = 0) : -1;
    if (hash + 1 >= head.size())
        return -1;
    const char digits = head.at(hash + 1);
    if (digits < '1' || digits > '9')
        return knownEnd = 0;
    const int count = digits - '0';
    const int dataStart = hash + 2 + count;
    if (head.size() < dataStart)
        return head.size() >= headBytes ? (knownEnd = 0) : -1;
    bool ok = false;
    const qint64 length = head.mid(hash + 2, count).toLongLong(&ok);
    if (!ok || length < 0 || length > longestBlockBytes)
        return knownEnd = 0;
    return knownEnd = dataStart + length + lineEndBytes;
}
