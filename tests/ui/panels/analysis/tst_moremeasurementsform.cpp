/*
 * Drives a MoreMeasurementsForm against live models held in a scene and checks both directions: a
 * gesture on a widget must change the models, and a model's signal must change the widgets. The
 * form is built without arguments, so the scene has to exist before it and outlive it. The
 * table-driven test calls the expected slot directly on a second, independent mode and then
 * compares the two modes through one flattened string of values. No instrument answers here, so
 * tests emit the show signals themselves wherever a refresh would follow a confirmed change.
 */
#include "analysis/mode/analysemode.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "measure/persistence.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/bandwidth.h"
#include "model/trace/trace.h"
#include "support/analysehubscene.h"
#include "support/markingtranslator.h"
#include "support/measurefixture.h"
#include "support/panelactions.h"
#include "ui/panels/analysis/moremeasurementsform.h"
#include "ui/panels/analysis/semform.h"
#include "ui/panels/analysis/sweepsettingsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QtTest>

#include <functional>
#include <memory>

// The more-measurements panel on the real hub: its bindings reach the
// harmonic, phase noise, persistence and bandwidth slots, its pages follow
// their models, and a running playback locks its three measurement switches.
namespace {

using MoremeasurementsformCall = std::function<void(AnalyseMode *, Measure *)>;

// Every value the panel can change, so that two modes can be compared.
QString state(AnalyseMode *mode, Measure *m)
{
    const Harmonic *h = m->harmonic();
    const PhaseNoise *p = m->phaseNoise();
    const Persistence *per = m->persistence();
    const Bandwidth *bw = mode->bandwidth();
    QStringList v;
    // The order is fixed, so two strings match only if each value matches in its place. A control
    // whose value is missing from this list can't be tested by bindings(), because its effect
    // would go unseen. A persistence without a target is written as 0 instead of dereferencing
    // null.
    v << QString::number(h->state().isOn()) << h->fundamentalFreq().toString()
      << QString::number(h->numberOfOrder()) << QString::number(p->state().isOn())
      << QString::number(p->isAmptAuto()) << p->carrierFreq().toString()
      << QString::number(per->isOn()) << QString::number(per->isTraceHidden())
      << QString::number(per->targetTrace() ? per->targetTrace()->index() : 0)
      << QString::number(per->type()) << QString::number(per->radius())
      << QString::number(per->isRadiusAuto()) << bw->rbw().toString()
      << QString::number(bw->rbwAuto().isAuto());
    return v.join(QLatin1Char(' '));
}

// Returns the texts in index order, so a comparison pins the order as well as the wording. The
// slots are called with the index, which makes the order part of the contract.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Lets QtTest carry the std::function in a data column and fetch it with QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MoremeasurementsformCall)

class TestMoreMeasurementsForm : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each test function and, for those with a data table,
    // around each row, so no row sees what an earlier one left in the models.
    void init();
    void cleanup();
    void treeAndHeaders();
    void bindings_data();
    void bindings();
    void harmonicPageFollowsTheSweepPanelsRbw();
    void returnInRbwEditorSendsUnitZero();
    void harmonicPage();
    void phaseNoiseAfterHarmonicsGivesTheSettingsBack_data();
    void phaseNoiseAfterHarmonicsGivesTheSettingsBack();
    void phaseNoiseOffsetsAreDisplayOnly();
    void playbackLocksTheThreeSwitches();
    void persistencePageFollowsItsModel();
    void persistenceSwitchedOnTakesTheShownTrace();
    void persistenceSwitchedOnKeepsTheTraceModeAndType();
    void languageChangeReachesTheHeaders();
    void renderedPanel_data();
    void renderedPanel();

private:
    // Works for layouts as well as widgets, since findChild searches QObjects at any depth. A
    // wrong name gives null, and the warning tells which name it was.
    template <class T> T *child(const QString &name) const
    {
        T *widget = panel->findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    // The named layout must hold exactly one item and that item must be a Button; anything else
    // gives null, so a second widget placed beside a header shows up as a missing header.
    Button *header(const char *layout) const
    {
        auto *row = child<QLayout>(QLatin1String(layout));
        return row && row->count() == 1 ? qobject_cast<Button *>(row->itemAt(0)->widget())
                                        : nullptr;
    }
    // Usable only while the scene exists, that is, from init until cleanup resets it.
    Measure *measure() const { return scene->measure(); }

    // Declared in order of construction: the language destroys members in reverse, so even without
    // cleanup the panel would go before the scene and the scene before the sandbox.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<AnalyseHubScene> scene;
    std::unique_ptr<MoreMeasurementsForm> panel;
};

void TestMoreMeasurementsForm::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    scene = std::make_unique<AnalyseHubScene>();
    // bindings() requires this scene to start out equal to a new MeasureFixture. A change to these
    // numbers that moves a value listed in state() breaks that check.
    scene->tune(801, 1e9, 10e6);
    panel = std::make_unique<MoreMeasurementsForm>();
}

