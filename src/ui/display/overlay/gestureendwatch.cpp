/*
 * Filters the events of a widget and its window between start() and stop(), and reports the first
 * one that cuts a gesture short.
 */
#include "ui/display/overlay/gestureendwatch.h"

#include <QEvent>

GestureEndWatch::GestureEndWatch(QWidget *widget) : QObject(widget), m_widget(widget) {}

void GestureEndWatch::start()
{
    stop();
    m_window = m_widget->window();
    m_window->installEventFilter(this);
    if (m_window != m_widget)
        m_widget->installEventFilter(this);
}

void GestureEndWatch::stop()
{
    if (m_window) {
        m_window->removeEventFilter(this);
        m_widget->removeEventFilter(this);
    }
    m_window.clear();
}

bool GestureEndWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Stopped before the signal goes out, so further such events stay silent and a slot may
        // call start() again.
        stop();
        emit endedWithoutRelease();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
