#pragma once

#include "../core/cputime.h"
#include "simulatorthread.h"

#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>

// What the benchmarks of the running application share: the simulated
// instrument's own CPU (its thread runs in the measured process and is taken
// out), the length of a measured row, and an idle wait in the application's
// own event loop.
namespace appbench {

inline double simulatorCpuSeconds(SimulatorThread *sim)
{
    double seconds = 0;
    sim->runOnThread([&seconds] { seconds = threadCpuSeconds(); });
    return seconds;
}

// Seconds a row measures; SPECAN_POLL_SECONDS overrides the 10 s.
inline int rowSeconds()
{
    const int given = qEnvironmentVariableIntValue("SPECAN_POLL_SECONDS");
    return given > 0 ? given : 10;
}

// The application's own event loop, asleep until an event comes.
inline void leaveAlone(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace appbench