void TestMoreMeasurementsForm::cleanup()
{
    // The panel goes first, so that switching the measurements off below no longer reaches its
    // widgets.
    panel.reset();
    if (scene) {
        // A failed check returns from the test at once and may leave a measurement on, with
        // persistence's render task still running. Switching all four off here covers that case
        // too.
        measure()->harmonic()->harmonicSwitchSlot(false);
        measure()->phaseNoise()->phaseNoiseSwitchSlot(false);
        measure()->persistence()->perSwitchSlot(false);
        measure()->sem()->semSwitchSlot(false);
    }
    scene.reset();
    sandbox.reset();
}

void TestMoreMeasurementsForm::treeAndHeaders()
{
    QCOMPARE(panel->objectName(), QStringLiteral("MoreMeasurementsForm"));
    QCOMPARE(panel->windowTitle(), QStringLiteral("Form"));
    auto *sem = panel->findChild<SemForm *>();
    QVERIFY(sem);
    QCOMPARE(child<QLayout>("semWidgetLayout2")->indexOf(sem), 0);
    // The last column says whether the section starts unfolded. Only persistence starts closed,
    // which is why the tests that use its controls press its header first.
    const struct
    {
        const char *layout;
        QWidget *content;
        const char *title;
        bool open;
    } sections[] = {{"persistenceLayout", child<QWidget>("persistenceWidget"), "余辉", false},
                    {"harmonicLayout", child<QWidget>("harmonicWidget"), "谐波", true},
                    {"phaseNoiseLayout", child<QWidget>("phaseNoiseWidget"), "相位噪声", true},
                    {"semLayout", sem, "频谱发射模板", true}};
    for (const auto &s : sections) {
        Button *button = header(s.layout);
        QVERIFY2(button, s.layout);
        QCOMPARE(button->text(), QString::fromUtf8(s.title));
        QCOMPARE(button->content(), s.content);
        QVERIFY(!button->autoClose());
        // Uses isHidden rather than isVisible because the panel is never shown in this test:
        // isVisible would be false for every section, folded or not.
        QCOMPARE(!s.content->isHidden(), s.open);
    }
    // The persistence page opens under its header like the others.
    QTest::mousePress(header("persistenceLayout"), Qt::LeftButton);
    // The press alone, without a release, has to unfold the section; the later tests open it in
    // the same way.
    QVERIFY(!child<QWidget>("persistenceWidget")->isHidden());

    // The position counts, not just the text: choosing "迹线3", the third entry, must reach the slot
    // as index 2.
    QCOMPARE(items(child<QComboBox>("perTargetTraceBox")),
             (QStringList{"迹线1", "迹线2", "迹线3", "迹线4", "迹线5"}));
    QCOMPARE(items(child<QComboBox>("perTypeBox")), (QStringList{"基于迹线", "基于信号点"}));
    const QStringList frequency = {"Hz", "kHz", "MHz", "GHz"};
    for (const char *name : {"hRbwEdit", "hFundamentalEdit", "pCarrierEdit"})
        QCOMPARE(child<LineEdit>(name)->unitNames(), frequency);
    // These two take plain numbers, so they offer no unit to choose, and their keypad rows in
    // bindings_data() pass unit 0.
    for (const char *name : {"hHarmonicCountEdit", "perRadiusEdit"})
        QVERIFY(child<LineEdit>(name)->unitNames().isEmpty());
    for (QCheckBox *check : panel->findChildren<QCheckBox *>())
        QVERIFY(check->text().isEmpty());
}

