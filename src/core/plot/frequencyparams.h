#pragma once

#include <QtGlobal>

// Snapshot of the frequency settings that the plot helpers read; the
// frequency settings group fills it just before a plot call.
struct FrequencyParams
{
    double span = 0.0;      // Hz; exactly 0 in zero span, where the x axis is time
    double startFreq = 0.0; // Hz
    double stopFreq = 0.0;  // Hz
    quint8 scaleType = 1;   // 1 linear, 0 logarithmic
};
