/*
 * Formats model levels and axis positions as the texts the panels show.
 */
#include "ui/panels/analysis/panelbinding.h"

#include "core/values/amptvariant.h"
#include "core/values/timevariant.h"

QString levelText(const AmptVariant &level, int unit)
{
    const QString text = level.toString(unit);
    if (unit == AmptVariant::Watt || unit == AmptVariant::Volt)
        return text;
    return numberPart(text);
}

QString positionText(double x, bool zeroSpan)
{
    constexpr int timeDecimals = 6;
    // Here x counts nanoseconds: 1500000 gives "1.500000 ms".
    if (zeroSpan)
        return TimeVariant(x, TimeVariant::Ns).toString(timeDecimals);
    return frequencyText(x);
}