// Each row names a widget, a gesture, and the slot call that should have the same effect. What the
// argument means depends on the gesture: the unit key for Keypad, 1 or 0 for a step up or down, a
// signed amount for Wheel, and an unused 0 for the rest. Text is empty where the gesture has none.
void TestMoreMeasurementsForm::bindings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<MoremeasurementsformCall>("expected");

    using S = QString;
    using HInput = void (Harmonic::*)(S, signed char);
    using PInput = void (PhaseNoise::*)(S, signed char);
    using BInput = void (Bandwidth::*)(S, signed char);
    using RInput = void (Persistence::*)(S, uchar);
    // Builds a call that can be replayed later on whichever mode it is given. Slot and arguments
    // are captured by value because the rows are used after this function has returned. The
    // member-pointer aliases above choose the text-and-unit signature, which auto can't deduce
    // from the name of an overloaded slot.
    const auto h = [](auto slot, auto... args) {
        return MoremeasurementsformCall([=](AnalyseMode *, Measure *m) { (m->harmonic()->*slot)(args...); });
    };
    const auto p = [](auto slot, auto... args) {
        return MoremeasurementsformCall([=](AnalyseMode *, Measure *m) { (m->phaseNoise()->*slot)(args...); });
    };
    const auto per = [](auto slot, auto... args) {
        return MoremeasurementsformCall([=](AnalyseMode *, Measure *m) { (m->persistence()->*slot)(args...); });
    };
    // The bandwidth belongs to the mode and not to the measure, so this helper uses the first
    // parameter where the other three use the second.
    const auto bw = [](auto slot, auto... args) {
        return MoremeasurementsformCall([=](AnalyseMode *mode, Measure *) { (mode->bandwidth()->*slot)(args...); });
    };
    // Typed text carries its own unit, so the slot gets "5 MHz" together with unit 0.
    const signed char u0 = 0;

    // The persistence slot takes its unit as uchar, unlike the signed char of the other three
    // classes, hence the separate alias and cast.
    QTest::newRow("persistence radius keypad")
        << "perRadiusEdit" << int(Keypad) << "5" << 0
        << per(RInput(&Persistence::radiusInputSlot), S("5"), uchar(0));
    QTest::newRow("persistence radius step")
        << "perRadiusEdit" << int(PadStep) << "" << 1 << per(&Persistence::radiusStepSlot, true);
    // Wheel rows mix signs and sizes on purpose of coverage: the amount must arrive unchanged, so
    // a panel that passed on only the direction would be caught by -4 or 3.
    QTest::newRow("persistence radius wheel")
        << "perRadiusEdit" << int(Wheel) << "" << -4 << per(&Persistence::radiusWheelSlot, -4);
    QTest::newRow("persistence radius typed")
        << "perRadiusEdit" << int(Typed) << "7" << 0
        << per(RInput(&Persistence::radiusInputSlot), S("7"), uchar(0));
    QTest::newRow("fundamental keypad")
        << "hFundamentalEdit" << int(Keypad) << "2" << 2
        << h(HInput(&Harmonic::fundamentalFreqInputSlot), S("2"), static_cast<signed char>(2));
    QTest::newRow("fundamental step") << "hFundamentalEdit" << int(PadStep) << "" << 1
                                      << h(&Harmonic::fundamentalFreqStepSlot, true);
    QTest::newRow("fundamental wheel")
        << "hFundamentalEdit" << int(Wheel) << "" << 3 << h(&Harmonic::fundamentalFreqWheelSlot, 3);
    QTest::newRow("fundamental typed")
        << "hFundamentalEdit" << int(Typed) << "5 MHz" << 0
        << h(HInput(&Harmonic::fundamentalFreqInputSlot), S("5 MHz"), u0);
    QTest::newRow("order count keypad") << "hHarmonicCountEdit" << int(Keypad) << "3" << 0
                                        << h(HInput(&Harmonic::numberOfOrderInputSlot), S("3"), u0);
    QTest::newRow("order count step") << "hHarmonicCountEdit" << int(PadStep) << "" << 1
                                      << h(&Harmonic::numberOfOrderStepSlot, true);
    QTest::newRow("order count wheel") << "hHarmonicCountEdit" << int(Wheel) << "" << -1
                                       << h(&Harmonic::numberOfOrderWheelSlot, -1);
    QTest::newRow("order count typed") << "hHarmonicCountEdit" << int(Typed) << "8" << 0
                                       << h(HInput(&Harmonic::numberOfOrderInputSlot), S("8"), u0);
    QTest::newRow("carrier keypad")
        << "pCarrierEdit" << int(Keypad) << "10" << 2
        << p(PInput(&PhaseNoise::carrierFreqInputSlot), S("10"), static_cast<signed char>(2));
    // The one step downwards: argument 0 pairs with false, while the other step rows pair 1 with
    // true.
    QTest::newRow("carrier step") << "pCarrierEdit" << int(PadStep) << "" << 0
                                  << p(&PhaseNoise::carrierFreqStepSlot, false);
    QTest::newRow("carrier wheel")
        << "pCarrierEdit" << int(Wheel) << "" << 2 << p(&PhaseNoise::carrierFreqWheelSlot, 2);
    QTest::newRow("carrier typed") << "pCarrierEdit" << int(Typed) << "20 MHz" << 0
                                   << p(PInput(&PhaseNoise::carrierFreqInputSlot), S("20 MHz"), u0);
    // A click toggles, so in each Click row the expected argument is the opposite of the box's
    // starting state. Here the box starts clear and the slot gets true; Hide Trace starts ticked,
    // so its row expects false.
    QTest::newRow("persistence on")
        << "perOpenCheck" << int(Click) << "" << 0 << per(&Persistence::perSwitchSlot, true);
    QTest::newRow("persistence hides the trace")
        << "perHideTraceCheck" << int(Click) << "" << 0 << per(&Persistence::hideTraceSlot, false);
    // bindings() has already set the target to index 1 on both modes, so index 2 is a real change.
    // A row for "迹线2" would fail there as an action that did nothing.
    QTest::newRow("persistence target 3") << "perTargetTraceBox" << int(Choose) << "迹线3" << 0
                                          << per(&Persistence::targetTraceSlot, 2);
    QTest::newRow("persistence line type")
        << "perTypeBox" << int(Choose) << "基于迹线" << 0 << per(&Persistence::typeSwitchSlot, 0);
    QTest::newRow("persistence radius auto off") << "perRadiusAutoCheck" << int(Click) << "" << 0
                                                 << per(&Persistence::radiusAutoSlot, false);
    QTest::newRow("harmonics on") << "hOpenCheck" << int(Click) << "" << 0
                                  << h(&Harmonic::harmonicSwitchSlot, true);
    QTest::newRow("rbw typed") << "hRbwEdit" << int(Typed) << "30 kHz" << 0
                               << bw(BInput(&Bandwidth::rbwInputSlot), S("30 kHz"), u0);
    QTest::newRow("rbw keypad") << "hRbwEdit" << int(Keypad) << "100" << 1
                                << bw(BInput(&Bandwidth::rbwInputSlot), S("100"),
                                      static_cast<signed char>(1));
    QTest::newRow("rbw step") << "hRbwEdit" << int(PadStep) << "" << 1
                              << bw(&Bandwidth::rbwStepSlot, true);
    QTest::newRow("rbw wheel") << "hRbwEdit" << int(Wheel) << "" << -2
                               << bw(&Bandwidth::rbwWheelSlot, -2);
    QTest::newRow("rbw auto") << "hRbwAutoCheck" << int(Click) << "" << 0
                              << bw(&Bandwidth::rbwSwitchSlot, false);
    QTest::newRow("phase noise on")
        << "pOpenCheck" << int(Click) << "" << 0 << p(&PhaseNoise::phaseNoiseSwitchSlot, true);
    QTest::newRow("reference automation off") << "pAutomaticRefCheck" << int(Click) << "" << 0
                                              << p(&PhaseNoise::amptAutoSwitchSlot, false);
}

