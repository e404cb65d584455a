#include "analysis/limit/limitmarker.h"
#include "analysis/marker/marker.h"
#include "application.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanconfig.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emisweep.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitrace.h"
#include "emicarrier.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/keeppicture.h"
#include "support/logcapture.h"
#include "support/oninstrument.h"
#include "support/paintwatch.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/emi/emimeasurementsform.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// The EMI measurement end to end: the application against the simulated
// receiver, which scans the example project. "Scan & Search & Meas" fills
// the traces band by band, reads the receiver's signal list back, measures
// every signal with the switched-on detectors and ends paused.
// SPECAN_SHOTS_DIR=<folder> keeps the picture.
namespace {
constexpr int MeasureWaitMs = 120000;
const QString exampleName = QStringLiteral("Example_9kHz-1GHz.prj");
constexpr double sessionDbuvPerDbm = 107.0;

// A limit line of the project file: straight between its points in the
// logarithm of frequency, as CISPR slopes its limits (66 to 56 dBuV from
// 150 to 500 kHz falls linearly with lg f); at a frequency where it steps
// the lower level applies, as the CISPR tables rule for their transition
// frequencies (dBuV).
struct ProjectLine
{
    QVector<QPair<double, double>> points;

    double at(double hz) const
    {
        double onPoint = std::nan("");
        for (const auto &p : points) {
            if (p.first == hz && !(p.second >= onPoint))
                onPoint = p.second;
        }
        if (!std::isnan(onPoint))
            return onPoint;
        for (int i = 1; i < points.size(); ++i) {
            const auto &a = points.at(i - 1);
            const auto &b = points.at(i);
            if (hz >= a.first && hz <= b.first && b.first > a.first)
                return a.second +
                       std::log(hz / a.first) / std::log(b.first / a.first) * (b.second - a.second);
        }
        return std::nan("");
    }
};

struct ProjectSegment
{
    double start;
    double stop;
    double rbw;
    double thresholdDbuv;
    int peakNumber;
};

// The example project read as a test house reads it: its lines per
// detector (Peak, QPeak, Average) and its scan segments.
struct ExampleProject
{
    ProjectLine lines[3];
    QVector<ProjectSegment> segments;

    ExampleProject()
    {
        QSettings file(exampleProjectPath(), QSettings::IniFormat);
        const char *groups[3] = {"Peak_LIMIT", "QPeak_LIMIT", "Avg_LIMIT"};
        for (int d = 0; d < 3; ++d) {
            file.beginGroup(QLatin1String(groups[d]));
            for (int n = 1; file.contains(QStringLiteral("Freq%1").arg(n)); ++n)
                lines[d].points << qMakePair(file.value(QStringLiteral("Freq%1").arg(n)).toDouble(),
                                             file.value(QStringLiteral("Lev%1").arg(n)).toDouble());
            file.endGroup();
        }
        file.beginGroup(QStringLiteral("SEGMENT"));
        for (int n = 1; file.contains(QStringLiteral("startFreq_%1").arg(n)); ++n) {
            const auto value = [&file, n](const char *key) {
                return file.value(QStringLiteral("%1%2").arg(QLatin1String(key)).arg(n)).toDouble();
            };
            segments << ProjectSegment{value("startFreq_"), value("stopFreq_"), value("rbw_"),
                                       value("peakThreshold_"), int(value("peakMaxNumber_"))};
        }
        file.endGroup();
    }
};

} // namespace

class TestEmiMeasureSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scanSearchAndMeasureAgainstTheReceiver();
    void aNormalMarkerReadsItsSignalAndPeakKeepsItNormal();
    void scanOnlySingleCountTwoEndsAfterTheSecondPass();
    void aPauseInTheMiddleOfAScanEndsWithinThePoll();
    void aSteadyEmissionIsJudgedByEachDetectorsLine_data();
    void aSteadyEmissionIsJudgedByEachDetectorsLine();
    void anEmissionWhereTwoSegmentsMeetIsOneSignal_data();
    void anEmissionWhereTwoSegmentsMeetIsOneSignal();

