#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// A time-out that moves with the work it guards: an answer awaited, a
// silence watched. Set again and again (on every query, on every piece of
// an answer) it only notes the new deadline; its timer is started when none
// runs and otherwise left alone. A running timer that comes due before the
// deadline waits for the rest; one that comes due with no deadline set
// stops. Restarted on every arm instead, a timer would be unregistered and
// registered again with its thread's event loop each time, which costs a
// query more than the rest of its bookkeeping.
//
// The cost of this: a timer may run on once after a disarm, and its thread
// wakes once more for nothing at its end. Lives on one thread.
class SlidingDeadline : public QObject
{
    Q_OBJECT
public:
    explicit SlidingDeadline(QObject *parent = nullptr);

    // Expires `ms` from now (at least 1), replacing a deadline set before.
    void arm(int ms);
    // Sets the deadline `ms` from now again where one is set; nothing
    // otherwise.
    void extend(int ms);
    // No deadline any more: nothing expires.
    void disarm();
    bool isArmed() const { return armed; }
    // The timer is running (armed, or winding down after a disarm).
    bool isTicking() const { return timer.isActive(); }

signals:
    // The deadline has passed; the deadline is disarmed before this is emitted.
    void expired();

private:
    using Clock = std::chrono::steady_clock;

    void onTimer();
    // Runs the timer from `now` to the deadline.
    void runTimerFrom(Clock::time_point now);

    QTimer timer{this};
    bool armed = false;
    Clock::time_point deadline;
    // When the running timer comes due.
    Clock::time_point timerDue;
};
