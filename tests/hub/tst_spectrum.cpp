/*
 * Runs the Spectrum hub on a real DeviceController and checks what gets through to the recorded
 * link. build() sets up record, controller, factory and hub and enters a mode; makeReady() emits
 * the success signals of probe and synchronisation by hand, which opens the command gate. The
 * tests then emit from a mode object or call the hub's slots and look at the record, the polls,
 * the restart timer and the mode's counters. Commands reach the link with a delay, so expected
 * ones are waited for, and the gate tests look for dropped ones only after a later command has
 * arrived.
 */
#include "core/device/setting.h"
#include "hub/configurationmanager.h"
#include "hub/modefactory.h"
#include "hub/pollingmanager.h"
#include "hub/restarttimer.h"
#include "hub/spectrum.h"
#include "hub/synchronizationmanager.h"
#include "link/records/linkmetatypes.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/analysetracedata.h"
#include "model/mode/modebase.h"
#include "model/mode/modemarker.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "support/logcapture.h"
#include "support/recordingtransport.h"

#include <QtTest>

// The hub against a real device controller whose transport only records:
// what passes the command gate, which mode objects exist, the polls, the
// preset and the delayed realtime restart.
namespace {

constexpr int WaitMs = 60000;
// The synchronisation's queries go unanswered here; their time-outs must not
// hold up the link for long.
constexpr double TimingScale = 0.05;

// A marker that tells its state changes the way the analysis layer's does.
class SignallingMarker : public QObject, public ModeMarker
{
    Q_OBJECT
public:
    explicit SignallingMarker(int number, QObject *parent) : QObject(parent), number(number) {}

    int markerNumber() const override { return number; }
    // State 0 is off; any other value counts as on.
    bool isOff() const override { return markerState == 0; }
    void updatePosition() override {}
    void setPeakNdb(double) override {}
    void setTraceIndex(int) override {}
    void setTraceData(const QVector<QPointF> *) override {}
    void clearPeakLists() override {}
    int state() const override { return markerState; }
    // Changes the state without a signal, for a marker that is already on when the hub becomes
    // ready. switchState() is the way that also tells the hub.
    void setState(int type) override { markerState = type; }
    void switchState(int type) override
    {
        markerState = type;
        emit stateChanged(ushort(number), type);
    }
    void switchPeakSearch(bool on) override { peakSearch = on; }
    void setUpdate(bool) override {}
    void setFreqInput(const QVariant &) override {}
    void refreshDisplay() override {}
    double peakExcursionDb() const override { return 10; }
    double pointFrequency() const override { return 0; }
    void preset() override { markerState = 0; }
    void toCenter() override {}
    void peakLeft() override {}
    void peakRight() override {}
    void peakNext() override {}
    void peakPeak() override {}

    int number;
    int markerState = 0;
    bool peakSearch = false;

signals:
    void stateChanged(ushort index, int state);
};

// The four groups relayed through the mode, one trace, two markers.
class HubTestMode : public ModeBase
{
    Q_OBJECT
public:
    explicit HubTestMode(QObject *parent) : ModeBase(parent)
    {
        auto *bundle = new BaseSpectrumData;
        bundle->frequency = new Frequency(this);
        bundle->ampt = new Ampt(this);
        bundle->bandwidth = new Bandwidth(this);
        bundle->sweep = new Sweep(this);
        m_spectrumData = bundle;
        auto *container = new AnalyseTraceData;
        // The trace is handed the bundle, so the four groups are put in place first.
        auto *trace = new Trace(bundle, this);
        trace->setIndex(1);
        container->setTraces(QVector<Trace *>{trace});
        container->selectTrace(0);
        m_traceData = container;
        // Numbers start at 1 but list positions at 0: signallingMarker(1) is marker number 2,
        // whose poll runs on channel 0x8002.
        for (int n = 1; n <= 2; ++n)
            m_markers << new SignallingMarker(n, this);
        m_currentMarker = m_markers.first();
        m_receivers << bundle->frequency << bundle->ampt << bundle->bandwidth << bundle->sweep;
        // Signal is connected to signal, so whoever listens to the mode hears all four groups
        // without knowing them.
        for (SpectrumBase *group : m_receivers) {
            connect(group, &SpectrumBase::send, this, &SpectrumBase::send);
            connect(group, &SpectrumBase::sendSync, this, &SpectrumBase::sendSync);
            connect(group, &SpectrumBase::query, this, &SpectrumBase::query);
        }
    }