private:
    // Starts the measurement and returns the bands the PC follows while it
    // scans, one entry per band change, until `until` holds.
    QVector<int> startAndFollowBands(const std::function<bool()> &until);
    // Every carrier of the receiver's equipment that a scan of the example
    // project lists (each segment's highest, as many as its peak number),
    // with the steady emissions `added`, is in the signal list at its own
    // frequency, with its Peak, QPeak and Average levels and each one's
    // margin to its own line. An emission on a segment's edge competes in
    // both segments and is listed once.
    void everyCarrierAtItsLevelAndMargins(const QVector<EmiCarrier> &added = {});

    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<Application> app;
    std::unique_ptr<SettingsFileGuard> guard;
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<SimulatorThread> sim;
    EMIMode *mode = nullptr;
    EMIMeasure *measure = nullptr;
};

void TestEmiMeasureSession::initTestCase()
{
    sink = std::make_unique<RecordingMessageSink>();
    app = std::make_unique<Application>(g_argc, g_argv);
    guard = std::make_unique<SettingsFileGuard>(app->settingFilePath());
    app->init();
    limits = std::make_unique<EmiDeviceLimits>();
    app->start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    // A pass of the example project in about a second: faster than the PC
    // follows it, so the PC is still bands behind when a single scan ends.
    options.limits.emiScanTimeScale = 15.0;
    sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    // The analysis page left the analyser at 1.375 to 1.825 GHz: the
    // receiver's markers live in the range its page sets.
    onInstrument(*sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("EMI"));
        state.setCenter(1.6e9);
        state.setSpan(450e6);
    });
    Spectrum *hub = app->spectrum();
    QVERIFY(connectedToSimulator(*app, *sim, TimingScale, MeasureWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, MeasureWaitMs);
    mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    measure = mode->emiMeasure();

    // The project, on both sides.
    QVERIFY(measure->loadStandard(exampleProjectPath()));
    measure->sendProjectName(exampleName);
    QString loaded;
    QTRY_VERIFY_WITH_TIMEOUT(
        (onInstrument(*sim, [&loaded](InstrumentState &state) { loaded = state.emiProject(); }),
         loaded == exampleName),
        MeasureWaitMs);
}

void TestEmiMeasureSession::cleanupTestCase()
{
    if (sink)
        QVERIFY2(sink->requests.isEmpty(), qPrintable(sink->requests.value(0).text));
    if (app)
        app->quitApp();
    sim.reset();
    guard.reset();
    app.reset();
    limits.reset();
    sink.reset();
}

QVector<int> TestEmiMeasureSession::startAndFollowBands(const std::function<bool()> &until)
{
    QVector<int> bandsSeen;
    EMIFreq *frequency = mode->emiFreq();
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (measure->measureState() == 1 &&
            (bandsSeen.isEmpty() || bandsSeen.last() != frequency->currentBand()))
            bandsSeen << frequency->currentBand();
    });
    watch.start(5);
    measure->startMeasureSlot();
    if (!QTest::qWaitFor(until, MeasureWaitMs))
        qWarning("the measurement did not reach its end within %d ms", MeasureWaitMs);
    return bandsSeen;
}

