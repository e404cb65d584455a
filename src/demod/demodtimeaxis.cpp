#include "demod/demodtimeaxis.h"

#include "core/device/devicelimits.h"
#include "demod/demodinput.h"
#include "model/settings/settingnumbers.h"

#include <QtGlobal>

#include <cmath>

DemodTimeAxis::DemodTimeAxis(QObject *parent) : DemodAxis(parent)
{
    updateEdges();
}

void DemodTimeAxis::setDiv(double ns)
{
    if (!std::isfinite(ns))
        return;
    const double c = captureNs();
    // A device file without a point count must not make c / 0 of it.
    const double points = qMax<double>(1, DeviceLimits::DEMOD_SWEEP_POINT);
    const double div = ns > c / 10.0 ? c / 10.0 : qMax(c / points, ns);
    m_div = TimeVariant(div, TimeVariant::Ns);
    updateEdges();
    emit divChanged();
    emit showSignal();
}

void DemodTimeAxis::setRef(double ns)
{
    if (!std::isfinite(ns))
        return;
    const double upper = qMax(0.0, captureNs() - 5.0 * divNs());
    m_ref = TimeVariant(qBound(0.0, ns, upper), TimeVariant::Ns);
    setDiv(divNs());
}

void DemodTimeAxis::setPos(int percent)
{
    m_pos = limitedPos(percent);
    setDiv(divNs());
}

void DemodTimeAxis::setCaptureTime(double ns)
{
    // A waveform has no negative duration; such a value comes only from a
    // damaged preset and would turn every limit below upside down.
    if (!std::isfinite(ns) || ns < 0)
        return;
    m_captureTime = TimeVariant(ns, TimeVariant::Ns);
    setRef(refNs());
    if (m_divAuto.isAuto())
        setDivAuto(m_divAuto);
    else
        setDiv(divNs());
}

void DemodTimeAxis::setDivAuto(const SwitchVariant &state)
{
    m_divAuto = state;
    if (m_divAuto.isAuto())
        setDiv(divNs());
}

void DemodTimeAxis::preset()
{
    setRef(0);
    setDivAuto(AutoVariant(1));
    m_pos = 0;
    setDiv(divNs());
}

DemodTimeAxisParams DemodTimeAxis::saveState() const
{
    DemodTimeAxisParams params;
    params.divAuto = m_divAuto.isAuto();
    params.pos = m_pos;
    params.captureTime = captureNs();
    params.ref = refNs();
    params.div = divNs();
    return params;
}

void DemodTimeAxis::restoreState(const DemodTimeAxisParams &params)
{
    // The stored duration first: the stored reference and scale were limited
    // by it, and limiting them by the duration still in force would lose them
    // whenever the preset's IF bandwidth differs from the current one.
    setCaptureTime(params.captureTime);
    setRef(params.ref);
    m_pos = limitedPos(params.pos);
    setDiv(divNs());
    setDiv(params.div);
    setDivAuto(AutoVariant(params.divAuto ? 1 : 0));
}

void DemodTimeAxis::refStepSlot(bool up)
{
    setRef(up ? refNs() + divNs() : refNs() - divNs());
}

void DemodTimeAxis::refWheelSlot(int count)
{
    setRef(refNs() + count * DemodInput::timeWheelStep(m_captureTime));
}

void DemodTimeAxis::refInputSlot(QString value, signed char unit)
{
    TimeVariant typed;
    double ns = 0;
    if (typed.fromString(value, unit) && DemodInput::finiteNumber(typed, &ns))
        setRef(ns);
    else
        emit showSignal();
}

void DemodTimeAxis::refInputSlot(QString value)
{
    refInputSlot(value, TimeVariant::Ns);
}

void DemodTimeAxis::divStepSlot(bool up)
{
    setManual();
    QVariant div = m_div;
    stepVariant125(div, up);
    setDiv(div.toDouble());
}

void DemodTimeAxis::divWheelSlot(int count)
{
    setManual();
    setDiv(divNs() + count * DemodInput::timeWheelStep(m_div));
}

void DemodTimeAxis::divInputSlot(QString value, signed char unit)
{
    TimeVariant typed;
    double ns = 0;
    if (typed.fromString(value, unit) && DemodInput::finiteNumber(typed, &ns)) {
        setManual();
        setDiv(ns);
    } else {
        emit showSignal();
    }
}

void DemodTimeAxis::divInputSlot(QString value)
{
    divInputSlot(value, TimeVariant::Ns);
}

double DemodTimeAxis::captureNs() const
{
    return settingNumberOrZero(m_captureTime);
}

double DemodTimeAxis::divNs() const
{
    return settingNumberOrZero(m_div);
}

double DemodTimeAxis::refNs() const
{
    return settingNumberOrZero(m_ref);
}

// The position is where the reference sits, in percent of the 10 divisions.
void DemodTimeAxis::updateEdges()
{
    m_startTime = TimeVariant(refNs() - m_pos * divNs() / 10.0, TimeVariant::Ns);
    m_stopTime = TimeVariant(refNs() + (100 - m_pos) * divNs() / 10.0, TimeVariant::Ns);
}
