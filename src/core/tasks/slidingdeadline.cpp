#include "core/tasks/slidingdeadline.h"

#include <algorithm>
#include <climits>

SlidingDeadline::SlidingDeadline(QObject *parent) : QObject(parent)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &SlidingDeadline::onTimer);
}

void SlidingDeadline::arm(int ms)
{
    const Clock::time_point now = Clock::now();
    deadline = now + std::chrono::milliseconds(std::max(1, ms));
    armed = true;
    // A timer due later than the new deadline would let it pass unseen.
    if (!timer.isActive() || timerDue > deadline)
        runTimerFrom(now);
}

void SlidingDeadline::extend(int ms)
{
    if (armed)
        arm(ms);
}

void SlidingDeadline::disarm()
{
    armed = false;
}

void SlidingDeadline::runTimerFrom(Clock::time_point now)
{
    // Whole milliseconds, rounded up: a timer due a little early would only
    // have to wait again for the rest.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    timer.start(int(std::clamp<qint64>(ms, 1, INT_MAX)));
    timerDue = deadline;
}

void SlidingDeadline::onTimer()
{
    if (!armed)
        return;
    const Clock::time_point now = Clock::now();
    if (now < deadline) {
        runTimerFrom(now);
        return;
    }
    armed = false;
    emit expired();
}