// The action on the panel does to the models what the expected call does
// to a twin mode.
void TestMoreMeasurementsForm::bindings()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(MoremeasurementsformCall, expected);

    // A complete second mode with its own measure, not connected to the panel, so only the
    // expected call can change it.
    MeasureFixture twin;
    // A persistence target, so that every persistence control means something.
    measure()->persistence()->targetTraceSlot(1);
    twin.measure()->persistence()->targetTraceSlot(1);
    // The closed persistence page must be opened before it can be used, and
    // the panel shows the models as they stand, as it would in use.
    QTest::mousePress(header("persistenceLayout"), Qt::LeftButton);
    // Bandwidth's refresh signal is emitted through its SpectrumBase side, hence the cast. The
    // panel must show current values before the gesture, since a step or a click starts from what
    // is there.
    emit static_cast<SpectrumBase *>(scene->mode()->bandwidth())->showSignal();
    emit measure()->persistence()->showSignal();
    emit measure()->phaseNoise()->showSignal();
    // Equal end states prove something only if the starting states were equal as well.
    QCOMPARE(state(twin.mode.get(), twin.measure()), state(scene->mode(), measure()));
    const QString before = state(scene->mode(), measure());
    expected(twin.mode.get(), twin.measure());

    actOnPanel(panel.get(), name, action, text, argument);
    // A failed check inside the helper returns only from the helper, so the failure has to be
    // passed on by hand.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(state(scene->mode(), measure()), state(twin.mode.get(), twin.measure()));
    // Without this, a row whose expected call changes nothing would pass even if its widget were
    // connected to nothing.
    QVERIFY2(state(twin.mode.get(), twin.measure()) != before, "the action did nothing");
    // cleanup() knows only the scene's measure, so the twin's measurements are switched off here,
    // before the twin is destroyed.
    twin.measure()->harmonic()->harmonicSwitchSlot(false);
    twin.measure()->phaseNoise()->phaseNoiseSwitchSlot(false);
    twin.measure()->persistence()->perSwitchSlot(false);
}