void TestEmiMeasureSession::scanSearchAndMeasureAgainstTheReceiver()
{
    measure->sequenceInputSlot(2);
    EMIFreq *frequency = mode->emiFreq();

    // Runs the sequence to its end.
    const QVector<int> bandsSeen = startAndFollowBands([this] { return measure->isResume(); });
    QVERIFY2(measure->isResume(), "the measurement never ended");
    QCOMPARE(measure->measureState(), 0);
    const int bands = frequency->bandCount();
    QVERIFY2(bands > 10, qPrintable(QString::number(bands)));
    QVERIFY2(
        bandsSeen.size() >= bands / 2,
        qPrintable(QStringLiteral("%1 of %2 bands followed").arg(bandsSeen.size()).arg(bands)));
    QVERIFY(std::is_sorted(bandsSeen.begin(), bandsSeen.end()));

    // The instrument's peaks, each measured by every switched-on detector.
    int instrumentCount = 0;
    onInstrument(*sim, [&instrumentCount](InstrumentState &state) {
        instrumentCount = state.emiTables().signalList().size();
    });
    const QList<EMIPeakSignal> *list = measure->searchConfig()->signalList();
    QVERIFY(instrumentCount > 0);
    QVERIFY2(list->size() <= instrumentCount, qPrintable(QString::number(list->size())));
    QVERIFY(!list->isEmpty());
    // Every signal, with every switched-on detector: the instrument's list
    // came back before the final measurement began, so no rebuild cut it
    // short.
    const EMISearchConfig *search = measure->searchConfig();
    for (int i = 0; i < list->size(); ++i) {
        const EMIPeakSignal &signal = list->at(i);
        const double levels[] = {signal.level(EmiDetector::Peak).toDouble(), signal.level(EmiDetector::QPeak).toDouble(),
                                 signal.level(EmiDetector::Average).toDouble()};
        for (int d = 0; d < 3; ++d) {
            if (search->measDetectSwitch(d).isOn())
                QVERIFY2(levels[d] > -180.0,
                         qPrintable(QStringLiteral("signal %1 at %2 Hz, detector %3 unmeasured")
                                        .arg(i + 1)
                                        .arg(signal.frequency())
                                        .arg(d)));
        }
    }
    QVERIFY(search->measDetectSwitch(0).isOn());
    everyCarrierAtItsLevelAndMargins();
    if (QTest::currentTestFailed())
        return;

    AppWindow *window = app->appWindow();
    if (picturesWanted()) {
        PaintWatch painted(window);
        window->resize(1600, 1000);
        QTRY_VERIFY2_WITH_TIMEOUT(painted.paints() > 0, "the resized window was not painted",
                                  WaitMs);
        keepPicture(window, QStringLiteral("emi_measure_end.png"));
    }

    // The impulsive emission at 174 MHz stands above the Peak line only:
    // its quasi-peak and average, like every other emission, stay below
    // their lines. Its signal is the one over the limit.
    QCOMPARE(measure->emiLimit()->verdictTexts(),
             QStringList({QStringLiteral("Trace 1 Fail"), QStringLiteral("Trace 2 Pass"),
                          QStringLiteral("Trace 3 Pass")}));
    QStringList overLimit;
    for (const EMIPeakSignal &signal : *list) {
        if (signal.overLimit)
            overLimit << QString::number(signal.frequency() / 1e6, 'f', 1);
    }
    QCOMPARE(overLimit, QStringList(QStringLiteral("174.0")));
    // Its levels as the receiver reads them, in dBµV: the units of the
    // program and of the instrument agree.
    for (const EMIPeakSignal &signal : *list) {
        if (std::fabs(signal.frequency() - 174e6) > 1e6)
            continue;
        const double dbuvPerDbm = 107.0;
        QVERIFY2(std::fabs(signal.level(EmiDetector::Peak).toDouble() + dbuvPerDbm - 65.0) < 3.0,
                 qPrintable(QString::number(signal.level(EmiDetector::Peak).toDouble())));
        QVERIFY2(std::fabs(signal.level(EmiDetector::QPeak).toDouble() + dbuvPerDbm - 37.0) < 3.0,
                 qPrintable(QString::number(signal.level(EmiDetector::QPeak).toDouble())));
        QVERIFY2(std::fabs(signal.level(EmiDetector::Average).toDouble() + dbuvPerDbm - 25.0) < 3.0,
                 qPrintable(QString::number(signal.level(EmiDetector::Average).toDouble())));
    }

    // For a picture: 15 dB a division, so that the noise of the low bands,
    // where the three detectors part, stands inside the plot (and over the
    // verdicts).
    if (picturesWanted()) {
        const quint64 generation = mode->trace(0)->dataGeneration();
        mode->ampt()->divInputSlot(QStringLiteral("15"));
        // The traces are drawn again once the acquisition restarts after the
        // change and brings new data.
        QTRY_VERIFY2_WITH_TIMEOUT(mode->trace(0)->dataGeneration() != generation,
                                  "no new trace data after the scale's change", WaitMs);
        PaintWatch painted(window);
        painted.requestPaint();
        QTRY_VERIFY2_WITH_TIMEOUT(painted.paints() > 0, "the window was not painted again", WaitMs);
        keepPicture(window, QStringLiteral("emi_measure_end_noise.png"));
        mode->ampt()->divInputSlot(QStringLiteral("10"));
    }
}

