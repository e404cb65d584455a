#include "demod/demodinput.h"

#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "core/values/unittext.h"

#include <cmath>

namespace DemodInput {

namespace {

QString firstWord(const QString &text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

// The display unit of a value held in the smallest unit of a family whose
// units are 1000 apart (ns .. s, Hz .. GHz), as the value types choose it.
double displayUnitSize(const QVariant &value, int largestUnit)
{
    double x = 0;
    if (!finiteNumber(value, &x))
        x = 0;
    const int unit =
        UnitText::unitForMagnitude(std::fabs(x), largestUnit, UnitText::thousandsFactor);
    return UnitText::thousandsFactor(unit);
}

} // namespace

bool firstWordNumber(const QString &text, double *number)
{
    return finiteNumber(firstWord(text), number);
}

bool firstWordShort(const QString &text, qint16 *number)
{
    bool ok = false;
    const short x = firstWord(text).toShort(&ok);
    if (!ok)
        return false;
    *number = x;
    return true;
}

double timeWheelStep(const QVariant &time)
{
    return 0.001 * displayUnitSize(time, TimeVariant::S);
}

double freqWheelStep(const QVariant &frequency)
{
    return displayUnitSize(frequency, FreqVariant::GHz);
}

bool finiteNumber(const QVariant &value, double *number)
{
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return false;
    *number = x;
    return true;
}

} // namespace DemodInput
