#include "application.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emisweep.h"
#include "emi/emiteststandarprovider.h"
#include "emi/emitrace.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "ui/frame/appwindow.h"

#include <QFileInfo>
#include <QTimer>

#include <QtTest>
#include <algorithm>

// The EMI measurement end to end: the application against the simulated
// receiver, which scans the example project. "Scan & Search & Meas" fills
// the traces band by band, reads the receiver's signal list back, measures
// every signal with the switched-on detectors and ends paused.
// SPECAN_SHOTS_DIR=<folder> keeps the picture.
namespace {

int g_argc = 1;
char g_programName[] = "tst_emimeasuresession";
char *g_argv[] = {g_programName, nullptr};

constexpr double TimingScale = 0.1;
constexpr int WaitMs = 120000;
const QString exampleName = QStringLiteral("Example_9kHz-1GHz.prj");

void keep(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

class TestEmiMeasureSession : public QObject
{
    Q_OBJECT

private slots:
    void scanSearchAndMeasureAgainstTheReceiver();
};

void TestEmiMeasureSession::scanSearchAndMeasureAgainstTheReceiver()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    EmiDeviceLimits limits;
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini"));

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    // A pass of the example project in about a second.
    options.limits.emiScanTimeScale = 15.0;
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim.port())));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();

    // The project, on both sides.
    QVERIFY(measure->loadStandard(exampleProjectPath()));
    measure->sendProjectName(exampleName);
    QString loaded;
    QTRY_VERIFY_WITH_TIMEOUT(
        (onInstrument(sim, [&loaded](InstrumentState &state) { loaded = state.emiProject(); }),
         loaded == exampleName),
        WaitMs);
    measure->sequenceInputSlot(2);

    // The band the PC follows, as the scan moves on.
    QVector<int> bandsSeen;
    EMIFreq *frequency = mode->emiFreq();
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (measure->measureState() == 1 &&
            (bandsSeen.isEmpty() || bandsSeen.last() != frequency->currentBand()))
            bandsSeen << frequency->currentBand();
    });
    watch.start(5);

    // Runs the sequence to its end.
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), WaitMs);
    watch.stop();
    QCOMPARE(measure->measureState(), 0);
    const int bands = frequency->bandCount();
    QVERIFY2(bands > 10, qPrintable(QString::number(bands)));
    QVERIFY2(
        bandsSeen.size() >= bands / 2,
        qPrintable(QStringLiteral("%1 of %2 bands followed").arg(bandsSeen.size()).arg(bands)));
    QVERIFY(std::is_sorted(bandsSeen.begin(), bandsSeen.end()));

    // The instrument's peaks, each measured by every switched-on detector.
    int instrumentCount = 0;
    onInstrument(sim, [&instrumentCount](InstrumentState &state) {
        instrumentCount = state.emiTables().signalList().size();
    });
    const QList<EMIPeakSignal> *list = measure->searchConfig()->signalList();
    QVERIFY(instrumentCount > 0);
    QVERIFY2(list->size() <= instrumentCount, qPrintable(QString::number(list->size())));
    QVERIFY(!list->isEmpty());
    int measured = 0;
    for (const EMIPeakSignal &signal : *list)
        measured += signal.peakLevel().toDouble() > -180.0 ? 1 : 0;
    QVERIFY2(measured > 0, "no signal carries a Peak level");

    AppWindow *window = app.appWindow();
    window->resize(1600, 1000);
    QTest::qWait(500);
    keep(window, QStringLiteral("emi_measure_end.png"));

    // Scan Only, continuous; a pause in the middle of the scan ends within
    // the poll.
    EMISweep *sweep = mode->emiSweep();
    measure->sequenceInputSlot(0);
    sweep->scanSwitchSlot(false);
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(frequency->currentBand() >= 2, WaitMs);
    QVERIFY(!measure->isResume());
    measure->startMeasureSlot();
    QVERIFY(measure->isPointsPollRunning());
    // Five replies 500 ms apart, with the link's own pace on top.
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), 20000);
    QCOMPARE(measure->measureState(), 0);
    QVERIFY(!measure->isPointsPollRunning());
    int stoodAt = -1;
    bool stillRunning = true;
    onInstrument(sim, [&](InstrumentState &state) {
        stillRunning = state.emiScan().running();
        stoodAt = state.emiScan().measuredPoint();
    });
    QVERIFY(!stillRunning);
    QVERIFY(stoodAt > 0);

    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

int main(int argc, char **argv)
{
    TestEmiMeasureSession test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_emimeasuresession.moc"
