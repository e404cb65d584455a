#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "model/settings/ampt.h"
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
#include "ui/panels/analysis/measurementsform.h"
#include "ui/panels/analysis/sweepsettingsform.h"
#include "ui/widgets/lineedit.h"

#include <QDockWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

// Harmonic distortion in a connected run against the simulated instrument,
// whose scene holds a 100 MHz fundamental at 0 dBm with harmonics 2 to 4 at
// 30, 40 and 50 dB below it: switched on through the hub, the measurement
// retunes order by order, its result dock fills with the levels and the THD
// follows them; the sweep settings and the marker controls are locked while
// it runs.
namespace {
constexpr double Fundamental = 100e6;
// dBm of orders 1 to 4.
const double Levels[] = {0.0, -30.0, -40.0, -50.0};

double expectedPercent()
{
    double harmonics = 0.0;
    for (int n = 1; n < 4; ++n)
        harmonics += std::pow(10.0, (Levels[n] - Levels[0]) / 10);
    return 100 * std::sqrt(harmonics);
}

} // namespace

class TestHarmonicSession : public QObject
{
    Q_OBJECT
private slots:
    void ordersAreMeasuredAndShown();
};

void TestHarmonicSession::ordersAreMeasuredAndShown()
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
    options.sceneSignals << QStringLiteral("HARMonics,%1,%2,%3,%4,%5")
                                .arg(Fundamental, 0, 'f', 0)
                                .arg(Levels[0])
                                .arg(Levels[1] - Levels[0])
                                .arg(Levels[2] - Levels[0])
                                .arg(Levels[3] - Levels[0]);
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);

    Harmonic *harmonic = measure->harmonic();
    harmonic->fundamentalFreqInputSlot(QStringLiteral("100 MHz"), 0);
    harmonic->numberOfOrderInputSlot(QStringLiteral("4"), 0);
    harmonic->harmonicSwitchSlot(true);

    auto *centre = ui->sweepSettingsForm()->findChild<LineEdit *>(QStringLiteral("centerLineEdit"));
    auto *markerKey =
        ui->measurementsForm()->findChild<QPushButton *>(QStringLiteral("mToCenterBtn"));
    QVERIFY(centre && markerKey);
    QVERIFY(!centre->isEnabled());
    QVERIFY(!markerKey->isEnabled());
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::HarmonicPage));
    QDockWidget *dock = ui->dockByName(QStringLiteral("HarmonicListForm"));
    QVERIFY(dock && dock->isVisible());
    auto *table = dock->widget()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(table);

    // A cycle publishes its four rows after each of its five steps; the
    // first step of the second cycle follows the overview of the first.
    int published = 0;
    connect(harmonic, &Harmonic::updateTable, this, [&](uchar num, const QStringList &) {
        if (num == 4)
            ++published;
    });
    QTRY_VERIFY_WITH_TIMEOUT(published >= 6, 3 * WaitMs);
    QVERIFY(!harmonic->overviewPoints().isEmpty());
    for (int n = 1; n <= 4; ++n)
        QVERIFY2(std::abs(harmonic->level(n) - Levels[n - 1]) < 1.0,
                 qPrintable(QStringLiteral("order %1: %2").arg(n).arg(harmonic->level(n))));
    QVERIFY2(std::abs(harmonic->thdPercent() - expectedPercent()) < 0.1 * expectedPercent(),
             qPrintable(QString::number(harmonic->thdPercent())));
    QVERIFY(std::abs(harmonic->thdDbc() - 20 * std::log10(expectedPercent() / 100)) < 1.0);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("100.000000 MHz"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("400.000000 MHz"));
    // The reference level stands above the fundamental.
    QVERIFY(mode->ampt()->refLevel().toDouble() >= Levels[0]);

    const QString picture = qEnvironmentVariable("SPECAN_HARMONIC_PICTURE");
    if (!picture.isEmpty()) {
        app.appWindow()->resize(1600, 1000);
        QTest::qWait(1500);
        app.appWindow()->grab().save(picture);
        // The sweep settings, locked, in front of the other panels.
        ui->dockByName(QStringLiteral("SweepSettingsForm"))->raise();
        QTest::qWait(500);
        app.appWindow()->grab().save(
            QString(picture).replace(QStringLiteral(".png"), QStringLiteral("-locked.png")));
    }

    harmonic->harmonicSwitchSlot(false);
    QVERIFY(centre->isEnabled());
    QVERIFY(markerKey->isEnabled());
    QCOMPARE(ui->waveStack()->currentIndex(), int(AnalyseUI::AnalysisPage));
    QVERIFY(!dock->isVisible());
    QCOMPARE(sink.requests.size(), 0);

    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestHarmonicSession)

#include "tst_harmonicsession.moc"
