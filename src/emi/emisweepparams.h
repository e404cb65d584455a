#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of the EMI sweep group in the user preset block (32 bytes). The
// spare bytes belong to the record's layout and are neither written nor
// read by the receiver.
struct EMISweepParams
{
    quint8 scanSingle = 0;  // 1 single, 0 continuous
    quint8 meterSingle = 0; // 1 single, 0 continuous
    quint8 spare2[2] = {};
    qint32 singleCount = 1;
    quint8 spare8[16] = {};
    double meterDwellTime = 0.0; // ns
};

static_assert(sizeof(EMISweepParams) == 32, "stored byte for byte in user presets");
static_assert(offsetof(EMISweepParams, singleCount) == 4 &&
                  offsetof(EMISweepParams, meterDwellTime) == 24,
              "stored byte for byte in user presets");
