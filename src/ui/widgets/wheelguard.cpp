#include "ui/widgets/wheelguard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

WheelGuard::WheelGuard(QObject *parent) : QObject(parent) {}

void WheelGuard::install()
{
    static WheelGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new WheelGuard(qApp);
    qApp->installEventFilter(guard);
    for (QWidget *widget : QApplication::allWidgets())
        if (isGuarded(widget))
            dropWheelFocus(widget);
}

bool WheelGuard::isGuarded(const QObject *object)
{
    // A scroll bar is the scroll area's own: it keeps its wheel.
    if (qobject_cast<const QScrollBar *>(object))
        return false;
    return qobject_cast<const QComboBox *>(object) ||
           qobject_cast<const QAbstractSpinBox *>(object) ||
           qobject_cast<const QAbstractSlider *>(object);
}

void WheelGuard::dropWheelFocus(QWidget *widget)
{
    // Qt gives a combo box the focus on the wheel (Qt::WheelFocus) before
    // any filter sees the turn; a click or the tab key still gives it.
    if (widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish && isGuarded(watched)) {
        dropWheelFocus(static_cast<QWidget *>(watched));
        return false;
    }
    if (event->type() != QEvent::Wheel || !isGuarded(watched))
        return false;
    auto *control = static_cast<QWidget *>(watched);
    if (control->hasFocus())
        return false;
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
            // The area scrolls on a wheel over its viewport; where on it the
            // turn happened does not matter.
            QCoreApplication::sendEvent(area->viewport(), event);
            return true;
        }
    }
    // No area to scroll: the turn goes to the control's parents unused.
    event->ignore();
    return true;
}
