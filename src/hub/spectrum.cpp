#include "hub/spectrum.h"

Spectrum::Spectrum(QObject *controller, QObject *parent) : QObject(parent), m_controller(controller)
{
}

ModeBase *Spectrum::currentMode() const
{
    return m_currentMode;
}

int Spectrum::currentSystemMode() const
{
    return m_systemMode;
}

void Spectrum::stopDeviceActivity() {}

void Spectrum::presetLocal()
{
    m_synchronized = false;
    stopDeviceActivity();
}

void Spectrum::switchMode(const int &mode)
{
    m_systemMode = (mode == 2 || mode == 3) ? mode : 0;
}

void Spectrum::startConfiguration() {}

bool Spectrum::isReady() const
{
    return m_configured && m_synchronized;
}