    void restoreState(const char *) override {}
    void saveState(char *) override {}
    void restoreParams(const char *) override {}
    void preset() override
    {
        ++presets;
        ModeBase::preset();
    }
    // Told before the preset that follows a lost link.
    void linkLost() override { presetsAtLinkLoss << presets; }

    SignallingMarker *signallingMarker(int i) const
    {
        // The cast holds because the constructor puts nothing but SignallingMarker objects into
        // m_markers.
        return static_cast<SignallingMarker *>(m_markers.at(i));
    }

    int presets = 0;
    // The value of presets at each lost link. Since preset() raises that count, the value tells
    // whether linkLost() came before or after it.
    QList<int> presetsAtLinkLoss;
};

class TestModeFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        // Other system modes get no object of their own; for 1 and 4 the hub is expected to keep
        // the present one.
        if (systemMode != 0 && systemMode != 2 && systemMode != 3)
            return nullptr;
        ++made[systemMode];
        return new HubTestMode(parent);
    }
    void connectMarkerStates(ModeBase *mode, Spectrum *hub) override
    {
        for (ModeMarker *marker : mode->markers()) {
            // Valid as long as the hub's modes come from createMode() above, which makes only
            // HubTestMode objects.
            auto *signalling = static_cast<SignallingMarker *>(marker);
            QObject::connect(signalling, &SignallingMarker::stateChanged, hub,
                             &Spectrum::onMarkerStateChanged);
        }
    }
    // Objects made per system mode, to show that returning to a mode does not make a second one.
    QMap<int, int> made;
};

// Holds back the delayed realtime restart until expire() is called. Unlike a real countdown,
// expire() fires even if start() was not called, so a test that depends on the countdown checks
// running first.
class SpectrumManualRestartTimer : public RestartTimer
{
public:
    void start(int ms) override
    {
        running = true;
        lastMs = ms;
    }
    void stop() override { running = false; }
    void expire()
    {
        // Cleared before fire(), so that a countdown started from the callback still shows as
        // running.
        running = false;
        fire();
    }
    bool running = false;
    int lastMs = 0;
};

// Only the text is set; the other fields keep their defaults.
Content command(const QString &text)
{
    Content c;
    c.text = text;
    return c;
}

} // namespace

class TestSpectrum : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void gateDropsCommandsUntilProbedAndSynchronised();
    void lostConnectionClosesTheGate();
    void modeObjectsAreMadeOnceAndWiredToTheCurrentOnly();
    void pollIntervalsFollowTheLink_data();
    void pollIntervalsFollowTheLink();
    void secondSyncSuccessDoesNotRestartPolls();
    void presetEmptiesTheQueueBeforeReset();
    void presetWithoutModeDoesNothing();
    void presetSettlesWithoutANestedLoop();
    void lostLinkEndsTheSettle();
    void lostLinkReachesTheModeBeforeItsPreset();
    void nestedGuardsGiveOneRestartAfterTheOutermost();

private:
    // A connected hub in system mode `mode` on a link of `commType`.
    void build(int commType = 3, int mode = 0);
    void makeReady();
    HubTestMode *current() const { return static_cast<HubTestMode *>(hub->currentMode()); }

    // Shared with the transport, which writes into it what passes over the link.
    std::shared_ptr<RecordingTransport::Record> record;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<TestModeFactory> factory;
    std::unique_ptr<Spectrum> hub;
    // Owned by the hub after build() and valid only as long as the hub is.
    SpectrumManualRestartTimer *restartTimer = nullptr;
};

void TestSpectrum::initTestCase()
{
    registerLinkMetaTypes();
}

void TestSpectrum::cleanup()
{
    // The hub holds plain pointers to the controller and the factory, so it has to go before them.
    hub.reset();
    controller.reset();
    factory.reset();
    record.reset();
}

void TestSpectrum::build(int commType, int mode)
{
    record = std::make_shared<RecordingTransport::Record>();
    controller = std::make_unique<DeviceController>();
    controller->setTimingScale(TimingScale);
    QVERIFY(RecordingTransport::connectController(*controller, record, commType));
    factory = std::make_unique<TestModeFactory>();
    hub = std::make_unique<Spectrum>(controller.get());
    hub->setModeFactory(factory.get());
    auto timer = std::make_unique<SpectrumManualRestartTimer>();
    // Taken before the move, which leaves timer empty.
    restartTimer = timer.get();
    hub->setRestartTimer(std::move(timer));
    // Comes last because entering a mode needs the factory to make the mode object.
    hub->switchMode(mode);
}

