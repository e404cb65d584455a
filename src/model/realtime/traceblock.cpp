#include "model/realtime/traceblock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int headerBytes = 11; // "#9" and nine length digits

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlankLine(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// False for a piece that is not a whole finite decimal number: a damaged
// value has no level to stand in for it ("inf" and "nan" are no levels either).
bool pieceValue(const char *begin, const char *end, double &value)
{
    // from_chars takes no leading "+", the instrument may send one.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Calls `take(begin, end)` for every non-empty trimmed piece of the values
// until it returns false; false when it did.
template <typename Take> bool forEachPiece(const QByteArray &line, Take &&take)
{
    // A line no longer than a header holds no values: read whole, the
    // header itself would become a point.
    if (line.size() < headerBytes)
        return true;
    const char *p = line.constData() + headerBytes;
    const char *end = line.constData() + line.size();
    while (p < end) {
        const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
        const char *pieceEnd = comma ? comma : end;
        const char *b = p;
        const char *e = pieceEnd;
        while (b < e && isBlankLine(*b))
            ++b;
        while (e > b && isBlankLine(e[-1]))
            --e;
        if (b < e && !take(b, e))
            return false;
        p = pieceEnd + 1;
    }
    return true;
}

} // namespace

bool extractBlockLine(const QList<CommBuffer::Chunk> &chunks, QByteArray &line)
{
    line.clear();
    bool inLine = false;
    for (int c = 0; c < chunks.size(); ++c) {
        const QByteArray &data = chunks.at(c).data;
        const char *bytes = data.constData();
        int from = 0;
        for (int i = 0; i < data.size(); ++i) {
            const char b = bytes[i];
            if (b == '#') {
                // A header before any line end: what came since its
                // predecessor was cut short.
                line.clear();
                inLine = true;
                from = i;
                continue;
            }
            if (!inLine || !isLineEnd(b))
                continue;
            line.append(bytes + from, i + 1 - from);
            // The other half of a two-byte line end, in this chunk or the next.
            const char pair = b == '\r' ? '\n' : '\r';
            if (i + 1 < data.size()) {
                if (bytes[i + 1] == pair)
                    line.append(pair);
            } else {
                for (int n = c + 1; n < chunks.size(); ++n) {
                    const QByteArray &next = chunks.at(n).data;
                    if (next.isEmpty())
                        continue;
                    if (next.at(0) == pair)
                        line.append(pair);
                    break;
                }
            }
            return true;
        }
        if (inLine)
            line.append(bytes + from, data.size() - from);
    }
    line.clear();
    return false;
}

QVector<double> parseBlockValues(const QByteArray &line)
{
    QVector<double> values;
    parseBlockValues(line, values);
    return values;
}

bool parseBlockValues(const QByteArray &line, QVector<double> &out)
{
    out.resize(0);
    // About nine bytes a value ("-123.45,"); growth covers shorter ones.
    out.reserve(line.size() / 8 + 1);
    const bool readable = forEachPiece(line, [&out](const char *b, const char *e) {
        double value = 0.0;
        if (!pieceValue(b, e, value))
            return false;
        out.append(value);
        return true;
    });
    if (!readable)
        out.resize(0);
    return readable;
}

int countBlockValues(const QByteArray &line)
{
    BlockValueCounter counter;
    counter.add(line.constData(), line.constData() + line.size());
    return counter.count();
}

void BlockValueCounter::add(const char *begin, const char *end)
{
    const int skipped = std::min(int(end - begin), headerBytes - m_headerSeen);
    m_headerSeen += skipped;
    const char *p = begin + skipped;
    while (p < end) {
        const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
        const char *pieceEnd = comma ? comma : end;
        // A value's first byte is rarely blank: the look ends there.
        for (; !m_pieceHasValue && p < pieceEnd; ++p)
            m_pieceHasValue = !isBlankLine(*p);
        if (!comma)
            return;
        if (m_pieceHasValue)
            ++m_count;
        m_pieceHasValue = false;
        p = comma + 1;
    }
}

int BlockValueCounter::count() const
{
    return m_count + (m_pieceHasValue ? 1 : 0);
}
