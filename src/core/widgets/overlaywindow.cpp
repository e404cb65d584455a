/*
 * Gives the floating status windows their common flags and shifts them along with the main window.
 */
#include "core/widgets/overlaywindow.h"

#include <QWidget>

namespace OverlayWindow {

void setUp(QWidget *window, qreal opacity)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // Replaces the whole flag set and hides a window already shown, so setUp belongs before
    // show().
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setFocusPolicy(Qt::NoFocus);
    window->setWindowOpacity(opacity);
}

void followHost(QWidget *window, int dx, int dy)
{
    if (window->isVisible())
        window->move(window->pos() + QPoint(dx, dy));
}

} // namespace OverlayWindow
