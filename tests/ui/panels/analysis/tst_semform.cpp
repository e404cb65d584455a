/*
 * Runs the emission mask panel on a real hub scene and checks both directions between it and the
 * SEM model. Some tests call the model's slots or setters, emit its show signals where needed, and
 * look at which controls are enabled, visible or filled. Others act on a control and look at the
 * model; the large data table does so by comparing it with a second model that received the
 * expected slot call directly. Two models count as equal when their semState() texts match. The
 * sandbox, the scene and the panel are built in that order for each case and released in reverse.
 */
#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "measure/measure.h"
#include "measure/sem.h"
#include "measure/semoptiontexts.h"
#include "support/analysehubscene.h"
#include "support/markingtranslator.h"
#include "support/measurefixture.h"
#include "support/panelactions.h"
#include "ui/panels/analysis/semform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

// The emission mask's settings panel on the real hub: its bindings reach
// the SEM model's slots, its refreshes send nothing, and the template
// refresh leaves to the user only what the chosen standard allows.
namespace {

using SemCall = std::function<void(SEM *)>;

// Every value the panel can change, so that two models can be compared.
QString semState(const SEM *s)
{
    // The text serves only to be compared with another one, so the order of the values does not
    // matter as long as it is fixed. A value left out here could change without any comparison
    // noticing.
    QStringList v;
    v << QString::number(s->semState().isOn()) << QString::number(s->configType())
      << s->centerFreq().toString() << QString::number(s->refLevel().toDouble())
      << s->channelIBW().toString() << s->channelSpan().toString() << s->channelRbw().toString()
      << QString::number(s->channelRbwAuto().isAuto())
      << QString::number(s->channelMeasRefType().isOn())
      << QString::number(s->channelTotalPwr().toDouble())
      << QString::number(s->channelTotalPwrAuto().isAuto())
      << QString::number(s->channelPsd().toDouble())
      << QString::number(s->channelPsdAuto().isAuto()) << QString::number(s->selectedOffset())
      << QString::number(s->passfailMask().isOn()) << QString::number(s->absStopAuto().isAuto())
      << QString::number(s->relStopAuto().isAuto()) << QString::number(s->threeGppState().isOn())
      << QString::number(s->duplexMode().isOn()) << QString::number(s->fddTransmission().isOn())
      << QString::number(s->tddTransmission().isOn()) << QString::number(s->gppMaxOutPwr())
      << QString::number(s->fddAddMaxOutPwr()) << QString::number(s->chipRate())
      << QString::number(s->tddMaxOutPwr()) << QString::number(s->ieee80211bState().isOn())
      << QString::number(s->ieee80211gState().isOn()) << QString::number(s->ieee80211gMod())
      << QString::number(s->ieee80211nState().isOn()) << QString::number(s->ieee80211nCbw())
      << QString::number(s->ieee80216State().isOn()) << QString::number(s->ieee80216Ch());
    // All offsets are listed, not just the selected one, so a value written to the wrong offset
    // shows up as a difference.
    for (int k = 0; k < SEM::OffsetCount; ++k) {
        const SemOffsets &o = s->offsets();
        v << QString::number(o.on.value(k).isOn()) << o.start.value(k).toString()
          << o.stop.value(k).toString() << QString::number(o.rbwAuto.value(k).isAuto())
          << QString::number(o.absStart.value(k).toDouble())
          << QString::number(o.absStop.value(k).toDouble())
          << QString::number(o.relStart.value(k).toDouble())
          << QString::number(o.relStop.value(k).toDouble());
    }
    return v.join(QLatin1Char(' '));
}

// Object names of the inputs in the channel section; the tree test checks their parent, the enable
// rules their state.
const QStringList channelInputs = {
    "chChannelBwEdit",        "chChannelSpanEdit", "chRbwAutoCheck",    "chRbwEdit", "chRefTypeBox",
    "chTotalPwrRefAutoCheck", "chTotalPwrRefEdit", "chPsdRefAutoCheck", "chPsdEdit"};
// The same for the offset section. ofsSelectBox is the one input here that no template locks.
const QStringList offsetInputs = {"ofsSelectBox",           "ofsOpenCheck",
                                  "ofsStartFreqEdit",       "ofsStopFreqEdit",
                                  "ofsRbwAutoCheck",        "ofsRbwEdit",
                                  "ofsPassFailMaskBox",     "ofsAbsStartAmptEdit",
                                  "ofsAbsStopAmptEdit",     "ofsAbsStopAmptAutoCheck",
                                  "ofsRelStartAmptEdit",    "ofsRelStopAmptEdit",
                                  "ofsRelStopAmptAutoCheck"};
// Taken from both sections: the reference type, the total power and the absolute limits. The
// 802.11 templates lock exactly these while their mask is off, 802.16 in either case.
const QStringList referenceControls = {
    "chRefTypeBox",        "chTotalPwrRefEdit",  "chTotalPwrRefAutoCheck", "ofsPassFailMaskBox",
    "ofsAbsStartAmptEdit", "ofsAbsStopAmptEdit", "ofsAbsStopAmptAutoCheck"};

// Keeps the order of the first list; a name found only in the second has no effect.
QStringList without(const QStringList &all, const QStringList &kept)
{
    QStringList out;
    for (const QString &name : all)
        if (!kept.contains(name))
            out << name;
    return out;
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Lets a std::function travel through the data columns of bindings_data(). The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SemCall)

class TestSemForm : public QObject
{
    Q_OBJECT
private slots:
    // Both run around every test function and every data row, so each case starts from a preset
    // model and an untouched panel.
    void init();
    void cleanup();
    void treeAndHeaders();
    void freshPanel();
    void enableRules_data();
    void enableRules();
    void fddAdditionalPower_data();
    void fddAdditionalPower();
    void tddUserEquipment();
    void fddAfterTddUserEquipmentOffersItsClasses();
    void chipRateClasses_data();
    void chipRateClasses();
    void bindings_data();
    void bindings();
    void templateSelectorFollowsTheModel();
    void currentReferenceTypeStillToggles();
    void refreshWritesValues();
    void refreshSendsNothing();
    void keypadUnits();
    void switchLockTouchesOnlyTheSwitch();
    void languageChange();
    void renderedPanel();

private:
    // The callers use the result without testing it, so the name of a missing control is logged
    // first; after a rename the log tells which one it was.
    template <class T> T *child(const QString &name) const
    {
        T *widget = panel->findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    // Owned by the scene and valid only between init() and cleanup().
    SEM *sem() const { return scene->measure()->sem(); }
    QStringList disabled(const QStringList &names) const;
    // A section's header button is found through its layout, which must hold that button and
    // nothing else. A missing layout, a second entry or another kind of widget gives null.
    Button *header(const char *layout) const
    {
        auto *row = child<QLayout>(QLatin1String(layout));
        return row && row->count() == 1 ? qobject_cast<Button *>(row->itemAt(0)->widget())
                                        : nullptr;
    }

    // In this order the members would be destroyed panel first and sandbox last, the same way as
    // in cleanup().
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<AnalyseHubScene> scene;
    std::unique_ptr<SemForm> panel;
};

// SemForm is given no model and has to find the scene's SEM by itself, so the scene stands first.
// The preset comes before the panel, which therefore never sees the values from before it.
void TestSemForm::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    scene = std::make_unique<AnalyseHubScene>();
    sem()->preset();
    panel = std::make_unique<SemForm>();
}

void TestSemForm::cleanup()
{
    // Gone before the measurement is switched off, so the panel takes no part in the shutdown.
    panel.reset();
    // The scene is missing if init() stopped half way. Otherwise the measurement is switched off,
    // as a case such as "measurement on" leaves it running.
    if (scene)
        sem()->semSwitchSlot(false);
    scene.reset();
    sandbox.reset();
}

// isEnabled() is also false when a parent is disabled, so it makes no difference whether the panel
// locks single controls or a whole section. The result follows the order of the names passed in.
QStringList TestSemForm::disabled(const QStringList &names) const
{
    QStringList out;
    for (const QString &name : names)
        if (!child<QWidget>(name)->isEnabled())
            out << name;
    return out;
}

void TestSemForm::treeAndHeaders()
{
    QCOMPARE(panel->objectName(), QStringLiteral("SemForm"));
    QCOMPARE(panel->windowTitle(), QStringLiteral("Form"));
    // Each section ties together the layout with its header button, the widget the button opens
    // and closes, and the title.
    const struct
    {
        const char *layout;
        const char *content;
        const char *title;
    } sections[] = {{"configMaskLayout", "maskWidget", "模板"},
                    {"channelLayout", "maskChannelWidget", "通道设置"},
                    {"offsetLayout", "maskOffsetWidget", "偏移设置"},
                    {"duplexLayout", "duplexWidget", "双工模式"}};
    for (const auto &s : sections) {
        Button *button = header(s.layout);
        QVERIFY2(button, s.layout);
        QCOMPARE(button->text(), QString::fromUtf8(s.title));
        QCOMPARE(button->content(), child<QWidget>(s.content));
        QVERIFY(!button->autoClose());
    }
    // The channel, offset and duplex sections lie inside the template
    // section; every control is a direct child of its section.
    QWidget *mask = child<QWidget>("maskWidget");
    for (const char *name : {"maskChannelWidget", "maskOffsetWidget", "duplexWidget"})
        QCOMPARE(child<QWidget>(name)->parentWidget(), mask);
    for (const QString &name : channelInputs)
        QCOMPARE(child<QWidget>(name)->parentWidget(), child<QWidget>("maskChannelWidget"));
    for (const QString &name : offsetInputs)
        QCOMPARE(child<QWidget>(name)->parentWidget(), child<QWidget>("maskOffsetWidget"));
    // The same fourteen that bindings_data() drives.
    QCOMPARE(panel->findChildren<LineEdit *>().size(), 14);
    // Applies to every input, so a control added later is held to the minimum height as well.
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QCheckBox *>(w) || qobject_cast<QPushButton *>(w))
            QVERIFY2(w->minimumHeight() >= 24, qPrintable(w->objectName()));
        // Check boxes carry no text of their own; their captions are separate labels.
        if (auto *check = qobject_cast<QCheckBox *>(w))
            QVERIFY(check->text().isEmpty());
    }
    // The position in this box is the template number passed to the model: "802.11g" stands at 3,
    // and 3 is what the binding row for it expects.
    QCOMPARE(items(child<QComboBox>("configMaskBox")),
             (QStringList{"用户", "3GPP", "802.11b", "802.11g", "802.11n", "802.16"}));
    QCOMPARE(items(child<QComboBox>("ofsSelectBox")), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(items(child<QComboBox>("gppChipRateBox")), SemOptionTexts::chipRates());
    QCOMPARE(child<QLabel>("label_12")->text(), QStringLiteral("dBm"));
    QCOMPARE(child<QLabel>("label_23")->text(), QStringLiteral("dBm/Hz"));
    // Collapsing the template hides the sections inside it.
    QTest::mousePress(header("configMaskLayout"), Qt::LeftButton);
    // The panel was never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the section itself was hidden.
    QVERIFY(mask->isHidden());
}

