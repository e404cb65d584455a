#pragma once

#include "model/realtime/irealtimemoderunner.h"

class RealTimeDataHandle;

// Spectrum analysis: the traces take what every streamed trace has received; a completed sweep lets
// the next one's small end indices through.
class SpeRealtimeRunner : public IRealtimeModeRunner
{
public:
    explicit SpeRealtimeRunner(RealTimeDataHandle *handle) : handle(handle) {}
    bool runOnce() override;

private:
    RealTimeDataHandle *handle;
};
