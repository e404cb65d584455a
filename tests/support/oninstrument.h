#pragma once

#include "simulatorthread.h"

// Runs `action` on the simulated instrument's state, on the simulator's
// thread, to which the state belongs; returns when it is done.
template <typename Action> void onInstrument(SimulatorThread &sim, Action action)
{
    sim.runOnThread([&sim, &action] { action(sim.server()->instrument()); });
}
