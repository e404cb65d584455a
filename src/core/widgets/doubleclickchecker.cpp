#include "core/widgets/doubleclickchecker.h"

QPointF DoubleClickChecker::lastPoint(0, 0);

DoubleClickChecker::DoubleClickChecker(int minMs, int maxMs) : minMs(minMs), maxMs(maxMs) {}

int DoubleClickChecker::elapsedMs() const
{
    // An invalid timer reads as "long ago", which can never fall inside the interval.
    return timer.isValid() ? static_cast<int>(timer.elapsed()) : -1;
}

bool DoubleClickChecker::intervalTest(int elapsed)
{
    if (withinInterval(elapsed))
        return true;
    timer.restart();
    return false;
}

bool DoubleClickChecker::check(int key)
{
    const int elapsed = elapsedMs();
    if (key == lastKey)
        return intervalTest(elapsed);
    lastKey = key;
    timer.restart();
    return false;
}

bool DoubleClickChecker::check(const void *source)
{
    const int elapsed = elapsedMs();
    if (source != lastSource) {
        lastSource = source;
        timer.restart();
        return false;
    }
    return intervalTest(elapsed);
}

bool DoubleClickChecker::check(const QPointF &point)
{
    const int elapsed = elapsedMs();
    if (point.x() - lastPoint.x() > 50 || point.y() - lastPoint.y() > 50) {
        timer.restart();
        lastPoint = point;
        return false;
    }
    return intervalTest(elapsed);
}
