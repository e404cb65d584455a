#pragma once

#include <QtGlobal>

#include <cstddef>

// Snapshot of the EMI bandwidth group in the user preset block (24 bytes).
// Only the meter RBW is the receiver's; the bytes before it belong to the
// record's layout and are neither written nor read by the receiver.
struct EMIBwParams
{
    quint8 spare[16] = {};
    qint64 meterRbw = 0; // Hz
};

static_assert(sizeof(EMIBwParams) == 24, "stored byte for byte in user presets");
static_assert(offsetof(EMIBwParams, meterRbw) == 16, "stored byte for byte in user presets");
