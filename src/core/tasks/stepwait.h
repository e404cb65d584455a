#pragma once

#include <QObject>
#include <QTimer>

// One wait of a sequence step for an event it cannot see itself (a scan's
// end, a reply, a level): whoever sees the event calls arrive(), and the
// step goes on from `done`, or from `timedOut` once the bound has passed.
// Both come from the event loop, never from inside arrive() or start(), so
// a step never runs inside the call that reported its event. cancel() ends
// the wait without either signal. GUI thread only.
class StepWait : public QObject
{
    Q_OBJECT
public:
    explicit StepWait(QObject *parent = nullptr);

    // A wait in progress is replaced; a bound below 1 ms counts as 1 ms, one
    // beyond an int's range as the longest a timer takes.
    void start(qint64 boundMs);
    // Nothing unless a wait is in progress; a second arrival adds nothing.
    void arrive();
    void cancel();
    bool isWaiting() const { return m_waiting; }
    // The bound of the wait started last, ms.
    int boundMs() const { return m_bound.interval(); }

signals:
    void done();
    void timedOut();

private:
    QTimer m_bound;
    bool m_waiting = false;
    bool m_arrived = false;
    // Tells a queued ending from one of an earlier wait.
    quint64 m_generation = 0;
};
