/*
 * Fills a fresh PlotParams from whichever settings groups exist; the mode variant only looks up
 * the settings and delegates.
 */
#include "model/mode/modeplotaxis.h"

#include "model/mode/modebase.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

PlotParams plotAxis(const BaseSpectrumData *settings)
{
    PlotParams axis;
    if (!settings)
        return axis;
    if (const Frequency *frequency = settings->frequency)
        frequency->getParams(axis.freq);
    if (const Ampt *ampt = settings->ampt)
        ampt->getParams(axis.ampt);
    if (const Sweep *sweep = settings->sweep)
        axis.sweep = sweep->getParams();
    return axis;
}

PlotParams modePlotAxis(const ModeBase *mode)
{
    // A null mode becomes null settings, which plotAxis answers with an untouched default axis.
    return plotAxis(mode ? mode->spectrumData() : nullptr);
}
