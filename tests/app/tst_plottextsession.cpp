#include "analysis/limit/limitmarkerbase.h"
#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/style/appstyle.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/plottextchecks.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/shippedstyle.h"
#include "support/simulatorsession.h"
#include "support/textboxrecorder.h"
#include "ui/display/frames/waveform.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/baseui.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

// Each mode's plot as a user at work leaves it, in both styles and at the
// two screen widths a user has: every text the plot and the widgets on it
// write (names, readouts, results, verdicts, numbers, axis labels) stands
// clear of every other, and a line running through one leaves it readable.
// The texts are taken from the paint itself (TextBoxRecorder), not from
// where the program believes it put them.
namespace {

// The scene's tone with harmonics 2 to 4 at -30, -40 and -50 dBc.
constexpr double plotTextFundamental = 20e6;
constexpr int plotTextRunMs = 300000;
const QString plotTextProject = QStringLiteral("Example_9kHz-1GHz.prj");

const char *const plotTextStyles[] = {"dark", "light"};
const QSize plotTextSizes[] = {QSize(1360, 748), QSize(1024, 748)};

} // namespace

class TestPlotTextSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void harmonicsWithMarker_data() { rows(); }
    void harmonicsWithMarker();
    void limitLineAndPeaks_data() { rows(); }
    void limitLineAndPeaks();
    void emiAfterFullRun_data() { rows(); }
    void emiAfterFullRun();
    void demodulationHeld_data() { rows(); }
    void demodulationHeld();

private:
    void rows();
    // The faults of the texts on the current page's plot in the row's
    // style and size, one line each.
    QStringList plotTextFaults(const QString &picture);
    AnalyseMode *analysis() const
    {
        return qobject_cast<AnalyseMode *>(app->spectrum()->analyseMode());
    }

    RecordingMessageSink sink;
    std::optional<EmiDeviceLimits> limits;
    std::unique_ptr<Application> app;
    std::unique_ptr<SettingsFileGuard> guard;
    std::unique_ptr<SimulatorThread> sim;
    bool harmonicsMeasured = false;
    bool limitsDrawn = false;
    bool emiRun = false;
};

void TestPlotTextSession::rows()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    for (int style : {0, 1})
        for (const QSize &size : plotTextSizes)
            QTest::addRow("%s %d", plotTextStyles[style], size.width()) << style << size;
}

void TestPlotTextSession::initTestCase()
{
    app = std::make_unique<Application>(g_argc, g_argv);
    guard = std::make_unique<SettingsFileGuard>(app->settingFilePath());
    app->init();
    // The EMI bandwidths of the instrument's own files, for the example
    // project's scan.
    limits.emplace();
    app->start();
    setStyleFolder(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style"));
    QVERIFY(loadShippedScpiProfile());
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    options.sceneSignals << QStringLiteral("HARMonics,%1,-10,-30,-40,-50")
                                .arg(plotTextFundamental, 0, 'f', 0);
    sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    QVERIFY(connectedToSimulator(*app, *sim, TimingScale, WaitMs));
    app->appWindow()->show();
}

void TestPlotTextSession::cleanupTestCase()
{
    if (app)
        app->quitApp();
    sim.reset();
    app.reset();
    guard.reset();
    setStyleFolder(QString());
}

QStringList TestPlotTextSession::plotTextFaults(const QString &picture)
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    if (currentStyle() != style || qApp->styleSheet().isEmpty())
        applyStyle(style);
    AppWindow *window = app->appWindow();
    window->resize(size);
    QWidget *frame = window->spectrumUI()->currentUI()->currentWaveForm();
    if (!frame)
        return {QStringLiteral("the page shows no plot frame")};
    // The demodulation page's frame is its plot.
    const auto *waveForm = qobject_cast<WaveForm *>(frame);
    const QWidget *plot = waveForm ? waveForm->plotWidget() : frame;
    // Laid out, then painted twice: the overlay places its texts among
    // those the plot placed in the paint before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    frame->grab();
    const QImage image = frame->grab().toImage();
    keepPicture(frame, QStringLiteral("plottext_%1_%2_%3.png")
                           .arg(picture, plotTextStyles[style])
                           .arg(size.width()));
    const QVector<TextBoxRecorder::Text> texts = TextBoxRecorder::textsOf(frame);
    QStringList faults = overlappingTexts(texts);
    // The texts on the plot against the lines crossing them.
    QVector<TextBoxRecorder::Text> onPlot;
    const QRect plotArea(plot->mapTo(frame, QPoint(0, 0)), plot->size());
    for (const TextBoxRecorder::Text &text : texts)
        if (plotArea.contains(text.box.center().toPoint()))
            onPlot << text;
    const QRgb plotGround =
        plottextchecks::commonest(image, plotArea.intersected(image.rect()));
    faults << textsCrossedByFaintLines(image, onPlot, plotGround,
                                       qRgb(0, 0, 0) | PlotWidget::gridColor().rgb());
    return faults;
}

