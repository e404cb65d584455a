#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/device/devicelimits.h"
#include "core/values/detectvariant.h"
#include "core/values/statetracevariant.h"
#include "hub/spectrum.h"
#include "instrumentstate.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/markerpoint.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/liveanalyseplot.h"
#include "support/logcapture.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/frames/analysewaveform.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

// The markers against the true values of a known scene, in a connected run
// against the simulated instrument measuring as hardware does (each point
// the Gaussian RBW filter's response at its own frequency, every detector
// computed from 16 noisy samples). A marker's level is the instrument's
// marker reading; its frequency the point the program's peak search found;
// the noise marker the density the trace around it stands for, per hertz.
// Expected values come from the scene by physics:
//   a tone of level L at offset d from the marker's point reads
//   L + 10 log10(exp(-4 ln2 (d / RBW)^2)) (a Gaussian filter 3 dB down at
//   RBW / 2), within 0.1 dB; its frequency lies within one point spacing;
//   noise of density D behind that filter has the power D x 1.0645 RBW
//   (its noise bandwidth, the integral of the filter's power response):
//   the noise marker reads D.
class TestMarkerTruthSession : public QObject
{
    Q_OBJECT
private slots:
    void toneByPeakSearch_data();
    void toneByPeakSearch();
    void noiseMarkerReadsTheFloorsDensity_data();
    void noiseMarkerReadsTheFloorsDensity();
    void deltaReferenceAfterRetune_data();
    void deltaReferenceAfterRetune();
    void deltaAfterKeypadRetuneInTheWindow();
    void peakSearchOnFewPointsInTheWindow_data();
    void peakSearchOnFewPointsInTheWindow();
    void levelAskedBeforeThePeakSearchIsNotShown();
};

namespace {

constexpr double truthCentre = 500e6;
constexpr double truthSpan = 8e6; // 10 kHz a point at 801 points
constexpr double truthRbw = 10e3;
constexpr double truthToneLevel = -30.0;
// -174 dBm/Hz and the analyzer's 24 dB noise figure at 10 dB attenuation.
constexpr double truthNoiseDensity = -174.0 + 24.0;

// Reads the simulated instrument's state on its own thread.
bool instrumentHolds(SimulatorThread &sim, const std::function<bool(InstrumentState &)> &test)
{
    bool holds = false;
    sim.runOnThread([&] { holds = test(sim.server()->instrument()); });
    return holds;
}

double gaussianFilterDb(double offset, double rbw)
{
    const double x = offset / rbw;
    return 10.0 * std::log10(std::exp(-4.0 * std::log(2.0) * x * x));
}

// The application's message handler keeps qInfo() for its log file: the
// readings go to the test's own output.
void printMarkerReading(const QString &line)
{
    std::printf("READING: %s\n", qPrintable(line));
    std::fflush(stdout);
}

QString truthReport(const char *what, double expected, double measured, double tolerance)
{
    return QStringLiteral("%1: expected %2, measured %3, difference %4 (tolerance %5)")
        .arg(QLatin1String(what))
        .arg(expected, 0, 'f', 4)
        .arg(measured, 0, 'f', 4)
        .arg(measured - expected, 0, 'f', 4)
        .arg(tolerance, 0, 'g', 3);
}

// The application connected to a simulated instrument that measures as
// hardware does, swept over the truth scene's span at its RBW.
struct TruthSession
{
    // fault: how the instrument misbehaves ("DELay,250"), none when empty;
    // the link then keeps its own timing.
    explicit TruthSession(const QStringList &scene, int sweepPoints = 801,
                          const QString &fault = QString())
        : app(g_argc, g_argv), guard(app.settingFilePath()), points(sweepPoints),
          timing(fault.isEmpty() ? TimingScale : 1.0)
    {
        app.init();
        // The instrument's fewest points, which a program folder without its
        // device description does not allow.
        keptMinPoints = DeviceLimits::MIN_SWEEP_POINTS;
        DeviceLimits::MIN_SWEEP_POINTS = std::min<quint32>(keptMinPoints, quint32(points));
        app.start();
        SimulatorServer::Options options = SimulatorThread::defaultOptions();
        options.seed = 91;
        options.sceneSignals = scene;
        options.fault = fault;
        sim = std::make_unique<SimulatorThread>(options);
    }
    ~TruthSession()
    {
        sim.reset();
        app.quitApp();
        DeviceLimits::MIN_SWEEP_POINTS = keptMinPoints;
    }

