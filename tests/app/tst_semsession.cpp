/*
 * Takes the emission mask through a connected run and checks it from the simulated scene to the
 * verdicts on screen. The scene reaches the simulator first through its start options and later
 * through a second TCP client, while the application stays connected. The measurement publishes
 * its rows through updateTable, and the test reads pass or fail from the table in the dock. The
 * steps share one running application and build on each other, so their order matters.
 */
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/preset/userparamlayout.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "measure/sem.h"
#include "model/settings/frequency.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/analyseui.h"

#include <QDockWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTcpSocket>
#include <QtTest>

// The emission mask in a connected run against the simulated instrument,
// whose scene holds a 3.84 MHz transmitter channel at 1.8 GHz (10 dBm)
// falling off by 30 dB per MHz outside: switched on through the hub, the
// mask page shows, the five rows pass; once the emission outside falls off
// by only 3 dB per MHz the inner offsets fail. A preset record with a
// standard mask loads back the same mask.
namespace {
const QString Steep = QStringLiteral("CHANnel,1.8 GHz,3.84 MHz,10,30");
const QString Shallow = QStringLiteral("CHANnel,1.8 GHz,3.84 MHz,10,3");

// Tells the simulated instrument, as a second client, what its scene holds.
bool setScene(quint16 port, const QString &channel)
{
    // The waits block this thread without running its event loop, so the simulator has to answer
    // from another thread. Each wait ends after five seconds; a failed connection or an empty
    // reply gives false.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return false;
    // *OPC? goes last in the same write, so its 1 comes back after the scene commands before it
    // have been taken.
    socket.write(":SIM:SIGN CLE\n:SIM:SIGN " + channel.toUtf8() + "\n*OPC?\n");
    socket.flush();
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    return reply.trimmed() == "1";
}

// Joins the last character of each cell in a column, top row first: five cells ending in P give
// PPPPP. Each row needs an item there, since item() returns null where none was set.
QString verdicts(QTableWidget *table, int column)
{
    QString out;
    for (int r = 0; r < table->rowCount(); ++r)
        out += table->item(r, column)->text().right(1);
    return out;
}

} // namespace

class TestSemSession : public QObject
{
    Q_OBJECT
private slots:
    void maskPassesAndFails();
};

