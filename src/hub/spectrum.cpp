#include "hub/spectrum.h"

#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "hub/configurationmanager.h"
#include "hub/synchronizationmanager.h"

Spectrum::Spectrum(QObject *controller, QObject *parent)
    : QObject(parent), m_controller(controller),
      m_configurationManager(new ConfigurationManager(this)),
      m_synchronizationManager(new SynchronizationManager(this))
{
    connect(m_configurationManager, &ConfigurationManager::configSucceed, this,
            [this] { m_configured = true; });
    connect(m_synchronizationManager, &SynchronizationManager::syncSucceeded, this,
            [this] { m_synchronized = true; });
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
    // The demodulation path leaves the stored mode as the instrument reported it.
    if (m_systemMode != 2)
        Setting::setCurrentMode(SysModeVariant(static_cast<unsigned>(m_systemMode)));
}

void Spectrum::startConfiguration()
{
    m_configured = false;
    m_configurationManager->start(m_systemMode);
}

bool Spectrum::isReady() const
{
    return m_configured && m_synchronized;
}

ConfigurationManager *Spectrum::configurationManager() const
{
    return m_configurationManager;
}

SynchronizationManager *Spectrum::synchronizationManager() const
{
    return m_synchronizationManager;
}
