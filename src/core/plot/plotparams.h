#pragma once

#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/plot/sweepparams.h"

// The display settings of one plot, taken together in this order.
struct PlotParams
{
    FrequencyParams freq;
    AmptParams ampt;
    SweepParams sweep;
};
