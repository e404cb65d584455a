/*
 * Routes commands, replies and connection events between the selected mode object and the device
 * controller. A connection passes through startConfiguration, onConfigSucceed and onSyncSucceed in
 * that order, and the flags configured and synchronized record how far it has come. A preset
 * clears synchronized and returns to onSyncSucceed by way of the reset, the settle timer and a new
 * sync, while a lost link clears both flags. switchMode moves the signal wiring together with
 * current. User presets travel as one image in which the mode objects write and read their own
 * regions.
 */
#include "hub/spectrum.h"

#include "core/device/setting.h"
#include "core/plot/amptparams.h"
#include "core/widgets/messagesink.h"
#include "hub/configurationmanager.h"
#include "hub/download/filedownloadmanager.h"
#include "hub/modefactory.h"
#include "hub/pollingmanager.h"
#include "hub/preset/userparamfile.h"
#include "hub/realtimepausecontrol.h"
#include "hub/restarttimer.h"
#include "hub/synchronizationmanager.h"
#include "hub/syncprofiles.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modebase.h"
#include "model/mode/modemarker.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

namespace {

constexpr quint64 FileGetCode = ScpiCode::FileGetSingle;
constexpr quint64 FreqReferenceQueryCode = ScpiCode::FrequencyReferenceQuery;
constexpr quint64 MarkerLevelQueryCode = ScpiCode::CalculateMarkerYQuery;
constexpr quint64 ResetCode = ScpiCode::Rst;
constexpr quint64 SweepPointsQueryCode = ScpiCode::SweepPointsQuery;
constexpr int LanLink = 3;
constexpr int QueryLevel = 1;
// The instrument is deaf for a while after "*RST".
constexpr int ResetSettleMs = 2000;

// A mode's amplitude record in a file written by a run that never opened
// the mode is still the fresh block's zeros (no unit, a manual 0 dB
// attenuation, 0 dB per division): no record at all. A record the
// amplitude group wrote never is, its scale per division being positive.
bool holdsAmplitudeRecord(const AmptParams &params)
{
    const auto *bytes = reinterpret_cast<const char *>(&params);
    // One nonzero byte anywhere in the structure, padding included, counts as a record, so the
    // test needs no knowledge of the fields.
    return std::any_of(bytes, bytes + sizeof params, [](char byte) { return byte != 0; });
}

} // namespace

Spectrum::Spectrum(DeviceController *controller, QObject *parent)
    : QObject(parent), deviceController(controller)
{
    // The settle after "*RST" is a state of its own: the sync follows its
    // timer, and a preset or a lost link in between ends it.
    resetSettle = new QTimer(this);
    resetSettle->setSingleShot(true);
    resetSettle->setInterval(ResetSettleMs);
    connect(resetSettle, &QTimer::timeout, this, &Spectrum::onResetSettled);
    configuration = new ConfigurationManager(controller, this);
    synchronization = new SynchronizationManager(controller, this);
    realtime = new RealTimeDataHandle(controller, this);
    polling = new PollingManager(controller, this);
    downloads = new FileDownloadManager(controller, this);

    connect(downloads, &FileDownloadManager::finished, this, &Spectrum::onDownloadFinished);
    connect(configuration, &ConfigurationManager::configSucceed, this, &Spectrum::onConfigSucceed);
    // A probe cut off by a lost link or a new connection never puts its
    // settings back over the next link.
    if (controller) {
        connect(controller, &DeviceController::disconnected, configuration,
                &ConfigurationManager::abandon);
        connect(controller, &DeviceController::connectStarted, configuration,
                &ConfigurationManager::abandon);
        // Before anyone presets the mode: what waited for the instrument
        // ends as cut off, not as done.
        connect(controller, &DeviceController::disconnected, this, [this] {
            // resetConnection calls linkLost as well, so a mode can hear of the same loss twice
            // and has to cope with that.
            if (current)
                current->linkLost();
        });
    }
    connect(synchronization, &SynchronizationManager::syncSucceeded, this,
            &Spectrum::onSyncSucceed);
    connect(polling, &PollingManager::pollFinish, this, &Spectrum::onPollFinish);

    RealtimePauseControl::Actions actions;
    actions.stopAcquisition = [this] {
        realtime->stop();
        if (deviceController)
            deviceController->unregisterAllRealtimeTasks();
    };
    // Asked when the countdown runs out, not when it is started. A link lost within those 100 ms
    // therefore leaves the restart owed instead of starting acquisition on a dead connection.
    actions.ready = [this] { return configured && synchronized; };
    actions.restart = [this](bool newHandle) {
        if (newHandle)
            startNewRealTimeData();
        else
            startRealTimeData();
    };
    pauseControl = std::make_unique<RealtimePauseControl>(actions);
    pauseControl->install();

    if (deviceController)
        deviceController->registerListener(&listener);
}