    // False (with a message) when a step of the set-up did not come.
    QString start()
    {
        if (!loadShippedScpiProfile())
            return QStringLiteral("the shipped SCPI profile did not load");
        if (!sim->start())
            return sim->errorString();
        sim->runOnThread([this] {
            sim->server()->spectrum().setSamplesPerPoint(16);
            sim->server()->instrument().setPoints(points);
        });
        if (!connectedToSimulator(app, *sim, timing, WaitMs))
            return QStringLiteral("the hub did not synchronise with the instrument");
        mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
        if (!mode)
            return QStringLiteral("no analysis mode");
        mode->frequency()->centerInputSlot(QStringLiteral("500 MHz"));
        mode->frequency()->spanInputSlot(QStringLiteral("8 MHz"));
        static_cast<Bandwidth *>(mode->bandwidth())->rbwInputSlot(QStringLiteral("10 kHz"));
        const bool tuned = QTest::qWaitFor(
            [this] {
                return instrumentHolds(*sim, [](InstrumentState &s) {
                    return s.center() == truthCentre && s.span() == truthSpan &&
                           s.rbw() == truthRbw;
                });
            },
            WaitMs);
        if (!tuned)
            return QStringLiteral("the instrument never took 500 MHz, 8 MHz span, 10 kHz RBW");
        sim->runOnThread([this] {
            const InstrumentState &s = sim->server()->instrument();
            firstPoint = s.start();
            pointSpacing = s.span() / (s.points() - 1);
        });
        return QString();
    }

    // The RBW typed in and taken by the instrument.
    bool tuneRbw(double hz)
    {
        static_cast<Bandwidth *>(mode->bandwidth())
            ->rbwInputSlot(QStringLiteral("%1 Hz").arg(hz, 0, 'f', 0));
        return QTest::qWaitFor(
            [&] {
                return instrumentHolds(*sim, [hz](InstrumentState &s) { return s.rbw() == hz; });
            },
            WaitMs);
    }

