#pragma once

// Puts a round trip's threads on fixed cores, the same for every client a
// benchmark compares. A hand-over between two threads on one core is a
// context switch; between two cores it is a wake-up of the other core, which
// costs several times as much CPU (far more under a hypervisor). Left to the
// scheduler, one run keeps its client's threads together and the next splits
// them, and the CPU per query of the same code differs by a factor of two.
//
// Of the cores the process may use (as `taskset -c` gives them), the caller
// takes the first; threads started while the caller stands on the second
// (the link's, the relayed client's, the simulated instrument's) inherit it
// and stay there. With one core allowed, nothing moves.

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

#include <cstdio>

class CorePlacement
{
public:
    CorePlacement()
    {
#ifdef Q_OS_LINUX
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        original = allowed;
        known = true;
        for (int cpu = 0; cpu < CPU_SETSIZE && workerCore < 0; ++cpu) {
            if (!CPU_ISSET(cpu, &allowed))
                continue;
            if (callerCore < 0)
                callerCore = cpu;
            else
                workerCore = cpu;
        }
#endif
    }

    // The caller may go anywhere it could before.
    ~CorePlacement()
    {
#ifdef Q_OS_LINUX
        if (known)
            sched_setaffinity(0, sizeof original, &original);
#endif
    }
    CorePlacement(const CorePlacement &) = delete;
    CorePlacement &operator=(const CorePlacement &) = delete;

    bool splits() const { return workerCore >= 0; }

    // Threads started from now on run on the workers' core.
    void standOnWorkerCore() const { standOn(workerCore); }
    // The caller's own core, apart from the workers'.
    void standOnCallerCore() const { standOn(callerCore); }

    void print() const
    {
        if (splits())
            std::fprintf(stderr, "Threads: caller on CPU %d; link, relay and instrument on CPU %d\n",
                         callerCore, workerCore);
        else
            std::fprintf(stderr, "Threads: all on the one CPU allowed\n");
    }

private:
    void standOn(int core) const
    {
#ifdef Q_OS_LINUX
        if (!splits())
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
#else
        Q_UNUSED(core);
#endif
    }

#ifdef Q_OS_LINUX
    cpu_set_t original;
    bool known = false;
#endif
    int callerCore = -1;
    int workerCore = -1;
};
