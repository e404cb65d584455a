/*
 * Checks how a mode's slots act on its traces, its markers and its settings groups, and which
 * commands they send. Each test builds a fresh TestMode, calls the slots directly and compares the
 * resulting state, the logs of the fake markers and the sent texts. Some state lives outside the
 * mode and is shared between tests: device limits, system mode, trace colours, colour chooser and
 * pause handler. init and cleanup reset part of it, and the colour test puts its colour back
 * itself.
 */
#include "modefixture.h"

#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/style/usercolors.h"
#include "core/values/sysmodevariant.h"
#include "core/widgets/colorchooser.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/realtimepauseguard.h"

#include <QtTest>

namespace {

// Pauses nothing and counts the requests, from which the restart tests work out how many traces
// were restarted.
class CountingPauses : public RealtimePauseHandler
{
public:
    void pauseRealtime() override { ++pauses; }
    void pausesEnded() override {}
    int pauses = 0;
};

class AnsweringChooser : public ColorChooser
{
public:
    QColor choose(const QColor &initial) override
    {
        asked << initial;
        return answer;
    }
    // Stays invalid until a test sets it, and an invalid colour stands for a cancelled dialog.
    QColor answer;
    QList<QColor> asked;
};

} // namespace

class TestModeBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void accessorsIgnoreInvalidIndices();
    void detectorSwitch_data();
    void detectorSwitch();
    void averageInput_data();
    void averageInput();
    void averageStepAndWheel();
    void markerInput_data();
    void markerInput();
    void markerStepAndWheelMoveByTheCentreStep();
    void markerSelect();
    void traceIndexOfMarker();
    void markerSlotsReachTheCurrentMarker();
    void markerAllOff();
    void peakExcursion();
    void markerTracePeakExcursion();
    void restartSkipsBlankTraces();
    void presetPresetsTracesAndMarkers();
    void traceColour();
    void radiationMeasurement_data();
    void radiationMeasurement();
    void refreshAntennaLine();
    void repliesReachEveryReceiverInOrder();

private:
    CountingPauses pauses;
};

void TestModeBase::initTestCase()
{
    loadScpiCatalogue();
    installDefaultTraceColors();
    // The handler is a member of the test object, so it lives as long as the tests that count with
    // it.
    RealtimePauseGuard::setHandler(&pauses);
}

// Qt Test calls this before each test function and again before each data row, so a limit or
// system mode changed by one row does not reach the next.
void TestModeBase::init()
{
    DeviceLimits::restoreDefaults();
    Setting::setCurrentMode(SysModeVariant(0));
    pauses.pauses = 0;
}

// Runs even when a failed check leaves the test early. The chooser in traceColour is a local
// object, so the installed pointer must not outlive it.
void TestModeBase::cleanup()
{
    ColorChooser::install(nullptr);
}

void TestModeBase::accessorsIgnoreInvalidIndices()
{
    TestMode mode;
    QVERIFY(!mode.trace(-1));
    // Five traces make 4 the last valid index and 5 the first invalid one; with two markers, 2 is
    // already out of range.
    QVERIFY(!mode.trace(5));
    QCOMPARE(mode.trace(4), mode.traceAt(4));
    QVERIFY(!mode.marker(2));
    QCOMPARE(mode.traces().size(), 5);
    QCOMPARE(mode.currentTrace(), mode.traceAt(0));
    QVERIFY(!mode.markerTrace());
    QVERIFY(!mode.isRadiationMeasEnabled());
    QVERIFY(mode.unitNames().isEmpty());
    QVERIFY(mode.stateBlock());
    // Out of range: nothing happens, nothing is sent.
    mode.traceStateSlot(5, StateTraceVariant::Refresh);
    mode.traceAvgSizeSlot(-1, 20);
    mode.traceDetectorSlot(7, DetectVariant(2));
    QVERIFY(mode.sent.isEmpty());
}

// An expected 0 is the value of PositivePeak, which the test sets before the switch, so those rows
// end on the detector they started with.
void TestModeBase::detectorSwitch_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("detector");
    QTest::newRow("write, sample") << int(StateTraceVariant::Refresh) << 2 << 2;
    QTest::newRow("max hold, RMS") << int(StateTraceVariant::MaxHold) << 5 << 5;
    QTest::newRow("write, quasi-peak never") << int(StateTraceVariant::Refresh) << 6 << 0;
    QTest::newRow("blank ignores") << int(StateTraceVariant::Blank) << 2 << 0;
    QTest::newRow("view ignores") << int(StateTraceVariant::View) << 1 << 0;
}

