/*
 * Keeps a duration as a double in milliseconds and turns it into several kinds of text. Input is
 * scaled by msPer when it is stored, and valueIn divides by the same factor, so the two directions
 * agree. Text with a unit goes through the unit walk, while fromNumber takes the unit from its
 * caller. The formatting methods first check that the value converts to a number, and two of them
 * also guard the conversion to a whole count.
 */
#include "core/values/durationvariant.h"

#include "core/util/numberhelpers.h"
#include "core/util/timetext.h"
#include "core/values/unittext.h"

#include <QObject>
#include <QVector>

#include <cmath>

namespace {

const QVector<QString> &durationUnitNames()
{
    // The positions are the Unit numbers, so the order here must match the enum in the header.
    static const QVector<QString> names = {QStringLiteral("ms"), QStringLiteral("s"),
                                           QStringLiteral("m"), QStringLiteral("h"),
                                           QStringLiteral("d")};
    return names;
}

const QVector<UnitText::Unit> &durationUnitWalk()
{
    // Order matters in this walk: "m" and "ms" both begin with "m", and minutes have to be tried
    // first for "5 m" to mean five minutes.
    static const QVector<UnitText::Unit> walk = UnitText::largestFirst(durationUnitNames());
    return walk;
}

double msPer(int unit)
{
    switch (unit) {
    case DurationVariant::S:
        return 1000.0;
    case DurationVariant::Min:
        return 60.0 * 1000.0;
    case DurationVariant::H:
        return 60.0 * 60.0 * 1000.0;
    case DurationVariant::D:
        return 24.0 * 60.0 * 60.0 * 1000.0;
    // Milliseconds and unknown unit numbers share the factor 1, so valueIn has no zero divisor.
    default:
        return 1.0;
    }
}

} // namespace

DurationVariant::DurationVariant() : QVariant() {}

DurationVariant::DurationVariant(double value, int unit) : QVariant(toMs(value, unit)) {}

DurationVariant::DurationVariant(const QString &text, int defaultUnit) : QVariant()
{
    int unit = 0;
    double number = 0;
    if (UnitText::parseWithUnit(text, defaultUnit, durationUnitWalk(), UnitText::Match::StartsWith, &unit,
                                &number))
        setValue(toMs(number, unit));
}

QString DurationVariant::unitName(int unit)
{
    return UnitText::nameAt(durationUnitNames(), unit);
}

double DurationVariant::toMs(double value, int unit)
{
    return value * msPer(unit);
}

bool DurationVariant::fromNumber(const QString &text, int unit)
{
    double number = 0;
    // Text with a unit, such as "5 s", is refused here and the stored value stays as it was.
    if (!UnitText::toPlainNumber(text, &number))
        return false;
    setValue(toMs(number, unit));
    return true;
}

double DurationVariant::valueIn(int unit) const
{
    return toDouble() / msPer(unit);
}

QString DurationVariant::toString(int decimals) const
{
    bool ok = false;
    const double d = toDouble(&ok);
    if (!ok)
        return QString();
    const double a = std::fabs(d);
    // The unit is chosen from the magnitude, so -90000 is scaled like 90000; valueIn keeps the
    // sign and gives -1.5 in minutes.
    const int unit = UnitText::unitForMagnitude(a, D, msPer);
    return QStringLiteral("%1 %2").arg(QString::number(valueIn(unit), 'f', qMax(0, decimals)),
                                       durationUnitNames().at(unit));
}

QString DurationVariant::timeSpanText() const
{
    bool ok = false;
    const double x = std::fabs(toDouble(&ok));
    // Beyond 2^63 s no whole count of seconds exists to split into days.
    constexpr double maxSeconds = 9.2e18;
    // Must precede the cast below, since converting an infinite, NaN or too large double to an
    // integer is undefined.
    if (!ok || !std::isfinite(x) || x / 1000.0 >= maxSeconds)
        return QStringLiteral("--");
    // Part seconds are cut off, not rounded: 59999 ms counts as 59 s. For 90061000 ms, s is 90061,
    // which splits into 1 day, 1 hour, 1 minute and 1 second.
    const quint64 s = static_cast<quint64>(x / 1000.0);
    const QChar zero(QLatin1Char('0'));
    // Days are not reduced by a modulo, so they grow past two digits when needed.
    const QString days = QString::number(s / 86400).rightJustified(2, zero);
    const QString hours = QString::number((s / 3600) % 24).rightJustified(2, zero);
    const QString minutes = QString::number((s / 60) % 60).rightJustified(2, zero);
    const QString seconds = QString::number(s % 60).rightJustified(2, zero);
    if (x >= msPer(D))
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(days, QObject::tr("天"), hours, QObject::tr("小时"), minutes, QObject::tr("分钟"),
                 seconds, QObject::tr("秒"));
    // Larger units that would be zero are dropped, but smaller ones stay: 3600000 ms shows one
    // hour with "00" minutes and "00" seconds.
    if (x >= msPer(H))
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(hours, QObject::tr("小时"), minutes, QObject::tr("分钟"), seconds,
                 QObject::tr("秒"));
    if (x >= msPer(Min))
        return QStringLiteral("%1 %2 %3 %4")
            .arg(minutes, QObject::tr("分钟"), seconds, QObject::tr("秒"));
    return QStringLiteral("%1 %2").arg(seconds, QObject::tr("秒"));
}

QString DurationVariant::msecClockText() const
{
    bool ok = false;
    const double ms = toDouble(&ok);
    if (!ok || !std::isfinite(ms))
        return QString();
    // The magnitude, as timeSpanText writes it: a negative value must not wrap
    // around to a clock of five million hours.
    quint64 whole = 0;
    // Rounding comes before the truncation, so 1999.6 ms becomes 2000 and not 1999. A magnitude
    // that the helper cannot put into the integer gives a null text.
    if (!truncateToInteger(std::round(std::fabs(ms)), whole))
        return QString();
    return msecToTimeText(whole);
}

bool operator>(const DurationVariant &a, const DurationVariant &b)
{
    // An invalid duration converts to 0 and so compares as zero length.
    return a.toDouble() > b.toDouble();
}

bool operator<(const DurationVariant &a, const DurationVariant &b)
{
    return a.toDouble() < b.toDouble();
}
