#pragma once

// Installs the process-wide crash handler. A crash then leaves a dump file
// named "DumpFile-YYYYMMDD-hhmmss.dmp" (local time of the crash) in the
// working directory.
//
// Windows: a top-level exception filter writes a minidump through
// MiniDumpWriteDump of dbghelp.dll, loaded at the moment of the crash, and
// tells the user to send the file in.
// Elsewhere: a handler of the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) writes a text dump with the signal and its fault address (or the
// sender, for a signal sent by another process or by abort), the program's
// version and build time, a backtrace and the memory map, appends a "Fatal:"
// line to the run's log file, then lets the process die of the original
// signal.
//
// Call it after the start stamp is set: the log file's path is fixed here.
void installCrashHandler();
