#include "application.h"

#include "applicationmenuservices.h"
#include "applicationmodefactory.h"
#include "core/style/appstyle.h"
#include "core/platform/crashhandler.h"
#include "core/device/deviceconfig.h"
#include "core/widgets/hostwindow.h"
#include "core/widgets/loadingwidget.h"
#include "core/platform/loghandler.h"
#include "core/widgets/messagesink.h"
#include "core/widgets/progressbar.h"
#include "core/tasks/backgroundwork.h"
#include "core/device/setting.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/platform/startstamp.h"
#include "core/widgets/synctimeoutprompt.h"
#include "core/tasks/taskthreadpool.h"
#include "core/style/userconfigstyleproxy.h"
#include "hub/configurationmanager.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicodes.h"
#include "measure/measure.h"
#include "model/realtime/realtimedatahandle.h"
#include "measure/persistence.h"
#include "recording/file/retiredrecordwriters.h"
#include "recording/playbackblockmanage.h"
#include "recording/sweepplayback.h"
#include "measure/threeddata.h"
#include "hub/synchronizationmanager.h"
#include "link/worker/devicecontroller.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "analysecompanionsetup.h"
#include "ui/display/plot/displayhub.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/connect/protocolmanager.h"
#include "ui/frame/dialogs/filedownloadswidget.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/modeinterfacefactory.h"
#include "ui/widgets/wheelguard.h"

#include <QDateTime>
#include <QDebug>
#include <QSettings>

