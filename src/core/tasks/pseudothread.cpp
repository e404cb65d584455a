/*
 * Alternates between testing a condition and running a local event loop, until the condition holds
 * or the shared abort flag is seen.
 */
#include "core/tasks/pseudothread.h"

#include "core/tasks/eventwait.h"

#include <QDebug>

std::atomic<bool> PseudoThread::s_abort{false};

PseudoThread::PseudoThread(QObject *parent) : QObject(parent) {}

void PseudoThread::setCondition(std::function<bool()> condition)
{
    m_condition = std::move(condition);
}

bool PseudoThread::wait(int intervalMs)
{
    // An abort raised before the wait began ends it here, with the condition never called.
    while (!m_done && !s_abort) {
        m_done = m_condition ? m_condition() : true;
        if (m_done)
            break;
        sleepWithEvents(intervalMs);
    }
    qDebug() << "wait"
             << "timeout finish";
    const bool aborted = s_abort;
    m_done = false;
    s_abort = false;
    return aborted;
}

void PseudoThread::abort()
{
    s_abort = true;
}

void PseudoThread::abortAll()
{
    s_abort = true;
}

