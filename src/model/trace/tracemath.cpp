/*
 * Combines traces either directly on their dB values (difference, offset) or by way of milliwatts
 * (powerSum, powerDiff). Each function first cuts the count to the shortest vector, then takes
 * shared copies of its inputs, and only then writes. The limits apply to the two power functions
 * alone.
 */
#include "model/trace/tracemath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double powerFloorDbm = -100.0;
constexpr double powerCeilingDbm = 150.0;

double dbmToMw(double dbm)
{
    // 0 dBm is 1 mW, 10 dBm is 10 mW and -30 dBm is 0.001 mW.
    return std::pow(10.0, dbm / 10.0);
}

// Ceiling first, then floor; a NaN fails both comparisons and stays NaN.
double limitDbm(double dbm)
{
    if (dbm > powerCeilingDbm)
        return powerCeilingDbm;
    if (dbm < powerFloorDbm)
        return powerFloorDbm;
    return dbm;
}

int commonLength(const QVector<double> &result, const QVector<double> &a)
{
    return std::min(result.size(), a.size());
}

int commonLength(const QVector<double> &result, const QVector<double> &a, const QVector<double> &b)
{
    return std::min(commonLength(result, a), b.size());
}

} // namespace

namespace TraceMath {

void difference(QVector<double> &result, const QVector<double> &a, const QVector<double> &b,
                double offset)
{
    const int n = commonLength(result, a, b);
    if (n <= 0)
        return;
    // Read through const copies: result may be a or b itself.
    const QVector<double> av = a, bv = b;
    // data() detaches result from the copies taken above, so the writes leave av and bv unchanged
    // even when result is one of the inputs.
    double *out = result.data();
    for (int i = 0; i < n; ++i)
        out[i] = av.at(i) - bv.at(i) + offset;
}

void powerSum(QVector<double> &result, const QVector<double> &a, const QVector<double> &b)
{
    const int n = commonLength(result, a, b);
    if (n <= 0)
        return;
    const QVector<double> av = a, bv = b;
    double *out = result.data();
    // Two traces at 0 dBm give 1 + 1 = 2 mW, about 3.01 dBm.
    for (int i = 0; i < n; ++i)
        out[i] = limitDbm(10.0 * std::log10(dbmToMw(av.at(i)) + dbmToMw(bv.at(i))));
}

void powerDiff(QVector<double> &result, const QVector<double> &a, const QVector<double> &b)
{
    const int n = commonLength(result, a, b);
    if (n <= 0)
        return;
    const QVector<double> av = a, bv = b;
    double *out = result.data();
    for (int i = 0; i < n; ++i) {
        const double mw = dbmToMw(av.at(i)) - dbmToMw(bv.at(i));
        // The logarithm needs a positive power. 10 dBm less 0 dBm is 9 mW, about 9.54 dBm; equal
        // inputs give the floor. A NaN also fails the test and becomes the floor, whereas powerSum
        // passes it on.
        out[i] = mw > 0.0 ? limitDbm(10.0 * std::log10(mw)) : powerFloorDbm;
    }
}

void offset(QVector<double> &result, const QVector<double> &a, double offset)
{
    const int n = commonLength(result, a);
    if (n <= 0)
        return;
    const QVector<double> av = a;
    double *out = result.data();
    for (int i = 0; i < n; ++i)
        out[i] = av.at(i) + offset;
}

} // namespace TraceMath
