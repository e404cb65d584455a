/*
 * Paints the rectangle shared by all instances and asks for keyboard focus at each paint. maskRect
 * starts empty, and a new value shows only when the widget paints again.
 */
#include "ui/display/floating/maskform.h"

#include "ui_maskform.h"

#include <QPainter>

QRect MaskForm::maskRect = QRect(0, 0, 0, 0);

MaskForm::MaskForm(QWidget *parent) : QWidget(parent), ui(new Ui::maskForm)
{
    ui->setupUi(this);
}

MaskForm::~MaskForm()
{
    delete ui;
}

void MaskForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(37, 109, 165), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(QColor(255, 0, 0), Qt::SolidPattern));
    painter.drawRect(maskRect);
    setFocus(Qt::OtherFocusReason);
}
