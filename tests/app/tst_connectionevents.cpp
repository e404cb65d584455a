/*
 * Builds a fresh Application for each test run, feeds it events by emitting manager, listener and
 * controller signals or calling its slots, then compares dialogs, boxes, status bar text and hub
 * state with what is expected. The checks follow the event with no wait in between, so they count
 * on the handlers running inside the emit; a queued connection would make them fail. Where a box
 * is expected, a recording sink is created first and answers it in place of a user. Data-driven
 * tests take their inputs and expected results from the function of the same name ending in _data.
 */
#include "application.h"
#include "core/widgets/loadingwidget.h"
#include "core/widgets/progressbar.h"
#include "core/device/setting.h"
#include "hub/configurationmanager.h"
#include "hub/spectrum.h"
#include "hub/synchronizationmanager.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"
#include "support/applicationsession.h"
#include "support/recordingmessagesink.h"
#include "support/statusbarprobe.h"
#include "ui/frame/appwindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QtTest>

// The application's answers to link events and hub signals, without an
// instrument: the signals are emitted by hand and every box is answered by
// the recording sink.
namespace {
// Put into a hand-made Message, these codes decide which query the application believes was
// answered or timed out, so they must match the codes it handles.
constexpr quint64 IdentityCode = 0x1004;
constexpr quint64 ModeQueryCode = 0x2401;

// Filters by visibility because a closed dialog stays a child of the window until its deferred
// deletion runs; counting children alone would include dialogs already closed.
QList<ProgressBar *> openDialogs(const Application &app)
{
    QList<ProgressBar *> open;
    const auto dialogs = app.appWindow()->findChildren<ProgressBar *>();
    for (ProgressBar *dialog : dialogs) {
        if (dialog->isVisible())
            open.append(dialog);
    }
    return open;
}

// Looks the label up by object name and uses it unchecked, so the dialog must hold a QLabel named
// "text".
QString dialogText(const ProgressBar *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("text"))->text();
}

// Also found by object name; the callers dereference the result directly, so it must exist.
const QProgressBar *bar(const ProgressBar *dialog)
{
    return dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"));
}

void processDeferredDeletes()
{
    // No event loop runs between the steps of these tests, so objects passed to deleteLater()
    // would otherwise linger; this delivers only their pending deletions and leaves other posted
    // events alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Carries the id of the application's own listener, so the message looks like an answer that came
// over the current link. The const_cast lets callers pass a const Application although listener()
// is called on it.
Message reply(const Application &app, quint64 code, const QString &text)
{
    return {const_cast<Application &>(app).listener()->id(), code, 0, text};
}

// Notes, for every box, whether the busy indicator was still spinning as it opened.
class RingWatchingSink : public RecordingMessageSink
{
public:
    MessageReply ask(const MessageRequest &request) override
    {
        const auto *ring = Application::instance()->appWindow()->findChild<LoadingWidget *>();
        // Sampled before the base class answers, while the box would just be opening. A missing
        // indicator counts as not visible, so a test using this must first make sure that it was
        // shown.
        ringVisibleAtBox << (ring && ring->isVisible());
        return RecordingMessageSink::ask(request);
    }
    // One entry for each ask(), in the order the boxes came up.
    QList<bool> ringVisibleAtBox;
};
} // namespace

// Each slot sets up its own application, so no window, dialog or hub state is carried from one to
// the next. Where there is a sink, it is declared before the Application and is therefore
// destroyed after it.
class TestConnectionEvents : public QObject
{
    Q_OBJECT
private slots:
    void configurationProgressAndSuccess();
    void configurationFailure();
    void synchronisationProgress();
    void synchronisationIgnoredWhenReady();
    void synchronisationFailure();
    void synchronisationTimeoutDecision_data();
    void synchronisationTimeoutDecision();
    void connectErrorReported();
    void busyIndicatorClosesBeforeTheBox_data();
    void busyIndicatorClosesBeforeTheBox();
    void identityReplies_data();
    void identityReplies();
    void modeReplyMovesApplication_data();
    void modeReplyMovesApplication();
    void modeSwitchRefusedWithoutLink();
    void modeQueryTimeoutBox_data();
    void modeQueryTimeoutBox();
    void instrumentGone_data();
    void instrumentGone();
    void quietInstrumentIsShownBeforeItIsGivenUp();
};