    // The application's window on the screen, at a size that gives its plot
    // a thousand pixel columns or so.
    AppWindow *showWindow()
    {
        AppWindow *window = app.appWindow();
        window->resize(1400, 900);
        window->show();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // Marker 1 on the noise 3 MHz below the centre, with the instrument's
    // reading there in hand; null when none came.
    Marker *markerOnTheNoise()
    {
        Marker *marker = mode->currentMarker();
        if (!marker)
            return nullptr;
        mode->markerStateSlot(Marker::NORMal);
        marker->freqSlot(truthCentre - 3e6);
        return QTest::qWaitFor([marker] { return marker->point()->hasOffset(); }, WaitMs) ? marker
                                                                                          : nullptr;
    }

    // Waits for two sweeps that ended after the instrument took the
    // settings: the first may have begun before.
    bool freshSweeps()
    {
        Trace *trace = mode->currentTrace();
        QSignalSpy ends(trace, &BaseTrace::sweepEnded);
        return QTest::qWaitFor([&ends] { return ends.count() >= 2; }, WaitMs);
    }

    Application app;
    SettingsFileGuard guard;
    std::unique_ptr<SimulatorThread> sim;
    int points = 801;
    double timing = TimingScale;
    quint32 keptMinPoints = 0;
    AnalyseMode *mode = nullptr;
    double firstPoint = 0.0;
    double pointSpacing = 0.0;
};

} // namespace

// A -30 dBm tone 80 dB above the noise floor at 10 kHz RBW, 10 kHz between
// points, placed on a point, a quarter and half a spacing off: the peak
// search takes the highest point, and the instrument reads the filter's
// response at that point's offset from the tone (0, -0.75 and -3.01 dB).
void TestMarkerTruthSession::toneByPeakSearch_data()
{
    QTest::addColumn<double>("fraction");
    QTest::newRow("on a point") << 0.0;
    QTest::newRow("a quarter of a spacing off") << 0.25;
    QTest::newRow("half way between two points") << 0.5;
}

void TestMarkerTruthSession::toneByPeakSearch()
{
    QFETCH(double, fraction);
    const double tone = truthCentre + 40e3 + fraction * 10e3;
    TruthSession session(
        {QStringLiteral("CW,%1,%2").arg(tone, 0, 'f', 1).arg(truthToneLevel, 0, 'f', 1)});
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    LiveAnalysePlot plot;
    QVERIFY2(session.freshSweeps(), "two sweeps at the new settings never ended");
    plot.grab();

    session.mode->markerPeakMax();
    Marker *marker = session.mode->currentMarker();
    QVERIFY(marker);
    const double found = marker->point()->frequency();
    QVERIFY2(std::fabs(found - tone) <= session.pointSpacing,
             qPrintable(truthReport("frequency", tone, found, session.pointSpacing)));
    // The instrument's point nearest the marker, as the instrument reads it.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return instrumentHolds(*session.sim, [found](InstrumentState &s) {
                         return s.marker(1).x == found && s.marker(1).mode != QLatin1String("OFF");
                     });
                 },
                 WaitMs),
             "the instrument never took the marker's position");
    const double index = std::round((found - session.firstPoint) / session.pointSpacing);
    const double offset = std::fabs(session.firstPoint + index * session.pointSpacing - tone);
    const double expected = truthToneLevel + gaussianFilterDb(offset, truthRbw);
    // Two readings after the instrument moved its marker: one asked before
    // the move may still have been on its way.
    for (int reading = 0; reading < 2; ++reading) {
        marker->clearReportedAmplitude();
        QVERIFY2(QTest::qWaitFor([marker] { return marker->point()->hasOffset(); }, WaitMs),
                 "no marker reading came from the instrument");
    }
    // The program's window and the test's plot show the trace in two sizes;
    // the reading is the same whichever of them painted last.
    QList<QWidget *> views{plot.plot};
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<AnalysePlotWidget *>(widget);
        if (view && view != plot.plot && view->isVisible())
            views.append(view);
    }
    for (QWidget *view : qAsConst(views)) {
        view->grab();
        const double level = marker->point()->amplitude().toDouble();
        const QString report = truthReport("level (dBm)", expected, level, 0.1) +
                               QStringLiteral(", painted last in a %1 x %2 view")
                                   .arg(view->width())
                                   .arg(view->height());
        printMarkerReading(report);
        QVERIFY2(std::fabs(level - expected) <= 0.1, qPrintable(report));
    }
}

// The noise floor alone (no tone within 50 MHz). The noise marker takes
// the points within a tenth of the trace's width each side (161 of 801),
// each an independent draw of the noise, and reads the density as the
// detector presents it. What one reading spreads by follows from what a
// point is:
//   the RMS detector: the mean power of 16 samples, relative spread 1/4,
//   0.25 / sqrt(161) = 0.086 dB a reading; tolerance four of those, and
//   four of the 0.038 dB of the mean of five readings for that mean (a
//   filter's noise bandwidth taken as its RBW, 0.27 dB, lies beyond it);
//   the sample detector behind the log display's video filter at a tenth
//   of the RBW: one sample's level in dB (5.57 dB spread) smoothed to
//   sqrt(0.305) of that by the one pole (its power gain a / (2 - a),
//   a = 1 - exp(-2 pi / 10)), 3.07 dB a point, 3.07 / sqrt(161) = 0.24 dB a
//   reading; tolerance four of those, and the mean of the five readings
//   within 0.5 dB (4.6 of its 0.11 dB);
//   the sample detector without video smoothing, its sweeps averaged in dB
//   (ten by the program on top of the instrument's own): at most
//   5.57 / sqrt(161 x 10) = 0.14 dB a reading; tolerance 0.5 dB.
// The positive peak detector (the instrument's default) shows the highest
// of 16 samples, which says nothing of the density without the count: the
// marker shows no number.
void TestMarkerTruthSession::noiseMarkerReadsTheFloorsDensity_data()
{
    QTest::addColumn<int>("detector");
    QTest::addColumn<QString>("instrumentDetector");
    QTest::addColumn<double>("vbw");
    QTest::addColumn<int>("averages");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("meanTolerance"); // of the mean of five readings
    const double logVideoSpreadDb =
        10.0 * std::log10(M_E) * M_PI / std::sqrt(6.0) *
        std::sqrt((1.0 - std::exp(-2.0 * M_PI / 10.0)) / (1.0 + std::exp(-2.0 * M_PI / 10.0)));
    QTest::newRow("RMS detector") << int(DetectVariant::RmsAverage) << QStringLiteral("RMS") << 0.0
                                  << 0 << true
                                  << 4.0 * 10.0 * std::log10(1.0 + 0.25 / std::sqrt(161.0))
                                  << 4.0 * 10.0 * std::log10(1.0 + 0.25 / std::sqrt(161.0 * 5));
    QTest::newRow("positive peak detector")
        << int(DetectVariant::PositivePeak) << QStringLiteral("POSitive") << 0.0 << 0 << false
        << 0.0 << 0.0;
    QTest::newRow("sample detector, VBW a tenth of the RBW")
        << int(DetectVariant::Sample) << QStringLiteral("SAMPle") << 1e3 << 0 << true
        << 4.0 * logVideoSpreadDb / std::sqrt(161.0) << 0.5;
    QTest::newRow("sample detector, VBW coupled, ten sweeps averaged")
        << int(DetectVariant::Sample) << QStringLiteral("SAMPle") << 0.0 << 10 << true << 0.5
        << 0.5;
}

