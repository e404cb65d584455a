#include "application.h"
#include "core/values/freqvariant.h"
#include "demod/demodbw.h"
#include "demod/demodmeasure.h"
#include "demod/demodmode.h"
#include "demod/demodstatistics.h"
#include "demod/demodtrigger.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/paintwatch.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "ui/display/frames/modulationwaveform.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/modulationui.h"
#include "ui/panels/demod/modulationform.h"
#include "ui/panels/demod/modulationsettingsform.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/lineedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

// The demodulation settings panel in the running application against the
// simulated instrument: it shows the instrument's settings once synchronised,
// its type box, step keys, axes and trigger drive the mode and through it the
// instrument, the display and the statistics.
namespace {
template <typename Value, typename Read> Value fromInstrument(SimulatorThread &sim, Read read)
{
    Value value{};
    onInstrument(sim, [&value, &read](InstrumentState &state) { value = read(state); });
    return value;
}

QString instrumentDemodType(SimulatorThread &sim)
{
    return fromInstrument<QString>(sim, [](InstrumentState &s) { return s.demod().type(); });
}

double instrumentCarrier(SimulatorThread &sim)
{
    return fromInstrument<double>(sim, [](InstrumentState &s) { return s.demod().carrier(); });
}

double instrumentDemodBandwidth(SimulatorThread &sim)
{
    return fromInstrument<double>(sim, [](InstrumentState &s) { return s.demod().ifBandwidth(); });
}

double instrumentRefLevel(SimulatorThread &sim)
{
    return fromInstrument<double>(sim, [](InstrumentState &s) { return s.refLevel(); });
}

void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The mean height of the waveform's pixels on the plot, -1 without any.
double waveformHeight(ModulationPlotForm *plot, const QColor &colour)
{
    const QImage image = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                40) {
                sum += y;
                ++count;
            }
        }
    return count > 20 ? sum / count : -1;
}

// SPECAN_SHOTS_DIR=<folder> keeps the pictures of the panel in its dock and
// of the whole page, in the dark style.
void keepPictures(ModulationUI *ui, AppWindow *window, const QString &suffix)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    if (style.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    // Laid out and painted in its new style.
    QDockWidget *dock = ui->dockByName(QStringLiteral("ModulationSettingsForm"));
    PaintWatch painted(dock);
    painted.requestPaint();
    QTRY_VERIFY2_WITH_TIMEOUT(painted.paints() > 0,
                              "the demodulation settings panel was not painted in the dark style",
                              WaitMs);
    dock->grab().save(dir + QStringLiteral("/demod_settings_panel_%1.png").arg(suffix));
    window->grab().save(dir + QStringLiteral("/demod_page_%1.png").arg(suffix));
    qApp->setStyleSheet(QString());
}

// The demodulation page of an application connected to `sim`, once the
// hub has taken the instrument's demodulation mode and is ready.
struct DemodPage
{
    DemodMode *mode = nullptr;
    ModulationUI *ui = nullptr;
    ModulationSettingsForm *panel = nullptr;
    ModulationForm *display = nullptr;
};

void openDemodPage(Application &app, SimulatorThread &sim, DemodPage &page)
{
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim.port())));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 2, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    QVERIFY((page.mode = qobject_cast<DemodMode *>(hub->currentMode())));
    QTRY_VERIFY_WITH_TIMEOUT(
        (page.ui = qobject_cast<ModulationUI *>(app.appWindow()->spectrumUI()->currentUI())),
        WaitMs);
    page.panel = qobject_cast<ModulationSettingsForm *>(
        page.ui->dockByName(QStringLiteral("ModulationSettingsForm"))->widget());
    QVERIFY(page.panel);
    QVERIFY((page.display = qobject_cast<ModulationForm *>(page.ui->currentWaveForm())));
}

} // namespace

class TestDemodSettingsSession : public QObject
{
    Q_OBJECT
private slots:
    void panelDrivesTheMode();
    void phaseModulationChosenOnThePage();
};

