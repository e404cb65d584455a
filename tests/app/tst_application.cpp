#include "application.h"
#include "core/platform/loghandler.h"
#include "core/platform/settingkeys.h"
#include "core/platform/startstamp.h"
#include "core/tasks/backgroundwork.h"
#include "core/tasks/taskthreadpool.h"
#include "hub/spectrum.h"
#include "support/applicationsession.h"
#include "support/settingsfileguard.h"
#include "ui/frame/appwindow.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <stdexcept>

// Each test builds its own application object, the way main() does, so the
// test runner itself runs without one.
class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void startsWithoutInstrumentAndQuitEndsLoop();
    void closingTheWindowQuits();
    void storedModeDoesNotChooseStartMode();
    void pluginsNotLoadedFromWorkingDirectory();
    void windowMovesReachMoveOffset();
    void quitWaitsBoundedThenAfterTheWindow();
    void stuckPoolTaskDoesNotHoldTheWindow();
    void destructionStopsTheTasksItWaitsFor();
};

namespace {
// Background work that never finishes within a bound; records every wait.
class StuckWork : public BackgroundWork
{
public:
    QList<int> waits;
    bool waitForDone(int ms) override
    {
        waits << ms;
        return ms < 0;
    }
};
} // namespace

void TestApplication::startsWithoutInstrumentAndQuitEndsLoop()
{
    Application app(g_argc, g_argv);
    QCOMPARE(Application::instance(), &app);
    QCOMPARE(app.settingFilePath(), app.applicationDirPath() + "/config/Setting.ini");
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}$")).match(startStamp()).hasMatch());
    app.init();
    app.start();

    QVERIFY(app.appWindow()->isVisible());
    QCOMPARE(app.spectrum()->currentSystemMode(), 0);
    QCOMPARE(app.appWindow()->currentMode(), 0);
    QVERIFY(!app.spectrum()->isReady());

    bool reachedLoop = false;
    QTimer::singleShot(0, &app, [&] {
        reachedLoop = true;
        app.quitApp();
    });
    // A loop that does not end is reported rather than hanging the suite.
    QTimer::singleShot(20000, &app, [&] { app.exit(99); });
    QCOMPARE(app.exec(), 0);
    QVERIFY(reachedLoop);
    QVERIFY(!app.appWindow()->isVisible());

    QFile log(logFilePath());
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(logFilePath()));
    QVERIFY(log.readAll().contains(" Info: [Application] start "));
}

void TestApplication::closingTheWindowQuits()
{
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QTimer::singleShot(0, &app, [&] { app.appWindow()->close(); });
    QTimer::singleShot(20000, &app, [&] { app.exit(99); });
    QCOMPARE(app.exec(), 0);
    QVERIFY(!app.appWindow()->isVisible());
}

void TestApplication::storedModeDoesNotChooseStartMode()
{
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.writeSetting(SettingKeys::ApplicationModeGroup, SettingKeys::ModeKey, QStringLiteral("3"));
    QCOMPARE(app.readSetting(SettingKeys::ApplicationModeGroup, SettingKeys::ModeKey).toInt(), 3);

    app.init();
    app.start();
    QCOMPARE(app.spectrum()->currentSystemMode(), 0);
    QCOMPARE(app.appWindow()->currentMode(), 0);

    // The instrument's answer is what moves the application.
    app.switchMode(3);
    QCOMPARE(app.spectrum()->currentSystemMode(), 3);
    QCOMPARE(app.appWindow()->currentMode(), 3);
    app.quitApp();
}

void TestApplication::pluginsNotLoadedFromWorkingDirectory()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    {
        Application app(g_argc, g_argv);
        const QStringList paths = app.libraryPaths();
        QVERIFY(paths.contains(app.applicationDirPath()));
        const QString workingDirectory = QDir(elsewhere.path()).canonicalPath();
        for (const QString &path : paths)
            QVERIFY2(QDir(path).canonicalPath() != workingDirectory, qPrintable(path));
    }
    QDir::setCurrent(previous);
}

void TestApplication::windowMovesReachMoveOffset()
{
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QSignalSpy offsets(&app, &Application::moveOffset);
    const QPoint from = app.appWindow()->pos();
    app.appWindow()->move(from + QPoint(30, -20));
    QTRY_VERIFY_WITH_TIMEOUT(!offsets.isEmpty(), 60000);
    QCOMPARE(offsets.last().at(0).toInt(), 30);
    QCOMPARE(offsets.last().at(1).toInt(), -20);
    app.quitApp();
}

void TestApplication::quitWaitsBoundedThenAfterTheWindow()
{
    StuckWork work;
    BackgroundWork::install(&work);
    {
        Application app(g_argc, g_argv);
        app.init();
        app.start();
        QTimer::singleShot(0, &app, [&] { app.appWindow()->close(); });
        QTimer::singleShot(60000, &app, [&] { app.exit(99); });
        QCOMPARE(app.exec(), 0);
        QVERIFY(!app.appWindow()->isVisible());
        QCOMPARE(work.waits.size(), 1);
        QVERIFY(work.waits.first() > 0);
    }
    // The unbounded wait comes only once the window is gone, before the
    // objects the tasks use are deleted.
    QCOMPARE(work.waits.size(), 2);
    QCOMPARE(work.waits.last(), -1);
    BackgroundWork::install(nullptr);
}

void TestApplication::stuckPoolTaskDoesNotHoldTheWindow()
{
    QSemaphore started;
    QSemaphore gate;
    std::atomic<bool> finished{false};
    {
        Application app(g_argc, g_argv);
        app.init();
        app.start();
        QThreadPool::globalInstance()->start([&] {
            started.release();
            gate.acquire();
            finished = true;
        });
        QVERIFY(started.tryAcquire(1, 60000));
        QTimer::singleShot(0, &app, [&] { app.appWindow()->close(); });
        QTimer::singleShot(120000, &app, [&] { app.exit(99); });
        QCOMPARE(app.exec(), 0);
        QVERIFY(!app.appWindow()->isVisible());
        QVERIFY(!finished);
        gate.release();
    }
    QVERIFY(finished);
}

// An application left without a quit (a test that returns early, an
// exception) still stops its repeating tasks before it waits for the pool:
// a polling task never ends on its own.
void TestApplication::destructionStopsTheTasksItWaitsFor()
{
    std::atomic<bool> endedByItself{false};
    std::atomic<int> rounds{0};
    {
        Application app(g_argc, g_argv);
        app.init();
        QElapsedTimer age;
        age.start();
        app.taskThreadPool()->startTask(
            [&] {
                ++rounds;
                // Not a wait of the test: the task's own round of work, so the
                // pool is busy with it when the application goes.
                QThread::msleep(5);
                if (age.elapsed() > 60000) { // a safety net, so a fault fails instead of hanging
                    endedByItself = true;
                    throw std::runtime_error("never stopped");
                }
            },
            TaskThreadPool::Polling, &app, false);
        QTRY_VERIFY(rounds > 0);
    }
    QVERIFY(!endedByItself);
}

QTEST_APPLESS_MAIN(TestApplication)

#include "tst_application.moc"
