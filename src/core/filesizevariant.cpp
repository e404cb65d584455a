/*
 * Keeps a file size as a QVariant number in KB and converts it to and from KB, MB and GB. Input is
 * multiplied by the unit's factor and output divided by the same one, so both directions stay
 * consistent as long as they share it.
 */
#include "core/filesizevariant.h"

#include "core/unittext.h"

#include <QVector>

#include <cmath>

namespace {

const QVector<QString> &unitNames()
{
    static const QVector<QString> names = {QStringLiteral("KB"), QStringLiteral("MB"),
                                           QStringLiteral("GB")};
    return names;
}

const QVector<UnitText::Unit> &unitWalk()
{
    static const QVector<UnitText::Unit> walk = {
        {2, unitNames().at(2)}, {1, unitNames().at(1)}, {0, unitNames().at(0)}};
    return walk;
}

// An unknown unit counts as KB here, although unitName gives it an empty name.
double kbPer(int unit)
{
    switch (unit) {
    case FileSizeVariant::MB:
        return 1024.0;
    case FileSizeVariant::GB:
        return 1024.0 * 1024.0;
    default:
        return 1.0;
    }
}

} // namespace

FileSizeVariant::FileSizeVariant() : QVariant() {}

FileSizeVariant::FileSizeVariant(double value, int unit) : QVariant(toKB(value, unit)) {}

// A plain number takes defaultUnit; otherwise the suffix decides. Empty or unreadable text leaves
// the variant null, which toString(decimals) turns into an empty string.
FileSizeVariant::FileSizeVariant(const QString &text, int defaultUnit) : QVariant()
{
    if (text.isEmpty())
        return;
    double number = 0;
    if (UnitText::toPlainNumber(text, &number)) {
        setValue(toKB(number, defaultUnit));
        return;
    }
    int key = 0;
    if (UnitText::parseUnitSuffix(text, unitWalk(), UnitText::Match::Contains, &key, &number))
        setValue(toKB(number, key));
}

QString FileSizeVariant::unitName(int unit)
{
    return unit >= 0 && unit < unitNames().size() ? unitNames().at(unit) : QString();
}

double FileSizeVariant::toKB(double value, int unit)
{
    return value * kbPer(unit);
}

double FileSizeVariant::sizeIn(int unit) const
{
    return toDouble() / kbPer(unit);
}

QString FileSizeVariant::toString(int decimals) const
{
    bool ok = false;
    const double s = toDouble(&ok);
    if (!ok)
        return QString();
    // The magnitude picks the unit, so negative sizes scale alike: 1536 KB reaches 1024 but not
    // 1048576 and prints as "1.5 MB" with one decimal.
    const double a = std::fabs(s);
    const int unit = a >= kbPer(GB) ? GB : a >= kbPer(MB) ? MB : KB;
    return toString(unit, decimals);
}

QString FileSizeVariant::toString(int unit, int decimals) const
{
    return QStringLiteral("%1 %2").arg(QString::number(sizeIn(unit), 'f', qMax(0, decimals)),
                                       unitName(unit));
}
