#pragma once

// Processor time as the benchmarks compare it: the whole process's (every
// thread, user and system) or the calling thread's alone. POSIX, as the
// benchmarks run here.

#include <sys/resource.h>
#include <time.h>

inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double processCpuMs()
{
    return processCpuSeconds() * 1e3;
}

inline double threadCpuMs()
{
    return threadCpuSeconds() * 1e3;
}