Spectrum::~Spectrum()
{
    // The control has to go first. Its actions capture this hub, and its destructor takes the
    // guard handler away, so a guard used during the rest of the teardown no longer calls into a
    // half-destroyed object.
    pauseControl.reset();
    if (deviceController)
        deviceController->unregisterListener(&listener);
}

void Spectrum::setModeFactory(ModeFactory *factory)
{
    modeFactory = factory;
}

void Spectrum::setRestartTimer(std::unique_ptr<RestartTimer> timer)
{
    pauseControl->setRestartTimer(std::move(timer));
}

// --- the command gate -------------------------------------------------------

bool Spectrum::passesGate() const
{
    // Both flags are needed: after presetSlot configured is still true while the instrument
    // settles, and synchronized alone holds the commands back. What arrives at a closed gate is
    // dropped, not kept for later.
    return configured && synchronized;
}

Message Spectrum::messageOf(const Content &data, qint64 listenerId) const
{
    Message message;
    message.listenerId = listenerId;
    message.code = data.code;
    message.channel = data.channel;
    message.text = data.text;
    return message;
}

void Spectrum::onModeSend(Content data)
{
    if (!passesGate())
        return;
    deviceController->send(messageOf(data, -1));
}

void Spectrum::onModeSendSync(Content data, SyncScope scope)
{
    if (!passesGate())
        return;
    // The command is handed over before the sync starts, so that the values read back already
    // reflect the change.
    deviceController->send(messageOf(data, -1));
    synchronization->startRuntimeSync(systemMode.mode(), scope);
}

// Every setting of the mode, as the connection reads them: the instrument's
// values replace what the mode assumed.
void Spectrum::onModeReadBack()
{
    if (!passesGate())
        return;
    // synchronized stays true during this read. The gate remains open, and onSyncSucceed returns
    // early when the read has ended, so polls and acquisition are not set up a second time.
    synchronization->startInitialSync(systemMode.mode());
}

void Spectrum::onModeQuery(Content data)
{
    if (!passesGate())
        return;
    // The listener's id takes the place of the -1 that a plain send carries; the reply comes back
    // through onListenerDataArrived.
    deviceController->query(messageOf(data, listener.id()), QueryLevel);
}

void Spectrum::onListenerDataArrived(Message message)
{
    // A reply can arrive after a preset or a lost link has closed the gate. It describes the
    // earlier state and must not reach the mode.
    if (!passesGate() || !current)
        return;
    current->onReceived(Content{message.code, message.channel, message.text});
}

void Spectrum::onPollFinish(Content content)
{
    // There is no gate test here: the polls this class starts begin after synchronized is set, and
    // both functions that clear the flag stop them.
    if (!current)
        return;
    current->onReceived(content);
    current->applyDeviceValue(content.code, content.text, content.channel);
}

void Spectrum::onModeRealtimeChanged()
{
    if (passesGate())
        realtime->updateRealtimeRequirements();
}

// --- the connect-time sequence ------------------------------------------------

void Spectrum::startConfiguration()
{
    configuration->start(systemMode);
}

void Spectrum::onConfigSucceed()
{
    qInfo() << "config finish";
    // Has to be set before the sync starts, because onSyncSucceed ignores a result that arrives
    // while configured is false.
    configured = true;
    if (systemMode.mode() == SysModeVariant::EMI)
        setEmiScanSegmentCount(configuration->segmentCount());
    synchronization->startInitialSync(systemMode.mode());
}

