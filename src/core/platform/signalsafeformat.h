#pragma once

#include <cstddef>

// Texts a fatal-signal handler writes. Plain arithmetic and stores only (no
// locale, no allocation, no locks), so they are safe inside a signal handler.
// Times are seconds since 1970-01-01 00:00:00 of the local clock, that is UTC
// seconds plus the UTC offset.

// "DumpFile-YYYYMMDD-hhmmss.dmp" plus its terminating zero.
constexpr std::size_t DumpFileNameSize = 29;
void formatDumpFileName(char (&out)[DumpFileNameSize], long long localSeconds);

// "yyyy-MM-dd hh:mm:ss" plus its terminating zero, the time of a log line.
constexpr std::size_t LogTimeSize = 20;
void formatLogTime(char (&out)[LogTimeSize], long long localSeconds);

// Decimal digits of value (with "-" when negative) plus a terminating zero;
// returns the number of characters written before the zero.
constexpr std::size_t NumberTextSize = 21;
std::size_t formatNumber(char (&out)[NumberTextSize], long long value);
