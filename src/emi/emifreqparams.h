#pragma once

#include "core/plot/frequencyparams.h"

#include <cstddef>

// Snapshot of the EMI frequency group: the frequency record followed by the
// meter frequency. Stored byte for byte in the EMI part of the user preset
// block (64 bytes).
struct EMIFreqParams
{
    FrequencyParams frequency;
    double meterFreq = 0.0; // Hz, without offset
};

static_assert(sizeof(EMIFreqParams) == 64, "stored byte for byte in user presets");
static_assert(offsetof(EMIFreqParams, meterFreq) == 56, "stored byte for byte in user presets");
