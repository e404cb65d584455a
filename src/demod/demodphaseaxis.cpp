/*
 * Keeps the PM plot's reference and scale within their limits and derives its top and bottom edges
 * from them. Reference changes pass through setRef(), which ends in setDiv(), where the edges are
 * recomputed and showSignal is sent.
 */
#include "demod/demodphaseaxis.h"

#include "demod/demodinput.h"
#include "model/settings/settingnumbers.h"

#include <QtGlobal>

#include <cmath>

namespace {

constexpr double minDiv = 0.01;
constexpr double maxDiv = 1.25662;
constexpr double maxRef = 6.2831;

} // namespace

DemodPhaseAxis::DemodPhaseAxis(QObject *parent) : DemodVerticalAxis(parent)
{
    setPos(50);
}

void DemodPhaseAxis::setDiv(double rad)
{
    if (!std::isfinite(rad))
        return;
    m_div = StringNumVariant(qBound(minDiv, rad, maxDiv));
    bandEdges(m_ref, m_pos, divNumber(), &m_top, &m_bottom);
    emit showSignal();
}

void DemodPhaseAxis::setRef(double rad)
{
    if (!std::isfinite(rad))
        return;
    m_ref = qBound(-maxRef, rad, maxRef);
    setDiv(divNumber());
}

void DemodPhaseAxis::divAutoSwitchSlot()
{
    setDivAuto(AutoVariant(m_divAuto.isAuto() ? 0 : 1));
}

// Limiting makes steps irreversible at the ends: 6 goes up to 6.2831, then down to 5.2831.
void DemodPhaseAxis::refStepSlot(bool up)
{
    setRef(up ? m_ref + 1 : m_ref - 1);
}

void DemodPhaseAxis::refWheelSlot(int count)
{
    setRef(m_ref + count * 0.01);
}

void DemodPhaseAxis::refInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    double rad = 0;
    DemodInput::firstWordNumber(value, &rad);
    setRef(rad);
}

void DemodPhaseAxis::posInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    qint16 pos = 0;
    if (DemodInput::firstWordShort(value, &pos))
        setPos(pos);
    else
        emit showSignal();
}

// With auto on, DemodPM::paint() sets the scale again at each paint, so a manual step would not
// last.
void DemodPhaseAxis::divStepSlot(bool up)
{
    setManual();
    setDiv(up ? divNumber() + 0.1 : divNumber() - 0.1);
}

void DemodPhaseAxis::divWheelSlot(int count)
{
    setManual();
    setDiv(divNumber() + count * 0.01);
}

void DemodPhaseAxis::divInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    double rad = 0;
    // Tested before setManual(), so unreadable text leaves auto on.
    if (!DemodInput::firstWordNumber(value, &rad)) {
        emit showSignal();
        return;
    }
    setManual();
    setDiv(rad);
}

double DemodPhaseAxis::divNumber() const
{
    return settingNumberOrZero(m_div);
}
