#include "measure/phasenoise.h"

#include "measure/phasenoisetrace.h"

PhaseNoise::PhaseNoise(BaseSpectrumData *bundle, QObject *parent)
    : QObject(parent), m_trace1(new PhaseNoiseTrace(bundle, this)),
      m_trace2(new PhaseNoiseTrace(bundle, this))
{
}

void PhaseNoise::preset()
{
    setState(false);
}

void PhaseNoise::setState(bool on)
{
    m_state = SwitchVariant(on ? 1 : 0);
    emit showWidget(on);
}
