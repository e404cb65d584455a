/*
 * Paints a rotating ring in a frameless modal dialog. A looping animation writes the rotation
 * property, whose setter schedules a repaint that draws the gradient at the new angle. Showing
 * centres the dialog on the main window and starts the animation; hiding or closing stops it.
 * Resizing derives the window's shape from the same ringRect that the painting uses.
 */
#include "core/widgets/loadingwidget.h"

#include "core/widgets/hostwindow.h"
#include "core/widgets/seethroughwindow.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPropertyAnimation>

LoadingWidget::LoadingWidget(QWidget *parent)
    : QDialog(parent), m_animation(new QPropertyAnimation(this, "rotation", this))
{
    SeeThroughWindow::prepare(this);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setModal(true);
    setMaximumSize(100, 100);
    m_animation->setDuration(1000);
    // Gradient angles grow counter-clockwise, so counting down from 360 turns the ring clockwise,
    // with the tail behind the head.
    m_animation->setStartValue(360);
    m_animation->setEndValue(0);
    m_animation->setLoopCount(-1);
}

void LoadingWidget::setRotation(int degrees)
{
    if (degrees == m_rotation)
        return;
    m_rotation = degrees;
    update();
}

bool LoadingWidget::isSpinning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void LoadingWidget::showEvent(QShowEvent *event)
{
    move(HostWindow::centredTopLeft(size()));
    m_animation->start();
    QDialog::showEvent(event);
}

// The animation runs only while the ring can be seen.
void LoadingWidget::hideEvent(QHideEvent *event)
{
    m_animation->stop();
    QDialog::hideEvent(event);
}

void LoadingWidget::closeEvent(QCloseEvent *event)
{
    m_animation->stop();
    QDialog::closeEvent(event);
}

QRect LoadingWidget::ringRect() const
{
    const int side = qMin(width(), height()) - 10;
    // For a 100x100 widget the side is 90 and left and top are 49 - 44 = 5, which leaves room for
    // the outer half of the pen.
    const int left = (width() - 1) / 2 - (side - 1) / 2;
    const int top = (height() - 1) / 2 - (side - 1) / 2;
    return QRect(left, top, side, side);
}

void LoadingWidget::resizeEvent(QResizeEvent *event)
{
    // The ring's pen with a pixel to spare on either side for its smoothing.
    const QRect ring = ringRect();
    const QRegion outside(ring.adjusted(-4, -4, 4, 4), QRegion::Ellipse);
    const QRegion hole(ring.adjusted(4, 4, -4, -4), QRegion::Ellipse);
    SeeThroughWindow::fitShape(this, outside.subtracted(hole));
    QDialog::resizeEvent(event);
}

void LoadingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRect ring = ringRect();
    const QPoint centre = ring.center();

    // A bright head with a tail fading over three quarters of the ring.
    QConicalGradient gradient(centre, m_rotation);
    gradient.setColorAt(0, QColor(255, 165, 0, 255));
    // Past the last stop its colour carries on, so the remaining quarter stays almost invisible.
    gradient.setColorAt(0.75, QColor(255, 165, 0, 10));

    QPen pen(QBrush(gradient), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Arc angles count sixteenths of a degree: 5760 is 360 * 16, the full circle.
    painter.drawArc(ring, 0, 5760);
}
