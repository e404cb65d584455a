#include "application.h"
#include "core/device/setting.h"
#include "core/widgets/progressbar.h"
#include "hub/configurationmanager.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicodes.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/statusbarprobe.h"
#include "ui/frame/appwindow.h"

#include <QLabel>
#include <QStatusBar>
#include <QtTest>

// The application against the simulated instrument on a loopback socket:
// connection, identity, the instrument's mode taken over, and a mode switch
// that the instrument answers or leaves unanswered.
namespace {
constexpr int InstrumentLinkWaitMs = 15000;

SimulatorServer::Options simulatorOptions(const QString &identity)
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.identity = identity;
    return options;
}

// The simulator's state belongs to its thread.
void setInstrumentMode(SimulatorThread &sim, const QString &mode)
{
    sim.runOnThread([&sim, mode] { sim.server()->instrument().setMode(mode); });
}

QString instrumentMode(SimulatorThread &sim)
{
    QString mode;
    sim.runOnThread([&sim, &mode] { mode = sim.server()->instrument().mode(); });
    return mode;
}

// The mode switch's busy dialogs; the configuration run that follows a mode
// answer opens one of its own beside them.
int openDialogCount(const Application &app)
{
    int open = 0;
    const auto dialogs = app.appWindow()->findChildren<ProgressBar *>();
    for (const ProgressBar *dialog : dialogs) {
        const QLabel *text = dialog->findChild<QLabel *>(QStringLiteral("text"));
        if (dialog->isVisible() && text && text->text() == QStringLiteral("切换模式中"))
            ++open;
    }
    return open;
}

// Connects and waits until the application has taken over the instrument's
// mode and started the configuration run; what went wrong, empty when
// nothing did. The realignment that the mode change starts runs before any
// later request: the link holds its queue while aligning.
QString connectAndTakeMode(Application &app, quint16 port)
{
    // The command texts the program folder's profile file would give the probe.
    if (!loadShippedScpiProfile())
        return QStringLiteral("the shipped command profile did not load");
    app.deviceController()->setTimingScale(TimingScale);
    if (!app.deviceController()->connectDevice(loopback(port)))
        return QStringLiteral("the link refused to connect to port %1").arg(port);
    if (QTest::qWaitFor(
            [&app] { return app.spectrum()->configurationManager()->runsStarted() > 0; },
            InstrumentLinkWaitMs))
        return QString();
    return QStringLiteral("no configuration run started within %1 ms of the connection; the "
                          "status bar showed %2")
        .arg(InstrumentLinkWaitMs)
        .arg(statusBarTexts(app));
}

// The boxes the program asked to show, for a failure message.
QString boxesShown(const RecordingMessageSink &sink)
{
    QStringList boxes;
    for (const MessageRequest &box : sink.requests)
        boxes << QStringLiteral("\"%1: %2\"").arg(box.title, box.text);
    return boxes.isEmpty() ? QStringLiteral("none") : boxes.join(QStringLiteral(", "));
}
} // namespace

class TestInstrumentSession : public QObject
{
    Q_OBJECT
private slots:
    void connectTakesIdentityAndMode();
    void modeSwitchAnswered_data();
    void modeSwitchAnswered();
    void silentInstrumentShowsModeSwitchTimeout();
    void modeQueryTimedOutOnALiveLinkIsAskedAgain();
    void instrumentThatNeverSaysWhoItIs();
    void endedInstrumentIsShownDisconnected();
};

void TestInstrumentSession::connectTakesIdentityAndMode()
{
    RecordingMessageSink sink;
    const QString identity = QStringLiteral("ACME,TRQ3100, SN0042 ,V1.0.1.0.16");
    // Built first: the simulator cannot listen without an application object.
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SimulatorThread sim(simulatorOptions(identity));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    setInstrumentMode(sim, QStringLiteral("EMI"));

    QSignalSpy started(app.deviceController(), &DeviceController::connectStarted);
    const QString failure = connectAndTakeMode(app, sim.port());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(started.size(), 1);

    QCOMPARE(Setting::identity(), identity);
    QCOMPARE(Setting::manufacturer(), QStringLiteral("ACME"));
    QCOMPARE(Setting::model(), QStringLiteral("TRQ3100"));
    QCOMPARE(Setting::serialNumber(), QStringLiteral("SN0042"));
    QCOMPARE(Setting::firmwareVersion(), QStringLiteral("V1.0.1.0.16"));
    QCOMPARE(app.spectrum()->currentSystemMode(), 3);
    QCOMPARE(app.appWindow()->currentMode(), 3);
    QCOMPARE(Setting::currentMode().mode(), 3);
    QCOMPARE(app.currentMode()->name(), QStringLiteral("EMI"));
    QCOMPARE(app.spectrum()->configurationManager()->lastSystemMode(), 3);
    QVERIFY2(statusBarShows(app, identity),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));
    QVERIFY2(statusBarShows(app, QStringLiteral("已连接")),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));
    QCOMPARE(app.appWindow()->modeStatusBar()->currentMessage(), QStringLiteral("连接成功"));
    QVERIFY2(sink.requests.isEmpty(),
             qPrintable(QStringLiteral("boxes shown: %1").arg(boxesShown(sink))));
    app.quitApp();
}