void TestSemForm::freshPanel()
{
    // A panel built before the model's first refresh: only the template
    // refresh has run.
    QCOMPARE(sem()->configType(), int(SEM::UserOffsets));
    // With user offsets there is no standard mask to switch and no variant of a standard to
    // choose.
    for (const char *name :
         {"maskOpenCheck", "eight02gModuBox", "eight02nChannelBwBox", "eight02sixChannelizedBox"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    QVERIFY(child<QWidget>("duplexWidget")->isHidden());
    QVERIFY(header("duplexLayout")->isHidden());
    // The user template locks nothing in the two sections.
    QCOMPARE(disabled(channelInputs + offsetInputs), QStringList());
    // Still empty, because values are written only when the model emits its show signals, and none
    // has come yet.
    for (LineEdit *editor : panel->findChildren<LineEdit *>())
        QVERIFY2(editor->text().isEmpty(), qPrintable(editor->objectName()));
}

void TestSemForm::enableRules_data()
{
    // Each row names the template, the mask switch, the inputs that must be locked, the one
    // standard selector left enabled (an empty name for none) and whether the duplex section
    // shows.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("maskOn");
    QTest::addColumn<QStringList>("disabledInputs");
    QTest::addColumn<QString>("standardSelector");
    QTest::addColumn<bool>("duplexShown");

    const QStringList all = channelInputs + offsetInputs;
    // A standard with its mask on locks both sections except the offset selector, so each offset
    // can still be picked and viewed.
    const QStringList standardLock = without(all, {"ofsSelectBox"});
    // 3GPP leaves the resolution bandwidths free as well, in both sections.
    const QStringList gppLock = without(
        all, {"chRbwEdit", "chRbwAutoCheck", "ofsRbwEdit", "ofsRbwAutoCheck", "ofsSelectBox"});
    QTest::newRow("user") << int(SEM::UserOffsets) << false << QStringList() << "" << false;
    QTest::newRow("3GPP mask on") << int(SEM::ThreeGpp) << true << gppLock << "" << true;
    // With the mask off 3GPP locks a single input, the choice of the pass/fail mask.
    QTest::newRow("3GPP mask off")
        << int(SEM::ThreeGpp) << false << QStringList{"ofsPassFailMaskBox"} << "" << true;
    QTest::newRow("802.11b mask on") << int(SEM::Ieee80211b) << true << standardLock << "" << false;
    QTest::newRow("802.11b mask off")
        << int(SEM::Ieee80211b) << false << referenceControls << "" << false;
    QTest::newRow("802.11g mask on")
        << int(SEM::Ieee80211g) << true << standardLock << "eight02gModuBox" << false;
    QTest::newRow("802.11g mask off")
        << int(SEM::Ieee80211g) << false << referenceControls << "eight02gModuBox" << false;
    QTest::newRow("802.11n mask on")
        << int(SEM::Ieee80211n) << true << standardLock << "eight02nChannelBwBox" << false;
    QTest::newRow("802.11n mask off")
        << int(SEM::Ieee80211n) << false << referenceControls << "eight02nChannelBwBox" << false;
    // Same list in both 802.16 rows: here the mask switch changes nothing about the lock.
    QTest::newRow("802.16 mask on")
        << int(SEM::Ieee80216) << true << referenceControls << "eight02sixChannelizedBox" << false;
    QTest::newRow("802.16 mask off")
        << int(SEM::Ieee80216) << false << referenceControls << "eight02sixChannelizedBox" << false;
}

void TestSemForm::enableRules()
{
    QFETCH(int, type);
    QFETCH(bool, maskOn);
    QFETCH(QStringList, disabledInputs);
    QFETCH(QString, standardSelector);
    QFETCH(bool, duplexShown);

    // Start from the strictest lock, so that every rule must undo it.
    sem()->semConfigTypeSlot(SEM::Ieee80211b);
    // 802.11b with its mask on locks every input but the offset selector. A rule that forgets to
    // enable something would pass from a fresh panel, but not from here.
    sem()->semMaskSwitchSlot(true);
    QVERIFY(!child<QWidget>("chRbwEdit")->isEnabled());

    sem()->semConfigTypeSlot(type);
    sem()->semMaskSwitchSlot(maskOn);
    // Sorted on both sides because the lists differ in order: channelInputs has the total power's
    // check box before its editor, referenceControls after it.
    QStringList locked = disabled(channelInputs + offsetInputs);
    locked.sort();
    disabledInputs.sort();
    QCOMPARE(locked, disabledInputs);
    // An empty name matches none of the three, so all of them must then be disabled.
    for (const char *name : {"eight02gModuBox", "eight02nChannelBwBox", "eight02sixChannelizedBox"})
        QVERIFY2(child<QWidget>(name)->isEnabled() == (standardSelector == name), name);
    auto *maskOpen = child<QCheckBox>("maskOpenCheck");
    // The mask switch belongs to the standards; under user offsets it is disabled and its tick is
    // not looked at.
    QCOMPARE(maskOpen->isEnabled(), type != SEM::UserOffsets);
    if (type != SEM::UserOffsets)
        QCOMPARE(maskOpen->isChecked(), maskOn);
    // The duplex header and its content must go together, or a title would be left with nothing
    // below it.
    QCOMPARE(child<QWidget>("duplexWidget")->isHidden(), !duplexShown);
    QCOMPARE(header("duplexLayout")->isHidden(), !duplexShown);
    // The labels of a locked section go grey with their controls.
    QCOMPARE(child<QLabel>("label_7")->isEnabled(), !disabledInputs.contains("chChannelBwEdit"));
}

void TestSemForm::fddAdditionalPower_data()
{
    QTest::addColumn<int>("powerClass");
    QTest::addColumn<bool>("additional");
    // Of the classes 0 to 3 only the last one offers the additional power limit.
    for (int c = 0; c < 4; ++c)
        QTest::addRow("class %d", c) << c << (c == 3);
}

void TestSemForm::fddAdditionalPower()
{
    QFETCH(int, powerClass);
    QFETCH(bool, additional);
    // The four power classes come first in this list; texts of the additional box follow, among
    // them entry 6, used below, and entry 5, used in bindings_data().
    const QStringList &fdd = SemOptionTexts::fddPowerClasses();
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->gppDuplexModeSwitchSlot(1);
    // The slot takes the displayed text, not an index.
    sem()->gppMaxOutPwrSwitchSlot(fdd[powerClass]);

    auto *power = child<QComboBox>("gppMaxOutPwrBox");
    auto *extra = child<QComboBox>("gppAddMaxOutPwrBox");
    QCOMPARE(child<QComboBox>("gppDuplexBox")->currentIndex(), 1);
    QCOMPARE(items(power), fdd.mid(0, 4));
    QCOMPARE(power->currentText(), fdd[powerClass]);
    QVERIFY(power->isEnabled());
    // The chip rate applies to TDD only, so FDD disables it.
    QVERIFY(!child<QWidget>("gppChipRateBox")->isEnabled());
    QCOMPARE(extra->isEnabled(), additional);
    // The full-width texts replace the design items.
    QCOMPARE(items(extra), (QStringList{"None", QString::fromUtf8("6 ＜＝ P ＜＝ 20"),
                                        QString::fromUtf8("P ＜ 6")}));
    if (additional) {
        // Tried only where the box is enabled, that is for class 3.
        sem()->fddAddMaxOutPwrSwitchSlot(fdd[6]);
        QCOMPARE(extra->currentText(), fdd[6]);
    }
}

void TestSemForm::tddUserEquipment()
{
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    // 0 is TDD and 1 is FDD, matching the positions in gppDuplexBox.
    sem()->gppDuplexModeSwitchSlot(0);
    // False is user equipment, entry 0 of the box. It has neither a chip rate nor a power class to
    // choose.
    sem()->gppTransmissionSwitchSlot(false);
    QCOMPARE(child<QComboBox>("gppTransmissionBox")->currentIndex(), 0);
    QVERIFY(!child<QWidget>("gppChipRateBox")->isEnabled());
    QVERIFY(!child<QWidget>("gppMaxOutPwrBox")->isEnabled());

    // The other transmitter must bring both selectors back, not just one of them.
    sem()->gppTransmissionSwitchSlot(true);
    QCOMPARE(child<QComboBox>("gppTransmissionBox")->currentIndex(), 1);
    QVERIFY(child<QWidget>("gppChipRateBox")->isEnabled());
    QVERIFY(child<QWidget>("gppMaxOutPwrBox")->isEnabled());
}

// TDD user equipment disables the power class selector; in FDD every
// transmitter has a class, so the selector must come back.
void TestSemForm::fddAfterTddUserEquipmentOffersItsClasses()
{
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->gppDuplexModeSwitchSlot(0);
    sem()->gppTransmissionSwitchSlot(false);
    QVERIFY(!child<QWidget>("gppMaxOutPwrBox")->isEnabled());

    // Chosen through the panel, so the way a user leaves TDD is covered along with the refresh
    // that follows.
    actOnPanel(panel.get(), "gppDuplexBox", Choose, QStringLiteral("频分双工"), 0);
    QVERIFY(sem()->duplexMode().isOn());
    auto *power = child<QComboBox>("gppMaxOutPwrBox");
    QVERIFY(power->isEnabled());
    // Enabled is not enough: a choice made in the box must also arrive in the model, here as class
    // 3.
    const QString lowest = SemOptionTexts::fddPowerClasses()[3];
    actOnPanel(panel.get(), "gppMaxOutPwrBox", Choose, lowest, 0);
    QCOMPARE(sem()->gppMaxOutPwr(), 3);
}

void TestSemForm::chipRateClasses_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("chosenClass");
    QTest::addColumn<QStringList>("offered");
    // The TDD list holds two groups: entries 0 to 3 for 3.84M and 7.68M, entries 4 to 6 for 1.28M.
    const QStringList &tdd = SemOptionTexts::tddPowerClasses();
    // Class 5 is the second entry shown at this rate, so a panel that sent the box position would
    // store 1 and fail.
    QTest::newRow("1.28M") << "1.28M" << 5 << QStringList(tdd.mid(4, 3));
    QTest::newRow("3.84M") << "3.84M" << 2 << QStringList(tdd.mid(0, 4));
    QTest::newRow("7.68M") << "7.68M" << 3 << QStringList(tdd.mid(0, 4));
}

void TestSemForm::chipRateClasses()
{
    QFETCH(QString, rate);
    QFETCH(int, chosenClass);
    QFETCH(QStringList, offered);
    const QStringList &tdd = SemOptionTexts::tddPowerClasses();
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->gppDuplexModeSwitchSlot(0);
    // Choosing a rate swaps the classes on offer, which is why the box is read only after this.
    actOnPanel(panel.get(), "gppChipRateBox", Choose, rate, 0);
    QCOMPARE(sem()->chipRate(), SemOptionTexts::chipRates().indexOf(rate));
    auto *power = child<QComboBox>("gppMaxOutPwrBox");
    QCOMPARE(items(power), offered);
    // After the change of rate the class in the model must be the one displayed.
    QCOMPARE(power->currentText(), tdd.value(sem()->tddMaxOutPwr()));

    actOnPanel(panel.get(), "gppMaxOutPwrBox", Choose, tdd[chosenClass], 0);
    QCOMPARE(sem()->tddMaxOutPwr(), chosenClass);
    QCOMPARE(power->currentText(), tdd[chosenClass]);
    // Choosing a class must leave the rate alone.
    QCOMPARE(child<QComboBox>("gppChipRateBox")->currentText(), rate);
}

void TestSemForm::bindings_data()
{
    // A row describes an action on a named control and the slot call it should equal. The number
    // is the unit for a keypad entry, 1 or 0 for a step up or down, and the signed count for the
    // wheel. The last column brings both models into a state where the control can be used; an
    // empty function means the preset will do.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<SemCall>("expected");
    QTest::addColumn<SemCall>("prepare");

    using S = QString;
    using Input = void (SEM::*)(S, signed char);
    // These helpers wrap a slot and its arguments into a call that can be made on any SEM. They
    // capture by value, because the calls are stored in the table and run after this function has
    // returned.
    const auto in = [](Input slot, S text, int unit) {
        return SemCall([=](SEM *s) { (s->*slot)(text, qint8(unit)); });
    };
    const auto on = [](void (SEM::*slot)(bool), bool value) {
        return SemCall([=](SEM *s) { (s->*slot)(value); });
    };
    const auto count = [](void (SEM::*slot)(int), int value) {
        return SemCall([=](SEM *s) { (s->*slot)(value); });
    };
    const auto text = [](void (SEM::*slot)(S), S value) {
        return SemCall([=](SEM *s) { (s->*slot)(value); });
    };
    // For slots without an argument, which work from the model's current state.
    const auto bare = [](void (SEM::*slot)()) { return SemCall([=](SEM *s) { (s->*slot)(); }); };
    // TDD under 3GPP, the state in which the rows for duplex, transmission, TDD class and chip
    // rate begin.
    const SemCall gpp = [](SEM *s) {
        s->semConfigTypeSlot(SEM::ThreeGpp);
        s->gppDuplexModeSwitchSlot(0);
    };
    // The additional power box is enabled only in FDD with class 3, so all three steps are needed
    // before it can be used.
    const SemCall gppFddLowest = [](SEM *s) {
        s->semConfigTypeSlot(SEM::ThreeGpp);
        s->gppDuplexModeSwitchSlot(1);
        s->gppMaxOutPwrSwitchSlot(SemOptionTexts::fddPowerClasses()[3]);
    };
    // Each standard's own selector is disabled until its template is chosen.
    const auto standard = [](int type) {
        return SemCall([type](SEM *s) { s->semConfigTypeSlot(type); });
    };
    // Index 1, shown as "2" in the selector. The offset rows that use it must then write to that
    // offset and to no other.
    const SemCall secondOffset = [](SEM *s) { s->selectOffsetSlot(1); };

    // The fourteen editors, each by one of its four ways in.
    QTest::newRow("centre typed") << "semCenterEdit" << int(Typed) << "1.5 GHz" << 0
                                  << in(&SEM::centerFreqInputSlot, "1.5 GHz", 0) << SemCall();
    // Number and unit come apart from the keypad, here "900" and 2, and both must reach the slot
    // unchanged; the typed row above carries its unit inside the text.
    QTest::newRow("centre keypad") << "semCenterEdit" << int(Keypad) << "900" << 2
                                   << in(&SEM::centerFreqInputSlot, "900", 2) << SemCall();
    // An argument of 1 means up and reaches the slot as true.
    QTest::newRow("centre step") << "semCenterEdit" << int(PadStep) << "" << 1
                                 << on(&SEM::centerFreqStepSlot, true) << SemCall();
    QTest::newRow("centre wheel") << "semCenterEdit" << int(Wheel) << "" << 3
                                  << count(&SEM::centerFreqWheelSlot, 3) << SemCall();
    QTest::newRow("reference typed") << "semRefEdit" << int(Typed) << "-20 dBm" << 0
                                     << in(&SEM::refLevelInputSlot, "-20 dBm", 0) << SemCall();
    // Starts from a level set here, so the step down does not depend on the preset's reference
    // level.
    QTest::newRow("reference step")
        << "semRefEdit" << int(PadStep) << "" << 0 << on(&SEM::refLevelStepSlot, false)
        << SemCall([](SEM *s) { s->refLevelInputSlot(QStringLiteral("-20"), 0); });
    QTest::newRow("ibw keypad") << "chChannelBwEdit" << int(Keypad) << "2" << 2
                                << in(&SEM::channelIBWInputSlot, "2", 2) << SemCall();
    // A negative count: the wheel's direction must survive the way to the slot.
    QTest::newRow("ibw wheel") << "chChannelBwEdit" << int(Wheel) << "" << -2
                               << count(&SEM::channelIBWWheelSlot, -2) << SemCall();
    QTest::newRow("channel span typed") << "chChannelSpanEdit" << int(Typed) << "4 MHz" << 0
                                        << in(&SEM::channelSpanInputSlot, "4 MHz", 0) << SemCall();
    QTest::newRow("channel span step") << "chChannelSpanEdit" << int(PadStep) << "" << 1
                                       << on(&SEM::channelSpanStepSlot, true) << SemCall();
    QTest::newRow("channel rbw typed") << "chRbwEdit" << int(Typed) << "30 kHz" << 0
                                       << in(&SEM::channelRbwInputSlot, "30 kHz", 0) << SemCall();
    QTest::newRow("channel rbw wheel")
        << "chRbwEdit" << int(Wheel) << "" << 1 << count(&SEM::channelRbwWheelSlot, 1) << SemCall();
    QTest::newRow("total power typed") << "chTotalPwrRefEdit" << int(Typed) << "-5" << 0
                                       << in(&SEM::channelTotalPwrInputSlot, "-5", 0) << SemCall();
    QTest::newRow("total power step") << "chTotalPwrRefEdit" << int(PadStep) << "" << 1
                                      << on(&SEM::channelTotalPwrStepSlot, true) << SemCall();
    QTest::newRow("psd keypad") << "chPsdEdit" << int(Keypad) << "-60" << 0
                                << in(&SEM::channelPsdInputSlot, "-60", 0) << SemCall();
    QTest::newRow("psd wheel") << "chPsdEdit" << int(Wheel) << "" << -1
                               << count(&SEM::channelPsdWheelSlot, -1) << SemCall();
    // The start and stop frequency rows all work on the second offset.
    QTest::newRow("start typed") << "ofsStartFreqEdit" << int(Typed) << "3 MHz" << 0
                                 << in(&SEM::startFreqInputSlot, "3 MHz", 0) << secondOffset;
    QTest::newRow("start step") << "ofsStartFreqEdit" << int(PadStep) << "" << 1
                                << on(&SEM::startFreqStepSlot, true) << secondOffset;
    QTest::newRow("stop keypad") << "ofsStopFreqEdit" << int(Keypad) << "8" << 2
                                 << in(&SEM::stopFreqInputSlot, "8", 2) << secondOffset;
    QTest::newRow("stop wheel") << "ofsStopFreqEdit" << int(Wheel) << "" << 2
                                << count(&SEM::stopFreqWheelSlot, 2) << secondOffset;
    QTest::newRow("offset rbw typed") << "ofsRbwEdit" << int(Typed) << "100 kHz" << 0
                                      << in(&SEM::selectRbwInputSlot, "100 kHz", 0) << SemCall();
    QTest::newRow("offset rbw step") << "ofsRbwEdit" << int(PadStep) << "" << 0
                                     << on(&SEM::selectRbwStepSlot, false) << SemCall();
    QTest::newRow("absolute start typed") << "ofsAbsStartAmptEdit" << int(Typed) << "-30" << 0
                                          << in(&SEM::absStartInputSlot, "-30", 0) << SemCall();
    QTest::newRow("absolute start wheel") << "ofsAbsStartAmptEdit" << int(Wheel) << "" << 4
                                          << count(&SEM::absStartWheelSlot, 4) << SemCall();
    QTest::newRow("absolute stop keypad") << "ofsAbsStopAmptEdit" << int(Keypad) << "-35" << 0
                                          << in(&SEM::absStopInputSlot, "-35", 0) << SemCall();
    QTest::newRow("absolute stop step") << "ofsAbsStopAmptEdit" << int(PadStep) << "" << 1
                                        << on(&SEM::absStopStepSlot, true) << SemCall();
    QTest::newRow("relative start typed") << "ofsRelStartAmptEdit" << int(Typed) << "-40" << 0
                                          << in(&SEM::relStartInputSlot, "-40", 0) << SemCall();
    // The one relative limit row that runs on the second offset instead of the preset's selection.
    QTest::newRow("relative start step") << "ofsRelStartAmptEdit" << int(PadStep) << "" << 0
                                         << on(&SEM::relStartStepSlot, false) << secondOffset;
    QTest::newRow("relative stop keypad") << "ofsRelStopAmptEdit" << int(Keypad) << "-45" << 0
                                          << in(&SEM::relStopInputSlot, "-45", 0) << SemCall();
    QTest::newRow("relative stop wheel") << "ofsRelStopAmptEdit" << int(Wheel) << "" << -3
                                         << count(&SEM::relStopWheelSlot, -3) << SemCall();

    // The 22 controls.
    QTest::newRow("measurement on")
        << "semOpenCheck" << int(Click) << "" << 0 << on(&SEM::semSwitchSlot, true) << SemCall();
    QTest::newRow("template 802.11g") << "configMaskBox" << int(Choose) << "802.11g" << 0
                                      << count(&SEM::semConfigTypeSlot, 3) << SemCall();
    // Begins at 3GPP, as choosing the user template from the preset would change nothing.
    QTest::newRow("template user") << "configMaskBox" << int(Choose) << "用户" << 0
                                   << count(&SEM::semConfigTypeSlot, 0) << standard(SEM::ThreeGpp);
    // Needs a standard, because the mask switch is disabled for user offsets.
    QTest::newRow("standard mask on")
        << "maskOpenCheck" << int(Click) << "" << 0 << on(&SEM::semMaskSwitchSlot, true)
        << standard(SEM::ThreeGpp);
    QTest::newRow("802.11g modulation")
        << "eight02gModuBox" << int(Choose) << "DSSS/PBCC/CCK" << 0
        << text(&SEM::eight02_11gModPressSlot, "DSSS/PBCC/CCK") << standard(SEM::Ieee80211g);
    QTest::newRow("802.11n bandwidth")
        << "eight02nChannelBwBox" << int(Choose) << "40M" << 0
        << text(&SEM::eight02_11nCBWPressSlot, "40M") << standard(SEM::Ieee80211n);
    QTest::newRow("802.16 channelization")
        << "eight02sixChannelizedBox" << int(Choose) << "20M" << 0
        << text(&SEM::eight02_16ChPressSlot, "20M") << standard(SEM::Ieee80216);
    // The channel bandwidth is changed beforehand, so the reset has something to undo.
    QTest::newRow("reset") << "semResetBtn" << int(Click) << "" << 0 << bare(&SEM::semResetSlot)
                           << SemCall([](SEM *s) {
                                  s->channelIBWInputSlot(QStringLiteral("2 MHz"), 0);
                              });
    // The automatic switches of the channel toggle and take no value; those of the offsets,
    // further down, are told the new state.
    QTest::newRow("channel rbw auto") << "chRbwAutoCheck" << int(Click) << "" << 0
                                      << bare(&SEM::channelRbwAutoSwitchSlot) << SemCall();
    QTest::newRow("reference type psd") << "chRefTypeBox" << int(Choose) << "功率谱密度" << 0
                                        << bare(&SEM::channelMeasRefTypeSlot) << SemCall();
    QTest::newRow("total power auto") << "chTotalPwrRefAutoCheck" << int(Click) << "" << 0
                                      << bare(&SEM::channelTotalPwrSwitchSlot) << SemCall();
    QTest::newRow("psd auto") << "chPsdRefAutoCheck" << int(Click) << "" << 0
                              << bare(&SEM::channelPsdSwitchSlot) << SemCall();
    // The label counts from 1 and the slot from 0: "3" is offset 2.
    QTest::newRow("offset 3") << "ofsSelectBox" << int(Choose) << "3" << 0
                              << count(&SEM::selectOffsetSlot, 2) << SemCall();
    // The expected false implies that the box is ticked after the preset and that the click clears
    // it.
    QTest::newRow("offset on") << "ofsOpenCheck" << int(Click) << "" << 0
                               << on(&SEM::offsetLimitOnSwitchSlot, false) << SemCall();
    QTest::newRow("offset rbw auto") << "ofsRbwAutoCheck" << int(Click) << "" << 0
                                     << on(&SEM::selectRbwAutoSwitchSlot, false) << SemCall();
    // "相对", the relative mask, stands for 0.
    QTest::newRow("pass/fail relative") << "ofsPassFailMaskBox" << int(Choose) << "相对" << 0
                                        << count(&SEM::passfailMaskSlot, 0) << SemCall();
    QTest::newRow("absolute stop auto") << "ofsAbsStopAmptAutoCheck" << int(Click) << "" << 0
                                        << on(&SEM::absStopAutoSwitchSlot, true) << SemCall();
    QTest::newRow("relative stop auto") << "ofsRelStopAmptAutoCheck" << int(Click) << "" << 0
                                        << on(&SEM::relStopAutoSwitchSlot, true) << SemCall();
    QTest::newRow("duplex FDD") << "gppDuplexBox" << int(Choose) << "频分双工" << 0
                                << count(&SEM::gppDuplexModeSwitchSlot, 1) << gpp;
    // The entry for user equipment sends false, the value tddUserEquipment() uses too.
    QTest::newRow("transmission user") << "gppTransmissionBox" << int(Choose) << "用户" << 0
                                       << on(&SEM::gppTransmissionSwitchSlot, false) << gpp;
    // Entry 5 is offered at 1.28M only, so this row relies on that rate being set after the
    // preparation.
    const QString tddClass = SemOptionTexts::tddPowerClasses()[5];
    QTest::newRow("TDD power class") << "gppMaxOutPwrBox" << int(Choose) << tddClass << 0
                                     << text(&SEM::gppMaxOutPwrSwitchSlot, tddClass) << gpp;
    const QString extra = SemOptionTexts::fddPowerClasses()[5];
    QTest::newRow("additional power")
        << "gppAddMaxOutPwrBox" << int(Choose) << extra << 0
        << text(&SEM::fddAddMaxOutPwrSwitchSlot, extra) << gppFddLowest;
    QTest::newRow("chip rate") << "gppChipRateBox" << int(Choose) << "3.84M" << 0
                               << text(&SEM::chipRateSwitchSlot, "3.84M") << gpp;
}

// The action on the panel does to the model what the expected call does to
// a twin: the same values after, the same commands sent.
void TestSemForm::bindings()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(SemCall, expected);
    QFETCH(SemCall, prepare);

    // The twin lives in a fixture of its own and has no panel, so whatever happens to it comes
    // from the direct call.
    MeasureFixture twinFixture;
    SEM *twin = twinFixture.measure()->sem();
    // The same preset that init() gave the scene's model.
    twin->preset();
    // Rows without a preparation hold an empty std::function, and calling that would throw.
    if (prepare) {
        prepare(sem());
        prepare(twin);
    }
    // A difference at this point would be blamed on the binding later, so the common start is
    // checked first.
    QCOMPARE(semState(twin), semState(sem()));
    // The panel shows the model as it stands, as it would in use.
    for (auto refresh :
         {&SEM::showSem, &SEM::showConfig, &SEM::showChannel, &SEM::showOffset, &SEM::showDuplex})
        emit(sem()->*refresh)();
    // Kept to show further down that the expected call had an effect at all.
    const QString before = semState(sem());
    // Attached after the preparation and the refreshes, so that only commands caused by the action
    // itself are counted.
    QSignalSpy sent(sem(), &SpectrumBase::sendSync);
    QSignalSpy twinSent(twin, &SpectrumBase::sendSync);
    expected(twin);

    actOnPanel(panel.get(), name, action, text, argument);
    // A failed check inside the helper only ends the helper; without this return the comparisons
    // below would report the same fault again.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(semState(sem()), semState(twin));
    QCOMPARE(sent.count(), twinSent.count());
    // If the expected call changed nothing and sent nothing, a control that is not connected would
    // pass as well.
    QVERIFY2(semState(twin) != before || twinSent.count() > 0, "the action did nothing");
    // cleanup() switches off only the scene's measurement.
    twin->semSwitchSlot(false);
}

