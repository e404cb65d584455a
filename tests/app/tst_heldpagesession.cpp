#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/device/devicelimits.h"
#include "demod/demodmode.h"
#include "demod/demodtrigger.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emisweep.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/logcapture.h"
#include "support/oninstrument.h"
#include "support/paintwatch.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/display/overlay/tracewidget.h"
#include "ui/display/plot/emiplotwidget.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/emi/emimeterform.h"
#include "ui/panels/emi/emimetersform.h"

#include <QLoggingCategory>
#include <QMap>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

// A page the user has left holding its result costs nothing while nothing
// happens: the instrument is asked nothing, no timer of the window's thread
// wakes and nothing paints. And on the live EMI page a meter's new reading
// repaints that meter, not the plot beside it.
namespace {

// The bound on what settles once a page holds: the last block on its way and
// its paint, the connection's message in the status bar, the overlay's clock
// coming to rest, the playback's last step.
constexpr int SettleMs = 30000;
// The held stretch watched. Well inside the link's silence before it
// probes the instrument (8 s at the instrument's own timing).
constexpr int HeldMs = 1000;
constexpr int RecordedSweeps = 20;

// Counts, on the window's thread, the timer events delivered (a timer that
// woke) and the paint events, each by what received it.
class WakeWatch : public QObject
{
public:
    WakeWatch() { qApp->installEventFilter(this); }
    ~WakeWatch() override { qApp->removeEventFilter(this); }

    QMap<QString, int> timers;
    int silenceWatchWakes = 0;
    QHash<QObject *, int> paintsOf;
    QMap<QString, int> paints;

    int timerCount() const { return total(timers); }
    int paintCount() const { return total(paints); }
    int paintsOn(QObject *widget) const { return paintsOf.value(widget); }
    void reset()
    {
        timers.clear();
        silenceWatchWakes = 0;
        paints.clear();
        paintsOf.clear();
    }
    static QString listed(const QMap<QString, int> &counts)
    {
        QStringList parts;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            parts.append(QStringLiteral("%1 x%2").arg(it.key()).arg(it.value()));
        return parts.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (QThread::currentThread() != qApp->thread())
            return false;
        if (event->type() == QEvent::Timer) {
            // The condition polls' clocks belong to the hub, not to a page.
            if (watched->parent() && watched->parent()->inherits("PollingManager"))
                return false;
            // The link's watch for a silent instrument: while polls are
            // answered its deadline slides, and its timer wakes once per
            // silence interval to run on to the new one, whenever the
            // watched stretch happens to fall.
            if (isSilenceWatch(watched))
                ++silenceWatchWakes;
            else
                ++timers[nameOf(watched)];
        } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints[nameOf(watched)];
            ++paintsOf[watched];
        }
        return false;
    }

private:
    static bool isSilenceWatch(QObject *timer)
    {
        QObject *deadline = timer->parent();
        return deadline && deadline->inherits("SlidingDeadline") && deadline->parent() &&
               deadline->parent()->inherits("HeartbeatMonitor");
    }
    static int total(const QMap<QString, int> &counts)
    {
        int sum = 0;
        for (int n : counts)
            sum += n;
        return sum;
    }
    // A timer is named after what owns it, when anything does.
    static QString nameOf(QObject *object)
    {
        QString name = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            name += QLatin1Char('#') + object->objectName();
        if (QObject *owner = object->parent())
            name += QLatin1String(" in ") + QString::fromLatin1(owner->metaObject()->className());
        return name;
    }
};

// The instrument's largest sweep, which a program folder without its device
// description does not allow.
struct LargestSweep
{
    LargestSweep() { DeviceLimits::MAX_SWEEP_POINTS = 10001; }
    ~LargestSweep() { DeviceLimits::restoreDefaults(); }
};

enum class HeldPage
{
    AnalysisSingle,
    AnalysisSingleWithMarker,
    AnalysisSingleWithNoiseMarker,
    EmiMetersSingle,
    DemodulationSingle,
    PausedPlayback
};

