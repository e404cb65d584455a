/*
 * Drives the EMI measurement panel as a user would and checks the models behind it, the commands
 * relayed to the instrument and what the controls show. A scene owns the mode, the test segments
 * and the panel, and writes down the relayed commands. Most tests put the models into a known
 * state, refresh the panel's sections, clear the recorded commands, act on a control found by its
 * object name and read the result back. The table-driven tests take their cases from the matching
 * _data function. The remaining tests look at rendered pixels, folding, unit lists and language
 * changes.
 */
#include "analysis/marker/marker.h"
#include "core/values/amptvariant.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emisearchconfig.h"
#include "emi/emisweep.h"
#include "emi/emitestseg.h"
#include "emi/emitestsegparam.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitrace.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/emidisplayfixture.h"
#include "support/keypadentry.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "support/shippedstyle.h"
#include "ui/panels/emi/emimeasurementsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The EMI mode of a hub without instrument with the measurement panel; every
// command the mode relays is written down.
struct EmimeasurementsformScene
{
    // The connections are made before the panel exists, so commands sent while it is being built
    // are recorded as well. A test that counts commands must therefore clear the list before it
    // acts.
    EmimeasurementsformScene()
    {
        // Plain and synchronous sends share this lambda and look alike in the list. A query gets a
        // leading "?", so a test can tell a question from a setting. The order of the list is the
        // order of the signals.
        const auto record = [this](const Content &c) { commands << c.text; };
        QObject::connect(mode(), &SpectrumBase::send, record);
        QObject::connect(mode(), &SpectrumBase::sendSync,
                         [record](const Content &c, SyncScope) { record(c); });
        QObject::connect(mode(), &SpectrumBase::query,
                         [this](const Content &c) { commands << "?" + c.text; });
        panel = std::make_unique<EMIMeasurementsForm>();
    }
    ~EmimeasurementsformScene()
    {
        // The panel goes first, while the models it shows are still whole. The provider was handed
        // raw pointers to the standard and the segments owned here, so both are taken back before
        // those members are destroyed.
        panel.reset();
        if (provider())
            provider()->setStandard(nullptr);
        if (provider())
            provider()->setSegments(nullptr);
    }

    EMIMode *mode() const { return fixture.mode(); }
    // The accessors below reach each model through the mode on every call and keep no pointer of
    // their own.
    EMIMeasure *measure() const { return mode()->emiMeasure(); }
    EMITestStandardProvider *provider() const { return mode()->standardProvider(); }
    EMIScanConfig *scan() const { return measure()->scanConfig(); }
    EMISearchConfig *search() const { return measure()->searchConfig(); }
    EMIMeterConfig *meters() const { return measure()->meterConfig(); }

    // `count` segments of 10 MHz from 30 MHz, the first current; with a
    // standard the measurement may run.
    void loadSegments(int count)
    {
        for (int i = 0; i < count; ++i) {
            EMITestSEGParam segment;
            segment.start = FreqVariant(30e6 + i * 10e6, FreqVariant::Hz);
            segment.stop = FreqVariant(40e6 + i * 10e6, FreqVariant::Hz);
            segment.rbw = FreqVariant(120e3, FreqVariant::Hz);
            segments.segments().append(segment);
        }
        standard = std::make_unique<EMITestStandard>(mode()->spectrumData());
        provider()->setStandard(standard.get());
        provider()->setSegments(&segments);
        provider()->setCurrentSection(0);
    }

    // Refreshes all six sections from the models by hand, so that a test need not wait for
    // whatever refreshes them in the program. It must send nothing to the instrument, which
    // refresh() checks.
    void refreshAll() const
    {
        panel->showMeasure();
        panel->showTrace();
        panel->showMarker();
        panel->showSearchSetting();
        panel->showMeasureConfig();
        panel->showMeterConfig();
    }

    // Searches the whole tree below the panel and gives null when no child has both the name and
    // the type, so callers verify the result where a missing control should fail the test.
    template <class T> T *widget(const char *name) const
    {
        return panel->findChild<T *>(QLatin1String(name));
    }

    // Declared first and so destroyed last: the mode outlives the segments, the standard and the
    // panel, which all work with it.
    EmiDisplayFixture fixture;
    EMITestSEG segments;
    std::unique_ptr<EMITestStandard> standard;
    std::unique_ptr<EMIMeasurementsForm> panel;
    QStringList commands;
};

using Probe = std::function<QString(const EmimeasurementsformScene &)>;

// Ten significant digits keep the values the tables use in plain notation: 100 MHz gives
// "100000000", where the default six digits would give "1e+08". A bool comes out as "0" or "1".
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

Marker *currentMarker(const EmimeasurementsformScene &s)
{
    return s.mode()->currentMarker();
}

