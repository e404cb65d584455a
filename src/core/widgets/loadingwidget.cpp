#include "core/widgets/loadingwidget.h"

#include "core/widgets/hostwindow.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPropertyAnimation>

LoadingWidget::LoadingWidget(QWidget *parent)
    : QDialog(parent), m_animation(new QPropertyAnimation(this, "rotation", this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setModal(true);
    setMaximumSize(100, 100);
    m_animation->setDuration(1000);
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
    const QPoint corner = HostWindow::globalTopLeft();
    const QRect host = HostWindow::geometry();
    move(corner.x() + host.width() / 2 - width() / 2,
         corner.y() + host.height() / 2 - height() / 2);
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

void LoadingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int side = qMin(width(), height()) - 10;
    const int left = (width() - 1) / 2 - (side - 1) / 2;
    const int top = (height() - 1) / 2 - (side - 1) / 2;
    const QPoint centre((2 * left + side - 1) / 2, (2 * top + side - 1) / 2);

    // A bright head with a tail fading over three quarters of the ring.
    QConicalGradient gradient(centre, m_rotation);
    gradient.setColorAt(0, QColor(255, 165, 0, 255));
    gradient.setColorAt(0.75, QColor(255, 165, 0, 10));

    QPen pen(QBrush(gradient), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(QRect(left, top, side, side), 0, 5760);
}