// A bandwidth typed on one panel must reach the other, and the bandwidth's signal must make this
// panel read its whole harmonic page again, not just the RBW.
void TestMoreMeasurementsForm::harmonicPageFollowsTheSweepPanelsRbw()
{
    SweepSettingsForm sweepPanel;
    // Harmonic values changed without a refresh of their own.
    Harmonic *harmonic = measure()->harmonic();
    // With signals blocked, the panel can't hear of the 4 and the 2 MHz when they are set. If they
    // show up below, it is the bandwidth's refresh that brought them.
    harmonic->blockSignals(true);
    harmonic->setNumberOfOrder(4);
    harmonic->setFundamentalFreq(2e6);
    harmonic->blockSignals(false);

    auto *rbw = sweepPanel.findChild<LineEdit *>(QStringLiteral("rbwLineEdit"));
    QVERIFY(rbw);
    // Key clicks add to the text already in the editor, so it is emptied first; Return then
    // commits the entry.
    rbw->clear();
    QTest::keyClicks(rbw, QStringLiteral("30 kHz"));
    QTest::keyClick(rbw, Qt::Key_Return);
    QCOMPARE(scene->mode()->bandwidth()->rbw().toDouble(), 30e3);
    // The group refreshes once the instrument has confirmed the bandwidth.
    emit static_cast<SpectrumBase *>(scene->mode()->bandwidth())->showSignal();

    // Compared with the other panel's text and not a fixed string, so both must format the value
    // alike.
    QCOMPARE(child<LineEdit>("hRbwEdit")->text(), rbw->text());
    QVERIFY(!child<QCheckBox>("hRbwAutoCheck")->isChecked());
    QCOMPARE(child<LineEdit>("hHarmonicCountEdit")->text(), QStringLiteral("4"));
    QCOMPARE(child<LineEdit>("hFundamentalEdit")->text(), QStringLiteral("2.000000 MHz"));
    QVERIFY(!child<QCheckBox>("hOpenCheck")->isChecked());
}

void TestMoreMeasurementsForm::returnInRbwEditorSendsUnitZero()
{
    // A bare number is in Hz, the unit key 0.
    actOnPanel(panel.get(), "hRbwEdit", Typed, QStringLiteral("3000"), 0);
    QCOMPARE(scene->mode()->bandwidth()->rbw().toDouble(), 3e3);
    // The refresh is what rewrites the typed 3000 in its scaled form, 3.000 kHz.
    emit static_cast<SpectrumBase *>(scene->mode()->bandwidth())->showSignal();
    QCOMPARE(child<LineEdit>("hRbwEdit")->text(), QStringLiteral("3.000 kHz"));
}

void TestMoreMeasurementsForm::harmonicPage()
{
    Harmonic *harmonic = measure()->harmonic();
    harmonic->setFundamentalFreq(1e6);
    harmonic->setNumberOfOrder(7);
    emit harmonic->showSignal();
    QCOMPARE(child<LineEdit>("hHarmonicCountEdit")->text(), QStringLiteral("7"));
    QCOMPARE(child<LineEdit>("hFundamentalEdit")->text(), QStringLiteral("1.000000 MHz"));
    // Compared with the model's own state, so the check holds whichever way Auto starts.
    QCOMPARE(child<QCheckBox>("hRbwAutoCheck")->isChecked(),
             scene->mode()->bandwidth()->rbwAuto().isAuto());
}

// Harmonics on, then phase noise, which switches harmonics off, then phase
// noise off, all through the panels: the RBW, its Auto box and the span are
// back as they were before harmonics, on this page and on the sweep panel.
void TestMoreMeasurementsForm::phaseNoiseAfterHarmonicsGivesTheSettingsBack_data()
{
    QTest::addColumn<QString>("rbw"); // typed before harmonics; empty: Auto ticked
    QTest::newRow("RBW coupled") << QString();
    QTest::newRow("RBW typed") << QStringLiteral("30 kHz");
}

