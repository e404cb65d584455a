/*
 * Drives the modulation settings panel through real widgets and checks both directions between it
 * and a demodulation mode that has no instrument. From panel to mode, a keypad, wheel, click or
 * combo action is applied to the panel and the matching slot call to a twin mode, then recorded
 * commands and settings of the two are compared. From mode to panel, the models are changed
 * directly, their refresh signals are emitted by hand, and the texts, indexes and enabled states
 * are read back. Scene must be built before the form and outlive it, which init and cleanup take
 * care of.
 */
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/widgets/colorchooser.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodfm.h"
#include "demod/demodmode.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodpm.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "support/demoddisplayfixture.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "ui/panels/demod/modulationsettingsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Call = std::function<void(DemodMode *)>;

// The demodulation mode of a hub without instrument, preset; every command
// the mode relays is written down. The twin of a test leaves the display's
// hub alone.
struct Scene
{
    // The connections are made in the body, after the fixture has been built, so whatever the mode
    // sends while it is being constructed is not recorded. The lambdas capture this, so a Scene
    // has to stay at the address where it was made: on the stack for the twin, behind a unique_ptr
    // for the panel's own.
    explicit Scene(bool handToDisplay = true) : fixture(handToDisplay)
    {
        QObject::connect(mode(), &SpectrumBase::send, [this](const Content &c) { record(c); });
        // A synchronous command is logged in the same form as a plain one and its scope is
        // dropped, so the log tells what was sent and in which order, not by which of the two
        // signals.
        QObject::connect(mode(), &SpectrumBase::sendSync,
                         [this](const Content &c, SyncScope) { record(c); });
        // The question mark keeps a query apart from a command with the same code: code 7 asked is
        // logged as "?7", while code 7 sent on channel 0 with the text "x" is logged as "7/0/x".
        QObject::connect(mode(), &SpectrumBase::query,
                         [this](const Content &c) { commands << "?" + QString::number(c.code); });
    }
    DemodMode *mode() const { return fixture.mode(); }
    void record(const Content &c)
    {
        // The text is put in last on purpose. Chained arg calls look for the lowest remaining
        // marker, so a percent sign with a digit inside an earlier argument would be taken for a
        // marker by the calls after it.
        commands << QStringLiteral("%1/%2/%3").arg(c.code).arg(c.channel).arg(c.text);
    }

    // Every setting the panel reaches, so that two modes can be compared.
    QString state() const
    {
        // Flattens the settings into one string, so that two modes compare with a single QCOMPARE.
        // The values stand in a fixed order and carry no names, so a difference is found by
        // counting positions in the list below. A setting that the panel gains later has to be
        // added here, or connections() cannot notice an action that changes it wrongly.
        const DemodMode *m = mode();
        const DemodDepthAxis *depth = m->amMeasure()->depthAxis();
        const DemodDeviationAxis *deviation = m->fmMeasure()->deviationAxis();
        const DemodPhaseAxis *phase = m->pmMeasure()->phaseAxis();
        const DemodTimeAxis *time = m->timeAxis();
        const DemodTrigger *trigger = m->trigger();
        QStringList values;
        // The axes of the three modulation types are read whichever type is current. An action
        // wired to the wrong axis therefore shows up as a difference, even when that axis is not
        // the one being displayed.
        for (const QVariant &v : {QVariant(m->demodType()),
                                  QVariant(m->carrier()),
                                  QVariant(m->frequency()->reference().isInt()),
                                  QVariant(m->ampt()->refLevel().toDouble()),
                                  QVariant(m->ampt()->preamp().isOn()),
                                  m->demodBw()->rbw(),
                                  QVariant(m->demodBw()->requestedRbw()),
                                  QVariant(depth->ref()),
                                  QVariant(depth->pos()),
                                  QVariant(depth->div().toDouble()),
                                  QVariant(depth->divAuto().isOn()),
                                  QVariant(deviation->ref()),
                                  QVariant(deviation->pos()),
                                  QVariant(deviation->div()),
                                  QVariant(deviation->divAuto().isOn()),
                                  QVariant(phase->ref()),
                                  QVariant(phase->pos()),
                                  QVariant(phase->div().toDouble()),
                                  QVariant(phase->divAuto().isOn()),
                                  QVariant(time->ref()),
                                  QVariant(time->pos()),
                                  QVariant(time->div()),
                                  QVariant(time->divAuto().isOn()),
                                  QVariant(trigger->onState().isOn()),
                                  QVariant(trigger->edge().isOn()),
                                  QVariant(trigger->mode().isSingle()),
                                  QVariant(trigger->level()),
                                  QVariant(trigger->delay())})
            values << v.toString();
        // Readings have no setting of their own to compare, so the number of rate readings stands
        // for them. This lets a statistics reset show up in the string even if it relays no
        // command.
        for (const DemodMeasure *measure : m->measures())
            values << QString::number(measure->rateStatistics().count());
        return values.join(QLatin1Char(' '));
    }

    // Declared before commands, and so built first. Both exist by the time the constructor body
    // connects the signals to record().
    DemodDisplayFixture fixture;
    QStringList commands;
};

// Answers the colour dialog at once.
class AnsweringChooser : public ColorChooser
{
public:
    explicit AnsweringChooser(const QColor &answer) : answer(answer) {}
    // Takes the place of the modal dialog, which would block the test waiting for a user. The
    // colour it was opened with is kept for the test to check, and an invalid QColor as the answer
    // plays the part of a cancelled dialog.
    QColor choose(const QColor &initial) override
    {
        asked = initial;
        return answer;
    }
    QColor answer;
    // Stays an invalid colour until choose() runs, so comparing it with the trace's colour also
    // proves that the click reached the chooser at all.
    QColor asked;
};

// The layouts that hold an editor's step keys, up key first.
const QMap<QString, QPair<QString, QString>> &stepKeyLayouts()
{
    // Built once, on the first call, and handed out by reference. The four editors here make up
    // the eight step keys counted in sectionsStepKeysAndUnits(). For an editor that is not listed,
    // value() gives a pair of empty names, which is what connections() then passes on.
    static const QMap<QString, QPair<QString, QString>> layouts = {
        {"fCarrierLineEdit", {"carrierUpLayout", "carrierDownLayout"}},
        {"aRefLineEdit", {"refUpLayout", "refDownLayout"}},
        {"IFBWLineEdit", {"ifbwUpLayout", "ifbwDownLayout"}},
        {"timeRefValueLineEdit", {"timeUpLayout", "timeDownLayout"}}};
    return layouts;
}

// Each vertical axis' controls, by the axis' name.
QStringList axisControls(const QString &axis)
{
    // Builds the object names of the reference, position, scale and auto-scale controls, in that
    // order. The spelling of the position editor differs by axis and must match the form: "phase"
    // gives "phasePositionLineEdit", but "depth" gives "depthPostionLineEdit". The time axis does
    // not fit this pattern, since its check box is named "timeAutoDiveCheck".
    const QString prefix = axis;
    const QString pos =
        axis == QLatin1String("phase") ? QStringLiteral("Position") : QStringLiteral("Postion");
    return {prefix + QStringLiteral("RefValueLineEdit"), prefix + pos + QStringLiteral("LineEdit"),
            prefix + QStringLiteral("DivLineEdit"), prefix + QStringLiteral("AutoDivCheck")};
}

} // namespace

// QTest::addColumn and QFETCH carry a Call through QVariant, which needs its type declared to the
// meta-type system. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(Call)

class TestModulationSettingsForm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row, not just each test function, so every
    // row starts with a fresh mode and a fresh panel. A function whose name ends in _data is not a
    // test itself: Qt Test pairs it by name with the function that reads its rows.
    void init();
    void cleanup();
    void designTimeTexts_data();
    void designTimeTexts();
    void sectionsStepKeysAndUnits();
    void connections_data();
    void connections();
    void refreshTexts_data();
    void refreshTexts();
    void refreshSendsNothing();
    void refreshLeavesTheEditedEditorAlone();
    void enabling_data();
    void enabling();
    void fmTriggerKeypadTakesABareNumberInTheUnitShown_data();
    void fmTriggerKeypadTakesABareNumberInTheUnitShown();
    void traceColour_data();
    void traceColour();
    void languageChangeReachesTitlesKeepsValues();
    void renderedPanel();

