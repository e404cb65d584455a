#include "measure/harmonic.h"

Harmonic::Harmonic(QObject *parent) : QObject(parent) {}

void Harmonic::setState(bool on)
{
    m_state = SwitchVariant(on ? 1 : 0);
    emit showWidget(on);
}

void Harmonic::preset()
{
    setState(false);
}

void Harmonic::paintHarmonics(QPainter *, const QRect &) {}