void TestMoreMeasurementsForm::phaseNoiseAfterHarmonicsGivesTheSettingsBack()
{
    QFETCH(QString, rbw);
    // A second panel on the same models, so the test can see that the restored values reach both.
    SweepSettingsForm sweepPanel;
    Bandwidth *bandwidth = scene->mode()->bandwidth();
    // The groups refresh their panels once the instrument has confirmed a
    // change; there is no instrument here.
    const auto confirmed = [bandwidth] {
        emit static_cast<SpectrumBase *>(bandwidth)->showSignal();
    };
    if (rbw.isEmpty()) {
        // click() toggles, so it is used only if Auto isn't ticked already; otherwise it would
        // untick the box and couple nothing.
        if (!child<QCheckBox>("hRbwAutoCheck")->isChecked())
            child<QCheckBox>("hRbwAutoCheck")->click();
    } else {
        actOnPanel(panel.get(), "hRbwEdit", Typed, rbw, 0);
    }
    confirmed();
    const auto shown = [&] {
        // Later lines rely on these positions: 0 and 1 are this page's RBW and Auto box, 2 and 3
        // the sweep panel's, 4 the span and 5 the centre.
        return QStringList{
            child<LineEdit>("hRbwEdit")->text(),
            QString::number(child<QCheckBox>("hRbwAutoCheck")->isChecked()),
            sweepPanel.findChild<LineEdit *>(QStringLiteral("rbwLineEdit"))->text(),
            QString::number(
                sweepPanel.findChild<QCheckBox *>(QStringLiteral("rbwCheck"))->isChecked()),
            scene->mode()->frequency()->span().toString(),
            scene->mode()->frequency()->center().toString()};
    };
    const QStringList before = shown();
    // Confirms the starting point: a bool prints as "1" or "0", so the coupled row must show "1"
    // and the typed row "0".
    QCOMPARE(before.at(1), QString::number(rbw.isEmpty()));

    child<QCheckBox>("hOpenCheck")->click();
    QVERIFY(measure()->harmonic()->state().isOn());
    // Phase noise starts while harmonics still holds the settings. What comes back at the end must
    // be the state from before harmonics, not the one harmonics had set.
    child<QCheckBox>("pOpenCheck")->click();
    QVERIFY(measure()->phaseNoise()->state().isOn());
    QVERIFY(!measure()->harmonic()->state().isOn());
    confirmed();
    // Phase noise sweeps its segments at their own narrow RBWs.
    QVERIFY(!child<QCheckBox>("hRbwAutoCheck")->isChecked());

    child<QCheckBox>("pOpenCheck")->click();
    QVERIFY(!measure()->phaseNoise()->state().isOn());
    confirmed();
    QStringList after = shown();
    // A coupled RBW's value is the instrument's to give: without one it
    // stays where the last segment left it.
    if (rbw.isEmpty()) {
        // Only the two RBW texts are excused. The Auto boxes, span and centre are still compared,
        // and the typed row compares all six values.
        after[0] = before.at(0);
        after[2] = before.at(2);
    }
    QCOMPARE(after, before);
    // Ending phase noise must not bring harmonics back on.
    QVERIFY(!child<QCheckBox>("hOpenCheck")->isChecked());
}

void TestMoreMeasurementsForm::phaseNoiseOffsetsAreDisplayOnly()
{
    // The offsets are checked after a refresh, so the texts are those the panel writes from its
    // model signal.
    emit measure()->phaseNoise()->showSignal();
    auto *start = child<LineEdit>("pStartFreqEdit");
    auto *stop = child<LineEdit>("pStopFreqEdit");
    QCOMPARE(start->text(), QStringLiteral("10 Hz"));
    QCOMPARE(stop->text(), QStringLiteral("1.000000 MHz"));
    QVERIFY(!start->isEnabled());
    QVERIFY(!stop->isEnabled());
    QCOMPARE(child<QCheckBox>("pAutomaticRefCheck")->isChecked(),
             measure()->phaseNoise()->isAmptAuto());
}

void TestMoreMeasurementsForm::playbackLocksTheThreeSwitches()
{
    const QStringList switches = {"hOpenCheck", "pOpenCheck", "semOpenCheck"};
    // The earlier state is recorded because some widgets, such as the phase noise offset editors,
    // are disabled from the start and must stay so. Widgets without an object name can't be looked
    // up and are left out.
    QMap<QString, bool> before;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            before[w->objectName()] = w->isEnabled();
    panel->setMeasureSwitchesEnabled(false);
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        // The search goes through nested forms too, so anything else disabled along with the three
        // switches, a parent's whole section for example, fails under its own name.
        const bool expected = switches.contains(w->objectName()) ? false : before[w->objectName()];
        QVERIFY2(w->isEnabled() == expected, qPrintable(w->objectName()));
    }
    panel->setMeasureSwitchesEnabled(true);
    for (const QString &name : switches)
        QVERIFY2(child<QWidget>(name)->isEnabled(), qPrintable(name));
}

