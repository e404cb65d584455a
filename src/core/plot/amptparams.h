#pragma once

#include <QtGlobal>

// Snapshot of the amplitude settings that the plot helpers read.
struct AmptParams
{
    quint8 scaleType = 0;   // 1 linear in volts, 0 logarithmic in dB
    double refLevel = 0.0;  // dBm, at the top edge of the plot
    double scaleDiv = 10.0; // dB per division; the plot has 10 divisions
};
