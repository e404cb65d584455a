/*
 * Exercises a settings panel against an analysis mode that runs with no instrument, checking what
 * the panel shows, what it sends and how it looks. A scene owns the hub, the mode and a log of
 * emitted commands, and the panel finds that hub through the global DisplayHub, so the scene is
 * built first and torn down last. Edits flow from widget to model slot to logged command, while
 * refreshes flow back from the model's show signals to the widgets. The binding rows compare a
 * widget action with a direct slot call on a second scene, so they need no fixed command texts.
 */
#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/sysmodevariant.h"
#include "core/values/timevariant.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/sweepsettingsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Call = std::function<void(AnalyseMode *)>;

// Builds a real AnalyseMode for the one system mode the scene switches to and returns null for
// other modes. The real-time data handle is ignored, and the marker hook does nothing because no
// test here looks at markers.
class AnalyseOnlyFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return systemMode == SysModeVariant::Spectrum ? new AnalyseMode(parent) : nullptr;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};

// A hub without instrument in the analysis mode; every command its four
// settings groups emit is written down.
struct SweepsettingsformScene
{
    // Leaves the hub in the analysis mode with the recorders attached. The recording lambdas
    // capture this, so a scene has to stay at its address for as long as its groups can emit.
    SweepsettingsformScene()
    {
        // These two calls are static and act on shared state, so they come before the hub is
        // built. A twin scene made in the middle of a test runs them again and thus starts from
        // the same limits and names as the first one.
        DeviceLimits::restoreDefaults();
        SysModeVariant::initNames();
        hub = std::make_unique<Spectrum>(&controller);
        // The factory has to be in place before the switch, because the mode that mode() later
        // casts to AnalyseMode comes from it.
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Spectrum);
        // Turns a command into one comparable line: code 12 on channel 0 with text 5 becomes
        // "12/0/5". Two scenes agree when their lists of such lines are equal, order included.
        const auto record = [this](const Content &c) {
            commands << QStringLiteral("%1/%2/%3").arg(c.code).arg(c.channel).arg(c.text);
        };
        // The list type is spelled out because the four pointers have different classes, from
        // which no common element type could be deduced.
        for (SpectrumBase *group : std::initializer_list<SpectrumBase *>{
                 mode()->frequency(), mode()->ampt(), mode()->bandwidth(), mode()->sweep()}) {
            QObject::connect(group, &SpectrumBase::send, record);
            // The scope argument is dropped here, so the same content sent through send or through
            // sendSync gives the same line in the log.
            QObject::connect(group, &SpectrumBase::sendSync,
                             [record](const Content &c, SyncScope) { record(c); });
            // A query is logged by its code alone, with a leading question mark that sets it apart
            // from a sent command: code 12 gives "?12".
            QObject::connect(group, &SpectrumBase::query, [this](const Content &c) {
                commands << "?" + QString::number(c.code);
            });
        }
    }
    // The cast gives null when the hub's current mode is not an AnalyseMode. Callers use the
    // result without a check and rely on the switch made in the constructor.
    AnalyseMode *mode() const { return qobject_cast<AnalyseMode *>(hub->analyseMode()); }

    // Every value of the four groups, so that two modes can be compared.
    QString state() const
    {
        // Flattens the groups into one string with a fixed order of values, so a failed comparison
        // prints both modes in full and a difference can be located by its position. A value added
        // to a group has to be added here too, or the twin comparison will not notice it.
        const Frequency *f = mode()->frequency();
        const Ampt *a = mode()->ampt();
        const Bandwidth *bw = mode()->bandwidth();
        const Sweep *s = mode()->sweep();
        QStringList values;
        // A range loop over a braced list needs elements of one type, hence the explicit QVariant
        // around the plain numbers and flags. The two bandwidths are QVariants already and go in
        // as they are.
        for (const QVariant &v : {QVariant(f->center()),
                                  QVariant(f->span()),
                                  QVariant(f->start()),
                                  QVariant(f->stop()),
                                  QVariant(f->step()),
                                  QVariant(f->offset()),
                                  QVariant(f->stepAuto().isAuto()),
                                  QVariant(f->reference().isInt()),
                                  QVariant(f->scaleType().isLin()),
                                  QVariant(a->refLevel().toDouble()),
                                  QVariant(a->attenuation().toDouble()),
                                  QVariant(a->attenuationAuto().isAuto()),
                                  QVariant(a->scaleDiv().toDouble()),
                                  QVariant(a->refOffset().toDouble()),
                                  QVariant(a->scaleType().isLin()),
                                  QVariant(a->preamp().isOn()),
                                  QVariant(a->unitIndex()),
                                  bw->rbw(),
                                  bw->vbw(),
                                  QVariant(bw->rbwAuto().isAuto()),
                                  QVariant(bw->vbwAuto().isAuto()),
                                  QVariant(s->time().toDouble()),
                                  QVariant(s->timeAuto().isAuto()),
                                  QVariant(s->mode().isSingle())})
            values << v.toString();
        // The history varies in length, so it goes last and leaves the positions of the fixed
        // values before it unchanged. With it in the string, a span action that reaches the right
        // span but leaves a different history still fails.
        for (double span : f->spanHistory())
            values << QString::number(span);
        return values.join(QLatin1Char(' '));
    }

    // The order of these members matters. The hub holds pointers to the controller and the
    // factory, and members are destroyed in reverse order of declaration, so the hub goes before
    // the two objects it points to.
    DeviceController controller;
    AnalyseOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    QStringList commands;
};

// The layouts that hold an editor's step keys, up key first.
const QMap<QString, QPair<QString, QString>> &stepKeyLayouts()
{
    // Keyed by the editor's object name, built on first use and shared afterwards. Its six editors
    // with two keys apiece account for the 12 step keys the panel is checked for. Looking up an
    // editor without step keys, such as offsetLineEdit, with value() gives a pair of empty names
    // rather than an error.
    static const QMap<QString, QPair<QString, QString>> layouts = {
        {"spanLineEdit", {"buttonLayout_3", "buttonLayout_6"}},
        {"centerLineEdit", {"buttonLayout_9", "buttonLayout_12"}},
        {"refLineEdit", {"buttonLayout_13", "buttonLayout_14"}},
        {"rbwLineEdit", {"buttonLayout_18", "buttonLayout_19"}},
        {"vbwLineEdit", {"buttonLayout_20", "buttonLayout_21"}},
        {"swpTimeLineEdit", {"buttonLayout_23", "buttonLayout_24"}}};
    return layouts;
}

} // namespace

