/*
 * Keeps a time as a plain double in ns inside a QVariant. Units matter only at the edges: numbers
 * and text are scaled to ns on the way in, and formatting divides by the unit's factor on the way
 * out. A time never set stays an invalid QVariant.
 */
#include "core/values/timevariant.h"

#include "core/values/unittext.h"

#include <QVector>

#include <cmath>

namespace {

const QVector<QString> &timeUnitNames()
{
    // "us" with a plain u: the instrument's keypad and replies have no µ.
    static const QVector<QString> names = {QStringLiteral("ns"), QStringLiteral("us"),
                                           QStringLiteral("ms"), QStringLiteral("s")};
    return names;
}

const QVector<UnitText::Unit> &timeUnitWalk()
{
    // Built once from the name list, so the keys are the indexes there and match the Unit values.
    static const QVector<UnitText::Unit> walk = UnitText::largestFirst(timeUnitNames());
    return walk;
}

} // namespace

TimeVariant::TimeVariant() : QVariant() {}

TimeVariant::TimeVariant(double value, int unit) : QVariant(value * UnitText::thousandsFactor(unit))
{
}

TimeVariant::TimeVariant(const QString &text, int defaultUnit) : QVariant()
{
    fromString(text, defaultUnit);
}

QString TimeVariant::unitName(int unit)
{
    return UnitText::nameAt(timeUnitNames(), unit);
}

bool TimeVariant::fromString(const QString &text, int defaultUnit)
{
    double value = 0;
    // A text that cannot be read leaves the earlier time in place.
    if (!UnitText::parseThousandsScaled(text, defaultUnit, timeUnitWalk(), &value))
        return false;
    setValue(value);
    return true;
}

QString TimeVariant::toString(int decimals) const
{
    bool ok = false;
    const double t = toDouble(&ok);
    if (!ok)
        return QString();
    const double a = std::fabs(t);
    // Chosen by magnitude, so -1500000 ns is shown in ms like its positive twin. The result lies
    // between 0 and S, which keeps the at() below in range.
    const int unit = UnitText::unitForMagnitude(a, S, UnitText::thousandsFactor);
    return QStringLiteral("%1 %2").arg(
        QString::number(t / UnitText::thousandsFactor(unit), 'f', qMax(0, decimals)),
        timeUnitNames().at(unit));
}

QString TimeVariant::toUnitString(int unit) const
{
    bool ok = false;
    const double t = toDouble(&ok);
    if (!ok)
        return QString();
    return QStringLiteral("%1 %2").arg(QString::number(t / UnitText::thousandsFactor(unit), 'f', 3),
                                       unitName(unit));
}

TimeVariant TimeVariant::operator+(const TimeVariant &other) const
{
    // If either operand is invalid the left one is returned unchanged.
    return isValid() && other.isValid() ? TimeVariant(toDouble() + other.toDouble(), Ns) : *this;
}

TimeVariant TimeVariant::operator-(const TimeVariant &other) const
{
    return isValid() && other.isValid() ? TimeVariant(toDouble() - other.toDouble(), Ns) : *this;
}

TimeVariant TimeVariant::operator*(const TimeVariant &other) const
{
    // The stored ns numbers are multiplied, so the second operand acts as a bare factor: 2 us
    // times 3 ns gives 6000 ns.
    return TimeVariant(toDouble() * other.toDouble(), Ns);
}

TimeVariant TimeVariant::operator/(const TimeVariant &other) const
{
    return isValid() && other.isValid() ? TimeVariant(toDouble() / other.toDouble(), Ns) : *this;
}
