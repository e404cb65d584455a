/*
 * Drives the EMI measurement object without an instrument: the tests call its slots, feed it
 * replies by hand and compare what it sends, asks, stores and tells the user. init() builds a
 * fresh EMIMode for each test, and the measurement, sweep, bands, standards and antenna table are
 * all reached through that mode. Outgoing commands and questions are caught by signal spies on
 * send and query; answers go in through onReceived(), applyDeviceValue() or a direct parser call.
 * A test of a run usually loads the example project, picks scan mode and sequence, starts, and
 * then plays the instrument's part with nextFreqSweep() or the awaited reply. Expected log
 * warnings are announced with ignoreMessage() ahead of the call, because QTest fails a test whose
 * announced message does not come.
 */
#include "analysis/limit/limitmarkerbase.h"
#include "core/values/switchvariants.h"
#include "emi/antennaeinfo.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanconfig.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emisweep.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitrace.h"
#include "hub/preset/userparamlayout.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/settingnotice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Room for the measurement's part, which runs to the end of the image.
constexpr int userParamBlockSize = 31728;

// Counts the pauses of realtime acquisition: a band set-up holds one.
class EmimeasurePauseCounter : public RealtimePauseHandler
{
public:
    // Only counts; acquisition is not touched. The total shows how many pauses began while this
    // handler was installed.
    void pauseRealtime() override { ++pauses; }
    void pausesEnded() override {}
    int pauses = 0;
};

// Takes the text out of the first argument of each recorded signal, in the order of emission. Both
// send and query carry a Content there, so the helper serves either spy.
QStringList emimeasureTexts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).value<Content>().text;
    return list;
}

// Start and stop are in Hz. The point count is set by hand after makeSegment(), so the tests'
// bands all have 101 points whatever the segment was built with.
EMITestSEGParam band(double start, double stop)
{
    EMITestSEGParam b = makeSegment(start, stop, 9e3);
    b.pointCount = 101;
    return b;
}

} // namespace

// The EMI measurement sequence: its state machine with the pause poll, the
// band following, the signal-list read-back, the settings the instrument
// reports, the standards and the preset part; and the antenna factors.
class tst_EMIMeasure : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test. init() and cleanup() run around each test and
    // also around each row of a data-driven one, so rows share no state through the fixture.
    void initTestCase();
    void init();
    void cleanup();

    void startWithoutStandardSendsOnAndStaysPaused();
    void pauseDuringScanEndsAfterFiveEqualReplies();
    void startCancelsARunningPoll();
    void pauseEndsAtItsBoundWhenTheInstrumentStopsAnswering();
    void sequenceAboveFiveIsIgnored();
    void sequenceChangePausesARun();
    void scanOnlyContinuousOneBandWrapsWithoutSetUp();
    void scanOnlySingleStopsAfterTheCount();
    void scanOnlySingleRunEndsPaused();
    // QtTest finds the rows of a test by its name plus _data, so the two slots have to be renamed
    // together.
    void aRunReturnsBeforeItsFirstWait_data();
    void aRunReturnsBeforeItsFirstWait();
    void lostLinkEndsEachStep_data();
    void lostLinkEndsEachStep();
    void stopEndsEachStep_data();
    void stopEndsEachStep();
    void aSearchGivenUpPausesTheInstrument();
    void finalMeasurementWaitsForTheSignalList_data();
    void finalMeasurementWaitsForTheSignalList();
    void lostLinkWhilePausedSaysNothing();

    void signalCountAsksForEveryEntry();
    void secondXAnswerIsNotCounted();
    void signalCountZeroKeepsTheList();
    void bogusSignalCountIsIgnored_data();
    void bogusSignalCountIsIgnored();

    void reportedProjectLoadsFromTheProgramFolder();
    void reportedProjectOutsideTheFolderIsRefused_data();
    void reportedProjectOutsideTheFolderIsRefused();
    void unsafeProjectNameIsNotSent_data();
    void unsafeProjectNameIsNotSent();

    void deviceValuesAreApplied();
    void repliesOutsideTheLimitsAreRefused_data();
    void repliesOutsideTheLimitsAreRefused();
    void restoreStateSendsTheSequenceAndLoadsTheProject();
    void resetDropsStandardsAndPauses();

    void antennaReplyGivesPoints();
    void antennaReplyWithBlanksAroundPairs();
    void unusableAntennaReplyKeepsTheTable_data();
    void unusableAntennaReplyKeepsTheTable();
    void antennaReplyOfTheInstrumentsHundredPointsIsTakenWhole();
    void antennaReplyTheInstrumentCannotHoldIsRefusedWhole_data();
    void antennaReplyTheInstrumentCannotHoldIsRefusedWhole();
    void antennaFileListKeepsAntFiles();
    void antennaEditsAreClamped_data();
    void antennaEditsAreClamped();
    void antennaDeleteSendsRowBeforeRemoving();
    void antennaFileNameWithSemicolonIsRefused_data();
    void antennaFileNameWithSemicolonIsRefused();
    void antennaSaveIsConfirmed();

private:
    // Looked up in the mode on each call instead of being stored, so it follows the fixture when
    // init() replaces it. Usable only between init() and cleanup(), as the fixture pointer is null
    // outside them.
    EMIMeasure *measure() const { return fixture->mode->emiMeasure(); }
    void loadExample();
    void fillSignals(int n);
    // Starts `sequence` on the example project and brings the run to
    // `step`: "scan" (the search waits for the pass), "read-back" (the
    // final measurement waits for the instrument's list), "final" (the
    // final measurement waits for a level) or "pause" (a pause waits for
    // the instrument's trace to stand still).
    void bringRunTo(const QString &step);
    // True while a run still waits for something from outside. The tests mostly use it negated, to
    // show that an ended run left no wait behind.
    bool anyStepWaits() const;

    // Declared before the fixture, so that it is built first and destroyed last; init() and
    // cleanup() follow the same order by hand.
    std::unique_ptr<EmiDeviceLimits> limits;
    struct Fixture
    {
        std::unique_ptr<EMIMode> mode = std::make_unique<EMIMode>();
    };
    std::unique_ptr<Fixture> fixture;
    // The user notices in the order they were raised. Tests that compare the whole list clear it
    // first, to drop what the preparation may have added.
    QStringList notices;
};

// QSignalSpy keeps signal arguments as QVariant, which needs Content to be a registered meta type
// before the first spy is created. The command catalogue is likewise loaded once, ahead of any
// test that builds a command.
void tst_EMIMeasure::initTestCase()
{
    qRegisterMetaType<Content>();
    loadScpiCatalogue();
}