// Lets a Call travel in a QVariant, which is how Qt Test stores the cells of a data table. It has
// to stand outside the namespace and before the first addColumn or QFETCH that uses Call.
Q_DECLARE_METATYPE(Call)

class TestSweepSettingsForm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each test function, and for a data-driven one
    // around each row, so no row inherits edits from the row before. A slot ending in _data fills
    // the table of the slot with the same name.
    void init();
    void cleanup();
    void designTimeTexts_data();
    void designTimeTexts();
    void sectionsAndStepKeys();
    void bindings_data();
    void bindings();
    void refreshFormats_data();
    void refreshFormats();
    void refreshSendsNothing();
    void refreshLeavesTheEditedEditorAlone();
    void shownLevelCommitsUnchanged_data();
    void shownLevelCommitsUnchanged();
    void enabling();
    void inputWidgetsInTheirOrder();
    void languageChangeKeepsValues();
    void renderedPanel();

private:
    // Searches the panel's whole widget tree by object name. A miss returns null after a warning,
    // and as many callers dereference the result at once, that warning is what tells which name
    // was wrong.
    template <class T> T *child(const QString &name) const
    {
        T *widget = panel->findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    void refreshAll();

    std::unique_ptr<SweepsettingsformScene> scene;
    std::unique_ptr<SweepSettingsForm> panel;
};

void TestSweepSettingsForm::init()
{
    // The hub has to be published before the panel is constructed, because the panel gets no
    // argument and can reach its mode only through global state. Whatever building the scene and
    // the panel put in the log is cleared, so a test starts with an empty list.
    scene = std::make_unique<SweepsettingsformScene>();
    DisplayHub::setSpectrum(scene->hub.get());
    panel = std::make_unique<SweepSettingsForm>();
    scene->commands.clear();
}

void TestSweepSettingsForm::cleanup()
{
    // The panel goes first, while the hub it is bound to still exists. Then the global pointer is
    // cleared, so that it does not dangle once the scene deletes the hub.
    panel.reset();
    DisplayHub::setSpectrum(nullptr);
    scene.reset();
}

void TestSweepSettingsForm::refreshAll()
{
    // Emits the groups' show signals by hand, which makes the panel reread the model without any
    // input from a user. Tests call it after changing the model directly. For bandwidth and sweep
    // the cast makes the compiler take showSignal from SpectrumBase and not look the name up in
    // the derived class.
    AnalyseMode *mode = scene->mode();
    emit mode->frequency()->showSignal();
    emit mode->ampt()->showSignal();
    emit static_cast<SpectrumBase *>(mode->bandwidth())->showSignal();
    emit static_cast<SpectrumBase *>(mode->sweep())->showSignal();
}

void TestSweepSettingsForm::designTimeTexts_data()
{
    // The texts expected right after construction, before any refresh. They are fixed and not
    // computed from one another: a centre of 1.5 GHz with a span of 500 MHz would give a start of
    // 1.25 GHz, yet the start editor holds 1.000000 GHz.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The Greek small letter mu, U+03BC. Unicode also has a separate micro sign, U+00B5, that
    // looks the same, and a string comparison tells the two apart.
    const QString mu = QString(QChar(0x03bc));
    QTest::newRow("offset") << "offsetLineEdit"
                            << "0";
    QTest::newRow("span") << "spanLineEdit"
                          << "500.000000 MHz";
    QTest::newRow("centre") << "centerLineEdit"
                            << "1.500000 GHz";
    QTest::newRow("start") << "startLineEdit"
                           << "1.000000 GHz";
    QTest::newRow("stop") << "stopLineEdit"
                          << "2.000000 GHz";
    QTest::newRow("step") << "stepLineEdit"
                          << "20.000000 MHz";
    QTest::newRow("reference") << "refLineEdit"
                               << "-10";
    QTest::newRow("division") << "divLineEdit"
                              << "10";
    QTest::newRow("attenuator") << "attenLineEdit"
                                << "0";
    QTest::newRow("reference offset") << "amptOffsetLineEdit"
                                      << "0";
    QTest::newRow("rbw") << "rbwLineEdit"
                         << "200.000000 kHz";
    QTest::newRow("vbw") << "vbwLineEdit"
                         << "200.000000 kHz";
    QTest::newRow("sweep time") << "swpTimeLineEdit"
                                << "10.0 ms";
    // For a selector the text column holds its items joined by commas, in order. The order counts,
    // because the slots receive the position: dBmV stands at position 3, counted from zero, and
    // the binding row for it expects unitSwitchSlot(3).
    QTest::newRow("reference unit items")
        << "refBox"
        << QStringList{"dBm", "dB" + mu + "W", "dB" + mu + "A", "dBmV", "dB" + mu + "V", "W", "V"}
               .join(',');
    QTest::newRow("frequency reference items") << "freqRefBox"
                                               << "外部,内部";
    QTest::newRow("frequency scale items") << "scaleBox"
                                           << "对数,线性";
    QTest::newRow("amplitude scale items") << "amptScaleBox"
                                           << "对数,线性";
    QTest::newRow("preamplifier items") << "preampBox"
                                        << "关闭,打开";
}

void TestSweepSettingsForm::designTimeTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Decides by lookup whether the row is about a selector or an editor. It calls findChild
    // directly, since child() would print a warning for each editor row, where finding no selector
    // is normal.
    if (auto *box = panel->findChild<QComboBox *>(name)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items.join(','), text);
        QCOMPARE(box->currentIndex(), 0);
        return;
    }
    auto *editor = child<LineEdit>(name);
    QVERIFY(editor);
    QCOMPARE(editor->text(), text);
    QVERIFY(editor->alignment() & Qt::AlignRight);
    QVERIFY(editor->minimumHeight() >= 24);
    // Unchecked boxes are also a precondition of the binding rows that click one: a single click
    // on an unchecked box has to arrive at the slot as true.
    for (QCheckBox *check : panel->findChildren<QCheckBox *>()) {
        QVERIFY(!check->isChecked());
        QVERIFY(check->text().isEmpty());
    }
}

