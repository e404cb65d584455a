#pragma once

#include "core/plot/displayrefresh.h"

class Sweep;

// The shortest period of the live views' timers.
constexpr int minRefreshIntervalMs = displayRefreshInterval;

// One tick per sweep, never faster than minRefreshIntervalMs; the sweep time
// is held in ns. A missing group gives the shortest period.
int liveRefreshPeriodMs(const Sweep *sweep);