void Spectrum::onSyncSucceed()
{
    // Every runtime synchronisation ends here too. A synchronisation that
    // finishes before this connection was probed belongs to an earlier one.
    if (synchronized || !configured)
        return;
    // This guard is also what starts acquisition on a new connection. Its end, on leaving the
    // function, starts the restart countdown, and since synchronized is true by then, the ready
    // test passes when the countdown runs out. Without the guard no restart would be owed.
    RealtimePauseGuard pause;
    qInfo() << "sync finish";
    // Set before the mode is called below: whatever presetMarkers or synchronized makes it send
    // would otherwise be dropped at the gate.
    synchronized = true;
    if (markersAwaitSync && current) {
        // The preset placed the markers before the reset moved the axis;
        // placed again on the axis just read, the panels show where they are.
        current->presetMarkers();
    }
    markersAwaitSync = false;
    if (current)
        current->synchronized();
    PollRequest reference;
    reference.name = QStringLiteral("FreqRef");
    reference.command = scpiCommand(FreqReferenceQueryCode);
    reference.code = FreqReferenceQueryCode;
    reference.channel = 0;
    reference.intervalMs = deviceController->linkType() == LanLink ? 1000 : 4000;
    polling->startPolling(reference);
    if (current) {
        const QVector<ModeMarker *> markers = current->markers();
        for (int i = 0; i < markers.size(); ++i) {
            // The polls ended with the last preset and state changes were ignored until now, so
            // the markers are gone through afresh. Numbers start at 1: list index 0 is polled as
            // marker 1, and a null entry or one in state 0 gets no poll but still takes up its
            // number.
            if (markers[i] && markers[i]->state() != 0)
                startMarkerPoll(i + 1);
        }
    }
    // What the tool bar and the displays show now comes from the instrument.
    emit stateChanged();
}

bool Spectrum::isReady() const
{
    return configured && synchronized;
}

void Spectrum::presetLocal()
{
    // Without this a preset that is still settling would start a sync from onResetSettled after
    // the link had been given up.
    resetSettle->stop();
    // Cleared before the mode is preset, so the commands the preset gives rise to stop at the
    // gate. That is what keeps this function free of device traffic.
    synchronized = false;
    stopDeviceActivity();
    // The next sync reads the markers of an instrument that was not reset.
    markersAwaitSync = false;
    if (current)
        current->preset();
}

void Spectrum::resetConnection()
{
    // The gate closes first, so that nothing linkLost makes the mode send goes out on the old
    // link.
    configured = false;
    // A link given up (its loss, a silent instrument, the user's disconnect)
    // ends what waited on it before the preset clears it.
    if (current)
        current->linkLost();
    presetLocal();
}

void Spectrum::stopDeviceActivity()
{
    realtime->stop();
    polling->stopAllPolling();
    downloads->clear();
}

void Spectrum::presetSlot()
{
    if (!current)
        return;
    // With the gate closed the mode's preset changes the program's side alone; the instrument gets
    // there by "*RST". configured stays as it is, since the connection is still the one that was
    // probed.
    synchronized = false;
    stopDeviceActivity();
    current->preset();
    markersAwaitSync = true;
    // Whatever is still queued was meant for the state "*RST" throws away.
    deviceController->reset();
    deviceController->send({-1, ResetCode, 0, scpiCommand(ResetCode)});
    // A second preset within the two seconds starts the wait again from its full length, so it
    // counts from the latest "*RST".
    resetSettle->start();
}

bool Spectrum::isSettlingAfterReset() const
{
    return resetSettle->isActive();
}

void Spectrum::onResetSettled()
{
    // The preset left configured alone, so the end of this sync is accepted by onSyncSucceed
    // without another probe run, and the markers are placed anew there.
    if (current)
        synchronization->startInitialSync(systemMode.mode());
}

// --- polls ----------------------------------------------------------------------

void Spectrum::startMarkerPoll(int number)
{
    if (!polling || !deviceController)
        return;
    PollRequest request;
    request.name = QStringLiteral("Marker%1:Y").arg(number);
    // The pattern accepts the short and the long spelling, MARK and MARKER, as the place where the
    // marker's number goes.
    request.command = insertScpiIndex(scpiCommand(MarkerLevelQueryCode),
                                      QStringLiteral("MARK(?:ER)?"), number);
    request.code = MarkerLevelQueryCode;
    // The flag tells a marker number from an ordinary channel. stopMarkerPoll and
    // onMarkerPositionSent must build the same value, or they would name a poll that does not
    // exist.
    request.channel = quint16(number) | PollRequest::markerChannelFlag;
    request.intervalMs = deviceController->linkType() == LanLink ? 300 : 800;
    polling->startPolling(request);
}

void Spectrum::stopMarkerPoll(int number)
{
    if (!polling)
        return;
    polling->stopPolling(MarkerLevelQueryCode, quint16(number) | PollRequest::markerChannelFlag);
}

void Spectrum::onMarkerStateChanged(ushort index, int state)
{
    // A change that comes too early is not lost, as onSyncSucceed looks at the markers' states
    // itself.
    if (!synchronized)
        return;
    if (state != 0)
        startMarkerPoll(index);
    else
        stopMarkerPoll(index);
}