void TestSweepSettingsForm::sectionsAndStepKeys()
{
    QCOMPARE(panel->objectName(), QStringLiteral("SweepSettingsForm"));
    const QList<QPair<QString, QString>> sections = {{"frequencyLayout", "frequencyWidget"},
                                                     {"amplitudeLayout", "amplitudeWidget"},
                                                     {"bandwidthLayout", "bandwidthWidget"},
                                                     {"sweepLayout", "sweepWidget"}};
    const QStringList titles = {"频率", "幅度", "带宽", "扫描"};
    // A section is a layout holding one Button, its header, which knows the widget it folds.
    // Opening one section must not close another, hence the check that autoClose is off, and the
    // sections start open.
    for (int i = 0; i < sections.size(); ++i) {
        auto *row = child<QLayout>(sections[i].first);
        QVERIFY(row && row->count() == 1);
        auto *header = qobject_cast<Button *>(row->itemAt(0)->widget());
        QVERIFY(header);
        QCOMPARE(header->text(), titles[i]);
        QCOMPARE(header->content(), child<QWidget>(sections[i].second));
        QVERIFY(!header->autoClose());
        QVERIFY(!header->content()->isHidden());
    }
    // Sections open and close on their own.
    auto *frequency =
        qobject_cast<Button *>(child<QLayout>("frequencyLayout")->itemAt(0)->widget());
    // A press without a release is enough, so the header reacts on the way down. The checks use
    // isHidden and not isVisible because the panel has not been shown: isVisible would be false
    // for the open sections as well.
    QTest::mousePress(frequency, Qt::LeftButton);
    QVERIFY(child<QWidget>("frequencyWidget")->isHidden());
    QVERIFY(!child<QWidget>("amplitudeWidget")->isHidden());

    for (auto it = stepKeyLayouts().begin(); it != stepKeyLayouts().end(); ++it) {
        ButtonStep *up = stepKeyIn(panel.get(), it.value().first);
        ButtonStep *down = stepKeyIn(panel.get(), it.value().second);
        QVERIFY2(up && down, qPrintable(it.key()));
        // Direction 0 is the up key and 1 the down key, matching the up-first order of the layout
        // pairs. A pair entered the wrong way round fails here instead of making the key rows test
        // the opposite step.
        QCOMPARE(up->direction(), 0);
        QCOMPARE(down->direction(), 1);
    }
    QCOMPARE(panel->findChildren<ButtonStep *>().size(), 12);

    const QStringList frequencyUnits = {"Hz", "kHz", "MHz", "GHz"};
    for (const char *name : {"offsetLineEdit", "startLineEdit", "stopLineEdit", "stepLineEdit",
                             "spanLineEdit", "centerLineEdit", "rbwLineEdit", "vbwLineEdit"})
        QCOMPARE(child<LineEdit>(name)->unitNames(), frequencyUnits);
    QCOMPARE(child<LineEdit>("swpTimeLineEdit")->unitNames(), (QStringList{"ns", "us", "ms", "s"}));
    // The level editors offer no unit names. A reference level takes its unit from refBox, which
    // is why the panel can show it as a bare number.
    for (const char *name : {"refLineEdit", "divLineEdit", "attenLineEdit", "amptOffsetLineEdit"})
        QVERIFY2(child<LineEdit>(name)->unitNames().isEmpty(), name);
}

