/*
 * Uses two separate answers: ignore() makes Qt offer the event to the parent, while true merely
 * ends the caller's handling.
 */
#include "ui/display/frames/mousepassthrough.h"

#include <QEvent>

bool passMouseOnToParent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        event->ignore();
        return true;
    default:
        return false;
    }
}