void TestConnectionEvents::configurationProgressAndSuccess()
{
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    ConfigurationManager *manager = app.spectrum()->configurationManager();

    for (int step = 1; step <= 12; ++step) {
        emit manager->progress(step, 12);
        const QList<ProgressBar *> open = openDialogs(app);
        // Stays at one for all twelve signals: later steps update the open dialog instead of
        // stacking new ones.
        QCOMPARE(open.size(), 1);
        QCOMPARE(dialogText(open.first()), QStringLiteral("配置中"));
        QVERIFY(open.first()->isModal());
        // The first signal of a run fixes the range.
        QCOMPARE(bar(open.first())->minimum(), 0);
        QCOMPARE(bar(open.first())->maximum(), 12);
        QCOMPARE(bar(open.first())->value(), step);
    }
    // Reaching the last step does not close it; success does (and the
    // synchronisation that follows opens its own).
    QCOMPARE(openDialogs(app).size(), 1);
    // The pointer is kept because the list need not be empty after success. It is only compared,
    // never dereferenced, so it does not matter whether the dialog still exists by then.
    ProgressBar *configDialog = openDialogs(app).first();
    emit manager->configSucceed();
    QVERIFY(!openDialogs(app).contains(configDialog));
    emit app.spectrum()->synchronizationManager()->syncSucceeded();
    QVERIFY(openDialogs(app).isEmpty());
    // The dialogs are merely hidden up to here; after this the window must have no ProgressBar
    // child left, which shows that closed dialogs are deleted and do not pile up run after run.
    processDeferredDeletes();
    QVERIFY(app.appWindow()->findChildren<ProgressBar *>().isEmpty());

    // A new run opens a new dialog with its own range.
    emit manager->progress(1, 5);
    QCOMPARE(openDialogs(app).size(), 1);
    // A maximum of 12 here would mean that the range of the finished run had been reused.
    QCOMPARE(bar(openDialogs(app).first())->maximum(), 5);
    app.quitApp();
}

void TestConnectionEvents::configurationFailure()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    ConfigurationManager *manager = app.spectrum()->configurationManager();
    emit manager->progress(1, 12);
    // Sets the connected state by hand, so that the "未连接" checked below is a real change and not
    // the state from start-up.
    app.appWindow()->setConnectState(true, 3);

    emit manager->configurationFailed(QStringLiteral("Timeout: :SENSe:FREQuency:STOP? MAX"));
    QVERIFY(openDialogs(app).isEmpty());
    // Exactly one box: the disconnect that goes with the failure must not raise one of its own.
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().icon, MessageRequest::Icon::Warning);
    QVERIFY(sink.requests.first().onHostWindow);
    QCOMPARE(sink.requests.first().title, QStringLiteral("配置"));
    QCOMPARE(sink.requests.first().text,
             QStringLiteral("配置失败: Timeout: :SENSe:FREQuency:STOP? MAX"));
    // The local disconnect has cleared the status bar.
    QVERIFY(statusBarShows(app, QStringLiteral("未连接")));
    app.quitApp();
}

void TestConnectionEvents::synchronisationProgress()
{
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SynchronizationManager *manager = app.spectrum()->synchronizationManager();

    // Starts at step 2 to show that any step short of the last opens the dialog, not just the
    // first.
    emit manager->progress(2, 5);
    QCOMPARE(openDialogs(app).size(), 1);
    const ProgressBar *dialog = openDialogs(app).first();
    QCOMPARE(dialogText(dialog), QStringLiteral("同步中"));
    QCOMPARE(bar(dialog)->maximum(), 5);
    QCOMPARE(bar(dialog)->value(), 2);
    // The configuration dialog may be open beside it.
    emit app.spectrum()->configurationManager()->progress(3, 4);
    QCOMPARE(openDialogs(app).size(), 2);
    emit app.spectrum()->configurationManager()->configSucceed();

    // Here the last step itself closes the dialog, 5 of 5 with no success signal, unlike the
    // configuration dialog, which stays open at 12 of 12.
    emit manager->progress(5, 5);
    QVERIFY(openDialogs(app).isEmpty());

    // syncSucceeded() closes a dialog that is still open.
    emit manager->progress(1, 3);
    QCOMPARE(openDialogs(app).size(), 1);
    emit manager->syncSucceeded();
    QVERIFY(openDialogs(app).isEmpty());
    app.quitApp();
}