private:
    // Searches the whole tree below the panel by object name, and works for layouts as well as
    // widgets. A missing name gives null, and many callers dereference the result directly, so the
    // warning is what tells a misspelt name from some other crash.
    template <class T> T *child(const QString &name) const
    {
        T *widget = panel->findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    void refreshAll();
    QString buttonStyle() const { return child<QPushButton>("mTraceColorBtn")->styleSheet(); }

    // Declared ahead of the panel so that it is destroyed after it, the same order that cleanup()
    // follows.
    std::unique_ptr<Scene> scene;
    std::unique_ptr<ModulationSettingsForm> panel;
};

void TestModulationSettingsForm::init()
{
    // The form's constructor is given no mode, so the scene has to exist first: its fixture hands
    // the hub to the display, and the form works on what it finds there.
    scene = std::make_unique<Scene>();
    panel = std::make_unique<ModulationSettingsForm>();
}

void TestModulationSettingsForm::cleanup()
{
    // Runs after a failed row too. traceColour() installs a chooser that lives on its own stack,
    // and a failing check returns from there early, so the pointer is cleared here before a later
    // row could use it.
    ColorChooser::install(nullptr);
    panel.reset();
    scene.reset();
}

// As the models would on their own: each emits its refresh signal.
void TestModulationSettingsForm::refreshAll()
{
    // Signals are public members in Qt, so they can be emitted from outside. Emitting them changes
    // no model: the panel just reads the current values again. Axes of types that are not current
    // are refreshed as well, which refreshTexts() needs for its deviation and phase rows.
    DemodMode *m = scene->mode();
    emit m->showSignal();
    emit m->frequency()->showSignal();
    emit m->ampt()->showSignal();
    // The cast selects the showSignal that SpectrumBase declares, instead of whatever the name
    // finds in DemodBw itself.
    emit static_cast<SpectrumBase *>(m->demodBw())->showSignal();
    emit m->amMeasure()->depthAxis()->showSignal();
    emit m->fmMeasure()->deviationAxis()->showSignal();
    emit m->pmMeasure()->phaseAxis()->showSignal();
    emit m->timeAxis()->showSignal();
    emit m->trigger()->showSignal();
}

// One column serves two kinds of widget. For an editor the text is its content; for a combo box it
// is the item texts joined by commas, in index order, as in "AM,FM,PM".
void TestModulationSettingsForm::designTimeTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("carrier") << "fCarrierLineEdit"
                             << "1.500000 GHz";
    QTest::newRow("reference level") << "aRefLineEdit"
                                     << "-10";
    QTest::newRow("IF bandwidth") << "IFBWLineEdit"
                                  << "200.000000 kHz";
    QTest::newRow("depth scale") << "depthDivLineEdit"
                                 << "10";
    QTest::newRow("deviation scale") << "deviationDivLineEdit"
                                     << "10";
    QTest::newRow("time reference") << "timeRefValueLineEdit"
                                    << "10.0 ms";
    // These editors start blank, and their object name doubles as the name of the row.
    for (const char *empty :
         {"depthRefValueLineEdit", "depthPostionLineEdit", "deviationRefValueLineEdit",
          "deviationPostionLineEdit", "timePostionLineEdit", "timeDivLineEdit",
          "tTriggerLevelLineEdit", "tTriggerAmptLineEdit", "tTriggerDelayLineEdit"})
        QTest::newRow(empty) << empty << "";
    QTest::newRow("type items") << "mModulationBox"
                                << "AM,FM,PM";
    // The order of the items is a contract with the model: index 0 is the external reference and
    // index 1 the internal one, the same numbers that refSwitchSlot and IntExtVariant take in the
    // tests below.
    QTest::newRow("reference items") << "fRefBox"
                                     << "外部,内部";
    QTest::newRow("AF trigger items") << "tAFTriggerBox"
                                      << "关闭,开启";
    QTest::newRow("slope items") << "tEdgeBox"
                                 << "上升沿,下降沿";
    QTest::newRow("trigger mode items") << "tTriggerModeBox"
                                        << "连续,单次";
}

// Before any refresh, and whatever the models hold, the form shows its own
// texts with every control enabled.
void TestModulationSettingsForm::designTimeTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Uses findChild instead of child(), because most rows name an editor and finding no combo box
    // of that name is normal, not worth a warning.
    if (auto *box = panel->findChild<QComboBox *>(name)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items.join(','), text);
        // Index 0 of the reference box reads "外部", although the preset mode holds the internal
        // reference, as refreshTexts() shows after a refresh. The check would fail if the form
        // read the models while being constructed.
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(box->minimumHeight() >= 24);
        return;
    }
    auto *editor = child<LineEdit>(name);
    QVERIFY(editor);
    QCOMPARE(editor->text(), text);
    QVERIFY(editor->alignment() & Qt::AlignRight);
    QVERIFY(editor->isEnabled());
    // The trigger amplitude editor is the one exempt from the minimum height.
    if (name != QLatin1String("tTriggerAmptLineEdit"))
        QVERIFY(editor->minimumHeight() >= 24);
    // Rows for combo boxes have returned by now, so the check boxes and the two buttons are looked
    // at again for each editor row. They do not depend on the row.
    for (QCheckBox *check : panel->findChildren<QCheckBox *>()) {
        QVERIFY(!check->isChecked());
        QVERIFY(check->text().isEmpty());
        QVERIFY(check->isEnabled());
    }
    QCOMPARE(child<QPushButton>("mDataResetBtn")->text(), QStringLiteral("数据复位"));
    QVERIFY(child<QPushButton>("mTraceColorBtn")->text().isEmpty());
}

