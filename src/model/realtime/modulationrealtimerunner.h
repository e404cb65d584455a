#pragma once

#include "model/realtime/irealtimemoderunner.h"

class RealTimeDataHandle;

// Demodulation: one queued waveform per step goes to the demodulation mode.
class ModulationRealtimeRunner : public IRealtimeModeRunner
{
public:
    explicit ModulationRealtimeRunner(RealTimeDataHandle *handle) : handle(handle) {}
    bool runOnce() override;

private:
    RealTimeDataHandle *handle;
};