// After the scan of the example project the traces show the equipment's
// carriers. On the measurement page a normal marker typed onto the 174 MHz
// carrier reads that carrier's level; moved onto the 78 MHz one it reads
// that one's; "Peak" then moves it, still normal, to the highest emission,
// the 174 MHz carrier again. The receiver is told just that: marker 1's
// X, no change of its mode.
void TestEmiMeasureSession::aNormalMarkerReadsItsSignalAndPeakKeepsItNormal()
{
    QVector<EmiCarrier> carriers = EmiCarrier::equipment();
    std::sort(carriers.begin(), carriers.end(),
              [](const EmiCarrier &a, const EmiCarrier &b) { return a.dbuv > b.dbuv; });
    const EmiCarrier highest = carriers.first();
    QCOMPARE(highest.frequency, 174e6);
    const auto carrierAt = [](double hz) {
        for (const EmiCarrier &c : EmiCarrier::equipment()) {
            if (c.frequency == hz)
                return c;
        }
        return EmiCarrier{hz, std::nan("")};
    };
    const EmiCarrier other = carrierAt(78e6);
    QVERIFY(!std::isnan(other.dbuv));

    AppWindow *window = app->appWindow();
    window->show();
    auto *panel = window->findChild<EMIMeasurementsForm *>();
    QVERIFY(panel);
    QVERIFY(QTest::qWaitFor([panel] { return panel->isVisible(); }, MeasureWaitMs));
    Marker *marker = mode->currentMarker();
    QVERIFY(marker);
    QCOMPARE(marker->traceIndex(), 1); // the Peak trace

    // The marker reads the receiver's trace where it stands; the trace's
    // noise lies 40 dB and more below the carriers.
    const double toleranceDb = 0.5;
    const auto reads = [&](double dbuv) {
        return QTest::qWaitFor(
            [&] {
                return std::fabs(marker->point()->amplitude().toDouble() + sessionDbuvPerDbm -
                                 dbuv) < toleranceDb;
            },
            MeasureWaitMs);
    };
    const auto reading = [&] {
        return QStringLiteral("marker %1 at %2 Hz reads %3 dBuV")
            .arg(marker->state())
            .arg(marker->point()->frequency(), 0, 'f', 0)
            .arg(marker->point()->amplitude().toDouble() + sessionDbuvPerDbm, 0, 'f', 2);
    };
    actOnPanel(panel, QStringLiteral("mTypeBox"), Choose, QStringLiteral("常态"), 0);
    QCOMPARE(marker->state(), int(Marker::NORMal));
    actOnPanel(panel, QStringLiteral("mSetFreqEdit"), Typed, QStringLiteral("174 MHz"), 0);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(marker->point()->frequency(), highest.frequency);
    QVERIFY2(reads(highest.dbuv), qPrintable(reading()));
    actOnPanel(panel, QStringLiteral("mSetFreqEdit"), Typed, QStringLiteral("78 MHz"), 0);
    QCOMPARE(marker->point()->frequency(), other.frequency);
    QVERIFY2(reads(other.dbuv), qPrintable(reading()));

    // What the receiver is told from the click on: its marker commands, the
    // level polls aside.
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    actOnPanel(panel, QStringLiteral("mPeakPeakBtn"), Click, QString(), 0);
    QCOMPARE(marker->state(), int(Marker::NORMal));
    QCOMPARE(marker->point()->frequency(), highest.frequency);
    QVERIFY2(reads(highest.dbuv), qPrintable(reading()));
    const QRegularExpression markerSetting(QStringLiteral("^command: \"?:CALC\\w*:MARK[^?]*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList told = instrumentLog.texts().filter(markerSetting);
    QCOMPARE(told, QStringList(QStringLiteral("command: \":CALCulate:MARK1:X 174000000\"")));
    // The receiver's own marker stands there, normal, and reads the carrier.
    QString receiverMode;
    double receiverX = 0.0;
    onInstrument(*sim, [&](InstrumentState &state) {
        receiverMode = state.marker(1).mode;
        receiverX = state.marker(1).x;
    });
    QCOMPARE(receiverMode, QStringLiteral("NORMal"));
    QCOMPARE(receiverX, highest.frequency);
    if (picturesWanted()) {
        PaintWatch painted(window);
        window->resize(1600, 1000);
        QTRY_VERIFY2_WITH_TIMEOUT(painted.paints() > 0, "the resized window was not painted",
                                  WaitMs);
        keepPicture(window, QStringLiteral("emi_marker_peak.png"));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=false"));
}

void TestEmiMeasureSession::everyCarrierAtItsLevelAndMargins(const QVector<EmiCarrier> &added)
{
    const ExampleProject project;
    QCOMPARE(project.segments.size(), 3);
    // The window a signal must lie in around its emission: a tenth of the
    // RBW tells one emission from its neighbour; one on a segment's edge
    // lies on a point of either segment, within half the finer one's step
    // (its RBW) of the edge.
    struct Expected
    {
        EmiCarrier carrier;
        double window;
    };
    const QVector<EmiCarrier> emissions = EmiCarrier::equipment() + added;
    QVector<Expected> expected;
    for (int s = 0; s < project.segments.size(); ++s) {
        const ProjectSegment &segment = project.segments.at(s);
        QVector<EmiCarrier> inSegment;
        for (const EmiCarrier &carrier : emissions) {
            if (carrier.frequency >= segment.start && carrier.frequency <= segment.stop &&
                carrier.dbuv > segment.thresholdDbuv)
                inSegment << carrier;
        }
        std::sort(inSegment.begin(), inSegment.end(),
                  [](const EmiCarrier &a, const EmiCarrier &b) { return a.dbuv > b.dbuv; });
        for (int i = 0; i < inSegment.size() && i < segment.peakNumber; ++i) {
            const EmiCarrier &carrier = inSegment.at(i);
            const bool listed =
                std::any_of(expected.cbegin(), expected.cend(), [&carrier](const Expected &e) {
                    return e.carrier.frequency == carrier.frequency;
                });
            const bool onEdge =
                carrier.frequency == segment.start || carrier.frequency == segment.stop;
            if (!listed)
                expected << Expected{carrier, onEdge ? segment.rbw / 2 : segment.rbw / 10};
        }
    }
    const QList<EMIPeakSignal> *list = measure->searchConfig()->signalList();
    QStringList listed;
    for (const EMIPeakSignal &signal : *list)
        listed << QString::number(signal.frequency(), 'f', 0);
    QVERIFY2(list->size() == expected.size(),
             qPrintable(QStringLiteral("%1 signals expected, listed: %2")
                            .arg(expected.size())
                            .arg(listed.join(QLatin1Char(' ')))));

    // The noise under each RBW lies 20 dB and more below the weakest
    // reading.
    const double toleranceDb = 0.3;
    for (const Expected &e : expected) {
        const EmiCarrier &c = e.carrier;
        const EMIPeakSignal *found = nullptr;
        for (const EMIPeakSignal &signal : *list) {
            if (std::fabs(signal.frequency() - c.frequency) <= e.window)
                found = &signal;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no signal within %1 Hz of %2 Hz; listed: %3")
                                       .arg(e.window)
                                       .arg(c.frequency)
                                       .arg(listed.join(QLatin1Char(' ')))));
        const double truth[3] = {c.dbuv, c.dbuv - c.quasiPeakDrop, c.dbuv - c.averageDrop};
        const double levels[3] = {found->level(EmiDetector::Peak).toDouble() + sessionDbuvPerDbm,
                                  found->level(EmiDetector::QPeak).toDouble() + sessionDbuvPerDbm,
                                  found->level(EmiDetector::Average).toDouble() + sessionDbuvPerDbm};
        const double deltas[3] = {found->delta(EmiDetector::Peak).toDouble(), found->delta(EmiDetector::QPeak).toDouble(),
                                  found->delta(EmiDetector::Average).toDouble()};
        bool over = false;
        for (int d = 0; d < 3; ++d) {
            const double margin = truth[d] - project.lines[d].at(c.frequency);
            // The list shows margins to 0.01 dB: one shown as 0.00 is no
            // excess.
            const bool detectorOver = margin >= 0.005;
            over = over || detectorOver;
            const QString what =
                QStringLiteral(
                    "%1 Hz, detector %2: level %3 dBuV (true %4), margin %5 dB (true %6)")
                    .arg(c.frequency)
                    .arg(d)
                    .arg(levels[d], 0, 'f', 2)
                    .arg(truth[d], 0, 'f', 2)
                    .arg(deltas[d], 0, 'f', 2)
                    .arg(margin, 0, 'f', 2);
            QVERIFY2(std::fabs(levels[d] - truth[d]) < toleranceDb, qPrintable(what));
            QVERIFY2(std::fabs(deltas[d] - margin) < toleranceDb, qPrintable(what));
            QVERIFY2(found->isOverLimit(EmiDetector(d)) == detectorOver, qPrintable(what));
        }
        QCOMPARE(found->overLimit, over);
    }
}

// The PC follows the scan more slowly than the simulated receiver scans:
// when the receiver's second pass ends it stands still, and the PC must
// still take every band it has not yet shown from the unchanging trace.
void TestEmiMeasureSession::scanOnlySingleCountTwoEndsAfterTheSecondPass()
{
    EMISweep *sweep = mode->emiSweep();
    measure->sequenceInputSlot(0);
    sweep->scanSwitchSlot(true);
    sweep->singleCntInputSlot(QStringLiteral("2"));
    QCOMPARE(sweep->singleCount(), 2);

    const QVector<int> bandsSeen = startAndFollowBands([this] { return measure->isResume(); });
    QVERIFY2(measure->isResume(), "the second pass never ended");
    QCOMPARE(measure->measureState(), 0);
    QCOMPARE(measure->scanConfig()->completedScans(), 2);
    // Two passes: the band index went back to the start once.
    int wraps = 0;
    for (int i = 1; i < bandsSeen.size(); ++i)
        wraps += bandsSeen.at(i) < bandsSeen.at(i - 1) ? 1 : 0;
    QCOMPARE(wraps, 1);

    int passes = 0;
    bool running = true;
    onInstrument(*sim, [&](InstrumentState &state) {
        passes = state.emiScan().completedPasses();
        running = state.emiScan().running();
    });
    QCOMPARE(passes, 2);
    QVERIFY(!running);
    sweep->scanSwitchSlot(false);
}

void TestEmiMeasureSession::aPauseInTheMiddleOfAScanEndsWithinThePoll()
{
    // Scan Only, continuous.
    EMIFreq *frequency = mode->emiFreq();
    EMISweep *sweep = mode->emiSweep();
    measure->sequenceInputSlot(0);
    sweep->scanSwitchSlot(false);
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(frequency->currentBand() >= 2, MeasureWaitMs);
    QVERIFY(!measure->isResume());
    measure->startMeasureSlot();
    QVERIFY(measure->isPointsPollRunning());
    // Five replies 500 ms apart, with the link's own pace on top.
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), 20000);
    QCOMPARE(measure->measureState(), 0);
    QVERIFY(!measure->isPointsPollRunning());
    int stoodAt = -1;
    bool stillRunning = true;
    onInstrument(*sim, [&](InstrumentState &state) {
        stillRunning = state.emiScan().running();
        stoodAt = state.emiScan().measuredPoint();
    });
    QVERIFY(!stillRunning);
    QVERIFY(stoodAt > 0);
}

