/*
 * Drives the title bar buttons and menu actions of a running application and checks what each one
 * changes on the simulated instrument, in the status bar, in the settings file and on disk. The
 * fixture is built once: initTestCase starts the application, points its settings at a temporary
 * folder and connects it to a simulator on its own thread. The test functions then share that
 * session and run in declaration order, so each should leave the hub connected and ready. File
 * dialogs take their reply from dialogs->answer, which must be set before the action is triggered.
 */
#include "application.h"
#include "core/platform/settingsstore.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modebase.h"
#include "model/settings/frequency.h"
#include "simulatorthread.h"
#include "support/answeringdialogs.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/menu/applicationservices.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The title bar and the menus against the simulated instrument, through the
// application's own wiring: the sweep buttons, the user presets and the
// device log.
namespace {
// Runs the reader on the simulator's thread, because that thread owns the state and may be
// changing it. The result is written through a reference to a local, so runOnThread has to finish
// the call before it returns.
template <class Read> auto readInstrument(SimulatorThread &sim, Read read)
{
    // decltype evaluates nothing here, so the state is not touched from the test's thread; the
    // reader's result type must be default constructible.
    decltype(read(sim.server()->instrument())) value{};
    sim.runOnThread([&] { value = read(sim.server()->instrument()); });
    return value;
}

bool continuous(SimulatorThread &sim)
{
    return readInstrument(sim, [](const auto &state) { return state.continuous(); });
}

double centre(SimulatorThread &sim)
{
    return readInstrument(sim, [](const auto &state) { return state.center(); });
}

// Answers every file dialog with the prepared path.
} // namespace

class TestMenuSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sweepButtonsReachTheInstrument();
    void presetSavedAndLoadedThroughTheHub();
    void refusedPresetIsNotCalledLoaded();
    void deviceLogLandsInTheChosenFolder();

private:
    QAction *entry(int menu, const char *key) const
    {
        return app->appWindow()->titleBar()->customMenu()->action(menu, QString::fromLatin1(key));
    }
    // Looks the button up by its Qt object name anywhere below the title bar; an unknown name
    // gives null.
    QPushButton *button(const char *name) const
    {
        return app->appWindow()->titleBar()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QString statusText() const { return app->appWindow()->modeStatusBar()->currentMessage(); }

    // Declared first and so destroyed last: the settings file and everything the tests save lie in
    // this folder.
    QTemporaryDir dir;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<AnsweringDialogs> dialogs;
    std::unique_ptr<Application> app;
    std::unique_ptr<SimulatorThread> sim;
    // Borrowed from app, and valid only until cleanupTestCase resets it.
    Spectrum *hub = nullptr;
};

void TestMenuSession::initTestCase()
{
    QVERIFY(dir.isValid());
    sink = std::make_unique<RecordingMessageSink>();
    dialogs = std::make_unique<AnsweringDialogs>();
    app = std::make_unique<Application>(g_argc, g_argv);
    app->init();
    app->start();
    SettingsStore::setFilePath(dir.filePath(QStringLiteral("Setting.ini")));
    QVERIFY(ApplicationServices::current());
    QCOMPARE(ApplicationServices::current()->spectrum(), app->spectrum());
    QVERIFY(loadShippedScpiProfile());

    // Without a connection the buttons reach nothing and say nothing.
    button("singleBtn")->click();
    QVERIFY(sink->requests.isEmpty());

    sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    hub = app->spectrum();
    app->deviceController()->setTimingScale(TimingScale);
    QVERIFY(app->deviceController()->connectDevice(loopback(sim->port())));
    // The connection is only begun at this point; the macro keeps the event loop running while it
    // waits for the hub to synchronise.
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    QVERIFY(ApplicationServices::current()->isDeviceConnected());
    QCOMPARE(ApplicationServices::current()->currentSystemMode(), 0);
}

void TestMenuSession::cleanupTestCase()
{
    // Null if initTestCase stopped at its folder check, before the application was made.
    if (app)
        app->quitApp();
    sim.reset();
    app.reset();
}

