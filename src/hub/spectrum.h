#pragma once

#include "core/values/sysmodevariant.h"
#include "hub/preset/userparamblock.h"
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
class FileDownloadManager;
class ModeBase;
class ModeFactory;
class PollingManager;
class RealTimeDataHandle;
class RealtimePauseControl;
class RestartTimer;
class QTimer;
class SynchronizationManager;

// The one way from the mode objects to the instrument and from the rest of
// the application to the mode objects. It owns the mode controllers (made
// once each, on first selection), the managers of the connection: the
// probe, the synchronisation, the realtime pipeline, the polls and the file
// downloads, and the user preset image that "*.user" files hold.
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
    FileDownloadManager *fileDownloadManager() const;

    // The working preset image (the last one saved or loaded) and the image
    // last written to a file.
    const UserParamBlock &userParamBlock() const { return userParams; }
    const UserParamBlock &savedUserParamBlock() const { return savedUserParams; }
    // Every mode object writes its region into the working image, in the
    // order they were made; regions of modes not made yet keep what the
    // image held. Then the CRC is stamped.
    void collectUserParams();
    // Why `block` must not be restored, naming the first field out of its
    // range in any mode's region; empty when it may.
    QString presetFault(const UserParamBlock &block) const;
    // Every mode object restores itself from a verified image, the current
    // mode last and its amplitude settings after everything else; the image
    // becomes the working one. True when a current mode took it.
    bool applyUserParams(const UserParamBlock &block);
    // Why the last save or load of a preset failed, for the user; empty
    // after a success.
    QString userParamError() const { return lastUserParamError; }

    // Fetches the instrument's four log files into `folder` (which must
    // exist), with realtime acquisition stopped until the queue has ended.
    // False, and nothing done, unless the hub is configured and synchronised.
    bool downloadDeviceLog(QString folder);

    // After a preset's "*RST", until the instrument listens again and the
    // sync starts.
    bool isSettlingAfterReset() const;

    // A test seam: the countdown of the delayed realtime restart.
    void setRestartTimer(std::unique_ptr<RestartTimer> timer);

signals:
    // The current mode's reference, preamplifier, sweep mode or marker peak
    // search changed; the tool bar re-reads them.
    void stateChanged();

public slots:
    // True only once the whole file is written; an existing file is replaced
    // only then. Shows the outcome as a message strip.
    bool saveUserParamSlot(QString filePath);
    // True when the file was one intact preset and a current mode took it;
    // a refused file changes nothing and its reason shows as a message strip.
    bool loadUserParamSlot(QString filePath);
    void onDownloadFinished();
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
    // The marker's X command has left: a level polled before it is not
    // the level at its new place.
    void onMarkerPositionSent(ushort index);
    void onModeSend(Content data);
    void onModeSendSync(Content data, SyncScope scope);
    void onModeQuery(Content data);
    void onModeReadBack();
    void onModeRealtimeChanged();
    void onListenerDataArrived(Message message);

private:
    void onResetSettled();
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
    // The mode was preset before the instrument's reset: its markers stand
    // at the centre the program had, not yet at the instrument's, and the
    // sync after the reset places them anew.
    bool markersAwaitSync = false;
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
    FileDownloadManager *downloads = nullptr;
    UserParamBlock userParams;
    UserParamBlock savedUserParams;
    QString lastUserParamError;
    std::unique_ptr<RealtimePauseControl> pauseControl;
    Listener listener;
    DeviceController *deviceController;
    ModeFactory *modeFactory = nullptr;
    QTimer *resetSettle = nullptr;
};
