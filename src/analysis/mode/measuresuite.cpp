#include "analysis/mode/measuresuite.h"

MeasureSuite::MeasureSuite(QObject *parent) : SpectrumBase(parent) {}

void MeasureSuite::disableStaticMeasurements()
{
    emit staticMeasurementDisabled();
}
