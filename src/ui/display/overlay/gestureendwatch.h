#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Tells a widget that the mouse gesture it began has ended without its
// release: a modal box opened over the window, the window lost the focus or
// was hidden, or the widget itself was hidden. The release never reaches
// the widget then, so whatever the gesture holds (a paused acquisition) would
// otherwise stay held until some later click. Watches from start() until
// stop() or the first such end.
class GestureEndWatch : public QObject
{
    Q_OBJECT
public:
    explicit GestureEndWatch(QWidget *widget);

    void start();
    void stop();
    bool isWatching() const { return !m_window.isNull(); }

signals:
    void endedWithoutRelease();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    QPointer<QWidget> m_window;
};
