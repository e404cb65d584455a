#include "model/mode/modeplotaxis.h"

#include "model/mode/modebase.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

PlotParams modePlotAxis(const ModeBase *mode)
{
    PlotParams axis;
    if (!mode)
        return axis;
    if (const Frequency *frequency = mode->frequency())
        frequency->getParams(axis.freq);
    if (const Ampt *ampt = mode->ampt())
        ampt->getParams(axis.ampt);
    if (const Sweep *sweep = mode->sweep())
        axis.sweep = sweep->getParams();
    return axis;
}
