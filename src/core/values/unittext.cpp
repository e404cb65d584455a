/*
 * Reads numbers with unit suffixes and holds the unit arithmetic that the value types share.
 * Parsing tries QuickNumberReader first, falls back to QString's conversion, and only then
 * separates letters from digits. A unit is found by walking a list in order, and the first match
 * wins, so the order of the list is part of the result. The parsers write their outputs only on
 * success, so a caller's values survive a failed read.
 */
#include "core/values/unittext.h"

#include "core/util/texthelpers.h"
#include "core/values/quicknumberreader.h"

#include <cmath>

const QString &UnitText::numberPattern()
{
    // A digit must come before the decimal point, so ".5" and "+5" do not match. An exponent
    // counts only with digits after the E.
    static const QString pattern = QStringLiteral("\\s*-?\\d+\\.?\\d*([Ee][+-]?\\d+)?\\s*");
    return pattern;
}

int UnitText::leadingNumberLength(const QString &text)
{
    // QRegularExpression is reentrant: one shared const matcher serves every thread.
    // Unicode blanks and digits, so a full-width space typed before the number
    // counts as a blank, as QString::toDouble and trimmed() take it.
    static const QRegularExpression re(numberPattern(),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m =
        re.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    // Blanks around the number are included: "12.5 MHz" gives 5. No number at the start gives -1,
    // as 0 would look like a length.
    return m.hasMatch() ? m.capturedLength(0) : -1;
}

const QString &UnitText::siPrefixes()
{
    // Neighbours are a factor of 1000 apart, and the blank at index 8 holds the place of no
    // prefix. Inserting a character would shift every index after it.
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
    QuickNumberReader quick;
    if (quick.read(text) && quick.upperLetters().isEmpty()) {
        *number = quick.number();
        return true;
    }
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

QString UnitText::decimalText(const QVariant &value, int exponent, bool trimZeros)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    QString text(QLatin1String(""));
    // The exponent is that of the last digit shown: -3 gives three decimals, while 0 and above
    // give none.
    if (ok)
        text = QString::number(v, 'f', qMax(0, -exponent));
    if (trimZeros)
        stripTrailingZeros(text);
    return text;
}

namespace {

bool startsWith(QStringView text, QStringView part)
{
    // An empty part passes as well, so a text without letters matches the first unit of any walk.
    return part.size() <= text.size() && text.left(part.size()) == part;
}

bool contains(QStringView text, QStringView part)
{
    for (qsizetype at = 0; at + part.size() <= text.size(); ++at) {
        if (text.mid(at, part.size()) == part)
            return true;
    }
    return false;
}

// The first unit of the walk whose upper-cased name passes the test against
// the upper-cased letters of a text, or null.
const UnitText::Unit *unitForLetters(QStringView letters, const QVector<UnitText::Unit> &walk,
                                     UnitText::Match match)
{
    for (const UnitText::Unit &unit : walk) {
        const bool passes = match == UnitText::Match::Contains
                                ? contains(unit.upperName, letters)
                                : startsWith(unit.upperName, letters);
        if (passes)
            return &unit;
    }
    return nullptr;
}

} // namespace

bool UnitText::parseUnitSuffix(const QString &text, const QVector<Unit> &walk, Match match,
                               int *key, double *number)
{
    QuickNumberReader quick;
    // An unknown unit here is not final; the slower path below gets the same text.
    if (quick.read(text) && !quick.upperLetters().isEmpty()) {
        if (const Unit *unit = unitForLetters(quick.upperLetters(), walk, match)) {
            *key = unit->key;
            *number = quick.number();
            return true;
        }
    }
    const QString upper = text.toUpper();
    const QString letters = lettersOf(upper);
    if (const Unit *unit = unitForLetters(letters, walk, match)) {
        // The letters are removed only where they stand as one run. Letters left between digits
        // make the number below fail to convert.
        QString rest = upper;
        if (!letters.isEmpty())
            rest.remove(letters);
        double v = 0;
        if (!toPlainNumber(rest.trimmed(), &v))
            return false;
        *key = unit->key;
        *number = v;
        return true;
    }
    return false;
}

QVector<UnitText::Unit> UnitText::largestFirst(const QVector<QString> &names)
{
    QVector<Unit> walk;
    walk.reserve(names.size());
    // Each key is the index in the names, so the time units come out as 3, 2, 1, 0.
    for (int key = names.size() - 1; key >= 0; --key)
        walk.append({key, names.at(key)});
    return walk;
}

QString UnitText::nameAt(const QVector<QString> &names, int unit)
{
    return unit >= 0 && unit < names.size() ? names.at(unit) : QString();
}

int UnitText::unitForMagnitude(double magnitude, int largestUnit, double (*scale)(int))
{
    // With time units 999 ns stays at 0 and 1000 ns gives 1. NaN and negative input fail every
    // comparison and also end at 0, so callers pass an absolute value.
    for (int unit = largestUnit; unit > 0; --unit) {
        if (magnitude >= scale(unit))
            return unit;
    }
    return 0;
}

bool UnitText::parseWithUnit(const QString &text, int defaultUnit, const QVector<Unit> &walk,
                             Match match, int *unit, double *number)
{
    if (text.isEmpty())
        return false;
    // The common texts are read once here rather than by both steps below.
    QuickNumberReader quick;
    if (quick.read(text)) {
        if (quick.upperLetters().isEmpty()) {
            *unit = defaultUnit;
            *number = quick.number();
            return true;
        }
        if (const Unit *found = unitForLetters(quick.upperLetters(), walk, match)) {
            *unit = found->key;
            *number = quick.number();
            return true;
        }
    }
    // Must come before the suffix step, which would give a number without letters the first unit
    // of the walk instead of the default.
    if (toPlainNumber(text, number)) {
        *unit = defaultUnit;
        return true;
    }
    return parseUnitSuffix(text, walk, match, unit, number);
}

double UnitText::thousandsFactor(int unit)
{
    // Powers of ten up to 10^22 are exact doubles, and exactly what pow gives;
    // the table spares every parsed number a call of pow.
    static constexpr double exact[] = {1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21};
    if (unit >= 0 && unit < int(sizeof exact / sizeof exact[0]))
        return exact[unit];
    // Reached by negative units too: -1 gives 0.001.
    return std::pow(10.0, 3 * unit);
}

bool UnitText::parseThousandsScaled(const QString &text, int defaultUnit, const QVector<Unit> &walk,
                                    double *value)
{
    int unit = 0;
    double number = 0;
    // "1.5 ms" in a time walk gives unit 2 and number 1.5, hence 1500000.
    if (!parseWithUnit(text, defaultUnit, walk, Match::StartsWith, &unit, &number))
        return false;
    *value = number * thousandsFactor(unit);
    return true;
}
