#pragma once

// The CPU time a client of the in-process simulated instrument spends: the
// whole process's less the instrument's own thread. The instrument answers
// every client alike and takes about half of each round trip's CPU, so
// counted in, it would halve any difference between the clients compared.

#include "simulatorthread.h"

#include <QtGlobal>

#include <ctime>

#ifdef Q_OS_UNIX
#include <pthread.h>
#endif

class ClientCpuClock
{
public:
    explicit ClientCpuClock(SimulatorThread &instrument)
    {
#ifdef Q_OS_UNIX
        // Any thread may read another thread's clock once it has its id.
        instrument.runOnThread(
            [this] { separate = pthread_getcpuclockid(pthread_self(), &instrumentClock) == 0; });
#else
        Q_UNUSED(instrument);
#endif
    }

    // False where the instrument's thread cannot be told apart: us() is then
    // the whole process's, the instrument included.
    bool instrumentLeftOut() const { return separate; }

    // Microseconds of CPU time since some fixed point.
    double us() const
    {
#ifdef Q_OS_UNIX
        const double process = clockUs(CLOCK_PROCESS_CPUTIME_ID);
        return separate ? process - clockUs(instrumentClock) : process;
#else
        return double(std::clock()) * 1e6 / CLOCKS_PER_SEC;
#endif
    }

    // Microseconds of CPU time the calling thread has spent; 0 where the
    // system keeps no clock per thread.
    static double callerUs()
    {
#ifdef Q_OS_UNIX
        return clockUs(CLOCK_THREAD_CPUTIME_ID);
#else
        return 0;
#endif
    }

private:
#ifdef Q_OS_UNIX
    static double clockUs(clockid_t clock)
    {
        timespec now{};
        clock_gettime(clock, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    }
    clockid_t instrumentClock{};
#endif
    bool separate = false;
};
