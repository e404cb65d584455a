/*
 * Keeps the settings and the search result of a software trigger. The level and delay slots turn
 * steps, wheel counts and typed text into calls of setLevel and setDelay, which limit the value,
 * store it and emit showSignal. The limits are worked out at the moment of the call, so a later
 * change of type or time axis touches the stored values only when a setter runs again.
 */
#include "demod/demodtrigger.h"

#include "core/device/devicelimits.h"
#include "core/values/freqvariant.h"
#include "demod/demodinput.h"
#include "demod/demodtimeaxis.h"
#include "model/settings/settingnumbers.h"

#include <QtGlobal>

#include <cmath>

namespace {

constexpr double maxAmLevel = 200.0;           // %
constexpr double maxPmLevel = 6.283185307179586; // 2π rad

} // namespace

DemodTrigger::DemodTrigger(const DemodTimeAxis *timeAxis, QObject *parent)
    : SpectrumBase(parent), m_timeAxis(timeAxis)
{
}

void DemodTrigger::setOn(const SwitchVariant &state)
{
    m_onState = state;
    if (!m_onState.isOn())
        m_triggerIndex = 0;
    // Re-arms even when the state passed in is the one already in force.
    m_captured = false;
    emit showSignal();
}

void DemodTrigger::setLevel(double level)
{
    if (!std::isfinite(level))
        return;
    m_level = qBound(0.0, level, upperLevel());
    emit showSignal();
}

void DemodTrigger::setDelay(double ns)
{
    if (!std::isfinite(ns))
        return;
    // Without a time axis the limit stays 0 and the delay can only be 0. With a capture time of 20
    // ms, a scale of 1 ms and a reference of 2 ms the limit is 20 - 10 - 2 = 8 ms, so a request
    // for 9 ms becomes 8 ms.
    double upper = 0;
    if (m_timeAxis) {
        upper = settingNumberOrZero(m_timeAxis->captureTime())
                - 10.0 * settingNumberOrZero(m_timeAxis->div())
                - settingNumberOrZero(m_timeAxis->ref());
    }
    // The limit turns negative once the reference lies beyond what ten divisions leave free; the
    // inner qMax then makes it 0 and keeps qBound's bounds in order.
    m_delay = TimeVariant(qBound(0.0, ns, qMax(0.0, upper)), TimeVariant::Ns);
    emit showSignal();
}

void DemodTrigger::preset()
{
    m_found = false;
    setOn(SwitchVariant(1));
    edgeSwitchSlot(0);
    modeSwitchSlot(0);
    setLevel(0);
    setDelay(0);
}

DemodTriggerParams DemodTrigger::saveState() const
{
    DemodTriggerParams params;
    params.single = m_mode.isSingle();
    params.on = m_onState.isOn();
    params.negativeEdge = m_edge.isOn();
    params.level = m_level;
    params.delay = delayNs();
    return params;
}

void DemodTrigger::restoreState(const DemodTriggerParams &params)
{
    // The type is not part of the record, and the level and delay are limited as they are set. The
    // type and the time axis must therefore hold their restored values before this runs, or the
    // stored numbers are cut by the old limits.
    setOn(SwitchVariant(params.on ? 1 : 0));
    edgeSwitchSlot(params.negativeEdge ? 1 : 0);
    modeSwitchSlot(params.single ? 1 : 0);
    setLevel(params.level);
    setDelay(params.delay);
}

void DemodTrigger::onSwitchSlot(int index)
{
    setOn(SwitchVariant(index != 0 ? 1 : 0));
}

void DemodTrigger::edgeSwitchSlot(int index)
{
    m_edge = TriggerModeVariant(index != 0 ? 1 : 0);
    m_captured = false;
    emit showSignal();
}

void DemodTrigger::modeSwitchSlot(int index)
{
    m_mode = SweepModeVariant(index != 0 ? 1 : 0);
    m_captured = false;
    emit showSignal();
}

void DemodTrigger::levelStepSlot(bool up)
{
    QVariant level = m_level;
    stepVariant125(level, up);
    setLevel(level.toDouble());
}

void DemodTrigger::levelWheelSlot(int count)
{
    // One count is one unit of the type in force: 1 %, 1 Hz or 1 rad.
    setLevel(m_level + count);
}

void DemodTrigger::levelInputSlot(QString value, signed char unit)
{
    double level = 0;
    bool parsed = false;
    if (m_type == 1) {
        FreqVariant typed;
        parsed = typed.fromString(value, unit) && DemodInput::finiteNumber(typed, &level);
    } else {
        parsed = DemodInput::firstWordNumber(value, &level);
    }
    if (parsed)
        setLevel(level);
    else
        emit showSignal();
}

void DemodTrigger::levelInputSlot(QString value)
{
    levelInputSlot(value, 0);
}

void DemodTrigger::delayStepSlot(bool up)
{
    QVariant delay = m_delay;
    stepVariant125(delay, up);
    setDelay(delay.toDouble());
}

void DemodTrigger::delayWheelSlot(int count)
{
    setDelay(delayNs() + count * DemodInput::timeWheelStep(m_delay));
}

void DemodTrigger::delayInputSlot(QString value, signed char unit)
{
    TimeVariant typed;
    double ns = 0;
    if (typed.fromString(value, unit) && DemodInput::finiteNumber(typed, &ns))
        setDelay(ns);
    else
        emit showSignal();
}

void DemodTrigger::delayInputSlot(QString value)
{
    delayInputSlot(value, TimeVariant::Ns);
}

double DemodTrigger::upperLevel() const
{
    switch (m_type) {
    case 0:
        return maxAmLevel;
    case 1:
        return DeviceLimits::MAX_DEMOD_FM_EVIATION;
    case 2:
        return maxPmLevel;
    // An unknown type leaves 0 as the only level.
    default:
        return 0.0;
    }
}

double DemodTrigger::delayNs() const
{
    return settingNumberOrZero(m_delay);
}
