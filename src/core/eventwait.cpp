/*
 * Runs event rounds until a timer reaches ms; a slow slot prolongs the wait.
 */
#include "core/eventwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void sleepWithEvents(int ms)
{
    if (ms < 1)
        return;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}