// The type can change without the selector: a preset, a stored state.
void TestSemForm::templateSelectorFollowsTheModel()
{
    sem()->semConfigTypeSlot(SEM::Ieee80211n);
    QCOMPARE(child<QComboBox>("configMaskBox")->currentText(), QStringLiteral("802.11n"));
    // The type is moved by slots alone here; the selector is never touched and still has to end on
    // entry 0.
    sem()->preset();
    sem()->semConfigTypeSlot(SEM::UserOffsets);
    QCOMPARE(child<QComboBox>("configMaskBox")->currentIndex(), 0);
}

void TestSemForm::currentReferenceTypeStillToggles()
{
    // True is entry 1 of the selector.
    sem()->setChannelMeasRefType(true);
    auto *box = child<QComboBox>("chRefTypeBox");
    QCOMPARE(box->currentIndex(), 1);
    // Picks the entry that is already current. The slot takes no argument and toggles, so the
    // choice must arrive even though the index does not change: the type goes from 1 to 0.
    actOnPanel(panel.get(), "chRefTypeBox", Choose, box->currentText(), 0);
    QVERIFY(!sem()->channelMeasRefType().isOn());
    QCOMPARE(box->currentIndex(), 0);
}

void TestSemForm::refreshWritesValues()
{
    sem()->setCenterFreq(1e9);
    sem()->setRefLevel(-10);
    // Selected before the limits are set, as these setters name no offset; the editors must then
    // show the third offset.
    sem()->selectOffset(2);
    sem()->setAbsStart(-25);
    sem()->setRelStart(-33);
    // The signals are emitted by hand because the setters are not relied on to refresh the panel.
    emit sem()->showSem();
    emit sem()->showOffset();
    emit sem()->showChannel();
    QCOMPARE(child<LineEdit>("semCenterEdit")->text(), QStringLiteral("1.000000000 GHz"));
    QCOMPARE(child<LineEdit>("semRefEdit")->text(), QStringLiteral("-10.00 dBm"));
    QCOMPARE(child<QComboBox>("ofsSelectBox")->currentIndex(), 2);
    // The limit editors show the bare number, while the reference level above includes its unit.
    QCOMPARE(child<LineEdit>("ofsAbsStartAmptEdit")->text(), QStringLiteral("-25.00"));
    QCOMPARE(child<LineEdit>("ofsRelStartAmptEdit")->text(), QStringLiteral("-33.00"));
    // The expected text is built from the model's own value, so the test does not depend on what
    // the preset puts there.
    QCOMPARE(child<LineEdit>("ofsStartFreqEdit")->text(),
             FreqVariant(sem()->offsetStartFreq().toDouble(), 0).toString(true, 0));
    QVERIFY(!child<LineEdit>("chChannelBwEdit")->text().isEmpty());
}

