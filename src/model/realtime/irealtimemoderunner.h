#pragma once

// The per-mode part of a realtime timer step.
class IRealtimeModeRunner
{
public:
    virtual ~IRealtimeModeRunner() = default;
    // False: acquisition pauses until the next start.
    virtual bool runOnce() = 0;
};
