#pragma once

#include <QPointF>

#include <cmath>
#include <limits>
#include <type_traits>

// When x < 1e-10 returns false and leaves x; otherwise replaces x by log10(x).
bool safeLog10(double &x);

// The larger of step and 10^(n - 3), n being the count of divisions by 10
// (at least one) that bring abs(value) to 1 or below: a display resolution
// three decades under the value's size.
double minResolution(double value, double step);

// Next larger / smaller member of ..., -2, -1, 0, 1, m, 5, 10, 10m, 50, ...
// (m = 2 gives the 1-2-5 sequence). Between 0 and 1 only 0 and 1 are members.
double niceStepUp(double x, int mantissa);
double niceStepDown(double x, int mantissa);

// low < value <= high; with low 0 it checks a 1-based item number.
bool isInRange(int low, int high, int value);

// Count of divisions by 10 (at least one) that bring abs(x) to 1 or below, less one.
int decimalExponent(double x);

// x rounded through its text with that many decimals.
double roundToDecimals(double x, int decimals);

// abs(a - b) <= tolerance.
bool isNear(const double &a, const double &b, int tolerance);

// Whether the two points lie within tolerance of each other (distance
// truncated to whole units); logs the figures at debug level.
bool twoPointDistance(const QPointF &p1, const QPointF &p2, int tolerance);

// `value` cut toward zero into `out` when the result fits the integer type;
// false, `out` untouched, for NaN, an infinity or a value out of the type's
// range, where a plain conversion is undefined (2^63 into a qint64 is).
template <typename Int> bool truncateToInteger(double value, Int &out)
{
    static_assert(std::is_integral<Int>::value, "an integer type");
    // 2^digits is the first value past the type's top, exact as a double.
    const double above = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    const double below = std::is_signed<Int>::value ? -above - 1.0 : -1.0;
    if (!(value > below && value < above))
        return false;
    out = static_cast<Int>(value);
    return true;
}