void TestConnectionEvents::synchronisationIgnoredWhenReady()
{
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    // Configuration success followed by synchronisation success brings the hub to ready, the state
    // in which further progress signals must be ignored.
    emit app.spectrum()->configurationManager()->configSucceed();
    emit app.spectrum()->synchronizationManager()->syncSucceeded();
    QVERIFY(app.spectrum()->isReady());
    // Clears away dialogs left by the two signals above, so that a child found below can only come
    // from the late progress signal.
    processDeferredDeletes();

    emit app.spectrum()->synchronizationManager()->progress(1, 5);
    // Searches all children rather than the visible ones, so even a dialog created and left hidden
    // would fail.
    QVERIFY(app.appWindow()->findChildren<ProgressBar *>().isEmpty());
    app.quitApp();
}

void TestConnectionEvents::synchronisationFailure()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SynchronizationManager *manager = app.spectrum()->synchronizationManager();
    // Step 1 of 40 leaves the dialog open, so the failure has something to close.
    emit manager->progress(1, 40);
    app.appWindow()->setConnectState(true, 3);
    app.appWindow()->setDeviceInfo(QStringLiteral("ACME,M,S,V"));

    emit manager->syncFailed(QStringLiteral("profile missing"));
    QVERIFY(openDialogs(app).isEmpty());
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().title, QStringLiteral("同步"));
    QCOMPARE(sink.requests.first().text, QStringLiteral("同步失败: profile missing"));
    QVERIFY(statusBarShows(app, QStringLiteral("未连接")));
    // The identity must go together with the connected state, or the bar would still name an
    // instrument that is no longer linked.
    QVERIFY(!statusBarShows(app, QStringLiteral("ACME,M,S,V")));
    app.quitApp();
}

void TestConnectionEvents::synchronisationTimeoutDecision_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("decision");
    // The button index maps straight to the decision: 0 retries, 1 ignores, 2 stops. The tick mark
    // travels separately as ignoreAll.
    QTest::newRow("retry") << 0 << false << 0;
    QTest::newRow("ignore all") << 1 << true << 1;
    QTest::newRow("stop") << 2 << false << 2;
    // Closing the box without choosing a button yields -1 and must count as stop, decision 2, so
    // that a dismissed box neither retries nor skips the command.
    QTest::newRow("closed") << -1 << false << 2;
}

void TestConnectionEvents::synchronisationTimeoutDecision()
{
    QFETCH(int, button);
    QFETCH(bool, checked);
    RecordingMessageSink sink;
    // Queued before the signal, because the box is asked and answered while the signal is still
    // being emitted.
    sink.queueReply(button, checked);
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    SynchronizationManager *manager = app.spectrum()->synchronizationManager();

    // The last three arguments are channel, step and number of steps: 2, 9, 31 must come out as
    // "步骤：9/31，通道：2". The command text goes into the box; the code 0x1234 does not appear there.
    emit manager->timeoutDecisionRequired(InitialScope, QStringLiteral("Spectrum Initial Sync"),
                                          0x1234, QStringLiteral(":SENSe:SWEep:TIME?"), 2, 9, 31);
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().title, QStringLiteral("同步超时"));
    QCOMPARE(sink.requests.first().text,
             QStringLiteral("同步命令超时：\nSpectrum Initial Sync\n:SENSe:SWEep:TIME?"));
    QCOMPARE(sink.requests.first().informativeText, QStringLiteral("步骤：9/31，通道：2"));
    // One box gives the manager one decision; a second would answer a question it had not asked.
    QCOMPARE(manager->decisionCount(), 1);
    QCOMPARE(manager->lastDecision().scope, int(InitialScope));
    // QTEST compares with the "decision" column of the current row, which is why that column is
    // not fetched above.
    QTEST(manager->lastDecision().decision, "decision");
    QCOMPARE(manager->lastDecision().ignoreAll, checked);
    app.quitApp();
}

void TestConnectionEvents::connectErrorReported()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    app.appWindow()->setConnectState(true, 3);

    // Calls the slot directly; the route from the controller's errorOccurred signal is covered by
    // busyIndicatorClosesBeforeTheBox().
    app.onConnectError(QStringLiteral("Connection refused"));
    QCOMPARE(sink.requests.size(), 1);
    const MessageRequest &box = sink.requests.first();
    QCOMPARE(box.icon, MessageRequest::Icon::Information);
    // This one box has no parent window.
    QVERIFY(!box.onHostWindow);
    QCOMPARE(box.title, QStringLiteral("连接信息"));
    QCOMPARE(box.text, QStringLiteral("连接失败:Connection refused"));
    QCOMPARE(app.appWindow()->modeStatusBar()->currentMessage(), QStringLiteral("与设备断开连接"));
    QVERIFY(statusBarShows(app, QStringLiteral("未连接")));
    app.quitApp();
}

