/*
 * Splits typed texts into a number and a unit, and scales numbers by powers of a thousand.
 * parseThousandsScaled first tries the text as a plain number and only then hands it to
 * parseUnitSuffix, which picks the unit by its letters and converts what is left. The caller's
 * unit list sets the priority, since the first passing entry is taken. Results are written through
 * pointers only on success.
 */
#include "core/unittext.h"

#include "core/texthelpers.h"

#include <cmath>

const QString &UnitText::numberPattern()
{
    static const QString pattern = QStringLiteral("\\s*-?\\d+\\.?\\d*([Ee][+-]?\\d+)?\\s*");
    return pattern;
}

// Counts the blanks around the number too: "10 dBm" gives 3, so the unit starts right at the
// returned index. A text that does not begin with a number gives -1, hence the anchored match.
int UnitText::leadingNumberLength(const QString &text)
{
    // QRegularExpression is reentrant: one shared const matcher serves every thread.
    // Unicode blanks and digits, so a full-width space typed before the number
    // counts as a blank, as QString::toDouble and trimmed() take it.
    static const QRegularExpression re(numberPattern(),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m =
        re.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    return m.hasMatch() ? m.capturedLength(0) : -1;
}

// The position is the scale: each step to the right is a factor of 1000, and the blank at index 8
// stands for no prefix, so "m" is at 7 and "k" at 9.
const QString &UnitText::siPrefixes()
{
    static const QString prefixes = QStringLiteral("yzafpnum kMGTPEZY");
    return prefixes;
}

const QString &UnitText::decibelUnit()
{
    static const QString unit = QStringLiteral("dB");
    return unit;
}

bool UnitText::toPlainNumber(const QString &text, double *number)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // "nan" and "inf" read as numbers; no setting can hold them.
    if (!ok || !std::isfinite(v))
        return false;
    *number = v;
    return true;
}

QString UnitText::strippedZeros(QString text)
{
    stripTrailingZeros(text);
    return text;
}

bool UnitText::parseUnitSuffix(const QString &text, const QVector<Unit> &walk, Match match,
                               int *key, double *number)
{
    const QString upper = text.toUpper();
    const QString letters = lettersOf(upper);
    // Order matters: the first name that passes decides, even if the number then fails. A text
    // without letters passes at the first entry.
    for (const Unit &unit : walk) {
        const QString name = unit.name.toUpper();
        const bool passes =
            match == Match::Contains ? name.contains(letters) : name.startsWith(letters);
        if (!passes)
            continue;
        QString rest = upper;
        // Removes the letters only as one run; letters split by digits, as in "1k2Hz", stay in the
        // rest and make the number fail.
        if (!letters.isEmpty())
            rest.remove(letters);
        double v = 0;
        if (!toPlainNumber(rest.trimmed(), &v))
            return false;
        *key = unit.key;
        *number = v;
        return true;
    }
    return false;
}

// Unit 2 gives 1e6, unit -1 gives 0.001.
double UnitText::thousandsFactor(int unit)
{
    return std::pow(10.0, 3 * unit);
}

bool UnitText::parseThousandsScaled(const QString &text, int defaultUnit, const QVector<Unit> &walk,
                                    double *value)
{
    if (text.isEmpty())
        return false;
    double number = 0;
    // Must come before the suffix search, which would take the "e" of "1e3" for a unit letter.
    // With defaultUnit 1, "2.5" becomes 2500.
    if (toPlainNumber(text, &number)) {
        *value = number * thousandsFactor(defaultUnit);
        return true;
    }
    int key = 0;
    if (!parseUnitSuffix(text, walk, Match::StartsWith, &key, &number))
        return false;
    *value = number * thousandsFactor(key);
    return true;
}
