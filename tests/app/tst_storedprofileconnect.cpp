/*
 * Checks which connection profiles the application offers, keeps and connects, from the settings
 * file through the device manager and the link to the status bar. Program runs are played as
 * successive Application objects in one process, and the INI file at settingFilePath() carries the
 * profiles from one run to the next. Where a test connects, the simulator answers with a known
 * identity, and the test waits until the status bar shows it.
 */
#include "application.h"
#include "core/device/setting.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/statusbarprobe.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/connect/connectdialogform.h"
#include "ui/frame/connect/expandablewindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

// How a user reaches an instrument: the first start offers the simulated
// instrument's profile, a profile made in the device manager connects and
// the status bar shows who answered, and the profile outlives the run.
namespace {
// Given to the simulator and never to the application, so seeing it in the status bar proves that
// the answer came over the link.
const QString Identity = QStringLiteral("ACME,TRQ3100,SN0042,V1.0.1.0.16");

SimulatorServer::Options identifiedSimulatorOptions()
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.identity = Identity;
    return options;
}

// Removing a group name also removes the keys below it, so the whole stored list goes at once.
void forgetProfiles(const Application &app)
{
    QSettings settings(app.settingFilePath(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Protocols"));
}

// Reads through a fresh ProtocolManager, so the answer is what the settings hold and not what the
// running application has in memory.
QList<ConnectionProfile> storedProfiles(const Application &app)
{
    QSettings settings(app.settingFilePath(), QSettings::IniFormat);
    ProtocolManager store;
    store.loadProfiles(settings);
    return store.profiles();
}

QStringList names(const QList<ConnectionProfile> &profiles)
{
    QStringList list;
    for (const ConnectionProfile &profile : profiles)
        list.append(profile.deviceName);
    return list;
}

// As if the program had never run here.
void forgetFirstStart(const Application &app)
{
    QSettings settings(app.settingFilePath(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Application/First"));
}

// Both removals have to come before start(), because the tests expect the first-start offer to be
// stored by the time start() returns.
void startWithoutProfiles(Application &app)
{
    app.init();
    forgetProfiles(app);
    forgetFirstStart(app);
    QVERIFY(loadShippedScpiProfile());
    app.deviceController()->setTimingScale(0.1);
    app.start();
}
} // namespace

// Qt Test runs the slots in the order declared, and they share one settings file. Each test
// therefore ends with no stored profiles, so that its list does not leak into the next.
class TestStoredProfileConnect : public QObject
{
    Q_OBJECT
private slots:
    void firstStartOffersTheSimulatedInstrument();
    void profileMadeInTheDeviceManagerConnectsAndStays();
    void storedProfileConnectsWithoutTheDeviceManager();
};

void TestStoredProfileConnect::firstStartOffersTheSimulatedInstrument()
{
    RecordingMessageSink sink;
    {
        Application app(g_argc, g_argv);
        startWithoutProfiles(app);
        const QList<ConnectionProfile> profiles = storedProfiles(app);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles.first().deviceName, QStringLiteral("specan-sim"));
        QCOMPARE(profiles.first().comm.commType, 3);
        QCOMPARE(profiles.first().comm.lan.ip, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(profiles.first().comm.lan.port, quint16(5025));

        // The user replaces it by a profile of their own.
        QSettings settings(app.settingFilePath(), QSettings::IniFormat);
        // This manager starts empty and never loads the stored list, so saving it leaves Own as
        // the only profile and drops the simulated instrument's.
        ProtocolManager store;
        ConnectionProfile own;
        own.deviceName = QStringLiteral("Own");
        own.comm.commType = 1;
        store.appendProfile(own);
        store.saveProfiles(settings);
        app.quitApp();
    }
    // Offered only at the first start: a later start keeps the list, and
    // one the user has emptied stays empty.
    {
        Application app(g_argc, g_argv);
        app.init();
        app.start();
        // A repeated offer would show here as a second name beside Own.
        QCOMPARE(names(storedProfiles(app)), QStringList{"Own"});
        app.quitApp();
        // Only the profiles go; the first-start mark stays, so the next run meets an emptied list
        // and not a first start.
        forgetProfiles(app);
    }
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(storedProfiles(app).isEmpty());
    app.quitApp();
}

void TestStoredProfileConnect::profileMadeInTheDeviceManagerConnectsAndStays()
{
    RecordingMessageSink sink;
    SimulatorServer::Options options = identifiedSimulatorOptions();
    {
        Application app(g_argc, g_argv);
        startWithoutProfiles(app);
        SimulatorThread sim(options);
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));

        // No controller of its own: the application's is the default.
        ExpandableWindow manager;
        manager.showDeviceManager();
        QObject::connect(
            &manager, &ExpandableWindow::wizardOpened, &manager, [&sim](ConnectDialogForm *dialog) {
                // The zero timer puts the filling off until an event loop runs again, so the code
                // that opened the dialog can first carry on and show it. With the dialog as
                // context, the call is dropped if the dialog is destroyed before then.
                QTimer::singleShot(0, dialog, [dialog, &sim] {
                    dialog->findChild<QPushButton *>(QStringLiteral("nextBtn"))->click();
                    dialog->findChild<QLineEdit *>(QStringLiteral("networkDevNameEdit"))
                        ->setText(QStringLiteral("Bench"));
                    dialog->findChild<QLineEdit *>(QStringLiteral("networkIPEdit"))
                        ->setText(QStringLiteral("127.0.0.1"));
                    dialog->findChild<QLineEdit *>(QStringLiteral("networkPortEdit"))
                        ->setText(QString::number(sim.port()));
                    dialog->findChild<QPushButton *>(QStringLiteral("okBtn"))->click();
                });
            });
        // The handler above must be connected by now. The list is checked right after this click,
        // so the click has to return only when the wizard is done.
        manager.findChild<QPushButton *>(QStringLiteral("mdNewDeviceBtn"))->click();
        auto *rows = manager.findChild<QListWidget *>(QStringLiteral("mdDeviceListWidget"));
        // Two rows are the profile offered at the first start and the new one, which also has to
        // become the current row: the connect button below is pressed without selecting anything.
        QCOMPARE(rows->count(), 2);
        QCOMPARE(rows->currentItem()->text(), QStringLiteral("Bench"));

        manager.findChild<QPushButton *>(QStringLiteral("mdConnectDeviceBtn"))->click();
        QVERIFY(!manager.isVisible());
        // The click only begins the connection; the identity arrives later through the event loop,
        // hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(statusBarShows(app, Identity), WaitMs);
        QVERIFY(statusBarShows(app, QStringLiteral("已连接")));
        QVERIFY(sink.requests.isEmpty());
        app.quitApp();
    }
    // The next run lists it where it was made.
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    const QList<ConnectionProfile> profiles = storedProfiles(app);
    // The order is kept as well: the offered profile stays at index 0 and Bench follows at index
    // 1.
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles.at(1).deviceName, QStringLiteral("Bench"));
    ExpandableWindow manager;
    manager.showDeviceManager();
    auto *rows = manager.findChild<QListWidget *>(QStringLiteral("mdDeviceListWidget"));
    QCOMPARE(rows->count(), 2);
    QCOMPARE(rows->item(1)->text(), QStringLiteral("Bench"));
    app.quitApp();
    forgetProfiles(app);
}

