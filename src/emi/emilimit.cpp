#include "emi/emilimit.h"

EMILimit::EMILimit(QObject *parent) : QObject(parent) {}

void EMILimit::paint(QPainter *, const QRect &)
{
    ++m_paints;
}