void TestModulationSettingsForm::sectionsStepKeysAndUnits()
{
    QCOMPARE(panel->objectName(), QStringLiteral("ModulationSettingsForm"));
    // Each pair is the layout that holds the section's header and the widget that the header opens
    // and closes. The titles below are matched to the pairs by position, so both lists must be
    // kept in the same order.
    const QList<QPair<QString, QString>> sections = {
        {"modulationLayout", "modulationWidget"}, {"freqLayout", "frequencyWidget"},
        {"amptLayout", "amplitudeWidget"},        {"bandwidthLayout", "bandwidthWidget"},
        {"depthAxisLayout", "depthAxisWidget"},   {"deviationAxisLayout", "deviationAxisWidget"},
        {"timeAxisLayout", "timeAxisWidget"},     {"triggerLayout", "triggerWidget"}};
    const QStringList titles = {"调制",   "频率",   "幅度",   "带宽",
                                "深度轴", "偏差轴", "时间轴", "触发"};
    for (int i = 0; i < sections.size(); ++i) {
        auto *row = child<QLayout>(sections[i].first);
        // The header is expected to be alone in its layout, because the next line, and the trigger
        // section further down, take item 0 without searching.
        QVERIFY(row && row->count() == 1);
        auto *header = qobject_cast<Button *>(row->itemAt(0)->widget());
        QVERIFY(header);
        QCOMPARE(header->text(), titles[i]);
        QCOMPARE(header->content(), child<QWidget>(sections[i].second));
        QVERIFY(!header->autoClose());
        // isHidden() reports whether the widget itself was hidden. isVisible() would be of no use
        // here: the panel is never shown in this test, so it would be false for open sections too.
        QVERIFY(!header->content()->isHidden());
    }
    // Sections open and close on their own.
    auto *trigger = qobject_cast<Button *>(child<QLayout>("triggerLayout")->itemAt(0)->widget());
    // A press without a release is enough: the header reacts when the button goes down. The
    // section next to it is checked as well, since autoClose is off and opening or closing one
    // section must not touch another.
    QTest::mousePress(trigger, Qt::LeftButton);
    QVERIFY(child<QWidget>("triggerWidget")->isHidden());
    QVERIFY(!child<QWidget>("timeAxisWidget")->isHidden());

    for (auto it = stepKeyLayouts().begin(); it != stepKeyLayouts().end(); ++it) {
        ButtonStep *up = stepKeyIn(panel.get(), it.value().first);
        ButtonStep *down = stepKeyIn(panel.get(), it.value().second);
        QVERIFY2(up && down, qPrintable(it.key()));
        // Direction 0 is the up key and 1 the down key. Swapping the two layouts of an editor
        // would otherwise go unnoticed here.
        QCOMPARE(up->direction(), 0);
        QCOMPARE(down->direction(), 1);
    }
    // Four editors with an up and a down key make 8 step keys. The 18 editors are three for
    // carrier, reference level and bandwidth, three for each of the four axes, and three for the
    // trigger. The counts catch a new editor that the unit lists below do not cover yet.
    QCOMPARE(panel->findChildren<ButtonStep *>().size(), 8);
    QCOMPARE(panel->findChildren<LineEdit *>().size(), 18);

    // The position in this list is the unit number that an input slot receives with a bare number:
    // 1 means kHz and 3 means GHz. The time units below follow the same scheme, where 1 means us.
    // Reordering a list would change the meaning of the rows in connections_data().
    const QStringList frequencyUnits = {"Hz", "kHz", "MHz", "GHz"};
    for (const char *name : {"fCarrierLineEdit", "IFBWLineEdit", "deviationRefValueLineEdit",
                             "deviationDivLineEdit", "tTriggerLevelLineEdit",
                             "tTriggerAmptLineEdit"})
        QCOMPARE(child<LineEdit>(name)->unitNames(), frequencyUnits);
    for (const char *name : {"timeRefValueLineEdit", "timeDivLineEdit", "tTriggerDelayLineEdit"})
        QCOMPARE(child<LineEdit>(name)->unitNames(), (QStringList{"ns", "us", "ms", "s"}));
    for (const char *name :
         {"aRefLineEdit", "depthRefValueLineEdit", "depthPostionLineEdit", "depthDivLineEdit",
          "deviationPostionLineEdit", "phaseRefValueLineEdit", "phasePositionLineEdit",
          "phaseDivLineEdit", "timePostionLineEdit"})
        QVERIFY2(child<LineEdit>(name)->unitNames().isEmpty(), name);
}

