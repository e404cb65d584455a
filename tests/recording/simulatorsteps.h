#pragma once

#include "simulatorthread.h"
#include "support/oninstrument.h"

#include <QVector>

#include <cmath>
#include <functional>

// Helpers of the recording tests that run against the simulated instrument.

// Changes the simulated instrument's state on its own thread, through the
// hand-over a thread checker can follow.
inline void onSimulator(SimulatorThread &sim, const std::function<void(InstrumentState &)> &change)
{
    onInstrument(sim, change);
}

// Restored points are float sums of float differences: within a few float
// steps of what was captured.
inline bool sameAsShown(const QVector<double> &restored, const QVector<double> &shown)
{
    if (restored.size() != shown.size())
        return false;
    for (int i = 0; i < shown.size(); ++i) {
        if (std::fabs(restored[i] - shown[i]) > 1e-4)
            return false;
    }
    return true;
}
