#pragma once

#include "core/values/sysmodevariant.h"
#include "core/style/themewatcher.h"
#include "core/style/translator.h"
#include "model/settings/syncscope.h"
#include "link/worker/listener.h"
#include "link/records/message.h"
#include "ui/frame/statustext.h"

#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVariant>

class AppWindow;
class ApplicationMenuServices;
class DeviceController;
class FileDownloadsWidget;
class LoadingWidget;
class ModeFactory;
class ProgressBar;
class Spectrum;
class SynchronizationManager;
class TaskThreadPool;
class UserConfigStyleProxy;

// The root object. Builds the long-lived objects in a fixed order, wires them,
// and tears them down in reverse order when the event loop has returned.
// Reached everywhere as Application::instance().
//
// It also answers the link's events: after a connection it asks the
// instrument who it is and which mode it runs, takes both over, and shows
// the progress of the hub's configuration and synchronisation and every
// failure on the way. Its modal boxes go through the message sink.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    // Once, right after construction: crash handler, log handler, then the objects.
    void init();
    // Once, after init(): mode 0, presets, main window shown.
    void start();
    // The local part of a mode change.
    void switchMode(int mode);
    // Local disconnect of the failure paths: link down, presets, status bar cleared.
    void disconnectDevice();
    // Connects the first stored connection profile the device manager lists;
    // false when there is none or the link refused to start.
    bool connectStoredProfile();

    QString settingFilePath() const;
    TaskThreadPool *taskThreadPool() const;
    DeviceController *deviceController() const;
    Spectrum *spectrum() const;
    AppWindow *appWindow() const;
    Translator *translator();
    // The application's own receiver of device replies.
    Listener *listener();
    bool quitOnDisconnect() const;
    void setQuitOnDisconnect(bool quit);

    // The system mode the instrument reported last; holds no value before that.
    const SysModeVariant *currentMode() const;

    // A text that reads the same in every language (a folder), and one made
    // again by its tr() when the language changes while it is shown.
    void showStatusMessage(const QString &text, int ms);
    void showStatusMessage(StatusText text, int ms);

    // One value of the settings file, group first; invalid when absent.
    QVariant readSetting(const QString &group, const QString &key) const;
    void writeSetting(const QString &group, const QString &key, const QByteArray &value);
    void writeSetting(const QString &group, const QString &key, const QString &value);

signals:
    void moveOffset(int dx, int dy);

public slots:
    // The orderly end: stops the link and the background work, then closes
    // the main window, which ends the event loop.
    void quitApp();
    // Asks the instrument to change its mode. Refused while no link is up:
    // neither the command nor the query would go out, and nothing would end
    // the waiting dialog.
    void modeSwitchSlot(SysModeVariant::ModeType mode);
    void onReceiveData(Message data);
    void onConnect();
    void onConnectError(QString error);
    void onDisconnect();

private:
    // The instrument is gone (link ended, stopped answering, or another
    // instrument answers): what is left of the link closes and `why` is shown.
    void dropInstrument(const QString &why);
    void makeConnections();
    void offerSimulatorProfile();
    void onIdentityReply(const QString &text);
    void onModeReply(const QString &text);
    void onModeSwitchTimeout(const Message &message);
    void askInstrumentMode();
    void onIdentityTimeout();
    void refreshDeviceState();

    void onConfigurationProgress(int step, int total);
    void onConfigurationFailed(const QString &reason);
    void onSyncProgress(int current, int total);
    void onSyncFailed(const QString &reason);
    void onSyncTimeout(SynchronizationManager *manager, SyncScope scope, const QString &profileName,
                       const QString &cmdStr, ushort channel, int current, int total);

    ProgressBar *openProgressDialog(const QString &text, int maximum);
    static void closeProgressDialog(QPointer<ProgressBar> &dialog);

    bool m_quitOnDisconnect = false;
    ThemeWatcher m_themeWatcher;
    Listener m_listener;
    QString m_settingFilePath;
    Translator m_translator;
    SysModeVariant *m_currentMode = nullptr;
    SysModeVariant *m_secondMode = nullptr;
    TaskThreadPool *m_taskThreadPool = nullptr;
    DeviceController *m_deviceController = nullptr;
    Spectrum *m_spectrum = nullptr;
    // Fills the hub's mode objects; outlives the hub.
    ModeFactory *m_modeFactory = nullptr;
    AppWindow *m_appWindow = nullptr;
    UserConfigStyleProxy *m_styleProxy = nullptr;
    ApplicationMenuServices *m_menuServices = nullptr;
    // Shown by the hub's download manager while device files come in.
    FileDownloadsWidget *m_downloadsDialog = nullptr;
    // Children of the main window, deleted with it.
    LoadingWidget *m_loadingWidget = nullptr;
    QPointer<ProgressBar> m_configProgress;
    QPointer<ProgressBar> m_syncProgress;
    QPointer<ProgressBar> m_modeSwitchProgress;
    // A mode query that ran out of its deadline is asked once more: a
    // switch the instrument made late must not leave the program in the old
    // mode while the instrument works in the new.
    bool m_modeAskedAgain = false;
};