void TestModulationSettingsForm::connections_data()
{
    // A row names the widget, how it is operated, and the slot call that must have the same
    // effect. The argument depends on the action: for Keypad it is the unit number, for PadStep 1
    // is up and 0 is down, for Wheel it is the signed amount, and elsewhere it stays 0. The
    // prepare call brings both modes into the state that the action needs.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<Call>("expected");
    QTest::addColumn<Call>("prepare");

    using S = QString;
    using Sc = signed char;
    // An empty std::function, which connections() tests for and skips.
    const Call none;
    const Call fm = [](DemodMode *m) { m->modeSwitchSlot(DemodMode::FM); };
    const Call pm = [](DemodMode *m) { m->modeSwitchSlot(DemodMode::PM); };
    // Scales the user chose, so that the time reference and the trigger
    // delay have room to move.
    const Call room = [](DemodMode *m) {
        // The scale is entered before the reference. Both texts carry their unit, so the unit
        // number beside them stays 0.
        m->timeAxis()->divInputSlot(QStringLiteral("10 us"), 0);
        m->timeAxis()->refInputSlot(QStringLiteral("100 us"), 0);
    };

    // These helpers turn a slot and its arguments into a Call. Everything is captured by value,
    // because the Call runs long after this function has returned, and the mode is passed in at
    // that point, so one Call can serve either scene. This one takes any slot of the mode itself,
    // including the type switch and the statistics reset further down.
    const auto carrier = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->*slot)(args...); });
    };
    const auto ampt = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->ampt()->*slot)(args...); });
    };
    const auto bw = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->demodBw()->*slot)(args...); });
    };
    const auto depth = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->amMeasure()->depthAxis()->*slot)(args...); });
    };
    const auto deviation = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->fmMeasure()->deviationAxis()->*slot)(args...); });
    };
    const auto phase = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->pmMeasure()->phaseAxis()->*slot)(args...); });
    };
    const auto time = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->timeAxis()->*slot)(args...); });
    };
    const auto trigger = [](auto slot, auto... args) {
        return Call([=](DemodMode *m) { (m->trigger()->*slot)(args...); });
    };
    // Runs the two calls in the order given. The order matters where the first switches the type,
    // since a switch restarts the statistics and would wipe a measurement made before it.
    const auto both = [](Call first, Call second) {
        return Call([=](DemodMode *m) {
            first(m);
            second(m);
        });
    };
    using DM = DemodMode;
    // The input slots are overloaded, so a plain address would be ambiguous to the helpers. These
    // constants pick the overload that takes a text and a unit number, which is the one the rows
    // below use.
    const auto carrierIn = qOverload<S, Sc>(&DM::carrierInputSlot);
    const auto refIn = qOverload<S, Sc>(&Ampt::refInputSlot);
    const auto rbwIn = qOverload<S, Sc>(&DemodBw::rbwInputSlot);
    const auto depthRefIn = qOverload<S, Sc>(&DemodDepthAxis::refInputSlot);
    const auto depthDivIn = qOverload<S, Sc>(&DemodDepthAxis::divInputSlot);
    // The position slot belongs to the common base of the axes, so this single pointer serves the
    // depth, deviation, phase and time rows.
    const auto posIn = qOverload<S, Sc>(&DemodAxis::posInputSlot);
    const auto devRefIn = qOverload<S, Sc>(&DemodDeviationAxis::refInputSlot);
    const auto devDivIn = qOverload<S, Sc>(&DemodDeviationAxis::divInputSlot);
    const auto timeRefIn = qOverload<S, Sc>(&DemodTimeAxis::refInputSlot);
    const auto timeDivIn = qOverload<S, Sc>(&DemodTimeAxis::divInputSlot);
    const auto levelIn = qOverload<S, Sc>(&DemodTrigger::levelInputSlot);
    const auto delayIn = qOverload<S, Sc>(&DemodTrigger::delayInputSlot);

    // Carrier.
    QTest::newRow("carrier keypad with its unit")
        << "fCarrierLineEdit" << int(Keypad) << "100 MHz" << 0
        << carrier(carrierIn, S("100 MHz"), Sc(0)) << none;
    // Unit number 3 is GHz, so the bare "2.5" means 2.5 GHz.
    QTest::newRow("carrier keypad, bare number in GHz")
        << "fCarrierLineEdit" << int(Keypad) << "2.5" << 3 << carrier(carrierIn, S("2.5"), Sc(3))
        << none;
    // Typed text arrives with unit number 0, so a number without a unit is in Hz: this is 900 MHz.
    QTest::newRow("carrier typed") << "fCarrierLineEdit" << int(Typed) << "900000000" << 0
                                   << carrier(carrierIn, S("900000000"), Sc(0)) << none;
    // The step key on the keypad and the one beside the editor are separate widgets that must end
    // in the same slot, so each has a row of its own with the same expected call.
    QTest::newRow("carrier keypad step") << "fCarrierLineEdit" << int(PadStep) << "" << 1
                                         << carrier(&DM::carrierStepSlot, true) << none;
    // The wheel amount has to arrive unchanged, sign included, which is why the wheel rows use
    // varied values and not just 1.
    QTest::newRow("carrier wheel") << "fCarrierLineEdit" << int(Wheel) << "" << -3
                                   << carrier(&DM::carrierWheelSlot, -3) << none;
    QTest::newRow("carrier up key") << "fCarrierLineEdit" << int(UpKey) << "" << 0
                                    << carrier(&DM::carrierStepSlot, true) << none;
    QTest::newRow("carrier down key") << "fCarrierLineEdit" << int(DownKey) << "" << 0
                                      << carrier(&DM::carrierStepSlot, false) << none;

    // Amplitude.
    QTest::newRow("reference keypad")
        << "aRefLineEdit" << int(Keypad) << "-25" << 0 << ampt(refIn, S("-25"), Sc(0)) << none;
    QTest::newRow("reference typed")
        << "aRefLineEdit" << int(Typed) << "-30" << 0 << ampt(refIn, S("-30"), Sc(0)) << none;
    QTest::newRow("reference keypad step")
        << "aRefLineEdit" << int(PadStep) << "" << 0 << ampt(&Ampt::refStepSlot, false) << none;
    QTest::newRow("reference wheel")
        << "aRefLineEdit" << int(Wheel) << "" << 2 << ampt(&Ampt::refWheelSlot, 2) << none;
    QTest::newRow("reference up key")
        << "aRefLineEdit" << int(UpKey) << "" << 0 << ampt(&Ampt::refStepSlot, true) << none;
    QTest::newRow("reference down key")
        << "aRefLineEdit" << int(DownKey) << "" << 0 << ampt(&Ampt::refStepSlot, false) << none;
    // The expected value is what the box holds after the click. The preamplifier starts off, so
    // the click turns it on; the automatic scales start on, so their rows expect false.
    QTest::newRow("preamplifier") << "aAutoPreampCheck" << int(Click) << "" << 0
                                  << ampt(&Ampt::preampSwitchSlot, true) << none;

    // IF bandwidth.
    QTest::newRow("IF bandwidth keypad in kHz")
        << "IFBWLineEdit" << int(Keypad) << "100" << 1 << bw(rbwIn, S("100"), Sc(1)) << none;
    QTest::newRow("IF bandwidth typed")
        << "IFBWLineEdit" << int(Typed) << "50 kHz" << 0 << bw(rbwIn, S("50 kHz"), Sc(0)) << none;
    QTest::newRow("IF bandwidth keypad step")
        << "IFBWLineEdit" << int(PadStep) << "" << 0 << bw(&DemodBw::rbwStepSlot, false) << none;
    QTest::newRow("IF bandwidth wheel")
        << "IFBWLineEdit" << int(Wheel) << "" << -2 << bw(&DemodBw::rbwWheelSlot, -2) << none;
    QTest::newRow("IF bandwidth up key")
        << "IFBWLineEdit" << int(UpKey) << "" << 0 << bw(&DemodBw::rbwStepSlot, true) << none;
    QTest::newRow("IF bandwidth down key")
        << "IFBWLineEdit" << int(DownKey) << "" << 0 << bw(&DemodBw::rbwStepSlot, false) << none;

    // Depth axis.
    QTest::newRow("depth reference keypad") << "depthRefValueLineEdit" << int(Keypad) << "50" << 0
                                            << depth(depthRefIn, S("50"), Sc(0)) << none;
    QTest::newRow("depth reference typed") << "depthRefValueLineEdit" << int(Typed) << "20" << 0
                                           << depth(depthRefIn, S("20"), Sc(0)) << none;
    QTest::newRow("depth reference step") << "depthRefValueLineEdit" << int(PadStep) << "" << 1
                                          << depth(&DemodDepthAxis::refStepSlot, true) << none;
    QTest::newRow("depth reference wheel") << "depthRefValueLineEdit" << int(Wheel) << "" << 4
                                           << depth(&DemodDepthAxis::refWheelSlot, 4) << none;
    QTest::newRow("depth position keypad") << "depthPostionLineEdit" << int(Keypad) << "30" << 0
                                           << depth(posIn, S("30"), Sc(0)) << none;
    QTest::newRow("depth position step") << "depthPostionLineEdit" << int(PadStep) << "" << 1
                                         << depth(&DemodAxis::posStepSlot, true) << none;
    QTest::newRow("depth position wheel") << "depthPostionLineEdit" << int(Wheel) << "" << 5
                                          << depth(&DemodAxis::posWheelSlot, 5) << none;
    QTest::newRow("depth scale keypad") << "depthDivLineEdit" << int(Keypad) << "25" << 0
                                        << depth(depthDivIn, S("25"), Sc(0)) << none;
    QTest::newRow("depth scale step") << "depthDivLineEdit" << int(PadStep) << "" << 0
                                      << depth(&DemodDepthAxis::divStepSlot, false) << none;
    QTest::newRow("depth scale wheel") << "depthDivLineEdit" << int(Wheel) << "" << 3
                                       << depth(&DemodDepthAxis::divWheelSlot, 3) << none;
    // Starts ticked after the refresh, because the preset mode scales this axis automatically, so
    // one click switches it off.
    QTest::newRow("depth scale auto") << "depthAutoDivCheck" << int(Click) << "" << 0
                                      << depth(&DemodAxis::divAutoSwitchSlot, false) << none;

    // Deviation axis, with FM current so that its controls are enabled.
    QTest::newRow("deviation reference keypad in kHz")
        << "deviationRefValueLineEdit" << int(Keypad) << "5" << 1
        << deviation(devRefIn, S("5"), Sc(1)) << fm;
    QTest::newRow("deviation reference typed")
        << "deviationRefValueLineEdit" << int(Typed) << "2 kHz" << 0
        << deviation(devRefIn, S("2 kHz"), Sc(0)) << fm;
    QTest::newRow("deviation reference step")
        << "deviationRefValueLineEdit" << int(PadStep) << "" << 1
        << deviation(&DemodDeviationAxis::refStepSlot, true) << fm;
    QTest::newRow("deviation reference wheel")
        << "deviationRefValueLineEdit" << int(Wheel) << "" << 2
        << deviation(&DemodDeviationAxis::refWheelSlot, 2) << fm;
    QTest::newRow("deviation position keypad") << "deviationPostionLineEdit" << int(Keypad) << "40"
                                               << 0 << deviation(posIn, S("40"), Sc(0)) << fm;
    QTest::newRow("deviation position wheel") << "deviationPostionLineEdit" << int(Wheel) << "" << 7
                                              << deviation(&DemodAxis::posWheelSlot, 7) << fm;
    QTest::newRow("deviation scale keypad") << "deviationDivLineEdit" << int(Keypad) << "3 kHz" << 0
                                            << deviation(devDivIn, S("3 kHz"), Sc(0)) << fm;
    QTest::newRow("deviation scale step")
        << "deviationDivLineEdit" << int(PadStep) << "" << 1
        << deviation(&DemodDeviationAxis::divStepSlot, true) << fm;
    QTest::newRow("deviation scale auto") << "deviationAutoDivCheck" << int(Click) << "" << 0
                                          << deviation(&DemodAxis::divAutoSwitchSlot, false) << fm;

    // Phase axis, with PM current so that its controls are enabled.
    QTest::newRow("phase reference typed")
        << "phaseRefValueLineEdit" << int(Typed) << "0.5" << 0
        << phase(&DemodPhaseAxis::refInputSlot, S("0.5"), Sc(0)) << pm;
    QTest::newRow("phase reference step") << "phaseRefValueLineEdit" << int(PadStep) << "" << 1
                                          << phase(&DemodPhaseAxis::refStepSlot, true) << pm;
    QTest::newRow("phase position keypad") << "phasePositionLineEdit" << int(Keypad) << "40" << 0
                                           << phase(posIn, S("40"), Sc(0)) << pm;
    QTest::newRow("phase position wheel") << "phasePositionLineEdit" << int(Wheel) << "" << -3
                                          << phase(&DemodAxis::posWheelSlot, -3) << pm;
    QTest::newRow("phase scale keypad")
        << "phaseDivLineEdit" << int(Keypad) << "0.3" << 0
        << phase(&DemodPhaseAxis::divInputSlot, S("0.3"), Sc(0)) << pm;
    QTest::newRow("phase scale wheel") << "phaseDivLineEdit" << int(Wheel) << "" << 2
                                       << phase(&DemodPhaseAxis::divWheelSlot, 2) << pm;
    QTest::newRow("phase scale auto")
        << "phaseAutoDivCheck" << int(Click) << "" << 0
        << phase(qOverload<bool>(&DemodAxis::divAutoSwitchSlot), false) << pm;

    // Time axis.
    QTest::newRow("time reference keypad in us") << "timeRefValueLineEdit" << int(Keypad) << "50"
                                                 << 1 << time(timeRefIn, S("50"), Sc(1)) << room;
    QTest::newRow("time reference typed") << "timeRefValueLineEdit" << int(Typed) << "20 us" << 0
                                          << time(timeRefIn, S("20 us"), Sc(0)) << room;
    QTest::newRow("time reference wheel") << "timeRefValueLineEdit" << int(Wheel) << "" << -4
                                          << time(&DemodTimeAxis::refWheelSlot, -4) << room;
    QTest::newRow("time reference up key") << "timeRefValueLineEdit" << int(UpKey) << "" << 0
                                           << time(&DemodTimeAxis::refStepSlot, true) << room;
    QTest::newRow("time reference down key") << "timeRefValueLineEdit" << int(DownKey) << "" << 0
                                             << time(&DemodTimeAxis::refStepSlot, false) << room;
    QTest::newRow("time position keypad")
        << "timePostionLineEdit" << int(Keypad) << "10" << 0 << time(posIn, S("10"), Sc(0)) << none;
    QTest::newRow("time position step") << "timePostionLineEdit" << int(PadStep) << "" << 1
                                        << time(&DemodAxis::posStepSlot, true) << none;
    QTest::newRow("time scale keypad in us")
        << "timeDivLineEdit" << int(Keypad) << "20" << 1 << time(timeDivIn, S("20"), Sc(1)) << none;
    QTest::newRow("time scale step") << "timeDivLineEdit" << int(PadStep) << "" << 0
                                     << time(&DemodTimeAxis::divStepSlot, false) << none;
    QTest::newRow("time scale wheel") << "timeDivLineEdit" << int(Wheel) << "" << -1
                                      << time(&DemodTimeAxis::divWheelSlot, -1) << none;
    QTest::newRow("time scale auto") << "timeAutoDiveCheck" << int(Click) << "" << 0
                                     << time(&DemodAxis::divAutoSwitchSlot, false) << none;

    // Trigger.
    QTest::newRow("trigger depth keypad") << "tTriggerLevelLineEdit" << int(Keypad) << "50 kHz" << 0
                                          << trigger(levelIn, S("50 kHz"), Sc(0)) << none;
    QTest::newRow("trigger depth typed") << "tTriggerLevelLineEdit" << int(Typed) << "70" << 0
                                         << trigger(levelIn, S("70"), Sc(0)) << none;
    QTest::newRow("trigger depth step") << "tTriggerLevelLineEdit" << int(PadStep) << "" << 1
                                        << trigger(&DemodTrigger::levelStepSlot, true) << none;
    QTest::newRow("trigger depth wheel") << "tTriggerLevelLineEdit" << int(Wheel) << "" << 6
                                         << trigger(&DemodTrigger::levelWheelSlot, 6) << none;
    // Both trigger editors lead to the same level slot of the one trigger. FM is made current
    // first because under AM the amplitude editor is disabled and would take no input.
    QTest::newRow("trigger amplitude keypad, bare number in Hz")
        << "tTriggerAmptLineEdit" << int(Keypad) << "1500" << 0
        << trigger(levelIn, S("1500"), Sc(0)) << fm;
    QTest::newRow("trigger amplitude typed") << "tTriggerAmptLineEdit" << int(Typed) << "2 kHz" << 0
                                             << trigger(levelIn, S("2 kHz"), Sc(0)) << fm;
    QTest::newRow("trigger amplitude step") << "tTriggerAmptLineEdit" << int(PadStep) << "" << 1
                                            << trigger(&DemodTrigger::levelStepSlot, true) << fm;
    QTest::newRow("trigger delay keypad in us") << "tTriggerDelayLineEdit" << int(Keypad) << "30"
                                                << 1 << trigger(delayIn, S("30"), Sc(1)) << room;
    QTest::newRow("trigger delay typed") << "tTriggerDelayLineEdit" << int(Typed) << "40 us" << 0
                                         << trigger(delayIn, S("40 us"), Sc(0)) << room;
    QTest::newRow("trigger delay step") << "tTriggerDelayLineEdit" << int(PadStep) << "" << 1
                                        << trigger(&DemodTrigger::delayStepSlot, true) << room;
    QTest::newRow("trigger delay wheel") << "tTriggerDelayLineEdit" << int(Wheel) << "" << 9
                                         << trigger(&DemodTrigger::delayWheelSlot, 9) << room;
    // The item is chosen by its text and the slot must receive its index. The preset trigger is
    // on, so choosing "关闭" is a real change.
    QTest::newRow("AF trigger off") << "tAFTriggerBox" << int(Choose) << "关闭" << 0
                                    << trigger(&DemodTrigger::onSwitchSlot, 0) << none;
    QTest::newRow("falling slope") << "tEdgeBox" << int(Choose) << "下降沿" << 0
                                   << trigger(&DemodTrigger::edgeSwitchSlot, 1) << none;
    QTest::newRow("single trigger") << "tTriggerModeBox" << int(Choose) << "单次" << 0
                                    << trigger(&DemodTrigger::modeSwitchSlot, 1) << none;

    // Type, reference and statistics.
    QTest::newRow("type FM") << "mModulationBox" << int(Choose) << "FM" << 0
                             << carrier(&DM::modeSwitchSlot, 1) << none;
    QTest::newRow("type PM")
        << "mModulationBox" << int(Choose) << "PM" << 0 << carrier(&DM::modeSwitchSlot, 2) << none;
    // FM has to be current first. Choosing the item that is already selected would change nothing,
    // and connections() rejects an action without effect.
    QTest::newRow("type AM again")
        << "mModulationBox" << int(Choose) << "AM" << 0 << carrier(&DM::modeSwitchSlot, 0) << fm;
    QTest::newRow("external reference")
        << "fRefBox" << int(Choose) << "外部" << 0
        << Call([](DemodMode *m) { m->frequency()->refSwitchSlot(0); }) << none;
    // The bandwidth comes before the record, because a change of bandwidth restarts the
    // statistics. Without a reading there would be nothing for the reset to clear, and the row
    // could not tell a working button from a dead one.
    const Call measured = [](DemodMode *m) {
        m->demodBw()->setRbwShown(102400.0, false);
        m->measureWaveform(amEnvelope());
    };
    QTest::newRow("statistics reset")
        << "mDataResetBtn" << int(Click) << "" << 0 << carrier(&DM::paramReset) << measured;
    // An FM record holds phase increments in radians per sample. Twenty periods in 2,048 samples
    // at 102.4 kHz last 20 ms, which makes a 1 kHz tone, and a peak of 0.3 rad per sample is a
    // deviation of about 4.9 kHz.
    const Call measuredFm = [](DemodMode *m) {
        m->demodBw()->setRbwShown(102400.0, false);
        QVector<double> tone(2048);
        for (int i = 0; i < tone.size(); ++i)
            tone[i] = 0.3 * std::sin(2 * M_PI * 20 * i / 2048);
        m->measureWaveform(tone);
    };
    QTest::newRow("statistics reset under FM") << "mDataResetBtn" << int(Click) << "" << 0
                                               << carrier(&DM::paramReset)
                                               << both(fm, measuredFm);
}

