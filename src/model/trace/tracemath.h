#pragma once

#include <QVector>

// Point-by-point arithmetic between trace displays, in dBm. Each writes
// result[i] for every i that all operands hold; the values of `result`
// beyond the shortest operand are left as they are, so a source that holds
// fewer points (a blanked trace keeps the size of its last axis) is never
// read past its end.
namespace TraceMath {

// a - b + offset (dB).
void difference(QVector<double> &result, const QVector<double> &a, const QVector<double> &b,
                double offset);
// The sum of the two linear powers, back in dBm, limited to [-100, 150].
void powerSum(QVector<double> &result, const QVector<double> &a, const QVector<double> &b);
// The difference of the two linear powers, back in dBm, limited to
// [-100, 150]; -100 where it is not positive.
void powerDiff(QVector<double> &result, const QVector<double> &a, const QVector<double> &b);
// a + offset (dB).
void offset(QVector<double> &result, const QVector<double> &a, double offset);

} // namespace TraceMath