void TestMarkerTruthSession::noiseMarkerReadsTheFloorsDensity()
{
    QFETCH(int, detector);
    QFETCH(QString, instrumentDetector);
    QFETCH(double, vbw);
    QFETCH(int, averages);
    QFETCH(bool, measured);
    QFETCH(double, tolerance);
    QFETCH(double, meanTolerance);
    TruthSession session({QStringLiteral("CLEar")});
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    Trace *trace = session.mode->currentTrace();
    trace->detectSwitchSlot(DetectVariant(detector));
    if (averages > 0) {
        trace->avgSizeSlot(averages);
        trace->stateSwitchSlot(StateTraceVariant::Average);
    }
    if (vbw > 0)
        static_cast<Bandwidth *>(session.mode->bandwidth())
            ->vbwInputSlot(QStringLiteral("%1 Hz").arg(vbw));
    const QString instrumentMode =
        averages > 0 ? QStringLiteral("AVERage") : QStringLiteral("WRITe");
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return instrumentHolds(*session.sim, [&](InstrumentState &s) {
                         return s.trace(1).detector == instrumentDetector &&
                                s.trace(1).mode == instrumentMode && (!(vbw > 0) || s.vbw() == vbw);
                     });
                 },
                 WaitMs),
             qPrintable(QStringLiteral("the instrument's trace 1 never took the %1 detector "
                                       "(or the %2 mode, or the VBW)")
                            .arg(instrumentDetector, instrumentMode)));
    LiveAnalysePlot plot;
    QVERIFY2(session.freshSweeps(), "two sweeps through the detector never ended");
    if (averages > 0) {
        QVERIFY2(QTest::qWaitFor([&] { return trace->avgCount() >= averages; }, 4 * WaitMs),
                 qPrintable(QStringLiteral("the trace averaged %1 sweeps of %2")
                                .arg(trace->avgCount())
                                .arg(averages)));
    }
    plot.grab();
    Marker *marker = session.mode->currentMarker();
    QVERIFY(marker);
    marker->stateSwitchSlot(Marker::NORMal);
    marker->freqSlot(501e6);
    session.mode->markerFctnNoiseSwitchSlot(true);

    const double expected = truthNoiseDensity;
    double sum = 0.0;
    constexpr int sweeps = 5;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        QVERIFY2(session.freshSweeps(), "the next sweeps never ended");
        plot.grab();
        const std::optional<double> density = marker->calcNoise();
        const QString shown = marker->valueTexts().value(1);
        printMarkerReading(QStringLiteral("noise density shown: %1").arg(shown));
        if (!measured) {
            QVERIFY2(!density, qPrintable(shown));
            QCOMPARE(shown, QStringLiteral("-- dBm/Hz"));
            QVERIFY2(marker->fctnText().endsWith(QStringLiteral("-- dBm/Hz")),
                     qPrintable(marker->fctnText()));
            continue;
        }
        QVERIFY2(density, qPrintable(shown));
        const QString report = truthReport("noise density (dBm/Hz)", expected, *density, tolerance);
        printMarkerReading(report);
        QVERIFY2(std::fabs(*density - expected) <= tolerance, qPrintable(report));
        sum += *density;
    }
    if (measured) {
        const QString report = truthReport("mean of five noise densities (dBm/Hz)", expected,
                                           sum / sweeps, meanTolerance);
        printMarkerReading(report);
        QVERIFY2(std::fabs(sum / sweeps - expected) <= meanTolerance, qPrintable(report));
    }
}

