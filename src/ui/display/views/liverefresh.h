#pragma once

class Sweep;

// The shortest period of the live views' timers: about 30 pictures a second.
constexpr int minRefreshIntervalMs = 33;

// One tick per sweep, never faster than minRefreshIntervalMs; the sweep time
// is held in ns. A missing group gives the shortest period.
int liveRefreshPeriodMs(const Sweep *sweep);