void TestDemodSettingsSession::panelDrivesTheMode()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("Modulation"));
        DemodTone &tone = state.demod();
        tone.rate = 1000.0;
        tone.depth = 0.5;
        tone.deviation = 5000.0;
        tone.noise = 0.001;
    });
    DemodPage page;
    openDemodPage(app, sim, page);
    if (QTest::currentTestFailed())
        return;
    DemodMode *mode = page.mode;
    ModulationUI *ui = page.ui;
    ModulationSettingsForm *panel = page.panel;
    ModulationForm *display = page.display;
    const auto editor = [panel](const char *name) {
        return panel->findChild<LineEdit *>(QLatin1String(name));
    };

    // After the synchronisation the panel shows the instrument's carrier and bandwidth.
    QTRY_COMPARE_WITH_TIMEOUT(editor("fCarrierLineEdit")->text(), QStringLiteral("100.000000 MHz"),
                              WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(editor("IFBWLineEdit")->text(),
                              FreqVariant(instrumentDemodBandwidth(sim), 0).toString(true, 0), WaitMs);
    editor("IFBWLineEdit")->inputSet(QStringLiteral("100 kHz"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentDemodBandwidth(sim), 100e3, WaitMs);
    // The mode steps from the bandwidth the instrument reported back.
    QTRY_COMPARE_WITH_TIMEOUT(mode->demodBw()->rbw().toDouble(), 100e3, WaitMs);
    keepPictures(ui, app.appWindow(), QStringLiteral("am"));

    // FM from the type box: the instrument, the display's row and the axes follow.
    choose(panel->findChild<QComboBox *>(QStringLiteral("mModulationBox")), QStringLiteral("FM"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentDemodType(sim), QStringLiteral("FM"), WaitMs);
    QCOMPARE(display->table()->item(2, 0)->text(), QStringLiteral("偏差"));
    for (const char *name :
         {"deviationRefValueLineEdit", "deviationPostionLineEdit", "deviationDivLineEdit",
          "deviationAutoDivCheck", "tTriggerAmptLineEdit"})
        QVERIFY2(panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
    for (const char *name : {"depthRefValueLineEdit", "depthPostionLineEdit", "depthDivLineEdit",
                             "depthAutoDivCheck", "tTriggerLevelLineEdit"})
        QVERIFY2(!panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);

    // The step keys move carrier, reference level and bandwidth on the instrument.
    QTest::mousePress(stepKeyIn(panel, QStringLiteral("carrierUpLayout")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentCarrier(sim), mode->carrier(), WaitMs);
    QVERIFY(mode->carrier() > 100e6);
    QCOMPARE(editor("fCarrierLineEdit")->text(), FreqVariant(mode->carrier(), 0).toString(true, 0));
    const double level = instrumentRefLevel(sim);
    QTest::mousePress(stepKeyIn(panel, QStringLiteral("refDownLayout")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(instrumentRefLevel(sim) < level, WaitMs);
    QTest::mousePress(stepKeyIn(panel, QStringLiteral("ifbwDownLayout")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(instrumentDemodBandwidth(sim) < 100e3, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(mode->demodBw()->rbw().toDouble(), instrumentDemodBandwidth(sim), WaitMs);

    // A single trigger holds one waveform until it is re-armed.
    auto *triggerMode = panel->findChild<QComboBox *>(QStringLiteral("tTriggerModeBox"));
    choose(triggerMode, QStringLiteral("单次"));
    QTRY_VERIFY_WITH_TIMEOUT(mode->trigger()->isCaptured(), WaitMs);
    const QVector<double> held = mode->currentMeasure()->displayData();
    const quint32 results = mode->currentMeasure()->rateStatistics().count();
    // Watching for what must not come, once the hold has reached the link:
    // it asks the instrument for no more waveforms (each of which, with noise
    // of its own, would replace the held one), and the pipeline hands the
    // measurement none of those already on their way.
    QTRY_COMPARE_WITH_TIMEOUT(app.deviceController()->realtimeInterval(),
                              int(RealtimeRoundPace::hold), WaitMs);
    QTest::qWait(500);
    QCOMPARE(mode->currentMeasure()->displayData(), held);
    QCOMPARE(mode->currentMeasure()->rateStatistics().count(), results);

    // The deviation axis moves the held waveform on the plot.
    ModulationPlotForm *plot = display->waveForm()->plotForm();
    const QColor colour = mode->currentMeasure()->color();
    editor("deviationPostionLineEdit")->inputSet(QStringLiteral("20"), 0);
    const double low = waveformHeight(plot, colour);
    editor("deviationPostionLineEdit")->inputSet(QStringLiteral("80"), 0);
    const double high = waveformHeight(plot, colour);
    QVERIFY2(low >= 0 && high >= 0, "no waveform on the plot");
    QVERIFY2(high < low - 20, qPrintable(QStringLiteral("%1 -> %2").arg(low).arg(high)));
    keepPictures(ui, app.appWindow(), QStringLiteral("fm"));

    // Re-armed by choosing single again: one more waveform, held again.
    choose(triggerMode, QStringLiteral("单次"));
    QTRY_VERIFY_WITH_TIMEOUT(mode->currentMeasure()->rateStatistics().count() > results, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(mode->trigger()->isCaptured(), WaitMs);
    QVERIFY(mode->currentMeasure()->displayData() != held);
    choose(triggerMode, QStringLiteral("连续"));

    // The reset restarts the statistics, which then count again.
    QTRY_VERIFY_WITH_TIMEOUT(mode->currentMeasure()->rateStatistics().count() > results + 3,
                             WaitMs);
    panel->findChild<QPushButton *>(QStringLiteral("mDataResetBtn"))->click();
    QVERIFY(mode->currentMeasure()->rateStatistics().count() <= 1);
    QTRY_VERIFY_WITH_TIMEOUT(mode->currentMeasure()->rateStatistics().count() >= 2, WaitMs);

    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

// PM chosen in the type box after AM has been measured: the instrument
// demodulates PM, and the table shows PM results only, from the switch on,
// each within its tolerance of the phase and rate the instrument was set to.
void TestDemodSettingsSession::phaseModulationChosenOnThePage()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    constexpr double rateHz = 1000.0;
    constexpr double phaseRad = 0.8;
    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("Modulation"));
        DemodTone &tone = state.demod();
        tone.rate = rateHz;
        tone.depth = 0.5;
        tone.phase = phaseRad;
        tone.noise = 0.001;
    });
    DemodPage page;
    openDemodPage(app, sim, page);
    if (QTest::currentTestFailed())
        return;
    DemodMode *mode = page.mode;
    ModulationUI *ui = page.ui;
    ModulationSettingsForm *panel = page.panel;
    ModulationForm *display = page.display;
    panel->findChild<LineEdit *>(QStringLiteral("IFBWLineEdit"))
        ->inputSet(QStringLiteral("100 kHz"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(mode->demodBw()->rbw().toDouble(), 100e3, WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(mode->currentMeasure()->valueStatistics().count() >= 3,
                              "AM results before the switch", WaitMs);

    auto *type = panel->findChild<QComboBox *>(QStringLiteral("mModulationBox"));
    choose(type, QStringLiteral("PM"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentDemodType(sim), QStringLiteral("PM"), WaitMs);
    QCOMPARE(type->currentText(), QStringLiteral("PM"));
    QCOMPARE(mode->currentMeasure()->typeName(), QStringLiteral("PM"));
    QCOMPARE(display->table()->item(2, 0)->text(), QStringLiteral("相位"));
    QTRY_VERIFY2_WITH_TIMEOUT(mode->currentMeasure()->valueStatistics().count() >= 5,
                              "five PM results", WaitMs);

    // Every result since the switch, not only the last: minimum and maximum.
    const DemodMeasure *pm = mode->currentMeasure();
    const DemodStatistics rate = pm->rateStatistics();
    for (double hz : {rate.min(), rate.max(), rate.average()})
        QVERIFY2(std::fabs(hz - rateHz) <= 0.005 * rateHz, qPrintable(QString::number(hz)));
    const DemodStatistics phase = pm->valueStatistics();
    for (double rad : {phase.min(), phase.max(), phase.average()})
        QVERIFY2(std::fabs(rad - phaseRad) <= 0.01 * phaseRad, qPrintable(QString::number(rad)));
    // Noise of 0.001 of the peak: some 55 dB.
    QVERIFY2(pm->sinadStatistics().min() > 45,
             qPrintable(QString::number(pm->sinadStatistics().min())));
    QVERIFY2(pm->distortionStatistics().max() < 1,
             qPrintable(QString::number(pm->distortionStatistics().max())));
    // The table shows the statistics in rad.
    display->updateTable();
    const QString average = display->table()->item(2, 4)->text();
    QVERIFY2(average.endsWith(QLatin1String(" rad")), qPrintable(average));
    const double shown = average.section(QLatin1Char(' '), 0, 0).toDouble();
    QVERIFY2(std::fabs(shown - phaseRad) <= 0.01 * phaseRad, qPrintable(average));
    // And the plot the waveform.
    ModulationPlotForm *plot = display->waveForm()->plotForm();
    QVERIFY2(waveformHeight(plot, pm->color()) >= 0, "no PM waveform on the plot");

    // The vertical axis is PM's own, in rad: its controls are the ones
    // enabled, and the plot's edges carry the unit. In scale auto a division
    // is a fifth of the phase, so the top edge reads the phase itself.
    for (const char *name : {"phaseRefValueLineEdit", "phasePositionLineEdit", "phaseDivLineEdit",
                             "phaseAutoDivCheck"}) {
        auto *control = panel->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control && control->isEnabled(), name);
    }
    for (const char *name :
         {"depthRefValueLineEdit", "depthPostionLineEdit", "depthDivLineEdit", "depthAutoDivCheck",
          "deviationRefValueLineEdit", "deviationPostionLineEdit", "deviationDivLineEdit",
          "deviationAutoDivCheck"})
        QVERIFY2(!panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
    const auto radians = [](const QString &label) {
        return label.endsWith(QLatin1String(" rad")) ? label.chopped(4).toDouble() : qQNaN();
    };
    QVERIFY2(panel->findChild<QCheckBox *>(QStringLiteral("phaseAutoDivCheck"))->isChecked(),
             "phase scale auto");
    QTRY_VERIFY2_WITH_TIMEOUT(std::fabs(radians(plot->topLabel()->text()) - phaseRad) <=
                                  0.01 * phaseRad,
                              qPrintable(plot->topLabel()->text()), WaitMs);
    QVERIFY2(std::fabs(radians(plot->bottomLabel()->text()) + phaseRad) <= 0.01 * phaseRad,
             qPrintable(plot->bottomLabel()->text()));
    // A scale typed on the panel: auto off, five divisions each way.
    panel->findChild<LineEdit *>(QStringLiteral("phaseDivLineEdit"))
        ->inputSet(QStringLiteral("0.5"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(plot->topLabel()->text(), QStringLiteral("2.5 rad"), WaitMs);
    QCOMPARE(plot->bottomLabel()->text(), QStringLiteral("-2.5 rad"));
    QVERIFY(!panel->findChild<QCheckBox *>(QStringLiteral("phaseAutoDivCheck"))->isChecked());
    QCOMPARE(panel->findChild<LineEdit *>(QStringLiteral("phaseDivLineEdit"))->text(),
             QStringLiteral("0.5"));
    keepPictures(ui, app.appWindow(), QStringLiteral("pm"));

    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestDemodSettingsSession)

#include "tst_demodsettingssession.moc"
