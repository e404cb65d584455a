/*
 * Decides whether a press repeats an earlier one by timing it against the last restart of a clock.
 * Each check overload reads the elapsed time first, then compares its key with the remembered one:
 * a key taken as new restarts the timer and answers false, a known one goes to intervalTest. The
 * overloads share one restart time, so a press through one affects the timing of the others.
 */
#include "core/widgets/doubleclickchecker.h"

#include <QElapsedTimer>

#include <utility>

QPointF DoubleClickChecker::lastPoint(0, 0);

namespace {

qint64 monotonicMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

} // namespace

DoubleClickChecker::DoubleClickChecker(int minMs, int maxMs)
    : DoubleClickChecker(minMs, maxMs, &monotonicMs)
{
}

DoubleClickChecker::DoubleClickChecker(int minMs, int maxMs, Clock clock)
    : clock(std::move(clock)), minMs(minMs), maxMs(maxMs)
{
}

int DoubleClickChecker::elapsedMs() const
{
    // A timer never started reads as "long ago", which can never fall inside the interval.
    return restartedAt < 0 ? -1 : static_cast<int>(clock() - restartedAt);
}

bool DoubleClickChecker::intervalTest(int elapsed)
{
    // A hit leaves the timer alone: with limits 50 and 500, presses of one key at 0, 200 and 400
    // ms give false, true, true.
    if (withinInterval(elapsed))
        return true;
    restartTimer();
    return false;
}

bool DoubleClickChecker::check(int key)
{
    const int elapsed = elapsedMs();
    if (key == lastKey)
        return intervalTest(elapsed);
    lastKey = key;
    restartTimer();
    return false;
}

bool DoubleClickChecker::check(const void *source)
{
    const int elapsed = elapsedMs();
    if (source != lastSource) {
        lastSource = source;
        restartTimer();
        return false;
    }
    return intervalTest(elapsed);
}

bool DoubleClickChecker::check(const QPointF &point)
{
    const int elapsed = elapsedMs();
    if (point.x() - lastPoint.x() > 50 || point.y() - lastPoint.y() > 50) {
        restartTimer();
        lastPoint = point;
        return false;
    }
    return intervalTest(elapsed);
}