const QLatin1String referencePoll(":SENSe:FREQuency:REFerence?");
// A marker's level is polled while the marker is on, whatever the sweep
// does: its answers, the same each time, change nothing on the screen.
const QLatin1String markerPoll(":CALCulate:MARK1:Y?");

// Commands the simulated instrument received; it logs each one it takes.
class InstrumentCommands
{
public:
    InstrumentCommands() : log("specan.sim")
    {
        QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    }
    int count() const { return log.texts().size(); }
    // The instrument's frequency reference is polled whatever the page
    // shows, on the instrument's side of things: not a page's question.
    QStringList since(int first) const
    {
        QStringList asked;
        for (const QString &line : log.texts().mid(first)) {
            if (!line.contains(referencePoll) && !line.contains(markerPoll))
                asked.append(line);
        }
        return asked;
    }
    int markerPollsSince(int first) const
    {
        return log.texts().mid(first).filter(markerPoll).size();
    }

private:
    LogCapture log;
};

QString heldReport(const WakeWatch &watch, const QStringList &commands)
{
    return QStringLiteral("held for %1 ms: %2 commands [%3]; %4 timer wake-ups [%5]; %6 paints "
                          "[%7]")
        .arg(HeldMs)
        .arg(commands.size())
        .arg(commands.mid(0, 8).join(QStringLiteral("; ")))
        .arg(watch.timerCount())
        .arg(WakeWatch::listed(watch.timers))
        .arg(watch.paintCount())
        .arg(WakeWatch::listed(watch.paints));
}

// Why a held page has not settled yet, or nothing once it has: every overlay's
// clock came to rest (the last block, its paint and the playback's last step
// are behind it) and the connection's message left the status bar.
QString unsettled(QWidget *window)
{
    QStringList waiting;
    for (QStatusBar *bar : window->findChildren<QStatusBar *>()) {
        if (!bar->currentMessage().isEmpty())
            waiting.append(QStringLiteral("the status bar's message"));
    }
    for (TraceWidget *overlay : window->findChildren<TraceWidget *>()) {
        if (overlay->isVisible() && !overlay->tickPace().isResting())
            waiting.append(QStringLiteral("%1's clock").arg(overlay->metaObject()->className()));
    }
    return waiting.join(QStringLiteral(", "));
}

// Waits for the page to settle, and then for the status bar's picture
// without its message: a paint asked now joins the one the clearing asked for.
bool pageSettled(QWidget *window)
{
    if (!QTest::qWaitFor([&] { return unsettled(window).isEmpty(); }, SettleMs)) {
        qWarning("not settled: %s", qPrintable(unsettled(window)));
        return false;
    }
    for (QStatusBar *bar : window->findChildren<QStatusBar *>()) {
        if (!bar->isVisible())
            continue;
        PaintWatch barPaints(bar);
        barPaints.requestPaint();
        if (!QTest::qWaitFor([&] { return barPaints.paints() > 0; }, SettleMs)) {
            qWarning("the status bar was never painted without its message");
            return false;
        }
    }
    return true;
}

bool linkHeld(Application &app)
{
    return app.deviceController()->realtimeInterval() == int(RealtimeRoundPace::hold);
}

} // namespace

class TestHeldPageSession : public QObject
{
    Q_OBJECT
private slots:
    void heldPageDoesNothing_data();
    void heldPageDoesNothing();
    void meterReadingRepaintsOnlyItsMeter();

private:
    bool holdAnalysisSingle(Application &app);
    bool holdEmiMeters(Application &app);
    bool holdDemodulation(Application &app);
    bool holdPausedPlayback(Application &app, QTemporaryDir &dir);
};