// The limits exist and the registry is empty before the mode is created, so the mode starts with
// neither a project nor a standard from the test before.
void tst_EMIMeasure::init()
{
    limits = std::make_unique<EmiDeviceLimits>();
    EMITestStandard::clearRegistry();
    fixture = std::make_unique<Fixture>();
    notices.clear();
    // The handler captures this object and appends to its list, so cleanup() has to take it out
    // again.
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

// Both handlers are removed before the mode goes, so nothing raised during its destruction reaches
// them.
void tst_EMIMeasure::cleanup()
{
    SettingNotice::setHandler(nullptr);
    // A pause counter is a local variable of the test that installed it and is already destroyed
    // here. The guard must forget it before the mode is torn down.
    RealtimePauseGuard::setHandler(nullptr);
    fixture.reset();
    // The registry is static and outlives the fixture; it is emptied only after the mode that used
    // its standards is gone.
    EMITestStandard::clearRegistry();
    limits.reset();
}

// A failing QVERIFY returns from this helper only. The test is then marked as failed, but its body
// carries on unless it checks currentTestFailed().
void tst_EMIMeasure::loadExample()
{
    QVERIFY(measure()->loadStandard(exampleProjectPath()));
}

// --- state machine --------------------------------------------------------------

void tst_EMIMeasure::startWithoutStandardSendsOnAndStaysPaused()
{
    // No project is loaded here, so the start finds no standard. Exactly one command is expected:
    // ON goes out, and no OFF follows it although the measurement stays paused.
    QSignalSpy sent(measure(), &SpectrumBase::send);
    measure()->startMeasureSlot();
    QCOMPARE(emimeasureTexts(sent), QStringList{scpiEmiMeasureStartCmd(QStringLiteral("ON"))});
    // The comparison above uses the same builder as the measurement; this literal ending also pins
    // the wording that goes to the instrument.
    QVERIFY(emimeasureTexts(sent).first().endsWith(QLatin1String("STARer ON")));
    QVERIFY(notices.contains(QStringLiteral("请导入CISPR!")));
    // isResume() reads true while the measurement is paused and false while it runs. The tests
    // below rely on this sense throughout.
    QVERIFY(measure()->isResume());
    QCOMPARE(measure()->measureState(), 0);
}

// The start slot works as a toggle: called on a running measurement it asks for a pause. During a
// scan the pause is not immediate; the measurement polls the trace's point count and ends once
// five replies in a row agree.
void tst_EMIMeasure::pauseDuringScanEndsAfterFiveEqualReplies()
{
    loadExample();
    measure()->setSequence(0);
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    QSignalSpy sent(measure(), &SpectrumBase::send);
    QSignalSpy asked(measure(), &SpectrumBase::query);
    // The instrument's trace stands at 601 points.
    connect(measure(), &SpectrumBase::query, this, [this](const Content &q) {
        // The reply is delivered from a zero timer, after the query signal has returned, as an
        // answer over a link would be. With the measurement as context object, a pending reply is
        // dropped when the measurement is destroyed.
        if (q.code == 0x1904)
            QTimer::singleShot(0, measure(), [this] {
                measure()->onReceived(Content{0x1904, 0, QStringLiteral("601")});
            });
    });
    measure()->startMeasureSlot();
    QVERIFY(!measure()->isResume());
    QCOMPARE(measure()->measureState(), 1);
    // The pause waits for the trace to stand still.
    measure()->startMeasureSlot();
    QVERIFY(!measure()->isResume());
    QVERIFY(measure()->isPointsPollRunning());
    // Five polls half a second apart fit into the five seconds QTRY_VERIFY waits by default. Its
    // event loop is also what delivers the timer replies.
    QTRY_VERIFY(measure()->isResume());
    QCOMPARE(measure()->measureState(), 0);
    QVERIFY(!measure()->isPointsPollRunning());
    const QStringList commands = emimeasureTexts(sent);
    // One ON from the start and one OFF from the pause; the second call of the slot did not send
    // ON again.
    QCOMPARE(commands.size(), 2);
    QVERIFY(commands.at(0).endsWith(QLatin1String("STARer ON")));
    QVERIFY(commands.at(1).endsWith(QLatin1String("STARer OFF")));
    const QStringList queries = emimeasureTexts(asked);
    // The fifth equal reply ends the poll, so no sixth question may go out. The comparison with
    // the builder fixes trace 1 for all five.
    QCOMPARE(queries.size(), 5);
    for (const QString &q : queries)
        QCOMPARE(q, scpiCommandWithIndex(0x1904, QLatin1String(scpiTraceNodePattern), 1));
    QVERIFY(queries.first().startsWith(QLatin1String(":TRAC")));
    QVERIFY(queries.first().contains(QLatin1String("1:POIN")));
}

// A poll left over from an abandoned pause must not act on the run started after it. The test
// leaves a poll running, pauses by a sequence change, starts again and then delivers the old
// poll's replies.
void tst_EMIMeasure::startCancelsARunningPoll()
{
    loadExample();
    measure()->setSequence(0);
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    measure()->startMeasureSlot();
    // Pause during the scan: the poll runs, the measurement still runs.
    measure()->startMeasureSlot();
    QVERIFY(measure()->isPointsPollRunning());
    QVERIFY(!measure()->isResume());
    // A sequence change pauses by another path; a new start follows.
    measure()->setSequence(0);
    QVERIFY(measure()->isResume());
    measure()->startMeasureSlot();
    QVERIFY(!measure()->isResume());
    QVERIFY(!measure()->isPointsPollRunning());
    // Replies of the old poll cannot pause the new run.
    for (int i = 0; i < 6; ++i)
        measure()->onReceived(Content{0x1904, 0, QStringLiteral("601")});
    QVERIFY(!measure()->isResume());
    QCOMPARE(measure()->measureState(), 1);
}

// An instrument that no longer answers never shows its trace standing
// still: the pause ends at its bound and the user is told.
void tst_EMIMeasure::pauseEndsAtItsBoundWhenTheInstrumentStopsAnswering()
{
    loadExample();
    measure()->setSequence(0);
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    measure()->startMeasureSlot();
    QCOMPARE(measure()->measureState(), 1);
    // Created after the start, so it counts only the questions of the pause.
    QSignalSpy asked(measure(), &SpectrumBase::query);
    notices.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not stand still")));
    measure()->startMeasureSlot();
    QVERIFY(measure()->isPointsPollRunning());
    // Five equal replies 500 ms apart and as long again for the link: the
    // bound lies near five seconds.
    QTRY_VERIFY2_WITH_TIMEOUT(measure()->isResume(), "the pause never ended", 15000);
    QVERIFY(asked.count() >= 5);
    QCOMPARE(measure()->measureState(), 0);
    QVERIFY(!measure()->isPointsPollRunning());
    // Comparing the whole list also proves that the user is told once and not at each unanswered
    // poll.
    QCOMPARE(notices, QStringList(QStringLiteral("仪器未确认暂停")));
}

// Both entry points, the input slot and the plain setter, have to refuse 6: the sequence stays 3
// and nothing is sent. The valid 2 afterwards shows that the slot does send when it accepts a
// value.
void tst_EMIMeasure::sequenceAboveFiveIsIgnored()
{
    // Set before the spy exists, so a command it may send is not counted.
    measure()->setSequence(3);
    QSignalSpy sent(measure(), &SpectrumBase::send);
    measure()->sequenceInputSlot(6);
    measure()->setSequence(6);
    QCOMPARE(measure()->measSequence().type(), 3);
    QCOMPARE(sent.count(), 0);
    measure()->sequenceInputSlot(2);
    QCOMPARE(measure()->measSequence().type(), 2);
    QCOMPARE(emimeasureTexts(sent),
             QStringList{scpiEmiMeasureSequenceCmd(EMIMeasSequenceVariant(2u).name())});
    // Checks the spelling of the sequence on the wire independently of the builder used just
    // above.
    QVERIFY(emimeasureTexts(sent).first().endsWith(QLatin1String("SEQuence ScanSearchMeas")));
}

// Unlike the user's pause during a scan, a change of sequence ends the run inside the call: state
// and pause flag are checked without an event loop in between.
void tst_EMIMeasure::sequenceChangePausesARun()
{
    loadExample();
    measure()->setSequence(0);
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    measure()->startMeasureSlot();
    QVERIFY(!measure()->isResume());
    measure()->sequenceInputSlot(3);
    QVERIFY(measure()->isResume());
    QCOMPARE(measure()->measureState(), 0);
    QCOMPARE(measure()->measSequence().type(), 3);
}

// With one band, the end of a pass leads back to the same band, which needs no new set-up; only
// the scan count goes up. With two bands the wrap does change the band and takes one realtime
// pause.
void tst_EMIMeasure::scanOnlyContinuousOneBandWrapsWithoutSetUp()
{
    EmimeasurePauseCounter counter;
    EMIFreq *frequency = fixture->mode->emiFreq();
    frequency->setBands({band(150e3, 30e6)});
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    // Sequence and state are set directly instead of through startMeasureSlot(), so the stepping
    // can be tested without a project.
    measure()->setMeasSequence(0);
    measure()->setMeasureState(1);
    // Installed only after the bands were set, so preparing them is not counted.
    RealtimePauseGuard::setHandler(&counter);
    // Each call ends a pass: the band stays 0, completedScans() goes 1, 2, 3, and the state stays
    // 1 because a continuous scan has no last pass.
    for (int pass = 1; pass <= 3; ++pass) {
        measure()->nextFreqSweep();
        QCOMPARE(frequency->currentBand(), 0);
        QCOMPARE(measure()->scanConfig()->completedScans(), pass);
        QCOMPARE(measure()->measureState(), 1);
    }
    // No band was set up again.
    QCOMPARE(counter.pauses, 0);

    frequency->setBands({band(150e3, 30e6), band(30e6, 60e6)});
    // Band 1 is the last of two, so the next step wraps to 0. That is a real change of band, and
    // the count goes from 0 to 1.
    frequency->setCurrentBand(1);
    measure()->nextFreqSweep();
    QCOMPARE(frequency->currentBand(), 0);
    QCOMPARE(counter.pauses, 1);
}

// Two bands and a count of two take four steps: band 0 to 1, then a wrap to 0 with one scan
// completed, then to 1 again, then the end with two scans completed and state 0.
void tst_EMIMeasure::scanOnlySingleStopsAfterTheCount()
{
    EMIFreq *frequency = fixture->mode->emiFreq();
    frequency->setBands({band(150e3, 30e6), band(30e6, 60e6)});
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(1));
    fixture->mode->emiSweep()->setSingleCount(2);
    measure()->setMeasSequence(0);
    measure()->setMeasureState(1);
    frequency->setCurrentBand(0);
    measure()->nextFreqSweep();
    QCOMPARE(frequency->currentBand(), 1);
    measure()->nextFreqSweep();
    QCOMPARE(measure()->scanConfig()->completedScans(), 1);
    QCOMPARE(frequency->currentBand(), 0);
    QCOMPARE(measure()->measureState(), 1);
    measure()->nextFreqSweep();
    measure()->nextFreqSweep();
    QCOMPARE(measure()->scanConfig()->completedScans(), 2);
    QCOMPARE(measure()->measureState(), 0);
    // After the last pass there is no wrap: the band index is left at 2, one past the indices 0
    // and 1 of the two bands.
    QCOMPARE(frequency->currentBand(), 2);
}

