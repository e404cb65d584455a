#include "encodedtrace.h"

#include <algorithm>

EncodedTrace::EncodedTrace(const QVector<double> &values)
{
    // Two decimals, as the instrument sends them: at most 9 characters a value.
    m_text.reserve(values.size() * 9);
    m_starts.reserve(values.size() + 1);
    for (double value : values) {
        m_starts.append(m_text.size());
        m_text += QByteArray::number(value, 'f', 2);
        m_text += ',';
    }
    m_starts.append(m_text.size());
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
