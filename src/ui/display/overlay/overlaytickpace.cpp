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
    if (m_slowed || ++m_quietTicks < quietTicksBeforeSlowing)
        return;
    // The overlay's own rate may have been set after construction.
    m_ownIntervalMs = m_clock->interval();
    m_clock->setInterval(std::max(m_ownIntervalMs, slowIntervalMs));
    m_slowed = true;
}

void OverlayTickPace::runAtOwnRate()
{
    if (!m_slowed)
        return;
    m_slowed = false;
    m_clock->setInterval(m_ownIntervalMs);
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
            m_quietTicks = 0;
            runAtOwnRate();
            emit wokenUp();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