// A steady emission reads the same with every detector. At 50 dBuV and
// 402 MHz (a point of the scan, 3100 steps of 120 kHz above 30 MHz, or
// halfway to the next) it
// stays under the Peak line but stands over the QPeak and Average lines,
// which lie 10 and 20 dB lower: the device fails, by each detector's own
// margin, in the list and in the traces' verdicts.
void TestEmiMeasureSession::aSteadyEmissionIsJudgedByEachDetectorsLine_data()
{
    QTest::addColumn<double>("emissionHz");
    QTest::newRow("on a scan point") << 402e6;
    // 60 kHz from the points on either side: the 120 kHz filter passes it
    // 3 dB down at both.
    QTest::newRow("halfway between two scan points") << 402.06e6;
}

void TestEmiMeasureSession::aSteadyEmissionIsJudgedByEachDetectorsLine()
{
    QFETCH(double, emissionHz);
    const double emissionDbuv = 50.0;
    const double dbuvPerDbm = 107.0;
    sim->runOnThread([this, emissionHz, emissionDbuv, dbuvPerDbm] {
        SignalScene &scene = sim->server()->spectrum().scene();
        scene.clear();
        scene.apply(QStringLiteral("CW,%1,%2").arg(emissionHz).arg(emissionDbuv - dbuvPerDbm));
    });
    EMISweep *sweep = mode->emiSweep();
    sweep->scanSwitchSlot(false);
    measure->sequenceInputSlot(2);
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), MeasureWaitMs);
    sim->runOnThread([this] { sim->server()->spectrum().scene().clear(); });

    // The lines of the project at the emission's frequency, in dBuV.
    const QVector<LimitMarker *> lines = measure->emiLimit()->lines();
    double lineDbuv[3] = {};
    for (int d = 0; d < 3; ++d) {
        double dbm = 0.0;
        QVERIFY(lines.at(d)->valueAt(emissionHz, dbm));
        lineDbuv[d] = dbm + dbuvPerDbm;
    }
    QVERIFY2(emissionDbuv < lineDbuv[0] && emissionDbuv > lineDbuv[1] &&
                 emissionDbuv > lineDbuv[2],
             qPrintable(QStringLiteral("lines %1 %2 %3 dBuV")
                            .arg(lineDbuv[0])
                            .arg(lineDbuv[1])
                            .arg(lineDbuv[2])));

    const QList<EMIPeakSignal> *list = measure->searchConfig()->signalList();
    const EMIPeakSignal *found = nullptr;
    for (const EMIPeakSignal &signal : *list) {
        if (std::fabs(signal.frequency() - emissionHz) < 1e3)
            found = &signal;
    }
    QVERIFY2(found, "the emission at 402 MHz is not in the signal list");
    const double levels[] = {found->level(EmiDetector::Peak).toDouble(), found->level(EmiDetector::QPeak).toDouble(),
                             found->level(EmiDetector::Average).toDouble()};
    const double deltas[] = {found->delta(EmiDetector::Peak).toDouble(), found->delta(EmiDetector::QPeak).toDouble(),
                             found->delta(EmiDetector::Average).toDouble()};
    // The noise under a 120 kHz bandwidth lies some 40 dB below it.
    const double tolerance = 0.3;
    for (int d = 0; d < 3; ++d) {
        const QString what = QStringLiteral("detector %1: level %2 dBuV, delta %3 dB")
                                 .arg(d)
                                 .arg(levels[d] + dbuvPerDbm)
                                 .arg(deltas[d]);
        QVERIFY2(std::fabs(levels[d] + dbuvPerDbm - emissionDbuv) < tolerance, qPrintable(what));
        QVERIFY2(std::fabs(deltas[d] - (emissionDbuv - lineDbuv[d])) < tolerance,
                 qPrintable(what));
        QCOMPARE(found->isOverLimit(EmiDetector(d)), d != 0);
    }
    QVERIFY(found->overLimit);
    QVERIFY(found->deltaText(EmiDetector::QPeak) != QLatin1String("---"));
    QCOMPARE(measure->emiLimit()->verdictTexts(),
             QStringList({QStringLiteral("Trace 1 Fail"), QStringLiteral("Trace 2 Fail"),
                          QStringLiteral("Trace 3 Fail")}));
}

