#include "measure/sem.h"

SEM::SEM(QObject *parent) : QObject(parent) {}

void SEM::setState(bool on)
{
    m_state = SwitchVariant(on ? 1 : 0);
    emit showWidget(on);
}

void SEM::preset()
{
    setState(false);
}

void SEM::setChannelResults(double ibw, double totalPower, double psd)
{
    m_ibw = ibw;
    m_totalPower = totalPower;
    m_psd = psd;
    emit showState();
}

void SEM::paintMask(QPainter *, const QRect &) {}
