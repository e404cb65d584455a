#pragma once

// Waits about ms milliseconds while processing the calling thread's events
// (each round for at most 100 ms, so it may last up to ~100 ms longer).
// Slots and timers of that thread run inside it: callers must tolerate being
// re-entered. Returns at once for ms < 1.
void sleepWithEvents(int ms);