// What a row of the wiring table reads back after the user's action.
const QMap<QString, Probe> &probes()
{
    // Built once, on first use. A row names its probe by key, and an unknown key yields an empty
    // function whose call throws, so a new probe name must be added here as well. Probes that pass
    // 0 read the first segment, detector or meter, whichever one is current in the panel.
    static const QMap<QString, Probe> table = {
        {"sequence", [](const EmimeasurementsformScene &s) { return number(s.measure()->measSequence().toInt()); }},
        {"paused", [](const EmimeasurementsformScene &s) { return number(s.measure()->isResume()); }},
        {"trace", [](const EmimeasurementsformScene &s) { return number(s.mode()->currentTrace()->index()); }},
        {"traceState",
         [](const EmimeasurementsformScene &s) { return number(s.mode()->currentTrace()->state().toInt()); }},
        {"average", [](const EmimeasurementsformScene &s) { return number(s.mode()->currentTrace()->avgSize()); }},
        {"marker", [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->index()); }},
        {"markerState", [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->state()); }},
        {"markerTrace", [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->traceIndex()); }},
        {"markerFreq",
         [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->point()->frequency()); }},
        {"peakSearch",
         [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->peakSearchState().isOn()); }},
        {"excursion",
         [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->peakNdb().toDouble()); }},
        {"update", [](const EmimeasurementsformScene &s) { return number(currentMarker(s)->isUpdate()); }},
        {"meterFreq",
         [](const EmimeasurementsformScene &s) { return number(s.mode()->emiFreq()->meterFreq().toDouble()); }},
        {"segment", [](const EmimeasurementsformScene &s) { return number(s.scan()->currentSection()); }},
        {"threshold",
         [](const EmimeasurementsformScene &s) {
             // Converted to dBm, so the expected number does not depend on the unit the panel
             // displays. The meter limit and the max hold are read the same way.
             return number(s.scan()->peakThreshold(0).toUnit(AmptVariant::Dbm));
         }},
        {"offset", [](const EmimeasurementsformScene &s) { return number(s.scan()->peakOffsetNdb(0).toDouble()); }},
        {"peaks", [](const EmimeasurementsformScene &s) { return number(s.scan()->peakNumber(0)); }},
        {"measSignal", [](const EmimeasurementsformScene &s) { return number(s.search()->measSignal().type()); }},
        {"measDetector", [](const EmimeasurementsformScene &s) { return number(s.search()->currentDetect()); }},
        {"measDetectorOn",
         [](const EmimeasurementsformScene &s) { return number(s.search()->measDetectSwitch(0).isOn()); }},
        {"measDwell",
         [](const EmimeasurementsformScene &s) { return number(s.search()->measDetectDwellTime(0).toDouble()); }},
        {"meterSingle",
         [](const EmimeasurementsformScene &s) { return number(s.mode()->emiSweep()->meterMode().isSingle()); }},
        {"meterDwell",
         [](const EmimeasurementsformScene &s) { return number(s.mode()->emiSweep()->meterDwellTime().toDouble()); }},
        {"meter", [](const EmimeasurementsformScene &s) { return number(s.meters()->currentIndex()); }},
        {"meterDetector",
         [](const EmimeasurementsformScene &s) { return number(s.meters()->meterDetector(0).toInt()); }},
        {"meterLimit",
         [](const EmimeasurementsformScene &s) {
             return number(s.meters()->meterLimitValue(0).toUnit(AmptVariant::Dbm));
         }},
        {"meterOn", [](const EmimeasurementsformScene &s) { return number(s.meters()->meterSwitch(0).isOn()); }},
        {"limitOn", [](const EmimeasurementsformScene &s) { return number(s.meters()->meterLimitSwitch(0).isOn()); }},
        {"maxHold",
         [](const EmimeasurementsformScene &s) {
             return number(s.meters()->meters().at(0)->maxHold().toUnit(AmptVariant::Dbm));
         }},
        {"metersOn",
         [](const EmimeasurementsformScene &s) {
             // One digit per meter, first meter first: "000" means that all three are off, "010"
             // that just the second is on.
             QString on;
             for (int i = 0; i < 3; ++i)
                 on += number(s.meters()->meterSwitch(i).isOn());
             return on;
         }},
        {"commands", [](const EmimeasurementsformScene &s) { return s.commands.join(QLatin1Char('|')); }},
    };
    return table;
}

} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name with _data exists,
// once for each row of that table. Each run builds its own scene, so no model state passes from
// one row to the next.
class TestEMIMeasurementsForm : public QObject
{
    Q_OBJECT

private slots:
    void wiring_data();
    void wiring();
    void traceDetectorRows_data();
    void traceDetectorRows();
    void excursionReturnSendsAndKeypadDoesNot();
    void refresh_data();
    void refresh();
    void dataBlocksRestyleNothing();
    void startButtonReadsInEitherStyle_data();
    void startButtonReadsInEitherStyle();
    void startButtonTurnsRedWhileRunning_data();
    void startButtonTurnsRedWhileRunning();
    void headerFoldsItsOwnSection_data();
    void headerFoldsItsOwnSection();
    void bareLevelCountsInTheDisplayUnit_data();
    void bareLevelCountsInTheDisplayUnit();
    void languageChangeKeepsTheRunningButton();
    void startWithoutStandardStaysPaused();
    void unitLists();
    void sequenceListShowsWholeNames();
};

