#include "hub/synchronizationmanager.h"

SynchronizationManager::SynchronizationManager(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<SyncScope>("SyncScope");
}

void SynchronizationManager::onTimeoutDecision(int scope, int decision, bool ignoreAll)
{
    ++m_decisionCount;
    m_lastDecision = {scope, decision, ignoreAll};
}
