#pragma once

#include "analysis/mode/analysemode.h"
#include "core/values/sysmodevariant.h"
#include "hub/modefactory.h"

// The hub's mode factory for benchmarks that need the analysis mode only.
class AnalyseOnlyFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return systemMode == SysModeVariant::Spectrum ? new AnalyseMode(parent) : nullptr;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};
