#include "core/tasks/eventwait.h"

#include <QEventLoop>
#include <QTimer>

// A local event loop sleeps while nothing is pending; calling processEvents
// in a loop would spin the core at full load for the whole wait. The timer is
// precise: Qt makes a default one of 2 s or more coarse, and that may end a
// settle time early.
void sleepWithEvents(int ms)
{
    if (ms < 1)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