void TestModeBase::detectorSwitch()
{
    QFETCH(int, state);
    QFETCH(int, type);
    TestMode mode;
    mode.currentTrace()->setState(static_cast<StateTraceVariant::StateType>(state));
    mode.currentTrace()->setDetector(DetectVariant::PositivePeak);
    mode.traceDetectSwitchSlot(type);
    QTEST(mode.currentTrace()->detector().toInt(), "detector");
}

// The trace starts at 100, so a stored 100 without a command means that the text was rejected.
// Whole numbers outside the range are moved to its nearest end instead: 1 becomes 2 and 5000
// becomes 1000, and the command carries the corrected value.
void TestModeBase::averageInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("blanks around") << " 7 " << 7 << QStringList{":SENSe:AVERage:COUNt 7"};
    QTest::newRow("below two") << "1" << 2 << QStringList{":SENSe:AVERage:COUNt 2"};
    QTest::newRow("not a number") << "x" << 100 << QStringList();
    // Rejected and not limited. Cut to 16 bits, 70000 would turn into 4464, a number the user
    // never typed.
    QTest::newRow("beyond 16 bits") << "70000" << 100 << QStringList();
    QTest::newRow("above the limit") << "5000" << 1000 << QStringList{":SENSe:AVERage:COUNt 1000"};
}

void TestModeBase::averageInput()
{
    QFETCH(QString, text);
    TestMode mode;
    mode.currentTrace()->setAvgSize(100);
    mode.traceAvgSizeInputSlot(text);
    QTEST(int(mode.currentTrace()->avgSize()), "stored");
    QTEST(mode.sent, "sent");
}

void TestModeBase::averageStepAndWheel()
{
    TestMode mode;
    mode.currentTrace()->setAvgSize(100);
    // One step is 10 and one wheel notch is 1: 100 goes up to 110, back down to 100, and three
    // notches down give 97.
    mode.traceAvgSizeStepSlot(true);
    QCOMPARE(int(mode.currentTrace()->avgSize()), 110);
    mode.traceAvgSizeStepSlot(false);
    mode.traceAvgSizeWheelSlot(-3);
    QCOMPARE(int(mode.currentTrace()->avgSize()), 97);
    QCOMPARE(mode.sent.last(), QStringLiteral(":SENSe:AVERage:COUNt 97"));
}

// The calls column is what the marker was asked to do, the sent column what goes to the
// instrument. The unit index matters for a bare number: 100 with index 2 means 100 MHz.
void TestModeBase::markerInput_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("normal, with unit text")
        << 1e6 << 1 << "1.5 GHz" << 0 << QStringList{"freq 1500000000"}
        << QStringList{":CALCulate:MARK1:X 1.500000000GHz"};
    QTest::newRow("delta, bare number in MHz")
        << 1e6 << 2 << "100" << 2 << QStringList{"freq 100000000"}
        << QStringList{":CALCulate:MARK1:X 100.000000MHz"};
    QTest::newRow("not a frequency refreshes only")
        << 1e6 << 1 << "abc" << 0 << QStringList{"refresh"} << QStringList();
    // In this row and the next two the input is dropped entirely. 1 GHz is a readable frequency,
    // yet the marker gets neither the frequency nor a refresh.
    QTest::newRow("zero span") << 0.0 << 1 << "1 GHz" << 0 << QStringList() << QStringList();
    QTest::newRow("marker off") << 1e6 << 0 << "1 GHz" << 0 << QStringList() << QStringList();
    QTest::newRow("peak-list marker") << 1e6 << 3 << "1 GHz" << 0 << QStringList() << QStringList();
}

void TestModeBase::markerInput()
{
    QFETCH(double, span);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(int, unit);
    TestMode mode;
    mode.frequency()->setCenter(1e9);
    mode.frequency()->setSpan(span);
    // Set directly, because switchState would add an entry to the log that is compared below.
    mode.fakeMarkers.first()->markerState = state;
    mode.markerInputSlot(text, static_cast<signed char>(unit));
    QTEST(mode.fakeMarkers.first()->calls, "calls");
    QTEST(mode.sent, "sent");
}