void TestSweepSettingsForm::bindings_data()
{
    // A row names a widget, an action on it and the slot call that should result. The argument
    // column depends on the action: the unit for Keypad, the signed count for Wheel, and 1 for up
    // or 0 for down for PadStep. Actions that need no number carry 0, and an empty prepare means
    // the default state will do.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<Call>("expected");
    QTest::addColumn<Call>("prepare");

    using F = Frequency;
    using S = QString;
    // The helpers below bind a slot and its arguments into a Call that takes the mode later. They
    // capture by copy because the Call is stored in the table and runs long after the helper has
    // returned, on whichever mode it is handed.
    const auto f = [](void (F::*slot)(S, signed char), S text, int unit) {
        return Call([=](AnalyseMode *m) { (m->frequency()->*slot)(text, qint8(unit)); });
    };
    const auto fStep = [](void (F::*slot)(bool), bool up) {
        return Call([=](AnalyseMode *m) { (m->frequency()->*slot)(up); });
    };
    const auto fWheel = [](void (F::*slot)(int), int count) {
        return Call([=](AnalyseMode *m) { (m->frequency()->*slot)(count); });
    };
    const auto fAction = [](void (F::*slot)()) {
        return Call([=](AnalyseMode *m) { (m->frequency()->*slot)(); });
    };
    const auto a = [](void (Ampt::*slot)(S, signed char), S text, int unit) {
        return Call([=](AnalyseMode *m) { (m->ampt()->*slot)(text, qint8(unit)); });
    };
    const auto aBool = [](void (Ampt::*slot)(bool), bool on) {
        return Call([=](AnalyseMode *m) { (m->ampt()->*slot)(on); });
    };
    const auto aWheel = [](void (Ampt::*slot)(int), int count) {
        return Call([=](AnalyseMode *m) { (m->ampt()->*slot)(count); });
    };
    const auto b = [](void (Bandwidth::*slot)(S, signed char), S text, int unit) {
        return Call([=](AnalyseMode *m) { (m->bandwidth()->*slot)(text, qint8(unit)); });
    };
    const auto bBool = [](void (Bandwidth::*slot)(bool), bool on) {
        return Call([=](AnalyseMode *m) { (m->bandwidth()->*slot)(on); });
    };
    const auto bWheel = [](void (Bandwidth::*slot)(int), int count) {
        return Call([=](AnalyseMode *m) { (m->bandwidth()->*slot)(count); });
    };
    const auto s = [](void (Sweep::*slot)(S, signed char), S text, int unit) {
        return Call([=](AnalyseMode *m) { (m->sweep()->*slot)(text, qint8(unit)); });
    };
    const auto sBool = [](void (Sweep::*slot)(bool), bool on) {
        return Call([=](AnalyseMode *m) { (m->sweep()->*slot)(on); });
    };
    const auto sAction = [](void (Sweep::*slot)()) {
        return Call([=](AnalyseMode *m) { (m->sweep()->*slot)(); });
    };
    // Two spans typed before, to go back and forth between.
    const Call spanHistory = [](AnalyseMode *m) {
        m->frequency()->spanInputSlot(QStringLiteral("100 MHz"), 0);
        m->frequency()->spanInputSlot(QStringLiteral("10 MHz"), 0);
    };
    // Bandwidths to step from.
    const Call bandwidths = [](AnalyseMode *m) {
        m->bandwidth()->setRbwManual(100e3);
        m->bandwidth()->setVbwManual(100e3);
    };
    using FInput = void (F::*)(S, signed char);
    using AInput = void (Ampt::*)(S, signed char);
    using BInput = void (Bandwidth::*)(S, signed char);
    using SInput = void (Sweep::*)(S, signed char);

    QTest::newRow("reference internal")
        << "freqRefBox" << int(Choose) << "内部" << 0
        << Call([](AnalyseMode *m) { m->frequency()->refSwitchSlot(1); }) << Call();
    // External is the item the box shows before any refresh, so choosing it leaves the index
    // unchanged. The slot must still be called, or the twin's commands or values would differ: the
    // panel has to react to the choice itself and not to a change of index.
    QTest::newRow("reference external")
        << "freqRefBox" << int(Choose) << "外部" << 0
        << Call([](AnalyseMode *m) { m->frequency()->refSwitchSlot(0); }) << Call();
    QTest::newRow("frequency scale log")
        << "scaleBox" << int(Choose) << "对数" << 0
        << Call([](AnalyseMode *m) { m->frequency()->scaleSwitchSlot(0); }) << Call();
    // Typed text reaches the slot whole, unit included, with 0 as the unit argument: "10 MHz", 0.
    // The keypad row below splits the two, passing "3" as the text and 2 as the unit.
    QTest::newRow("offset typed") << "offsetLineEdit" << int(Typed) << "10 MHz" << 0
                                  << f(FInput(&F::offsetInputSlot), "10 MHz", 0) << Call();
    QTest::newRow("offset keypad") << "offsetLineEdit" << int(Keypad) << "3" << 2
                                   << f(FInput(&F::offsetInputSlot), "3", 2) << Call();
    // The wheel count goes through with its sign and size, so a turn of 4 is one call with 4 and
    // not four calls with 1. Negative counts, as in the span row with -3, turn the other way.
    QTest::newRow("offset wheel") << "offsetLineEdit" << int(Wheel) << "" << 4
                                  << fWheel(&F::offsetWheelSlot, 4) << Call();
    QTest::newRow("offset step") << "offsetLineEdit" << int(PadStep) << "" << 1
                                 << fStep(&F::offsetStepSlot, true) << Call();
    QTest::newRow("span typed") << "spanLineEdit" << int(Typed) << "200 MHz" << 0
                                << f(FInput(&F::spanInputSlot), "200 MHz", 0) << Call();
    QTest::newRow("span keypad") << "spanLineEdit" << int(Keypad) << "50" << 2
                                 << f(FInput(&F::spanInputSlot), "50", 2) << Call();
    QTest::newRow("span pad step")
        << "spanLineEdit" << int(PadStep) << "" << 0 << fStep(&F::spanStepSlot, false) << Call();
    QTest::newRow("span wheel") << "spanLineEdit" << int(Wheel) << "" << -3
                                << fWheel(&F::spanWheelSlot, -3) << Call();
    QTest::newRow("span up key") << "spanLineEdit" << int(UpKey) << "" << 0
                                 << fStep(&F::spanStepSlot, true) << Call();
    QTest::newRow("span down key")
        << "spanLineEdit" << int(DownKey) << "" << 0 << fStep(&F::spanStepSlot, false) << Call();
    QTest::newRow("centre typed") << "centerLineEdit" << int(Typed) << "1 GHz" << 0
                                  << f(FInput(&F::centerInputSlot), "1 GHz", 0) << Call();
    QTest::newRow("centre typed bare") << "centerLineEdit" << int(Typed) << "1000" << 0
                                       << f(FInput(&F::centerInputSlot), "1000", 0) << Call();
    QTest::newRow("centre keypad") << "centerLineEdit" << int(Keypad) << "1" << 3
                                   << f(FInput(&F::centerInputSlot), "1", 3) << Call();
    QTest::newRow("centre pad step")
        << "centerLineEdit" << int(PadStep) << "" << 1 << fStep(&F::centerStepSlot, true) << Call();
    QTest::newRow("centre wheel") << "centerLineEdit" << int(Wheel) << "" << 2
                                  << fWheel(&F::centerWheelSlot, 2) << Call();
    QTest::newRow("centre up key")
        << "centerLineEdit" << int(UpKey) << "" << 0 << fStep(&F::centerStepSlot, true) << Call();
    QTest::newRow("centre down key") << "centerLineEdit" << int(DownKey) << "" << 0
                                     << fStep(&F::centerStepSlot, false) << Call();
    QTest::newRow("start typed") << "startLineEdit" << int(Typed) << "100 MHz" << 0
                                 << f(FInput(&F::startInputSlot), "100 MHz", 0) << Call();
    QTest::newRow("start wheel") << "startLineEdit" << int(Wheel) << "" << -1
                                 << fWheel(&F::startWheelSlot, -1) << Call();
    QTest::newRow("stop keypad") << "stopLineEdit" << int(Keypad) << "2" << 3
                                 << f(FInput(&F::stopInputSlot), "2", 3) << Call();
    QTest::newRow("stop pad step")
        << "stopLineEdit" << int(PadStep) << "" << 0 << fStep(&F::stopStepSlot, false) << Call();
    QTest::newRow("step typed") << "stepLineEdit" << int(Typed) << "5 MHz" << 0
                                << f(FInput(&F::stepInputSlot), "5 MHz", 0) << Call();
    QTest::newRow("step wheel") << "stepLineEdit" << int(Wheel) << "" << 5
                                << fWheel(&F::stepWheelSlot, 5) << Call();
    // The box starts unchecked, so one click means switching the automatic step on.
    QTest::newRow("auto step") << "stepCheck" << int(Click) << "" << 0
                               << Call([](AnalyseMode *m) { m->frequency()->stepSwitchSlot(true); })
                               << Call();
    QTest::newRow("full span") << "fullSpanBtn" << int(Click) << "" << 0
                               << fAction(&F::fullSpanPressSlot) << Call();
    QTest::newRow("zero span") << "zeroSpanBtn" << int(Click) << "" << 0
                               << fAction(&F::zeroSpanPressSlot) << Call();
    QTest::newRow("previous span") << "previousSpanBtn" << int(Click) << "" << 0
                                   << fAction(&F::previousSpanPressSlot) << spanHistory;
    QTest::newRow("next span") << "nextSpanBtn" << int(Click) << "" << 0
                               << fAction(&F::nextSpanPressSlot) << spanHistory;

    QTest::newRow("reference level typed") << "refLineEdit" << int(Typed) << "-20" << 0
                                           << a(AInput(&Ampt::refInputSlot), "-20", 0) << Call();
    QTest::newRow("reference level keypad") << "refLineEdit" << int(Keypad) << "-30" << 0
                                            << a(AInput(&Ampt::refInputSlot), "-30", 0) << Call();
    QTest::newRow("reference level wheel")
        << "refLineEdit" << int(Wheel) << "" << 7 << aWheel(&Ampt::refWheelSlot, 7) << Call();
    QTest::newRow("reference level up key")
        << "refLineEdit" << int(UpKey) << "" << 0 << aBool(&Ampt::refStepSlot, true) << Call();
    QTest::newRow("reference level down key")
        << "refLineEdit" << int(DownKey) << "" << 0 << aBool(&Ampt::refStepSlot, false) << Call();
    QTest::newRow("reference unit dBmV")
        << "refBox" << int(Choose) << "dBmV" << 0
        << Call([](AnalyseMode *m) { m->ampt()->unitSwitchSlot(3); }) << Call();
    QTest::newRow("division typed") << "divLineEdit" << int(Typed) << "5" << 0
                                    << a(AInput(&Ampt::divInputSlot), "5", 0) << Call();
    QTest::newRow("division pad step")
        << "divLineEdit" << int(PadStep) << "" << 1 << aBool(&Ampt::divStepSlot, true) << Call();
    QTest::newRow("attenuator typed") << "attenLineEdit" << int(Typed) << "20" << 0
                                      << a(AInput(&Ampt::attInputSlot), "20", 0) << Call();
    QTest::newRow("attenuator wheel")
        << "attenLineEdit" << int(Wheel) << "" << 3 << aWheel(&Ampt::attWheelSlot, 3) << Call();
    QTest::newRow("reference offset typed")
        << "amptOffsetLineEdit" << int(Typed) << "3" << 0
        << Call([](AnalyseMode *m) { m->ampt()->offsetInputSlot(QStringLiteral("3")); }) << Call();
    // This slot takes a text and nothing else, so the unit 1 picked on the keypad has nowhere to
    // go: the expected call gets just "2".
    QTest::newRow("reference offset keypad drops the unit")
        << "amptOffsetLineEdit" << int(Keypad) << "2" << 1
        << Call([](AnalyseMode *m) { m->ampt()->offsetInputSlot(QStringLiteral("2")); }) << Call();
    QTest::newRow("reference offset pad step") << "amptOffsetLineEdit" << int(PadStep) << "" << 0
                                               << aBool(&Ampt::offsetStepSlot, false) << Call();
    // The amplitude selectors pass a bool where the frequency ones pass an index. The second item,
    // linear or on, is true and the first is false.
    QTest::newRow("amplitude scale linear") << "amptScaleBox" << int(Choose) << "线性" << 0
                                            << aBool(&Ampt::scaleSwitchSlot, true) << Call();
    QTest::newRow("amplitude scale log") << "amptScaleBox" << int(Choose) << "对数" << 0
                                         << aBool(&Ampt::scaleSwitchSlot, false) << Call();
    QTest::newRow("preamplifier on") << "preampBox" << int(Choose) << "打开" << 0
                                     << aBool(&Ampt::preampSwitchSlot, true) << Call();
    QTest::newRow("auto attenuation")
        << "autoAttenCheck" << int(Click) << "" << 0 << aBool(&Ampt::attSwitchSlot, true) << Call();

    QTest::newRow("auto rbw") << "rbwCheck" << int(Click) << "" << 0
                              << bBool(&Bandwidth::rbwSwitchSlot, true) << Call();
    QTest::newRow("auto vbw") << "vbwCheck" << int(Click) << "" << 0
                              << bBool(&Bandwidth::vbwSwitchSlot, true) << Call();
    QTest::newRow("rbw typed") << "rbwLineEdit" << int(Typed) << "30 kHz" << 0
                               << b(BInput(&Bandwidth::rbwInputSlot), "30 kHz", 0) << Call();
    QTest::newRow("rbw keypad") << "rbwLineEdit" << int(Keypad) << "100" << 1
                                << b(BInput(&Bandwidth::rbwInputSlot), "100", 1) << Call();
    QTest::newRow("rbw up key") << "rbwLineEdit" << int(UpKey) << "" << 0
                                << bBool(&Bandwidth::rbwStepSlot, true) << bandwidths;
    QTest::newRow("rbw wheel") << "rbwLineEdit" << int(Wheel) << "" << -2
                               << bWheel(&Bandwidth::rbwWheelSlot, -2) << bandwidths;
    QTest::newRow("vbw typed") << "vbwLineEdit" << int(Typed) << "10 kHz" << 0
                               << b(BInput(&Bandwidth::vbwInputSlot), "10 kHz", 0) << Call();
    QTest::newRow("vbw down key") << "vbwLineEdit" << int(DownKey) << "" << 0
                                  << bBool(&Bandwidth::vbwStepSlot, false) << bandwidths;
    QTest::newRow("vbw pad step") << "vbwLineEdit" << int(PadStep) << "" << 1
                                  << bBool(&Bandwidth::vbwStepSlot, true) << bandwidths;

    QTest::newRow("auto sweep time") << "sweepAutoCheck" << int(Click) << "" << 0
                                     << sBool(&Sweep::timeSwitchSlot, true) << Call();
    QTest::newRow("sweep time typed") << "swpTimeLineEdit" << int(Typed) << "20 ms" << 0
                                      << s(SInput(&Sweep::timeInputSlot), "20 ms", 0) << Call();
    QTest::newRow("sweep time keypad") << "swpTimeLineEdit" << int(Keypad) << "5" << 2
                                       << s(SInput(&Sweep::timeInputSlot), "5", 2) << Call();
    QTest::newRow("sweep time up key") << "swpTimeLineEdit" << int(UpKey) << "" << 0
                                       << sBool(&Sweep::timeStepSlot, true) << Call();
    QTest::newRow("sweep time down key") << "swpTimeLineEdit" << int(DownKey) << "" << 0
                                         << sBool(&Sweep::timeStepSlot, false) << Call();
    QTest::newRow("sweep time wheel")
        << "swpTimeLineEdit" << int(Wheel) << "" << 1
        << Call([](AnalyseMode *m) { m->sweep()->timeWheelSlot(1); }) << Call();
    QTest::newRow("single sweep") << "singleBtn" << int(Click) << "" << 0
                                  << sAction(&Sweep::singleSweepSlot) << Call();
    QTest::newRow("continuous sweep")
        << "continueBtn" << int(Click) << "" << 0 << sAction(&Sweep::continueSweepSlot) << Call();
}

