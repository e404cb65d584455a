#pragma once

#include <QtGlobal>

// One entry of a maximum level: the largest trace maximum of a window of
// traces and the trace that holds it.
struct MaxAmptEntry
{
    static constexpr int EncodedBytes = 18;

    qint64 sweepNumber = 0;
    double maxLevel = 0; // dBm
    qint16 time16 = 0;   // low 16 bits of the trace's time offset in ms
};