void TestModeBase::markerStepAndWheelMoveByTheCentreStep()
{
    TestMode mode;
    mode.frequency()->setCenter(1e9);
    mode.frequency()->setSpan(10e6);
    mode.frequency()->setStepManual(1e6);
    FakeMarker *marker = mode.fakeMarkers.first();
    marker->markerState = 1;
    marker->freq = 1e9;
    // Moves by the manual centre step of 1 MHz: 1000 MHz goes up to 1001 MHz, then three wheel
    // notches down give 998 MHz. The second move starts from the frequency that the fake stored in
    // the first.
    mode.markerStepSlot(true);
    QCOMPARE(marker->freq, 1.001e9);
    mode.markerWheelSlot(-3);
    QCOMPARE(marker->freq, 0.998e9);
    QCOMPARE(mode.sent.last(), QStringLiteral(":CALCulate:MARK1:X 998.000000MHz"));

    // With a zero span there is no frequency axis to move along, so the marker stays at 998 MHz.
    mode.frequency()->setSpan(0);
    mode.markerStepSlot(true);
    QCOMPARE(marker->freq, 0.998e9);
}

void TestModeBase::markerSelect()
{
    TestMode mode;
    QSignalSpy shown(&mode, &SpectrumBase::showSignal);
    // Neither index names one of the two markers, so the current marker stays and no redraw is
    // requested.
    mode.markerSelectSlot(2);
    mode.markerSelectSlot(-1);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(mode.currentMarker(), mode.marker(0));

    // Not placed on any trace: the marker trace stays as it was.
    mode.markerSelectSlot(1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(mode.currentMarker(), mode.marker(1));
    QVERIFY(!mode.markerTrace());

    // Selecting a marker looks up the trace that carries it. Marker 1 is current already, but
    // selecting it again still brings the marker trace up to date.
    mode.traceAt(3)->addMarker(mode.fakeMarkers.at(1));
    mode.markerSelectSlot(1);
    QCOMPARE(mode.markerTrace(), mode.traceAt(3));
}

void TestModeBase::traceIndexOfMarker()
{
    TestMode mode;
    // Starts as true, so the check below proves that the call itself writes false.
    bool found = true;
    QCOMPARE(mode.traceIndexOfMarker(0, &found), -1);
    QVERIFY(!found);
    mode.traceAt(4)->addMarker(mode.fakeMarkers.at(0));
    // The marker now has been added to two traces, trace 4 first. The expected 2 shows that the
    // earlier addition does not win.
    mode.traceAt(2)->addMarker(mode.fakeMarkers.at(0));
    QCOMPARE(mode.traceIndexOfMarker(0, &found), 2);
    QVERIFY(found);
}

void TestModeBase::markerSlotsReachTheCurrentMarker()
{
    TestMode mode;
    // Uses the second marker, so a slot that went to the first one instead would show in the wrong
    // log. Selecting logs nothing itself: the list begins with the state switch.
    mode.markerSelectSlot(1);
    mode.markerStateSlot(2);
    mode.markerContinuePeakSlot(true);
    mode.markerUpdateSwitchSlot(false);
    mode.markerToCenterSlot();
    mode.markerPeakLeft();
    mode.markerPeakRight();
    mode.markerPeakNext();
    mode.markerPeakPeak();
    QCOMPARE(mode.fakeMarkers.at(1)->calls,
             (QStringList{"switchState 2", "peakSearch 1", "update 0", "toCenter", "peakLeft",
                          "peakRight", "peakNext", "peakPeak"}));
    QVERIFY(mode.fakeMarkers.at(0)->calls.isEmpty());

    QSignalSpy changed(&mode, &ModeBase::markerPeakSearchChanged);
    // A change is passed on for the current marker, but not for another marker or for null, so the
    // count stays at 0 until marker 1 reports.
    mode.onMarkerPeakSearchChanged(mode.marker(0));
    mode.onMarkerPeakSearchChanged(nullptr);
    QCOMPARE(changed.count(), 0);
    mode.onMarkerPeakSearchChanged(mode.marker(1));
    QCOMPARE(changed.count(), 1);
}

void TestModeBase::markerAllOff()
{
    TestMode mode;
    mode.fakeMarkers.at(0)->markerState = 1;
    mode.fakeMarkers.at(1)->markerState = 2;
    mode.markerAllOffSlot();
    QCOMPARE(mode.fakeMarkers.at(0)->markerState, 0);
    QCOMPARE(mode.fakeMarkers.at(1)->markerState, 0);
    // One command switches off both markers at the instrument; there is no command per marker.
    QCOMPARE(mode.sent, QStringList{":CALCulate:FREQMarkers:AOFF"});
}

void TestModeBase::peakExcursion()
{
    TestMode mode;
    mode.peakNdbInputSlot(QStringLiteral("12.5 dB"), 3);
    QCOMPARE(mode.currentTrace()->peakExcursion().toDouble(), 12.5);
    // The text holds no number, so the excursion keeps its 12.5 dB.
    mode.peakNdbInputSlot(QStringLiteral("loud"));
    QCOMPARE(mode.currentTrace()->peakExcursion().toDouble(), 12.5);

    // Steps start from the current marker's excursion and not from the trace's 12.5 dB: one step
    // up gives 20 + 10 = 30. The fake still reads 20 afterwards, so four wheel notches down give
    // 20 - 4 = 16 and not 26.
    mode.fakeMarkers.first()->peakNdb = 20;
    mode.peakNdbStepSlot(true);
    QCOMPARE(mode.currentTrace()->peakExcursion().toDouble(), 30.0);
    mode.peakNdbWheelSlot(-4);
    QCOMPARE(mode.currentTrace()->peakExcursion().toDouble(), 16.0);
    QVERIFY(mode.sent.isEmpty());
}

void TestModeBase::markerTracePeakExcursion()
{
    TestMode mode;
    // No marker trace has been chosen yet, so the input has no target and no command goes out.
    mode.markerTracePeakNdbSlot(QStringLiteral("5"));
    QVERIFY(mode.sent.isEmpty());

    mode.traceAt(1)->addMarker(mode.fakeMarkers.at(0));
    // Makes the trace that carries the marker the marker trace, which the next slot works on.
    mode.markerSelectSlot(0);
    // 500 dB is cut to the limit, written as 120.00 dB in the command. Trace, marker and command
    // must agree on the limited value.
    mode.markerTracePeakNdbSlot(QStringLiteral("500"));
    QCOMPARE(mode.traceAt(1)->peakExcursion().toDouble(), DeviceLimits::MAX_REFOFFSET);
    QCOMPARE(mode.fakeMarkers.at(0)->peakNdb, DeviceLimits::MAX_REFOFFSET);
    QCOMPARE(mode.sent, QStringList{":CALCulate:TRAC2:PEAK:EXCursion 120.00 dB"});
}

void TestModeBase::restartSkipsBlankTraces()
{
    TestMode mode;
    for (int i = 0; i < 5; ++i)
        mode.traceAt(i)->setState(StateTraceVariant::Blank);
    // A trace in view counts as not blank, so traces 1 and 3 are the two that restart.
    mode.traceAt(1)->setState(StateTraceVariant::Refresh);
    mode.traceAt(3)->setState(StateTraceVariant::View);
    pauses.pauses = 0;
    // Every restart of a trace pauses acquisition once itself.
    mode.restartTracesNoPause();
    QCOMPARE(pauses.pauses, 2);
    pauses.pauses = 0;
    mode.restartTraces();
    // Two pauses from the trace restarts and one that restartTraces makes itself.
    QCOMPARE(pauses.pauses, 3);
}

void TestModeBase::presetPresetsTracesAndMarkers()
{
    TestMode mode;
    QSignalSpy sent(&mode, &SpectrumBase::send);
    // Moves a trace state and the sweep points off their preset values, so the checks below cannot
    // pass unless preset does its work.
    mode.traceAt(2)->setState(StateTraceVariant::Refresh);
    mode.sweep()->setPoints(401);
    mode.preset();
    QCOMPARE(mode.traceAt(2)->state().type(), int(StateTraceVariant::Blank));
    QCOMPARE(int(mode.sweep()->points()), int(DeviceLimits::SWEEP_POINTS));
    QCOMPARE(mode.fakeMarkers.at(0)->calls, QStringList{"preset"});
    QCOMPARE(mode.fakeMarkers.at(1)->calls, QStringList{"preset"});
    // Preset changes the model alone and sends no commands.
    QCOMPARE(sent.count(), 0);
}

void TestModeBase::traceColour()
{
    AnsweringChooser chooser;
    ColorChooser::install(&chooser);
    TestMode mode;
    mode.container()->selectTrace(2);
    QSignalSpy changed(&mode, &ModeBase::traceColorChanged);
    mode.traceAt(2)->preset(); // takes its colour index from its number
    const QColor before = traceColor(2);
    QCOMPARE(mode.traceAt(2)->color(), before);

    mode.traceColorSlot(); // cancelled
    // The chooser opens on the trace's present colour, and the invalid answer leaves that colour
    // in place without a signal.
    QCOMPARE(chooser.asked, QList<QColor>{before});
    QCOMPARE(changed.count(), 0);

    chooser.answer = QColor(Qt::red);
    mode.traceColorSlot();
    QCOMPARE(traceColor(2), QColor(Qt::red));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 2);
    // Trace colours outlive the mode and are installed once for the whole run, so the old colour
    // is put back for later tests.
    setTraceColor(2, before);

    // A mode without traces has no colour to change, so the chooser stays at the two openings from
    // above.
    TestMode empty(0);
    empty.traceColorSlot();
    QCOMPARE(chooser.asked.size(), 2);
}