// The two rows are the two ways a started connection can end in a box: an error from the
// controller, or the link going down.
void TestConnectionEvents::busyIndicatorClosesBeforeTheBox_data()
{
    QTest::addColumn<bool>("linkLost");
    QTest::addColumn<QString>("text");
    QTest::newRow("connection refused") << false << "连接失败:Connection refused";
    QTest::newRow("link lost") << true << "设备已断开";
}

void TestConnectionEvents::busyIndicatorClosesBeforeTheBox()
{
    QFETCH(bool, linkLost);
    QFETCH(QString, text);
    RingWatchingSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    DeviceController *controller = app.deviceController();

    emit controller->connectStarted();
    // Without this check the test could pass with an indicator that never appeared, since the sink
    // records false for that too.
    QVERIFY(app.appWindow()->findChild<LoadingWidget *>()->isVisible());
    if (linkLost)
        emit controller->disconnected();
    else
        emit controller->errorOccurred(QStringLiteral("Connection refused"));
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().text, text);
    // The single false means one box, opened with the indicator already gone. Since ask() returns
    // only once the box is answered, an indicator closed afterwards would keep spinning behind it.
    QCOMPARE(sink.ringVisibleAtBox, QList<bool>{false});
    app.quitApp();
}

void TestConnectionEvents::identityReplies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("warned");
    // Four comma-separated fields count as a full identity. The spaces around 0001 must survive,
    // as the stored text is compared with the reply unchanged.
    QTest::newRow("four fields") << "ACME,TRQ3100, 0001 ,V1.0.1.0.16" << true << false;
    // Too few fields to show, yet no warning: the status bar silently keeps its earlier text.
    QTest::newRow("three fields") << "ACME,X,SN1" << false << false;
    QTest::newRow("no comma") << "ACME TRQ3100" << false << true;
}

void TestConnectionEvents::identityReplies()
{
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(bool, warned);
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    // A known earlier text makes both outcomes visible: either the reply replaces it or it stays.
    app.appWindow()->setDeviceInfo(QStringLiteral("previous"));

    app.onReceiveData(reply(app, IdentityCode, text));
    // Stored in every row, even when the reply is malformed and not shown.
    QCOMPARE(Setting::identity(), text);
    QCOMPARE(statusBarShows(app, text), shown);
    QCOMPARE(statusBarShows(app, QStringLiteral("previous")), !shown);
    QCOMPARE(sink.requests.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(sink.requests.first().icon, MessageRequest::Icon::Warning);
        // The warning must quote the reply, so that the user can see what the instrument sent.
        QVERIFY(sink.requests.first().text.contains(text));
    }
    app.quitApp();
}

void TestConnectionEvents::modeReplyMovesApplication_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("valid");
    QTest::newRow("EMI") << "EMI" << 3 << true;
    QTest::newRow("Spectrum") << "Spectrum" << 0 << true;
    // Names are matched by case, so "emi" is unknown and falls back to mode 0. That is also
    // Spectrum's number, so only the valid flag tells the two rows apart.
    QTest::newRow("not a mode name") << "emi" << 0 << false;
}

void TestConnectionEvents::modeReplyMovesApplication()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(bool, valid);
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    ConfigurationManager *configuration = app.spectrum()->configurationManager();
    // Taken as a baseline, so that the check below counts only the run caused by the reply,
    // whatever start-up may have begun.
    const int runsBefore = configuration->runsStarted();

    app.onReceiveData(reply(app, ModeQueryCode, text));
    // Hub, window, stored setting and the application's own mode object must all agree, as each is
    // read separately.
    QCOMPARE(app.spectrum()->currentSystemMode(), mode);
    QCOMPARE(app.appWindow()->currentMode(), mode);
    QCOMPARE(Setting::currentMode().mode(), mode);
    QCOMPARE(app.currentMode()->isValid(), valid);
    QCOMPARE(app.currentMode()->mode(), mode);
    // One new configuration run in every row, including the unknown name and the row where the
    // mode number is 0.
    QCOMPARE(configuration->runsStarted(), runsBefore + 1);
    QCOMPARE(configuration->lastSystemMode(), mode);
    app.quitApp();
}

void TestConnectionEvents::modeSwitchRefusedWithoutLink()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();

    // No connection was made, so the request must end in a status bar message alone, with no
    // progress dialog, no box and the hub still in mode 0.
    app.modeSwitchSlot(SysModeVariant::EMI);
    QVERIFY(openDialogs(app).isEmpty());
    QVERIFY(sink.requests.isEmpty());
    QVERIFY(!app.appWindow()->modeStatusBar()->currentMessage().isEmpty());
    QCOMPARE(app.spectrum()->currentSystemMode(), 0);
    app.quitApp();
}