// The same end of a single scan, but reached through a real start with the example project, so
// that the pause flag is covered along with the state.
void tst_EMIMeasure::scanOnlySingleRunEndsPaused()
{
    loadExample();
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(1));
    fixture->mode->emiSweep()->setSingleCount(1);
    measure()->setSequence(0);
    measure()->startMeasureSlot();
    EMIFreq *frequency = fixture->mode->emiFreq();
    const int bands = frequency->bandCount();
    // With a single band the loop could not show that the run keeps going between bands.
    QVERIFY(bands > 1);
    QCOMPARE(measure()->measureState(), 1);
    // One step per band makes up the single pass. The check before each step proves that no
    // earlier band ended the run; only the last step pauses it.
    for (int b = 0; b < bands; ++b) {
        QVERIFY(!measure()->isResume());
        measure()->nextFreqSweep();
    }
    QVERIFY(measure()->isResume());
    QCOMPARE(measure()->measureState(), 0);
}

// The QVERIFY calls in here return from this helper only, so a caller has to look at
// currentTestFailed() before it relies on the run being at the step.
void tst_EMIMeasure::bringRunTo(const QString &step)
{
    loadExample();
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    if (step == QLatin1String("final")) {
        // This sequence neither scans nor searches, so the signals have to be in the list before
        // the start; with an empty list there would be no level to wait for.
        measure()->setSequence(EMIMeasure::FinalOnlySequence);
        fillSignals(2);
        measure()->startMeasureSlot();
        QVERIFY(measure()->searchConfig()->isMeasuring());
        return;
    }
    // The pause step uses sequence 0, which only scans. The others need sequence 2, which passes
    // through scan, search, read-back and final measurement.
    measure()->setSequence(step == QLatin1String("pause") ? 0 : 2);
    measure()->startMeasureSlot();
    QCOMPARE(measure()->measureState(), 1);
    if (step == QLatin1String("pause")) {
        // The second call asks for a pause; without replies to the point query the poll stays
        // running, which is the state the caller wants.
        measure()->startMeasureSlot();
        QVERIFY(measure()->isPointsPollRunning());
        return;
    }
    QVERIFY(measure()->searchConfig()->isWaitingForScan());
    if (step == QLatin1String("scan"))
        return;
    // One step per band completes the pass the search waits for. The read-back is then reached
    // from the event loop, hence the timed wait.
    const int bands = fixture->mode->emiFreq()->bandCount();
    for (int b = 0; b < bands; ++b)
        measure()->nextFreqSweep();
    QTRY_VERIFY2_WITH_TIMEOUT(measure()->isWaitingForReadBack(),
                              "the wait for the signal list after the scan's pass", 5000);
}

// Covers four waits: the search for the scan, the read-back for the signal list, the final
// measurement for a level, and a pause for the trace to stand still. A new kind of wait in the
// measurement has to be added here, or the tests that expect no wait would miss it.
bool tst_EMIMeasure::anyStepWaits() const
{
    return measure()->searchConfig()->isWaitingForScan() || measure()->isWaitingForReadBack() ||
           measure()->searchConfig()->isMeasuring() || measure()->isPointsPollRunning();
}

// A run starts its first wait and returns: nothing else runs inside the
// start, and the run goes on from the event it waits for.
void tst_EMIMeasure::aRunReturnsBeforeItsFirstWait_data()
{
    // Each row names the sequence and what it waits for first. The sequences 2 and 3 begin with a
    // scan; 4 skips the scan and begins with the read-back.
    QTest::addColumn<int>("sequence");
    QTest::newRow("scan & search & meas: the scan") << 2;
    QTest::newRow("scan & search: the scan") << 3;
    QTest::newRow("search & meas: the read-back") << 4;
    QTest::newRow("final measurement: the first level") << int(EMIMeasure::FinalOnlySequence);
}

void tst_EMIMeasure::aRunReturnsBeforeItsFirstWait()
{
    QFETCH(int, sequence);
    loadExample();
    fixture->mode->emiSweep()->setScanMode(SweepModeVariant(0));
    // The sequences without a scan work on an existing list, so it is filled before the start for
    // all rows alike.
    fillSignals(2);
    measure()->setSequence(sequence);
    bool ranInside = false;
    // Queued before the start. If the start ran an event loop of its own, this timer would fire
    // inside it and set the flag too early.
    QTimer::singleShot(0, this, [&ranInside] { ranInside = true; });
    measure()->startMeasureSlot();
    QVERIFY2(!ranInside, "an event was handled inside the start of the run");
    QVERIFY(!measure()->isResume());
    QVERIFY(anyStepWaits());
    QTRY_VERIFY2_WITH_TIMEOUT(ranInside, "the event after the start", 5000);
    // Pausing through the setter has to clear the pending wait as well, whichever of the four the
    // row had reached.
    measure()->setResume(true);
    QVERIFY(!anyStepWaits());
}

// The step names are those bringRunTo() understands. QTest stores a plain character literal as a
// QString, so the rows fit the column type.
void tst_EMIMeasure::lostLinkEndsEachStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("the scan") << "scan";
    QTest::newRow("the read-back") << "read-back";
    QTest::newRow("the final measurement") << "final";
    QTest::newRow("a pause during the scan") << "pause";
}

// Whatever a run waits for never comes once the link is gone: the run ends
// at once, says why, and sends nothing over the dead link.
void tst_EMIMeasure::lostLinkEndsEachStep()
{
    QFETCH(QString, step);
    bringRunTo(step);
    // The helper's failed check does not stop this function, and the checks below would only
    // report follow-up errors.
    if (QTest::currentTestFailed())
        return;
    notices.clear();
    // The spies start after the run has reached its step, so they count only what the loss of the
    // link causes.
    QSignalSpy sent(measure(), &SpectrumBase::send);
    QSignalSpy asked(measure(), &SpectrumBase::query);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("link was lost")));
    fixture->mode->linkLost();
    // Checked straight after linkLost() without an event loop: the run must end inside the call,
    // not at some later timeout.
    QVERIFY(measure()->isResume());
    QCOMPARE(measure()->measureState(), 0);
    QVERIFY(!anyStepWaits());
    QCOMPARE(notices, QStringList(QStringLiteral("与设备断开连接")));
    QCOMPARE(sent.count(), 0);
    QCOMPARE(asked.count(), 0);
    // An answer that was still on its way continues nothing.
    measure()->onReceived(Content{0x5049, 0, QStringLiteral("0")});
    QVERIFY(!anyStepWaits());
    QVERIFY(measure()->isResume());
}

// A user's stop is tried at the same four steps as a lost link.
void tst_EMIMeasure::stopEndsEachStep_data()
{
    lostLinkEndsEachStep_data();
}

