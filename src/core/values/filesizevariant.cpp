/*
 * Keeps a file size as a double in KB and converts it with one factor per unit. Text is split into
 * a number and a unit, then scaled by toKB before storage. For output, one toString picks a unit
 * from the magnitude and passes it to the other, which does the formatting.
 */
#include "core/values/filesizevariant.h"

#include "core/values/unittext.h"

#include <QVector>

#include <cmath>

namespace {

const QVector<QString> &fileSizeUnitNames()
{
    // List positions are the Unit numbers; reordering them would detach names from the factors in
    // kbPer.
    static const QVector<QString> names = {QStringLiteral("KB"), QStringLiteral("MB"),
                                           QStringLiteral("GB")};
    return names;
}

const QVector<UnitText::Unit> &fileSizeUnitWalk()
{
    static const QVector<UnitText::Unit> walk = UnitText::largestFirst(fileSizeUnitNames());
    return walk;
}

double kbPer(int unit)
{
    switch (unit) {
    case FileSizeVariant::MB:
        return 1024.0;
    case FileSizeVariant::GB:
        return 1024.0 * 1024.0;
    // KB and unknown unit numbers use the factor 1.
    default:
        return 1.0;
    }
}

} // namespace

FileSizeVariant::FileSizeVariant() : QVariant() {}

FileSizeVariant::FileSizeVariant(double value, int unit) : QVariant(toKB(value, unit)) {}

FileSizeVariant::FileSizeVariant(const QString &text, int defaultUnit) : QVariant()
{
    int unit = 0;
    double number = 0;
    // Matching is by contained letters, so the walk order decides when several names hold them;
    // "B" occurs in all three.
    if (UnitText::parseWithUnit(text, defaultUnit, fileSizeUnitWalk(), UnitText::Match::Contains, &unit,
                                &number))
        setValue(toKB(number, unit));
}

QString FileSizeVariant::unitName(int unit)
{
    return UnitText::nameAt(fileSizeUnitNames(), unit);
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
    const double a = std::fabs(s);
    // The absolute value picks the unit, so a negative size scales like a positive one: 1536 KB is
    // written in MB as 1.5.
    const int unit = UnitText::unitForMagnitude(a, GB, kbPer);
    return toString(unit, decimals);
}

QString FileSizeVariant::toString(int unit, int decimals) const
{
    return QStringLiteral("%1 %2").arg(QString::number(sizeIn(unit), 'f', qMax(0, decimals)),
                                       unitName(unit));
}
