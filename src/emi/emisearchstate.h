#pragma once

#include <QtGlobal>

#include <cstddef>

// The signal search as the user preset block stores it, byte for byte
// (72 bytes, little-endian; part of the "*.user" file format, spare bytes
// zero).
struct EMISearchDetectorRecord
{
    quint8 on = 1;
    quint8 spare[7] = {};
    double dwellTime = 5e6; // ns
};

struct EMISearchState
{
    static constexpr int detectorCapacity = 3;

    qint32 currentDetect = 0;
    qint32 selectedSignal = 0;
    qint32 measSignal = 0; // 0 current, 1 all, 2 marked signals
    qint32 sortType = 0;   // 0 ... 7
    quint8 sortOrder = 1;  // 0 ascending, 1 descending
    quint8 spare[7] = {};
    EMISearchDetectorRecord detectors[detectorCapacity];
};

static_assert(sizeof(EMISearchDetectorRecord) == 16, "stored byte for byte in user presets");
static_assert(sizeof(EMISearchState) == 72, "stored byte for byte in user presets");
static_assert(offsetof(EMISearchState, sortOrder) == 16 &&
                  offsetof(EMISearchState, detectors) == 24,
              "stored byte for byte in user presets");
