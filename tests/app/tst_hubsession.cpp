#include "application.h"
#include "core/device/setting.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modebase.h"
#include "model/settings/frequency.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/logcapture.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatedcentre.h"
#include "support/simulatorsession.h"
#include "support/statusbarprobe.h"
#include "ui/frame/appwindow.h"

#include <QtTest>

// The whole road against the simulated instrument: connection, identity and
// mode, probe, initial synchronisation, ready; a setting that then reaches
// the instrument; an instrument that goes away, and a new one afterwards.
namespace {
// The hub's stage lines among what was logged.
QStringList stagesIn(const LogCapture &log)
{
    static const QStringList names{"config finish", "sync finish", "startRealTimeData"};
    QStringList stages;
    for (const QString &text : log.texts())
        if (names.contains(text))
            stages.append(text);
    return stages;
}

} // namespace

class TestHubSession : public QObject
{
    Q_OBJECT
private slots:
    void connectProbeSyncReadyAndLoseTheInstrument();
};

void TestHubSession::connectProbeSyncReadyAndLoseTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    // The command texts the program folder's profile file would give.
    QVERIFY(loadShippedScpiProfile());
    LogCapture log(LogCapture::PassOn); // every line still reaches the log file

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(stagesIn(log).contains("startRealTimeData"), WaitMs);
    QCOMPARE(stagesIn(log).mid(0, 3),
             (QStringList{"config finish", "sync finish", "startRealTimeData"}));
    QCOMPARE(hub->currentSystemMode(), 0);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));

    // A typed centre frequency reaches the instrument.
    hub->currentMode()->frequency()->centerInputSlot(QStringLiteral("1.234"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentCentre(*sim), 1.234e9, WaitMs);

    // The instrument goes away: reported, and the gate is closed again.
    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!sink.requests.isEmpty(), WaitMs);
    QCOMPARE(sink.requests.first().text, QStringLiteral("设备已断开"));
    QVERIFY(!hub->isReady());
    QVERIFY(!hub->isConfigured());
    QVERIFY(statusBarShows(app, QStringLiteral("未连接")));

    // A new instrument is taken through the whole road again.
    log.clear();
    sink.requests.clear();
    sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    QVERIFY(app.deviceController()->connectDevice(loopback(sim->port())));
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    QCOMPARE(stagesIn(log).mid(0, 2), (QStringList{"config finish", "sync finish"}));
    hub->currentMode()->frequency()->centerInputSlot(QStringLiteral("2.5"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentCentre(*sim), 2.5e9, WaitMs);
    QVERIFY(sink.requests.isEmpty());

    app.quitApp();
}

QTEST_APPLESS_MAIN(TestHubSession)

#include "tst_hubsession.moc"
