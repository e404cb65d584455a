#include "hub/configurationmanager.h"

ConfigurationManager::ConfigurationManager(QObject *parent) : QObject(parent) {}

void ConfigurationManager::start(int systemMode)
{
    ++m_runsStarted;
    m_lastSystemMode = systemMode;
}