// The action on the panel does to its mode exactly what the expected call
// does to a twin mode: the same commands, the same values after.
void TestSweepSettingsForm::bindings()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(Call, expected);
    QFETCH(Call, prepare);

    // The twin has its own hub, which is not published in DisplayHub, so nothing done on the panel
    // can reach it. What it ends up with comes from the expected call alone.
    SweepsettingsformScene twin;
    // Most rows carry an empty Call, which tests as false. After a preparation the scene's log is
    // cleared, and the twin's is cleared further down, so both logs cover just the action.
    if (prepare) {
        prepare(scene->mode());
        prepare(twin.mode());
        scene->commands.clear();
    }
    // Comparing the two modes up front separates a bad start from a bad binding: without it, a
    // preparation that worked differently on the two would look like a fault of the widget.
    QCOMPARE(twin.state(), scene->state());
    const QString before = scene->state();
    twin.commands.clear();
    expected(twin.mode());

    actOnPanel(panel.get(), name, action, text, argument, stepKeyLayouts().value(name));
    // A failed check inside the helper returns from the helper but not from this function.
    // Stopping here keeps the first failure from being followed by misleading ones.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(scene->commands, twin.commands);
    QCOMPARE(scene->state(), twin.state());
    // Two modes that both did nothing would compare as equal. Demanding a command or a changed
    // value keeps a row from passing when its expected call has no effect from the state it
    // started in.
    QVERIFY2(!twin.commands.isEmpty() || twin.state() != before, "the action did nothing");
}

