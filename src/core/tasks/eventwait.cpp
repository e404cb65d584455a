#include "core/tasks/eventwait.h"

#include <QEventLoop>
#include <QTimer>

// A local event loop sleeps while nothing is pending; calling processEvents
// in a loop would spin the core at full load for the whole wait.
void sleepWithEvents(int ms)
{
    if (ms < 1)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
