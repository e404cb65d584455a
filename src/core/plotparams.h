#pragma once

#include "core/amptparams.h"
#include "core/frequencyparams.h"
#include "core/sweepparams.h"

// The display settings of one plot, taken together in this order.
struct PlotParams
{
    FrequencyParams freq;
    AmptParams ampt;
    SweepParams sweep;
};
