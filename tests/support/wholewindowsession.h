#pragma once

#include "application.h"
#include "core/platform/settingsstore.h"
#include "emi/emifixture.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The window's pages: the menu slot that opens each, its system mode and a
// name for test rows.
struct WindowPage
{
    const char *slot;
    int mode;
    const char *name;
};
inline constexpr WindowPage windowPages[] = {
    {"sweepSlot", 0, "analysis"}, {"emiSlot", 3, "EMI"}, {"modulationSlot", 2, "demodulation"}};

// The whole window on the simulated instrument, as the tests that walk every
// page (in each language, each style, each size) start it: opened as on a
// first start, its settings written to a folder of the test's own, connected
// at the link's own timing, and taken from mode to mode through the title
// bar's menu.
class WholeWindowSession
{
public:
    // Empty when the window stands connected and shown, else what failed.
    // beforeConnecting runs once the application has started, before the
    // instrument is connected (the shipped style sheets, say).
    QString start(const std::function<void()> &beforeConnecting = {})
    {
        if (!dir.isValid())
            return QStringLiteral("no temporary folder for the settings");
        sink = std::make_unique<RecordingMessageSink>();
        app = std::make_unique<Application>(g_argc, g_argv);
        // The window and its docks open as on a first start, not as an
        // earlier test program left them.
        settingsGuard = std::make_unique<SettingsFileGuard>(app->settingFilePath());
        QFile::remove(app->settingFilePath());
        app->init();
        limits = std::make_unique<EmiDeviceLimits>();
        app->start();
        SettingsStore::setFilePath(dir.filePath(QStringLiteral("Setting.ini")));
        if (beforeConnecting)
            beforeConnecting();
        if (!loadShippedScpiProfile())
            return QStringLiteral("the shipped command profile did not load");
        sim = std::make_unique<SimulatorThread>();
        if (!sim->start())
            return sim->errorString();
        // The link's own timing, not the tenth the session tests take to
        // make their time-outs quick: nothing here waits for a time-out, and
        // on a loaded machine a mode switch can take longer than a tenth of
        // what the link allows the instrument, after which it gives it up.
        if (!connectedToSimulator(*app, *sim, 1.0, WaitMs))
            return QStringLiteral("the simulated instrument was not connected");
        return QString();
    }

    void finish()
    {
        if (app)
            app->quitApp();
        sim.reset();
        app.reset();
        settingsGuard.reset();
    }

    CustomMenu *menu() const { return app->appWindow()->titleBar()->customMenu(); }

    // Empty once the hub stands configured and synchronised in `mode`,
    // reached through the menu's `slot`; else why not. A mode not reached
    // once is not tried again: each later row would wait its full bound
    // again, together longer than a test may run.
    QString reachMode(const QString &slot, int mode)
    {
        Spectrum *hub = app->spectrum();
        if (hub->currentSystemMode() == mode)
            return QString();
        const QString failed = QStringLiteral("the hub did not reach mode %1 with the link kept; now in mode %2");
        if (unreachedModes.contains(mode))
            return failed.arg(mode).arg(hub->currentSystemMode()) + QStringLiteral(" (since an earlier row)");
        unreachedModes << mode;
        if (!QMetaObject::invokeMethod(menu(), qPrintable(slot)))
            return QStringLiteral("the menu has no %1").arg(slot);
        const DeviceController *link = app->deviceController();
        QTest::qWaitFor([&] { return hub->currentSystemMode() == mode || !link->isConnected(); },
                        WaitMs);
        if (!link->isConnected())
            return QStringLiteral("the link to the instrument was lost during the switch to mode %1")
                .arg(mode);
        if (hub->currentSystemMode() != mode)
            return failed.arg(mode).arg(hub->currentSystemMode());
        if (!QTest::qWaitFor([&] { return hub->isReady(); }, WaitMs))
            return QStringLiteral("the hub in mode %1 was not configured and synchronised").arg(mode);
        unreachedModes.remove(mode);
        return QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<SettingsFileGuard> settingsGuard;
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<Application> app;
    std::unique_ptr<SimulatorThread> sim;

private:
    QSet<int> unreachedModes;
};
