#pragma once

#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/loopbackprofile.h"

#include <QTest>

// Connects the application to a started simulated instrument, with the
// instrument's delays scaled for tests, and waits until the hub has
// synchronised with it: the start of every end-to-end session.
inline bool connectedToSimulator(Application &app, const SimulatorThread &sim, double timingScale,
                                 int waitMs)
{
    app.deviceController()->setTimingScale(timingScale);
    if (!app.deviceController()->connectDevice(loopback(sim.port())))
        return false;
    return QTest::qWaitFor([&app] { return app.spectrum()->isReady(); }, waitMs);
}
