#pragma once

// Waits ms milliseconds while processing the calling thread's events. Slots
// and timers of that thread run inside it: callers must tolerate being
// re-entered. Returns at once for ms < 1.
void sleepWithEvents(int ms);