void TestConnectionEvents::modeQueryTimeoutBox_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("title"); // empty: no box
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("disconnects");
    QTest::newRow("mode query") << quint64(ModeQueryCode) << "模式切换"
                                << "模式切换超时，设备可能不支持该命令或无响应。" << false;
    // An instrument that never says who it is cannot be worked with.
    QTest::newRow("identity query")
        << quint64(IdentityCode) << "连接信息" << "设备未响应身份查询" << true;
    // A timeout of any other query is silent here and leaves the link up. The cast is needed
    // because Qt Test checks that a value's type is exactly that of its column.
    QTest::newRow("another query") << quint64(0x1101) << "" << "" << false;
}

void TestConnectionEvents::modeQueryTimeoutBox()
{
    QFETCH(quint64, code);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, disconnects);
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    app.appWindow()->setConnectState(true, 3);

    // Uses the listener's own id, as reply() does, with an empty text because nothing was
    // received.
    emit app.listener()->timeoutOccurred({app.listener()->id(), code, 0, QString()});
    QCOMPARE(sink.requests.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(sink.requests.first().title, title);
        QCOMPARE(sink.requests.first().text, text);
        // The mode box belongs to the window; the connection box stands alone.
        QCOMPARE(sink.requests.first().onHostWindow, !disconnects);
    }
    // Both texts are checked, so the bar must show one state and not the other: a timed-out mode
    // query keeps the link, a timed-out identity query drops it.
    QCOMPARE(statusBarShows(app, QStringLiteral("未连接")), disconnects);
    QCOMPARE(statusBarShows(app, QStringLiteral("已连接")), !disconnects);
    app.quitApp();
}

void TestConnectionEvents::instrumentGone_data()
{
    QTest::addColumn<bool>("quitOnDisconnect");
    QTest::newRow("stay") << false;
    QTest::newRow("quit") << true;
}

void TestConnectionEvents::instrumentGone()
{
    QFETCH(bool, quitOnDisconnect);
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    app.appWindow()->setConnectState(true, 3);
    app.appWindow()->setDeviceInfo(QStringLiteral("ACME,M,S,V"));
    // Must be set before the signal, since the handler decides between staying and quitting as it
    // runs.
    app.setQuitOnDisconnect(quitOnDisconnect);

    // The controller's report that the instrument ended the link.
    emit app.deviceController()->disconnected();
    QVERIFY(!statusBarShows(app, QStringLiteral("ACME,M,S,V")));
    QVERIFY(statusBarShows(app, QStringLiteral("未连接")));
    // In the "quit" row the disconnect itself takes the window down; in the "stay" row it remains
    // open for a new connection.
    QCOMPARE(app.appWindow()->isVisible(), !quitOnDisconnect);
    if (quitOnDisconnect) {
        // A box would hold up the exit until someone answered it, so none may appear. The
        // application is already on its way out, hence the return before quitApp().
        QVERIFY(sink.requests.isEmpty());
        return;
    }
    QCOMPARE(app.appWindow()->modeStatusBar()->currentMessage(), QStringLiteral("与设备断开连接"));
    // It says the instrument went, not that connecting failed.
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().title, QStringLiteral("连接信息"));
    QCOMPARE(sink.requests.first().text, QStringLiteral("设备已断开"));
    app.quitApp();
}

// The link's suspicion of a silent instrument reaches the status bar at once,
// and its end says the data came back.
void TestConnectionEvents::quietInstrumentIsShownBeforeItIsGivenUp()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    app.appWindow()->setConnectState(true, 3);

    // The flag says whether answers are overdue: true puts up the notice, false replaces it with
    // the message of recovery. Neither may touch the connection state.
    emit app.deviceController()->answersOverdue(true);
    QCOMPARE(app.appWindow()->modeStatusBar()->currentMessage(),
             QStringLiteral("仪器的实时数据无法使用"));
    emit app.deviceController()->answersOverdue(false);
    QCOMPARE(app.appWindow()->modeStatusBar()->currentMessage(), QStringLiteral("实时数据已恢复"));
    // Nothing was given up: no box, still connected.
    QVERIFY(sink.requests.isEmpty());
    QVERIFY(statusBarShows(app, QStringLiteral("已连接")));
    app.quitApp();
}

// The APPLESS variant creates no application object of its own; each test constructs an
// Application, and Qt allows only one at a time.
QTEST_APPLESS_MAIN(TestConnectionEvents)

#include "tst_connectionevents.moc"
