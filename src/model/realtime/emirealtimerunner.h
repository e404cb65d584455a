#pragma once

#include "model/realtime/irealtimemoderunner.h"

class RealTimeDataHandle;

// EMI receiver: while scanning the traces advance band by band; otherwise meter and signal-list
// readings go to the receiver.
class EMIRealtimeRunner : public IRealtimeModeRunner
{
public:
    explicit EMIRealtimeRunner(RealTimeDataHandle *handle) : handle(handle) {}
    bool runOnce() override;

private:
    RealTimeDataHandle *handle;
};