// The action on the panel does to its mode exactly what the expected call
// does to a twin mode: the same commands, the same values after.
void TestModulationSettingsForm::connections()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(Call, expected);
    QFETCH(Call, prepare);

    // Built with false so that the display keeps the hub of the panel's own scene. Otherwise the
    // action below could reach the twin's mode.
    Scene twin(false);
    if (prepare) {
        prepare(scene->mode());
        prepare(twin.mode());
    }
    // The panel shows what the models hold, as after their own refreshes.
    refreshAll();
    // Drops what the preparation and the refresh may have sent, so that the list holds just the
    // commands of the action. The twin's list is cleared for the same reason before its call.
    scene->commands.clear();
    // A precondition of the comparison: if the two modes differed already, a difference afterwards
    // would say nothing about the action. It also shows that the refresh, which the twin did not
    // get, altered none of these settings.
    QCOMPARE(twin.state(), scene->state());
    const QString before = scene->state();
    twin.commands.clear();
    expected(twin.mode());

    actOnPanel(panel.get(), name, action, text, argument, stepKeyLayouts().value(name));
    // A failed check inside the helper returns from the helper alone. Without this test the
    // function would go on and report a second, misleading difference.
    if (QTest::currentTestFailed())
        return;
    // Order and number count as well as content, so a command sent twice by the panel fails here.
    QCOMPARE(scene->commands, twin.commands);
    QCOMPARE(scene->state(), twin.state());
    // Two modes that both did nothing would also be equal. Since the scene has just been found
    // equal to the twin, looking at the twin is enough to show that the row exercises something.
    QVERIFY2(!twin.commands.isEmpty() || twin.state() != before, "the action did nothing");
}