void TestSpectrum::makeReady()
{
    // The order counts: a synchronisation that succeeds without a probe before it leaves the gate
    // closed. No probe or synchronisation has to run, as the hub only reacts to the signals.
    emit hub->configurationManager()->configSucceed();
    emit hub->synchronizationManager()->syncSucceeded();
    QVERIFY(hub->isReady());
}

void TestSpectrum::gateDropsCommandsUntilProbedAndSynchronised()
{
    build();
    emit current()->send(command(":EARLY:SEND 1"));
    emit current()->query(command(":EARLY:QUERY?"));
    emit hub->configurationManager()->configSucceed();
    QVERIFY(hub->isConfigured());
    // The probe alone is not enough; until the synchronisation has succeeded too, the mode's
    // commands are dropped.
    emit current()->send(command(":PROBED:SEND 1"));
    emit hub->synchronizationManager()->syncSucceeded();
    emit current()->send(command(":READY:SEND 1"));
    QTRY_VERIFY_WITH_TIMEOUT(record->count(":READY:SEND 1") == 1, WaitMs);
    // The link keeps the order of commands, so the earlier ones are gone for good.
    QCOMPARE(record->count(":EARLY:SEND 1"), 0);
    QCOMPARE(record->count(":EARLY:QUERY?"), 0);
    QCOMPARE(record->count(":PROBED:SEND 1"), 0);
}

void TestSpectrum::lostConnectionClosesTheGate()
{
    build();
    makeReady();
    // Must undo everything makeReady() brought about: both flags and the polls that were started.
    hub->resetConnection();
    QVERIFY(!hub->isConfigured());
    QVERIFY(!hub->isSynchronized());
    QCOMPARE(hub->pollingManager()->pollCount(), 0);
    // A synchronisation of the old connection that still ends well does not
    // open the gate: the new connection has not been probed.
    emit hub->synchronizationManager()->syncSucceeded();
    QVERIFY(!hub->isSynchronized());
    emit current()->send(command(":AFTER:LOSS 1"));
    int startedLines = 0;
    {
        // Lives only for this block, so lines logged earlier cannot count. An entry must equal the
        // whole text to be counted, so this string and the hub's log line have to change together.
        LogCapture log; // the hub's line for an acquisition start
        hub->startRealTimeData();
        startedLines = log.texts().count(QStringLiteral("startRealTimeData"));
    }
    QCOMPARE(startedLines, 0);
    emit hub->configurationManager()->configSucceed();
    emit hub->synchronizationManager()->syncSucceeded();
    // Gets through once both signals have come again. The command sent after the loss must not
    // follow it, which shows that the gate discards commands and does not keep them for later.
    emit current()->send(command(":NEW:CONNECTION 1"));
    QTRY_VERIFY_WITH_TIMEOUT(record->count(":NEW:CONNECTION 1") == 1, WaitMs);
    QCOMPARE(record->count(":AFTER:LOSS 1"), 0);
}

void TestSpectrum::modeObjectsAreMadeOnceAndWiredToTheCurrentOnly()
{
    build();
    HubTestMode *analysis = current();
    // Made after build(), so only what happens from here on is counted.
    QSignalSpy state(hub.get(), &Spectrum::stateChanged);
    hub->switchMode(3);
    HubTestMode *emi = current();
    hub->switchMode(0);
    hub->switchMode(3);
    hub->switchMode(0);
    QCOMPARE(factory->made.value(0), 1);
    QCOMPARE(factory->made.value(3), 1);
    // The list follows the order in which the objects were first made, whatever the later
    // switches.
    QCOMPARE(hub->modeObjects(), (QList<ModeBase *>{analysis, emi}));
    QCOMPARE(hub->currentMode(), analysis);

    // The state relays exist once per mode object.
    emit analysis->frequency()->refChanged();
    // Mode 0 was entered three times, once by build() and twice above. Relays connected at each
    // entry would give 3 here instead of 1.
    QCOMPARE(state.size(), 1);

    // Modes 1 and 4 keep the present object but are recorded.
    hub->switchMode(1);
    QCOMPARE(hub->currentMode(), analysis);
    QCOMPARE(hub->currentSystemMode(), 1);
    // The program-wide setting has to follow the mode even when the mode object stays the same.
    QCOMPARE(Setting::currentMode().mode(), 1);
    hub->switchMode(0);

    // Only the current mode's commands and markers reach the hub.
    makeReady();
    emit emi->send(command(":FROM:EMI 1"));
    // The EMI object is alive and its marker does emit, but it is not the current mode, so no poll
    // may start.
    emi->signallingMarker(0)->switchState(1);
    QVERIFY(!hub->pollingManager()->isPolling(0x1D0B, 0x8001));
    // Position 1 is marker number 2, hence channel 0x8002. Switching it on starts its poll and
    // state 0 ends it.
    analysis->signallingMarker(1)->switchState(1);
    QVERIFY(hub->pollingManager()->isPolling(0x1D0B, 0x8002));
    analysis->signallingMarker(1)->switchState(0);
    QVERIFY(!hub->pollingManager()->isPolling(0x1D0B, 0x8002));
    emit analysis->send(command(":FROM:ANALYSIS 1"));
    QTRY_VERIFY_WITH_TIMEOUT(record->count(":FROM:ANALYSIS 1") == 1, WaitMs);
    QCOMPARE(record->count(":FROM:EMI 1"), 0);
}

