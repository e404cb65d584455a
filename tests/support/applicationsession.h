#pragma once

// What the application's session tests share: each test makes its own
// application object, the way the program's main() does, from a command line
// that names the program only, so the test runner itself runs without one.

// Application takes the count by reference and may shorten the list.
inline int g_argc = 1;
inline char g_programName[] = "specan_session_test";
inline char *g_argv[] = {g_programName, nullptr};

// Shrinks every wait of the link (time-outs, deadlines, heartbeat) to a tenth.
// Under a sanitizer the program and the simulated instrument run several
// times slower, and a tenth of the link's waits may give up an instrument
// that answers in its own time: there the link keeps its own timing.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr double TimingScale = 1.0;
#else
inline constexpr double TimingScale = 0.1;
#endif

// Generous: a loaded two-core machine draws a first window slowly. The waits
// run against a deadline: QTRY_* counts its steps instead of time and waits
// twice as long again on failure.
inline constexpr int WaitMs = 60000;
