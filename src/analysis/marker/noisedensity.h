#pragma once

#include "core/values/detectvariant.h"
#include "core/values/statetracevariant.h"

#include <QVector>

#include <optional>

// The mean noise power that a run of trace points stands for, from their
// levels and from what each point is: the trace's detector and state. None
// when the points do not tell it.
namespace NoiseDensity {

// levelsDbm: the points' levels (non-finite ones are left out). Returns the
// noise power in the resolution bandwidth, dBm; none for an empty run, a
// peak-type detector or a hold trace.
std::optional<double> meanPowerDbm(const QVector<double> &levelsDbm,
                                   DetectVariant::DetectType detector,
                                   StateTraceVariant::StateType traceState);

} // namespace NoiseDensity
