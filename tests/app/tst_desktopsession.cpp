#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demodmode.h"
#include "core/values/emidetectvariant.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/demodwaveformpoints.h"
#include "support/desktopdisplay.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/paintwatch.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/tracepixels.h"
#include "ui/display/frames/waveform.h"
#include "ui/display/overlay/mainmodetracewidgetbase.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/baseui.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/panels/demod/modulationform.h"
#include "ui/panels/emi/emisignallistform.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

// The application as a user sees it: a real window on an X display (a
// virtual one, Xvfb, started here when none exists), connected to the
// simulated instrument. The screen's own pixels are read back: the live
// trace lies in the analysis plot where its values say, the EMI and
// demodulation modes bring up their own pages, and the demodulated
// waveform, held by a single trigger, lies on its plot where its samples say.
// Each page is left as a user at work leaves it: the analysis page with a
// marker on the strongest tone and its occupied bandwidth measured, the EMI
// page after "Scan & Search & Meas" on the example project.
//
// SPECAN_SHOTS_DIR=<folder> keeps the picture of every mode (the README's
// and the user guides' pictures, scripts/screenshot).
namespace {
template <typename Condition> bool waitFor(Condition condition)
{
    return QTest::qWaitFor(condition, WaitMs);
}

QImage screenPicture(QWidget *window)
{
    QScreen *screen = window->screen();
    return screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage &picture, const QString &name)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty())
        picture.save(dir + QLatin1Char('/') + name);
}

// Its dock's tab in front of the others that share its place.
void raiseDockOf(QWidget *panel)
{
    for (QWidget *w = panel; w; w = w->parentWidget()) {
        if (auto *dock = qobject_cast<QDockWidget *>(w)) {
            dock->raise();
            return;
        }
    }
}

// The example project's scan at the 1 ms a point it ships with takes about
// twelve seconds; the search, the read-back and the final measurement follow.
constexpr int DesktopEmiRunMs = 300000;
const QString desktopExampleProject = QStringLiteral("Example_9kHz-1GHz.prj");

} // namespace

class TestDesktopSession : public QObject
{
    Q_OBJECT
private slots:
    void liveTracesAndModePages();

private:
    void showAnalysisAtWork(Application &app, AnalyseMode *mode);
    void runEmiScanSearchAndMeasure(Application &app, SimulatorThread &sim);
    void checkDemodulationPage(Application &app, SimulatorThread &sim);

    // Made with the test, before any application object, and gone after
    // the last.
    DesktopDisplay display;
};

