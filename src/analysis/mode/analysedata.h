#pragma once

#include "model/settings/basespectrumdata.h"

class Bandwidth;

// The settings groups of the analysis mode, with its bandwidth group also
// under its own type. Owns nothing.
class AnalyseData : public BaseSpectrumData
{
public:
    Bandwidth *bw = nullptr;
};
