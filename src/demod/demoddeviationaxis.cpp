/*
 * Works out which frequency deviations the top and bottom edges of the FM plot stand for, from a
 * reference, a scale per division and a position. The slots turn steps, wheel notches or typed
 * text into Hz and hand them to setRef or setDiv; setRef ends in setDiv, which computes both edges
 * and emits showSignal.
 */
#include "demod/demoddeviationaxis.h"

#include "core/device/devicelimits.h"
#include "demod/demodinput.h"
#include "model/settings/settingnumbers.h"

#include <QtGlobal>

#include <cmath>

DemodDeviationAxis::DemodDeviationAxis(QObject *parent) : DemodVerticalAxis(parent)
{
    setDiv(divNumber());
}

void DemodDeviationAxis::setDiv(double hz)
{
    // DemodFM::paint can pass NaN here after a record too short to measure; the last scale then
    // stays.
    if (!std::isfinite(hz))
        return;
    const double div = qBound(1.0, hz, DeviceLimits::MAX_DEMOD_FM_EVIATION);
    // Position 50 centres the reference. At 70 the shift is 2 divisions: with reference 0 and 1000
    // Hz per division the top is 3000 and the bottom -7000.
    const double shift = (m_pos - 50) / 10.0;
    m_div = FreqVariant(div, FreqVariant::Hz);
    m_top = FreqVariant(refNumber() + (5.0 - shift) * div, FreqVariant::Hz);
    m_bottom = FreqVariant(refNumber() - (shift + 5.0) * div, FreqVariant::Hz);
    emit showSignal();
}

void DemodDeviationAxis::setRef(double hz)
{
    if (!std::isfinite(hz))
        return;
    m_ref = FreqVariant(qBound(0.0, hz, DeviceLimits::MAX_DEMOD_FM_EVIATION), FreqVariant::Hz);
    setDiv(divNumber());
}

void DemodDeviationAxis::refStepSlot(bool up)
{
    QVariant ref = m_ref;
    stepVariant125(ref, up);
    setRef(ref.toDouble());
}

void DemodDeviationAxis::refWheelSlot(int count)
{
    setRef(refNumber() + count * DemodInput::freqWheelStep(m_ref));
}

void DemodDeviationAxis::refInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    double hz = 0;
    if (typed.fromString(value, unit) && DemodInput::finiteNumber(typed, &hz))
        setRef(hz);
    else
        emit showSignal();
}

void DemodDeviationAxis::refInputSlot(QString value)
{
    refInputSlot(value, FreqVariant::Hz);
}

void DemodDeviationAxis::divStepSlot(bool up)
{
    // With auto still on, DemodFM::paint would replace the new scale at the next drawing.
    setManual();
    QVariant div = m_div;
    stepVariant125(div, up);
    setDiv(div.toDouble());
}

void DemodDeviationAxis::divWheelSlot(int count)
{
    setManual();
    setDiv(divNumber() + count * DemodInput::freqWheelStep(m_div));
}

void DemodDeviationAxis::divInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    double hz = 0;
    if (typed.fromString(value, unit) && DemodInput::finiteNumber(typed, &hz)) {
        // Auto goes off only once the text has parsed, so a typing error leaves it running.
        setManual();
        setDiv(hz);
    } else {
        emit showSignal();
    }
}

void DemodDeviationAxis::divInputSlot(QString value)
{
    divInputSlot(value, FreqVariant::Hz);
}

double DemodDeviationAxis::refNumber() const
{
    return settingNumberOrZero(m_ref);
}

double DemodDeviationAxis::divNumber() const
{
    return settingNumberOrZero(m_div);
}