void TestDesktopSession::liveTracesAndModePages()
{
    if (!display.unusableReason().isEmpty())
        QSKIP(qPrintable(display.unusableReason()));
    RecordingMessageSink sink;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    // The test's program folder ships no device tables: the EMI bandwidths
    // of the instrument's own files, for the example project's scan.
    limits.emplace();
    app.start();
    AppWindow *window = app.appWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window, WaitMs));
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim->port())));
    Spectrum *hub = app.spectrum();
    QVERIFY(waitFor([&] { return hub->isReady(); }));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);

    // The analysis page with its plot is what the window shows.
    QWidget *analysisPage = window->currentPage();
    QVERIFY(analysisPage);
    // The display frame in view, not one of the hidden measurement frames.
    auto *frame =
        qobject_cast<WaveForm *>(app.appWindow()->spectrumUI()->currentUI()->currentWaveForm());
    QVERIFY(frame);
    auto *plot = qobject_cast<AnalysePlotWidget *>(frame->plotWidget());
    QVERIFY(plot);
    QVERIFY(
        waitFor([&] { return plot->isVisible() && plot->width() > 200 && plot->height() > 100; }));

    Trace *trace = mode->currentTrace();
    // A sweep of the live stream, not what the connection's checks left in
    // the trace: only the stream's sweeps are drawn.
    const QVector<double> beforeLive = *trace->dataRef();
    QVERIFY(waitFor([&] {
        return !trace->dataRef()->isEmpty() && trace->isSweepEnd() &&
               *trace->dataRef() != beforeLive;
    }));
    // Held still, so the values read are the values drawn once the plot
    // has repainted; asked for here, since a held trace brings no new sweep
    // that would repaint it.
    trace->setState(StateTraceVariant::View);
    const QVector<double> values = *trace->dataRef();
    QVERIFY(values.size() > 100);
    plot->update();
    if (plot->overlay())
        plot->overlay()->update();
    const double ref = mode->ampt()->refLevel().toDouble();
    const double range = 10 * mode->ampt()->scaleDiv().toDouble();
    const QColor colour = trace->color();

    QImage picture;
    TraceCoverage coverage;
    const auto look = [&] {
        picture = screenPicture(window);
        const QPoint origin = plot->mapTo(window, QPoint(0, 0));
        coverage =
            traceCoverage(picture.copy(QRect(origin, plot->size())), values, ref, range, colour, 3);
        return coverage.onScreen >= 20 && coverage.found == coverage.onScreen;
    };
    const bool seen = waitFor(look);
    if (!seen)
        keep(picture, QStringLiteral("desktop_analysis_failed.png"));
    QVERIFY2(seen, qPrintable(QStringLiteral("trace points on screen: ") + coverage.describe()));
    showAnalysisAtWork(app, mode);
    if (QTest::currentTestFailed())
        return;

    // The other modes: the instrument is asked, answers, and the window
    // shows that mode's page.
    const QList<QPair<SysModeVariant::ModeType, QString>> modes{
        {SysModeVariant::EMI, QStringLiteral("desktop_emi.png")},
        {SysModeVariant::Modulation, QStringLiteral("desktop_demodulation.png")}};
    QSet<QWidget *> pages{analysisPage};
    for (const auto &next : modes) {
        app.modeSwitchSlot(next.first);
        QVERIFY(waitFor([&] { return window->currentMode() == int(next.first); }));
        QWidget *page = window->currentPage();
        QVERIFY(page);
        QVERIFY(!pages.contains(page));
        pages.insert(page);
        QVERIFY(waitFor([&] { return page->isVisible() && !analysisPage->isVisible(); }));
        QWidget *waveForm = app.appWindow()->spectrumUI()->currentUI()->currentWaveForm();
        QVERIFY(waveForm);
        QVERIFY(waitFor([&] { return waveForm->isVisible(); }));
        // Configured and synchronised for the new mode, its busy window gone.
        QVERIFY(waitFor([&] { return hub->isReady(); }));
        if (next.first == SysModeVariant::EMI) {
            runEmiScanSearchAndMeasure(app, *sim);
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        // The page as it stands once ready, painted on the screen.
        PaintWatch painted(waveForm);
        painted.requestPaint();
        QVERIFY2(waitFor([&] { return painted.paints() > 0; }),
                 "the ready mode's page was not painted");
        keep(screenPicture(window), next.second);
    }
    checkDemodulationPage(app, *sim);
    if (QTest::currentTestFailed())
        return;
    sim.reset();
    app.quitApp();
}

