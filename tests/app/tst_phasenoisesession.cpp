#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "model/mode/analysetracedata.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/analysis/phasenoiselistform.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

// Phase noise in a connected run against the simulated instrument, whose
// scene holds a carrier with known phase noise and whose sweeps are made
// short: switched on through the hub, the measurement shows its page with
// both curves, fills the 1 MHz row first and ends a cycle with all six rows
// near the simulated noise; switched off, the mode has its traces back.
// SPECAN_PHASENOISE_PICTURE=<file.png> keeps the window at the end of the cycle.
namespace {
constexpr int CycleWaitMs = 240000;
constexpr double CarrierHz = 500e6;
constexpr double CarrierDbm = 0.0;
// The narrowest segment (125 Hz at 3 Hz RBW) sweeps in about 35 ms.
constexpr double SweepTimeScale = 1e-3;

struct NoisePoint
{
    double offset;  // Hz
    double density; // dBc/Hz
};
const NoisePoint SimulatedNoise[] = {{10, -60},    {100, -80},   {1e3, -90},
                                     {10e3, -100}, {100e3, -110}, {1e6, -125}};

QString carrierScene()
{
    QString text = QStringLiteral("PNOise,%1,%2").arg(CarrierHz, 0, 'f', 0).arg(CarrierDbm);
    for (const NoisePoint &p : SimulatedNoise)
        text += QStringLiteral(",%1,%2").arg(p.offset).arg(p.density);
    return text;
}

// The level of a row's text "-90.12 dBc/Hz".
double rowLevel(const QString &text)
{
    bool ok = false;
    const double level = text.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? level : std::nan("");
}

} // namespace

class TestPhaseNoiseSession : public QObject
{
    Q_OBJECT
private slots:
    void oneCycleAgainstTheSimulatedCarrier();
};

void TestPhaseNoiseSession::oneCycleAgainstTheSimulatedCarrier()
{
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << carrierScene();
    options.limits.sweepTimeScale = SweepTimeScale;
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    const QVector<Trace *> modeTraces = measure->traceData()->traces();

    PhaseNoise *noise = measure->phaseNoise();
    QSignalSpy rows(noise, &PhaseNoise::updataTable);
    noise->carrierFreqInputSlot(QStringLiteral("500 MHz"), 0);
    QVERIFY(noise->state().isOn());
    QCOMPARE(measure->traceData()->trace(0), static_cast<Trace *>(noise->trace1()));
    QCOMPARE(measure->traceData()->trace(1), static_cast<Trace *>(noise->trace2()));

    AppWindow *window = app.appWindow();
    auto *ui = qobject_cast<AnalyseUI *>(window->spectrumUI()->currentUI());
    QVERIFY(ui);
    QCOMPARE(ui->currentWaveForm(), ui->waveStack()->widget(AnalyseUI::PhaseNoisePage));
    auto *list = window->findChild<PhaseNoiseListForm *>();
    QVERIFY(list);
    QVERIFY(list->isVisibleTo(window));

    // Row 6 (1 MHz) comes from the first segment; rows 1 and 2 close the cycle.
    // The measurement waits for its sweeps inside the event loop: the
    // picture is taken from the loop too, once row 5 is there.
    const QString picture = qEnvironmentVariable("SPECAN_PHASENOISE_PICTURE");
    if (!picture.isEmpty())
        connect(noise, &PhaseNoise::updataTable, this, [window, picture](uchar row) {
            if (row == 5)
                QTimer::singleShot(1000, window, [window, picture] { window->grab().save(picture); });
        });
    QTRY_VERIFY_WITH_TIMEOUT(rows.size() >= 1, CycleWaitMs);
    QCOMPARE(rows.first().at(0).toInt(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(rows.size() >= 6, CycleWaitMs);
    QList<int> order;
    for (int i = 0; i < 6; ++i)
        order << rows.at(i).at(0).toInt();
    QCOMPARE(order, (QList<int>{6, 5, 4, 3, 1, 2}));

    QTableWidget *table = list->table();
    for (int row = 0; row < 6; ++row) {
        const double expected = SimulatedNoise[row].density;
        for (int column : {2, 3}) {
            const QString text = table->item(row, column)->text();
            QVERIFY2(std::abs(rowLevel(text) - expected) <= 3.0,
                     qPrintable(QStringLiteral("row %1 column %2: %3, simulated %4")
                                    .arg(row + 1)
                                    .arg(column)
                                    .arg(text)
                                    .arg(expected)));
        }
    }
    if (!picture.isEmpty())
        QVERIFY(window->grab().save(QString(picture).replace(QStringLiteral(".png"),
                                                             QStringLiteral("-cycle.png"))));

    noise->phaseNoiseSwitchSlot(false);
    QVERIFY(!noise->state().isOn());
    QCOMPARE(measure->traceData()->traces(), modeTraces);
    QCOMPARE(ui->currentWaveForm(), ui->waveStack()->widget(AnalyseUI::AnalysisPage));

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestPhaseNoiseSession)

#include "tst_phasenoisesession.moc"