// Two tones, -20 dBm at the old centre and -40 dBm at the new one, at
// 100 kHz RBW: one point spacing (10 kHz) off a tone's peak the filter
// reads 0.12 dB less, so a reference anywhere near 510 MHz reads close to
// -40 dBm. A delta switched on right after the retune, before any sweep
// at 510 MHz has ended, must read its reference from the signal at the new
// settings, never from the trace still standing from 500 MHz (where the
// middle of the plot held the -20 dBm tone).
void TestMarkerTruthSession::deltaReferenceAfterRetune_data()
{
    QTest::addColumn<bool>("fromNormal");
    QTest::newRow("off to delta, placed in the middle") << false;
    QTest::newRow("normal to delta, moved onto the new tone") << true;
}

void TestMarkerTruthSession::deltaReferenceAfterRetune()
{
    QFETCH(bool, fromNormal);
    constexpr double oldTone = truthCentre;
    constexpr double newTone = 510e6;
    constexpr double newToneLevel = -40.0;
    constexpr double rbw = 100e3;
    TruthSession session({QStringLiteral("CW,%1,-20.0").arg(oldTone, 0, 'f', 1),
                          QStringLiteral("CW,%1,%2").arg(newTone, 0, 'f', 1).arg(newToneLevel)});
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(session.tuneRbw(rbw), "the instrument never took 100 kHz RBW");
    LiveAnalysePlot plot;
    QVERIFY2(session.freshSweeps(), "two sweeps at 100 kHz RBW never ended");
    plot.grab();
    Marker *marker = session.mode->currentMarker();
    QVERIFY(marker);
    if (fromNormal) {
        session.mode->markerStateSlot(Marker::NORMal);
        QVERIFY2(session.freshSweeps(), "two sweeps with the normal marker never ended");
        plot.grab();
    }
    QCOMPARE(marker->state(), fromNormal ? int(Marker::NORMal) : int(Marker::OFF));

    // No event is handled between the retune and the switch: the trace
    // holds no sweep taken at 510 MHz yet.
    Trace *trace = session.mode->currentTrace();
    QSignalSpy ends(trace, &BaseTrace::sweepEnded);
    session.mode->frequency()->centerInputSlot(QStringLiteral("510 MHz"));
    if (fromNormal)
        marker->freqSlot(newTone);
    session.mode->markerStateSlot(Marker::DELTa);
    QCOMPARE(marker->state(), int(Marker::DELTa));

    // Painted after each sweep, so a reference taken from the first sweep
    // that ends is judged as well as one taken later.
    for (int sweep = 1; sweep <= 3; ++sweep) {
        QVERIFY2(QTest::qWaitFor([&] { return ends.count() >= sweep; }, WaitMs),
                 "the sweeps after the retune never ended");
        plot.grab();
    }
    QVERIFY2(
        instrumentHolds(*session.sim, [](InstrumentState &s) { return s.center() == newTone; }),
        "the instrument never took the 510 MHz centre");

    const double referenceFrequency = marker->referencePoint()->frequency();
    const double spacing = session.pointSpacing;
    QVERIFY2(std::fabs(referenceFrequency - newTone) <= spacing,
             qPrintable(truthReport("reference frequency", newTone, referenceFrequency, spacing)));
    // Read off the plot, a level may stand up to half a pixel (about half a
    // point here) beside its frequency: 0.03 dB on this filter. 0.1 dB is
    // what a user accepts of a reference level.
    const double expected = newToneLevel + gaussianFilterDb(referenceFrequency - newTone, rbw);
    const double reference = marker->referencePoint()->amplitude().toDouble();
    const QString report = truthReport("reference level (dBm)", expected, reference, 0.1);
    printMarkerReading(report);
    QVERIFY2(std::fabs(reference - expected) <= 0.1, qPrintable(report));
    // The marker still stands on its reference: the delta is nothing.
    const double delta = marker->deltaValue().amplitude().toDouble();
    QVERIFY2(std::fabs(delta) <= 0.1, qPrintable(truthReport("delta level (dB)", 0.0, delta, 0.1)));
}