void TestSpectrum::pollIntervalsFollowTheLink_data()
{
    QTest::addColumn<int>("commType");
    QTest::addColumn<int>("referenceMs");
    QTest::addColumn<int>("markerMs");
    // The slower serial link gets longer intervals, 4000 ms against 1000 ms for the reference and
    // 800 ms against 300 ms for a marker.
    QTest::newRow("LAN") << 3 << 1000 << 300;
    QTest::newRow("serial") << 1 << 4000 << 800;
}

void TestSpectrum::pollIntervalsFollowTheLink()
{
    QFETCH(int, commType);
    QFETCH(int, referenceMs);
    QFETCH(int, markerMs);
    build(commType);
    // No signal is emitted here, so the poll can start only if the hub looks through the markers
    // itself when it becomes ready. Marker 1 stays off and must get none.
    current()->signallingMarker(1)->setState(2);
    makeReady();
    PollingManager *polls = hub->pollingManager();
    QCOMPARE(polls->intervalOf(0x110D, 0), referenceMs);
    QCOMPARE(polls->intervalOf(0x1D0B, 0x8002), markerMs);
    QVERIFY(!polls->isPolling(0x1D0B, 0x8001));
    QTRY_VERIFY_WITH_TIMEOUT(record->count(":CALCulate:MARK2:Y?") >= 1, WaitMs);
}

void TestSpectrum::secondSyncSuccessDoesNotRestartPolls()
{
    build();
    current()->signallingMarker(0)->setState(1);
    makeReady();
    // Uses up the restart that follows the first synchronisation, so the acquisition is running
    // and a needless pause would show.
    restartTimer->expire();
    const auto timers = hub->pollingManager()->findChildren<QTimer *>();
    // A runtime synchronisation also ends in syncSucceeded: no poll is
    // started again (a start makes a new timer) and nothing is paused.
    emit hub->synchronizationManager()->syncSucceeded();
    QVERIFY(!restartTimer->running);
    QVERIFY(hub->realTimeDataHandle()->isRunning());
    // One poll for the reference and one for the marker switched on above.
    QCOMPARE(hub->pollingManager()->pollCount(), 2);
    // Compares the timer pointers: an equal list means that no poll was stopped and started again.
    QCOMPARE(hub->pollingManager()->findChildren<QTimer *>(), timers);
}