void TestSemForm::refreshSendsNothing()
{
    // Held by pointer because QSignalSpy, being a QObject, cannot be copied into a list.
    QList<QSignalSpy *> spies;
    for (QComboBox *box : panel->findChildren<QComboBox *>()) {
        // Qt emits activated, textActivated and clicked for user actions, not when code sets an
        // index or a tick. Any count here means that a refresh acted like a user.
        spies << new QSignalSpy(box, qOverload<int>(&QComboBox::activated));
        spies << new QSignalSpy(box, &QComboBox::textActivated);
    }
    for (QAbstractButton *button : panel->findChildren<QAbstractButton *>())
        spies << new QSignalSpy(button, &QAbstractButton::clicked);
    // The model has two ways to send a command, and both are watched.
    QSignalSpy synced(sem(), &SpectrumBase::sendSync);
    QSignalSpy sent(sem(), &SpectrumBase::send);

    // Model-only changes that move every selector and check box.
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->semMaskSwitchSlot(true);
    sem()->gppDuplexModeSwitchSlot(0);
    sem()->chipRateSwitchSlot(QStringLiteral("3.84M"));
    sem()->gppDuplexModeSwitchSlot(1);
    sem()->selectOffset(4);
    sem()->setPassfailMask(false);
    sem()->setChannelMeasRefType(false);
    sem()->setAbsStopAuto(true);
    // The changes above may well have sent commands; only those of the refreshes count. The spies
    // on the controls are not cleared, so they cover the changes too.
    synced.clear();
    sent.clear();
    const QString state = semState(sem());
    for (auto refresh :
         {&SEM::showSem, &SEM::showConfig, &SEM::showChannel, &SEM::showOffset, &SEM::showDuplex})
        emit(sem()->*refresh)();
    int emitted = 0;
    for (QSignalSpy *spy : spies)
        emitted += spy->count();
    // Freed before the first QCOMPARE, which returns from the function when it fails.
    qDeleteAll(spies);
    QCOMPARE(emitted, 0);
    QCOMPARE(synced.count() + sent.count(), 0);
    QCOMPARE(semState(sem()), state);
    // The last three checks show that the controls did follow the model; a panel that ignored
    // every refresh would send nothing either.
    QCOMPARE(child<QComboBox>("ofsSelectBox")->currentIndex(), 4);
    QVERIFY(child<QCheckBox>("maskOpenCheck")->isChecked());
    QCOMPARE(child<QComboBox>("gppDuplexBox")->currentIndex(), 1);
}

