#include "support/timerperiods.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

bool waitTimerPeriods(int intervalMs, int ticks, int boundMs)
{
    QTimer yardstick;
    // Precise, as a coarse timer may fire a few per cent early.
    yardstick.setTimerType(Qt::PreciseTimer);
    yardstick.setInterval(intervalMs);
    QSignalSpy fired(&yardstick, &QTimer::timeout);
    yardstick.start();
    return QTest::qWaitFor([&fired, ticks] { return fired.count() >= ticks; }, boundMs);
}
