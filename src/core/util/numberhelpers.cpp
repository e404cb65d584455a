/*
 * Sizes, steps and compares numbers by their decimal magnitude. Repeated division by ten carries
 * most of it: divisionsToUnit feeds minResolution and decimalExponent, while normalise splits a
 * value into mantissa and exponent for the two step functions. Those handle negative values by
 * calling each other with the sign flipped.
 */
#include "core/util/numberhelpers.h"

#include <QDebug>
#include <QString>

#include <cmath>

namespace {
int divisionsToUnit(double x)
{
    // Infinity would never reach 1.
    if (!std::isfinite(x))
        x = 0;
    int count = 0;
    // An exact power of ten stops at 1: 1000 counts 3, 1001 counts 4.
    do {
        x /= 10;
        ++count;
    } while (std::abs(x) > 1);
    return count;
}

// x = xn * 10^e with xn in [1, 10) for x >= 10; e = 0 and xn = x below 10.
void normalise(double x, double &xn, int &e)
{
    xn = x;
    e = 0;
    while (xn >= 10) {
        xn /= 10;
        ++e;
    }
}
} // namespace

bool safeLog10(double &x)
{
    // The negated comparison also refuses NaN.
    if (!(x >= 1e-10))
        return false;
    x = std::log10(x);
    return true;
}

double minResolution(double value, double step)
{
    // For 250 the count is 3, so the result is at least 10^0 = 1.
    return std::max(step, std::pow(10.0, divisionsToUnit(value) - 3));
}

double niceStepUp(double x, int mantissa)
{
    if (!std::isfinite(x))
        return x;
    if (x < 0)
        return -niceStepDown(-x, mantissa);
    double xn;
    int e;
    normalise(x, xn, e);
    const double scale = std::pow(10.0, e);
    if (xn < 1)
        return 1;
    // Strict comparisons move a member on to the next one: with mantissa 2, 20 has xn = 2 and
    // gives 50.
    if (xn < mantissa)
        return mantissa * scale;
    if (xn < 5)
        return 5 * scale;
    return 10 * scale;
}

double niceStepDown(double x, int mantissa)
{
    if (!std::isfinite(x))
        return x;
    // Zero belongs here and not in niceStepUp's sign test, so the mutual calls end: stepping down
    // from 0 gives -1.
    if (x <= 0)
        return -niceStepUp(-x, mantissa);
    double xn;
    int e;
    normalise(x, xn, e);
    const double scale = std::pow(10.0, e);
    if (xn > 5)
        return 5 * scale;
    if (xn > mantissa)
        return mantissa * scale;
    if (xn > 1)
        return scale;
    // An exact power of ten falls into the decade below: 100 gives 50. At 1 or less the next
    // member is 0.
    return e > 0 ? 5 * std::pow(10.0, e - 1) : 0.0;
}

bool isInRange(int low, int high, int value)
{
    return low < value && value <= high;
}

int decimalExponent(double x)
{
    return divisionsToUnit(x) - 1;
}

double roundToDecimals(double x, int decimals)
{
    return QString::number(x, 'f', decimals).toDouble();
}

bool isNear(const double &a, const double &b, int tolerance)
{
    return std::abs(a - b) <= tolerance;
}

bool twoPointDistance(const QPointF &p1, const QPointF &p2, int tolerance)
{
    const double dx = std::abs(p1.x() - p2.x());
    const double dy = std::abs(p1.y() - p2.y());
    // Truncation widens the tolerance: a distance of 5.9 still passes with tolerance 5.
    const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    qDebug() << "twoPointDistance" << p1 << p2 << dx << dy << distance;
    return tolerance >= distance;
}