void TestSemForm::keypadUnits()
{
    const QStringList frequency = {"Hz", "kHz", "MHz", "GHz"};
    for (const char *name : {"semCenterEdit", "chChannelBwEdit", "chChannelSpanEdit", "chRbwEdit",
                             "ofsStartFreqEdit", "ofsStopFreqEdit", "ofsRbwEdit"})
        QCOMPARE(child<LineEdit>(name)->unitNames(), frequency);
    // Taken from the mode rather than written out, so the reference editor must offer the same
    // units as the rest of the mode.
    const QStringList levels = scene->mode()->unitNames();
    QVERIFY(levels.contains(QStringLiteral("dBm")));
    QCOMPARE(child<LineEdit>("semRefEdit")->unitNames(), levels);
    // No unit keys: these editors take a plain number.
    for (const char *name : {"chTotalPwrRefEdit", "chPsdEdit", "ofsAbsStartAmptEdit",
                             "ofsAbsStopAmptEdit", "ofsRelStartAmptEdit", "ofsRelStopAmptEdit"})
        QVERIFY2(child<LineEdit>(name)->unitNames().isEmpty(), name);
}

void TestSemForm::switchLockTouchesOnlyTheSwitch()
{
    // 3GPP with its mask on gives a mix of locked and free controls, so a lock that spreads would
    // show as well as one that frees something.
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->semMaskSwitchSlot(true);
    // Keyed by object name; widgets without one are skipped here and in the comparison.
    QMap<QString, bool> before;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            before[w->objectName()] = w->isEnabled();
    panel->setSemSwitchEnabled(false);
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        const bool expected = w->objectName() == "semOpenCheck" ? false : before[w->objectName()];
        QVERIFY2(w->isEnabled() == expected, qPrintable(w->objectName()));
    }
    // The lock must also open again.
    panel->setSemSwitchEnabled(true);
    QVERIFY(child<QWidget>("semOpenCheck")->isEnabled());
}