void TestSweepSettingsForm::refreshFormats_data()
{
    // The setup changes the model, the panel is refreshed, and one widget is read. Several rows
    // share a setup because it touches several widgets at once, and each row repeats it on a fresh
    // scene.
    QTest::addColumn<Call>("setUp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Centre, start and stop are shown with the offset added: a centre of 1.5 GHz and a span of 10
    // MHz run from 1.495 to 1.505 GHz, and the offset of 1 MHz makes that 1.496 to 1.506. Span and
    // step are differences, so they stay plain. The number of decimals follows the unit and always
    // ends at 1 Hz: nine for GHz, six for MHz, three for kHz.
    const Call offsetScene = [](AnalyseMode *m) {
        m->frequency()->setOffset(FreqVariant(1, FreqVariant::MHz));
        m->frequency()->setCenter(FreqVariant(1.5, FreqVariant::GHz));
        m->frequency()->setSpan(FreqVariant(10, FreqVariant::MHz));
        m->frequency()->setStep(FreqVariant(2, FreqVariant::MHz));
    };
    QTest::newRow("centre with the offset") << offsetScene << "centerLineEdit"
                                            << "1.501000000 GHz";
    QTest::newRow("start with the offset") << offsetScene << "startLineEdit"
                                           << "1.496000000 GHz";
    QTest::newRow("stop with the offset") << offsetScene << "stopLineEdit"
                                          << "1.506000000 GHz";
    QTest::newRow("span plain") << offsetScene << "spanLineEdit"
                                << "10.000000 MHz";
    QTest::newRow("step plain") << offsetScene << "stepLineEdit"
                                << "2.000000 MHz";
    QTest::newRow("offset plain") << offsetScene << "offsetLineEdit"
                                  << "1.000000 MHz";
    // The setup does not touch the reference, so this row shows the model's default, internal. The
    // box starts on external, which means that the refresh has to move it.
    QTest::newRow("frequency reference") << offsetScene << "freqRefBox"
                                         << "内部";

    // The level is stored in dBm and converted for display: -10 dBm is 37 dBmV at 50 ohms, and the
    // reference offset of 5 dB brings it to 42.00. The unit stays out of the editor, as refBox
    // shows it.
    const Call dbmv = [](AnalyseMode *m) {
        m->ampt()->setRefLevel(AmptVariant(-10, AmptVariant::Dbm));
        m->ampt()->setRefOffset(DecibelVariant(5));
        m->ampt()->setUnitIndex(AmptVariant::DbmV);
    };
    QTest::newRow("reference level in dBmV, number only") << dbmv << "refLineEdit"
                                                          << "42.00";
    QTest::newRow("unit key 3") << dbmv << "refBox"
                                << "dBmV";
    QTest::newRow("reference offset") << dbmv << "amptOffsetLineEdit"
                                      << "5.00";
    // Here no offset is set, so just the conversion shows: 0 dBm is 30 dB above a microwatt in dB
    // terms, and -10 dBm therefore reads 20.00.
    const Call dbuw = [](AnalyseMode *m) {
        m->ampt()->setRefLevel(AmptVariant(-10, AmptVariant::Dbm));
        m->ampt()->setUnitIndex(AmptVariant::DbuW);
    };
    QTest::newRow("unit key 1") << dbuw << "refBox" << QString("dB") + QChar(0x03bc) + "W";
    QTest::newRow("reference level in dBuW") << dbuw << "refLineEdit"
                                             << "20.00";
    // Two number formats meet in this setup: the scale per division has two decimals, while the
    // attenuation of the same size is shown as a whole number, "10".
    const Call levels = [](AnalyseMode *m) {
        m->ampt()->setScaleDiv(DecibelVariant(10));
        m->ampt()->setAttenuationManual(10);
        m->ampt()->setScaleTypeOnly(SwitchVariant(1));
    };
    QTest::newRow("scale per division") << levels << "divLineEdit"
                                        << "10.00";
    QTest::newRow("attenuation") << levels << "attenLineEdit"
                                 << "10";
    QTest::newRow("amplitude scale") << levels << "amptScaleBox"
                                     << "线性";

    // Set as manual values, so the shown numbers are the ones given here and not a result of
    // automatic coupling. The time carries six decimals in ms, which resolves 1 ns.
    const Call bandwidths = [](AnalyseMode *m) {
        m->bandwidth()->setRbwManual(200e3);
        m->bandwidth()->setVbwManual(3e6);
        m->sweep()->setTimeValue(TimeVariant(10, TimeVariant::Ms), false);
    };
    QTest::newRow("rbw") << bandwidths << "rbwLineEdit"
                         << "200.000 kHz";
    QTest::newRow("vbw") << bandwidths << "vbwLineEdit"
                         << "3.000000 MHz";
    QTest::newRow("sweep time") << bandwidths << "swpTimeLineEdit"
                                << "10.000000 ms";
}

void TestSweepSettingsForm::refreshFormats()
{
    QFETCH(Call, setUp);
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The setters run first and the refresh after them, so what is read back is the text formatted
    // from the final state and not one left over from between two setters.
    setUp(scene->mode());
    refreshAll();
    if (auto *box = panel->findChild<QComboBox *>(name))
        QCOMPARE(box->currentText(), text);
    else
        QCOMPARE(child<LineEdit>(name)->text(), text);
}

void TestSweepSettingsForm::refreshSendsNothing()
{
    // Setting a selector's index or a check box from code makes Qt emit the same change signals as
    // some user actions. If the panel passed those on to the slots, a refresh would send commands
    // to the instrument and could start a loop of refresh and send.
    AnalyseMode *m = scene->mode();
    // Model-only changes, so that every selector and check box moves.
    m->frequency()->setReference(IntExtVariant(0));
    m->frequency()->setScaleType(SwitchVariant(0));
    m->frequency()->setStepAuto(AutoVariant(1));
    m->ampt()->setUnitIndex(AmptVariant::Volt);
    m->ampt()->setPreamp(SwitchVariant(1));
    m->ampt()->setAttenuationAuto(SwitchVariant(1));
    m->bandwidth()->setRbwAuto(SwitchVariant(1));
    m->sweep()->applyAutoState(AutoVariant(1));
    // Clearing after the setters means that whatever they emitted does not count, and a command
    // found below can come only from the refresh.
    scene->commands.clear();
    refreshAll();
    QVERIFY2(scene->commands.isEmpty(), qPrintable(scene->commands.join('\n')));
    // Without these checks the test would also pass if the refresh did nothing at all. They show
    // that the widgets did take over the model's new values while the log stayed empty.
    QCOMPARE(child<QComboBox>("freqRefBox")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("refBox")->currentText(), QStringLiteral("V"));
    QCOMPARE(child<QComboBox>("preampBox")->currentIndex(), 1);
    for (const char *name : {"stepCheck", "autoAttenCheck", "rbwCheck", "sweepAutoCheck"})
        QVERIFY2(child<QCheckBox>(name)->isChecked(), name);
}

void TestSweepSettingsForm::refreshLeavesTheEditedEditorAlone()
{
    auto *centre = child<LineEdit>("centerLineEdit");
    // The press starts the editing, and clearing removes the old value so that "123" is the whole
    // text. The span is changed next to give the refresh something to do: its editor must follow
    // while the centre editor, still being edited, keeps the half-typed number.
    QTest::mousePress(centre, Qt::LeftButton);
    centre->clear();
    QTest::keyClicks(centre, QStringLiteral("123"));
    scene->mode()->frequency()->setSpan(FreqVariant(20, FreqVariant::MHz));
    refreshAll();
    QCOMPARE(centre->text(), QStringLiteral("123"));
    QCOMPARE(child<LineEdit>("spanLineEdit")->text(), QStringLiteral("20.000000 MHz"));
    // Return ends the editing: the typed text goes to the model, and the
    // model's value comes back.
    QTest::keyClick(centre, Qt::Key_Return);
    QCOMPARE(centre->text(), QStringLiteral("123 Hz"));
}

// The editor's text is committed again whenever the editor loses the focus;
// a level in W or V must read back as itself, prefix and all.
void TestSweepSettingsForm::shownLevelCommitsUnchanged_data()
{
    // Expected texts for a stored level of -10 dBm. That is 0.1 mW, hence 100.00 uW, and across 50
    // ohms it is the square root of 0.0001 times 50, or 70.71 mV. In dBmV it is 37.00, this time
    // without an offset.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("dBmV") << int(AmptVariant::DbmV) << "37.00";
    QTest::newRow("W") << int(AmptVariant::Watt) << "100.00 uW";
    QTest::newRow("V") << int(AmptVariant::Volt) << "70.71 mV";
}

void TestSweepSettingsForm::shownLevelCommitsUnchanged()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    Ampt *ampt = scene->mode()->ampt();
    ampt->setRefLevel(AmptVariant(-10, AmptVariant::Dbm));
    ampt->setUnitIndex(unit);
    refreshAll();
    auto *reference = child<LineEdit>("refLineEdit");
    QCOMPARE(reference->text(), text);
    // Return commits the text just as shown, with nothing typed. Losing the prefix would be a
    // large jump: 100 W, or 70.71 V across 50 ohms, is 50 dBm where -10 was meant.
    QTest::keyClick(reference, Qt::Key_Return);
    // The shown text is rounded to two decimals, so an exact match cannot be asked for. Rounding
    // 70.7107 to 70.71 mV shifts the level by about 0.0001 dB, well inside the 0.01 allowed.
    QVERIFY2(qAbs(ampt->refLevel().toDouble() + 10) < 0.01,
             qPrintable(QString::number(ampt->refLevel().toDouble())));
}

