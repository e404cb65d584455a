#pragma once

#include <QElapsedTimer>
#include <QPointF>

// Tells a repeated press from a single one: a second press of the same key
// (object, screen position) counts when it comes more than minMs and less than
// maxMs after the press that last restarted the timer.
class DoubleClickChecker
{
public:
    DoubleClickChecker(int minMs, int maxMs);

    bool check(int key);
    bool check(const void *source);
    bool check(const QPointF &point);

private:
    int elapsedMs() const;
    bool withinInterval(int elapsed) const { return minMs < elapsed && elapsed < maxMs; }
    bool intervalTest(int elapsed);

    QElapsedTimer timer;
    const void *lastSource = nullptr;
    int lastKey = -1;
    int minMs;
    int maxMs;
    // Shared by every checker: the keypad has only one screen position to compare against.
    static QPointF lastPoint;
};