// The user's pause ends the step the run is in; the event it waited for,
// coming afterwards, continues nothing.
void tst_EMIMeasure::stopEndsEachStep()
{
    QFETCH(QString, step);
    bringRunTo(step);
    if (QTest::currentTestFailed())
        return;
    // The instrument's trace stands at 601 points.
    connect(measure(), &SpectrumBase::query, this, [this](const Content &q) {
        if (q.code == 0x1904)
            QTimer::singleShot(0, measure(), [this] {
                measure()->onReceived(Content{0x1904, 0, QStringLiteral("601")});
            });
    });
    // For the pause step bringRunTo() has asked for the pause already; a further call of the
    // toggling slot is left out there.
    if (step != QLatin1String("pause"))
        measure()->startMeasureSlot();
    QTRY_VERIFY2_WITH_TIMEOUT(measure()->isResume(), "the end of the pause", 15000);
    QCOMPARE(measure()->measureState(), 0);
    QVERIFY(!anyStepWaits());
    // Created after the pause has ended, so the questions of its own poll do not count.
    QSignalSpy asked(measure(), &SpectrumBase::query);
    const int bands = fixture->mode->emiFreq()->bandCount();
    // One step more than there are bands: a full pass plus the step that would wrap or finish it.
    // None may wake the ended run.
    for (int b = 0; b < bands + 1; ++b)
        measure()->nextFreqSweep();
    // The late signal count and then a late peak level stand for the events the read-back and the
    // final measurement were waiting for.
    measure()->onReceived(Content{0x5049, 0, QStringLiteral("0")});
    fixture->mode->readPeakValue(EmiDetector::Peak, -40.0);
    QVERIFY(!anyStepWaits());
    QVERIFY(measure()->isResume());
    QCOMPARE(asked.count(), 0);
}

// A scan that never completed leaves nothing to search: the run ends, and
// the instrument, which runs the sequence too, is paused with it.
void tst_EMIMeasure::aSearchGivenUpPausesTheInstrument()
{
    bringRunTo(QStringLiteral("scan"));
    if (QTest::currentTestFailed())
        return;
    QSignalSpy sent(measure(), &SpectrumBase::send);
    QSignalSpy asked(measure(), &SpectrumBase::query);
    // The signal is emitted from outside to play a search that gave up, with false for no result.
    // This avoids waiting for the search to give up by itself.
    emit measure()->searchConfig()->searchEnded(false);
    QVERIFY(measure()->isResume());
    QVERIFY(!anyStepWaits());
    QCOMPARE(emimeasureTexts(sent), QStringList(scpiEmiMeasureStartCmd(QStringLiteral("OFF"))));
    QCOMPARE(asked.count(), 0);
}

// Both rows must end the run by themselves; they differ in what ends the read-back and whether the
// user hears of it.
void tst_EMIMeasure::finalMeasurementWaitsForTheSignalList_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("the list comes back") << true;
    QTest::newRow("the instrument is silent") << false;
}

// The final measurement begins once the instrument's list is back, or at
// the read-back's bound, which the user is told of.
void tst_EMIMeasure::finalMeasurementWaitsForTheSignalList()
{
    QFETCH(bool, answered);
    // Shortened to 300 ms so that the silent row ends quickly. It has to be set before the run
    // reaches the read-back, as the wait begins inside bringRunTo().
    measure()->setReadBackBoundMs(300);
    bringRunTo(QStringLiteral("read-back"));
    if (QTest::currentTestFailed())
        return;
    notices.clear();
    QVERIFY(!measure()->searchConfig()->isMeasuring());
    if (answered) {
        // A count of zero is a complete answer: no entries have to be asked for, so the read-back
        // is over with this one reply.
        measure()->onReceived(Content{0x5049, 0, QStringLiteral("0")});
    } else {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("signal list did not come back")));
    }
    // No signal was found on the empty traces: the final measurement ends
    // as soon as it begins, and so does the run.
    QTRY_VERIFY2_WITH_TIMEOUT(measure()->isResume(), "the end of the run after the read-back",
                              10000);
    // The notice belongs to the silent row alone; an answered read-back adds nothing to the list.
    QCOMPARE(notices, answered ? QStringList() : QStringList(QStringLiteral("仪器未返回信号列表")));
}

// With nothing running there is no measurement to end, so losing the link must not raise the
// notice that an interrupted run gets.
void tst_EMIMeasure::lostLinkWhilePausedSaysNothing()
{
    loadExample();
    notices.clear();
    fixture->mode->linkLost();
    QVERIFY(measure()->isResume());
    QCOMPARE(notices, QStringList());
}

// --- signal-list read-back ----------------------------------------------------------

// The PC's list, four signals: the instrument's answers update the first
// entries and cut the list to its count.
void tst_EMIMeasure::fillSignals(int n)
{
    for (int i = 0; i < n; ++i) {
        EMIPeakSignal signal(fixture->mode->spectrumData());
        signal.setFrequency(100e6 + i * 1e6);
        measure()->searchConfig()->addSignal(signal);
    }
    QCOMPARE(measure()->searchConfig()->signalList()->size(), n);
}

// The read-back has two stages: first the count, then the frequency and trace index of each entry.
// The list is rebuilt in one go when all answers are in, so the four signals stay untouched until
// the sixth answer.
void tst_EMIMeasure::signalCountAsksForEveryEntry()
{
    loadExample();
    fillSignals(4);
    EMISearchConfig *search = measure()->searchConfig();
    QSignalSpy rebuilt(search, &EMISearchConfig::updateTable);
    QSignalSpy asked(measure(), &SpectrumBase::query);
    measure()->readSignalList();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).value<Content>().code, quint64(0x5049));
    asked.clear();
    // The line end shows that blanks around the number do not spoil the count.
    measure()->onReceived(Content{0x5049, 0, QStringLiteral("3\n")});
    QCOMPARE(asked.count(), 6);
    // A count of 3 gives 3 × 2 = 6 questions, channels counted from 1. For i = 4 and 5, i / 2 + 1
    // is 3: first the frequency 0x504C, then the trace index 0x504B of entry 3.
    for (int i = 0; i < 6; ++i) {
        const Content q = asked.at(i).at(0).value<Content>();
        QCOMPARE(int(q.channel), i / 2 + 1);
        QCOMPARE(q.code, quint64(i % 2 == 0 ? 0x504C : 0x504B));
        QCOMPARE(q.text, scpiEmiSignalListQueryCmd(q.code, i / 2 + 1));
    }
    const double freqs[] = {1e6, 2e6, 3e6};
    // Five of the six answers are given; the trace index of entry 3 is held back.
    for (int e = 1; e <= 3; ++e) {
        measure()->onReceived(Content{0x504C, quint16(e), QString::number(freqs[e - 1])});
        if (e < 3)
            measure()->onReceived(Content{0x504B, quint16(e), QStringLiteral("1")});
    }
    // Still one trace index missing.
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(search->signalList()->size(), 4);
    measure()->onReceived(Content{0x504B, 3, QStringLiteral("2")});
    QCOMPARE(rebuilt.count(), 1);
    // Cut from four to the instrument's three. Index 2 of the list is channel 3, whose trace
    // answer was 2.
    QCOMPARE(search->signalList()->size(), 3);
    QCOMPARE(search->signalList()->at(2).traceNumber, 2);
    // Late answers after the rebuild change nothing.
    measure()->onReceived(Content{0x504B, 3, QStringLiteral("1")});
    QCOMPARE(rebuilt.count(), 1);
}