namespace {

constexpr quint64 IdentityQueryCode = ScpiCode::IdnQuery;
constexpr quint64 SystemModeCode = ScpiCode::SystemMode;
constexpr quint64 SystemModeQueryCode = ScpiCode::SystemModeQuery;

// Timing-profile levels: ordinary queries, and the slower answer after a
// mode change, which makes the instrument rebuild its measurement.
constexpr int OrdinaryQueryLevel = 1;
constexpr int ModeSwitchQueryLevel = 2;

// How long the quit waits, with the window still up, for the background
// tasks; a task stuck in a device read must not hold the window open.
constexpr int QuitWaitMs = 3000;

// Where scripts/run starts the simulated instrument (tools/simulator).
constexpr quint16 SimulatorPort = 5025;

// Theme files of a development tree, two levels above the program folder.
QString themeBase()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../Dorun/resources/theme");
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_themeWatcher(themeBase())
{
    setStartStamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    // Toolkit plug-ins come from the program's own folder, never from the
    // working directory, which whoever starts the program chooses.
    addLibraryPath(applicationDirPath());
    setQuitOnLastWindowClosed(true);
    m_settingFilePath = applicationDirPath() + QStringLiteral("/config/Setting.ini");
    SettingsStore::setFilePath(m_settingFilePath);
    connect(&m_listener, &Listener::timeoutOccurred, this, &Application::onModeSwitchTimeout);
}

Application::~Application()
{
    // The tasks the quit did not wait for still use the objects below; the
    // window is gone by now, so nobody watches this wait. A repeating task
    // never ends by itself: they are stopped first, as the quit does, in case
    // no quit came (an early return, an exception).
    if (m_taskThreadPool)
        m_taskThreadPool->stopAllTask();
    BackgroundWork::current()->waitForDone(-1);
    // Reverse order of init(). Deleting the main window also deletes its
    // children: the busy indicator and any progress dialog still open.
    HostWindow::set(nullptr);
    delete m_downloadsDialog;
    m_downloadsDialog = nullptr;
    delete m_appWindow;
    m_appWindow = nullptr;
    ApplicationServices::install(nullptr);
    delete m_menuServices;
    m_menuServices = nullptr;
    delete m_styleProxy;
    m_styleProxy = nullptr;
    delete m_spectrum;
    m_spectrum = nullptr;
    delete m_modeFactory;
    m_modeFactory = nullptr;
    delete m_deviceController;
    m_deviceController = nullptr;
    ThreeDData::setTaskPool(nullptr);
    Persistence::setTaskPool(nullptr);
    PlaybackBlockManage::setTaskPool(nullptr);
    // The probe reads the controller deleted above.
    SweepPlayback::setInstrumentConnectedProbe({});
    delete m_taskThreadPool;
    m_taskThreadPool = nullptr;
    delete m_secondMode;
    m_secondMode = nullptr;
    delete m_currentMode;
    m_currentMode = nullptr;
    // A recording running or stopped just before the close still has blocks
    // to write; its recorder went without waiting for them.
    RetiredRecordWriters::finishAll(RetiredRecordWriters::CloseWaitMs);
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::init()
{
    // Both safety nets come first, so a failure while building the rest still
    // leaves a dump and a log line.
    installCrashHandler();
    qInstallMessageHandler(messageHandler);
    qInfo().noquote() << "[Application] start" << startStamp();

    {
        // Loads the remembered CISPR folder; the values outlive the object.
        Setting setting;
    }
    m_styleProxy = createUserConfigStyleProxy();
    // Before any panel exists, so every control it builds is covered.
    WheelGuard::install();
    {
        // Loads the limit tables; the values outlive the object.
        DeviceConfig deviceConfig;
    }
    m_taskThreadPool = new TaskThreadPool;
    ThreeDData::setTaskPool(m_taskThreadPool);
    Persistence::setTaskPool(m_taskThreadPool);
    PlaybackBlockManage::setTaskPool(m_taskThreadPool);
    m_deviceController = new DeviceController;
    // Without them every command and limit would be empty: no connection is
    // made, and the user is told which file is missing.
    m_deviceController->setRequiredFiles(
        {DeviceConfig::defaultConfigDir() + QStringLiteral("/device.ini"), scpiProfileFilePath()});
    SweepPlayback::setInstrumentConnectedProbe(
        [this] { return m_deviceController && m_deviceController->isConnected(); });
    // Before the main window builds its device manager.
    ExpandableWindow::setDefaultDeviceController(m_deviceController);
    // The analysis mode's measurement suite, recorder and player come from
    // layers above it; their makers must be in place before a mode exists.
    installAnalyseCompanions();
    auto *modeFactory = new ApplicationModeFactory;
    modeFactory->setStatusSink(
        [this](const QString &text, int ms) { showStatusMessage(text, ms); });
    m_modeFactory = modeFactory;
    m_spectrum = new Spectrum(m_deviceController, nullptr);
    m_spectrum->setModeFactory(m_modeFactory);
    DisplayHub::setSpectrum(m_spectrum);
    m_menuServices = new ApplicationMenuServices(this);
    ApplicationServices::install(m_menuServices);
    // Before the window: its title bar tints its icons once, in the theme's
    // colour at that moment.
    applyStyle(readSetting(QString::fromLatin1(SettingKeys::AppGroup),
                           QString::fromLatin1(SettingKeys::StyleKey))
                   .toInt());
    // The window's mode holder builds each mode's page through it.
    static ModeInterfaceFactory modeInterfaces;
    SpectrumUI::setDefaultFactory(&modeInterfaces);
    m_appWindow = new AppWindow;
    HostWindow::set(m_appWindow);
    // The hub's device-file downloads report here; a window of its own.
    m_downloadsDialog = new FileDownloadsWidget(nullptr);
    m_downloadsDialog->follow(m_spectrum->fileDownloadManager());
    m_loadingWidget = new LoadingWidget(m_appWindow);
    m_currentMode = new SysModeVariant;
    m_secondMode = new SysModeVariant;
    makeConnections();
    m_deviceController->registerListener(&m_listener);
    m_translator.loadSavedLanguage();
}

void Application::makeConnections()
{
    // The busy indicator closes before the application answers: a failure
    // box opened first would leave it spinning behind the box until the
    // user confirms. The toolkit calls slots in connection order.
    connect(m_deviceController, &DeviceController::connectStarted, this,
            [this] { m_loadingWidget->show(); });
    connect(m_deviceController, &DeviceController::connected, this,
            [this] { m_loadingWidget->close(); });
    connect(m_deviceController, &DeviceController::errorOccurred, this,
            [this] { m_loadingWidget->close(); });
    connect(m_deviceController, &DeviceController::disconnected, this,
            [this] { m_loadingWidget->close(); });
    connect(m_deviceController, &DeviceController::connected, this, &Application::onConnect);
    connect(m_deviceController, &DeviceController::errorOccurred, this,
            &Application::onConnectError);
    connect(m_deviceController, &DeviceController::disconnected, this,
            &Application::onDisconnect);
    // A stream whose answers cannot be used would otherwise just freeze the
    // plot while the status bar says connected; the handle logs the details.
    connect(m_spectrum->realTimeDataHandle(), &RealTimeDataHandle::realtimeStalled, this,
            [this](bool stalled) {
                if (stalled)
                    showStatusMessage([] { return tr("仪器的实时数据无法使用"); }, 0);
                else
                    showStatusMessage([] { return tr("实时数据已恢复"); }, 3000);
            });
    // A silent instrument delivers nothing for the handle to judge: the link
    // tells it within a second, long before its time-outs give the instrument up.
    connect(m_deviceController, &DeviceController::answersOverdue, this, [this](bool overdue) {
        if (overdue)
            showStatusMessage(tr("仪器的实时数据无法使用"), 0);
        else if (!m_spectrum->realTimeDataHandle()->isStalled())
            showStatusMessage(tr("实时数据已恢复"), 3000);
    });

    ConfigurationManager *configuration = m_spectrum->configurationManager();
    connect(configuration, &ConfigurationManager::progress, this,
            &Application::onConfigurationProgress);
    connect(configuration, &ConfigurationManager::configurationFailed, this,
            &Application::onConfigurationFailed);
    connect(configuration, &ConfigurationManager::configSucceed, this,
            [this] { closeProgressDialog(m_configProgress); });

    SynchronizationManager *synchronization = m_spectrum->synchronizationManager();
    connect(synchronization, &SynchronizationManager::progress, this, &Application::onSyncProgress);
    connect(synchronization, &SynchronizationManager::syncFailed, this, &Application::onSyncFailed);
    connect(synchronization, &SynchronizationManager::syncSucceeded, this,
            [this] { closeProgressDialog(m_syncProgress); });
    QPointer<SynchronizationManager> answering(synchronization);
    connect(synchronization, &SynchronizationManager::timeoutDecisionRequired, this,
            [this, answering](SyncScope scope, const QString &profileName, qulonglong,
                              const QString &cmdStr, ushort channel, int current, int total) {
                onSyncTimeout(answering, scope, profileName, cmdStr, channel, current, total);
            });

    connect(&m_listener, &Listener::dataArrived, this, &Application::onReceiveData);

    // Queued: the window asks from inside its close event, where closing
    // again would be ignored.
    connect(m_appWindow, &AppWindow::quitRequested, this, &Application::quitApp,
            Qt::QueuedConnection);
    connect(m_appWindow, &AppWindow::moved, this, &Application::moveOffset);
    connect(m_appWindow, &AppWindow::moved, HostWindow::instance(), &HostWindow::moved);
}

void Application::start()
{
    SysModeVariant::initNames();
    // Always mode 0: the instrument's answer after connecting decides any
    // other mode, never the mode stored at the last close.
    switchMode(0);
    // The measurement suite sits below the window; its status texts show here.
    if (Measure *measure = DisplayHub::measure())
        connect(measure, &Measure::statusMessage, this,
                [this](const QString &text, int ms) { showStatusMessage(text, ms); });
    m_spectrum->presetLocal();
    offerSimulatorProfile();
    m_appWindow->show();
}

// A first start has no profile to connect with; the simulated instrument on
// this machine is one that always exists, and shows a new user the way. Only
// the first start: the window marks every start after it ("First" = "0"), and
// a user who has deleted every profile meant it.
void Application::offerSimulatorProfile()
{
    QSettings settings(m_settingFilePath, QSettings::IniFormat);
    if (settings.value(QStringLiteral("Application/First")).toString() == QLatin1String("0"))
        return;
    ProtocolManager store;
    store.loadProfiles(settings);
    if (!store.profiles().isEmpty())
        return;
    ConnectionProfile simulator;
    simulator.deviceName = QStringLiteral("specan-sim");
    simulator.comm.commType = simulator.comm.lan.commType;
    simulator.comm.lan.ip = QHostAddress(QHostAddress::LocalHost);
    simulator.comm.lan.port = SimulatorPort;
    store.appendProfile(simulator);
    store.saveProfiles(settings);
}

bool Application::connectStoredProfile()
{
    QSettings settings(m_settingFilePath, QSettings::IniFormat);
    ProtocolManager store;
    store.loadProfiles(settings);
    for (const ConnectionProfile &profile : store.profiles()) {
        const int kind = profile.comm.commType;
        if (kind < 1 || kind > 3)
            continue;
        qInfo().noquote() << "[Application] connecting" << profile.deviceName;
        return m_deviceController->connectDevice(profile.comm);
    }
    qWarning() << "[Application] no stored connection profile to connect";
    return false;
}

void Application::switchMode(int mode)
{
    m_spectrum->stopDeviceActivity();
    m_deviceController->reset();
    m_spectrum->switchMode(mode);
    m_appWindow->switchMode(mode);
}

void Application::disconnectDevice()
{
    m_deviceController->disconnectDevice();
    // Whatever the old connection probed and synchronised no longer holds:
    // nothing passes the hub until the next connection has been through both.
    m_spectrum->resetConnection();
    m_appWindow->setConnectState(false, 0);
    m_appWindow->setDeviceInfo(QString());
}

void Application::quitApp()
{
    if (m_deviceController && m_deviceController->isConnected())
        m_deviceController->disconnectDevice();
    if (m_taskThreadPool)
        m_taskThreadPool->stopAllTask();
    if (!BackgroundWork::current()->waitForDone(QuitWaitMs))
        qWarning() << "[Application] background tasks still running; they finish after the window";
    if (m_appWindow)
        m_appWindow->closeForQuit();
}

void Application::onConnect()
{
    const qint64 id = m_listener.id();
    m_deviceController->query({id, IdentityQueryCode, 0, scpiCommand(IdentityQueryCode)},
                              OrdinaryQueryLevel);
    m_modeAskedAgain = false;
    m_deviceController->query({id, SystemModeQueryCode, 0, scpiCommand(SystemModeQueryCode)},
                              OrdinaryQueryLevel);
    // The connection state beside the message, so the status bar never says
    // "connected" and "not connected" at once.
    m_appWindow->setConnectState(true, m_deviceController->linkType());
    showStatusMessage([] { return tr("连接成功"); }, 5000);
}

void Application::onReceiveData(Message data)
{
    switch (data.code) {
    case IdentityQueryCode:
        onIdentityReply(data.text);
        break;
    case SystemModeQueryCode:
        onModeReply(data.text);
        break;
    default:
        refreshDeviceState();
        break;
    }
}

void Application::onIdentityReply(const QString &text)
{
    const QString shown = Setting::boundedIdentity(text);
    qInfo().noquote() << "[Application] identity:" << shown;
    const bool fieldsTaken = Setting::takeIdentityReply(text);
    // The link recognises its own resynchronisation probes by this text. An
    // identity without a comma can never match, so the link would stop after
    // the next mode change although the instrument answers; nor can a line
    // too long to be one.
    if (text.contains(QLatin1Char(',')) && text.size() <= Setting::MaxIdentityLength) {
        m_deviceController->setIdentity(text);
    } else {
        qWarning().noquote() << "[Application] identity reply without fields:" << shown;
        MessageSink::warning(tr("连接信息"), tr("设备标识应答无效，通信无法校准") + ":" + shown);
    }
    if (!fieldsTaken)
        return;
    refreshDeviceState();
}

void Application::onModeReply(const QString &text)
{
    // Only an exact mode name counts; anything else holds no value and reads as mode 0.
    const SysModeVariant mode(text);
    qInfo().noquote() << "[Application] system mode:" << text;
    m_modeAskedAgain = false;
    Setting::setCurrentMode(mode);
    *m_currentMode = mode;
    switchMode(mode.mode());
    m_spectrum->presetLocal();
    m_spectrum->startConfiguration();
    closeProgressDialog(m_modeSwitchProgress);
    refreshDeviceState();
}

void Application::refreshDeviceState()
{
    m_appWindow->setConnectState(m_deviceController->isConnected(), m_deviceController->linkType());
    m_appWindow->setDeviceInfo(Setting::identity());
}

void Application::onConnectError(QString error)
{
    // The heartbeat's verdict on a link that is still up: the instrument
    // stopped answering, which is a lost instrument, not a failed connect.
    if (m_deviceController->isConnected()) {
        qWarning().noquote() << "[Application] instrument lost:" << error;
        dropInstrument(error);
        return;
    }
    disconnectDevice();
    showStatusMessage([] { return tr("与设备断开连接"); }, 3000);
    MessageSink::information(tr("连接信息"), tr("连接失败") + ":" + error, false);
}

void Application::onDisconnect()
{
    dropInstrument(tr("设备已断开"));
}

void Application::dropInstrument(const QString &why)
{
    // The local disconnect closes what is left of the link, presets the mode
    // and clears the status bar.
    disconnectDevice();
    showStatusMessage([] { return tr("与设备断开连接"); }, 3000);
    if (m_quitOnDisconnect) {
        quitApp();
        return;
    }
    MessageSink::information(tr("连接信息"), why, false);
}

void Application::modeSwitchSlot(SysModeVariant::ModeType mode)
{
    closeProgressDialog(m_modeSwitchProgress);
    if (!m_deviceController->isConnected()) {
        showStatusMessage([] { return tr("设备未连接，无法切换模式"); }, 3000);
        return;
    }
    m_modeSwitchProgress = openProgressDialog(tr("切换模式中"), 0);

    const QString name = SysModeVariant(static_cast<unsigned>(mode)).name();
    m_deviceController->send({0, SystemModeCode, 0, scpiSetCommand(SystemModeCode, name)});
    m_modeAskedAgain = false;
    askInstrumentMode();
}

void Application::askInstrumentMode()
{
    m_deviceController->query(
        {m_listener.id(), SystemModeQueryCode, 0, scpiCommand(SystemModeQueryCode)},
        ModeSwitchQueryLevel);
}

void Application::onModeSwitchTimeout(const Message &message)
{
    if (message.code == IdentityQueryCode) {
        onIdentityTimeout();
        return;
    }
    // Also the mode query made right after connecting ends here.
    if (message.code != SystemModeQueryCode)
        return;
    // The answer to the second asking came no sooner: the box has been shown.
    if (m_modeAskedAgain) {
        m_modeAskedAgain = false;
        qWarning() << "[Application] the instrument's mode stays unknown; the program keeps mode"
                   << m_currentMode->mode();
        return;
    }
    closeProgressDialog(m_modeSwitchProgress);
    // The instrument may have switched after all and answered too late for
    // the deadline: its mode is asked once more, and that answer is followed
    // as any mode answer, so that the program does not go on in the old mode
    // while the instrument works in the new one. Asked before the box, which
    // may hold the user until it is closed.
    if (m_deviceController->isConnected()) {
        m_modeAskedAgain = true;
        askInstrumentMode();
    }
    MessageSink::warning(tr("模式切换"), tr("模式切换超时，设备可能不支持该命令或无响应。"));
}

// An instrument that took the connection but never said who it is cannot be
// aligned with or configured: the link goes down, and the box says why.
void Application::onIdentityTimeout()
{
    disconnectDevice();
    showStatusMessage([] { return tr("与设备断开连接"); }, 3000);
    MessageSink::information(tr("连接信息"), tr("设备未响应身份查询"), false);
}

void Application::onConfigurationProgress(int step, int total)
{
    // The first signal of a run fixes the range.
    if (!m_configProgress)
        m_configProgress = openProgressDialog(tr("配置中"), total);
    m_configProgress->setValue(step);
}

void Application::onConfigurationFailed(const QString &reason)
{
    closeProgressDialog(m_configProgress);
    disconnectDevice();
    MessageSink::warning(tr("配置"), tr("配置失败") + ": " + reason);
}

void Application::onSyncProgress(int current, int total)
{
    if (m_spectrum->isReady())
        return;
    if (!m_syncProgress)
        m_syncProgress = openProgressDialog(tr("同步中"), total);
    m_syncProgress->setValue(current);
    if (current >= total)
        closeProgressDialog(m_syncProgress);
}

void Application::onSyncFailed(const QString &reason)
{
    closeProgressDialog(m_syncProgress);
    disconnectDevice();
    MessageSink::warning(tr("同步"), tr("同步失败") + ": " + reason);
}

void Application::onSyncTimeout(SynchronizationManager *manager, SyncScope scope,
                                const QString &profileName, const QString &cmdStr, ushort channel,
                                int current, int total)
{
    const SyncTimeoutPrompt::Answer answer =
        SyncTimeoutPrompt::ask(profileName, cmdStr, channel, current, total);
    // The manager may have gone while the box was open.
    if (manager)
        manager->onTimeoutDecision(static_cast<int>(scope), answer.decision, answer.ignoreAll);
}

ProgressBar *Application::openProgressDialog(const QString &text, int maximum)
{
    auto *dialog = new ProgressBar(text, true, m_appWindow);
    connect(this, &Application::moveOffset, dialog, &ProgressBar::moveOffset);
    dialog->showWithRange(0, maximum);
    dialog->show();
    return dialog;
}

void Application::closeProgressDialog(QPointer<ProgressBar> &dialog)
{
    if (!dialog)
        return;
    dialog->close();
    dialog->deleteLater();
    dialog = nullptr;
}

QString Application::settingFilePath() const
{
    return m_settingFilePath;
}

TaskThreadPool *Application::taskThreadPool() const
{
    return m_taskThreadPool;
}

DeviceController *Application::deviceController() const
{
    return m_deviceController;
}

Spectrum *Application::spectrum() const
{
    return m_spectrum;
}

AppWindow *Application::appWindow() const
{
    return m_appWindow;
}

Translator *Application::translator()
{
    return &m_translator;
}

Listener *Application::listener()
{
    return &m_listener;
}

const SysModeVariant *Application::currentMode() const
{
    return m_currentMode;
}

bool Application::quitOnDisconnect() const
{
    return m_quitOnDisconnect;
}

void Application::setQuitOnDisconnect(bool quit)
{
    m_quitOnDisconnect = quit;
}

void Application::showStatusMessage(const QString &text, int ms)
{
    if (m_appWindow)
        m_appWindow->showStatusMessage(text, ms);
}

void Application::showStatusMessage(StatusText text, int ms)
{
    if (m_appWindow)
        m_appWindow->showStatusMessage(std::move(text), ms);
}

QVariant Application::readSetting(const QString &group, const QString &key) const
{
    return SettingsStore::read(group, key);
}

void Application::writeSetting(const QString &group, const QString &key, const QByteArray &value)
{
    SettingsStore::write(group, key, value);
}

void Application::writeSetting(const QString &group, const QString &key, const QString &value)
{
    SettingsStore::write(group, key, value);
}
