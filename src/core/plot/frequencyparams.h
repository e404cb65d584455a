#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of the frequency settings group: the plot helpers read it, and the
// user preset block stores it byte for byte (56 bytes, the layout below is
// part of the "*.user" file format). The spare bytes are spelled out so that
// a stored record never carries stray memory.
struct FrequencyParams
{
    double center = 0.0;    // Hz, without offset
    double span = 0.0;      // Hz; exactly 0 in zero span, where the x axis is time
    double step = 0.0;      // Hz, centre-frequency step
    double offset = 0.0;    // Hz
    double startFreq = 0.0; // Hz, without offset
    double stopFreq = 0.0;  // Hz, without offset
    quint8 reference = 1;   // 1 internal, 0 external
    quint8 stepAuto = 1;    // 1 auto, 0 manual
    quint8 scaleType = 1;   // 1 linear, 0 logarithmic
    quint8 spare[5] = {};
};

static_assert(sizeof(FrequencyParams) == 56, "stored byte for byte in user presets");
static_assert(offsetof(FrequencyParams, startFreq) == 32 && offsetof(FrequencyParams, reference) == 48
                  && offsetof(FrequencyParams, scaleType) == 50,
              "stored byte for byte in user presets");