// Each row: the control, what the user does, the text or argument, then the
// probe and the value (or, for "commands", a piece of the commands sent).
void TestEMIMeasurementsForm::wiring_data()
{
    // The control is an object name and the action one of the panel action values, cast to int for
    // the column. The expected value is text, since the probes turn whatever they read into text.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");

    // The expected number is the model's value, not the row's position in the list: the second
    // trace reads back as 2 and marker "3" as 3, while segment "3" reads back as 2 and meter "2"
    // as 1, because those two are counted from zero.
    QTest::newRow("sequence") << "measSequenceBox" << int(Choose) << "扫描 & 搜索" << 0
                              << "sequence"
                              << "3";
    QTest::newRow("sequence command")
        << "measSequenceBox" << int(Choose) << "测量" << 0 << "commands"
        << "EMI:MEASure:SEQuence";
    // Starting works here because wiring() loads a standard first; without one the measurement
    // stays paused, see startWithoutStandardStaysPaused().
    QTest::newRow("start") << "measStartBtn" << int(Click) << "" << 0 << "paused"
                           << "0";
    QTest::newRow("start command") << "measStartBtn" << int(Click) << "" << 0 << "commands"
                                   << "EMI:MEASure:STARer ON";
    QTest::newRow("trace") << "tBox" << int(Choose) << "迹线2" << 0 << "trace"
                           << "2";
    QTest::newRow("trace state") << "tTypeBox" << int(Choose) << "最大保持" << 0 << "traceState"
                                 << "1";
    QTest::newRow("average") << "tAvgEdit" << int(Typed) << "50" << 0 << "average"
                             << "50";
    QTest::newRow("marker") << "mBox" << int(Choose) << "3" << 0 << "marker"
                            << "3";
    QTest::newRow("marker state") << "mTypeBox" << int(Choose) << "常态" << 0 << "markerState"
                                  << "1";
    QTest::newRow("marker trace") << "mPlaceBox" << int(Choose) << "迹线2" << 0 << "markerTrace"
                                  << "2";
    QTest::newRow("marker frequency")
        << "mSetFreqEdit" << int(Keypad) << "100 MHz" << 0 << "markerFreq"
        << "100000000";
    QTest::newRow("peak search") << "mPeakSearchCheck" << int(Click) << "" << 0 << "peakSearch"
                                 << "1";
    // One step of the pad takes the excursion from its default of 10, the value refresh_data()
    // expects, to 20.
    QTest::newRow("excursion step") << "mExcursionEdit" << int(PadStep) << "" << 1 << "excursion"
                                    << "20";
    QTest::newRow("update off") << "mUpdateCheck" << int(Click) << "" << 0 << "update"
                                << "0";
    // The 50 MHz is where wiring() puts the current marker before the click.
    QTest::newRow("marker to meter") << "mToMeterBtn" << int(Click) << "" << 0 << "meterFreq"
                                     << "50000000";
    QTest::newRow("all markers off") << "mAllCloseBtn" << int(Click) << "" << 0 << "markerState"
                                     << "0";
    QTest::newRow("segment") << "srSelecetBandBox" << int(Choose) << "3" << 0 << "segment"
                             << "2";
    QTest::newRow("threshold") << "srPeakThresholdEdit" << int(Keypad) << "-50 dBm" << 0
                               << "threshold"
                               << "-50";
    QTest::newRow("threshold step")
        << "srPeakThresholdEdit" << int(PadStep) << "" << 1 << "threshold"
        << "-95";
    // The command gives the level in dBm with four decimals, although the editor shows it in the
    // display unit.
    QTest::newRow("threshold command")
        << "srPeakThresholdEdit" << int(Wheel) << "" << -2 << "commands"
        << "PEAK:THReshold -102.0000dBm";
    QTest::newRow("offset") << "srPeakOffsetEdit" << int(Typed) << "6" << 0 << "offset"
                            << "6";
    QTest::newRow("peaks") << "srPeakSizeEdit" << int(Typed) << "7" << 0 << "peaks"
                           << "7";
    QTest::newRow("measured signals")
        << "mscMeasureSignalBox" << int(Choose) << "所有信号" << 0 << "measSignal"
        << "1";
    QTest::newRow("measurement detector")
        << "mscDetectBox" << int(Choose) << "准峰值" << 0 << "measDetector"
        << "1";
    QTest::newRow("measurement detector off")
        << "mscDetectSwitchCheck" << int(Click) << "" << 0 << "measDetectorOn"
        << "0";
    // Dwell times are held in nanoseconds: 20 ms is 20000000.
    QTest::newRow("measurement dwell")
        << "mscDwellTimeEdit" << int(Keypad) << "20 ms" << 0 << "measDwell"
        << "20000000";
    QTest::newRow("meter single") << "mcMeterModeBox" << int(Choose) << "单次扫描" << 0
                                  << "meterSingle"
                                  << "1";
    // The text carries no unit. The argument 2 fits "ms" in the list ns, us, ms, s that
    // unitLists() expects, and 20 ms is again 20000000 ns.
    QTest::newRow("meter dwell") << "mcDwellTimeEdit" << int(Keypad) << "20" << 2 << "meterDwell"
                                 << "20000000";
    QTest::newRow("meter") << "mcSelectMeterBox" << int(Choose) << "2" << 0 << "meter"
                           << "1";
    QTest::newRow("meter detector")
        << "mcMeterDetectBox" << int(Choose) << "有效值平均" << 0 << "meterDetector"
        << "2";
    QTest::newRow("meter limit") << "mcMeterLimitEdit" << int(Keypad) << "-20 dBm" << 0
                                 << "meterLimit"
                                 << "-20";
    QTest::newRow("meter off") << "mcMeterSwitchCheck" << int(Click) << "" << 0 << "meterOn"
                               << "0";
    QTest::newRow("meter limit on") << "mcLimitSwitchCheck" << int(Click) << "" << 0 << "limitOn"
                                    << "1";
    // The reset brings the max hold back to -180 dBm, after wiring() has given the first meter a
    // reading of -30.
    QTest::newRow("reset max hold") << "mcResetMaxHoldBtn" << int(Click) << "" << 0 << "maxHold"
                                    << "-180";
    QTest::newRow("all meters off") << "mcAllCloseBtn" << int(Click) << "" << 0 << "metersOn"
                                    << "000";
}

