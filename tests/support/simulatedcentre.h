#pragma once

class SimulatorThread;

// The centre frequency in Hz the simulated instrument holds, read on the
// simulator's own thread.
double instrumentCentre(SimulatorThread &sim);