// The live trace held still was read; now it runs again, around the
// strongest tone, with marker 1 on its peak and its occupied bandwidth
// measured, the measurement panel in front.
void TestDesktopSession::showAnalysisAtWork(Application &app, AnalyseMode *mode)
{
    AppWindow *window = app.appWindow();
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    Trace *trace = mode->currentTrace();
    trace->setState(StateTraceVariant::Refresh);
    mode->frequency()->centerInputSlot(QStringLiteral("100 MHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("5 MHz"));
    measure->obwSwitchSlot(true);
    auto *marker = dynamic_cast<Marker *>(mode->markers().at(0));
    QVERIFY(marker);
    marker->stateSwitchSlot(Marker::NORMal);
    auto *panel = window->findChild<MeasurementsForm *>();
    QVERIFY(panel);
    raiseDockOf(panel);
    auto *frame = qobject_cast<WaveForm *>(window->spectrumUI()->currentUI()->currentWaveForm());
    QVERIFY(frame);
    auto *plot = qobject_cast<AnalysePlotWidget *>(frame->plotWidget());
    QVERIFY(plot);
    auto *overlay = qobject_cast<MainModeTraceWidgetBase *>(plot->overlay());
    QVERIFY(overlay);
    QPushButton *readout = overlay->markerStateButtons().value(0);
    QVERIFY(readout);

    // The tone of the scene: -20 dBm at 100 MHz. The marker goes to the
    // peak of a sweep over the new span, and reads the tone's level there,
    // within a bin of its frequency.
    constexpr double toneHz = 100e6;
    constexpr double toneDbm = -20.0;
    const double binHz = 5e6 / 800;
    QVERIFY(waitFor([&] {
        return mode->frequency()->span().toDouble() == 5e6 && trace->isSweepEnd() &&
               !trace->dataRef()->isEmpty();
    }));
    const auto measured = [&] {
        // The peak of the points last drawn: pressed again until those are
        // the new span's.
        if (std::fabs(marker->pointFrequency() - toneHz) > 2 * binHz)
            marker->peak();
        const ObwResult *obw = measure->obwResult();
        return obw->bandwidth > 0.0 && obw->lowerFrequency > toneHz - 2.5e6 &&
               obw->upperFrequency < toneHz + 2.5e6 &&
               std::fabs(marker->pointFrequency() - toneHz) <= 2 * binHz &&
               std::fabs(marker->point()->amplitude().toDouble() - toneDbm) < 1.0 &&
               readout->isVisible() && panel->isVisible();
    };
    QVERIFY2(waitFor(measured), qPrintable(QStringLiteral("marker at %1 Hz reads \"%2\", OBW %3 Hz")
                                               .arg(marker->pointFrequency())
                                               .arg(readout->text())
                                               .arg(measure->obwResult()->bandwidth)));
    window->repaint();
    keep(screenPicture(window), QStringLiteral("desktop_analysis.png"));

    // Left as found for the modes that follow, which share the instrument's
    // frequencies and markers: the whole range, no marker.
    measure->obwSwitchSlot(false);
    marker->stateSwitchSlot(Marker::OFF);
    mode->frequency()->startInputSlot(QStringLiteral("9 kHz"));
    mode->frequency()->stopInputSlot(QStringLiteral("3.2 GHz"));
    QVERIFY(waitFor([&] {
        return mode->frequency()->start().toDouble() == 9e3 &&
               mode->frequency()->stop().toDouble() == 3.2e9 && trace->isSweepEnd();
    }));
}

// The example project loaded on both sides and "Scan & Search & Meas" run
// to its end, which the run tells by the pause it leaves the receiver in;
// then the meters are put on the strongest signal found. The picture shows
// the traces against the limit lines, the numbered signals and their list.
void TestDesktopSession::runEmiScanSearchAndMeasure(Application &app, SimulatorThread &sim)
{
    AppWindow *window = app.appWindow();
    auto *mode = qobject_cast<EMIMode *>(app.spectrum()->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();
    QVERIFY(measure->loadStandard(exampleProjectPath()));
    measure->sendProjectName(desktopExampleProject);
    QString loaded;
    QVERIFY2(waitFor([&] {
                 onInstrument(sim,
                              [&loaded](InstrumentState &state) { loaded = state.emiProject(); });
                 return loaded == desktopExampleProject;
             }),
             qPrintable(QStringLiteral("the receiver loaded \"%1\"").arg(loaded)));
    auto *list = window->findChild<EMISignalListForm *>();
    QVERIFY(list);
    raiseDockOf(list);

    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });
    measure->sequenceInputSlot(2);
    QSignalSpy pauses(measure, &EMIMeasure::sweepPauseChanged);
    measure->startMeasureSlot();
    QVERIFY(!measure->isResume());
    // A run goes from pause to running and back a few times at most.
    for (int changes = 0; !measure->isResume() && changes < 20; ++changes)
        QVERIFY2(pauses.wait(DesktopEmiRunMs), "the end of Scan & Search & Meas");
    SettingNotice::setHandler(nullptr);
    QVERIFY2(measure->isResume(), "the end of Scan & Search & Meas");
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join(QStringLiteral(" | "))));

    EMISearchConfig *search = measure->searchConfig();
    const QList<EMIPeakSignal> *signalsFound = search->signalList();
    QVERIFY(!signalsFound->isEmpty());
    const EMIPeakSignal *strongest = &signalsFound->first();
    for (const EMIPeakSignal &signal : *signalsFound) {
        QVERIFY2(
            signal.level(EmiDetector::Peak).toDouble() > -180.0,
            qPrintable(QStringLiteral("a signal at %1 Hz unmeasured").arg(signal.frequency())));
        if (signal.level(EmiDetector::Peak).toDouble() > strongest->level(EmiDetector::Peak).toDouble())
            strongest = &signal;
    }
    const double meterHz = strongest->frequency();
    mode->emiFreq()->meterInputSlot(QString::number(meterHz, 'f', 0) + QStringLiteral(" Hz"));
    const QVector<EMIMeterMeasure *> meters = measure->meterConfig()->meters();
    QVERIFY(!meters.isEmpty());
    // Each meter reads the signal's level of its own detector, within what a
    // meter's own bandwidth on a tone's slope may lose: the picture shows
    // all three at work, not the slower detectors still dwelling.
    for (const EMIMeterMeasure *meter : meters) {
        const int index = meter->detector();
        QVERIFY2(index >= 0 && index < emiDetectorCount, "a meter of no EMI detector");
        const double signalDbm = strongest->level(emiDetectors[index]).toDouble();
        QVERIFY2(waitFor([&] { return std::fabs(meter->value().toDouble() - signalDbm) < 6.0; }),
                 qPrintable(QStringLiteral("meter of detector %1 at %2 dBm, signal %3 dBm at %4 Hz")
                                .arg(meter->detector())
                                .arg(meter->value().toDouble())
                                .arg(signalDbm)
                                .arg(meterHz)));
    }
    window->repaint();
    keep(screenPicture(window), QStringLiteral("desktop_emi.png"));
}