// No show signal is emitted here: the slots and setRadius must bring the page up to date
// themselves. Index 3 shows as "迹线4", since the box counts from zero and its names from one.
void TestMoreMeasurementsForm::persistencePageFollowsItsModel()
{
    Persistence *persistence = measure()->persistence();
    persistence->targetTraceSlot(3);
    persistence->typeSwitchSlot(Persistence::LineType);
    persistence->radiusAutoSlot(false);
    persistence->setRadius(6);
    QCOMPARE(child<QComboBox>("perTargetTraceBox")->currentText(), QStringLiteral("迹线4"));
    QCOMPARE(child<QComboBox>("perTypeBox")->currentIndex(), 0);
    QVERIFY(!child<QCheckBox>("perRadiusAutoCheck")->isChecked());
    QCOMPARE(child<LineEdit>("perRadiusEdit")->text(), QStringLiteral("6"));
    persistence->hideTraceSlot(false);
    QVERIFY(!child<QCheckBox>("perHideTraceCheck")->isChecked());
}

// The model starts without a target: switching on from the page must take
// the trace the page shows, or nothing would be drawn.
void TestMoreMeasurementsForm::persistenceSwitchedOnTakesTheShownTrace()
{
    Persistence *persistence = measure()->persistence();
    // Makes sure that the target found after the click was set by the click.
    QVERIFY(!persistence->targetTrace());
    QTest::mousePress(header("persistenceLayout"), Qt::LeftButton);
    actOnPanel(panel.get(), "perOpenCheck", Click, QString(), 0);
    QVERIFY(persistence->isOn());
    // Nobody has touched the target box, so it shows its first entry, which is trace 0.
    QCOMPARE(persistence->targetTrace(), scene->mode()->analyseTraceData()->trace(0));
    // On must mean that the picture is really being drawn, not just that the flag is set.
    QVERIFY(persistence->isRenderTaskRunning());
    QVERIFY(child<QCheckBox>("perOpenCheck")->isChecked());
    actOnPanel(panel.get(), "perOpenCheck", Click, QString(), 0);
    QVERIFY(!persistence->isOn());
}

// Switching persistence on marks its trace as the picture's source, which
// ticks Hide Trace; the trace's own mode and the persistence type stay as
// the user left them.
void TestMoreMeasurementsForm::persistenceSwitchedOnKeepsTheTraceModeAndType()
{
    Persistence *persistence = measure()->persistence();
    Trace *first = scene->mode()->analyseTraceData()->trace(0);
    // Set before persistence starts and checked twice, after switching on and after switching off,
    // since either step could overwrite the trace's mode.
    first->setState(StateTraceVariant::MaxHold);
    QTest::mousePress(header("persistenceLayout"), Qt::LeftButton);
    actOnPanel(panel.get(), "perTypeBox", Choose, QStringLiteral("基于信号点"), 0);
    QCOMPARE(persistence->type(), 1);
    actOnPanel(panel.get(), "perOpenCheck", Click, QString(), 0);
    QVERIFY(persistence->isOn());
    // Nothing clicked this box; the tick comes from switching persistence on.
    QVERIFY(child<QCheckBox>("perHideTraceCheck")->isChecked());
    QCOMPARE(first->state().type(), int(StateTraceVariant::MaxHold));
    QCOMPARE(persistence->type(), 1);
    QCOMPARE(child<QComboBox>("perTypeBox")->currentIndex(), 1);
    actOnPanel(panel.get(), "perOpenCheck", Click, QString(), 0);
    QVERIFY(!persistence->isOn());
    QCOMPARE(first->state().type(), int(StateTraceVariant::MaxHold));
}

void TestMoreMeasurementsForm::languageChangeReachesTheHeaders()
{
    // A 6 in the editor before the change shows whether retranslating the page wipes values along
    // with texts.
    measure()->harmonic()->setNumberOfOrder(6);
    emit measure()->harmonic()->showSignal();
    MarkingTranslator marking("MoreMeasurementsForm");
    QCoreApplication::installTranslator(&marking);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the panel has fetched its new texts while the translator is
    // still installed.
    QCoreApplication::sendEvent(panel.get(), &change);
    QCoreApplication::removeTranslator(&marking);

    QCOMPARE(child<QLabel>("label_5")->text(), QStringLiteral("EN:基频"));
    QCOMPARE(child<QLabel>("label_9")->text(), QStringLiteral("EN:载波频率"));
    QCOMPARE(child<QComboBox>("perTypeBox")->itemText(1), QStringLiteral("EN:基于信号点"));
    QCOMPARE(header("persistenceLayout")->text(), QStringLiteral("EN:余辉"));
    QCOMPARE(header("harmonicLayout")->text(), QStringLiteral("EN:谐波"));
    QCOMPARE(header("phaseNoiseLayout")->text(), QStringLiteral("EN:相位噪声"));
    // This title is found in the panel's own translation context even though the section's content
    // is a separate form.
    QCOMPARE(header("semLayout")->text(), QStringLiteral("EN:频谱发射模板"));
    QCOMPARE(child<LineEdit>("hHarmonicCountEdit")->text(), QStringLiteral("6"));
}

