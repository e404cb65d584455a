#pragma once

#include <QPointF>

#include <functional>

// Tells a repeated press from a single one: a second press of the same key
// (object, screen position) counts when it comes more than minMs and less than
// maxMs after the press that last restarted the timer.
class DoubleClickChecker
{
public:
    // Milliseconds on a monotonic scale; tests pass a hand-driven clock.
    using Clock = std::function<qint64()>;

    DoubleClickChecker(int minMs, int maxMs);
    DoubleClickChecker(int minMs, int maxMs, Clock clock);

    bool check(int key);
    bool check(const void *source);
    bool check(const QPointF &point);

private:
    int elapsedMs() const;
    void restartTimer() { restartedAt = clock(); }
    bool withinInterval(int elapsed) const { return minMs < elapsed && elapsed < maxMs; }
    bool intervalTest(int elapsed);

    Clock clock;
    qint64 restartedAt = -1;
    const void *lastSource = nullptr;
    int lastKey = -1;
    int minMs;
    int maxMs;
    // Shared by every checker: the keypad has only one screen position to compare against.
    static QPointF lastPoint;
};