// The user's way through the window: the centre typed on the frame's keypad
// (1 GHz to 2.45 GHz, the unit key GHz), then Delta chosen in the marker
// panel as the first sweep since the retune ends, before anything is
// painted: that sweep was under way before the instrument moved. The
// instrument's carriers stand at both centres, -35 dBm at 1 GHz and -50 dBm
// at 2.45 GHz: the reference must read the new one, -50 dBm less the
// filter's loss at the point's offset, never the old one.
void TestMarkerTruthSession::deltaAfterKeypadRetuneInTheWindow()
{
    constexpr double oldCentre = 1e9;
    constexpr double newTone = 2.45e9;
    constexpr double newToneLevel = -50.0;
    constexpr double rbw = 100e3;
    // The simulated instrument's own carriers: -35 dBm at 1 GHz, -50 dBm at
    // 2.45 GHz.
    TruthSession session({});
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    session.mode->frequency()->centerInputSlot(QStringLiteral("1 GHz"));
    static_cast<Bandwidth *>(session.mode->bandwidth())->rbwInputSlot(QStringLiteral("100 kHz"));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return instrumentHolds(*session.sim, [](InstrumentState &s) {
                         return s.center() == oldCentre && s.rbw() == rbw;
                     });
                 },
                 WaitMs),
             "the instrument never took 1 GHz and 100 kHz RBW");
    QVERIFY2(session.freshSweeps(), "two sweeps at 1 GHz never ended");

    QWidget *window = session.app.appWindow();
    QVERIFY(window);
    auto *frame = window->findChild<AnalyseWaveForm *>();
    auto *panel = window->findChild<MeasurementsForm *>();
    QVERIFY(frame && panel);
    auto *centreButton = frame->findChild<QPushButton *>(QStringLiteral("centerBtn"));
    auto *typeBox = panel->findChild<QComboBox *>(QStringLiteral("mTypeBox"));
    QVERIFY(centreButton && typeBox);
    Marker *marker = session.mode->currentMarker();
    QVERIFY(marker);
    QCOMPARE(marker->state(), int(Marker::OFF));

    Trace *trace = session.mode->currentTrace();
    QSignalSpy ends(trace, &BaseTrace::sweepEnded);
    centreButton->click();
    InputKeyBoardWidget *keypad = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<InputKeyBoardWidget *>(widget); found && found->isVisible())
            keypad = found;
    }
    QVERIFY2(keypad, "the centre button opened no keypad");
    QTest::keyClick(keypad->display(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keypad->display(), QStringLiteral("2.45"));
    QPushButton *giga = nullptr;
    for (int i = 0; i < keypad->unitKeyCount(); ++i) {
        if (keypad->unitKey(i)->text() == QLatin1String("GHz"))
            giga = keypad->unitKey(i);
    }
    QVERIFY2(giga, "the keypad offers no GHz key");
    QTest::mouseClick(giga, Qt::LeftButton);
    QVERIFY2(QTest::qWaitFor(
                 [&] { return session.mode->frequency()->center().toDouble() == newTone; }, WaitMs),
             "the keypad's 2.45 GHz never reached the centre frequency");
    // Chosen as the first sweep since the retune ends: that sweep was under
    // way when the centre changed.
    QMetaObject::Connection chooseDelta;
    chooseDelta = connect(trace, &BaseTrace::sweepEnded, this, [&] {
        disconnect(chooseDelta);
        typeBox->setCurrentIndex(Marker::DELTa);
        emit typeBox->activated(Marker::DELTa);
    });
    QVERIFY2(QTest::qWaitFor([&] { return ends.count() >= 1; }, WaitMs),
             "no sweep ended after the retune");
    const int endedBefore = ends.count();
    QCOMPARE(marker->state(), int(Marker::DELTa));

    for (int sweep = 1; sweep <= 3; ++sweep) {
        QVERIFY2(QTest::qWaitFor([&] { return ends.count() >= endedBefore + sweep; }, WaitMs),
                 "the sweeps after Delta never ended");
        window->grab();
    }
    QVERIFY2(
        instrumentHolds(*session.sim, [](InstrumentState &s) { return s.center() == newTone; }),
        "the instrument never took the 2.45 GHz centre");
    const double referenceFrequency = marker->referencePoint()->frequency();
    const double spacing = 8e6 / 800;
    QVERIFY2(std::fabs(referenceFrequency - newTone) <= spacing,
             qPrintable(truthReport("reference frequency", newTone, referenceFrequency, spacing)));
    const double expected = newToneLevel + gaussianFilterDb(referenceFrequency - newTone, rbw);
    const double reference = marker->referencePoint()->amplitude().toDouble();
    const QString report = truthReport("reference level (dBm)", expected, reference, 0.1);
    printMarkerReading(report + QStringLiteral(", shown: %1").arg(marker->referenceReadoutText()));
    QVERIFY2(std::fabs(reference - expected) <= 0.1, qPrintable(report));
}

