/*
 * Picks letters, numbers and frequencies out of texts and reformats digit strings. extractInt and
 * extractDouble convert whatever extractNumber finds. Functions that take a non-const reference
 * edit the caller's string in place, and lettersOnly and removeLowercase return the edited text as
 * well. The patterns are function-local statics, built on first use and shared by later calls.
 */
#include "core/util/texthelpers.h"

#include <QRegularExpression>

QString lettersOf(const QString &text)
{
    QString letters;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // ASCII is tested by range and the rest by Unicode category. The loop sees single UTF-16
        // units, so a letter stored as a surrogate pair is dropped.
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
            (code >= 128 && c.isLetter()))
            letters.append(c);
    }
    return letters;
}

QString lettersOnly(QString &text)
{
    static const QRegularExpression nonLetter(QStringLiteral("[^a-zA-Z]"));
    text.replace(nonLetter, QString());
    return text;
}

QString removeLowercase(QString &text)
{
    static const QRegularExpression lowercase(QStringLiteral("[a-z]"));
    text.replace(lowercase, QString());
    return text;
}

QString extractNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(\\.\\d+)?"));
    // Without a match this is an empty text, which the converting functions turn into 0.
    return number.match(text).captured(0);
}

int extractInt(const QString &text)
{
    return extractNumber(text).toInt(nullptr, 10);
}

double extractDouble(const QString &text)
{
    return extractNumber(text).toDouble();
}

bool extractFrequencyText(const QString &text, QString &out)
{
    // Unicode character classes: a no-break space between number and unit
    // counts as white space, and so do other Unicode blanks.
    static const QRegularExpression frequency(
        QStringLiteral("\\s*-?\\d+\\.?\\d*([Ee][+-]?\\d+)?\\s*[GMK]?Hz"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression whiteSpace(QStringLiteral("\\s{1,}"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = frequency.match(text);
    if (!match.hasMatch())
        return false;
    // The pattern takes in leading blanks, so they are trimmed before the inner runs are
    // shortened.
    out = match.captured(0).trimmed().replace(whiteSpace, QStringLiteral(" "));
    return true;
}

void stripTrailingZeros(QString &text)
{
    // Zeros of a whole number carry value: "100" must stay as it is.
    if (!text.contains(QLatin1Char('.')))
        return;
    int mantissaEnd = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (mantissaEnd < 0)
        mantissaEnd = text.size();
    // In "1.50e+10" the mantissa ends at 4 and end drops to 3, so one character is removed and the
    // exponent's own zero is kept.
    int end = mantissaEnd;
    while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    // With "12.000" the loop stops at the point, which then goes too.
    if (end > 0 && text.at(end - 1) == QLatin1Char('.'))
        --end;
    text.remove(end, mantissaEnd - end);
}

void stripLeadingZeros(QString &text)
{
    int count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char('0'))
        ++count;
    text.remove(0, count);
}

void groupDigits(QString &text, int group)
{
    if (text.isEmpty() || group < 1)
        return;
    const bool negative = text.startsWith(QLatin1Char('-'));
    // Old blanks and the sign must go before positions are counted, or they would take up places
    // in a group.
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('-'));
    int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = text.size();
    // Inserting right of the point first leaves its index valid for the second loop. The extra 1
    // in the step skips the blank just inserted.
    for (int pos = point + group + 1; pos < text.size(); pos += group + 1)
        text.insert(pos, QLatin1Char(' '));
    // Runs from right to left, so an insertion does not shift the positions still to come.
    // Stopping above 0 avoids a leading blank: "123456" gives "123 456".
    for (int pos = point - group; pos > 0; pos -= group)
        text.insert(pos, QLatin1Char(' '));
    if (negative)
        text.prepend(QLatin1Char('-'));
}

QString lineBreakAfter(const QString &text, int n)
{
    // With n equal to the length, the break is appended at the end.
    if (n < 0 || text.size() < n)
        return text;
    QString copy = text;
    copy.insert(n, QLatin1Char('\n'));
    return copy;
}

bool readReplyInt(const QString &reply, int *value)
{
    bool ok = false;
    *value = reply.trimmed().toInt(&ok, 10);
    return ok;
}
