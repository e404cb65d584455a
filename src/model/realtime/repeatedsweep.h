#pragma once

#include <QVector>

// An idle instrument answers the same sweep again and again, equal within
// the rounding of its text; such a repeat carries nothing new.
bool isRepeatedSweep(const QVector<double> &previous, const QVector<double> &values);
