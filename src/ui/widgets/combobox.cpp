/*
 * Emits the pressed row before the base class handles the press, and leaves wheel events to the
 * parent widget.
 */
#include "ui/widgets/combobox.h"

#include <QMouseEvent>
#include <QWheelEvent>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setMouseTracking(true);
}

void ComboBox::mousePressEvent(QMouseEvent *event)
{
    emit select(property("row").toInt());
    QComboBox::mousePressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