// The panel shows the models' state first, as it would after their first
// refresh: a switch then flips what it shows.
void TestEMIMeasurementsForm::wiring()
{
    QFETCH(QString, control);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(QString, probe);
    QFETCH(QString, expected);

    EmimeasurementsformScene s;
    s.loadSegments(4);
    // The marker is switched on and placed before the click, so "all markers off" has a state to
    // change from 1 to 0 and "marker to meter" has a frequency to hand over.
    currentMarker(s)->setState(1);
    currentMarker(s)->point()->setFrequency(50e6);
    s.meters()->meters().at(0)->setValue(-30.0);
    s.refreshAll();
    // Drops what the setup sent, so that a "commands" row sees nothing but the commands that
    // follow the user's action.
    s.commands.clear();
    actOnPanel(s.panel.get(), control, action, text, argument);
    // A failed check inside the helper leaves the helper and not this function. Without this
    // return the probe would run after a failed action and report a second, misleading failure.
    if (QTest::currentTestFailed())
        return;
    const QString seen = probes().value(probe)(s);
    // An action may send several commands, so a piece of the joined list is enough; a model value
    // must match exactly.
    if (probe == QLatin1String("commands"))
        QVERIFY2(seen.contains(expected), qPrintable(seen));
    else
        QCOMPARE(seen, expected);
}

void TestEMIMeasurementsForm::traceDetectorRows_data()
{
    // "before" and "after" are detector values of the trace model, not rows of the box.
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("after");

    // The two accepted rows start from each other's result, 5 to 0 and 0 to 5, so a choice that
    // did nothing would fail.
    QTest::newRow("positive peak") << 5 << "正峰" << 0;
    QTest::newRow("average") << 0 << "有效值平均" << 5;
    // The trace model refuses quasi-peak (6): neither 0 nor 5 reaches it.
    QTest::newRow("quasi-peak from average") << 5 << "准峰值" << 5;
    // Starting from 5 and then from 0 shows that a refused choice keeps the detector that was set
    // and does not fall back to a fixed one.
    QTest::newRow("quasi-peak from peak") << 0 << "准峰值" << 0;
}

void TestEMIMeasurementsForm::traceDetectorRows()
{
    QFETCH(int, before);
    QFETCH(QString, row);
    QFETCH(int, after);

    EmimeasurementsformScene s;
    s.mode()->traceDetectSwitchSlot(before);
    // Confirms the starting detector. The quasi-peak rows expect no change, so a start that was
    // never set could otherwise pass for a refusal.
    QCOMPARE(s.mode()->currentTrace()->detector().toInt(), before);
    actOnPanel(s.panel.get(), "tDetector", Choose, row, 0);
    QCOMPARE(s.mode()->currentTrace()->detector().toInt(), after);
}

// Both ways of entry change the marker's excursion, but just the typed one reaches the instrument.
void TestEMIMeasurementsForm::excursionReturnSendsAndKeypadDoesNot()
{
    EmimeasurementsformScene s;
    currentMarker(s)->setState(1);
    // Switching the marker on may have sent commands of its own, and the next check wants an empty
    // list.
    s.commands.clear();
    actOnPanel(s.panel.get(), "mExcursionEdit", Keypad, "25", 0);
    QCOMPARE(currentMarker(s)->peakNdb().toDouble(), 25.0);
    QVERIFY2(s.commands.isEmpty(), qPrintable(s.commands.join('|')));

    // The list was empty a moment ago, so anything in it now comes from this typed entry.
    actOnPanel(s.panel.get(), "mExcursionEdit", Typed, "30", 0);
    QCOMPARE(currentMarker(s)->peakNdb().toDouble(), 30.0);
    QVERIFY(!s.commands.isEmpty());
}

void TestEMIMeasurementsForm::refresh_data()
{
    // The state names a setup that refresh() carries out; an empty one means four segments and
    // nothing else. The control is an object name, optionally followed by a dot and the aspect to
    // read: "running", "count", "index" or "style". Without an aspect the displayed text or the
    // check state is read.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    QTest::newRow("paused text") << ""
                                 << "measStartBtn"
                                 << "开始";
    QTest::newRow("paused colour") << ""
                                   << "measStartBtn.running"
                                   << "false";
    QTest::newRow("running text") << "running"
                                  << "measStartBtn"
                                  << "暂停";
    QTest::newRow("running colour") << "running"
                                    << "measStartBtn.running"
                                    << "true";
    QTest::newRow("measurement dwell") << ""
                                       << "mscDwellTimeEdit"
                                       << "5.000000 ms";
    QTest::newRow("meter dwell") << ""
                                 << "mcDwellTimeEdit"
                                 << "10.000000 ms";
    QTest::newRow("segments") << "segment 3"
                              << "srSelecetBandBox.count"
                              << "4";
    // The box counts segments from one: the setup selects index 2 and the box shows "3".
    QTest::newRow("segment row") << "segment 3"
                                 << "srSelecetBandBox"
                                 << "3";
    // The setup gives this segment -70 dBm, and 0 dBm is 107 dBµV, so the editor shows -70 + 107 =
    // 37.
    QTest::newRow("segment threshold") << "segment 3"
                                       << "srPeakThresholdEdit"
                                       << "37.00 dBµV";
    QTest::newRow("segment offset") << "segment 3"
                                    << "srPeakOffsetEdit"
                                    << "10.00";
    QTest::newRow("no segments") << "no standard"
                                 << "srSelecetBandBox.count"
                                 << "0";
    // Without segments the threshold falls back to -180 dBm, shown as -180 + 107 = -73 dBµV.
    QTest::newRow("default threshold") << "no standard"
                                       << "srPeakThresholdEdit"
                                       << "-73.00 dBµV";
    QTest::newRow("default offset") << "no standard"
                                    << "srPeakOffsetEdit"
                                    << "0.00";
    QTest::newRow("default peaks") << "no standard"
                                   << "srPeakSizeEdit"
                                   << "0";
    // The type box has no row for a marker in state 3, so nothing is selected in it. The index is
    // read because an empty text would not tell this from a row without a name.
    QTest::newRow("peak-list marker") << "peak list"
                                      << "mTypeBox.index"
                                      << "-1";
    QTest::newRow("marker frequency") << "peak list"
                                      << "mSetFreqEdit"
                                      << "1.500000000 GHz";
    QTest::newRow("excursion") << ""
                               << "mExcursionEdit"
                               << "10.00";
    // The expected text ends in an open bracket, which makes refresh() compare the beginning
    // alone: the colour itself is left open.
    QTest::newRow("trace colour") << ""
                                  << "tColorBtn.style"
                                  << "background-color:rgb(";
    // 107 dBµV is a limit of 0 dBm.
    QTest::newRow("meter limit") << "dBuV"
                                 << "mcMeterLimitEdit"
                                 << "107.00 dBµV";
    QTest::newRow("meter single") << "meter single"
                                  << "mcMeterModeBox.index"
                                  << "1";
    QTest::newRow("meter 2") << "meter single"
                             << "mcSelectMeterBox.index"
                             << "1";
    QTest::newRow("meter 2 switch") << "meter single"
                                    << "mcMeterSwitchCheck"
                                    << "1";
}

