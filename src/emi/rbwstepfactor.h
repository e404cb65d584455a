#pragma once

#include <QVector>

// The RBW step factor a request becomes: itself when `factors` lists it,
// else the first factor (in list order) not below it; a request above every
// factor, or any request to an empty list, stays as it is.
double rbwStepFactor(double request, const QVector<double> &factors);
