#pragma once

#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

// A mode's settings as a trace reads them: the real frequency, sweep and
// bandwidth groups, with the axis and the point count set directly.
struct TraceBundle
{
    TraceBundle(double start, double stop, int points)
    {
        setAxis(start, stop);
        sweep.setPoints(points);
        data.frequency = &frequency;
        data.sweep = &sweep;
        data.bandwidth = &bandwidth;
    }

    // Start first, then stop: a start above the old stop collapses the
    // window onto the start, from which the stop opens it again.
    void setAxis(double start, double stop)
    {
        frequency.setStart(start);
        frequency.setStop(stop);
    }

    Frequency frequency;
    Sweep sweep;
    Bandwidth bandwidth;
    BaseSpectrumData data;
};
