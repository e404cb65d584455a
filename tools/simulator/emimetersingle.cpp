#include "emimetersingle.h"

void EmiMeterSingle::trigger()
{
    sinceTrigger.start();
    held.clear();
}

double EmiMeterSingle::reading(int meter, bool single, double dwellSeconds,
                               const std::function<double()> &measure)
{
    if (!single)
        return measure();
    // Single set by other means than its command (a preset state edited in
    // place) starts measuring at the first question.
    if (!sinceTrigger.isValid())
        trigger();
    const auto kept = held.constFind(meter);
    if (kept != held.constEnd())
        return *kept;
    const double value = measure();
    if (sinceTrigger.nsecsElapsed() >= dwellSeconds * 1e9)
        held.insert(meter, value);
    return value;
}
