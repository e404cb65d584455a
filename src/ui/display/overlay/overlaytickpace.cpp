/*
 * Steps a timer down from its own rate to a slow one and then to a stop, as noteTick() counts
 * unchanged pictures. A resting clock also counts as slowed, so m_slowed alone tells wake()
 * whether there is anything to undo. A reported change and wake() both go through runAtOwnRate().
 */
#include "ui/display/overlay/overlaytickpace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

OverlayTickPace::OverlayTickPace(QTimer *clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void OverlayTickPace::noteTick(bool changed)
{
    if (changed) {
        m_quietTicks = 0;
        runAtOwnRate();
        return;
    }
    // A tick while resting comes from a clock started again from outside (a
    // page shown anew): one look, then rest on.
    if (m_resting) {
        m_clock->stop();
        return;
    }
    ++m_quietTicks;
    if (!m_slowed) {
        if (m_quietTicks < quietTicksBeforeSlowing)
            return;
        // The overlay's own rate may have been set after construction.
        m_ownIntervalMs = m_clock->interval();
        // A clock already slower than the slow interval keeps its rate: 16 ms becomes 100, 250
        // stays 250.
        m_clock->setInterval(std::max(m_ownIntervalMs, slowIntervalMs));
        m_slowed = true;
        m_quietTicks = 0;
        return;
    }
    if (m_quietTicks < slowTicksBeforeResting)
        return;
    // Reached after 30 quiet slow ticks, about 3 s at 100 ms.
    m_clock->stop();
    m_resting = true;
}

void OverlayTickPace::runAtOwnRate()
{
    // The interval is saved only on slowing; before that, m_ownIntervalMs may still be 0.
    if (!m_slowed)
        return;
    m_slowed = false;
    m_clock->setInterval(m_ownIntervalMs);
    if (m_resting)
        m_clock->start();
    m_resting = false;
}

void OverlayTickPace::wake()
{
    if (!m_slowed)
        return;
    m_quietTicks = 0;
    runAtOwnRate();
    emit wokenUp();
}

bool OverlayTickPace::eventFilter(QObject *watched, QEvent *event)
{
    if (m_slowed) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            wake();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the input still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