void TestEMIMeasurementsForm::refresh()
{
    QFETCH(QString, state);
    QFETCH(QString, control);
    QFETCH(QString, expected);

    EmimeasurementsformScene s;
    // Every state except "no standard" works on four loaded segments; the running one needs the
    // standard in order to start.
    if (state != QLatin1String("no standard"))
        s.loadSegments(4);
    // Not resumable means running: false starts the measurement and the button then offers to
    // pause.
    if (state == QLatin1String("running"))
        s.measure()->setResume(false);
    if (state == QLatin1String("segment 3")) {
        // The threshold is written to the third segment alone before that segment is selected, so
        // the editor can show 37 dBµV only by following the selection.
        s.provider()->setPeakThreshold(2, AmptVariant(-70.0, AmptVariant::Dbm));
        s.scan()->selectSectionSlot(2);
    }
    if (state == QLatin1String("peak list")) {
        // The marker is switched on and placed in state 1 before it goes to state 3, and the
        // frequency editor must still show where it was put.
        currentMarker(s)->setState(1);
        currentMarker(s)->point()->setFrequency(1.5e9);
        currentMarker(s)->setState(3);
    }
    if (state == QLatin1String("dBuV"))
        s.mode()->ampt()->setUnitIndex(AmptVariant::DbuV);
    if (state == QLatin1String("meter single")) {
        // Mode 1 is the single sweep, the second row of the box. The second meter is selected
        // along with it, so the rows that share this setup can check the meter box and that
        // meter's switch.
        s.mode()->emiSweep()->setMeterMode(SweepModeVariant(1));
        s.meters()->meterSelSlot(1);
    }
    s.commands.clear();
    s.refreshAll();
    // A refresh writes to the same controls the user does. If one of them took that for an entry,
    // each refresh would send settings back to the instrument.
    QVERIFY2(s.commands.isEmpty(), qPrintable(s.commands.join('|')));

    // "mTypeBox.index" splits into "mTypeBox" and "index"; a name without a dot leaves the aspect
    // empty.
    const QString name = control.section('.', 0, 0);
    const QString aspect = control.section('.', 1);
    QWidget *widget = s.panel->findChild<QWidget *>(name);
    QVERIFY(widget);
    // A named aspect is looked at before the widget's type, so that a combo box can give its count
    // or index rather than its text. "count" and "index" require a combo box, and a control
    // without an aspect must be a combo box, check box, push button or line edit.
    QString seen;
    if (aspect == QLatin1String("style"))
        seen = widget->styleSheet();
    else if (aspect == QLatin1String("running"))
        seen = widget->property("running").toString();
    else if (aspect == QLatin1String("count"))
        seen = QString::number(qobject_cast<QComboBox *>(widget)->count());
    else if (aspect == QLatin1String("index"))
        seen = QString::number(qobject_cast<QComboBox *>(widget)->currentIndex());
    else if (auto *box = qobject_cast<QComboBox *>(widget))
        seen = box->currentText();
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        seen = QString::number(check->isChecked());
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        seen = button->text();
    else
        seen = qobject_cast<QLineEdit *>(widget)->text();
    if (aspect == QLatin1String("style") && expected.endsWith('('))
        QVERIFY2(seen.startsWith(expected), qPrintable(seen));
    else
        QCOMPARE(seen, expected);
}

namespace {
// Counts the style changes (a style sheet set, even the same one) of a widget.
class EmimeasurementsformStyleChanges : public QObject
{
public:
    // The filter sits on the widget itself, so style changes of its children are not counted. Qt
    // drops the filter when this object is destroyed.
    explicit EmimeasurementsformStyleChanges(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a style change and 0 for any other event. Returning false lets
        // the event go on to the widget, which behaves as if it were not watched.
        count += event->type() == QEvent::StyleChange;
        return false;
    }
};
} // namespace

