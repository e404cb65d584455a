#pragma once

#include "measure/sem.h"
#include "support/measurefixture.h"

#include <QObject>
#include <QTest>
#include <QTimer>

#include <functional>

// Plays the instrument around a running emission mask: every command the
// frequency and bandwidth groups send is written down and answered with one sweep
// made by `sweep` from the point count (flat -60 dBm unless set). A command
// can be answered by an action instead of a sweep. A tick that does not end
// within a minute is ended by switching the measurement off: a bound for a
// loaded machine or a sanitizer's build, where a tick takes many times as
// long as in the normal build. Header only: the measure and panel tests
// include it.
class SemSweepBench
{
public:
    explicit SemSweepBench(MeasureFixture &fixture) : f(fixture)
    {
        for (SpectrumBase *group : {static_cast<SpectrumBase *>(f.mode->frequency()),
                                    static_cast<SpectrumBase *>(f.mode->bandwidth())})
            QObject::connect(group, &SpectrumBase::sendSync, &context,
                             [this](const Content &c, SyncScope) { answer(c.text); });
        QObject::connect(
            sem(), &SEM::updateTable, &context,
            [this](uchar num, const QStringList &texts) { rows << qMakePair(int(num), texts); });
    }

    SEM *sem() const { return f.measure()->sem(); }

    // Switches the mask on and runs one tick; false when it did not end in time.
    bool switchOnAndTick()
    {
        sem()->semSwitchSlot(true);
        commands.clear();
        return tick();
    }

    // The bench runs the ticks itself: the mask's own clock would start one
    // more whenever the bench's tick ends between two of its looks, as it
    // does on a busy machine.
    void holdOwnTicks()
    {
        for (QTimer *clock : sem()->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            if (clock->interval() == SEM::TickIntervalMs)
                clock->stop();
    }

    bool tick()
    {
        holdOwnTicks();
        sem()->measSem();
        if (QTest::qWaitFor([this] { return !sem()->isTickRunning(); }, TickBoundMs))
            return true;
        timedOut = true;
        sem()->semSwitchSlot(false);
        return false;
    }

    // The command that comes `commandNumber`-th (1-based, counted from now)
    // runs `action` instead of being answered.
    void instead(int commandNumber, std::function<void()> action)
    {
        interruptAt = commands.size() + commandNumber;
        interruption = std::move(action);
    }

    static constexpr int TickBoundMs = 60000;

    std::function<QVector<double>(int)> sweep = [](int n) { return QVector<double>(n, -60.0); };
    QStringList commands;
    QList<QPair<int, QStringList>> rows;
    bool timedOut = false;

private:
    void answer(const QString &command)
    {
        commands << command;
        if (interruption && commands.size() == interruptAt) {
            auto action = std::move(interruption);
            interruption = nullptr;
            QTimer::singleShot(0, &context, action);
            return;
        }
        QTimer::singleShot(0, &context, [this] { f.feed(sweep(f.mode->sweep()->points())); });
    }

    MeasureFixture &f;
    QObject context;
    int interruptAt = -1;
    std::function<void()> interruption;
};
