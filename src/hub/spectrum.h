#pragma once

#include "core/values/sysmodevariant.h"
#include "link/records/content.h"
#include "link/records/message.h"
#include "link/worker/listener.h"
#include "model/settings/syncscope.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class ConfigurationManager;
class DeviceController;
class ModeBase;
class ModeFactory;
class PollingManager;
class RealTimeDataHandle;
class RealtimePauseControl;
class RestartTimer;
class SynchronizationManager;

// The one way from the mode objects to the instrument and from the rest of
// the application to the mode objects. It owns the mode controllers (made
// once each, on first selection) and the managers of the connection: the
// probe, the synchronisation, the realtime pipeline and the polls.
//
// Nothing a mode object sends passes before the present connection has been
// probed and synchronised; a lost connection closes the gate again until the
// next probe and synchronisation have succeeded.
class Spectrum : public QObject
{
    Q_OBJECT
public:
    // controller: not owned; outlives the hub.
    explicit Spectrum(DeviceController *controller, QObject *parent = nullptr);
    ~Spectrum() override;

    // Filled by the application; not owned. Without one no mode object is made.
    void setModeFactory(ModeFactory *factory);

    // Makes `mode` (SysModeVariant::ModeType) the current system mode and
    // wires its mode object; 1 and 4 keep the present object.
    void switchMode(int mode);
    void startConfiguration();
    // Back to presets without device traffic.
    void presetLocal();
    // The link went down: neither the probe nor the synchronisation of the
    // old connection counts any more; then as presetLocal.
    void resetConnection();
    // Stops realtime reading and the polls.
    void stopDeviceActivity();
    // Configured (probe run finished) and synchronised.
    bool isReady() const;
    bool isConfigured() const { return configured; }
    bool isSynchronized() const { return synchronized; }

    void startRealTimeData();
    void stopRealTimeData();
    void startNewRealTimeData();

    ModeBase *currentMode() const;
    ModeBase *analyseMode() const;
    ModeBase *emiMode() const;
    ModeBase *demodMode() const;
    // The mode objects in the order they were made; the analysis mode first.
    QList<ModeBase *> modeObjects() const;
    // The system mode last switched to: 0 analysis, 1, 2 demodulation, 3 EMI,
    // 4; -1 before the first switch.
    int currentSystemMode() const;
    int previousSystemMode() const;

    ConfigurationManager *configurationManager() const;
    SynchronizationManager *synchronizationManager() const;
    RealTimeDataHandle *realTimeDataHandle() const;
    PollingManager *pollingManager() const;

    // A test seam: the countdown of the delayed realtime restart.
    void setRestartTimer(std::unique_ptr<RestartTimer> timer);

signals:
    // The current mode's reference, preamplifier, sweep mode or marker peak
    // search changed; the tool bar re-reads them.
    void stateChanged();

public slots:
    void presetSlot();
    void refSlot(bool on);
    void paSlot(bool on);
    void peakSlot(bool on);
    void sweepModeSlot(bool on);
    void autoTuneSlot();
    void continueSweepSlot();
    void singleSweepSlot();
    void onConfigSucceed();
    void onSyncSucceed();
    void onPollFinish(Content content);
    void onMarkerStateChanged(ushort index, int state);
    void onModeSend(Content data);
    void onModeSendSync(Content data, SyncScope scope);
    void onModeQuery(Content data);
    void onModeRealtimeChanged();
    void onListenerDataArrived(Message message);

private:
    void setSystemMode(int mode);
    ModeBase *modeObjectFor(int mode);
    void unwire(ModeBase *mode);
    void wire(ModeBase *mode);
    void startMarkerPoll(int number);
    void stopMarkerPoll(int number);
    bool passesGate() const;
    Message messageOf(const Content &data, qint64 listenerId) const;

    bool configured = false;
    bool synchronized = false;
    SysModeVariant systemMode;
    SysModeVariant previousMode;
    ModeBase *current = nullptr;
    ModeBase *analyse = nullptr;
    ModeBase *emi = nullptr;
    ModeBase *demod = nullptr;
    QList<ModeBase *> created;
    QList<ModeBase *> relayed; // mode objects whose state relays are connected
    ConfigurationManager *configuration = nullptr;
    SynchronizationManager *synchronization = nullptr;
    RealTimeDataHandle *realtime = nullptr;
    PollingManager *polling = nullptr;
    std::unique_ptr<RealtimePauseControl> pauseControl;
    Listener listener;
    DeviceController *deviceController;
    ModeFactory *modeFactory = nullptr;
};
