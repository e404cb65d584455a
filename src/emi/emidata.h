#pragma once

#include "model/settings/basespectrumdata.h"

class EMIBw;
class EMIFreq;
class EMISweep;

// The settings groups of the EMI receiver, with its frequency, bandwidth
// and sweep groups also under their own types. Owns nothing.
class EMIData : public BaseSpectrumData
{
public:
    EMIFreq *emiFreq = nullptr;
    EMIBw *emiBw = nullptr;
    EMISweep *emiSweep = nullptr;
};
