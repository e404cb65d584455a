#include "support/simulatedcentre.h"

#include "simulatorthread.h"

double instrumentCentre(SimulatorThread &sim)
{
    double centre = 0;
    QMetaObject::invokeMethod(
        sim.server(), [&sim, &centre] { centre = sim.server()->instrument().center(); },
        Qt::BlockingQueuedConnection);
    return centre;
}