void TestInstrumentSession::modeSwitchAnswered_data()
{
    QTest::addColumn<QString>("identity");
    QTest::newRow("four fields") << "ACME,TRQ3100,SN0042,V1.2.3";
    // Not four fields: the identity fields stay as they were, but the link
    // still learns the reply and realigns after the mode change.
    QTest::newRow("three fields") << "ACME,TRQ3100,SN0042";
}

void TestInstrumentSession::modeSwitchAnswered()
{
    QFETCH(QString, identity);
    RecordingMessageSink sink;
    // Built first: the simulator cannot listen without an application object.
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SimulatorThread sim(simulatorOptions(identity));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    setInstrumentMode(sim, QStringLiteral("Spectrum"));

    const QString failure = connectAndTakeMode(app, sim.port());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(app.spectrum()->currentSystemMode(), 0);
    // Probed and synchronised: the progress dialogs of both have closed.
    QTRY_VERIFY_WITH_TIMEOUT(app.spectrum()->isReady(), InstrumentLinkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(openDialogCount(app), 0, InstrumentLinkWaitMs);

    app.modeSwitchSlot(SysModeVariant::EMI);
    QCOMPARE(openDialogCount(app), 1);
    QTRY_COMPARE_WITH_TIMEOUT(app.spectrum()->currentSystemMode(), 3, InstrumentLinkWaitMs);
    QCOMPARE(instrumentMode(sim), QStringLiteral("EMI"));
    QCOMPARE(app.spectrum()->configurationManager()->runsStarted(), 2);
    // The EMI probe runs through; the simulated instrument does not answer
    // every query of the EMI settings profile yet, and the synchronisation
    // asks about those, but nothing else is reported.
    QTRY_VERIFY_WITH_TIMEOUT(app.spectrum()->isConfigured(), InstrumentLinkWaitMs);
    for (const MessageRequest &box : qAsConst(sink.requests))
        QCOMPARE(box.title, QStringLiteral("同步超时"));
    app.quitApp();
}

void TestInstrumentSession::silentInstrumentShowsModeSwitchTimeout()
{
    RecordingMessageSink sink;
    // Built first: the simulator cannot listen without an application object.
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SimulatorThread sim(simulatorOptions(QStringLiteral("ACME,TRQ3100,SN0042,V1.2.3")));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    setInstrumentMode(sim, QStringLiteral("Spectrum"));

    const QString failure = connectAndTakeMode(app, sim.port());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTRY_VERIFY_WITH_TIMEOUT(app.spectrum()->isReady(), InstrumentLinkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(openDialogCount(app), 0, InstrumentLinkWaitMs);

    // From here on the instrument takes commands but answers nothing.
    app.deviceController()->send({-1, 0, 0, QStringLiteral(":SIMulator:FAULt SILent")});
    app.modeSwitchSlot(SysModeVariant::EMI);
    QCOMPARE(openDialogCount(app), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!sink.requests.isEmpty(), InstrumentLinkWaitMs);
    const MessageRequest &box = sink.requests.first();
    QCOMPARE(box.icon, MessageRequest::Icon::Warning);
    QCOMPARE(box.title, QStringLiteral("模式切换"));
    QCOMPARE(box.text, QStringLiteral("模式切换超时，设备可能不支持该命令或无响应。"));
    QCOMPARE(openDialogCount(app), 0);
    QCOMPARE(app.spectrum()->currentSystemMode(), 0);
    app.quitApp();
}

// The link reports the mode query of a switch timed out, while it stays up
// and the instrument did switch (its answer lost or too late): the program
// tells the user of the time-out, asks the mode again and follows the
// instrument instead of going on in the old mode.
void TestInstrumentSession::modeQueryTimedOutOnALiveLinkIsAskedAgain()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SimulatorThread sim(simulatorOptions(QStringLiteral("ACME,TRQ3100,SN0042,V1.2.3")));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    setInstrumentMode(sim, QStringLiteral("Spectrum"));

    const QString failure = connectAndTakeMode(app, sim.port());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTRY_VERIFY_WITH_TIMEOUT(app.spectrum()->isReady(), InstrumentLinkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(openDialogCount(app), 0, InstrumentLinkWaitMs);

    setInstrumentMode(sim, QStringLiteral("EMI"));
    emit app.listener()->timeoutOccurred(
        {app.listener()->id(), ScpiCode::SystemModeQuery, 0, QString()});
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().title, QStringLiteral("模式切换"));
    QTRY_VERIFY2_WITH_TIMEOUT(app.spectrum()->currentSystemMode() == 3,
                              qPrintable(QStringLiteral("the program in the instrument's mode 3, "
                                                        "still in mode %1")
                                             .arg(app.spectrum()->currentSystemMode())),
                              InstrumentLinkWaitMs);
    QCOMPARE(app.appWindow()->currentMode(), 3);
    QTRY_VERIFY2_WITH_TIMEOUT(app.spectrum()->isReady(), "the EMI mode configured and synchronised",
                              InstrumentLinkWaitMs);
    QVERIFY2(app.deviceController()->isConnected(),
             "the link was closed after the mode query timed out");
    QCOMPARE(sink.requests.size(), 1);
    app.quitApp();
}

void TestInstrumentSession::instrumentThatNeverSaysWhoItIs()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    // Takes the connection, answers nothing.
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.fault = QStringLiteral("SILent");
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));

    // While the identity is awaited the status bar says connected, nothing else.
    QList<bool> consistentWhenConnected;
    QObject::connect(app.deviceController(), &DeviceController::connected, &app,
                     [&app, &consistentWhenConnected] {
                         consistentWhenConnected
                             << (statusBarShows(app, QStringLiteral("已连接")) &&
                                 !statusBarShows(app, QStringLiteral("未连接")));
                     });
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY2(app.deviceController()->connectDevice(loopback(sim.port())),
             "the link refused to connect to the simulator");

    QTRY_VERIFY_WITH_TIMEOUT(!sink.requests.isEmpty(), InstrumentLinkWaitMs);
    const MessageRequest &box = sink.requests.first();
    QCOMPARE(box.title, QStringLiteral("连接信息"));
    QCOMPARE(box.text, QStringLiteral("设备未响应身份查询"));
    QCOMPARE(consistentWhenConnected, QList<bool>{true});
    QVERIFY2(!app.deviceController()->isConnected(), "the link still counts as connected");
    QVERIFY2(statusBarShows(app, QStringLiteral("未连接")),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));
    QVERIFY2(!statusBarShows(app, QStringLiteral("已连接")),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));
    app.quitApp();
}

void TestInstrumentSession::endedInstrumentIsShownDisconnected()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SimulatorThread sim(simulatorOptions(QStringLiteral("ACME,TRQ3100,SN0042,V1.2.3")));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString failure = connectAndTakeMode(app, sim.port());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(statusBarShows(app, QStringLiteral("已连接")),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));

    sim.stop(); // the instrument's process ends
    QTRY_VERIFY_WITH_TIMEOUT(!sink.requests.isEmpty(), InstrumentLinkWaitMs);
    // The link's own report, not the heartbeat giving up on a silent one.
    const MessageRequest &box = sink.requests.first();
    QCOMPARE(box.title, QStringLiteral("连接信息"));
    QCOMPARE(box.text, QStringLiteral("设备已断开"));
    QVERIFY2(!app.deviceController()->isConnected(), "the link still counts as connected");
    QVERIFY2(statusBarShows(app, QStringLiteral("未连接")),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));
    QVERIFY2(!statusBarShows(app, QStringLiteral("ACME,TRQ3100,SN0042,V1.2.3")),
             qPrintable(QStringLiteral("the status bar showed %1").arg(statusBarTexts(app))));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestInstrumentSession)

#include "tst_instrumentsession.moc"
