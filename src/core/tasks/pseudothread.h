#pragma once

#include <QObject>

#include <atomic>
#include <functional>

// Waits on the GUI thread for a condition without blocking the event loop.
// All instances share one abort flag: an abort ends whichever wait sees it
// first, and that wait clears it.
class PseudoThread : public QObject
{
    Q_OBJECT
public:
    explicit PseudoThread(QObject *parent = nullptr);

    void setCondition(std::function<bool()> condition);

    // Polls the condition every intervalMs, processing events in between.
    // True when the wait ended through the abort flag, false when the
    // condition held. An unset condition counts as holding.
    bool wait(int intervalMs);

    void abort();
    static void abortAll();

private:
    bool m_done = false;
    std::function<bool()> m_condition;
    // Set by quit from the GUI thread while waits may run elsewhere.
    static std::atomic<bool> s_abort;
};
