#pragma once

#include <QStringList>

// The amplitude units a mode offers: the field strengths while its
// radiation measurement is on, otherwise the levels "dBm" to "W".
QStringList fieldStrengthUnitNames();
QStringList levelUnitNames();