// Far field needs an antenna line: without one, index 1 ends up as near field. In system mode 3
// the amplitude unit follows, 10 for far field and 4 otherwise, and the traces restart. In system
// mode 0 the unit stays at 0 and nothing restarts.
void TestModeBase::radiationMeasurement_data()
{
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("far");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("restarts");
    QTest::newRow("EMI, far field") << 3 << true << 1 << true << 10 << 2;
    QTest::newRow("EMI, near field") << 3 << true << 0 << false << 4 << 2;
    QTest::newRow("EMI, no antenna line") << 3 << false << 1 << false << 4 << 2;
    QTest::newRow("analysis, far field") << 0 << true << 2 << true << 0 << 0;
}

void TestModeBase::radiationMeasurement()
{
    QFETCH(int, systemMode);
    QFETCH(bool, withLine);
    QFETCH(int, index);
    // Declared before the mode, so the line's pointer is still valid while the mode is being
    // destroyed.
    int invalidations = 0;
    TestMode mode;
    if (withLine)
        mode.installAntennaLine(new FakeAntennaLine(&invalidations));
    for (int i = 0; i < 5; ++i)
        mode.traceAt(i)->setState(StateTraceVariant::Blank);
    // Traces 0 and 4 are the two that are not blank; at one pause each they give the 2 restarts of
    // the EMI rows.
    mode.traceAt(0)->setState(StateTraceVariant::Refresh);
    mode.traceAt(4)->setState(StateTraceVariant::MaxHold);
    Setting::setCurrentMode(SysModeVariant(systemMode));
    QSignalSpy shown(&mode, &SpectrumBase::showSignal);
    pauses.pauses = 0;

    mode.radiationAntMenuSlot(index);
    QTEST(mode.radiationMeas().isOn(), "far");
    QTEST(mode.isRadiationMeasEnabled(), "far");
    QTEST(mode.ampt()->unitIndex(), "unit");
    QTEST(pauses.pauses, "restarts");
    QCOMPARE(shown.count(), 1);
}

