#include "encodedtrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A level with two decimals, as the instrument writes it: rounded to the
// nearest, a tie away from zero, no sign on zero. The system's conversion
// gives the same text except at an exact tie (a multiple of 1/8 between two
// hundredths, which it rounds to even) and at zero; those, and values that
// are no number, take the slower general conversion.
void appendLevel(QByteArray &out, double value)
{
    const double eighths = value * 8;
    const bool tie = std::floor(eighths) == eighths && std::fmod(eighths, 2.0) != 0;
    if (!std::isfinite(value) || value == 0 || tie) {
        out += QByteArray::number(value, 'f', 2);
        return;
    }
    char text[400];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    out.append(text, int(end.ptr - text));
}

} // namespace

EncodedTrace::EncodedTrace(const QVector<double> &values)
{
    extendTo(values, values.size());
}

void EncodedTrace::extendTo(const QVector<double> &values, int count)
{
    count = std::min(count, values.size());
    if (count <= size())
        return;
    // Two decimals, as the instrument sends them: at most 9 characters a value.
    m_text.reserve(values.size() * 9);
    m_starts.reserve(values.size() + 1);
    for (int i = size(); i < count; ++i) {
        appendLevel(m_text, values.at(i));
        m_text += ',';
        m_starts.append(m_text.size());
    }
}

void EncodedTrace::appendRange(QByteArray &out, int from, int to) const
{
    from = std::clamp(from, 0, size());
    to = std::clamp(to, from, size());
    if (from == to)
        return;
    const int begin = m_starts.at(from);
    // The comma after the range's last value is left out.
    out.append(m_text.constData() + begin, m_starts.at(to) - begin - 1);
}
