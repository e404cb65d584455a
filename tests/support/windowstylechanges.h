#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the style changes of a window's widgets: each one a style sheet
// set (and parsed, and the widget polished anew) somewhere in it.
class WindowStyleChanges : public QObject
{
public:
    explicit WindowStyleChanges(QWidget *window) : window(window)
    {
        qApp->installEventFilter(this);
    }
    ~WindowStyleChanges() override { qApp->removeEventFilter(this); }
    int count() const { return changes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            changes += widget == window || window->isAncestorOf(widget);
        }
        return false;
    }

private:
    QWidget *window;
    int changes = 0;
};
