/*
 * Holds a size as a double count of bytes and converts at the edges: the constructor multiplies by
 * the unit's factor, and valueIn divides by it again. Thus 1.5 with unit KB is stored as 1536 and
 * written back as "1.50 KB".
 */
#include "core/values/bytesizevariant.h"

#include "core/values/unittext.h"

#include <QVector>

#include <cmath>

namespace {

const QVector<QString> &byteUnitNames()
{
    // The position in this list is the unit number and also the power of 1024 used by bytesPer, so
    // the order must match the Unit enum.
    static const QVector<QString> names = {QStringLiteral("Byte"), QStringLiteral("KB"),
                                           QStringLiteral("MB"), QStringLiteral("GB")};
    return names;
}

double bytesPer(int unit)
{
    // Unit 2 gives 1024 * 1024 = 1048576 bytes.
    return std::pow(1024.0, unit);
}

} // namespace

ByteSizeVariant::ByteSizeVariant() : QVariant() {}

ByteSizeVariant::ByteSizeVariant(const ByteSizeVariant &other) : QVariant(other.toDouble()) {}

ByteSizeVariant::ByteSizeVariant(double value, int unit) : QVariant(value * bytesPer(unit)) {}

QString ByteSizeVariant::unitName(int unit)
{
    return UnitText::nameAt(byteUnitNames(), unit);
}

double ByteSizeVariant::valueIn(int unit) const
{
    return toDouble() / bytesPer(unit);
}

QString ByteSizeVariant::toString(int unit) const
{
    return QString::number(valueIn(unit), 'f', 2) + QLatin1Char(' ') + unitName(unit);
}

double ByteSizeVariant::sizeForKind(int kind)
{
    switch (kind) {
    case 0:
        return 150 * 1024.0;
    case 1:
        return 250 * 1024.0;
    case 2:
        return 40 * 1024.0;
    case 3:
        return 7 * 1024.0;
    default:
        return 5 * 1024.0;
    }
}

QString stripLastSuffix(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}
