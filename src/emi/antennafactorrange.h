#pragma once

#include "core/device/devicelimits.h"

// The ranges an antenna factor table's points are kept in, whether the
// editor, the instrument's table or a user preset brings them: the gains
// the editor takes and the device's frequency range.
namespace AntennaFactorRange {

constexpr double minGainDb = 0.0;
constexpr double maxGainDb = 120.0;

// Written as "inside" so that a value that is no number is outside.
inline bool frequencyInRange(double hz)
{
    return hz >= 0.0 && hz <= DeviceLimits::MAXFREQ;
}

inline bool gainInRange(double db)
{
    return db >= minGainDb && db <= maxGainDb;
}

} // namespace AntennaFactorRange