// The trace section is refreshed with every data block: the colour button
// keeps its style sheet while the colour stays the same.
void TestEMIMeasurementsForm::dataBlocksRestyleNothing()
{
    EmimeasurementsformScene s;
    s.panel->show();
    // The first refresh may set the style sheet, since the button has to get its colour once.
    // Polishing brings style changes of its own, so it is forced below before the counting starts.
    s.panel->showTrace();
    auto *colour = s.widget<QPushButton>("tColorBtn");
    QVERIFY(colour);
    colour->ensurePolished();
    EmimeasurementsformStyleChanges restyles(colour);
    constexpr int blocks = 10;
    // The trace's colour stays the same throughout, so even one style change means that a refresh
    // set the sheet again.
    for (int i = 0; i < blocks; ++i)
        s.panel->showTrace();
    QVERIFY2(restyles.count == 0, qPrintable(QStringLiteral("restyled %1 times by %2 blocks")
                                                 .arg(restyles.count)
                                                 .arg(blocks)));
}

void TestEMIMeasurementsForm::startButtonReadsInEitherStyle_data()
{
    // Style 0 is the dark one and 1 the light one, as in startButtonTurnsRedWhileRunning_data().
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("running");
    QTest::newRow("dark, paused") << 0 << false;
    QTest::newRow("dark, running") << 0 << true;
    QTest::newRow("light, paused") << 1 << false;
    QTest::newRow("light, running") << 1 << true;
}

// "开始" and the running "暂停" stand out from the button by the 4.5 to 1 a
// text needs, in the style the program runs in: a button whose text fades
// into it looks disabled.
void TestEMIMeasurementsForm::startButtonReadsInEitherStyle()
{
    QFETCH(int, style);
    QFETCH(bool, running);
    // Created before the scene, so the panel is built under this style and is gone again before
    // the style object is.
    const ShippedStyle shipped(style);
    EmimeasurementsformScene s;
    s.loadSegments(4);
    // The flag means paused, hence the negation. The standard loaded above is what lets the
    // running rows run.
    s.measure()->setResume(!running);
    s.panel->resize(300, 700);
    s.panel->show();
    s.refreshAll();
    auto *start = s.widget<QPushButton>("measStartBtn");
    QVERIFY(start);
    const QImage shot = start->grab().toImage();
    // The button's ground in the middle of its left edge, clear of the text.
    const QRect text = QRect(QPoint(0, 0), shot.size()).adjusted(8, 4, -8, -4);
    // The text area leaves out 8 pixels at each side and 4 above and below, which keeps the border
    // out of the measurement. The ground is taken at x = 4, outside that area.
    const QRgb ground = shot.pixel(4, shot.height() / 2);
    const double contrast = strongestContrast(shot, text, ground);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("\"%1\" at %2 to 1 on %3")
                                             .arg(start->text())
                                             .arg(contrast, 0, 'f', 2)
                                             .arg(QColor(ground).name())));
}

void TestEMIMeasurementsForm::startButtonTurnsRedWhileRunning_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("dark") << 0;
    QTest::newRow("light") << 1;
}

// The running measurement's "暂停" is written in red, in either style, every
// time the measurement runs again, and the paused "开始" in the style's
// plain colour: the red is the button's mark of a measurement under way.
void TestEMIMeasurementsForm::startButtonTurnsRedWhileRunning()
{
    QFETCH(int, style);
    const ShippedStyle shipped(style);
    EmimeasurementsformScene s;
    s.loadSegments(4);
    s.panel->resize(300, 700);
    s.panel->show();
    auto *start = s.widget<QPushButton>("measStartBtn");
    QVERIFY(start);
    // How far the reddest pixel of the text stands above its green and
    // blue: 0 for grey, black or white, over 100 for either style's red.
    const auto redness = [start] {
        // Each call grabs the button anew, so it measures the text and colour the button has after
        // the latest refresh.
        const QImage shot = start->grab().toImage();
        const QRect text = QRect(QPoint(0, 0), shot.size()).adjusted(8, 4, -8, -4);
        int most = 0;
        for (int y = text.top(); y <= text.bottom(); ++y) {
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel of (220, 60, 50) counts 220 - 60 = 160 and a grey of (200, 200, 200)
                // counts 0. The largest value is kept because smoothed edges of the letters are
                // paler than their strokes.
                most = std::max(most, c.red() - std::max(c.green(), c.blue()));
            }
        }
        return most;
    };
    // Paused, running, paused, running: the second round shows that the red goes away with a pause
    // and comes back with the next start.
    for (const bool running : {false, true, false, true}) {
        s.measure()->setResume(!running);
        s.refreshAll();
        const int red = redness();
        const QString what = QStringLiteral("\"%1\" %2: redness %3")
                                 .arg(start->text())
                                 .arg(running ? "running" : "paused")
                                 .arg(red);
        // Between 40 and 100 neither state passes, so a faint red fails whether the measurement
        // runs or not.
        QVERIFY2(running ? red > 100 : red < 40, qPrintable(what));
    }
}

