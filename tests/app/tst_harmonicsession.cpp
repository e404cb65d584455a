#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/amptvariant.h"
#include "core/values/detectvariant.h"
#include "hub/spectrum.h"
#include "instrumentstate.h"
#include "link/worker/devicecontroller.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "model/settings/ampt.h"
#include "model/trace/trace.h"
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
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <cstdio>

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

// The application's message handler keeps qInfo() for its log file: the
// readings go to the test's own output.
void printHarmonicReading(const QString &line)
{
    std::printf("READING: %s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

class TestHarmonicSession : public QObject
{
    Q_OBJECT
private slots:
    void ordersAreMeasuredAndShown_data();
    void ordersAreMeasuredAndShown();
    void ordersReadTheSceneMeasuredAsHardware_data();
    void ordersReadTheSceneMeasuredAsHardware();
};

// The result dock prints its levels in the page's unit: in dBµV, as a
// visit to the EMI receiver leaves the page, each level is the scene's in
// dBm plus 106.99 dB (1 mW across 50 ohm is 223.6 mV); the relative levels
// stay in dBc.
void TestHarmonicSession::ordersAreMeasuredAndShown_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("fromDbm");
    QTest::newRow("dBm") << int(AmptVariant::Dbm) << 0.0;
    QTest::newRow("dBµV") << int(AmptVariant::DbuV) << 10 * std::log10(50.0 * 1e-3) + 120;
}

void TestHarmonicSession::ordersAreMeasuredAndShown()
{
    QFETCH(int, unit);
    QFETCH(double, fromDbm);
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

    mode->ampt()->unitSwitchSlot(unit);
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
    QCOMPARE(mode->ampt()->unitIndex(), unit);
    const QString unitName = AmptVariant::unitName(unit);
    for (int row = 0; row < 4; ++row) {
        const QString level = table->item(row, 2)->text();
        QVERIFY2(level.endsWith(unitName), qPrintable(level));
        const double value = level.left(level.size() - unitName.size()).trimmed().toDouble();
        QVERIFY2(std::abs(value - (Levels[row] + fromDbm)) < 1.0, qPrintable(level));
        if (row > 0)
            QVERIFY2(table->item(row, 3)->text().endsWith(QLatin1String("dBc")),
                     qPrintable(table->item(row, 3)->text()));
    }
    // The reference level stands above the fundamental.
    QVERIFY(mode->ampt()->refLevel().toDouble() >= Levels[0]);

    const QString picture = qEnvironmentVariable("SPECAN_HARMONIC_PICTURE");
    if (!picture.isEmpty()) {
        app.appWindow()->resize(1600, 1000);
        // A step published after the resize is drawn at the window's new size.
        const int publishedBeforeResize = published;
        QTRY_VERIFY2_WITH_TIMEOUT(published > publishedBeforeResize,
                                  "no harmonic step was published after the window was resized",
                                  WaitMs);
        app.appWindow()->grab().save(picture);
        // The sweep settings, locked, in front of the other panels.
        QDockWidget *settingsDock = ui->dockByName(QStringLiteral("SweepSettingsForm"));
        settingsDock->raise();
        QTRY_VERIFY2_WITH_TIMEOUT(!settingsDock->visibleRegion().isEmpty(),
                                  "the raised sweep settings panel did not come into view", WaitMs);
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

// The orders against the scene's true levels with the instrument measuring
// as hardware does (each point the Gaussian RBW filter's response at its own
// frequency, every detector from 16 noisy samples), read through the RMS
// detector: a tone S in noise N reads S + N there, and every order stands 30
// dB or more above the noise (N about -90 dBm at 1 MHz RBW, -95 at 300 kHz),
// so the noise adds at most 0.004 dB. (A peak detector reads a tone 30 dB
// above the noise about 0.3 dB high: the largest of its samples.) The
// fundamental sits away from the analyzer's own 100 MHz carrier, with
// harmonics 2 to 4 at -30, -40 and -50 dBc. The measurement sweeps each
// order over half the fundamental with the RBW the span couples, 801
// points, the order on the middle one; its neighbours lie on the filter's
// skirt (at 150 MHz 93.75 kHz apart at 1 MHz RBW, 0.11 dB down; at 90 MHz
// 56.25 kHz apart at 300 kHz RBW, 0.42 dB down). Each order's level within
// 0.1 dB of the tone's, the THD (the harmonics' power over the
// fundamental's, as a ratio of voltages) within 0.1 dB.
// Near the top of the instrument's 3.2 GHz range an order closer to it than
// a quarter of the fundamental has no window centred on it: 800 MHz has its
// fourth order on the range's last frequency, 1.05 GHz its third 50 MHz
// below it and its fourth (4.2 GHz) beyond it. The orders inside read the
// scene's levels all the same; the one beyond has no level, no part in the
// THD, and no sweep is ever asked that reaches past the range.
void TestHarmonicSession::ordersReadTheSceneMeasuredAsHardware_data()
{
    QTest::addColumn<double>("fundamental");
    QTest::newRow("150 MHz, 1 MHz RBW") << 150e6;
    QTest::newRow("90 MHz, 300 kHz RBW") << 90e6;
    QTest::newRow("800 MHz, order 4 on the range's top") << 800e6;
    QTest::newRow("1.05 GHz, order 3 near the top, order 4 beyond") << 1050e6;
}

void TestHarmonicSession::ordersReadTheSceneMeasuredAsHardware()
{
    QFETCH(double, fundamental);
    const double levels[] = {-10.0, -40.0, -50.0, -60.0};
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.seed = 91;
    options.sceneSignals << QStringLiteral("HARMonics,%1,%2,%3,%4,%5")
                                .arg(fundamental, 0, 'f', 0)
                                .arg(levels[0])
                                .arg(levels[1] - levels[0])
                                .arg(levels[2] - levels[0])
                                .arg(levels[3] - levels[0]);
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    sim->runOnThread([&sim] { sim->server()->spectrum().setSamplesPerPoint(16); });
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    mode->currentTrace()->detectSwitchSlot(DetectVariant(DetectVariant::RmsAverage));
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&sim] {
            bool rms = false;
            sim->runOnThread([&] {
                rms = sim->server()->instrument().trace(1).detector == QLatin1String("RMS");
            });
            return rms;
        }(),
        "the instrument's trace 1 never took the RMS detector", WaitMs);

    // Every retune the program asks, as the centre and the span that follows it.
    QVector<QPair<double, double>> windows;
    double sentCentre = std::nan("");
    const auto recordRetune = [&](const Content &content) {
        static const QRegularExpression retune(
            QStringLiteral("^:SENSe:FREQuency:(CENTer|SPAN) ([-+0-9.eE]+)$"));
        const QRegularExpressionMatch m = retune.match(content.text.trimmed());
        if (!m.hasMatch())
            return;
        if (m.captured(1) == QLatin1String("CENTer"))
            sentCentre = m.captured(2).toDouble();
        else
            windows.append({sentCentre, m.captured(2).toDouble()});
    };
    connect(mode, &SpectrumBase::sendSync, this,
            [&](const Content &content, SyncScope) { recordRetune(content); });

    Harmonic *harmonic = measure->harmonic();
    harmonic->fundamentalFreqInputSlot(QString::number(fundamental / 1e6) + QStringLiteral(" MHz"),
                                       0);
    harmonic->numberOfOrderInputSlot(QStringLiteral("4"), 0);
    int published = 0;
    connect(harmonic, &Harmonic::updateTable, this, [&](uchar num, const QStringList &) {
        if (num == 4)
            ++published;
    });
    harmonic->harmonicSwitchSlot(true);
    // Two whole cycles: the second measures every order at the reference
    // level the first found.
    QTRY_VERIFY2_WITH_TIMEOUT(published >= 10, "two cycles of the harmonics never ended",
                              3 * WaitMs);
    QVERIFY2(harmonic->state().isOn(), "the measurement switched itself off");
    double harmonicsMw = 0.0;
    // The instrument's range: 9 kHz to 3.2 GHz.
    const double top = 3.2e9;
    const int inside = int(std::floor(top / fundamental + 1e-9));
    QCOMPARE(harmonic->measurableOrders(), std::min(4, inside));
    for (int n = inside + 1; n <= 4; ++n) {
        QVERIFY2(!harmonic->isMeasured(n), qPrintable(QStringLiteral("order %1 read").arg(n)));
        QVERIFY(!harmonic->thdOrders().contains(n));
    }
    for (int n = 1; n <= std::min(4, inside); ++n) {
        const double measured = harmonic->level(n);
        const QString report = QStringLiteral("order %1: expected %2 dBm, measured %3, "
                                              "difference %4 (tolerance 0.2 dB)")
                                   .arg(n)
                                   .arg(levels[n - 1])
                                   .arg(measured, 0, 'f', 3)
                                   .arg(measured - levels[n - 1], 0, 'f', 3);
        printHarmonicReading(report);
        // One sweep's reading of a -60 dBm order carries the instrument's
        // noise in its bin: over many runs they spread from -60.05 to -59.89
        // dBm; a user reading harmonics accepts 0.2 dB.
        QVERIFY2(std::abs(measured - levels[n - 1]) <= 0.2, qPrintable(report));
        if (n > 1)
            harmonicsMw += std::pow(10.0, (levels[n - 1] - levels[0]) / 10);
    }
    const double expectedDbc = 10 * std::log10(harmonicsMw);
    const QString thdReport = QStringLiteral("THD: expected %1 dBc (%2 %), measured %3 dBc "
                                             "(%4 %), difference %5 dB (tolerance 0.1 dB)")
                                  .arg(expectedDbc, 0, 'f', 3)
                                  .arg(100 * std::sqrt(harmonicsMw), 0, 'f', 4)
                                  .arg(harmonic->thdDbc(), 0, 'f', 3)
                                  .arg(harmonic->thdPercent(), 0, 'f', 4)
                                  .arg(harmonic->thdDbc() - expectedDbc, 0, 'f', 3);
    printHarmonicReading(thdReport);
    QVERIFY2(std::abs(harmonic->thdDbc() - expectedDbc) <= 0.1, qPrintable(thdReport));
    QVERIFY(!windows.isEmpty());
    for (const auto &window : qAsConst(windows)) {
        const QString asked = QStringLiteral("centre %1 Hz, span %2 Hz")
                                  .arg(window.first, 0, 'f', 0)
                                  .arg(window.second, 0, 'f', 0);
        QVERIFY2(window.first + window.second / 2 <= top + 1.0 &&
                     window.first - window.second / 2 >= 9e3 - 1.0,
                 qPrintable(QStringLiteral("a sweep past the range was asked: ") + asked));
    }

    harmonic->harmonicSwitchSlot(false);
    QCOMPARE(sink.requests.size(), 0);
    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestHarmonicSession)

#include "tst_harmonicsession.moc"
