#pragma once

#include <QVector>

#include <cmath>

// The channel measurements sum levels as powers. exp() of the level scaled
// by ln(10)/10 is 10^(L/10) within rounding, at about half the cost of pow().
namespace BandPower {

inline double milliwatts(double dbm)
{
    constexpr double perDb = 0.23025850929940458; // ln(10) / 10
    return std::exp(dbm * perDb);
}

// mW summed over the levels first .. last, both included; the caller keeps
// the indexes within the levels.
inline double sum(const QVector<double> &levels, int first, int last)
{
    const double *level = levels.constData();
    double total = 0.0;
    for (int i = first; i <= last; ++i)
        total += milliwatts(level[i]);
    return total;
}

} // namespace BandPower
