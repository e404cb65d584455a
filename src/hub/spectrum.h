#pragma once

#include <QObject>

class ConfigurationManager;
class ModeBase;
class SynchronizationManager;

// The instrument hub, reduced to what start-up, mode change and quit call.
// It owns no mode objects yet, so currentMode() stays null; its two managers
// carry only their signals. A successful configuration sets the configured
// flag, a successful synchronisation the synchronised flag.
class Spectrum : public QObject
{
    Q_OBJECT
public:
    // controller: the device controller the hub sends through (not owned).
    explicit Spectrum(QObject *controller, QObject *parent = nullptr);

    ModeBase *currentMode() const;
    // The system mode whose object is current: 0 analysis, 2 demodulation,
    // 3 EMI; -1 before the first switch.
    int currentSystemMode() const;

    // Stops realtime reading, polls and downloads.
    void stopDeviceActivity();
    // Back to presets without device traffic.
    void presetLocal();
    // 2 demodulation, 3 EMI, any other number the analysis mode.
    void switchMode(const int &mode);
    void startConfiguration();
    // Configured (probe run finished) and synchronised.
    bool isReady() const;

    ConfigurationManager *configurationManager() const;
    SynchronizationManager *synchronizationManager() const;

private:
    QObject *m_controller;
    ConfigurationManager *m_configurationManager;
    SynchronizationManager *m_synchronizationManager;
    ModeBase *m_currentMode = nullptr;
    int m_systemMode = -1;
    bool m_configured = false;
    bool m_synchronized = false;
};
