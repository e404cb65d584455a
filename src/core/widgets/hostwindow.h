#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The main window as the small status windows see it. The application sets
// the window once it exists and forwards each move of it into moved(dx, dy),
// the distance moved, which pop-ups follow.
class HostWindow : public QObject
{
    Q_OBJECT
public:
    static HostWindow *instance();

    static void set(QWidget *window);
    static QWidget *widget();

    // The window's geometry in screen coordinates; the primary screen's
    // available area while there is no window.
    static QRect geometry();
    // The window's top-left corner in global coordinates.
    static QPoint globalTopLeft();
    // Where a window of `size` goes to sit in the middle of the main window.
    static QPoint centredTopLeft(const QSize &size);

signals:
    void moved(int dx, int dy);

private:
    HostWindow() = default;
};
