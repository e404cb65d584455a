#include "application.h"

#include "core/crashhandler.h"
#include "core/loghandler.h"
#include "core/settingsstore.h"
#include "core/startstamp.h"
#include "hub/spectrum.h"
#include "ui/frame/appwindow.h"

#include <QDateTime>
#include <QDebug>
#include <QThreadPool>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setStartStamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    // Toolkit plug-ins come from the program's own folder, never from the
    // working directory, which whoever starts the program chooses.
    addLibraryPath(applicationDirPath());
    setQuitOnLastWindowClosed(true);
    m_settingFilePath = applicationDirPath() + QStringLiteral("/config/Setting.ini");
    SettingsStore::setFilePath(m_settingFilePath);
    // The listener's time-out joins the mode-switch handler here; the theme
    // watcher's files join the theme reload here.
}

Application::~Application()
{
    // Reverse order of init(). Deleting the main window also deletes its
    // children: the busy indicator and any progress dialog still open.
    delete m_appWindow;
    m_appWindow = nullptr;
    delete m_spectrum;
    m_spectrum = nullptr;
    // Device controller, task pool, second mode value and current mode go here.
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

    // Setting (remembered CISPR folder), the user colour defaults with the
    // style proxy, and DeviceConfig (limit tables) are loaded here.
    // The task pool and the device controller are created here, before the hub.
    m_spectrum = new Spectrum(nullptr);
    m_appWindow = new AppWindow;
    // The busy indicator (child of the main window) and the two mode values
    // are created here.
    makeConnections();
    // The listener is registered with the device controller here; then the
    // saved interface language and the style ("App"/"Style") are restored.
}

void Application::makeConnections()
{
    // Device controller, configuration and synchronisation manager and
    // listener connections join here, in their fixed order.

    // Queued: the window asks from inside its close event, where closing
    // again would be ignored.
    connect(m_appWindow, &AppWindow::quitRequested, this, &Application::quitApp,
            Qt::QueuedConnection);
    connect(m_appWindow, &AppWindow::moved, this, &Application::moveOffset);
}

void Application::start()
{
    // The system-mode name table is built here.
    // Always mode 0: the instrument's answer after connecting decides any
    // other mode, never the mode stored at the last close.
    switchMode(0);
    m_spectrum->presetLocal();
    m_appWindow->show();
}

void Application::switchMode(int mode)
{
    m_spectrum->stopDeviceActivity();
    // The device controller's reset joins here.
    m_spectrum->switchMode(mode);
    m_appWindow->switchMode(mode);
}

void Application::quitApp()
{
    // Disconnect when linked, stop all pool tasks and abort the waits here.
    QThreadPool::globalInstance()->waitForDone(-1);
    if (m_appWindow)
        m_appWindow->closeForQuit();
}

QString Application::settingFilePath() const
{
    return m_settingFilePath;
}

Spectrum *Application::spectrum() const
{
    return m_spectrum;
}

AppWindow *Application::appWindow() const
{
    return m_appWindow;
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