// Completion depends on which answers came, not on how many. Two entries need four answers, and
// four do arrive here, but one of them repeats the frequency of entry 1.
void tst_EMIMeasure::secondXAnswerIsNotCounted()
{
    loadExample();
    fillSignals(2);
    EMISearchConfig *search = measure()->searchConfig();
    QSignalSpy rebuilt(search, &EMISearchConfig::updateTable);
    measure()->readSignalList();
    measure()->onReceived(Content{0x5049, 0, QStringLiteral("2")});
    measure()->onReceived(Content{0x504C, 1, QStringLiteral("1e6")});
    measure()->onReceived(Content{0x504C, 1, QStringLiteral("1.5e6")});
    measure()->onReceived(Content{0x504B, 1, QStringLiteral("1")});
    measure()->onReceived(Content{0x504B, 2, QStringLiteral("1")});
    // Channel 2's X is missing: the second answer for 1 did not count.
    QCOMPARE(rebuilt.count(), 0);
    // Out-of-range channels and answers that are no number count neither.
    measure()->onReceived(Content{0x504C, 3, QStringLiteral("3e6")});
    measure()->onReceived(Content{0x504C, 0, QStringLiteral("3e6")});
    measure()->onReceived(Content{0x504C, 2, QStringLiteral("x")});
    QCOMPARE(rebuilt.count(), 0);
    // The one answer still missing; it completes the set and triggers the rebuild.
    measure()->onReceived(Content{0x504C, 2, QStringLiteral("2e6")});
    QCOMPARE(rebuilt.count(), 1);
}

// Zero does not empty the PC's list. The only question recorded is the count itself; no entries
// are asked for.
void tst_EMIMeasure::signalCountZeroKeepsTheList()
{
    loadExample();
    EMISearchConfig *search = measure()->searchConfig();
    fillSignals(1);
    const int before = search->signalList()->size();
    QVERIFY(before > 0);
    QSignalSpy asked(measure(), &SpectrumBase::query);
    measure()->readSignalList();
    measure()->onReceived(Content{0x5049, 0, QStringLiteral("0")});
    QCOMPARE(asked.count(), 1);
    QCOMPARE(search->signalList()->size(), before);
}

// The count decides how many questions go out, so one that cannot be true must be dropped before
// the questions are built.
void tst_EMIMeasure::bogusSignalCountIsIgnored_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("int max") << QStringLiteral("2147483647");
    QTest::newRow("negative") << QStringLiteral("-1");
    // A marker, not a reply: the limit depends on the loaded project, so the test replaces it with
    // the limit plus one.
    QTest::newRow("one above the segments' peaks") << QStringLiteral("above");
    QTest::newRow("no number") << QStringLiteral("abc");
}

void tst_EMIMeasure::bogusSignalCountIsIgnored()
{
    QFETCH(QString, reply);
    loadExample();
    const int most = measure()->maxDeviceSignals();
    QVERIFY(most > 0 && most <= 2000);
    if (reply == QLatin1String("above"))
        reply = QString::number(most + 1);
    QSignalSpy asked(measure(), &SpectrumBase::query);
    measure()->readSignalList();
    // A count outside the range has to be logged; for a reply that is no number this warning is
    // not expected.
    if (reply != QLatin1String("abc"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("signal count")));
    measure()->onReceived(Content{0x5049, 0, reply});
    // One question, the count itself: the refused reply led to none about entries.
    QCOMPARE(asked.count(), 1);
    // The largest count the segments allow is taken.
    asked.clear();
    // The refused reply did not end the read-back: a valid count is still taken afterwards. The
    // limit itself is allowed and gives two questions per entry.
    measure()->onReceived(Content{0x5049, 0, QString::number(most)});
    QCOMPARE(asked.count(), 2 * most);
}

// --- the instrument's project --------------------------------------------------------

void tst_EMIMeasure::reportedProjectLoadsFromTheProgramFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/EMI");
    QVERIFY(QDir().mkpath(folder));
    // The process id keeps test programs running side by side from using the same file.
    const QString name =
        QStringLiteral("tst_emimeasure_%1.prj").arg(QCoreApplication::applicationPid());
    const QString path = folder + QLatin1Char('/') + name;
    // QFile::copy() does not overwrite, so a file left by an earlier run with the same id has to
    // go first.
    QFile::remove(path);
    QVERIFY(QFile::copy(exampleProjectPath(), path));
    fixture->mode->applyDeviceValue(0x500F, name, 0);
    EMITestStandard *loaded = fixture->mode->standardProvider()->standard();
    QVERIFY(loaded);
    // Canonical paths are compared because the two may be written differently, for instance
    // through a symbolic link. They can be resolved only while the file exists, so it is removed
    // afterwards.
    QCOMPARE(QFileInfo(loaded->path()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QFile::remove(path);
}

// The absolute row names a project that does exist, so a refusal there cannot come from a missing
// file. Empty and blank replies mean that no project is loaded and must pass without a warning.
void tst_EMIMeasure::reportedProjectOutsideTheFolderIsRefused_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("warned");
    QTest::newRow("parent folder") << QStringLiteral("../x.prj") << true;
    QTest::newRow("absolute") << exampleProjectPath() << true;
    QTest::newRow("backslash") << QStringLiteral("..\\x.prj") << true;
    QTest::newRow("empty: no project") << QString() << false;
    QTest::newRow("blank: no project") << QStringLiteral("  \n") << false;
}

void tst_EMIMeasure::reportedProjectOutsideTheFolderIsRefused()
{
    QFETCH(QString, reply);
    QFETCH(bool, warned);
    // A project the parent folder holds, which a joined "../" would reach.
    const QString outside = QCoreApplication::applicationDirPath() + QStringLiteral("/x.prj");
    // The copy is made only where no such file exists, and only a copy made here is removed, so a
    // file that was there before is kept.
    const bool madeOutside = !QFile::exists(outside) && QFile::copy(exampleProjectPath(), outside);
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a plain file")));
    fixture->mode->applyDeviceValue(0x500F, reply, 0);
    if (madeOutside)
        QFile::remove(outside);
    QVERIFY(!fixture->mode->standardProvider()->standard());
    // The refusal shows in the log only; a reply the user did not ask for raises no notice.
    QVERIFY(notices.isEmpty());
}

// The name becomes part of a command line. A semicolon or line break would end the command and
// begin another, and a quote would end the string argument.
void tst_EMIMeasure::unsafeProjectNameIsNotSent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sent");
    QTest::newRow("plain") << QStringLiteral("Example.prj") << true;
    QTest::newRow("semicolon") << QStringLiteral("a.prj;*RST") << false;
    QTest::newRow("line break") << QStringLiteral("a.prj\n*RST") << false;
    QTest::newRow("quote") << QStringLiteral("a\".prj") << false;
    // A hex escape takes in all hex digits that follow it; it ends here because a full stop is
    // none.
    QTest::newRow("control") << QStringLiteral("a\x01.prj") << false;
}

void tst_EMIMeasure::unsafeProjectNameIsNotSent()
{
    QFETCH(QString, name);
    QFETCH(bool, sent);
    QSignalSpy spy(measure(), &SpectrumBase::send);
    measure()->sendProjectName(name);
    // Each name is either sent or reported to the user, and not both: the notice list is empty
    // exactly when a command went out.
    QCOMPARE(spy.count(), sent ? 1 : 0);
    QCOMPARE(notices.isEmpty(), sent);
    if (sent)
        QCOMPARE(emimeasureTexts(spy).first(), scpiEmiLoadCisprFileCmd(name));
}

// --- settings read back ------------------------------------------------------------