void Spectrum::onMarkerPositionSent(ushort index)
{
    if (polling)
        polling->renewPoll(MarkerLevelQueryCode, quint16(index) | PollRequest::markerChannelFlag);
}

// --- realtime -------------------------------------------------------------------

void Spectrum::startRealTimeData()
{
    if (!configured && !synchronized)
        return;
    if (systemMode.mode() != SysModeVariant::Spectrum) {
        realtime->start();
        return;
    }
    // In the Spectrum mode a plain resume also begins a new handle, after asking for the number of
    // sweep points. The answer goes to the mode through onListenerDataArrived; this function reads
    // no result.
    deviceController->query(
        {listener.id(), SweepPointsQueryCode, 0, scpiCommand(SweepPointsQueryCode)}, QueryLevel);
    realtime->startNewRealtimeHandle();
    qInfo() << "startRealTimeData";
}

void Spectrum::startNewRealTimeData()
{
    qInfo() << "startNewRealTimeData";
    realtime->startNewRealtimeHandle();
}

void Spectrum::stopRealTimeData()
{
    realtime->stop();
    deviceController->unregisterAllRealtimeTasks();
}

// --- modes ----------------------------------------------------------------------

void Spectrum::setSystemMode(int mode)
{
    // A repeated selection is not filtered out: after switching to 0, 3 and 3 again, the previous
    // mode is 3 and no longer 0.
    previousMode = systemMode;
    systemMode = SysModeVariant(static_cast<unsigned>(mode));
    Setting::setCurrentMode(systemMode);
}

void Spectrum::switchMode(int mode)
{
    // The order below matters. The old object is unwired while current still points to it, and
    // whatever is current afterwards is wired again. Selecting the same mode twice, or one without
    // an object of its own, thus ends with one set of connections instead of two.
    setSystemMode(mode);
    if (current)
        unwire(current);
    if (ModeBase *chosen = modeObjectFor(mode))
        current = chosen;
    if (current)
        wire(current);
    synchronization->setMode(current);
    // The system mode is passed along because it can differ from the object's own: after 0 and
    // then 4, the analysis object is still current while the system mode is 4.
    realtime->setMode(current, systemMode);
}

ModeBase *Spectrum::modeObjectFor(int mode)
{
    // slot points at the member that belongs to the mode, so the creation below fills analyse,
    // demod or emi in place. If the factory returns null the member stays null, and the next
    // selection tries again.
    ModeBase **slot = nullptr;
    switch (mode) {
    case SysModeVariant::Spectrum:
        slot = &analyse;
        break;
    case SysModeVariant::Modulation:
        slot = &demod;
        break;
    case SysModeVariant::EMI:
        slot = &emi;
        break;
    default:
        return nullptr;
    }
    if (!*slot && modeFactory) {
        *slot = modeFactory->createMode(mode, this, realtime);
        // The order of this list is also the order in which the modes save their regions and,
        // apart from the current one, restore them.
        if (*slot)
            created << *slot;
    }
    return *slot;
}

void Spectrum::unwire(ModeBase *mode)
{
    for (ModeMarker *marker : mode->markers()) {
        // The marker is reached through an interface pointer, and signals can be disconnected on a
        // QObject alone, hence the cast. It cuts the connections to this hub and leaves those to
        // other receivers.
        if (auto *object = dynamic_cast<QObject *>(marker))
            disconnect(object, nullptr, this, nullptr);
    }
    // A null receiver ends every connection of the signal, including those made outside this
    // class. The stateChanged relays are not touched, which is why wire remembers them in relayed.
    disconnect(mode, &ModeBase::send, nullptr, nullptr);
    disconnect(mode, &ModeBase::sendSync, nullptr, nullptr);
    disconnect(mode, &ModeBase::query, nullptr, nullptr);
    disconnect(mode, &ModeBase::realTimeStateChanged, nullptr, nullptr);
    disconnect(mode, &ModeBase::readBackRequested, nullptr, nullptr);
    disconnect(&listener, &Listener::dataArrived, nullptr, nullptr);
}

