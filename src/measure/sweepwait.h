#pragma once

#include "core/tasks/stepwait.h"

#include <QObject>
#include <QVector>

#include <functional>

class BaseTrace;

// One wait of a measurement step for the sweeps it needs: the condition is
// tested when the wait starts and at every sweep end of the traces given,
// and the step goes on from `done` (or `timedOut` once the bound has
// passed). Both arrive from the event loop, never from inside start() or a
// trace's merge, so a step never runs inside another (the ending is a
// StepWait's). cancel() ends the wait without either signal. GUI thread only.
class SweepWait : public QObject
{
    Q_OBJECT
public:
    explicit SweepWait(QObject *parent = nullptr);

    // A wait in progress is replaced.
    void start(const QVector<BaseTrace *> &traces, std::function<bool()> condition, int boundMs);
    void cancel();
    bool isWaiting() const { return m_step.isWaiting(); }

    // How long one sweep may take: the sweep time the settings hold, or the
    // time a swept filter of `rbwHz` needs over `spanHz`, whichever is
    // longer; ms.
    static double sweepMs(double sweepTimeMs, double spanHz, double rbwHz);
    // The bound of a wait for `sweeps` sweeps of sweepMs each: twice their
    // time and a margin for the link and the first, partial sweep; ms.
    static int boundFor(int sweeps, double sweepMs);

signals:
    void done();
    void timedOut();

private:
    void test();
    void stopListening();

    std::function<bool()> m_condition;
    QVector<QMetaObject::Connection> m_connections;
    StepWait m_step;
};