void TestSpectrum::presetEmptiesTheQueueBeforeReset()
{
    build();
    makeReady();
    current()->frequency()->centerInputSlot(QStringLiteral("1"), 3);
    QCOMPARE(current()->presets, 0);
    // Forgets what was sent while connecting, so the positions looked up below belong to the
    // preset.
    record->clear();
    hub->presetSlot();
    QCOMPARE(current()->presets, 1);
    QVERIFY(!hub->isSynchronized());
    // The probe's result outlives a preset. That is why syncSucceeded alone, at the end of this
    // test, makes the hub ready again.
    QVERIFY(hub->isConfigured());
    QCOMPARE(hub->pollingManager()->pollCount(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(record->count(QStringLiteral("*RST")) == 1, "the reset on the link",
                              WaitMs);
    const QStringList sent = record->snapshot();
    const int reset = sent.indexOf(QStringLiteral("*RST"));
    QVERIFY2(reset >= 0, qPrintable(sent.join(" | ")));
    // The link realigns after its queue was emptied; "*RST" comes after that.
    const int realign = sent.indexOf(QStringLiteral("*IDN?"));
    QVERIFY2(realign >= 0 && realign < reset, qPrintable(sent.join(" | ")));
    emit hub->synchronizationManager()->syncSucceeded();
    QVERIFY(hub->isReady());
}

void TestSpectrum::presetWithoutModeDoesNothing()
{
    // Set up without build(), as no factory may be set and no mode entered: each of the three
    // slots has to cope with a hub that has no mode object.
    record = std::make_shared<RecordingTransport::Record>();
    controller = std::make_unique<DeviceController>();
    QVERIFY(RecordingTransport::connectController(*controller, record));
    hub = std::make_unique<Spectrum>(controller.get());
    hub->presetSlot();
    hub->refSlot(true);
    hub->singleSweepSlot();
    // Watches for a reset that must not go out; a busy machine can only delay
    // a stray one, never make one.
    QTest::qWait(100);
    QCOMPARE(record->count(QStringLiteral("*RST")), 0);
}

// The instrument is deaf for a while after "*RST": the preset returns at
// once, nothing else runs inside it, and the sync follows the settle.
void TestSpectrum::presetSettlesWithoutANestedLoop()
{
    build();
    makeReady();
    bool ranInside = false;
    // A zero timer fires as soon as an event loop runs, so a loop nested inside presetSlot() would
    // set the flag before the slot returned.
    QTimer::singleShot(0, [&ranInside] { ranInside = true; });
    SynchronizationManager *sync = hub->synchronizationManager();
    QSignalSpy progress(sync, &SynchronizationManager::progress);
    QSignalSpy succeeded(sync, &SynchronizationManager::syncSucceeded);
    QSignalSpy failed(sync, &SynchronizationManager::syncFailed);
    // Adds up all three signals, because the queries go unanswered here and any outcome proves
    // that the synchronisation was started.
    const auto syncHeard = [&] { return progress.count() + succeeded.count() + failed.count(); };
    hub->presetSlot();
    QVERIFY2(!ranInside, "an event was handled inside the preset");
    QVERIFY(hub->isSettlingAfterReset());
    // Nothing may be heard yet: the synchronisation has to wait for the end of the settle.
    QCOMPARE(syncHeard(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(!hub->isSettlingAfterReset(), "the end of the settle", 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(syncHeard() > 0, "the sync after the settle", WaitMs);
}

void TestSpectrum::lostLinkEndsTheSettle()
{
    build();
    makeReady();
    hub->presetSlot();
    QVERIFY(hub->isSettlingAfterReset());
    hub->resetConnection();
    // Checked without waiting, so the lost link itself must end the settle, not its timer running
    // out.
    QVERIFY(!hub->isSettlingAfterReset());
}

// A mode's sequence that waits for the instrument ends as cut off, with its
// own word to the user, before the preset clears it.
void TestSpectrum::lostLinkReachesTheModeBeforeItsPreset()
{
    build();
    makeReady();
    // The comparison is relative, so presets made earlier in the test do not matter.
    const int presetsBefore = current()->presets;
    hub->resetConnection();
    // Had the preset run first, the recorded value would be presetsBefore + 1.
    QCOMPARE(current()->presetsAtLinkLoss, QList<int>{presetsBefore});
    QCOMPARE(current()->presets, presetsBefore + 1);
}

void TestSpectrum::nestedGuardsGiveOneRestartAfterTheOutermost()
{
    build();
    makeReady();
    // The restart after the initial synchronisation.
    QVERIFY(restartTimer->running);
    // Gets that restart out of the way, so the guards below meet a running acquisition.
    restartTimer->expire();
    QVERIFY(hub->realTimeDataHandle()->isRunning());
    {
        RealtimePauseGuard outer;
        QVERIFY(!hub->realTimeDataHandle()->isRunning());
        {
            RealtimePauseGuard inner;
        }
        QVERIFY(!restartTimer->running);
    }
    QVERIFY(restartTimer->running);
    QCOMPARE(restartTimer->lastMs, 100);
    // The acquisition stays stopped for the whole countdown, not just while a guard is alive.
    QVERIFY(!hub->realTimeDataHandle()->isRunning());
    // Cleared so that the point query counted below can only come from this restart.
    record->clear();
    restartTimer->expire();
    QVERIFY(hub->realTimeDataHandle()->isRunning());
    // In spectrum analysis the point count is asked for first.
    QTRY_VERIFY_WITH_TIMEOUT(record->count(QStringLiteral(":SENSe:SWEep:POINts?")) == 1, WaitMs);
}

QTEST_MAIN(TestSpectrum)
#include "tst_spectrum.moc"
