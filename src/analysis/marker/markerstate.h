#pragma once

#include <QtGlobal>

#include <cstddef>

// One marker as the user preset block stores it, byte for byte (40 bytes,
// the layout below is part of the "*.user" file format; spare bytes zero).
struct MarkerState
{
    qint32 state = 0;           // Marker::StateType, 3 the peak-list state
    qint32 traceNumber = 0;     // 1-based; written by the mode, not the marker
    double referenceFreq = 0.0; // Hz, or ns in zero span
    double freq = 0.0;          // Hz, or ns in zero span
    double peakNdb = 10.0;      // dB
    quint8 continuousPeak = 0;
    quint8 update = 1;
    quint8 spare[6] = {};
};

static_assert(sizeof(MarkerState) == 40, "MarkerState is stored byte for byte");
static_assert(offsetof(MarkerState, traceNumber) == 4 &&
                  offsetof(MarkerState, referenceFreq) == 8 &&
                  offsetof(MarkerState, peakNdb) == 24 &&
                  offsetof(MarkerState, continuousPeak) == 32 &&
                  offsetof(MarkerState, update) == 33,
              "MarkerState layout");