// The demodulation page as the loop above left it: the IF bandwidth entered
// on its button's keypad, the table filling, and one held waveform on screen.
void TestDesktopSession::checkDemodulationPage(Application &app, SimulatorThread &sim)
{
    AppWindow *window = app.appWindow();
    auto *mode = qobject_cast<DemodMode *>(app.spectrum()->currentMode());
    QVERIFY(mode);
    auto *page =
        qobject_cast<ModulationForm *>(window->spectrumUI()->currentUI()->currentWaveForm());
    QVERIFY(page);
    auto *plot = page->findChild<ModulationPlotForm *>();
    QVERIFY(plot);
    QVERIFY(waitFor([&] { return plot->isVisible() && plot->width() > 200; }));

    auto *ifbw = page->findChild<QPushButton *>(QStringLiteral("IFBWBtn"));
    QVERIFY(ifbw);
    QTest::mouseClick(ifbw, Qt::LeftButton);
    InputKeyBoardWidget *keypad = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<InputKeyBoardWidget *>(widget))
            if (found->isVisible())
                keypad = found;
    QVERIFY(keypad);
    QVERIFY(QTest::qWaitForWindowExposed(keypad, WaitMs));
    // 1, 0, 0 and the kHz key, as a user presses them.
    QPushButton *kHz = nullptr;
    for (int i = 0; i < keypad->unitKeyCount(); ++i)
        if (keypad->unitKey(i)->text() == QLatin1String("kHz"))
            kHz = keypad->unitKey(i);
    QVERIFY(kHz);
    for (const char *name : {"num1", "num0", "num0"}) {
        auto *key = keypad->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(key, name);
        QTest::mouseClick(key, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(keypad->display()->text(), QStringLiteral("100"));
    QTest::mouseClick(kHz, Qt::LeftButton);
    double instrumentHz = 0;
    double toneHz = 0;
    const auto readInstrument = [&] {
        sim.runOnThread([&] {
            instrumentHz = sim.server()->instrument().demod().ifBandwidth();
            toneHz = sim.server()->instrument().demod().effectiveRate(2048);
        });
        return instrumentHz == 100e3;
    };
    QVERIFY2(waitFor(readInstrument), qPrintable(QString::number(instrumentHz)));
    const QString bandwidthText =
        QCoreApplication::translate("ModulationWaveForm", "带宽") + QStringLiteral(" 100.000 kHz");
    QVERIFY2(waitFor([&] { return ifbw->text() == bandwidthText; }), qPrintable(ifbw->text()));

    // Results of the new bandwidth only: the rate is the tone's. The
    // waveforms received before are measured first.
    QVERIFY2(
        waitFor([&] { return app.spectrum()->realTimeDataHandle()->waveformQueueDepth() == 0; }),
        qPrintable(QStringLiteral("%1 waveform(s) of the old bandwidth still waiting")
                       .arg(app.spectrum()->realTimeDataHandle()->waveformQueueDepth())));
    mode->paramReset();
    const DemodMeasure *am = mode->currentMeasure();
    QVERIFY(waitFor([&] { return am->rateStatistics().count() >= 3; }));
    const double rate = am->rateStatistics().current();
    QVERIFY2(std::fabs(rate - toneHz) <= toneHz * 0.01,
             qPrintable(QStringLiteral("rate %1, tone %2").arg(rate).arg(toneHz)));
    QTableWidget *table = page->table();
    QVERIFY(waitFor([&] { return !table->item(4, 1)->text().isEmpty(); }));
    QVERIFY2(table->item(1, 1)->text().endsWith(QLatin1String("Hz")),
             qPrintable(table->item(1, 1)->text()));
    QVERIFY2(table->item(2, 1)->text().endsWith(QLatin1Char('%')),
             qPrintable(table->item(2, 1)->text()));

    // One waveform held by a single trigger, the whole of it across the plot.
    DemodTrigger *trigger = mode->trigger();
    trigger->modeSwitchSlot(1);
    trigger->onSwitchSlot(1);
    QVERIFY(waitFor([&] { return trigger->isCaptured(); }));
    DemodTimeAxis *time = mode->timeAxis();
    time->divAutoSwitchSlot(false);
    time->setRef(0);
    time->setDiv(mode->modulationData()->captureTime().toDouble() / 10);
    const auto *measure = qobject_cast<const DemodAM *>(am);
    QVERIFY(measure);
    const QVector<double> held = measure->displayData();
    QVERIFY(held.size() > 1000);
    const int first = trigger->triggerIndex();

    QImage picture;
    int onScreen = 0;
    QStringList missed;
    const auto look = [&] {
        picture = screenPicture(window);
        // The graticule right of the scale labels' band, where the waveform is drawn.
        const QRect area = plot->plotArea();
        const QPoint origin = plot->mapTo(window, area.topLeft());
        const QImage image = picture.copy(QRect(origin, area.size()));
        const QColor background(mostCommonColour(image));
        // The scale follows the held depth in each paint; read after it.
        const DemodDepthAxis *depth = measure->depthAxis();
        const QVector<QPointF> points =
            amEnvelopePoints(held, first, depth->top(), depth->bottom(), area.size());
        onScreen = 0;
        missed.clear();
        for (int i = 0; i < points.size(); i += 41) {
            const QPointF p = points[i];
            if (p.x() < 3 || p.x() > area.width() - 4 || p.y() < 3 || p.y() > area.height() - 4)
                continue;
            ++onScreen;
            if (!coveredByLine(image, p.x(), p.y(), measure->color(), background, 2))
                missed << QStringLiteral("%1@(%2,%3)")
                              .arg(i)
                              .arg(p.x(), 0, 'f', 1)
                              .arg(p.y(), 0, 'f', 1);
        }
        return onScreen >= 20 && missed.isEmpty();
    };
    const bool seen = waitFor(look);
    keep(picture, seen ? QStringLiteral("desktop_demodulation.png")
                       : QStringLiteral("desktop_demodulation_failed.png"));
    QVERIFY2(seen, qPrintable(QStringLiteral("%1 samples on screen, missed %2")
                                  .arg(onScreen)
                                  .arg(missed.join(QLatin1Char(' ')))));
}

QTEST_APPLESS_MAIN(TestDesktopSession)

#include "tst_desktopsession.moc"
