#include "model/mode/amptunitnames.h"

#include "core/values/amptvariant.h"

QStringList fieldStrengthUnitNames()
{
    QStringList names;
    for (int unit = AmptVariant::DbuVm; unit <= AmptVariant::DbpT; ++unit)
        names << AmptVariant::unitName(unit);
    return names;
}

QStringList levelUnitNames()
{
    QStringList names;
    for (int unit = 0; unit < AmptVariant::unitCount; ++unit) {
        if (unit != AmptVariant::DbcHz)
            names << AmptVariant::unitName(unit);
    }
    // The units up to "W"; volts and the relative units are not offered.
    if (names.size() > 6)
        names = names.mid(0, names.size() - 6);
    return names;
}
