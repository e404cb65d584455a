/*
 * A function-local static runs the resource registration once, however often it is called.
 */
#include "ui/panels/analysis/measurementsicons.h"

#include <QtGlobal>

void ensureMeasurementsIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(measurementsicons);
        return true;
    }();
    Q_UNUSED(registered)
}