void TestSweepSettingsForm::enabling()
{
    // Collects the input widgets by type, anew on each call. The section headers are left out on
    // purpose, since they have to keep working when the inputs are disabled.
    const auto inputs = [this] {
        QList<QWidget *> all;
        for (QComboBox *w : panel->findChildren<QComboBox *>())
            all << w;
        for (QCheckBox *w : panel->findChildren<QCheckBox *>())
            all << w;
        for (QLineEdit *w : panel->findChildren<QLineEdit *>())
            all << w;
        for (QPushButton *w : panel->findChildren<QPushButton *>())
            all << w;
        for (ButtonStep *w : panel->findChildren<ButtonStep *>())
            all << w;
        return all;
    };
    // Selectors, check boxes, editors, buttons and step keys.
    QCOMPARE(inputs().size(), 5 + 5 + 13 + 6 + 12);

    panel->setInputsEnabled(false);
    for (QWidget *w : inputs())
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // In Qt a disabled parent disables its children. Headers and labels that stay enabled
    // therefore show that the inputs are switched off one by one, and not by disabling the panel
    // or a section's widget.
    for (Button *header : panel->findChildren<Button *>())
        QVERIFY(header->isEnabled());
    for (QLabel *label : panel->findChildren<QLabel *>())
        QVERIFY(label->isEnabled());
    // Sections still open and close.
    auto *header = qobject_cast<Button *>(child<QLayout>("sweepLayout")->itemAt(0)->widget());
    QTest::mousePress(header, Qt::LeftButton);
    QVERIFY(child<QWidget>("sweepWidget")->isHidden());

    // Despite its name this call reaches beyond the two selectors: after everything was disabled,
    // passing true enables all the inputs again.
    panel->setAmptSelectorsEnabled(true);
    for (QWidget *w : inputs())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    // With false, refBox and amptScaleBox end up disabled while the rest stays enabled. The
    // inequality below states both halves at once: a widget is enabled exactly when it is not one
    // of the two.
    panel->setAmptSelectorsEnabled(false);
    for (QWidget *w : inputs()) {
        const bool selector = w->objectName() == "refBox" || w->objectName() == "amptScaleBox";
        QVERIFY2(w->isEnabled() != selector, qPrintable(w->objectName()));
    }
}