void TestSemSession::maskPassesAndFails()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    auto *ui = qobject_cast<AnalyseUI *>(app.appWindow()->spectrumUI()->currentUI());
    QVERIFY(ui);

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << Steep;
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    SEM *sem = measure->sem();

    // The page and the dock are checked with no wait, so the switch has to show both before it
    // returns.
    sem->semSwitchSlot(true);
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::SemPage));
    QDockWidget *dock = ui->dockByName(QStringLiteral("SemListForm"));
    QVERIFY(dock && dock->isVisible());
    auto *table = dock->widget()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(table);

    // Counts whole results and not rows: only the row numbered 5, the last of the mask, adds one.
    int lastRows = 0;
    connect(sem, &SEM::updateTable, this, [&](uchar num, const QStringList &) {
        if (num == 5)
            ++lastRows;
    });
    QTRY_VERIFY2_WITH_TIMEOUT(
        lastRows >= 3,
        qPrintable(QStringLiteral("%1 mask result(s) published, 3 expected").arg(lastRows)),
        3 * WaitMs);
    QCOMPARE(mode->frequency()->span().toDouble(), 29e6);
    // Accepts readings between 7.93 and 9.93: 9.5 is 0.57 off and passes, while the scene's
    // nominal 10 is 1.07 off and would fail.
    QVERIFY2(std::abs(sem->channelTotalPwr().toDouble() - 8.93) < 1.0,
             qPrintable(QString::number(sem->channelTotalPwr().toDouble())));
    QCOMPARE(verdicts(table, 5), QStringLiteral("PPPPP"));
    QCOMPARE(verdicts(table, 7), QStringLiteral("PPPPP"));
    QCOMPARE(table->item(0, 5)->foreground().color(), QColor(Qt::green));

    const QString picture = qEnvironmentVariable("SPECAN_SEM_PICTURE");
    if (!picture.isEmpty()) {
        app.appWindow()->resize(1600, 1000);
        // A result published after the resize is drawn at the window's new size.
        const int rowsBeforeResize = lastRows;
        QTRY_VERIFY2_WITH_TIMEOUT(lastRows > rowsBeforeResize,
                                  "no mask result was published after the window was resized",
                                  WaitMs);
        app.appWindow()->grab().save(picture);
    }

    QVERIFY(setScene(sim->port(), Shallow));
    // Taken once the scene is acknowledged, so earlier results do not count: with 7 seen, the
    // count must reach 10. An F must show as well, because a result may still rest on a sweep of
    // the steep scene.
    const int seen = lastRows;
    QTRY_VERIFY2_WITH_TIMEOUT(
        lastRows >= seen + 3 && verdicts(table, 7).contains('F'),
        qPrintable(QStringLiteral("%1 mask result(s) published on the shallow "
                                  "scene, 3 expected; relative verdicts %2, a "
                                  "fail expected")
                       .arg(lastRows - seen)
                       .arg(verdicts(table, 7))),
        3 * WaitMs);
    // Only the first two rows are fixed here; PFFPP and PFPPP would both be accepted.
    QCOMPARE(verdicts(table, 5).left(2), QStringLiteral("PF"));
    QCOMPARE(verdicts(table, 7).left(2), QStringLiteral("PF"));
    QCOMPARE(table->item(1, 7)->foreground().color(), QColor(Qt::red));
    if (!picture.isEmpty()) {
        // The failing verdicts are in the table; their curves follow with
        // the next result.
        const int rowsAtFail = lastRows;
        QTRY_VERIFY2_WITH_TIMEOUT(lastRows > rowsAtFail, "no mask result followed the failing one",
                                  WaitMs);
        // A name such as mask.png becomes mask-fail.png; it needs the .png part for the second
        // picture to get a file of its own.
        app.appWindow()->grab().save(
            QString(picture).replace(QStringLiteral(".png"), QStringLiteral("-fail.png")));
    }

    // A preset saved with the 802.11n 40M mask comes back with it.
    sem->semConfigTypeSlot(SEM::Ieee80211n);
    sem->semMaskSwitchSlot(true);
    sem->eight02_11nCBWPressSlot(QStringLiteral("40M"));
    const SemOffsets mask = sem->offsets();
    // saveState gets a bare pointer and no length, so the buffer has to hold the full
    // MeasureStateSize bytes.
    QByteArray part(UserParamLayout::MeasureStateSize, 0);
    measure->saveState(part.data());
    sem->semResetSlot();
    // The reset must move the first offset, or the comparison after loading could pass with
    // nothing loaded.
    QVERIFY(sem->offsets().stopOf(0) != mask.stopOf(0) ||
            sem->offsets().startOf(0) != mask.startOf(0));
    measure->loadState(part.constData());
    QVERIFY(sem->ieee80211nState().isOn());
    QCOMPARE(sem->ieee80211nCbw(), 1);
    for (int k = 0; k < SemOffsets::Count; ++k) {
        QCOMPARE(sem->offsets().startOf(k), mask.startOf(k));
        QCOMPARE(sem->offsets().stopOf(k), mask.stopOf(k));
        QCOMPARE(sem->offsets().relStart.value(k).toDouble(), mask.relStart.value(k).toDouble());
    }

    sem->semSwitchSlot(false);
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::AnalysisPage));
    QVERIFY(!dock->isVisible());
    // Covers the whole run: the sink was made before the application, so a message requested at
    // start-up or while loading would count too.
    QCOMPARE(sink.requests.size(), 0);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestSemSession)

#include "tst_semsession.moc"