void tst_EMIMeasure::deviceValuesAreApplied()
{
    loadExample();
    EMIMeasure *m = measure();
    EMITestStandardProvider *provider = fixture->mode->standardProvider();
    EMISearchConfig *search = m->searchConfig();

    m->applyDeviceValue(0x5015, QStringLiteral("SearchMeas"), 0);
    QCOMPARE(m->measSequence().type(), 4);
    m->applyDeviceValue(0x5015, QStringLiteral("Nothing"), 0);
    QCOMPARE(m->measSequence().type(), 4);

    m->applyDeviceValue(0x501B, QStringLiteral("OFF"), 2);
    QVERIFY(!m->meterConfig()->meters().at(1)->on().isOn());
    m->applyDeviceValue(0x501B, QStringLiteral("OFF"), 9);
    m->applyDeviceValue(0x501D, QStringLiteral("RMS"), 1);
    QCOMPARE(m->meterConfig()->meters().at(0)->detector(), 2);
    m->applyDeviceValue(0x501F, QStringLiteral("ON"), 3);
    QVERIFY(m->meterConfig()->meters().at(2)->limitOn().isOn());

    m->applyDeviceValue(0x5029, QStringLiteral("MarkerSignal"), 0);
    QCOMPARE(search->measSignal().type(), 2);
    // This switch is answered with a digit, while the meters' switches above were answered with
    // OFF and ON.
    m->applyDeviceValue(0x502B, QStringLiteral("0"), 2);
    QVERIFY(!search->measDetectSwitch(1).isOn());
    m->applyDeviceValue(0x502B, QStringLiteral("0"), 4);
    // Dwell times arrive in ms and are stored a million times larger: 20 becomes 20e6.
    m->applyDeviceValue(0x502D, QStringLiteral("20"), 1);
    QCOMPARE(search->measDetectDwellTime(0).toDouble(), 20e6);
    m->applyDeviceValue(0x5036, QStringLiteral("MeasTime"), 0);
    QCOMPARE(search->sortType().type(), 7);

    // Frequencies arrive and are stored in Hz, without scaling.
    m->applyDeviceValue(0x503E, QStringLiteral("200000"), 1);
    QCOMPARE(provider->sectionStart(0).toDouble(), 200e3);
    m->applyDeviceValue(0x5040, QStringLiteral("2.5e7"), 1);
    QCOMPARE(provider->sectionStop(0).toDouble(), 25e6);
    m->applyDeviceValue(0x5048, QStringLiteral("7"), 2);
    QCOMPARE(provider->peakNumber(1), 7);
    m->applyDeviceValue(0x5046, QStringLiteral("3"), 2);
    QCOMPARE(provider->peakOffset(1).toDouble(), 3.0);
    m->applyDeviceValue(0x503A, QStringLiteral("12"), 3);
    QCOMPARE(provider->sectionDwellTime(2).toDouble(), 12e6);
    // Out of the segments and not a number: nothing changes.
    m->applyDeviceValue(0x5048, QStringLiteral("7"), 40);
    m->applyDeviceValue(0x5048, QStringLiteral("x"), 1);
    // Only segment 1 is looked at: its peak count must not have picked up the 7 meant for other
    // channels.
    QVERIFY(provider->peakNumber(0) != 7);
}

void tst_EMIMeasure::repliesOutsideTheLimitsAreRefused_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("applied");

    // Dwell times are kept to 1 to 1000 ms by their editors.
    QTest::newRow("detector dwell 0.5 ms") << quint64(0x502D) << 1 << "0.5" << false;
    QTest::newRow("detector dwell 1e12 ms") << quint64(0x502D) << 1 << "1e12" << false;
    QTest::newRow("detector dwell inf") << quint64(0x502D) << 1 << "inf" << false;
    QTest::newRow("detector dwell 1 ms") << quint64(0x502D) << 1 << "1" << true;
    QTest::newRow("segment dwell -1e308 ms") << quint64(0x503A) << 1 << "-1e308" << false;
    QTest::newRow("segment dwell 1000 ms") << quint64(0x503A) << 1 << "1000" << true;
    QTest::newRow("meter dwell 2000 ms") << quint64(0x5003) << 0 << "2000" << false;
    QTest::newRow("meter dwell 0 ms") << quint64(0x5003) << 0 << "0" << false;
    QTest::newRow("meter dwell 250 ms") << quint64(0x5003) << 0 << "250" << true;
    // Frequencies within the device's.
    QTest::newRow("segment start -1e308 Hz") << quint64(0x503E) << 1 << "-1e308" << false;
    QTest::newRow("segment stop 1e308 Hz") << quint64(0x5040) << 1 << "1e308" << false;
    QTest::newRow("segment stop nan") << quint64(0x5040) << 1 << "nan" << false;
    QTest::newRow("meter frequency -5 Hz") << quint64(0x5001) << 0 << "-5" << false;
    QTest::newRow("meter frequency 1e308 Hz") << quint64(0x5001) << 0 << "1e308" << false;
    QTest::newRow("meter frequency 30 MHz") << quint64(0x5001) << 0 << "3e7" << true;
    // Peak search: threshold -180 to 100 dBm, offset from 0, 1 to 20 peaks.
    QTest::newRow("threshold 1e308") << quint64(0x5044) << 1 << "1e308" << false;
    QTest::newRow("offset -3 dB") << quint64(0x5046) << 2 << "-3" << false;
    QTest::newRow("peak count 2147483647") << quint64(0x5048) << 2 << "2147483647" << false;
    QTest::newRow("peak count -5") << quint64(0x5048) << 2 << "-5" << false;
    QTest::newRow("peak count 7.5") << quint64(0x5048) << 2 << "7.5" << false;
    QTest::newRow("peak count 20") << quint64(0x5048) << 2 << "20" << true;
    QTest::newRow("RBW step 0") << quint64(0x503C) << 1 << "0" << false;
    QTest::newRow("meter limit inf") << quint64(0x5021) << 1 << "inf" << false;
}

// A reply outside the limits the editors and the device keep a value in is
// refused and logged, as one that does not read; one inside is taken.
void tst_EMIMeasure::repliesOutsideTheLimitsAreRefused()
{
    QFETCH(quint64, code);
    QFETCH(int, channel);
    QFETCH(QString, reply);
    QFETCH(bool, applied);

    loadExample();
    EMITestStandardProvider *provider = fixture->mode->standardProvider();
    EMISearchConfig *search = measure()->searchConfig();
    // Rows with channel 0 give -1 here; their codes 0x5003 and 0x5001 address a single value and
    // do not use the index.
    const int k = channel - 1;
    // The value the reply addresses, in the unit the reply is read in.
    auto value = [&]() -> double {
        switch (code) {
        case 0x502D:
            return search->measDetectDwellTime(k).toDouble() / 1e6;
        case 0x503A:
            return provider->sectionDwellTime(k).toDouble() / 1e6;
        case 0x5003:
            return fixture->mode->emiSweep()->meterDwellTime().toDouble() / 1e6;
        case 0x503E:
            return provider->sectionStart(k).toDouble();
        case 0x5040:
            return provider->sectionStop(k).toDouble();
        case 0x5001:
            return fixture->mode->emiFreq()->meterFreq().toDouble();
        case 0x5044:
            return provider->peakThreshold(k).toDouble();
        case 0x5046:
            return provider->peakOffset(k).toDouble();
        case 0x5048:
            return provider->peakNumber(k);
        case 0x503C:
            return provider->sectionRbwStep(k);
        default:
            return measure()->meterConfig()->meters().at(k)->limitValue().toDouble();
        }
    };
    // Read before the reply goes in: a refused reply must leave exactly this value, not a clamped
    // one.
    const double before = value();
    if (!applied)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reply refused")));
    fixture->mode->applyDeviceValue(code, reply, quint16(channel));
    if (applied)
        QCOMPARE(value(), reply.toDouble());
    else
        QCOMPARE(value(), before);
}

// --- preset part ---------------------------------------------------------------------

void tst_EMIMeasure::restoreStateSendsTheSequenceAndLoadsTheProject()
{
    loadExample();
    measure()->setSequence(2);
    // saveState() gets only a bare pointer and no size, so the buffer has to be large enough for
    // the whole part beforehand.
    QByteArray part(userParamBlockSize, '\0');
    measure()->saveState(part.data());
    measure()->reset();
    QVERIFY(!fixture->mode->standardProvider()->standard());
    QCOMPARE(measure()->measSequence().type(), 0);

    // Created after the reset, so the first recorded command is the first one of the restore.
    QSignalSpy sent(measure(), &SpectrumBase::send);
    measure()->restoreState(part.constData());
    QCOMPARE(measure()->measSequence().type(), 2);
    const QStringList commands = emimeasureTexts(sent);
    QVERIFY(!commands.isEmpty());
    // The sequence goes out first, before the configurations' commands.
    QCOMPARE(commands.first(), scpiEmiMeasureSequenceCmd(EMIMeasSequenceVariant(2u).name()));
    QVERIFY(fixture->mode->standardProvider()->standard());
    QCOMPARE(QFileInfo(fixture->mode->standardProvider()->standard()->path()).fileName(),
             QFileInfo(exampleProjectPath()).fileName());
    // Restoring brings back the settings but does not start a run.
    QVERIFY(measure()->isResume());
}

