#pragma once

// Lets the event loop of the calling thread run until a timer of
// `intervalMs`, started now, has fired `ticks` times; false when that took
// longer than `boundMs`. A timer of the same period that was running before
// the call, on the same loop, has fired at least ticks - 1 times by then,
// however late a busy machine runs the loop: the span a test watches for
// something that must not happen is measured in the periods of the timer
// that would make it happen, not in milliseconds sized for a quiet machine.
bool waitTimerPeriods(int intervalMs, int ticks, int boundMs = 60000);