// The harmonics measured on the scene's 20 MHz tone, marker 1 on: the THD
// readout stands in the corner where the marker readout is.
void TestPlotTextSession::harmonicsWithMarker()
{
    AnalyseMode *mode = analysis();
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    Harmonic *harmonic = measure->harmonic();
    if (!harmonicsMeasured) {
        harmonic->fundamentalFreqInputSlot(QStringLiteral("20 MHz"), 0);
        harmonic->numberOfOrderInputSlot(QStringLiteral("4"), 0);
        harmonic->harmonicSwitchSlot(true);
        auto *marker = dynamic_cast<Marker *>(mode->markers().at(0));
        QVERIFY(marker);
        marker->stateSwitchSlot(Marker::NORMal);
        QTRY_VERIFY_WITH_TIMEOUT(harmonic->thdPercent() > 0.5, 3 * WaitMs);
        harmonicsMeasured = true;
    }
    const QStringList faults = plotTextFaults(QStringLiteral("harmonics"));
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

// The analysis plot with an upper limit line whose first point stands in the
// top left corner, under the trace names, and the peaks numbered.
void TestPlotTextSession::limitLineAndPeaks()
{
    AnalyseMode *mode = analysis();
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    if (!limitsDrawn) {
        measure->harmonic()->harmonicSwitchSlot(false);
        mode->frequency()->startInputSlot(QStringLiteral("10 MHz"));
        mode->frequency()->stopInputSlot(QStringLiteral("90 MHz"));
        LimitMeas *limit = measure->limitMeas();
        limit->setLimitMeas(SwitchVariant(1));
        limit->lineEditSlot(0);
        for (const auto &point : {qMakePair(10e6, 0.0), qMakePair(19e6, -2.0),
                                  qMakePair(21e6, -5.0), qMakePair(90e6, -5.0)})
            limit->addPoint(LimitMarkerBase::makePoint(point.first, point.second));
        auto *marker = dynamic_cast<Marker *>(mode->markers().at(0));
        QVERIFY(marker);
        marker->stateSwitchSlot(Marker::NORMal);
        marker->peakSearchSwitchSlot(true);
        QTRY_VERIFY_WITH_TIMEOUT(mode->frequency()->stop().toDouble() == 90e6 &&
                                     mode->currentTrace()->isSweepEnd(),
                                 WaitMs);
        limitsDrawn = true;
    }
    const QStringList faults = plotTextFaults(QStringLiteral("limits"));
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

// The example project loaded and "Scan & Search & Meas" run to its end,
// a marker on: numbered signals, limit lines with their point numbers, the
// verdicts, the project's name and the marker readout.
void TestPlotTextSession::emiAfterFullRun()
{
    if (!emiRun) {
        app->modeSwitchSlot(SysModeVariant::EMI);
        QTRY_VERIFY_WITH_TIMEOUT(app->appWindow()->currentMode() == int(SysModeVariant::EMI),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(app->spectrum()->isReady(), WaitMs);
        auto *mode = qobject_cast<EMIMode *>(app->spectrum()->currentMode());
        QVERIFY(mode);
        EMIMeasure *measure = mode->emiMeasure();
        QVERIFY(measure->loadStandard(exampleProjectPath()));
        measure->sendProjectName(plotTextProject);
        QString loaded;
        QTRY_VERIFY_WITH_TIMEOUT(
            (onInstrument(*sim, [&loaded](InstrumentState &state) { loaded = state.emiProject(); }),
             loaded == plotTextProject),
            WaitMs);
        measure->sequenceInputSlot(2);
        QSignalSpy pauses(measure, &EMIMeasure::sweepPauseChanged);
        measure->startMeasureSlot();
        for (int changes = 0; !measure->isResume() && changes < 20; ++changes)
            QVERIFY2(pauses.wait(plotTextRunMs), "the end of Scan & Search & Meas");
        QVERIFY(!measure->searchConfig()->signalList()->isEmpty());
        // The Peak key: the current marker on the highest point.
        mode->markerPeakMax();
        auto *marker = dynamic_cast<Marker *>(mode->currentMarker());
        QVERIFY(marker && marker->state() != Marker::OFF);
        emiRun = true;
    }
    const QStringList faults = plotTextFaults(QStringLiteral("emi"));
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

// The demodulation page with its waveform, scale and result texts.
void TestPlotTextSession::demodulationHeld()
{
    if (app->appWindow()->currentMode() != int(SysModeVariant::Modulation)) {
        app->modeSwitchSlot(SysModeVariant::Modulation);
        QTRY_VERIFY_WITH_TIMEOUT(
            app->appWindow()->currentMode() == int(SysModeVariant::Modulation), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(app->spectrum()->isReady(), WaitMs);
    }
    const QStringList faults = plotTextFaults(QStringLiteral("demodulation"));
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(TestPlotTextSession)

#include "tst_plottextsession.moc"
