/*
 * Fetches one value across threads through a local captured by reference.
 */
#include "support/simulatedcentre.h"

#include "simulatorthread.h"

double instrumentCentre(SimulatorThread &sim)
{
    double centre = 0;
    sim.runOnThread([&sim, &centre] { centre = sim.server()->instrument().center(); });
    return centre;
}
