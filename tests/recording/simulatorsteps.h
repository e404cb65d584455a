#pragma once

#include "simulatorthread.h"

#include <QMetaObject>
#include <QVector>

#include <cmath>
#include <functional>

// Helpers of the recording tests that run against the simulated instrument.

// Changes the simulated instrument's state on its own thread.
inline void onSimulator(SimulatorThread &sim, const std::function<void(InstrumentState &)> &change)
{
    QMetaObject::invokeMethod(
        sim.server(), [&sim, &change] { change(sim.server()->instrument()); },
        Qt::BlockingQueuedConnection);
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