void TestModeBase::refreshAntennaLine()
{
    int invalidations = 0;
    TestMode mode;
    // Without a line the refresh does nothing. The final count of 1 also shows that installing a
    // line does not invalidate its cache by itself.
    mode.refreshAntennaLine();
    mode.installAntennaLine(new FakeAntennaLine(&invalidations));
    mode.refreshAntennaLine();
    QCOMPARE(invalidations, 1);
}

void TestModeBase::repliesReachEveryReceiverInOrder()
{
    // Both recorders write to one shared log, so it shows the order between them as well as what
    // each received.
    struct Recorder : SpectrumBase
    {
        Recorder(QString name, QStringList *log) : name(std::move(name)), log(log) {}
        void onReceived(Content data) override { *log << name + QLatin1Char(' ') + data.text; }
        QString name;
        QStringList *log;
    };
    QStringList log;
    // The recorders are declared before the mode, which holds pointers to them, so they are
    // destroyed after it.
    Recorder first(QStringLiteral("first"), &log);
    Recorder second(QStringLiteral("second"), &log);
    TestMode mode;
    mode.setReceivers({&first, &second});
    mode.onReceived(Content{0x1d0b, 1, QStringLiteral("-20")});
    QCOMPARE(log, (QStringList{"first -20", "second -20"}));
}

QTEST_MAIN(TestModeBase)
#include "tst_modebase.moc"
