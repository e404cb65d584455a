/*
 * Implements the shared rules on top of the setRef and setDiv that a concrete axis supplies.
 */
#include "demod/demodverticalaxis.h"

DemodVerticalAxis::DemodVerticalAxis(QObject *parent) : DemodAxis(parent)
{
    // Set directly, because setPos calls the pure virtual setDiv, which has no implementation
    // while this constructor runs.
    m_pos = 50;
}

void DemodVerticalAxis::setPos(int percent)
{
    m_pos = limitedPos(percent);
    setDiv(divNumber());
    emit showSignal();
}

void DemodVerticalAxis::setDivAuto(const SwitchVariant &state)
{
    m_divAuto = state;
    emit showSignal();
}

void DemodVerticalAxis::preset()
{
    setRef(0);
    setDivAuto(AutoVariant(1));
    setPos(50);
}

DemodAxisParams DemodVerticalAxis::saveState() const
{
    DemodAxisParams params;
    params.divAuto = m_divAuto.isAuto();
    params.pos = m_pos;
    params.ref = refNumber();
    params.div = divNumber();
    return params;
}

void DemodVerticalAxis::restoreState(const DemodAxisParams &params)
{
    // setPos applies the scale still in force again, so the stored scale follows it.
    setRef(params.ref);
    setPos(params.pos);
    setDiv(params.div);
    setDivAuto(AutoVariant(params.divAuto ? 1 : 0));
}
