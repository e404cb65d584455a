#include "core/values/unittext.h"

#include "core/util/texthelpers.h"

#include <cmath>

const QString &UnitText::numberPattern()
{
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
    return m.hasMatch() ? m.capturedLength(0) : -1;
}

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

QString UnitText::decimalText(const QVariant &value, int exponent, bool trimZeros)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    QString text(QLatin1String(""));
    if (ok)
        text = QString::number(v, 'f', qMax(0, -exponent));
    if (trimZeros)
        stripTrailingZeros(text);
    return text;
}

bool UnitText::parseUnitSuffix(const QString &text, const QVector<Unit> &walk, Match match,
                               int *key, double *number)
{
    const QString upper = text.toUpper();
    const QString letters = lettersOf(upper);
    for (const Unit &unit : walk) {
        const QString name = unit.name.toUpper();
        const bool passes =
            match == Match::Contains ? name.contains(letters) : name.startsWith(letters);
        if (!passes)
            continue;
        QString rest = upper;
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

QVector<UnitText::Unit> UnitText::largestFirst(const QVector<QString> &names)
{
    QVector<Unit> walk;
    walk.reserve(names.size());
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
    if (toPlainNumber(text, number)) {
        *unit = defaultUnit;
        return true;
    }
    return parseUnitSuffix(text, walk, match, unit, number);
}

double UnitText::thousandsFactor(int unit)
{
    return std::pow(10.0, 3 * unit);
}

bool UnitText::parseThousandsScaled(const QString &text, int defaultUnit, const QVector<Unit> &walk,
                                    double *value)
{
    int unit = 0;
    double number = 0;
    if (!parseWithUnit(text, defaultUnit, walk, Match::StartsWith, &unit, &number))
        return false;
    *value = number * thousandsFactor(unit);
    return true;
}