void TestSemForm::languageChange()
{
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->gppDuplexModeSwitchSlot(1);
    sem()->setCenterFreq(2e9);
    emit sem()->showSem();
    const QString centre = child<LineEdit>("semCenterEdit")->text();
    // Remembered because new texts in the boxes could run the enable rules again, and the result
    // must not differ.
    const bool extraEnabled = child<QWidget>("gppAddMaxOutPwrBox")->isEnabled();

    MarkingTranslator marking("SemForm");
    QCoreApplication::installTranslator(&marking);
    // Sent directly to the panel, so the texts are already marked when sendEvent() returns and no
    // event loop has to run.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    // Removing the translator only queues another change event, which is not delivered before the
    // checks below, so the marked texts can still be read.
    QCoreApplication::removeTranslator(&marking);

    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("EN:中心频率"));
    QCOMPARE(child<QPushButton>("semResetBtn")->text(), QStringLiteral("EN:复位"));
    // Units are not translated, and neither are the names of standards such as "3GPP".
    QCOMPARE(child<QLabel>("label_12")->text(), QStringLiteral("dBm"));
    auto *type = child<QComboBox>("configMaskBox");
    QCOMPARE(type->itemText(0), QStringLiteral("EN:用户"));
    QCOMPARE(type->itemText(1), QStringLiteral("3GPP"));
    // Rewriting the item texts must not move the selection.
    QCOMPARE(type->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("gppDuplexBox")->currentText(), QStringLiteral("EN:频分双工"));
    // The class texts come from SemOptionTexts and carry no mark.
    QCOMPARE(child<QComboBox>("gppMaxOutPwrBox")->itemText(0),
             SemOptionTexts::fddPowerClasses()[0]);
    QCOMPARE(header("configMaskLayout")->text(), QStringLiteral("EN:模板"));
    QCOMPARE(header("channelLayout")->text(), QStringLiteral("EN:通道设置"));
    QCOMPARE(header("offsetLayout")->text(), QStringLiteral("EN:偏移设置"));
    QCOMPARE(header("duplexLayout")->text(), QStringLiteral("EN:双工模式"));
    // Values written by an earlier refresh survive the new texts.
    QCOMPARE(child<LineEdit>("semCenterEdit")->text(), centre);
    QCOMPARE(child<QWidget>("gppAddMaxOutPwrBox")->isEnabled(), extraEnabled);
}

