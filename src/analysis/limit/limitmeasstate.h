#pragma once

#include "analysis/limit/limitlinestate.h"

#include <QtGlobal>

#include <cstddef>

// The limit measurement's record inside the measurement suite's part of the
// user preset block (6440 bytes, part of the "*.user" file format).
struct LimitMeasState
{
    quint8 limitOn = 0;
    quint8 upperOn = 1;
    quint8 lowerOn = 1;
    quint8 spare[5] = {};
    double freqShift = 0.0;  // Hz, or ns in zero span
    double amptShift = 0.0;  // dB
    LimitLineState upperLine;
    LimitLineState lowerLine;
};

static_assert(sizeof(LimitMeasState) == 6440, "stored byte for byte in user presets");
static_assert(offsetof(LimitMeasState, freqShift) == 8 && offsetof(LimitMeasState, upperLine) == 24
                  && offsetof(LimitMeasState, lowerLine) == 3232,
              "stored byte for byte in user presets");