void TestStoredProfileConnect::storedProfileConnectsWithoutTheDeviceManager()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    // Started before the profiles are written, because Bench needs the port the simulator listens
    // on.
    SimulatorThread sim(identifiedSimulatorOptions());
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    {
        // A profile of a kind the device manager does not list comes first.
        QSettings settings(app.settingFilePath(), QSettings::IniFormat);
        ProtocolManager store;
        ConnectionProfile vxi;
        vxi.deviceName = QStringLiteral("VXI");
        // With kinds 4 and 3 in the list, the connection has to pass over index 0 and use Bench at
        // index 1; stopping at the first entry would never bring up the identity.
        vxi.comm.commType = 4;
        ConnectionProfile bench;
        bench.deviceName = QStringLiteral("Bench");
        bench.comm.commType = 3;
        bench.comm.lan.ip = QHostAddress(QHostAddress::LocalHost);
        bench.comm.lan.port = sim.port();
        store.appendProfile(vxi);
        store.appendProfile(bench);
        store.saveProfiles(settings);
    }
    QVERIFY(loadShippedScpiProfile());
    app.deviceController()->setTimingScale(0.1);
    app.start();
    // True means only that an attempt was begun; the status bar check below shows that it
    // succeeded.
    QVERIFY(app.connectStoredProfile());
    QTRY_VERIFY_WITH_TIMEOUT(statusBarShows(app, Identity), WaitMs);
    // A second attempt while connected is refused by the link.
    QVERIFY(!app.connectStoredProfile());
    app.quitApp();
    forgetProfiles(app);
}

QTEST_APPLESS_MAIN(TestStoredProfileConnect)
#include "tst_storedprofileconnect.moc"