void TestHeldPageSession::heldPageDoesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("instrumentMode");
    QTest::newRow("analysis, single sweep of 10001 points ended")
        << int(HeldPage::AnalysisSingle) << QStringLiteral("Spectrum");
    QTest::newRow("analysis, single sweep ended, marker 1 on")
        << int(HeldPage::AnalysisSingleWithMarker) << QStringLiteral("Spectrum");
    QTest::newRow("analysis, single sweep ended, marker 1 on the noise")
        << int(HeldPage::AnalysisSingleWithNoiseMarker) << QStringLiteral("Spectrum");
    QTest::newRow("EMI meters after their single measurement")
        << int(HeldPage::EmiMetersSingle) << QStringLiteral("EMI");
    QTest::newRow("demodulation after the title bar's single")
        << int(HeldPage::DemodulationSingle) << QStringLiteral("Modulation");
    QTest::newRow("paused playback") << int(HeldPage::PausedPlayback) << QStringLiteral("Spectrum");
}

void TestHeldPageSession::heldPageDoesNothing()
{
    QFETCH(int, page);
    QFETCH(QString, instrumentMode);
    RecordingMessageSink sink;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<LargestSweep> largest;
    Application app(g_argc, g_argv);
    app.init();
    largest.emplace();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    InstrumentCommands commands;
    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    onInstrument(*sim, [&](InstrumentState &state) {
        state.setMode(instrumentMode);
        state.setPoints(10001);
    });
    // The instrument's own timing: the link's silence before a liveness
    // probe must outlast the settling and the held stretch.
    QVERIFY(connectedToSimulator(app, *sim, 1.0, WaitMs));
    AppWindow *window = app.appWindow();
    window->resize(1400, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QTemporaryDir dir;
    switch (HeldPage(page)) {
    case HeldPage::AnalysisSingle:
        QVERIFY(holdAnalysisSingle(app));
        break;
    case HeldPage::AnalysisSingleWithMarker:
        // On the instrument's 1 GHz carrier, whose level reads the same at
        // every poll; on the noise each answer would be another.
        app.spectrum()->analyseMode()->markerStateSlot(1);
        app.spectrum()->analyseMode()->markerInputSlot(QStringLiteral("1 GHz"), 0);
        QVERIFY(holdAnalysisSingle(app));
        break;
    case HeldPage::AnalysisSingleWithNoiseMarker:
        // Between the instrument's carriers: each poll reads another level
        // of the noise, which the readout must show.
        app.spectrum()->analyseMode()->markerStateSlot(1);
        app.spectrum()->analyseMode()->markerInputSlot(QStringLiteral("500 MHz"), 0);
        QVERIFY(holdAnalysisSingle(app));
        break;
    case HeldPage::EmiMetersSingle:
        QVERIFY(holdEmiMeters(app));
        break;
    case HeldPage::DemodulationSingle:
        QVERIFY(holdDemodulation(app));
        break;
    case HeldPage::PausedPlayback:
        QVERIFY(holdPausedPlayback(app, dir));
        break;
    }
    QVERIFY(pageSettled(window));

    // What the marker tells the panels and the plot's readout; each reading
    // that changes nothing must tell nothing.
    int markerNews = 0;
    int markerReadings = 0;
    const bool markerRow = HeldPage(page) == HeldPage::AnalysisSingleWithMarker ||
                           HeldPage(page) == HeldPage::AnalysisSingleWithNoiseMarker;
    const bool readingsChange = HeldPage(page) == HeldPage::AnalysisSingleWithNoiseMarker;
    if (markerRow) {
        Marker *marker = Marker::from(app.spectrum()->analyseMode()->markers().value(0));
        QVERIFY(marker);
        connect(marker, &Marker::showMarker, this, [&] {
            ++markerNews;
            ++markerReadings;
        });
        connect(marker, &Marker::showMarkerMeasValue, this, [&markerNews] { ++markerNews; });
    }
    // A reading told before the counting began may still have its repaint
    // queued behind it: that is made now, so that the watch sees only the
    // paints of readings it has counted.
    QCoreApplication::sendPostedEvents();
    TraceWidget *overlay = nullptr;
    for (TraceWidget *candidate : window->findChildren<TraceWidget *>()) {
        if (candidate->isVisible())
            overlay = candidate;
    }
    WakeWatch watch;
    const int commandsBefore = commands.count();
    // Watches for commands, wake-ups and paints that must not come; a busy
    // machine can only delay a stray one, never make one.
    QTest::qWait(HeldMs);
    const QStringList asked = commands.since(commandsBefore);
    const QString report = heldReport(watch, asked);
    std::printf("%s\n", qPrintable(report));
    QVERIFY2(asked.isEmpty(), qPrintable(report));
    QVERIFY2(watch.timerCount() == 0, qPrintable(report));
    // Its interval is far longer than the stretch watched.
    QVERIFY2(watch.silenceWatchWakes <= 1,
             qPrintable(QStringLiteral("the silence watch woke %1 times")
                            .arg(watch.silenceWatchWakes)));
    if (!readingsChange)
        QVERIFY2(watch.paintCount() == 0, qPrintable(report));
    if (markerRow) {
        // The poll was answered while watched: the quiet was looked at.
        const int polls = commands.markerPollsSince(commandsBefore);
        std::printf("marker level polls while held: %d, marker news: %d\n", polls, markerNews);
        QVERIFY2(polls >= 1, "the marker's level was not polled while held");
        if (!readingsChange)
            QCOMPARE(markerNews, 0);
    }
    if (readingsChange) {
        // Each new reading is one repaint of the plot's overlay, and no
        // clock runs on in case another follows.
        QVERIFY(overlay);
        std::printf("marker readings: %d, overlay paints: %d\n", markerReadings,
                    watch.paintsOn(overlay));
        QVERIFY2(markerReadings >= 1, "no reading of the noise told a new level");
        QVERIFY2(watch.paintsOn(overlay) <= markerReadings, qPrintable(report));
    }

    sim.reset();
    app.quitApp();
}

bool TestHeldPageSession::holdAnalysisSingle(Application &app)
{
    ModeBase *mode = app.spectrum()->analyseMode();
    if (!QTest::qWaitFor([&] { return mode->sweep()->points() == 10001; }, WaitMs)) {
        std::printf("the instrument's 10001 points were not learnt: %d\n", mode->sweep()->points());
        return false;
    }
    mode->sweep()->singleSweepSlot();
    BaseTrace *trace = mode->currentTrace();
    const bool held =
        QTest::qWaitFor([&] { return linkHeld(app) && trace && trace->isSweepEnd(); }, WaitMs);
    if (!held)
        std::printf("single sweep not held: link %d, sweep end %d\n",
                    app.deviceController()->realtimeInterval(),
                    trace ? int(trace->isSweepEnd()) : -1);
    return held;
}

bool TestHeldPageSession::holdEmiMeters(Application &app)
{
    if (!QTest::qWaitFor([&] { return app.spectrum()->currentSystemMode() == 3; }, WaitMs))
        return false;
    auto *mode = qobject_cast<EMIMode *>(app.spectrum()->currentMode());
    auto *meters = app.appWindow()->findChild<EMIMetersForm *>();
    if (!mode || !meters ||
        !QTest::qWaitFor([&] { return meters->isVisible() && !meters->bars().isEmpty(); },
                         WaitMs)) {
        qWarning("no EMI meters on screen");
        return false;
    }
    mode->emiSweep()->meterSingleSlot();
    return QTest::qWaitFor([&] { return linkHeld(app); }, WaitMs);
}

bool TestHeldPageSession::holdDemodulation(Application &app)
{
    if (!QTest::qWaitFor([&] { return app.spectrum()->currentSystemMode() == 2; }, WaitMs))
        return false;
    if (!qobject_cast<DemodMode *>(app.spectrum()->currentMode()))
        return false;
    // What the title bar's Single does.
    app.spectrum()->singleSweepSlot();
    return QTest::qWaitFor([&] { return linkHeld(app); }, WaitMs);
}

bool TestHeldPageSession::holdPausedPlayback(Application &app, QTemporaryDir &dir)
{
    auto *mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
    auto *recorder = mode ? qobject_cast<SweepRecord *>(mode->sweepRecord()) : nullptr;
    auto *player = mode ? qobject_cast<SweepPlayback *>(mode->sweepPlayback()) : nullptr;
    if (!recorder || !player)
        return false;
    recorder->setRecordFolder(dir.path());
    int sweeps = 0;
    QMetaObject::Connection counting = connect(
        app.spectrum()->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, this, [&] {
            if (recorder->isRecording() && ++sweeps == RecordedSweeps)
                recorder->setRecording(false);
        });
    recorder->setRecording(true);
    const bool recorded = QTest::qWaitFor(
        [&] { return !recorder->isRecording() && !recorder->isWritingFile(); }, 4 * WaitMs);
    disconnect(counting);
    if (!recorded) {
        qWarning("the recording did not end");
        return false;
    }
    QSignalSpy shown(player, &SweepPlayback::progressValueSignal);
    if (!player->startPlayback(dir.path(), recorder->fileName()) ||
        !QTest::qWaitFor([&] { return shown.count() >= 3; }, WaitMs)) {
        qWarning("the playback did not play");
        return false;
    }
    player->pause();
    return player->isPaused();
}

// Continuous meters: each reading repaints the meter bars whose reading
// changed, and nothing else on the page, least of all the plot with its
// frequency labels.
void TestHeldPageSession::meterReadingRepaintsOnlyItsMeter()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    onInstrument(*sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    QVERIFY(connectedToSimulator(app, *sim, 1.0, WaitMs));
    AppWindow *window = app.appWindow();
    // Wide enough for the page: in a narrower window the plot's frame runs
    // on under the meters, and their readings repaint it where they cover it.
    window->resize(1700, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE_WITH_TIMEOUT(app.spectrum()->currentSystemMode(), 3, WaitMs);
    auto *mode = qobject_cast<EMIMode *>(app.spectrum()->currentMode());
    QVERIFY(mode);
    auto *meters = window->findChild<EMIMetersForm *>();
    auto *plot = window->findChild<EMIPlotWidget *>();
    QVERIFY(meters && plot);
    QTRY_VERIFY_WITH_TIMEOUT(meters->isVisible() && plot->isVisible(), WaitMs);
    // Each meter announces its own readings, to its own bar.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (EMIMeterMeasure *meter : mode->emiMeasure()->meterConfig()->meters())
        spies.push_back(std::make_unique<QSignalSpy>(meter, &EMIMeterMeasure::readingsTaken));
    const auto readingCount = [&spies] {
        int count = 0;
        for (const auto &spy : spies)
            count += spy->count();
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readingCount() > 3, WaitMs);
    QVERIFY(pageSettled(window));

    WakeWatch watch;
    for (const auto &spy : spies)
        spy->clear();
    // A span of the clock is the test: the meters' paints in it are bounded by
    // the readings that came in it, however many a busy machine lets come.
    QTest::qWait(HeldMs);
    int barPaints = 0;
    for (EMIMeterForm *bar : meters->bars())
        barPaints += watch.paintsOn(bar);
    const int readings = readingCount();
    const QString report = QStringLiteral("%1 readings, %2 bar paints; all paints: %3")
                               .arg(readings)
                               .arg(barPaints)
                               .arg(WakeWatch::listed(watch.paints));
    std::printf("%s\n", qPrintable(report));
    QVERIFY2(readings > 0, "no meter reading while the meters run");
    QVERIFY2(barPaints > 0, qPrintable(report));
    // A reading paints its own bar at most once; readings of one display
    // refresh are painted together.
    QVERIFY2(barPaints <= readings, qPrintable(report));
    QVERIFY2(watch.paintsOn(plot) == 0, qPrintable(report));
    QVERIFY2(watch.paintsOn(meters) == 0, qPrintable(report));
    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestHeldPageSession)

#include "tst_heldpagesession.moc"