void TestSemForm::renderedPanel()
{
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->semMaskSwitchSlot(true);
    sem()->preset();
    sem()->semConfigTypeSlot(SEM::ThreeGpp);
    sem()->semMaskSwitchSlot(true);
    // Fills the editors; without values there would be no text whose brightness could be compared.
    emit sem()->showSem();
    emit sem()->showDuplex();
    // At least 400 pixels wide, and wider if the minimum size asks for it, so that nothing is
    // squeezed.
    panel->resize(qMax(400, panel->minimumSizeHint().width()), panel->sizeHint().height());
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // An optional copy of the picture for a look by eye; nothing below depends on it.
    const QString picture = qEnvironmentVariable("SEM_FORM_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Controls sit at different depths in the tree, so each position is mapped to the panel, whose
    // corner is also the corner of the picture.
    const auto area = [this](QWidget *w) {
        return QRect(w->mapTo(panel.get(), QPoint()), w->size());
    };
    // Each header draws its title, the duplex one too.
    for (Button *button : panel->findChildren<Button *>())
        QVERIFY2(lightPixels(image, area(button)) > 10, qPrintable(button->text()));
    // A label stands left of its control, in the same row.
    for (const auto &pair : {QPair<QString, QString>("label_2", "semCenterEdit"),
                             QPair<QString, QString>("label_9", "chRbwEdit"),
                             QPair<QString, QString>("label_25", "ofsRelStopAmptAutoCheck"),
                             QPair<QString, QString>("label_38", "gppAddMaxOutPwrBox")}) {
        QWidget *label = child<QWidget>(pair.first);
        QWidget *control = child<QWidget>(pair.second);
        QVERIFY2(qAbs(area(label).center().y() - area(control).center().y()) <= 2,
                 qPrintable(pair.first));
        QVERIFY(area(label).right() < area(control).left());
    }
    // The value of a locked editor is drawn darker than that of a free one.
    const auto brightest = [&image](const QRect &r) {
        // The highest grey value from 0 to 255, which on a dark background belongs to the text.
        int most = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                most = qMax(most, qGray(image.pixel(x, y)));
        return most;
    };
    // Three pixels are cut off on each side to leave out the frame. Under 3GPP with the mask on,
    // chRbwEdit is free and chChannelBwEdit is locked.
    const int freeText = brightest(area(child<QWidget>("chRbwEdit")).adjusted(3, 3, -3, -3));
    const int lockedText =
        brightest(area(child<QWidget>("chChannelBwEdit")).adjusted(3, 3, -3, -3));
    // With a free text at 200, the locked one must stay below 160. The floor of 120 rules out a
    // free editor that shows no text.
    QVERIFY2(freeText > 120 && lockedText < freeText - 40,
             qPrintable(QStringLiteral("%1 %2").arg(freeText).arg(lockedText)));
    // The centre frequency sits at the editor's right end.
    QWidget *centre = child<QWidget>("semCenterEdit");
    const QRect editor = area(centre).adjusted(3, 3, -3, -3);
    // The right third must hold text, and the six leftmost columns must hold none.
    QVERIFY(lightPixels(image, QRect(editor.right() - editor.width() / 3, editor.top(),
                                     editor.width() / 3, editor.height())) > 20);
    QCOMPARE(lightPixels(image, QRect(editor.left(), editor.top(), 6, editor.height())), 0);
}

// The moc output is included below because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestSemForm)
#include "tst_semform.moc"