void TestEMIMeasurementsForm::headerFoldsItsOwnSection_data()
{
    QTest::addColumn<int>("header");
    // The titles name the rows, and the position is what the test uses: it must match the order of
    // the content widgets in headerFoldsItsOwnSection().
    const char *titles[] = {"流程", "迹线", "频标", "搜索设置", "测量配置", "计量配置"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(titles[i]) << i;
}

void TestEMIMeasurementsForm::headerFoldsItsOwnSection()
{
    QFETCH(int, header);
    EmimeasurementsformScene s;
    // isVisible() is false for any child of a hidden panel, so the panel has to be shown before
    // sections can be told apart.
    s.panel->show();
    const QStringList contents = {"emiMeasureWidget",    "traceWidget",
                                  "markersWidget",       "searchSettingWidget",
                                  "measureConfigWidget", "meterConfigWidget"};
    QList<Button *> headers;
    for (const QString &name : contents) {
        QWidget *content = s.panel->findChild<QWidget *>(name);
        QVERIFY(content && content->isVisible());
        // A header is recognised by the content it folds and not by its title or name. Headers are
        // gathered in the order of the contents, so headers[i] belongs to contents[i].
        for (Button *b : s.panel->findChildren<Button *>())
            if (b->content() == content)
                headers << b;
    }
    QCOMPARE(headers.size(), 6);
    QTest::mouseClick(headers[header], Qt::LeftButton);
    // The clicked section must be hidden and the other five must stay open, which also rules out
    // an accordion that folds its neighbours.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(s.panel->findChild<QWidget *>(contents[i])->isVisible(), i != header);
    // A second click on the same header opens the section again.
    QTest::mouseClick(headers[header], Qt::LeftButton);
    QVERIFY(s.panel->findChild<QWidget *>(contents[header])->isVisible());
}

void TestEMIMeasurementsForm::bareLevelCountsInTheDisplayUnit_data()
{
    // The unit is the one the panel displays, and the expected level is given in that unit.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");

    QTest::newRow("threshold, bare")
        << "srPeakThresholdEdit" << false << "50" << int(AmptVariant::DbuV) << 50.0;
    // A written unit wins over the displayed one: -50 dBm comes out as 57 dBµV, and the -20 dBm of
    // the meter limit below as 87 dBµV.
    QTest::newRow("threshold, unit written")
        << "srPeakThresholdEdit" << false << "-50 dBm" << int(AmptVariant::DbuV) << -50.0 + 107.0;
    QTest::newRow("threshold in dBm")
        << "srPeakThresholdEdit" << false << "-50" << int(AmptVariant::Dbm) << -50.0;
    QTest::newRow("meter limit, bare")
        << "mcMeterLimitEdit" << false << "50" << int(AmptVariant::DbuV) << 50.0;
    QTest::newRow("meter limit, unit written")
        << "mcMeterLimitEdit" << false << "-20 dBm" << int(AmptVariant::DbuV) << -20.0 + 107.0;
    // The keypad offers no unit keys for a level: its number is read in the
    // unit the editor shows, as a typed one is.
    QTest::newRow("threshold, keypad")
        << "srPeakThresholdEdit" << true << "50" << int(AmptVariant::DbuV) << 50.0;
    QTest::newRow("threshold, keypad, dBm")
        << "srPeakThresholdEdit" << true << "-50" << int(AmptVariant::Dbm) << -50.0;
    QTest::newRow("meter limit, keypad")
        << "mcMeterLimitEdit" << true << "50" << int(AmptVariant::DbuV) << 50.0;
    QTest::newRow("meter limit, keypad, dBmV")
        << "mcMeterLimitEdit" << true << "-12.5" << int(AmptVariant::DbmV) << -12.5;
}

// The editors show levels in the display unit; a number without a unit,
// typed and confirmed with Return or keyed in on the keypad, is read in it
// too.
void TestEMIMeasurementsForm::bareLevelCountsInTheDisplayUnit()
{
    QFETCH(QString, editor);
    QFETCH(bool, keypad);
    QFETCH(QString, typed);
    QFETCH(int, unit);
    QFETCH(double, expected);

    EmimeasurementsformScene s;
    s.loadSegments(2);
    // The unit is set before the refresh, so the editors already show it when the number is
    // entered.
    s.mode()->ampt()->setUnitIndex(unit);
    s.refreshAll();
    s.commands.clear();
    // Reads the level from the model on each call, so the same lambda gives the value before the
    // entry and after it.
    const auto level = [&s, editor] {
        return editor == QLatin1String("srPeakThresholdEdit") ? s.scan()->peakThreshold(0)
                                                              : s.meters()->meterLimitValue(0);
    };
    const double before = level().toUnit(unit);
    if (keypad) {
        QVERIFY(keyInOnKeypad(s.widget<LineEdit>(qPrintable(editor)), typed));
        // The keypad's entry may arrive later, so the test waits up to two seconds for the level
        // to change. A row's number must therefore differ from the level the model starts with, or
        // the wait runs out.
        QTRY_VERIFY2_WITH_TIMEOUT(level().toUnit(unit) != before,
                                  "the keypad's entry to reach the level", 2000);
    } else {
        actOnPanel(s.panel.get(), editor, Typed, typed, 0);
    }
    // The margin of 0.02 allows for rounding when a level is converted or cut to the two decimals
    // the editors show.
    QVERIFY2(qAbs(level().toUnit(unit) - expected) < 0.02,
             qPrintable(QString::number(level().toUnit(unit))));
    if (editor == QLatin1String("srPeakThresholdEdit")) {
        // The instrument is told the same level.
        const QString sent = s.commands.filter(QStringLiteral("PEAK:THReshold")).value(0);
        const QRegularExpressionMatch level =
            QRegularExpression(QStringLiteral("THReshold (-?[0-9.]+)dBm")).match(sent);
        // The command is in dBm whatever is displayed: 50 dBµV must go out as 50 - 107 = -57 dBm.
        const double dbm = AmptVariant(expected, unit).toUnit(AmptVariant::Dbm);
        QVERIFY2(level.hasMatch() && qAbs(level.captured(1).toDouble() - dbm) < 0.02,
                 qPrintable(sent));
    }
}

// A running measurement's button keeps saying it pauses, in the new
// language, rather than offering to start what already runs.
void TestEMIMeasurementsForm::languageChangeKeepsTheRunningButton()
{
    EmimeasurementsformScene s;
    s.loadSegments(1);
    // No refresh follows: the button has to change its text on the model's own signal.
    s.measure()->setResume(false);
    auto *start = s.panel->findChild<QPushButton *>("measStartBtn");
    QCOMPARE(start->text(), QString("暂停"));
    MarkingTranslator marking("EMIMeasurementsForm");
    QCoreApplication::installTranslator(&marking);
    QEvent change(QEvent::LanguageChange);
    // Sent directly to the panel, so its texts are renewed before the next line reads them, with
    // no event loop running.
    QCoreApplication::sendEvent(s.panel.get(), &change);
    const QString running = start->text();
    // The same event in the paused state must bring the other text, so a panel that always wrote
    // "暂停" would fail.
    s.measure()->setResume(true);
    QCoreApplication::sendEvent(s.panel.get(), &change);
    const QString paused = start->text();
    // Both texts were read while the translator was installed. The comparisons come after its
    // removal, because a failed one returns from the test at once.
    QCoreApplication::removeTranslator(&marking);
    QCOMPARE(running, QString("EN:暂停"));
    QCOMPARE(paused, QString("EN:开始"));
}

void TestEMIMeasurementsForm::startWithoutStandardStaysPaused()
{
    // No segments are loaded, so the provider has no standard and the start must be refused with a
    // notice.
    EmimeasurementsformScene s;
    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });
    s.refreshAll();
    actOnPanel(s.panel.get(), "measStartBtn", Click, QString(), 0);
    // The handler refers to the local list, so it is taken out before the checks: a failing check
    // returns at once and would leave it pointing at a list that is gone.
    SettingNotice::setHandler({});
    QVERIFY(s.measure()->isResume());
    QCOMPARE(s.panel->findChild<QPushButton *>("measStartBtn")->text(), QString("开始"));
    // Compares the whole list, so a second notice for the same click would fail too.
    QCOMPARE(notices, QStringList{"请导入CISPR!"});
}