void Spectrum::wire(ModeBase *mode)
{
    connect(mode, &ModeBase::send, this, &Spectrum::onModeSend);
    connect(mode, &ModeBase::sendSync, this, &Spectrum::onModeSendSync);
    connect(mode, &ModeBase::query, this, &Spectrum::onModeQuery);
    connect(mode, &ModeBase::realTimeStateChanged, this, &Spectrum::onModeRealtimeChanged);
    connect(mode, &ModeBase::readBackRequested, this, &Spectrum::onModeReadBack);
    // One listener serves all modes. Its connection is made here and cut in unwire, since a second
    // one would hand the same reply to the mode twice.
    connect(&listener, &Listener::dataArrived, this, &Spectrum::onListenerDataArrived);
    if (modeFactory)
        modeFactory->connectMarkerStates(mode, this);
    // The relays below outlive unwire. Connecting them again on a later selection would emit
    // stateChanged twice for one change, and a mode in the background keeps relaying its changes
    // as well.
    if (relayed.contains(mode))
        return;
    relayed << mode;
    if (mode->frequency())
        connect(mode->frequency(), &Frequency::refChanged, this, &Spectrum::stateChanged);
    if (mode->ampt())
        connect(mode->ampt(), &Ampt::preampChanged, this, &Spectrum::stateChanged);
    if (mode->sweep())
        connect(mode->sweep(), &Sweep::modeChanged, this, &Spectrum::stateChanged);
    connect(mode, &ModeBase::markerPeakSearchChanged, this, &Spectrum::stateChanged);
}

// --- tool-bar actions -----------------------------------------------------------

void Spectrum::refSlot(bool on)
{
    // The sense is inverted on the way: refSlot(true) calls refSwitchSlot(false).
    if (current && current->frequency())
        current->frequency()->refSwitchSlot(!on);
}

void Spectrum::paSlot(bool on)
{
    if (current && current->ampt())
        current->ampt()->preampSwitchSlot(on);
}

void Spectrum::peakSlot(bool on)
{
    if (current && current->currentMarker())
        current->currentMarker()->switchPeakSearch(on);
}

void Spectrum::sweepModeSlot(bool on)
{
    // The conditional covers the time before a mode is selected, the if a mode without a sweep
    // group; in both cases the button does nothing.
    if (Sweep *group = current ? current->sweepModeGroup() : nullptr)
        group->modeSwitchSlot(on);
}

void Spectrum::autoTuneSlot() {}

void Spectrum::continueSweepSlot()
{
    if (Sweep *group = current ? current->sweepModeGroup() : nullptr)
        group->continueSweepSlot();
}

void Spectrum::singleSweepSlot()
{
    if (Sweep *group = current ? current->sweepModeGroup() : nullptr)
        group->singleSweepSlot();
}

// --- accessors ------------------------------------------------------------------

ModeBase *Spectrum::currentMode() const
{
    return current;
}

ModeBase *Spectrum::analyseMode() const
{
    return analyse;
}

ModeBase *Spectrum::emiMode() const
{
    return emi;
}

ModeBase *Spectrum::demodMode() const
{
    return demod;
}

QList<ModeBase *> Spectrum::modeObjects() const
{
    return created;
}

int Spectrum::currentSystemMode() const
{
    return systemMode.isValid() ? systemMode.mode() : -1;
}

int Spectrum::previousSystemMode() const
{
    return previousMode.isValid() ? previousMode.mode() : -1;
}

ConfigurationManager *Spectrum::configurationManager() const
{
    return configuration;
}

SynchronizationManager *Spectrum::synchronizationManager() const
{
    return synchronization;
}

RealTimeDataHandle *Spectrum::realTimeDataHandle() const
{
    return realtime;
}

PollingManager *Spectrum::pollingManager() const
{
    return polling;
}

FileDownloadManager *Spectrum::fileDownloadManager() const
{
    return downloads;
}

// --- user presets ---------------------------------------------------------------

void Spectrum::collectUserParams()
{
    char *block = userParams.data();
    for (ModeBase *mode : qAsConst(created))
        mode->saveState(block);
    // Stamped after the last region is written, since a later write would no longer match the sum.
    userParams.stampCrc();
    qInfo() << "user data CRC" << userParams.storedCrc();
}

bool Spectrum::applyUserParams(const UserParamBlock &block)
{
    // One pause spans the restore of all modes, so the many settings it changes cost a single
    // restart.
    RealtimePauseGuard pause;
    for (ModeBase *mode : qAsConst(created)) {
        if (mode != current)
            mode->restoreParams(block.constData());
    }
    if (current) {
        current->restoreParams(block.constData());
        // Last, so that no restored setting overrides the levels it sets.
        if (holdsAmplitudeRecord(*current->stateBlock()))
            current->applyAmptParams(*current->stateBlock());
        else
            qInfo() << "user data holds no amplitude settings for the current mode, kept";
    }
    // The whole image is kept, including the regions of modes not made yet, so a later save writes
    // those out again unchanged.
    userParams = block;
    return current && created.contains(current);
}

