#pragma once

#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequencyaxis.h"
#include "model/settings/sweep.h"

// A mode's settings as a trace reads them: a frequency axis the test sets
// directly, a real sweep group for the point count and a bandwidth group.
class FixedAxis : public FrequencyAxis
{
public:
    double axisStart() const override { return start; }
    double axisStop() const override { return stop; }
    double axisSpan() const override { return stop - start; }

    double start = 0.0;
    double stop = 1e9;
};

struct TraceBundle
{
    TraceBundle(double start, double stop, int points)
    {
        axis.start = start;
        axis.stop = stop;
        sweep.setPoints(points);
        data.frequency = &axis;
        data.sweep = &sweep;
        data.bandwidth = &bandwidth;
    }

    FixedAxis axis;
    Sweep sweep;
    Bandwidth bandwidth;
    BaseSpectrumData data;
};
