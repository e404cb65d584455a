#pragma once

#include "hub/modefactory.h"

// The application's mode controllers for the hub: the analysis, EMI and
// demodulation modes, each with its lasting connections to the realtime
// pipeline and its markers' state changes.
class ApplicationModeFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *realtime) override;
    void connectMarkerStates(ModeBase *mode, Spectrum *hub) override;
};
