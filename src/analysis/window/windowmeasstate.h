#pragma once

#include <QtGlobal>

#include <cstddef>

// The window measurement's record inside the measurement suite's part of the
// user preset block (48 bytes, part of the "*.user" file format). The unit
// indices of the typed limits are not kept.
struct WindowMeasState
{
    quint8 winMeasOn = 0;
    quint8 limitLinesOn = 0;
    quint8 freqLinesOn = 0;
    quint8 spare1[5] = {};
    double upperLimit = 0.0; // dBm
    double lowerLimit = 0.0; // dBm
    double startFreq = 0.0;  // Hz, or ns in zero span
    double stopFreq = 0.0;
    quint8 winSweepOn = 0;
    quint8 spare2[7] = {};
};

static_assert(sizeof(WindowMeasState) == 48, "stored byte for byte in user presets");
static_assert(offsetof(WindowMeasState, upperLimit) == 8 && offsetof(WindowMeasState, stopFreq) == 32
                  && offsetof(WindowMeasState, winSweepOn) == 40,
              "stored byte for byte in user presets");