// Puts something into each thing the reset has to clear: a project, a sequence, a running state
// and an antenna point.
void tst_EMIMeasure::resetDropsStandardsAndPauses()
{
    loadExample();
    measure()->setSequence(4);
    measure()->setMeasureState(2);
    auto *line = static_cast<LimitMarkerBase *>(measure()->antennaLine());
    line->appendPoint(LimitMarkerBase::makePoint(1e6, 3));
    measure()->reset();
    QVERIFY(!fixture->mode->standardProvider()->standard());
    // Dropping the standard from the provider is not enough; it must also leave the static
    // registry, which is shared beyond this mode.
    QVERIFY(!EMITestStandard::registered(exampleProjectPath()));
    QVERIFY(measure()->isResume());
    QCOMPARE(measure()->measureState(), 0);
    QCOMPARE(measure()->measSequence().type(), 0);
    QVERIFY(line->isEmpty());
}

// --- antenna factors --------------------------------------------------------------------

void tst_EMIMeasure::antennaReplyGivesPoints()
{
    AntennaeInfo *antenna = measure()->antennaeInfo();
    QSignalSpy table(antenna, &AntennaeInfo::updateTable);
    antenna->applyGainParameters(QStringLiteral("#9000000025150000 20.5,30000000 1.25"));
    const QVector<LimitPoint> points = antenna->antennaeLine()->points();
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).frequency, 150e3);
    QCOMPARE(points.at(0).level, 20.5);
    QCOMPARE(points.at(1).frequency, 30e6);
    QCOMPARE(points.at(1).level, 1.25);
    QCOMPARE(table.count(), 1);
    QVERIFY(notices.contains(QStringLiteral("加载天线成功")));
}

// The blank after the comma and the line end are part of the block, so the length is 25 + 2 = 27.
void tst_EMIMeasure::antennaReplyWithBlanksAroundPairs()
{
    AntennaeInfo *antenna = measure()->antennaeInfo();
    antenna->applyGainParameters(QStringLiteral("#9000000027150000 20.5, 30000000 1.25\n"));
    const QVector<LimitPoint> points = antenna->antennaeLine()->points();
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(1).frequency, 30e6);
    QCOMPARE(points.at(1).level, 1.25);
}

void tst_EMIMeasure::unusableAntennaReplyKeepsTheTable_data()
{
    QTest::addColumn<QString>("reply");
    // Builds a header that matches its text, so rows made with it can fail only on their content.
    // The text is added after arg() has filled the header, so the substitution does not touch it.
    const auto block = [](const QString &text) {
        return QStringLiteral("#9%1").arg(text.size(), 9, 10, QLatin1Char('0')) + text;
    };
    QTest::newRow("empty") << QString();
    QTest::newRow("garbage") << QStringLiteral("hello, world and more text");
    QTest::newRow("no header") << QStringLiteral("150000 20.5,30000000 1.25,60000000 3");
    QTest::newRow("other header") << QStringLiteral("#8000000025150000 20.5,30000000 1.25");
    QTest::newRow("length not digits") << QStringLiteral("#9000x00025150000 20.5,30000000 1.25");
    // The header promises 40 characters and 25 follow; the row below promises 12 and also has 25.
    // The length must match in both directions.
    QTest::newRow("cut short") << QStringLiteral("#9000000040150000 20.5,30000000 1.25");
    QTest::newRow("more than its length") << QStringLiteral("#9000000012150000 20.5,30000000 1.25");
    QTest::newRow("empty block") << QStringLiteral("#9000000000");
    QTest::newRow("nan gain") << block(QStringLiteral("150000 20.5,30000000 nan"));
    QTest::newRow("inf frequency") << block(QStringLiteral("inf 20.5,30000000 1.25"));
    QTest::newRow("second pair garbage") << block(QStringLiteral("150000 20.5,abc 1.25"));
    QTest::newRow("three numbers") << block(QStringLiteral("150000 20.5 7,30000000 1.25"));
    QTest::newRow("trailing comma") << block(QStringLiteral("150000 20.5,"));
}

// A reply the table cannot be taken from changes nothing and says so.
void tst_EMIMeasure::unusableAntennaReplyKeepsTheTable()
{
    QFETCH(QString, reply);
    AntennaeInfo *antenna = measure()->antennaeInfo();
    antenna->applyGainParameters(QStringLiteral("#9000000025150000 20.5,30000000 1.25"));
    const QVector<LimitPoint> before = antenna->antennaeLine()->points();
    QCOMPARE(before.size(), 2);
    notices.clear();
    QSignalSpy table(antenna, &AntennaeInfo::updateTable);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    antenna->applyGainParameters(reply);
    const QVector<LimitPoint> after = antenna->antennaeLine()->points();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i).frequency, before.at(i).frequency);
        QCOMPARE(after.at(i).level, before.at(i).level);
    }
    QCOMPARE(table.count(), 0);
    QCOMPARE(notices, QStringList(QStringLiteral("天线表数据无效，保留原表")));
}

namespace {

// A gain block of `count` pairs, 1 kHz apart from 1 MHz; `last` replaces the
// final pair.
QString antennaBlockOf(int count, const QString &last = QString())
{
    QStringList pairs;
    for (int i = 0; i < count; ++i)
        pairs << QStringLiteral("%1 %2").arg(1e6 + i * 1e3).arg(i % 50);
    // Replaces instead of appending, so the number of pairs stays at count.
    if (!last.isEmpty())
        pairs.last() = last;
    const QString text = pairs.join(QLatin1Char(','));
    return QStringLiteral("#9%1").arg(text.size(), 9, 10, QLatin1Char('0')) + text;
}

} // namespace

// The upper limit itself is accepted. The last frequency, 1 MHz + 99 kHz, proves that all hundred
// points were kept and none cut off the end.
void tst_EMIMeasure::antennaReplyOfTheInstrumentsHundredPointsIsTakenWhole()
{
    AntennaeInfo *antenna = measure()->antennaeInfo();
    antenna->applyGainParameters(antennaBlockOf(AntennaeInfo::maxPoints));
    QCOMPARE(antenna->antennaeLine()->pointCount(), AntennaeInfo::maxPoints);
    QCOMPARE(antenna->antennaeLine()->points().last().frequency, 1e6 + 99e3);
    QCOMPARE(notices, QStringList(QStringLiteral("加载天线成功")));
    // The preset image's one line record takes them all.
    QByteArray part(userParamBlockSize, '\0');
    measure()->saveState(part.data());
}

// Rows that are too long and rows out of range carry different notices, which shows which check
// refused them. 101 points is one above the limit; 121 dB and -0.01 dB lie just outside 0 to 120
// dB.
void tst_EMIMeasure::antennaReplyTheInstrumentCannotHoldIsRefusedWhole_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("notice");
    const QString tooLong = QStringLiteral("超过最大点数");
    QTest::newRow("101 points") << antennaBlockOf(101) << tooLong;
    QTest::newRow("100,000 points") << antennaBlockOf(100000) << tooLong;
    // Refused by its length before its pairs are read: the garbage at the
    // end is never reached.
    QTest::newRow("100,000 points, the last garbled")
        << antennaBlockOf(100000, QStringLiteral("abc def")) << tooLong;
    // Held to the ranges the editor keeps and a saved preset is judged by.
    const QString outside = QStringLiteral("天线表数值超出范围（增益 0 至 120 dB），保留原表");
    QTest::newRow("gain 1e300") << antennaBlockOf(3, QStringLiteral("5000000 1e300")) << outside;
    QTest::newRow("gain -500 dB") << antennaBlockOf(3, QStringLiteral("5000000 -500")) << outside;
    QTest::newRow("gain 121 dB") << antennaBlockOf(3, QStringLiteral("5000000 121")) << outside;
    QTest::newRow("gain just below 0 dB")
        << antennaBlockOf(3, QStringLiteral("5000000 -0.01")) << outside;
    QTest::newRow("frequency 1e300") << antennaBlockOf(3, QStringLiteral("1e300 20")) << outside;
    QTest::newRow("frequency 9.91E37")
        << antennaBlockOf(3, QStringLiteral("9.91E37 20")) << outside;
    QTest::newRow("frequency -1 Hz") << antennaBlockOf(3, QStringLiteral("-1 20")) << outside;
    // The count is allowed and 99 pairs are good, yet one bad gain at the end must refuse the
    // table as a whole, not shorten it.
    QTest::newRow("hundred points, the last at 121 dB")
        << antennaBlockOf(AntennaeInfo::maxPoints, QStringLiteral("5000000 121")) << outside;
}

