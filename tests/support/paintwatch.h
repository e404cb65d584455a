#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Counts the paints of one widget, so that a test can wait for a picture
// drawn after a change (a new size, a style, a raised panel) instead of
// waiting a while and hoping that it came.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) : m_widget(widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

    int paints() const { return m_paints; }
    // Asks for a paint and forgets the ones counted so far.
    void requestPaint()
    {
        m_paints = 0;
        if (m_widget)
            m_widget->update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    int m_paints = 0;
};
