#pragma once

#include <QMap>
#include <QtGlobal>

// One video bandwidth of the instrument; cvc is the filter code it expects.
struct VbwEntry
{
    quint64 vbw = 0; // Hz
    quint16 cvc = 0;
};

using VbwTable = QMap<quint64, VbwEntry>;

// One resolution (or EMI) bandwidth with its filter parameters.
struct RbwEntry
{
    quint64 rbw = 0; // Hz
    quint16 shift = 0;
    quint32 cic = 0;
    quint32 spare = 0;
    double firstFactor = 10.0;
    double secondFactor = 0.2;
    double response = 0.0;
    double fftWinRate = 0.0;
    double spareValue = 0.0;
    double delayRate = 0.0;
    VbwTable vbwEntries;
};

using RbwTable = QMap<quint64, RbwEntry>;
