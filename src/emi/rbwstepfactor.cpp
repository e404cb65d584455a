/*
 * Looks for the exact factor, then scans forward: with 1, 3, 10 a request of 2 gives 3.
 */
#include "emi/rbwstepfactor.h"

#include <algorithm>

double rbwStepFactor(double request, const QVector<double> &factors)
{
    if (factors.contains(request))
        return request;
    const auto notBelow = std::find_if(factors.cbegin(), factors.cend(),
                                       [request](double f) { return f >= request; });
    return notBelow != factors.cend() ? *notBelow : request;
}