void TestSweepSettingsForm::inputWidgetsInTheirOrder()
{
    // The list has 23 named widgets and 10 step keys, so 33 of the 41 inputs. The two amplitude
    // selectors, the reference level with its two step keys, the division and the two offset
    // editors are not part of it.
    const QStringList named = {
        "freqRefBox",      "scaleBox",     "spanLineEdit",  "centerLineEdit", "startLineEdit",
        "stopLineEdit",    "stepLineEdit", "stepCheck",     "fullSpanBtn",    "zeroSpanBtn",
        "previousSpanBtn", "nextSpanBtn",  "attenLineEdit", "preampBox",      "autoAttenCheck",
        "rbwCheck",        "rbwLineEdit",  "vbwCheck",      "vbwLineEdit",    "swpTimeLineEdit",
        "sweepAutoCheck",  "singleBtn",    "continueBtn"};
    const QStringList keyEditors = {"spanLineEdit", "centerLineEdit", "rbwLineEdit", "vbwLineEdit",
                                    "swpTimeLineEdit"};
    QList<QWidget *> expected;
    for (const QString &name : named)
        expected << child<QWidget>(name);
    // The keys come after the named widgets, first the five up keys and then the five down keys,
    // not in pairs per editor. The comparison is by position, so code that relies on the order of
    // inputWidgets is covered by it.
    for (const QString &editor : keyEditors)
        expected << stepKeyIn(panel.get(), stepKeyLayouts().value(editor).first);
    for (const QString &editor : keyEditors)
        expected << stepKeyIn(panel.get(), stepKeyLayouts().value(editor).second);
    QCOMPARE(panel->inputWidgets().toList(), expected);
}

void TestSweepSettingsForm::languageChangeKeepsValues()
{
    // Moves the centre away from the 1.500000 GHz the editor starts with. A language change that
    // wrote the starting texts again would then be noticed.
    scene->mode()->frequency()->setCenter(FreqVariant(2, FreqVariant::GHz));
    scene->mode()->frequency()->setReference(IntExtVariant(0));
    refreshAll();
    const QString centre = child<LineEdit>("centerLineEdit")->text();

    MarkingTranslator marking("SweepSettingsForm");
    QCoreApplication::installTranslator(&marking);
    QEvent change(QEvent::LanguageChange);
    // Sent directly, the event is handled before the call returns, while the translator is still
    // installed. A posted event would wait for the event loop and find the translator removed. The
    // texts fetched here stay in the widgets for the checks below.
    QCoreApplication::sendEvent(panel.get(), &change);
    QCoreApplication::removeTranslator(&marking);

    QCOMPARE(child<QLabel>("label_5")->text(), QStringLiteral("EN:中心频率"));
    // Unit texts such as dB and dBm have to come through without the mark, while words get it. The
    // marked words prove that a text is fetched again on a language change and not just once at
    // construction.
    QCOMPARE(child<QLabel>("label_22")->text(), QStringLiteral("dB"));
    QCOMPARE(child<QPushButton>("zeroSpanBtn")->text(), QStringLiteral("EN:零扫宽"));
    QCOMPARE(child<QComboBox>("preampBox")->itemText(1), QStringLiteral("EN:打开"));
    QCOMPARE(child<QComboBox>("refBox")->itemText(0), QStringLiteral("dBm"));
    auto *header = qobject_cast<Button *>(child<QLayout>("bandwidthLayout")->itemAt(0)->widget());
    QCOMPARE(header->text(), QStringLiteral("EN:带宽"));
    QCOMPARE(child<LineEdit>("centerLineEdit")->text(), centre);
    QCOMPARE(child<QComboBox>("freqRefBox")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("freqRefBox")->currentText(), QStringLiteral("EN:外部"));
}

void TestSweepSettingsForm::renderedPanel()
{
    // The colours checked below come from the application's own dark style sheet, read from the
    // source tree. Without it the widgets would take the platform's colours, and counting light
    // pixels would mean nothing.
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    scene->mode()->frequency()->setCenter(FreqVariant(1, FreqVariant::GHz));
    refreshAll();
    // The narrowest width is the hardest case for the texts. The grab waits until the window is
    // exposed, so that layout and style have been applied before sizes and pixels are read.
    panel->resize(panel->minimumSizeHint().width(), 900);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Setting this environment variable to a file name keeps the picture for a look at it. Unset
    // or empty, nothing is written, and the checks are the same either way.
    const QString picture = qEnvironmentVariable("SWEEP_SETTINGS_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Gives a widget's rectangle in the panel's coordinates, however deep it is nested. These
    // match the pixels of the grabbed image as long as the device pixel ratio is 1.
    const auto area = [this](QWidget *w) {
        return QRect(w->mapTo(panel.get(), QPoint()), w->size());
    };
    // Each header draws its title.
    for (Button *header : panel->findChildren<Button *>())
        QVERIFY2(lightPixels(image, area(header)) > 10, qPrintable(header->text()));
    // The centre editor's value sits at its right end, on the editor's own
    // ground, which is darker than the panel's.
    auto *centre = child<LineEdit>("centerLineEdit");
    // Taking 3 pixels off each side keeps the editor's frame out of the counts. The right third
    // must then contain light text and the first 6 pixels none, which together show a
    // right-aligned value that does not run into the left edge.
    const QRect editor = area(centre).adjusted(3, 3, -3, -3);
    const QRect left(editor.left(), editor.top(), 6, editor.height());
    const QRect right(editor.right() - editor.width() / 3, editor.top(), editor.width() / 3,
                      editor.height());
    QVERIFY(lightPixels(image, right) > 20);
    QCOMPARE(lightPixels(image, left), 0);
    // The whole value fits at the panel's narrowest.
    QVERIFY(centre->fontMetrics().horizontalAdvance(centre->text()) < editor.width());
    // Sampled 4 pixels inside the editor, in the strip just found to hold no light pixels, so that
    // a glyph does not pass for the background. The second sample lies 3 pixels outside, on the
    // panel.
    const QColor ground(image.pixel(area(centre).left() + 4, area(centre).center().y()));
    const QColor panelGround(image.pixel(area(centre).left() - 3, area(centre).center().y()));
    QVERIFY(ground.lightness() < panelGround.lightness());
    // A label stands left of its editor, in the same row.
    auto *label = child<QLabel>("label_5");
    QVERIFY(lightPixels(image, area(label)) > 10);
    // Label and editor can differ in height, and their centres are rounded to whole pixels, so a
    // difference of up to 2 still counts as the same row.
    QVERIFY(qAbs(area(label).center().y() - area(centre).center().y()) <= 2);
}

// Supplies main with an application object, which widgets need before they can be created. The moc
// file is included after it because a class with Q_OBJECT that is declared in a source file gets
// its meta-object code that way.
QTEST_MAIN(TestSweepSettingsForm)
#include "tst_sweepsettingsform.moc"