// 101 points over 8 MHz, 80 kHz apart, on the window's own plot, about
// ten pixels a point: a -20 dBm tone between two points. The user presses
// the panel's peak button; the marker must stand on the sweep's highest
// point, the one nearest the tone, and read that point's level, the
// filter's response at the point's offset from the tone: never a level
// the drawing made up between the points. Every reading shown afterwards,
// the instrument's polled ones included, is that level.
void TestMarkerTruthSession::peakSearchOnFewPointsInTheWindow_data()
{
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("toneOffset"); // from the centre point
    // The neighbours 2.7 and 12.7 dB down: a smooth curve through them
    // bulges above the highest.
    QTest::newRow("RBW above the spacing, a third of the way") << 100e3 << 26e3;
    // A sharp peak: the nearest point 6 dB down, the other 22 dB.
    QTest::newRow("RBW below the spacing, two fifths of the way") << 30e3 << 32e3;
    QTest::newRow("RBW below the spacing, on a point") << 30e3 << 0.0;
}

void TestMarkerTruthSession::peakSearchOnFewPointsInTheWindow()
{
    QFETCH(double, rbw);
    QFETCH(double, toneOffset);
    constexpr double toneLevel = -20.0;
    const double tone = truthCentre + toneOffset;
    TruthSession session(
        {QStringLiteral("CW,%1,%2").arg(tone, 0, 'f', 1).arg(toneLevel, 0, 'f', 1)}, 101);
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(QTest::qWaitFor([&] { return session.mode->sweep()->points() == 101; }, WaitMs),
             "the program never learnt the instrument's 101 points");
    QVERIFY2(session.tuneRbw(rbw), "the instrument never took the RBW");
    const double spacing = session.pointSpacing;
    QCOMPARE(spacing, truthSpan / 100);

    AppWindow *window = session.showWindow();
    QVERIFY(window);
    QVERIFY2(session.freshSweeps(), "two sweeps at the new settings never ended");
    AnalysePlotWidget *view = nullptr;
    for (AnalysePlotWidget *plot : window->findChildren<AnalysePlotWidget *>()) {
        if (plot->isVisible())
            view = plot;
    }
    QVERIFY(view);
    QVERIFY2(view->width() > 4 * 101, qPrintable(QString::number(view->width())));
    view->grab();

    // Marker 1 away from the tone first, with the instrument's reading of
    // the noise there in hand: a reading from before the search must not
    // stand for the peak.
    Marker *marker = session.markerOnTheNoise();
    QVERIFY2(marker, "no marker reading came from the instrument");

    auto *panel = window->findChild<MeasurementsForm *>();
    QVERIFY(panel);
    auto *peakButton = panel->findChild<QPushButton *>(QStringLiteral("mMaxPeakBtn"));
    QVERIFY(peakButton);
    QList<double> shown;
    connect(marker, &Marker::showMarkerMeasValue, this,
            [&] { shown.append(marker->point()->amplitude().toDouble()); });
    QTest::mouseClick(peakButton, Qt::LeftButton);

    const double found = marker->point()->frequency();
    const double index = std::round((found - session.firstPoint) / spacing);
    const double nearestPoint = session.firstPoint + index * spacing;
    // A sweep point, and the one nearest the tone.
    QVERIFY2(std::fabs(found - nearestPoint) <= 1.0,
             qPrintable(truthReport("frequency on a sweep point", nearestPoint, found, 1.0)));
    QVERIFY2(std::fabs(found - tone) <= spacing / 2 + 1.0,
             qPrintable(truthReport("frequency", tone, found, spacing / 2)));
    const double expected = toneLevel + gaussianFilterDb(found - tone, rbw);

    // What the trace says there, before any instrument reading corrects it.
    marker->clearReportedAmplitude();
    view->grab();
    const double level = marker->point()->amplitude().toDouble();
    QString report = truthReport("level read off the trace (dBm)", expected, level, 0.1);
    printMarkerReading(report);
    QVERIFY2(std::fabs(level - expected) <= 0.1, qPrintable(report));

    // The instrument's readings that follow, on the sweeps after it.
    shown.clear();
    QVERIFY2(QTest::qWaitFor([&] { return marker->point()->hasOffset(); }, WaitMs),
             "no marker reading came from the instrument after the search");
    QVERIFY2(session.freshSweeps(), "the sweeps after the search never ended");
    view->grab();
    shown.append(marker->point()->amplitude().toDouble());
    for (double reading : qAsConst(shown)) {
        report = truthReport("level shown after the search (dBm)", expected, reading, 0.1);
        printMarkerReading(report);
        QVERIFY2(std::fabs(reading - expected) <= 0.1, qPrintable(report));
    }
}

