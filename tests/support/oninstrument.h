#pragma once

#include "simulatorthread.h"

#include <QMetaObject>

// Runs `action` on the simulated instrument's state, on the simulator's
// thread, to which the state belongs; returns when it is done.
template <typename Action> void onInstrument(SimulatorThread &sim, Action action)
{
    QMetaObject::invokeMethod(
        sim.server(), [&sim, &action] { action(sim.server()->instrument()); },
        Qt::BlockingQueuedConnection);
}
