#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a setting while the user scrolls a
// panel: a closed combo box, a spin box or a slider that does not have the
// focus passes the wheel to the scroll area around it, and a wheel turn no
// longer gives such a control the focus. A control the user clicked into
// keeps taking the wheel. Installed once on the application, so every panel
// and dock built later is covered without a line of its own.
class WheelGuard : public QObject
{
    Q_OBJECT
public:
    explicit WheelGuard(QObject *parent = nullptr);

    // Filters every widget of the application, those already built included.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isGuarded(const QObject *object);
    static void dropWheelFocus(QWidget *widget);
};
