#include "application.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modebase.h"
#include "model/settings/frequency.h"
#include "simulatorthread.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/menu/applicationservices.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QPushButton>
#include <QtTest>

// The title bar's sweep buttons against the simulated instrument, through
// the application's own wiring of the menus and the bar.
namespace {
int g_argc = 1;
char g_programName[] = "tst_menusession";
char *g_argv[] = {g_programName, nullptr};

constexpr double TimingScale = 0.1;
constexpr int WaitMs = 60000;

ProtocolConfig loopback(quint16 port)
{
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = port;
    return config;
}

template <class Read> auto onInstrument(SimulatorThread &sim, Read read)
{
    decltype(read(sim.server()->instrument())) value{};
    QMetaObject::invokeMethod(
        sim.server(), [&] { value = read(sim.server()->instrument()); },
        Qt::BlockingQueuedConnection);
    return value;
}

bool continuous(SimulatorThread &sim)
{
    return onInstrument(sim, [](const auto &state) { return state.continuous(); });
}

double centre(SimulatorThread &sim)
{
    return onInstrument(sim, [](const auto &state) { return state.center(); });
}

QPushButton *button(AppWindow *window, const char *name)
{
    return window->titleBar()->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestMenuSession : public QObject
{
    Q_OBJECT
private slots:
    void sweepButtonsReachTheInstrument();
};

void TestMenuSession::sweepButtonsReachTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(ApplicationServices::current());
    QCOMPARE(ApplicationServices::current()->spectrum(), app.spectrum());
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini"));

    // Without a connection the buttons reach nothing and say nothing.
    button(app.appWindow(), "singleBtn")->click();
    QVERIFY(sink.requests.isEmpty());

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim->port())));
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    QVERIFY(ApplicationServices::current()->isDeviceConnected());
    QCOMPARE(ApplicationServices::current()->currentSystemMode(), 0);
    QVERIFY(continuous(*sim));

    button(app.appWindow(), "singleBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!continuous(*sim), WaitMs);
    button(app.appWindow(), "continueBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(continuous(*sim), WaitMs);

    // The reset button presets the instrument and synchronises again.
    const double presetCentre = centre(*sim);
    hub->currentMode()->frequency()->centerInputSlot(QStringLiteral("1.234"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(centre(*sim), 1.234e9, WaitMs);
    button(app.appWindow(), "presetBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(centre(*sim), presetCentre, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));

    app.quitApp();
}

int main(int argc, char **argv)
{
    TestMenuSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menusession.moc"
