/*
 * Turns a version text into a list of digit strings and compares two such lists from the left
 * until a part differs. Keeping the parts as text avoids integer overflow for long numbers.
 */
#include "hub/probe/firmwareversion.h"

namespace {
QString leadingNumber(const QString &part)
{
    int end = 0;
    // isDigit() also accepts digits of other scripts, hence the ASCII limit.
    while (end < part.size() && part.at(end).isDigit() && part.at(end).unicode() < 128)
        ++end;
    int begin = 0;
    while (begin < end && part.at(begin) == QLatin1Char('0'))
        ++begin;
    // "016" and "16b3" both give "16"; "0" and "beta" give an empty string, which keeps its place
    // in the list.
    return part.mid(begin, end - begin);
}

// Digit strings without leading zeros: the longer is the larger number.
int compareNumbers(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // At equal length, character order is numeric order.
    return a.compare(b);
}
} // namespace

FirmwareVersion::FirmwareVersion(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('V'), Qt::CaseInsensitive))
        trimmed.remove(0, 1);
    const QStringList split = trimmed.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (const QString &part : split)
        parts.append(leadingNumber(part));
}

int FirmwareVersion::compare(const FirmwareVersion &other) const
{
    const int count = qMax(parts.size(), other.parts.size());
    for (int i = 0; i < count; ++i) {
        // value() gives an empty string past the end of a list, so "V1.0" equals "V1".
        const int order = compareNumbers(parts.value(i), other.parts.value(i));
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}
