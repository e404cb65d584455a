#pragma once

#include <QElapsedTimer>
#include <QHash>

#include <functional>

// The receiver's meters measuring once: after a trigger (single pressed, or
// a meter setting changed) each meter measures over one dwell time and then
// holds that reading until the next trigger. Until the dwell is over a meter
// answers the measurement under way, as the continuous meters always do.
class EmiMeterSingle
{
public:
    // The measurement starts again: readings held so far go.
    void trigger();
    // What meter `meter` answers now. `measure` takes a reading of the meter
    // as it is now; continuous meters answer a fresh one every time.
    double reading(int meter, bool single, double dwellSeconds,
                   const std::function<double()> &measure);

private:
    QElapsedTimer sinceTrigger;
    QHash<int, double> held;
};