// A table the instrument cannot hold, or with a point outside the ranges,
// is refused whole, which the user is told, and the table before stays.
void tst_EMIMeasure::antennaReplyTheInstrumentCannotHoldIsRefusedWhole()
{
    QFETCH(QString, reply);
    QFETCH(QString, notice);
    AntennaeInfo *antenna = measure()->antennaeInfo();
    antenna->applyGainParameters(QStringLiteral("#9000000025150000 20.5,30000000 1.25"));
    notices.clear();
    QSignalSpy table(antenna, &AntennaeInfo::updateTable);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    antenna->applyGainParameters(reply);
    // The two points loaded at the beginning are still there, so nothing of the refused reply was
    // stored before it was judged.
    QCOMPARE(antenna->antennaeLine()->pointCount(), 2);
    QCOMPARE(antenna->antennaeLine()->points().first().level, 20.5);
    QCOMPARE(antenna->antennaeLine()->points().last().frequency, 30e6);
    QCOMPARE(table.count(), 0);
    QCOMPARE(notices, QStringList(notice));
}

// Names are split at commas and kept when they end in .ant in lower case; b.txt and d.ANT are
// dropped. The second call replaces the first list, and the blank after its comma stays part of
// the name.
void tst_EMIMeasure::antennaFileListKeepsAntFiles()
{
    AntennaeInfo *antenna = measure()->antennaeInfo();
    antenna->setFileList(QStringLiteral("a.ant,b.txt,c.ant,d.ANT"));
    QCOMPARE(antenna->antennaeFileList(),
             (QStringList{QStringLiteral("a.ant"), QStringLiteral("c.ant")}));
    antenna->setFileList(QStringLiteral("a.ant, c.ant"));
    QCOMPARE(antenna->antennaeFileList(),
             (QStringList{QStringLiteral("a.ant"), QStringLiteral(" c.ant")}));
}

// The first column picks the editor, frequency or gain. An edit by the user is clamped to the
// nearest limit, unlike an instrument's table, which is refused. The argument column is the
// clamped value as the command writes it.
void tst_EMIMeasure::antennaEditsAreClamped_data()
{
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("argument");
    QTest::newRow("5 GHz") << true << QStringLiteral("5e9") << 3.2e9
                           << QStringLiteral("3200000000.0");
    QTest::newRow("150 dB") << false << QStringLiteral("150") << 120.0
                            << QStringLiteral("120.00 dB");
    QTest::newRow("-3 dB") << false << QStringLiteral("-3") << 0.0 << QStringLiteral("0.00 dB");
}

void tst_EMIMeasure::antennaEditsAreClamped()
{
    QFETCH(bool, frequency);
    QFETCH(QString, input);
    QFETCH(double, stored);
    QFETCH(QString, argument);
    AntennaeInfo *antenna = measure()->antennaeInfo();
    LimitMarkerBase *line = antenna->antennaeLine();
    // No point is selected by hand: the edit goes to the one just appended, which is row 1 in the
    // command.
    line->appendPoint(LimitMarkerBase::makePoint(1e6, 10));
    QSignalSpy sent(antenna, &SpectrumBase::send);
    if (frequency)
        antenna->antennaeFreqInputSlot(input);
    else
        antenna->antennaeGainInputSlot(input);
    QCOMPARE(frequency ? line->selectedPointFreq() : line->selectedPointAmpt(), stored);
    QCOMPARE(sent.count(), 1);
    const QString command = emimeasureTexts(sent).first();
    // The leading blank makes the whole argument count, so a longer number with the same ending
    // would not pass.
    QVERIFY2(command.endsWith(QLatin1Char(' ') + argument), qPrintable(command));
    QVERIFY2(command.contains(QLatin1String("ANT1:")), qPrintable(command));
}

// The command names the row by its position, so it goes out while the table still has its four
// points, and the point is removed afterwards.
void tst_EMIMeasure::antennaDeleteSendsRowBeforeRemoving()
{
    AntennaeInfo *antenna = measure()->antennaeInfo();
    LimitMarkerBase *line = antenna->antennaeLine();
    for (int i = 0; i < 4; ++i)
        line->appendPoint(LimitMarkerBase::makePoint(1e6 * (i + 1), i));
    antenna->selectPoint(2);
    // Starts at a value no table can have, so the comparison fails if nothing was sent.
    int pointsWhenSent = -1;
    // The connection is direct, so the lambda runs inside the emit and sees the table as it stood
    // when the command went out.
    connect(antenna, &SpectrumBase::send, this,
            [&](const Content &) { pointsWhenSent = line->pointCount(); });
    QSignalSpy sent(antenna, &SpectrumBase::send);
    antenna->lineDeleteLineSlot();
    QCOMPARE(pointsWhenSent, 4);
    QCOMPARE(line->pointCount(), 3);
    QCOMPARE(emimeasureTexts(sent), QStringList{scpiEmiAntennaDeleteCmd(2)});
    // Rows count from 0 in the table and from 1 in the command: index 2 becomes ANT3.
    QVERIFY2(emimeasureTexts(sent).first().endsWith(QLatin1String("ANT3:DELete")),
             qPrintable(emimeasureTexts(sent).first()));
}

// The first three would end or alter the command the name is placed in; the empty one names no
// file.
void tst_EMIMeasure::antennaFileNameWithSemicolonIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("semicolon") << QStringLiteral("a.ant;*RST");
    QTest::newRow("line break") << QStringLiteral("a.ant\n:SYST:PRES");
    QTest::newRow("quote") << QStringLiteral("a'.ant");
    QTest::newRow("empty") << QString();
}

void tst_EMIMeasure::antennaFileNameWithSemicolonIsRefused()
{
    QFETCH(QString, name);
    AntennaeInfo *antenna = measure()->antennaeInfo();
    QSignalSpy sent(antenna, &SpectrumBase::send);
    QSignalSpy asked(antenna, &SpectrumBase::query);
    antenna->saveAntennacConfigSlot(name);
    antenna->loadAntennaeConfigSlot(name);
    QCOMPARE(sent.count() + asked.count(), 0);
    // One notice for the save and one for the load. The file name stays empty, so a refused name
    // is not remembered either.
    QCOMPARE(notices.size(), 2);
    QVERIFY(antenna->fileName().isEmpty());
}

// A save gets no answer of its own, so the file list is asked for afterwards, and the notice
// depends on whether the saved name is in it. A list that arrives without a pending save says
// nothing.
void tst_EMIMeasure::antennaSaveIsConfirmed()
{
    AntennaeInfo *antenna = measure()->antennaeInfo();
    QSignalSpy sent(antenna, &SpectrumBase::send);
    QSignalSpy asked(antenna, &SpectrumBase::query);
    // A list read without a save confirms nothing.
    fixture->mode->applyDeviceValue(0x5061, QStringLiteral("a.ant"), 0);
    QVERIFY(notices.isEmpty());
    antenna->saveAntennacConfigSlot(QStringLiteral("horn.ant"));
    QCOMPARE(emimeasureTexts(sent), QStringList{scpiStoreAntennaeCmd(QStringLiteral("horn.ant"))});
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).value<Content>().code, quint64(0x5061));
    // The list comes back through the mode's reply path.
    fixture->mode->applyDeviceValue(0x5061, QStringLiteral("a.ant,horn.ant"), 0);
    QCOMPARE(notices.last(), QStringLiteral("保存天线配置成功"));
    antenna->saveAntennacConfigSlot(QStringLiteral("b.ant"));
    // The list lacks b.ant, so this save is reported as failed although the list itself was read
    // correctly.
    fixture->mode->applyDeviceValue(0x5061, QStringLiteral("a.ant"), 0);
    QCOMPARE(notices.last(), QStringLiteral("保存天线配置失败"));
    // One notice for each of the two saves, none for the list read at the beginning.
    QCOMPARE(notices.size(), 2);
}

// Supplies main() with the application object that the timers and applicationDirPath() need. The
// class with Q_OBJECT is defined in this source and has no header, so its moc output has to be
// included here, after the definition.
QTEST_MAIN(tst_EMIMeasure)
#include "tst_emimeasure.moc"
