#include "ui/frame/docks/titlewidget.h"

#include <QMouseEvent>

TitleWidget::TitleWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

// Accepted here so the dock underneath never sees the press.
void TitleWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