void TestMenuSession::sweepButtonsReachTheInstrument()
{
    // Without this starting state the wait after the single button could pass though the click did
    // nothing.
    QVERIFY(continuous(*sim));
    button("singleBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!continuous(*sim), WaitMs);
    button("continueBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(continuous(*sim), WaitMs);

    // The reset button presets the instrument and synchronises again.
    const double presetCentre = centre(*sim);
    // Unit index 3 scales by 1e9, so "1.234" becomes 1.234e9 Hz. The centre has to leave its
    // preset value first, or the comparison after the reset would prove nothing.
    hub->currentMode()->frequency()->centerInputSlot(QStringLiteral("1.234"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(centre(*sim), 1.234e9, WaitMs);
    button("presetBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(centre(*sim), presetCentre, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    // The message is built even when the check passes; value(0) gives an empty request for an
    // empty list, where first() would not be allowed.
    QVERIFY2(sink->requests.isEmpty(), qPrintable(sink->requests.value(0).text));
}

void TestMenuSession::presetSavedAndLoadedThroughTheHub()
{
    Frequency *frequency = hub->currentMode()->frequency();
    frequency->centerInputSlot(QStringLiteral("1.5"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(centre(*sim), 1.5e9, WaitMs);

    const QString path = dir.filePath(QStringLiteral("presets/first.user"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("presets"))));
    dialogs->answer = path;
    entry(1, "saveConfig")->trigger();
    // size() is 0 for a file that does not exist, so this covers both a missing and an empty file.
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(statusText(), QStringLiteral("保存成功 ") + path);
    // The folder is stored, not the file: presets/first.user leaves presets.
    QCOMPARE(SettingsStore::read(QStringLiteral("UserConfig"), QStringLiteral("Path")).toString(),
             dir.filePath(QStringLiteral("presets")));

    // Moves away from the saved 1.5 GHz, so that finding it again after the load can only come
    // from the file.
    frequency->centerInputSlot(QStringLiteral("2.5"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(centre(*sim), 2.5e9, WaitMs);
    entry(1, "loadConfig")->trigger();
    QCOMPARE(statusText(), QStringLiteral("加载成功 ") + path);
    QCOMPARE(frequency->center().toDouble(), 1.5e9);

    // A save the hub cannot write claims no success.
    app->appWindow()->modeStatusBar()->clearMessage();
    // The folder "missing" is never created, which is what makes this save fail.
    dialogs->answer = dir.filePath(QStringLiteral("missing/second.user"));
    entry(1, "saveConfig")->trigger();
    QVERIFY(statusText().isEmpty());
    // A failed save leaves the remembered folder alone, unlike a refused load, which still updates
    // it.
    QCOMPARE(SettingsStore::read(QStringLiteral("UserConfig"), QStringLiteral("Path")).toString(),
             dir.filePath(QStringLiteral("presets")));
    QVERIFY(sink->requests.isEmpty());
}

void TestMenuSession::refusedPresetIsNotCalledLoaded()
{
    const QString path = dir.filePath(QStringLiteral("broken/short.user"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("broken"))));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a preset");
    file.close();
    app->appWindow()->modeStatusBar()->clearMessage();
    const double before = hub->currentMode()->frequency()->center().toDouble();
    dialogs->answer = path;
    entry(1, "loadConfig")->trigger();
    // Only the success text is ruled out; the status bar may hold another message.
    QVERIFY(!statusText().startsWith(QStringLiteral("加载成功")));
    QCOMPARE(hub->currentMode()->frequency()->center().toDouble(), before);
    // The folder is remembered all the same.
    QCOMPARE(SettingsStore::read(QStringLiteral("UserConfig"), QStringLiteral("Path")).toString(),
             dir.filePath(QStringLiteral("broken")));
}

void TestMenuSession::deviceLogLandsInTheChosenFolder()
{
    const QString folder = dir.filePath(QStringLiteral("logs/Log20260101_120000"));
    // Neither this folder nor its parent exists yet; the action has to create both.
    dialogs->answer = folder;
    entry(0, "getDeviceLog")->trigger();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY2(sink->requests.isEmpty(), qPrintable(sink->requests.value(0).text));
    // The parent of the chosen folder is what gets remembered.
    QCOMPARE(SettingsStore::read(QStringLiteral("FilePath"), QStringLiteral("LogPath")).toString(),
             dir.filePath(QStringLiteral("logs")));
    // The files arrive after the action has returned, hence the waits, while the folder is there
    // at once.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder + QStringLiteral("/log.log")).exists(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder + QStringLiteral("/log_2.log")).exists(), WaitMs);
    // Acquisition comes back once the files are in.
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
}

// The APPLESS variant creates no application object, since initTestCase makes its own and Qt
// allows one at a time.
QTEST_APPLESS_MAIN(TestMenuSession)

#include "tst_menusession.moc"