// A steady emission exactly where two of the project's segments meet: at
// 30 MHz, where the 9 kHz segment ends and the 120 kHz one begins, and at
// 150 kHz, where the 200 Hz segment ends and the 9 kHz one begins. Both
// segments scan that frequency and see the emission at their edge, and the
// receiver lists it once for each. It is one emission, listed once, judged
// by the lower of the two limits that meet there (at 30 MHz the QPeak line
// steps from 60 to 40 dBuV and the Average line from 50 to 30, so a 50 dBuV
// emission fails both by 10 and 20 dB and touches the Peak line; at 150 kHz
// 60 dBuV fails the Average line's 56). Every other signal of the list, the
// ones the receiver lists behind the repeat included, keeps its own levels
// and margins.
void TestEmiMeasureSession::anEmissionWhereTwoSegmentsMeetIsOneSignal_data()
{
    QTest::addColumn<double>("emissionHz");
    QTest::addColumn<double>("emissionDbuv");
    QTest::addColumn<int>("lowerSegment");
    QTest::newRow("30 MHz") << 30e6 << 50.0 << 1;
    QTest::newRow("150 kHz") << 150e3 << 60.0 << 0;
}

void TestEmiMeasureSession::anEmissionWhereTwoSegmentsMeetIsOneSignal()
{
    QFETCH(double, emissionHz);
    QFETCH(double, emissionDbuv);
    QFETCH(int, lowerSegment);
    const ExampleProject project;
    QCOMPARE(project.segments.size(), 3);
    QCOMPARE(project.segments.at(lowerSegment).stop, emissionHz);
    QCOMPARE(project.segments.at(lowerSegment + 1).start, emissionHz);
    sim->runOnThread([this, emissionHz, emissionDbuv] {
        SignalScene &scene = sim->server()->spectrum().scene();
        scene.clear();
        scene.apply(
            QStringLiteral("CW,%1,%2").arg(emissionHz).arg(emissionDbuv - sessionDbuvPerDbm));
    });
    mode->emiSweep()->scanSwitchSlot(false);
    measure->sequenceInputSlot(2);
    measure->startMeasureSlot();
    QTRY_VERIFY_WITH_TIMEOUT(measure->isResume(), MeasureWaitMs);
    sim->runOnThread([this] { sim->server()->spectrum().scene().clear(); });

    // The receiver lists the emission twice, once for each segment.
    int instrumentListings = 0;
    onInstrument(*sim, [&instrumentListings, emissionHz](InstrumentState &state) {
        for (const auto &signal : state.emiTables().signalList())
            instrumentListings += std::fabs(signal.frequency - emissionHz) < 5e3 ? 1 : 0;
    });
    QCOMPARE(instrumentListings, 2);

    // The nearest other emission lies 75 kHz away.
    const QList<EMIPeakSignal> *list = measure->searchConfig()->signalList();
    QVector<const EMIPeakSignal *> near;
    QStringList listed;
    for (const EMIPeakSignal &signal : *list) {
        listed << QString::number(signal.frequency(), 'f', 0);
        if (std::fabs(signal.frequency() - emissionHz) < 30e3)
            near << &signal;
    }
    QVERIFY2(near.size() == 1, qPrintable(QStringLiteral("%1 signals at the edge; listed: %2")
                                              .arg(near.size())
                                              .arg(listed.join(QLatin1Char(' ')))));
    // A steady emission: every detector reads its level.
    EmiCarrier emission{emissionHz, emissionDbuv, 0.0, 0.0};
    everyCarrierAtItsLevelAndMargins({emission});
}

QTEST_APPLESS_MAIN(TestEmiMeasureSession)
#include "tst_emimeasuresession.moc"