bool Spectrum::saveUserParamSlot(QString filePath)
{
    collectUserParams();
    const UserParamFile::Result result = UserParamFile::save(filePath, userParams);
    if (result != UserParamFile::Ok) {
        qWarning() << "save user data Failed\n" << UserParamFile::describe(result);
        lastUserParamError = UserParamFile::describe(result);
        MessageSink::note(tr("Failed to save path") + QLatin1Char(' ') + filePath);
        return false;
    }
    // Follows on success alone. After a failed write the working image already holds the newly
    // collected state, while this copy still matches what was last written.
    savedUserParams = userParams;
    lastUserParamError.clear();
    MessageSink::note(tr("存储数据至本地 %1...").arg(filePath));
    return true;
}

// Every region is judged before any mode restores, so a refused file changes
// nothing. A mode not opened yet is judged too: its region would otherwise
// stay in the image unjudged and go into every later save.
QString Spectrum::presetFault(const UserParamBlock &block) const
{
    const struct
    {
        int systemMode;
        ModeBase *mode;
    } regions[] = {{SysModeVariant::Spectrum, analyse},
                   {SysModeVariant::Modulation, demod},
                   {SysModeVariant::EMI, emi}};
    for (const auto &region : regions) {
        QString refusal;
        // An opened mode judges its own region and the factory stands in for one not opened; with
        // neither, the region passes. The first refusal ends the search, in the order Spectrum,
        // Modulation, EMI.
        if (region.mode)
            refusal = region.mode->presetFault(block.constData());
        else if (modeFactory)
            refusal = modeFactory->presetFault(region.systemMode, block.constData());
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

bool Spectrum::loadUserParamSlot(QString filePath)
{
    // An empty path ends quietly: no message is shown, and the error text of the previous attempt
    // stays.
    if (filePath.isEmpty())
        return false;
    UserParamBlock block;
    const UserParamFile::Result result = UserParamFile::load(filePath, &block);
    bool accepted = false;
    QString refusal = UserParamFile::describe(result);
    // An empty text stands for a good load, so the block is examined just when the file itself was
    // read without complaint. From here on the text alone decides.
    if (refusal.isEmpty())
        refusal = presetFault(block);
    if (refusal.isEmpty()) {
        // Can be false although nothing was refused: without a current mode the image is still
        // taken over, and the error text ends up empty.
        accepted = applyUserParams(block);
        lastUserParamError.clear();
    } else {
        lastUserParamError = refusal;
        qWarning() << "loadUserParamSlot refused" << filePath << refusal;
        MessageSink::note(lastUserParamError + QLatin1Char(' ') + filePath);
    }
    qInfo() << "loadUserParamSlot" << (accepted ? "true" : "false");
    return accepted;
}

// --- device files ---------------------------------------------------------------

bool Spectrum::downloadDeviceLog(QString folder)
{
    if (!passesGate())
        return false;
    // Acquisition stops and the queued commands are dropped before the files are asked for, so the
    // transfers do not have to share the link with them. Clearing the old download tasks keeps a
    // repeated call from adding four more to an unfinished queue.
    realtime->stop();
    deviceController->unregisterAllRealtimeTasks();
    deviceController->reset();
    downloads->clear();
    static const struct
    {
        const char *local;
        const char *remote;
    } logFiles[] = {{"log.log", "log/log"},
                    {"log_0.log", "log/log.0"},
                    {"log_1.log", "log/log.1"},
                    {"log_2.log", "log/log.2"}};
    for (const auto &file : logFiles) {
        DownloadTask task;
        task.name = QString::fromLatin1(file.local);
        task.code = FileGetCode;
        // For the second entry the command ends in "log/log.0" and the file is stored as
        // "log_0.log" in the folder.
        task.command =
            QStringLiteral("%1 %2").arg(scpiCommand(FileGetCode), QString::fromLatin1(file.remote));
        task.localPath = folder + QLatin1Char('/') + task.name;
        downloads->addTask(task);
    }
    downloads->start();
    return true;
}

void Spectrum::onDownloadFinished()
{
    deviceController->reset();
    // The link may have gone while the files came; a new connection starts
    // acquisition on its own.
    if (passesGate())
        startNewRealTimeData();
}