void TestEMIMeasurementsForm::unitLists()
{
    // The order counts as well as the names, since a unit may be picked by its position, as the
    // "meter dwell" row of wiring_data() does.
    EmimeasurementsformScene s;
    const QStringList frequency = {"Hz", "kHz", "MHz", "GHz"};
    const QStringList time = {"ns", "us", "ms", "s"};
    QCOMPARE(s.panel->findChild<LineEdit *>("mSetFreqEdit")->unitNames(), frequency);
    QCOMPARE(s.panel->findChild<LineEdit *>("mscDwellTimeEdit")->unitNames(), time);
    QCOMPARE(s.panel->findChild<LineEdit *>("mcDwellTimeEdit")->unitNames(), time);
    // A level offers no units: a bare number is read in the display unit, which
    // bareLevelCountsInTheDisplayUnit() checks.
    QVERIFY(s.panel->findChild<LineEdit *>("srPeakThresholdEdit")->unitNames().isEmpty());
}

namespace {

// A language whose name of the full sequence is longer than its box.
class LongSequenceName : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Answers for a single text of a single context. The null string returned for anything
        // else tells Qt that there is no translation here, and the source text is used.
        if (qstrcmp(context, "EMIMeasurementsForm") == 0 &&
            QString::fromUtf8(source) == QStringLiteral("扫描 & 搜索 & 测量"))
            return QStringLiteral("Scan & Search & Measure, then Scan & Search & Measure again");
        return QString();
    }
    // No translation file is loaded, so the base class would call itself empty, and Qt announces
    // no language change when an empty translator is installed.
    bool isEmpty() const override { return false; }
};

} // namespace

// The sequence names may be longer than the box: the opened list is wide
// enough for each and elides nothing.
void TestEMIMeasurementsForm::sequenceListShowsWholeNames()
{
    // The panel is built before the translator is installed, so the long name can reach the box
    // only through the language change.
    EmimeasurementsformScene s;
    LongSequenceName marking;
    QCoreApplication::installTranslator(&marking);
    s.panel->resize(300, 800);
    s.panel->show();
    // Waiting for the window also runs the event loop, which delivers the pending language change
    // to the panel.
    QVERIFY(QTest::qWaitForWindowExposed(s.panel.get()));
    auto *box = s.widget<QComboBox>("measSequenceBox");
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY2_WITH_TIMEOUT(list->isVisible(), "the sequence list to open", 2000);
    const QFontMetrics metrics(list->font());
    QStringList cut;
    for (int row = 0; row < box->count(); ++row) {
        const QString name = box->itemText(row);
        // The viewport is the room left for the text once the frame and any scroll bar are taken
        // off. Names that do not fit are collected, so a failure lists them all at once.
        if (list->viewport()->width() < metrics.horizontalAdvance(name))
            cut << name;
    }
    // Row 2 is the full sequence. The check on its text below proves that the long name was really
    // in the list; with the short names the width check would show little.
    const QString first = box->itemText(2);
    box->hidePopup();
    QCoreApplication::removeTranslator(&marking);
    QVERIFY2(first.startsWith(QLatin1String("Scan & Search & Measure, then")), qPrintable(first));
    QCOMPARE(list->textElideMode(), Qt::ElideNone);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

// Creates the application the widgets need and runs the test class. The class is declared in a
// source file, so its generated meta-object code has to be included at the end, after the
// declaration.
QTEST_MAIN(TestEMIMeasurementsForm)
#include "tst_emimeasurementsform.moc"
