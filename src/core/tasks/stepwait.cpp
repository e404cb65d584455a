/*
 * Runs one bounded wait on a single-shot timer and a queued call. Every start, ending and cancel
 * raises m_generation, which makes a queued call left from an earlier wait drop itself.
 */
#include "core/tasks/stepwait.h"

#include <QPointer>

#include <algorithm>
#include <limits>

StepWait::StepWait(QObject *parent) : QObject(parent)
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        if (!m_waiting || m_arrived)
            return;
        // Cleared before the signal, so that a slot may start the next wait at once.
        m_waiting = false;
        ++m_generation;
        emit timedOut();
    });
}

void StepWait::start(qint64 boundMs)
{
    cancel();
    m_waiting = true;
    const qint64 limited = std::clamp<qint64>(boundMs, 1, std::numeric_limits<int>::max());
    m_bound.start(int(limited));
}

void StepWait::arrive()
{
    if (!m_waiting || m_arrived)
        return;
    m_arrived = true;
    m_bound.stop();
    const quint64 generation = m_generation;
    QPointer<StepWait> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, generation] {
            // For example, the first start() makes the generation 1 and arrive() captures 1; a
            // cancel() before delivery makes it 2, and done is not emitted.
            if (!self || !self->m_waiting || self->m_generation != generation)
                return;
            self->m_waiting = false;
            self->m_arrived = false;
            ++self->m_generation;
            emit self->done();
        },
        Qt::QueuedConnection);
}

void StepWait::cancel()
{
    m_bound.stop();
    m_waiting = false;
    m_arrived = false;
    ++m_generation;
}