void TestMoreMeasurementsForm::renderedPanel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("maskOn");
    QTest::newRow("user") << int(SEM::UserOffsets) << false;
    QTest::newRow("3GPP") << int(SEM::ThreeGpp) << true;
    QTest::newRow("802.11b") << int(SEM::Ieee80211b) << true;
    QTest::newRow("802.11g") << int(SEM::Ieee80211g) << true;
    QTest::newRow("802.11n") << int(SEM::Ieee80211n) << false;
    QTest::newRow("802.16") << int(SEM::Ieee80216) << true;
}

void TestMoreMeasurementsForm::renderedPanel()
{
    QFETCH(int, type);
    QFETCH(bool, maskOn);
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    // The checks below count light pixels, so they need the dark style, on which text is light.
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    SEM *sem = measure()->sem();
    // Returns the SEM to its preset before the row's type and mask are applied on top.
    sem->preset();
    sem->semConfigTypeSlot(type);
    sem->semMaskSwitchSlot(maskOn);
    emit measure()->harmonic()->showSignal();
    emit measure()->phaseNoise()->showSignal();
    emit sem->showDuplex();
    // The narrowest width the panel accepts is the hardest case for the test that a value fits its
    // editor.
    panel->resize(panel->minimumSizeHint().width(), 1700);
    panel->show();
    // Geometry and isVisible are read below, and both need the window to be really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QWidget *content = child<QWidget>("scrollAreaWidgetContents_2");
    // Grabs the content of the scroll area, not the window, so positions are relative to the
    // content. The fixed format gives lightPixels the same layout on each platform.
    const QImage image = content->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pictures are saved only if the variable names a folder. A slash in a row's tag would read as
    // a directory, so it becomes an underscore; the 802.11b row gives more-802.11b.png.
    const QString folder = qEnvironmentVariable("MORE_MEASUREMENTS_PICTURES");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(
            QStringLiteral("more-%1.png").arg(QTest::currentDataTag()).replace('/', '_')));

    // Gives a widget's rectangle in the coordinates of the grabbed image, however deeply the
    // widget is nested.
    const auto area = [content](QWidget *w) {
        return QRect(w->mapTo(content, QPoint()), w->size());
    };
    // Every header draws its title; the duplex header only for 3GPP.
    int shownHeaders = 0;
    for (Button *button : panel->findChildren<Button *>()) {
        if (!button->isVisible())
            continue;
        ++shownHeaders;
        QVERIFY2(lightPixels(image, area(button)) > 10, qPrintable(button->text()));
    }
    QCOMPARE(shownHeaders, type == SEM::ThreeGpp ? 8 : 7);
    // The fundamental's whole value shows at the editor's right end.
    auto *fundamental = child<LineEdit>("hFundamentalEdit");
    // Three pixels are cut from each side so that the frame isn't counted as text. If 150 pixels
    // of width remain, the strip tested next is the rightmost 50.
    const QRect editor = area(fundamental).adjusted(3, 3, -3, -3);
    QVERIFY(lightPixels(image, QRect(editor.right() - editor.width() / 3, editor.top(),
                                     editor.width() / 3, editor.height())) > 20);
    // Light pixels at the right end don't prove that the start of the value is visible, so the
    // text's full width is measured as well.
    QVERIFY(fundamental->fontMetrics().horizontalAdvance(fundamental->text()) < editor.width());
    // Labels stand in the rows of their controls, inside the mask panel too.
    for (const auto &pair : {QPair<QString, QString>("label_9", "pCarrierEdit"),
                             QPair<QString, QString>("label_3", "hHarmonicCountEdit"),
                             QPair<QString, QString>("label_17", "ofsRbwEdit")}) {
        QWidget *label = child<QWidget>(pair.first);
        QWidget *control = child<QWidget>(pair.second);
        // The centre lines may differ by two pixels, which allows for rounding and for labels and
        // editors of different heights.
        QVERIFY2(qAbs(area(label).center().y() - area(control).center().y()) <= 2,
                 qPrintable(pair.first));
    }
}

// Supplies main with the application object that widgets need. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestMoreMeasurementsForm)
#include "tst_moremeasurementsform.moc"