void TestModulationSettingsForm::refreshTexts_data()
{
    QTest::addColumn<Call>("setUp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Does nothing but can be called. refreshTexts() calls the set-up without testing it, and an
    // empty std::function would throw there.
    const Call preset = [](DemodMode *) {};
    // The same frequency as the design-time text, but with nine decimals instead of six, so the
    // row fails if the refresh does not reach the editor. The reference level row works the same
    // way, with "-10.00" against "-10".
    QTest::newRow("carrier") << Call([](DemodMode *m) { m->setCarrier(1.5e9); })
                             << "fCarrierLineEdit"
                             << "1.500000000 GHz";
    QTest::newRow("carrier below 1 kHz with a fraction")
        << Call([](DemodMode *m) { m->setCarrier(250.5); }) << "fCarrierLineEdit"
        << "250.50 Hz";
    QTest::newRow("reference level")
        << Call([](DemodMode *m) { m->ampt()->setRefLevel(AmptVariant(-10, AmptVariant::Dbm)); })
        << "aRefLineEdit"
        << "-10.00";
    QTest::newRow("IF bandwidth") << Call([](DemodMode *m) {
        m->demodBw()->setRbwShown(102400.0, false);
    }) << "IFBWLineEdit"
                                  << "102.400 kHz";
    QTest::newRow("depth reference")
        << Call([](DemodMode *m) { m->amMeasure()->depthAxis()->setRef(123.4567); })
        << "depthRefValueLineEdit"
        << "123.457";
    QTest::newRow("depth position")
        << Call([](DemodMode *m) { m->amMeasure()->depthAxis()->setPos(35); })
        << "depthPostionLineEdit"
        << "35";
    // The depth scale is shown as a whole number with the fraction dropped: 12.7 reads "12", where
    // rounding would give "13".
    QTest::newRow("depth scale cut, not rounded")
        << Call([](DemodMode *m) { m->amMeasure()->depthAxis()->setDiv(12.7); })
        << "depthDivLineEdit"
        << "12";
    QTest::newRow("deviation reference")
        << Call([](DemodMode *m) { m->fmMeasure()->deviationAxis()->setRef(5000); })
        << "deviationRefValueLineEdit"
        << "5.000 kHz";
    QTest::newRow("deviation scale")
        << Call([](DemodMode *m) { m->fmMeasure()->deviationAxis()->setDiv(2000); })
        << "deviationDivLineEdit"
        << "2.000 kHz";
    QTest::newRow("phase reference")
        << Call([](DemodMode *m) { m->pmMeasure()->phaseAxis()->setRef(-1.5); })
        << "phaseRefValueLineEdit"
        << "-1.5";
    QTest::newRow("phase position")
        << Call([](DemodMode *m) { m->pmMeasure()->phaseAxis()->setPos(70); })
        << "phasePositionLineEdit"
        << "70";
    QTest::newRow("phase scale") << Call([](DemodMode *m) {
        m->pmMeasure()->phaseAxis()->setDiv(0.25);
    }) << "phaseDivLineEdit"
                                 << "0.25";
    // The model holds the time scale in nanoseconds, so 10000 is shown as 10 us.
    QTest::newRow("time scale") << Call([](DemodMode *m) { m->timeAxis()->setDiv(10000); })
                                << "timeDivLineEdit"
                                << "10.000 us";
    QTest::newRow("trigger level")
        << Call([](DemodMode *m) { m->trigger()->setLevel(50); }) << "tTriggerLevelLineEdit"
        << "50";
    // The same level of 50 as in the row above. A refresh fills both trigger editors, one with the
    // plain number and one as a frequency, and what differs between the types is which of them is
    // enabled.
    QTest::newRow("trigger level in Hz")
        << Call([](DemodMode *m) { m->trigger()->setLevel(50); }) << "tTriggerAmptLineEdit"
        << "50 Hz";
    QTest::newRow("trigger level with a fraction")
        << Call([](DemodMode *m) { m->trigger()->setLevel(45.5); }) << "tTriggerLevelLineEdit"
        << "45.5";
    QTest::newRow("internal reference") << preset << "fRefBox"
                                        << "内部";
    QTest::newRow("type") << Call([](DemodMode *m) { m->setDemodType(DemodMode::FM); })
                          << "mModulationBox"
                          << "FM";
    QTest::newRow("PM") << Call([](DemodMode *m) { m->setDemodType(DemodMode::PM); })
                        << "mModulationBox"
                        << "PM";
    QTest::newRow("AF trigger") << preset << "tAFTriggerBox"
                                << "开启";
}

void TestModulationSettingsForm::refreshTexts()
{
    QFETCH(Call, setUp);
    QFETCH(QString, name);
    QFETCH(QString, text);
    setUp(scene->mode());
    refreshAll();
    // The name decides which kind of widget is read. For a combo box the text of the selected item
    // is compared, so these rows check the mapping from model value to index as well.
    if (auto *box = panel->findChild<QComboBox *>(name))
        QCOMPARE(box->currentText(), text);
    else
        QCOMPARE(child<LineEdit>(name)->text(), text);
}

void TestModulationSettingsForm::refreshSendsNothing()
{
    // Setting a combo box or a check box from code emits its change signal just as a user's action
    // does. If the panel passed that on, each refresh would send the model's own values back as
    // commands, and this test guards against that loop.
    DemodMode *m = scene->mode();
    // Model-only changes, so that every combo box and check box moves.
    m->setDemodType(DemodMode::FM);
    m->frequency()->setReference(IntExtVariant(0));
    m->ampt()->setPreamp(SwitchVariant(1));
    m->timeAxis()->setDivAuto(AutoVariant(1));
    m->trigger()->setOn(SwitchVariant(0));
    m->trigger()->edgeSwitchSlot(1);
    m->trigger()->modeSwitchSlot(1);
    // The edge and the trigger mode above were changed through their slots, which may relay
    // commands. Those belong to the set-up and are discarded before the refresh is watched.
    scene->commands.clear();

    QSignalSpy sent(m, &SpectrumBase::send);
    refreshAll();
    QCOMPARE(sent.count(), 0);
    // The spy sees plain sends alone, while the scene's list also holds synchronous commands and
    // queries.
    QVERIFY2(scene->commands.isEmpty(), qPrintable(scene->commands.join('\n')));
    // Proves that the widgets really moved. Silence would mean nothing if the refresh had left
    // them where they were.
    QCOMPARE(child<QComboBox>("mModulationBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("fRefBox")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("tAFTriggerBox")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("tEdgeBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("tTriggerModeBox")->currentIndex(), 1);
    for (const char *name : {"aAutoPreampCheck", "depthAutoDivCheck", "deviationAutoDivCheck",
                             "phaseAutoDivCheck", "timeAutoDiveCheck"})
        QVERIFY2(child<QCheckBox>(name)->isChecked(), name);
    // The single trigger stays as the model holds it: nothing re-armed it.
    QVERIFY(m->trigger()->mode().isSingle());
}

void TestModulationSettingsForm::refreshLeavesTheEditedEditorAlone()
{
    auto *carrier = child<LineEdit>("fCarrierLineEdit");
    // The press puts the editor into its editing state, and from then on a refresh must not
    // overwrite what the user is typing.
    QTest::mousePress(carrier, Qt::LeftButton);
    carrier->clear();
    QTest::keyClicks(carrier, QStringLiteral("123"));
    scene->mode()->setCarrier(2e9);
    // A second model is changed at the same time, so that the editor not in use shows that the
    // refresh did run.
    scene->mode()->trigger()->setLevel(30);
    refreshAll();
    QCOMPARE(carrier->text(), QStringLiteral("123"));
    QCOMPARE(child<LineEdit>("tTriggerLevelLineEdit")->text(), QStringLiteral("30"));
    // Return ends the editing: the typed text goes to the mode, and the
    // mode's value comes back.
    QTest::keyClick(carrier, Qt::Key_Return);
    // The typed text wins over the 2 GHz set meanwhile. A bare typed number is taken in Hz, so
    // "123" becomes 123 Hz and comes back with its unit.
    QCOMPARE(carrier->text(), QStringLiteral("123 Hz"));
    QCOMPARE(scene->mode()->carrier(), 123.0);
}

// The current type's own vertical axis is the one enabled. PM's trigger
// level (in rad) has no editor of its own: PM leaves the two level editors
// as the type before left them.
void TestModulationSettingsForm::enabling_data()
{
    // The types are switched to in the order listed, because the state of the level editors
    // depends on the way taken and not just on the last type.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<bool>("levelOn");
    QTest::addColumn<bool>("amptOn");
    using DM = DemodMode;
    QTest::newRow("AM") << QList<int>{DM::AM} << "depth" << true << false;
    QTest::newRow("AM, FM") << QList<int>{DM::AM, DM::FM} << "deviation" << false << true;
    QTest::newRow("AM, FM, PM") << QList<int>{DM::AM, DM::FM, DM::PM} << "phase" << false << true;
    QTest::newRow("AM, FM, PM, AM")
        << QList<int>{DM::AM, DM::FM, DM::PM, DM::AM} << "depth" << true << false;
    // Compare with the row "AM, FM, PM": both end in PM, but here the plain level editor stays
    // enabled because AM came last before it.
    QTest::newRow("AM, PM") << QList<int>{DM::AM, DM::PM} << "phase" << true << false;
    // Both level editors are on, because the form starts with its controls enabled and neither AM
    // nor FM has been shown yet to switch one of them off.
    QTest::newRow("PM first") << QList<int>{DM::PM} << "phase" << true << true;
}

void TestModulationSettingsForm::enabling()
{
    QFETCH(QList<int>, types);
    QFETCH(QString, axis);
    QFETCH(bool, levelOn);
    QFETCH(bool, amptOn);
    // The refresh follows each switch on its own (the mode's showSignal).
    for (int type : types)
        scene->mode()->modeSwitchSlot(type);
    // Collects the names of the controls whose state depends on the type. The loop over the
    // remaining widgets skips these and expects the others to be enabled.
    QStringList governed = {QStringLiteral("tTriggerLevelLineEdit"),
                            QStringLiteral("tTriggerAmptLineEdit")};
    for (const QString &each :
         {QStringLiteral("depth"), QStringLiteral("deviation"), QStringLiteral("phase")}) {
        for (const QString &name : axisControls(each)) {
            QWidget *control = child<QWidget>(name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(control->isEnabled() == (each == axis), qPrintable(name));
            governed << name;
        }
    }
    QCOMPARE(child<QWidget>("tTriggerLevelLineEdit")->isEnabled(), levelOn);
    QCOMPARE(child<QWidget>("tTriggerAmptLineEdit")->isEnabled(), amptOn);
    // Everything else stays enabled, and no section hides.
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (governed.contains(w->objectName()))
            continue;
        // A disabled parent makes its children report themselves disabled too, so this also
        // catches a whole section being switched off.
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    }
    for (Button *header : panel->findChildren<Button *>())
        QVERIFY(!header->content()->isHidden());
}

void TestModulationSettingsForm::fmTriggerKeypadTakesABareNumberInTheUnitShown_data()
{
    // The key is the object name of a keypad button, pressed after the digit 3, and levelHz is the
    // level that must result before the model's limit is applied.
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("levelHz");
    // The editor shows "5.000 kHz".
    QTest::newRow("Enter") << "enter" << 3000.0;
    // A unit key overrides the unit shown, so the same digit gives 3 Hz here, against 3 kHz with
    // Enter.
    QTest::newRow("Hz key") << "unit4" << 3.0;
    QTest::newRow("MHz key") << "unit2" << 3e6;
}

// The FM level editor shows a frequency: its keypad offers the frequency
// units, and a bare number is taken in the unit shown, not in Hz.
void TestModulationSettingsForm::fmTriggerKeypadTakesABareNumberInTheUnitShown()
{
    QFETCH(QString, key);
    QFETCH(double, levelHz);
    DemodMode *m = scene->mode();
    m->setDemodType(DemodMode::FM);
    // Makes the editor read "5.000 kHz", which sets the unit that Enter falls back on. A level
    // below 1 kHz would be shown in Hz, and the Enter row would then prove nothing.
    m->trigger()->setLevel(5000);
    refreshAll();
    auto *editor = child<LineEdit>("tTriggerAmptLineEdit");
    QCOMPARE(editor->text(), QStringLiteral("5.000 kHz"));
    QCOMPARE(editor->unitNames(), KeypadUnits::frequency());
    editor->openKeyboard();
    InputKeyBoardWidget *keypad = editor->keyboard();
    QVERIFY(keypad);
    for (const QString &name : {QStringLiteral("num3"), key}) {
        auto *button = keypad->findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
        // Delivers what the click has queued before the next button is looked up and pressed.
        QCoreApplication::sendPostedEvents();
    }
    // The level is capped at the largest FM deviation, so a row above that limit, as 3 MHz may be,
    // expects the limit itself.
    QCOMPARE(m->trigger()->level(), qMin(levelHz, DeviceLimits::MAX_DEMOD_FM_EVIATION));
}

void TestModulationSettingsForm::traceColour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("answer");
    QTest::newRow("AM, accepted") << int(DemodMode::AM) << QColor(12, 200, 34);
    QTest::newRow("FM, accepted") << int(DemodMode::FM) << QColor(255, 0, 128);
    // The invalid colour is the answer of a dialog closed without a choice, and the trace has to
    // keep the colour it had.
    QTest::newRow("cancelled") << int(DemodMode::AM) << QColor();
}

void TestModulationSettingsForm::traceColour()
{
    QFETCH(int, type);
    QFETCH(QColor, answer);
    DemodMode *m = scene->mode();
    // The type switch emits the mode's refresh, so the button already carries the colour of this
    // type and refreshAll() is not needed.
    m->modeSwitchSlot(type);
    DemodMeasure *measure = m->currentMeasure();
    const QColor before = measure->color();
    const QString styleBefore = buttonStyle();
    // The style sheet is compared as text, down to the missing spaces: QColor(12, 200, 34) must
    // read "background-color:rgb(12,200,34);".
    QCOMPARE(styleBefore, QStringLiteral("background-color:rgb(%1,%2,%3);")
                              .arg(before.red())
                              .arg(before.green())
                              .arg(before.blue()));

    AnsweringChooser chooser(answer);
    ColorChooser::install(&chooser);
    // Created after the type switch, so that the refresh belonging to the switch is not counted.
    QSignalSpy refreshed(m, &SpectrumBase::showSignal);
    child<QPushButton>("mTraceColorBtn")->click();
    QCOMPARE(chooser.asked, before);
    QCOMPARE(refreshed.count(), 0);
    // The button follows at the mode's next refresh only.
    QCOMPARE(buttonStyle(), styleBefore);
    const QColor expected = answer.isValid() ? answer : before;
    QCOMPARE(measure->color(), expected);
    emit m->showSignal();
    QCOMPARE(buttonStyle(), QStringLiteral("background-color:rgb(%1,%2,%3);")
                                .arg(expected.red())
                                .arg(expected.green())
                                .arg(expected.blue()));
    // The colour belongs to one measurement. This catches a panel that writes it to the wrong type
    // or to several.
    for (DemodMeasure *other : m->measures())
        if (other != measure)
            QVERIFY(other->color() != answer);
}

void TestModulationSettingsForm::languageChangeReachesTitlesKeepsValues()
{
    DemodMode *m = scene->mode();
    // These settings move the widgets away from their design-time state. Renewing the texts of a
    // form can easily put the designer's values back, and that would show against these.
    m->setCarrier(2e9);
    m->ampt()->setPreamp(SwitchVariant(1));
    m->trigger()->modeSwitchSlot(1);
    m->setDemodType(DemodMode::FM);
    refreshAll();
    QStringList editorTexts;
    for (LineEdit *editor : panel->findChildren<LineEdit *>())
        editorTexts << editor->text();

    // Marks the texts translated in the form's own context with "EN:", so a text that was not
    // renewed is recognised by the missing mark.
    MarkingTranslator marking("ModulationSettingsForm");
    QCoreApplication::installTranslator(&marking);
    QEvent change(QEvent::LanguageChange);
    // Sent directly, so the panel renews its texts before the translator is removed on the next
    // line. The texts stay marked afterwards until another language change is handled, so the
    // checks below must not run the event loop first.
    QCoreApplication::sendEvent(panel.get(), &change);
    QCoreApplication::removeTranslator(&marking);

    // The longer labels widen the panel so that every row still fits.
    for (const char *section : {"frequencyWidget", "bandwidthWidget", "timeAxisWidget"})
        QVERIFY2(child<QWidget>("scrollArea")->minimumWidth() >
                     child<QWidget>(section)->minimumSizeHint().width(),
                 section);

    // Nothing is added to the panel in between, so findChildren returns the editors in the same
    // order and the two lists can be compared item by item.
    QStringList after;
    for (LineEdit *editor : panel->findChildren<LineEdit *>())
        after << editor->text();
    QCOMPARE(after, editorTexts);
    // The section titles change with the rows: no panel in two languages.
    QStringList titles;
    for (Button *header : panel->findChildren<Button *>())
        titles << header->text();
    // One more than the eight sections listed in sectionsStepKeysAndUnits(). The extra header has
    // to be translated as well.
    QCOMPARE(titles.size(), 9);
    for (const QString &title : titles)
        QVERIFY2(title.startsWith(QLatin1String("EN:")), qPrintable(title));
    QStringList labels;
    // The section headers contain labels of their own, which are left out here because the loop
    // above has covered the titles.
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->parent() != nullptr && !qobject_cast<Button *>(label->parentWidget()))
            labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("EN:载波频率")));
    QVERIFY(labels.contains(QStringLiteral("EN:触发延时")));
    // Unit labels are the same in each language, so they must come through without the mark. The
    // modulation type names below are treated alike.
    QVERIFY(labels.contains(QStringLiteral("dBm")));
    QVERIFY(labels.contains(QStringLiteral("%")));
    QCOMPARE(child<QPushButton>("mDataResetBtn")->text(), QStringLiteral("EN:数据复位"));
    QVERIFY(child<QPushButton>("mTraceColorBtn")->text().isEmpty());

    auto *type = child<QComboBox>("mModulationBox");
    QCOMPARE(type->itemText(0), QStringLiteral("AM"));
    QCOMPARE(type->itemText(1), QStringLiteral("FM"));
    QCOMPARE(type->itemText(2), QStringLiteral("PM"));
    // Renewing the item texts must happen in place. Clearing and refilling the box would lose the
    // selection or report a change that the user did not make.
    QCOMPARE(type->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("tTriggerModeBox")->itemText(1), QStringLiteral("EN:单次"));
    QCOMPARE(child<QComboBox>("tTriggerModeBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("fRefBox")->currentText(), QStringLiteral("EN:内部"));
    QVERIFY(child<QCheckBox>("aAutoPreampCheck")->isChecked());
    QVERIFY(child<QCheckBox>("aAutoPreampCheck")->text().isEmpty());
}

void TestModulationSettingsForm::renderedPanel()
{
    // Loads the application's own dark style from the source tree, through a path fixed at build
    // time. The pixel counts below rest on its light text over a dark ground.
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    scene->mode()->setDemodType(DemodMode::FM);
    refreshAll();
    // The panel measures its width once the style sheet has reached every child.
    QCoreApplication::processEvents();
    // The narrowest width the panel asks for, so that a row that does not fit shows up as cut.
    panel->resize(panel->minimumSizeHint().width(), 1000);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Optional help for looking at the result: if this environment variable holds a path, the
    // picture is saved there. When it is unset, nothing is written.
    const QString picture = qEnvironmentVariable("MODULATION_SETTINGS_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Gives a widget's rectangle in the panel's coordinates, whatever it is nested in. These equal
    // pixels of the grabbed image as long as the device pixel ratio is 1.
    const auto area = [this](QWidget *w) {
        return QRect(w->mapTo(panel.get(), QPoint()), w->size());
    };
    // Each header draws its title.
    for (Button *header : panel->findChildren<Button *>())
        QVERIFY2(lightPixels(image, area(header)) > 10, qPrintable(header->text()));
    // The carrier's value sits at the right end of its editor, whole.
    auto *carrier = child<LineEdit>("fCarrierLineEdit");
    // Three pixels are taken off each side so that the frame of the editor does not count as light
    // pixels.
    const QRect editor = area(carrier).adjusted(3, 3, -3, -3);
    // The right third of the editor. With a left edge at 100 and a width of 90, right() is 189 and
    // the strip covers 159 to 188. Text aligned to the left would leave it mostly empty.
    const QRect right(editor.right() - editor.width() / 3, editor.top(), editor.width() / 3,
                      editor.height());
    QVERIFY(lightPixels(image, right) > 20);
    // The strip shows where the text ends, not whether its beginning is cut off, so the width of
    // the text is measured against the editor as well.
    QVERIFY(carrier->fontMetrics().horizontalAdvance(carrier->text()) < editor.width());
    // Under FM the depth editors grey out, the deviation editors stay light.
    QVERIFY(lightPixels(image,
                        area(child<LineEdit>("deviationPostionLineEdit")).adjusted(3, 3, -3, -3)) >
            10);
    QCOMPARE(
        lightPixels(image, area(child<LineEdit>("depthPostionLineEdit")).adjusted(3, 3, -3, -3)),
        0);
    // The trace colour fills its button.
    auto *colour = child<QPushButton>("mTraceColorBtn");
    // The button has no text, so the pixel at its centre is plain background and must match the
    // colour exactly.
    const QColor shown(image.pixel(area(colour).center()));
    QCOMPARE(shown, scene->mode()->currentMeasure()->color());
    // The step keys stand left of the carrier editor, in its row.
    ButtonStep *up = stepKeyIn(panel.get(), "carrierUpLayout");
    QVERIFY(area(up).right() < area(carrier).left());
    // Two pixels of play allow for the different heights of key and editor within the row.
    QVERIFY(qAbs(area(up).center().y() - area(carrier).center().y()) <= 2);
}

// Supplies a main() with the application object that widgets need, and runs the test slots. The
// moc file is included after it because the class is declared in this source file and has no
// header for moc to process.
QTEST_MAIN(TestModulationSettingsForm)
#include "tst_modulationsettingsform.moc"
