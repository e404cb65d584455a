/*
 * Remembers the main window and works out screen positions from it, falling back to the primary
 * screen while there is none.
 */
#include "core/widgets/hostwindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
// Turns null by itself when the window is destroyed, so the fallbacks below take over.
QPointer<QWidget> host;
}

HostWindow *HostWindow::instance()
{
    static HostWindow *object = new HostWindow;
    return object;
}

void HostWindow::set(QWidget *window)
{
    host = window;
}

QWidget *HostWindow::widget()
{
    return host.data();
}

QRect HostWindow::geometry()
{
    if (host)
        return host->geometry();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect();
}

QPoint HostWindow::globalTopLeft()
{
    if (host)
        return host->mapToGlobal(QPoint(0, 0));
    return geometry().topLeft();
}

QPoint HostWindow::centredTopLeft(const QSize &size)
{
    const QRect area = geometry();
    // A 100x100 window over an 800x600 host at (100, 50) goes to (450, 300).
    return globalTopLeft()
        + QPoint(area.width() / 2 - size.width() / 2, area.height() / 2 - size.height() / 2);
}
