/*
 * Stores RBW and VBW as Hz values beside their auto switches, without applying any device limit.
 * The update methods call the virtual setters, so a mode's own override decides what is kept
 * before the panels refresh.
 */
#include "model/settings/basebw.h"

#include "model/settings/settingnumbers.h"

BaseBW::BaseBW(QObject *parent) : SpectrumBase(parent), m_rbwAuto(1), m_vbwAuto(1) {}

QVariant BaseBW::rbw() const
{
    return m_rbw;
}

// Typing a value ends automatic RBW, but a refused one returns before the switch is touched.
bool BaseBW::setRbw(const QVariant &value)
{
    double hz = 0;
    if (!settingNumber(value, &hz))
        return false;
    m_rbwAuto.setAuto(false);
    m_rbw = FreqVariant(hz, FreqVariant::Hz);
    return true;
}

void BaseBW::setRbwShown(const QVariant &, bool) {}

QVariant BaseBW::vbw() const
{
    return m_vbw;
}

bool BaseBW::setVbw(const QVariant &value)
{
    double hz = 0;
    if (!settingNumber(value, &hz))
        return false;
    m_vbw = FreqVariant(hz, FreqVariant::Hz);
    return true;
}

void BaseBW::setVbwShown(const QVariant &, bool) {}

AutoVariant BaseBW::vbwAuto() const
{
    return m_vbwAuto;
}

void BaseBW::setVbwAuto(const SwitchVariant &state)
{
    m_vbwAuto = state;
}

AutoVariant BaseBW::rbwAuto() const
{
    return m_rbwAuto;
}

void BaseBW::setRbwAuto(const SwitchVariant &state)
{
    m_rbwAuto = state;
}

void BaseBW::preset() {}

// The refresh goes out even when setRbw refuses the value, so the panel falls back to the stored
// one.
void BaseBW::updateRbw(const QVariant &value)
{
    setRbw(value);
    emit showSignal();
}

void BaseBW::updateVbw(const QVariant &value)
{
    setVbw(value);
    emit showSignal();
}