// The instrument answers every query a quarter of a second late, so the
// marker's level query is still on its way when the user presses the peak
// button: its answer is the level of the noise where the marker stood. It
// must not be shown at the peak, for a single poll, as the -20 dBm tone's
// level less the filter's loss at the peak point.
void TestMarkerTruthSession::levelAskedBeforeThePeakSearchIsNotShown()
{
    constexpr double toneLevel = -20.0;
    constexpr double rbw = 100e3;
    const double tone = truthCentre + 20e3;
    TruthSession session(
        {QStringLiteral("CW,%1,%2").arg(tone, 0, 'f', 1).arg(toneLevel, 0, 'f', 1)}, 801,
        QStringLiteral("DELay,250"));
    // The instrument's log of the commands it takes, caught from here on.
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(session.tuneRbw(rbw), "the instrument never took the RBW");
    AppWindow *window = session.showWindow();
    QVERIFY(window);
    QVERIFY2(session.freshSweeps(), "two sweeps at the new settings never ended");

    Marker *marker = session.markerOnTheNoise();
    QVERIFY2(marker, "no marker reading came from the instrument");
    const QLatin1String levelQuery(":CALCulate:MARK1:Y?");
    const auto levelQueries = [&] { return instrumentLog.texts().filter(levelQuery).size(); };

    auto *panel = window->findChild<MeasurementsForm *>();
    QVERIFY(panel);
    auto *peakButton = panel->findChild<QPushButton *>(QStringLiteral("mMaxPeakBtn"));
    QVERIFY(peakButton);
    // Pressed while the instrument holds back the answer to a level query.
    const int asked = levelQueries();
    QVERIFY2(QTest::qWaitFor([&] { return levelQueries() > asked; }, WaitMs),
             "the marker's level was not polled");
    QList<double> shown;
    connect(marker, &Marker::showMarkerMeasValue, this,
            [&] { shown.append(marker->point()->amplitude().toDouble()); });
    QTest::mouseClick(peakButton, Qt::LeftButton);
    const double found = marker->point()->frequency();
    QVERIFY2(std::fabs(found - tone) <= session.pointSpacing / 2 + 1.0,
             qPrintable(truthReport("frequency", tone, found, session.pointSpacing / 2)));
    const double expected = toneLevel + gaussianFilterDb(found - tone, rbw);

    // Three polls after the search, each answered.
    const int afterSearch = levelQueries();
    QVERIFY2(QTest::qWaitFor([&] { return levelQueries() >= afterSearch + 3; }, WaitMs),
             "the marker's level was not polled after the search");
    window->grab();
    shown.append(marker->point()->amplitude().toDouble());
    for (double reading : qAsConst(shown)) {
        const QString report =
            truthReport("level shown after the search (dBm)", expected, reading, 0.1);
        printMarkerReading(report);
        QVERIFY2(std::fabs(reading - expected) <= 0.1, qPrintable(report));
    }
}

QTEST_APPLESS_MAIN(TestMarkerTruthSession)

#include "tst_markertruthsession.moc"
