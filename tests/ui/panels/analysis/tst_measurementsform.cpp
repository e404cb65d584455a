/*
 * Drives the measurements panel through its own widgets and checks the outcome against the models
 * of a hub that has no instrument. init() builds a settings folder, a message sink, a scene and a
 * panel for every test and data row, in that order, because the panel finds its models through
 * DisplayHub; cleanup() releases the panel before the hub. The scene logs what its mode sends and
 * flattens the model values to text. The bindings test uses both on two scenes: a panel action on
 * one has to match a direct slot call on the other. The remaining tests set models and emit their
 * signals to check texts, enabled states, menus, resets, translation, wheel handling and painting.
 */
#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "analysis/window/windowmeas.h"
#include "core/device/devicelimits.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/sysmodevariant.h"
#include "core/widgets/colorchooser.h"
#include "core/widgets/filedialogsink.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/measurementsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/wheelguard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Call = std::function<void(AnalyseMode *)>;

// Lets the hub build one kind of mode only. SysModeVariant::Spectrum yields an AnalyseMode owned
// by the parent passed in, any other system mode yields null, and the real-time data handle is
// ignored.
class AnalyseOnlyFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return systemMode == SysModeVariant::Spectrum ? new AnalyseMode(parent) : nullptr;
    }
    // Left empty on purpose of the interface: the base class wants an answer, and these tests read
    // marker state from the mode itself.
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};

Measure *measureOf(AnalyseMode *mode)
{
    // The cast gives null when the mode holds another kind of suite. Callers use the result
    // unchecked, which rests on the scene constructor installing a maker that returns a Measure.
    return qobject_cast<Measure *>(mode->measure());
}

// Live traces, so that measurements switch on and traces copy.
void liveTraces(AnalyseMode *mode)
{
    // The switch covers all traces of the mode, since rows pick trace 2, 3, 4 or 5 as target as
    // well as the current one.
    for (Trace *trace : mode->traces())
        trace->setState(StateTraceVariant::Refresh);
}

// A hub without instrument in the analysis mode, with the measurement suite
// the application gives it; every command the mode relays is written down.
struct MeasurementsformScene
{
    // The order counts: the suite maker and the mode factory are in place before switchMode(), and
    // the signal connections come last because mode() has to return a real mode by then.
    MeasurementsformScene()
    {
        // These are static calls whose effect outlives one scene, so each new scene sets the
        // limits, names and trace colours again instead of taking over what an earlier test left.
        DeviceLimits::restoreDefaults();
        SysModeVariant::initNames();
        installDefaultTraceColors();
        // The maker captures nothing and passes the parent on, so the suite belongs to that
        // QObject and not to the scene. The other two companions stay null.
        AnalyseCompanions::install(
            [](BaseSpectrumData *data, AnalyseTraceData *traces,
               QObject *parent) -> MeasureSuite * { return new Measure(data, traces, parent); },
            nullptr, nullptr);
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Spectrum);
        // Flattens a command to code/channel/text, so code 5 on channel 0 with text "x" is logged
        // as "5/0/x". Two logs can then be compared as plain string lists, order included.
        const auto record = [this](const Content &c) {
            commands << QStringLiteral("%1/%2/%3").arg(c.code).arg(c.channel).arg(c.text);
        };
        QObject::connect(mode(), &SpectrumBase::send, record);
        // The sync scope is dropped here, so the log cannot tell a synchronous command from an
        // ordinary one with the same content.
        QObject::connect(mode(), &SpectrumBase::sendSync,
                         [record](const Content &c, SyncScope) { record(c); });
        // A query is logged as "?" and its code alone. The mark keeps it apart from a command with
        // the same code.
        QObject::connect(mode(), &SpectrumBase::query,
                         [this](const Content &c) { commands << "?" + QString::number(c.code); });
    }
    // Null if the hub is not in an AnalyseMode. The tests dereference it directly, so it is meant
    // for use only after the constructor has switched the mode.
    AnalyseMode *mode() const { return qobject_cast<AnalyseMode *>(hub->analyseMode()); }
    Measure *measure() const { return measureOf(mode()); }

    // What the panel's sections can change, so that two modes can be compared.
    QString state() const
    {
        // Writes the values in a fixed order, most groups led by a letter and joined by blanks, so
        // that two scenes compare with one QCOMPARE and a failure shows both texts. A value
        // missing here is invisible to bindings() and refreshSendsNothing(); add it when the panel
        // gains a setting.
        AnalyseMode *m = mode();
        Measure *s = measure();
        QStringList values;
        values << QString::number(m->currentTrace()->index());
        // All traces are listed, but of their data just the first point, or 0 when there is none.
        // A test that wants a copy or an exchange to show therefore has to give the first point a
        // telling value, as the rows with -40.0 do.
        for (Trace *t : m->traces())
            values << QStringLiteral("t%1:%2/%3/%4/%5/%6/%7")
                          .arg(t->index())
                          .arg(t->state().toInt())
                          .arg(t->detector().toInt())
                          .arg(t->avgSize())
                          .arg(t->peakExcursion().toDouble())
                          .arg(t->dataRef() ? t->dataRef()->value(0) : 0)
                          .arg(t->color().name());
        // Only the current marker is written. A change to another marker goes unseen, and with no
        // current marker the whole "m" entry is left out.
        if (Marker *k = m->currentMarker())
            values << QStringLiteral("m%1:%2/%3/%4/%5/%6/%7/%8/%9")
                          .arg(k->index())
                          .arg(k->state())
                          .arg(k->traceIndex())
                          .arg(k->point()->frequency())
                          .arg(k->peakNdb().toDouble())
                          .arg(k->fctn())
                          .arg(k->isUpdate())
                          .arg(k->peakSearchState().isOn())
                          .arg(k->deltaValue().frequency());
        values << QString::number(m->ndbValue().toDouble());
        // The peak list has its own trace, which can differ from the current one. Its peak marker
        // may be null; search mode and sort order then read 0, the same as "not maximum" and "not
        // by frequency".
        Trace *list = m->peakListTrace();
        values << QStringLiteral("p%1:%2/%3/%4/%5/%6")
                      .arg(list->index())
                      .arg(list->peakListEnabled().isOn())
                      .arg(list->peakListNdb().toDouble())
                      .arg(list->peakListSize())
                      .arg(list->peakMarker() ? list->peakMarker()->peakSearchMode().isMax() : 0)
                      .arg(list->peakMarker() ? list->peakMarker()->peakSortOrder().isFreq() : 0);
        const Frequency *f = m->frequency();
        values << f->center().toString() << f->span().toString() << f->step().toString()
               << QString::number(m->ampt()->refLevel().toDouble());
        // The recording flag is part of the text so that a click on the logging button counts as a
        // change even if it sends nothing.
        values << QStringLiteral("c%1/%2/%3/%4")
                      .arg(s->channelPowerState().isOn())
                      .arg(s->channelBw())
                      .arg(s->channelPowerTrace()->index())
                      .arg(s->isChannelPowerRecording());
        values << QStringLiteral("o%1/%2/%3")
                      .arg(s->obwState().isOn())
                      .arg(s->obwPercent())
                      .arg(s->obwTrace()->index());
        const TraceMathMeas *math = s->traceMath();
        values << QStringLiteral("tm%1/%2/%3/%4/%5/%6")
                      .arg(math->isMathOn())
                      .arg(math->op1())
                      .arg(math->op2())
                      .arg(math->result())
                      .arg(math->operation())
                      .arg(math->offset());
        const WindowMeas *w = s->windowMeas();
        // The two limit units share the last number: upper unit 3 and lower unit 6 give 36. This
        // stays unambiguous while unit indexes have one digit; they run from 0 to 6 in the unit
        // boxes.
        values << QStringLiteral("w%1/%2/%3/%4/%5/%6/%7/%8/%9")
                      .arg(w->winMeasState().isOn())
                      .arg(w->limitLineState().isOn())
                      .arg(w->freqLineState().isOn())
                      .arg(w->winSweepState().isOn())
                      .arg(w->freqStart().toDouble())
                      .arg(w->freqStop().toDouble())
                      .arg(w->limitUp().toDouble())
                      .arg(w->limitLow().toDouble())
                      .arg(w->limitUpUnit() * 10 + w->limitLowUnit());
        // These four measurements are compared by their on/off switch alone; a change to one of
        // their other settings would not show up here.
        values << QStringLiteral("x%1/%2/%3/%4")
                      .arg(s->timeSpectrumState().isOn())
                      .arg(s->threeDData()->state().isOn())
                      .arg(s->limitMeas()->limitMeasState().isOn())
                      .arg(s->intermodDistortion()->isToiOn());
        return values.join(QLatin1Char(' '));
    }

    // The hub receives the addresses of the controller and the factory. Both are declared before
    // it, since members are destroyed in reverse order and the hub must go first.
    DeviceController controller;
    AnalyseOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    // Grows with every send, sendSync and query until a test clears it, so clear it right before
    // the action under test or the setup commands will be counted too.
    QStringList commands;
};

// Marks every text translated in the panel's context.
class MeasurementsformMarkingTranslator : public QTranslator
{
public:
    // Returning a null string for a foreign context makes Qt go on to the next translator or to
    // the source text. For the panel's context "类型" becomes "EN:类型", which proves that a text went
    // through translation and was not set as a bare literal.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "MeasurementsForm") != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
    // A QTranslator with no loaded file counts as empty, and installing an empty one reports
    // failure and announces no language change. Saying false here makes it a full translator
    // without a file.
    bool isEmpty() const override { return false; }
};

// Answers every colour question with one colour.
class FixedColour : public ColorChooser
{
public:
    // The colour offered as the starting choice is ignored, so a test must first give the trace
    // another colour if it wants to see the dialog's effect.
    QColor choose(const QColor &) override { return QColor(255, 0, 128); }
};

// Answers every folder and file question with one path.
class FixedPaths : public FileDialogSink
{
public:
    explicit FixedPaths(const QString &folder) : folder(folder) {}
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        // The file name is fixed so that bindings() knows where to look for the saved trace.
        // Caption, suggestion and filter are ignored.
        return folder + QStringLiteral("/trace.csv");
    }
    QString existingDirectory(const QString &, const QString &) override { return folder; }
    QString folder;
};

// The header standing in a header row.
Button *headerIn(QWidget *panel, const char *row)
{
    // Looks the row layout up by object name and insists on exactly one item in it. A missing
    // layout, an extra item or an item that is not a Button all end in null, so callers that do
    // not check it rely on sectionsAtTheStart() holding.
    auto *layout = panel->findChild<QLayout *>(QLatin1String(row));
    if (!layout || layout->count() != 1)
        return nullptr;
    return qobject_cast<Button *>(layout->itemAt(0)->widget());
}

// Runs parallel to sectionNames: entry i names the header row of section i, so
// "horizontalLayout_24" at index 2 heads "peakWidget". The numbers in the names follow no order;
// add or move entries in both arrays together.
const char *const headerRows[] = {
    "horizontalLayout_15", "horizontalLayout_16", "horizontalLayout_24", "horizontalLayout_26",
    "horizontalLayout_18", "horizontalLayout_19", "horizontalLayout_20", "horizontalLayout_29"};
const char *const sectionNames[] = {
    "traceWidget",      "markersWidget",           "peakWidget",
    "channelWidget",    "occupiedBandwidthWidget", "traceMathWidget",
    "windowMeasWidget", "optionMeasWidget"};

} // namespace

// Test data columns are stored in QVariant, which needs the type declared to Qt's meta-type
// system. The macro has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TestMeasurementsForm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and around each of its data
    // rows, so every row starts with a fresh folder, hub and panel. Slots ending in _data only
    // deliver the rows.
    void init();
    void cleanup();
    void sectionsAtTheStart();
    void designTimeTexts_data();
    void designTimeTexts();
    void bindings_data();
    void bindings();
    void refreshFormats_data();
    void refreshFormats();
    void colourButtonFollowsTheTrace();
    void channelPowerReadout();
    void windowLimitUnits_data();
    void windowLimitUnits();
    void markerEnableRules_data();
    void markerEnableRules();
    void recordingLocksTheChannelSettings();
    void measurementEnableRules();
    void refreshSendsNothing();
    void firstRunStoresAutoCloseOff();
    void autoCloseChosenTwice();
    void collapseAndExpandAll();
    void resetActions_data();
    void resetActions();
    void rightButtonOpensTheManageMenu();
    void markerControlLock();
    void languageChangeKeepsValues();
    void renderedPanel();
    void wheelOverABox_data();
    void wheelOverABox();

private:
    // Searches the whole widget tree and matches type as well as name, so a widget of another
    // class also gives null. Many callers dereference the result at once; the warning then names
    // the widget that was not found.
    template <class T> T *child(const QString &name) const
    {
        T *widget = panel->findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    void makePanel();

    // Deleting the object removes the folder and its contents from disk, so whatever writes there
    // has to be finished or redirected first.
    std::unique_ptr<QTemporaryDir> settingsDir;
    // Saving and logging report in boxes, which must not block.
    std::unique_ptr<RecordingMessageSink> messages;
    // Declared before the panel and reset after it, because the panel works on the models that
    // live in this scene's hub.
    std::unique_ptr<MeasurementsformScene> scene;
    std::unique_ptr<MeasurementsForm> panel;
};

// The settings path is set before anything else so that the scene and the panel read and write the
// temporary file. The message sink comes before them for the same reason: they may already report
// something while being built.
void TestMeasurementsForm::init()
{
    settingsDir = std::make_unique<QTemporaryDir>();
    SettingsStore::setFilePath(settingsDir->filePath(QStringLiteral("Setting.ini")));
    // Channel power logs started by the rows go to the test's own folder,
    // not beside the test program.
    SettingsStore::write(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                         QString::fromLatin1(SettingKeys::PathKey), settingsDir->path());
    messages = std::make_unique<RecordingMessageSink>();
    scene = std::make_unique<MeasurementsformScene>();
    // MeasurementsForm takes no arguments and gets at the models through DisplayHub, so the hub
    // has to be registered before makePanel().
    DisplayHub::setSpectrum(scene->hub.get());
    makePanel();
}

void TestMeasurementsForm::makePanel()
{
    // The old panel goes before the new one is built. A plain assignment would construct first and
    // destroy afterwards, and for that moment the class-wide Button::headerList() would have two
    // panels to deal with, while tests expect the eight headers of one.
    panel.reset();
    panel = std::make_unique<MeasurementsForm>();
    // Whatever building the panel sent is dropped, so a test's log starts with its own actions.
    scene->commands.clear();
}

void TestMeasurementsForm::cleanup()
{
    // Runs after failed tests too. The teardown goes backwards: the panel lets go of the models,
    // DisplayHub forgets the hub, and only then is the hub destroyed.
    panel.reset();
    DisplayHub::setSpectrum(nullptr);
    scene.reset();
    // Tests install choosers and path sinks that live on their own stack. Those objects are gone
    // by now, so the installed pointers have to be cleared before the next test can reach a
    // dialog.
    ColorChooser::install(nullptr);
    FileDialogSink::install(nullptr);
    messages.reset();
    // The store is pointed away from the temporary file before the next line deletes its folder.
    SettingsStore::setFilePath(QString());
    settingsDir.reset();
}

// Pins down the fresh panel: section titles, which header controls which section, the open
// sections, the units of the editors and the list of input widgets.
void TestMeasurementsForm::sectionsAtTheStart()
{
    QCOMPARE(panel->objectName(), QStringLiteral("MeasurementsForm"));
    const QStringList titles = {"迹线",     "频标",     "峰值列表", "信道功率",
                                "占用带宽", "迹线运算", "窗口测量", "其他测量"};
    QVector<Button *> headers;
    for (int i = 0; i < 8; ++i) {
        Button *header = headerIn(panel.get(), headerRows[i]);
        QVERIFY2(header, headerRows[i]);
        QCOMPARE(header->text(), titles[i]);
        // The header's content pointer decides what a press opens or closes. Comparing it with the
        // named widget catches two headers wired to each other's sections, which the titles alone
        // would not show.
        QCOMPARE(header->content(), child<QWidget>(sectionNames[i]));
        QVERIFY(!header->autoClose());
        // Only the trace and marker sections are open.
        QCOMPARE(header->content()->isHidden(), i >= 2);
        headers << header;
    }
    // The class-wide list holds them in the order they were made.
    const QVector<Button *> made = {headers[0], headers[1], headers[4], headers[5],
                                    headers[2], headers[3], headers[7], headers[6]};
    // The expected list reads trace, marker, occupied bandwidth, trace math, peak list, channel
    // power, other, window. It depends on the order in which the panel constructs its headers, so
    // moving a construction breaks this check without any visible change.
    QCOMPARE(Button::headerList(), made);
    // A section opens and closes on its own.
    QTest::mousePress(headers[2], Qt::LeftButton);
    // The peak list started closed, so the press opened it; the trace section staying open shows
    // that auto-close is off.
    QVERIFY(!child<QWidget>("peakWidget")->isHidden());
    QVERIFY(!child<QWidget>("traceWidget")->isHidden());

    const QStringList frequencyUnits = {"Hz", "kHz", "MHz", "GHz"};
    // A unit list on an editor is what gives a keypad entry its unit: index 2 in this list is MHz,
    // so a keypad "900" with 2 means 900 MHz. The editors outside the five named ones must have no
    // list at all.
    for (LineEdit *editor : panel->findChildren<LineEdit *>()) {
        const bool frequency = QStringList{"mSetFreqEdit", "mSetDeltaFreqEdit", "cWidthEdit",
                                           "winStartFreqEdit", "winStopFreqEdit"}
                                   .contains(editor->objectName());
        QCOMPARE(editor->unitNames(), frequency ? frequencyUnits : QStringList());
    }
    // Compares content and order exactly. "mToRefBtn" is not in this list although
    // markerControlLock() locks it with the others.
    QCOMPARE(
        panel->inputWidgets().toList(),
        (QList<QWidget *>{child<QWidget>("mToStepBtn"), child<QWidget>("mToCenterBtn"),
                          child<QWidget>("mToCenterDeltaBtn"), child<QWidget>("mToSpanDeltaBtn"),
                          child<QWidget>("mToStartBtn"), child<QWidget>("mToStopBtn")}));
}

// The texts a panel shows before any model has signalled. They differ from refreshed ones: the
// marker frequency has six decimals here and nine after a refresh, and the percentage has no "%"
// sign yet. Filling the panel from the models during construction would break these rows.
void TestMeasurementsForm::designTimeTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("average") << "tAvgEdit"
                             << "20";
    QTest::newRow("marker frequency") << "mSetFreqEdit"
                                      << "1.000000 GHz";
    QTest::newRow("delta frequency") << "mSetDeltaFreqEdit"
                                     << "";
    QTest::newRow("excursion") << "mExcursionEdit"
                               << "10";
    QTest::newRow("channel bandwidth") << "cWidthEdit"
                                       << "20.000000 MHz";
    QTest::newRow("obw percent") << "bwPowerEdit"
                                 << "100";
    QTest::newRow("window start") << "winStartFreqEdit"
                                  << "1.800000 GHz";
    QTest::newRow("upper limit") << "winLimitUpEdit"
                                 << "-20";
    QTest::newRow("power") << "cPowerLabel"
                           << "--";
    QTest::newRow("trace items") << "tBox"
                                 << "迹线1,迹线2,迹线3,迹线4,迹线5";
    // The leading "--" shifts the index by one against "tBox": trace 3 is index 3 here and index 2
    // there. The binding rows rely on this, with 3 passed to traceCopyToSlot() and 2 to
    // traceSelectTraceSlot().
    QTest::newRow("copy items") << "tCopyBox"
                                << "--,迹线1,迹线2,迹线3,迹线4,迹线5";
    QTest::newRow("marker items") << "mBox"
                                  << "1,2,3,4,5,6,7,8";
    QTest::newRow("operations") << "tmOperationBox"
                                << "功率差值,功率求和,对数偏移,对数差值";
    // The position in this list is the unit number the limit slots receive: dBmV is 3 and V is 6.
    // Inserting a unit in the middle would shift the numbers behind it.
    QTest::newRow("limit units") << "winLimitUpUnitBox"
                                 << "dBm,dBuW,dBuA,dBmV,dBuV,W,V";
    // An offset added to a level is a ratio.
    QTest::newRow("trace math offset unit") << "label_27"
                                            << "dB";
}

void TestMeasurementsForm::designTimeTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // One row format serves three widget kinds, tried in the order box, label, editor. A name that
    // fits none of them reaches the editor lookup, which logs it and fails the QVERIFY.
    if (auto *box = panel->findChild<QComboBox *>(name)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items.join(','), text);
        // Selecting entry 0 is part of the starting state, so a box that picks another entry while
        // it is filled fails here.
        QCOMPARE(box->currentIndex(), 0);
        return;
    }
    if (auto *label = panel->findChild<QLabel *>(name)) {
        QCOMPARE(label->text(), text);
        return;
    }
    auto *editor = child<LineEdit>(name);
    QVERIFY(editor);
    QCOMPARE(editor->text(), text);
    QVERIFY(editor->alignment() & Qt::AlignRight);
    QVERIFY(editor->minimumHeight() >= 24);
}

void TestMeasurementsForm::bindings_data()
{
    // A row names a widget, the way it is operated and the slot call this must equal. "argument"
    // depends on the action: the unit index for Keypad, 1 for up and 0 for down for PadStep, a
    // signed number of steps for Wheel, and 0 where it has no use.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<Call>("expected");
    // Applied to both scenes before the comparison starts, so it has to work through the mode it
    // is given and may not capture a scene.
    QTest::addColumn<Call>("prepare");
    // False marks rows where the action must leave state() exactly as it was. For true rows a sent
    // command or a changed value is enough.
    QTest::addColumn<bool>("changes");

    using A = AnalyseMode;
    // A lambda streamed into a row would be stored under its own unnamed type and not match the
    // column. Turning it into a Call first gives the type that addColumn() announced.
    const auto call = [](std::function<void(AnalyseMode *)> f) { return Call(f); };
    // The suite is looked up when the call runs, from the mode passed in, so the same row works on
    // the panel's scene and on the twin.
    const auto onMeasure = [](std::function<void(Measure *)> f) {
        return Call([f](AnalyseMode *m) { f(measureOf(m)); });
    };
    const Call live = liveTraces;
    // A normal marker 1 on a live trace 1; marker 2 delta for the delta keys.
    const Call normalMarker = [](AnalyseMode *m) {
        liveTraces(m);
        m->markerSelectSlot(0);
        m->markerStateSlot(1);
    };
    // State 2 is delta. It is the state in which the delta editor and the two delta keys are
    // enabled, as markerEnableRules() checks, so rows for them start from here.
    const Call deltaMarker = [](AnalyseMode *m) {
        liveTraces(m);
        m->markerSelectSlot(0);
        m->markerStateSlot(2);
    };
    const Call channelOn = [](AnalyseMode *m) {
        liveTraces(m);
        measureOf(m)->channelPowerSwitchSlot(true);
    };

    // The mode's slots count traces from 0, so "迹线3" has to arrive as 2.
    QTest::newRow("trace 3") << "tBox" << int(Choose) << "迹线3" << 0
                             << call([](A *m) { m->traceSelectTraceSlot(2); }) << live << true;
    QTest::newRow("max hold") << "tTypeBox" << int(Choose) << "最大保持" << 0
                              << call([](A *m) { m->traceStateSwitchSlot(1); }) << live << true;
    QTest::newRow("detector sample")
        << "tDetector" << int(Choose) << "采样" << 0
        << call([](A *m) { m->traceDetectSwitchSlot(2); }) << live << true;
    QTest::newRow("average typed")
        << "tAvgEdit" << int(Typed) << "50" << 0
        << call([](A *m) { m->traceAvgSizeInputSlot(QStringLiteral("50")); }) << live << true;
    // The keypad hands over unit 2, but this editor has no units and its slot takes text alone.
    // The row shows that "30" arrives unscaled.
    QTest::newRow("average keypad drops the unit")
        << "tAvgEdit" << int(Keypad) << "30" << 2
        << call([](A *m) { m->traceAvgSizeInputSlot(QStringLiteral("30")); }) << live << true;
    QTest::newRow("average step") << "tAvgEdit" << int(PadStep) << "" << 1
                                  << call([](A *m) { m->traceAvgSizeStepSlot(true); }) << live
                                  << true;
    QTest::newRow("average wheel")
        << "tAvgEdit" << int(Wheel) << "" << -2 << call([](A *m) { m->traceAvgSizeWheelSlot(-2); })
        << live << true;
    // state() sees just the first data point of a trace. Filling the current trace with -40.0
    // makes the copy visible, because an empty trace reads 0 there.
    QTest::newRow("copy to trace 3 passes 3")
        << "tCopyBox" << int(Choose) << "迹线3" << 0 << call([](A *m) { m->traceCopyToSlot(3); })
        << call([](A *m) {
               liveTraces(m);
               m->currentTrace()->dataRefresh({-40.0, -41.0}, 0, true);
           })
        << true;
    QTest::newRow("copy to -- passes 0")
        << "tCopyBox" << int(Choose) << "--" << 0 << call([](A *m) { m->traceCopyToSlot(0); })
        << live << false;
    // Like the copy slot, the exchange slot counts traces from 1: "迹线2" arrives as 2. The first
    // point is filled again so that the swap can be seen in state().
    QTest::newRow("exchange with trace 2")
        << "tSwapBox" << int(Choose) << "迹线2" << 0
        << call([](A *m) { m->traceExchangeWithSlot(2); }) << call([](A *m) {
               liveTraces(m);
               m->currentTrace()->dataRefresh({-40.0, -41.0}, 0, true);
           })
        << true;
    // Saving changes no model value, hence false. The file itself is checked at the end of
    // bindings().
    QTest::newRow("trace save") << "tSaveBtn" << int(Click) << "" << 0
                                << call([](A *m) { m->traceSaveDataSlot(); }) << live << false;

    QTest::newRow("marker 2") << "mBox" << int(Choose) << "2" << 0
                              << call([](A *m) { m->markerSelectSlot(1); }) << live << true;
    QTest::newRow("marker normal") << "mTypeBox" << int(Choose) << "常态" << 0
                                   << call([](A *m) { m->markerStateSlot(1); }) << live << true;
    QTest::newRow("marker on trace 2")
        << "mPlaceBox" << int(Choose) << "迹线2" << 0
        << call([](A *m) { m->markerPlaceTraceSlot(1); }) << normalMarker << true;
    QTest::newRow("marker frequency typed")
        << "mSetFreqEdit" << int(Typed) << "1.2 GHz" << 0
        << call([](A *m) { m->markerInputSlot(QStringLiteral("1.2 GHz"), 0); }) << normalMarker
        << true;
    QTest::newRow("marker frequency keypad")
        << "mSetFreqEdit" << int(Keypad) << "900" << 2
        << call([](A *m) { m->markerInputSlot(QStringLiteral("900"), 2); }) << normalMarker << true;
    QTest::newRow("marker frequency step")
        << "mSetFreqEdit" << int(PadStep) << "" << 1 << call([](A *m) { m->markerStepSlot(true); })
        << normalMarker << true;
    QTest::newRow("marker frequency wheel")
        << "mSetFreqEdit" << int(Wheel) << "" << 3 << call([](A *m) { m->markerWheelSlot(3); })
        << normalMarker << true;
    QTest::newRow("delta typed") << "mSetDeltaFreqEdit" << int(Typed) << "10 MHz" << 0
                                 << call([](A *m) {
                                        m->markerDeltaInputSlot(QStringLiteral("10 MHz"), 0);
                                    })
                                 << deltaMarker << true;
    QTest::newRow("delta wheel") << "mSetDeltaFreqEdit" << int(Wheel) << "" << 2
                                 << call([](A *m) { m->markerDeltaWheelSlot(2); }) << deltaMarker
                                 << true;
    QTest::newRow("delta step") << "mSetDeltaFreqEdit" << int(PadStep) << "" << 0
                                << call([](A *m) { m->markerDeltaStepSlot(false); }) << deltaMarker
                                << true;
    QTest::newRow("continuous peak")
        << "mPeakSearchCheck" << int(Click) << "" << 0
        << call([](A *m) { m->markerContinuePeakSlot(true); }) << normalMarker << true;
    // One editor has two targets: Return goes to the trace's excursion slot, while keypad, step
    // and wheel go to the marker's. state() carries both excursions, so a row that took the wrong
    // route would differ from its twin.
    QTest::newRow("excursion Return sets the trace's")
        << "mExcursionEdit" << int(Typed) << "15" << 0
        << call([](A *m) { m->markerTracePeakNdbSlot(QStringLiteral("15")); }) << normalMarker
        << true;
    QTest::newRow("excursion keypad sets the marker's")
        << "mExcursionEdit" << int(Keypad) << "15" << 0
        << call([](A *m) { m->peakNdbInputSlot(QStringLiteral("15"), 0); }) << normalMarker << true;
    QTest::newRow("excursion step")
        << "mExcursionEdit" << int(PadStep) << "" << 1
        << call([](A *m) { m->peakNdbStepSlot(true); }) << normalMarker << true;
    QTest::newRow("excursion wheel")
        << "mExcursionEdit" << int(Wheel) << "" << 2 << call([](A *m) { m->peakNdbWheelSlot(2); })
        << normalMarker << true;
    QTest::newRow("N dB on") << "mNdbCheck" << int(Click) << "" << 0
                             << call([](A *m) { m->markerFctnNdbSwitchSlot(true); }) << normalMarker
                             << true;
    // Return and keypad go to different slots with the same number. The command logs tell them
    // apart, so do not merge the two routes even though the editor ends up with the same text.
    QTest::newRow("N dB Return sends")
        << "mNdBValueLineEdit" << int(Typed) << "6" << 0
        << call([](A *m) { m->markerFctnNdbInputSlot(QStringLiteral("6"), 0); }) << normalMarker
        << true;
    QTest::newRow("N dB keypad sends nothing")
        << "mNdBValueLineEdit" << int(Keypad) << "6" << 0
        << call([](A *m) { m->NdbInputSlot(QStringLiteral("6"), 0); }) << normalMarker << true;
    QTest::newRow("N dB step") << "mNdBValueLineEdit" << int(PadStep) << "" << 1
                               << call([](A *m) { m->NdbStepSlot(true); }) << normalMarker << true;
    QTest::newRow("N dB wheel") << "mNdBValueLineEdit" << int(Wheel) << "" << 4
                                << call([](A *m) { m->NdbWheelSlot(4); }) << normalMarker << true;
    QTest::newRow("noise on") << "mNoiseCheck" << int(Click) << "" << 0
                              << call([](A *m) { m->markerFctnNoiseSwitchSlot(true); })
                              << normalMarker << true;
    // The expected value is worked out from the marker as it stands on the twin, so the row holds
    // whatever state the marker starts in; a click on the box inverts it in the same way.
    QTest::newRow("update off") << "mUpdateCheck" << int(Click) << "" << 0 << call([](A *m) {
        m->markerUpdateSwitchSlot(!m->currentMarker()->isUpdate());
    }) << normalMarker << true;
    // A delta of 10 MHz is entered first. Without an offset between marker and reference there
    // would be no width to carry over into the span.
    QTest::newRow("to span delta") << "mToSpanDeltaBtn" << int(Click) << "" << 0 << call([](A *m) {
        m->markerToSpanDeltaSlot();
    }) << call([](A *m) {
        liveTraces(m);
        m->markerSelectSlot(0);
        m->markerStateSlot(2);
        m->markerDeltaInputSlot(QStringLiteral("10 MHz"), 0);
    }) << true;
    QTest::newRow("to centre delta")
        << "mToCenterDeltaBtn" << int(Click) << "" << 0
        << call([](A *m) { m->markerToCenterDeltaSlot(); }) << call([](A *m) {
               liveTraces(m);
               m->markerSelectSlot(0);
               m->markerStateSlot(2);
               m->markerDeltaInputSlot(QStringLiteral("10 MHz"), 0);
           })
        << true;
    // Moves the normal marker to 1.2 GHz before the marker-to keys are tried, so that taking the
    // frequency over as centre, start, stop or step has something to change.
    const Call markerAway = [](AnalyseMode *m) {
        liveTraces(m);
        m->markerSelectSlot(0);
        m->markerStateSlot(1);
        m->markerInputSlot(QStringLiteral("1.2 GHz"), 0);
    };
    QTest::newRow("to step") << "mToStepBtn" << int(Click) << "" << 0
                             << call([](A *m) { m->markerToStepSlot(); }) << markerAway << true;
    QTest::newRow("to centre") << "mToCenterBtn" << int(Click) << "" << 0
                               << call([](A *m) { m->markerToCenterSlot(); }) << markerAway << true;
    QTest::newRow("to start") << "mToStartBtn" << int(Click) << "" << 0
                              << call([](A *m) { m->markerToStartSlot(); }) << markerAway << true;
    QTest::newRow("to stop") << "mToStopBtn" << int(Click) << "" << 0
                             << call([](A *m) { m->markerToStopSlot(); }) << markerAway << true;
    QTest::newRow("to reference") << "mToRefBtn" << int(Click) << "" << 0
                                  << call([](A *m) { m->markerToRefSlot(); }) << markerAway << true;

    QTest::newRow("peak list on") << "pEnableCheck" << int(Click) << "" << 0
                                  << call([](A *m) { m->peakListSwitchSlot(true); }) << live
                                  << true;
    QTest::newRow("peak list of trace 2")
        << "pTargetTraceCheck" << int(Choose) << "迹线2" << 0
        << call([](A *m) { m->peakListSelectTraceSlot(1); }) << live << true;
    QTest::newRow("peak list excursion typed")
        << "pExcursEdit" << int(Typed) << "20" << 0
        << call([](A *m) { m->peakListNdbInputSlot(QStringLiteral("20"), 0); }) << live << true;
    QTest::newRow("peak list excursion step")
        << "pExcursEdit" << int(PadStep) << "" << 1
        << call([](A *m) { m->peakListNdbStepSlot(true); }) << live << true;
    QTest::newRow("peak list excursion wheel")
        << "pExcursEdit" << int(Wheel) << "" << 3 << call([](A *m) { m->peakListNdbWheelSlot(3); })
        << live << true;
    // The word chosen in the box and the number passed to the slot are checked together: minimum
    // is 0 here, and in the next row sorting by frequency is 1.
    QTest::newRow("peak list minimum")
        << "pSearchModeBox" << int(Choose) << "最小" << 0
        << call([](A *m) { m->peakListSearchModeSlot(0); }) << live << true;
    QTest::newRow("peak list by frequency")
        << "pSortOrderBox" << int(Choose) << "频率" << 0
        << call([](A *m) { m->peakLIstSortOrderSlot(1); }) << live << true;
    QTest::newRow("peak list size keypad")
        << "pMaxEdit" << int(Keypad) << "25" << 0
        << call([](A *m) { m->peakListSizeInputSlot(QStringLiteral("25"), 0); }) << live << true;
    QTest::newRow("peak list size step")
        << "pMaxEdit" << int(PadStep) << "" << 1
        << call([](A *m) { m->peakListSizeStepSlot(true); }) << live << true;
    QTest::newRow("peak list size wheel")
        << "pMaxEdit" << int(Wheel) << "" << -1 << call([](A *m) { m->peakListSizeWheelSlot(-1); })
        << live << true;

    QTest::newRow("channel power on")
        << "cEnableCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->channelPowerSwitchSlot(true); }) << live << true;
    QTest::newRow("channel power trace 2")
        << "cTargetBox" << int(Choose) << "迹线2" << 0
        << onMeasure([](Measure *s) { s->channelPowerSelectTraceSlot(1); }) << live << true;
    QTest::newRow("channel bandwidth typed")
        << "cWidthEdit" << int(Typed) << "2 MHz" << 0
        << onMeasure([](Measure *s) { s->channelBwInputSlot(QStringLiteral("2 MHz"), 0); })
        << channelOn << true;
    // Unit index 1 is kHz, so this enters 300 kHz; the typed row above carries its unit in the
    // text and passes 0.
    QTest::newRow("channel bandwidth keypad")
        << "cWidthEdit" << int(Keypad) << "300" << 1
        << onMeasure([](Measure *s) { s->channelBwInputSlot(QStringLiteral("300"), 1); })
        << channelOn << true;
    QTest::newRow("channel bandwidth step")
        << "cWidthEdit" << int(PadStep) << "" << 1
        << onMeasure([](Measure *s) { s->channelBwStepSlot(true); }) << channelOn << true;
    QTest::newRow("channel bandwidth wheel")
        << "cWidthEdit" << int(Wheel) << "" << 2
        << onMeasure([](Measure *s) { s->channelBwWheelSlot(2); }) << channelOn << true;
    // Needs channelOn, since the logging button is disabled while channel power is off. The
    // recording flag in state() is what changes.
    QTest::newRow("start logging")
        << "cStartLoggingBtn" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->channelPowerRecordSlot(); }) << channelOn << true;
    QTest::newRow("obw on") << "bwEnableCheck" << int(Click) << "" << 0
                            << onMeasure([](Measure *s) { s->obwSwitchSlot(true); }) << live
                            << true;
    QTest::newRow("obw trace 3") << "bwTargetBox" << int(Choose) << "迹线3" << 0
                                 << onMeasure([](Measure *s) { s->obwSelectTraceSlot(2); }) << live
                                 << true;
    QTest::newRow("obw percent typed")
        << "bwPowerEdit" << int(Typed) << "95" << 0
        << onMeasure([](Measure *s) { s->percentInputSlot(QStringLiteral("95"), 0); }) << live
        << true;
    QTest::newRow("obw percent step")
        << "bwPowerEdit" << int(PadStep) << "" << 0
        << onMeasure([](Measure *s) { s->percentStepSlot(false); }) << live << true;
    QTest::newRow("obw percent wheel")
        << "bwPowerEdit" << int(Wheel) << "" << -3
        << onMeasure([](Measure *s) { s->percentWheelSlot(-3); }) << live << true;

    QTest::newRow("trace math on")
        << "tmEnabledCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->traceMath()->mathSwitchSlot(true); }) << live << true;
    QTest::newRow("op1 trace 4") << "tmOp1Box" << int(Choose) << "迹线4" << 0
                                 << onMeasure([](Measure *s) { s->traceMath()->op1SelectSlot(3); })
                                 << live << true;
    QTest::newRow("op2 trace 5") << "tmOp2Box" << int(Choose) << "迹线5" << 0
                                 << onMeasure([](Measure *s) { s->traceMath()->op2SelectSlot(4); })
                                 << live << true;
    QTest::newRow("result trace 4")
        << "tmResultBox" << int(Choose) << "迹线4" << 0
        << onMeasure([](Measure *s) { s->traceMath()->resultSelectSlot(3); }) << live << true;
    // Entry 2 is the log offset, which measurementEnableRules() ties to TraceMathMeas::LogOffset.
    QTest::newRow("log offset") << "tmOperationBox" << int(Choose) << "对数偏移" << 0
                                << onMeasure(
                                       [](Measure *s) { s->traceMath()->operationSelectSlot(2); })
                                << live << true;
    QTest::newRow("math offset typed")
        << "tmOffsetEdit" << int(Typed) << "3" << 0
        << onMeasure([](Measure *s) { s->traceMath()->offsetInputSlot(QStringLiteral("3"), 0); })
        << live << true;
    QTest::newRow("math offset step")
        << "tmOffsetEdit" << int(PadStep) << "" << 1
        << onMeasure([](Measure *s) { s->traceMath()->offsetStepSlot(true); }) << live << true;
    QTest::newRow("math offset wheel")
        << "tmOffsetEdit" << int(Wheel) << "" << 2
        << onMeasure([](Measure *s) { s->traceMath()->offsetWheelSlot(2); }) << live << true;

    // The window rows need the measurement on, because its three inner switches are disabled
    // without it and a click on them would do nothing.
    const Call windowOn = [](AnalyseMode *m) {
        liveTraces(m);
        measureOf(m)->windowMeas()->winMeasSwitchSlot(true);
    };
    QTest::newRow("window on") << "winMeasCheck" << int(Click) << "" << 0
                               << onMeasure(
                                      [](Measure *s) { s->windowMeas()->winMeasSwitchSlot(true); })
                               << live << true;
    // Switching the window on shows both lines: a click takes them off.
    QTest::newRow("amplitude lines")
        << "winLimitCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->windowMeas()->limitLineSwitchSlot(false); }) << windowOn
        << true;
    QTest::newRow("frequency lines")
        << "winFreqCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->windowMeas()->freqLineSwitchSlot(false); }) << windowOn
        << true;
    // Unlike the two line switches, the sweep is still off after the window is switched on, so the
    // click is expected to pass true.
    QTest::newRow("window sweep") << "winSweepCheck" << int(Click) << "" << 0
                                  << onMeasure([](Measure *s) {
                                         s->windowMeas()->winSweepSwitchSlot(true);
                                     })
                                  << windowOn << true;
    QTest::newRow("window start typed")
        << "winStartFreqEdit" << int(Typed) << "1.7 GHz" << 0 << onMeasure([](Measure *s) {
               s->windowMeas()->freqStartInputSlot(QStringLiteral("1.7 GHz"), 0);
           })
        << windowOn << true;
    QTest::newRow("window start wheel")
        << "winStartFreqEdit" << int(Wheel) << "" << 1
        << onMeasure([](Measure *s) { s->windowMeas()->freqStartWheelSlot(1); }) << windowOn
        << true;
    // Index 3 is GHz, so the keypad entry means 2.1 GHz.
    QTest::newRow("window stop keypad")
        << "winStopFreqEdit" << int(Keypad) << "2.1" << 3 << onMeasure([](Measure *s) {
               s->windowMeas()->freqStopInputSlot(QStringLiteral("2.1"), 3);
           })
        << windowOn << true;
    QTest::newRow("window stop step")
        << "winStopFreqEdit" << int(PadStep) << "" << 0
        << onMeasure([](Measure *s) { s->windowMeas()->freqStopStepSlot(false); }) << windowOn
        << true;
    QTest::newRow("upper limit typed")
        << "winLimitUpEdit" << int(Typed) << "-30" << 0 << onMeasure([](Measure *s) {
               s->windowMeas()->limitUpInputSlot(QStringLiteral("-30"), 0);
           })
        << windowOn << true;
    QTest::newRow("upper limit step")
        << "winLimitUpEdit" << int(PadStep) << "" << 1
        << onMeasure([](Measure *s) { s->windowMeas()->limitUpStepSlot(true); }) << windowOn
        << true;
    QTest::newRow("upper limit in dBmV")
        << "winLimitUpUnitBox" << int(Choose) << "dBmV" << 0
        << onMeasure([](Measure *s) { s->windowMeas()->limitUpUnitSlot(3); }) << windowOn << true;
    QTest::newRow("lower limit keypad")
        << "winLimitDownEdit" << int(Keypad) << "-60" << 0 << onMeasure([](Measure *s) {
               s->windowMeas()->limitLowInputSlot(QStringLiteral("-60"), 0);
           })
        << windowOn << true;
    QTest::newRow("lower limit wheel")
        << "winLimitDownEdit" << int(Wheel) << "" << -2
        << onMeasure([](Measure *s) { s->windowMeas()->limitLowWheelSlot(-2); }) << windowOn
        << true;
    QTest::newRow("lower limit in V")
        << "winLimitDownUnitBox" << int(Choose) << "V" << 0
        << onMeasure([](Measure *s) { s->windowMeas()->limitLowUnitSlot(6); }) << windowOn << true;

    // These four rows change only on/off switches, which is why state() closes with exactly these.
    QTest::newRow("2-D spectrogram")
        << "opSpec2DCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->timeSpectrumSwitchSlot(true); }) << live << true;
    QTest::newRow("3-D spectrogram")
        << "opSpec3DCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->threeSpectrumSwitchSlot(true); }) << live << true;
    QTest::newRow("area measurement")
        << "opLimitMeasCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->limitMeasSwitchSlot(true); }) << live << true;
    QTest::newRow("intermodulation")
        << "opIntermodDistortionCheck" << int(Click) << "" << 0
        << onMeasure([](Measure *s) { s->toiMeasSwitchSlot(true); }) << live << true;
}

// The action on the panel does to its mode exactly what the expected call
// does to a twin mode: the same commands, the same values after.
void TestMeasurementsForm::bindings()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(Call, expected);
    QFETCH(Call, prepare);
    QFETCH(bool, changes);

    FixedColour colour;
    ColorChooser::install(&colour);
    QTemporaryDir folder;
    FixedPaths paths(folder.path());
    FileDialogSink::install(&paths);

    // A second, separate hub. DisplayHub still points to the first one, so the panel acts on the
    // scene and the twin is reached only by the direct calls below.
    MeasurementsformScene twin;
    if (prepare) {
        prepare(scene->mode());
        prepare(twin.mode());
    }
    scene->commands.clear();
    twin.commands.clear();
    // Both must start out equal; a difference at this point would make the comparison after the
    // action say nothing about the panel.
    QCOMPARE(twin.state(), scene->state());
    const QString before = scene->state();
    expected(twin.mode());

    actOnPanel(panel.get(), name, action, text, argument);
    // A failed check inside the helper returns from the helper alone. Without this test the
    // function would go on and pile follow-up failures on the first one.
    if (QTest::currentTestFailed())
        return;
    // Order and number of commands have to agree as well, so a panel that sends the right command
    // twice fails even though the values match.
    QCOMPARE(scene->commands, twin.commands);
    QCOMPARE(scene->state(), twin.state());
    // Two scenes in which nothing happened are equal too. This keeps a row from passing when
    // neither the widget nor the expected slot had any effect.
    if (changes)
        QVERIFY2(!twin.commands.isEmpty() || twin.state() != before, "the action did nothing");
    else
        QCOMPARE(scene->state(), before);
    if (name == QLatin1String("tSaveBtn"))
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("trace.csv"))));
}

// Each row sets a model up, names a widget and gives the text it must show after a refresh.
// Several rows share one setup, so a change to it affects all widgets read from it.
void TestMeasurementsForm::refreshFormats_data()
{
    QTest::addColumn<Call>("setUp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Indexes turn into words: slot 1 must show as "迹线2", state 3 as "平均" and detector 4 as
    // "电压平均".
    const Call trace2 = [](AnalyseMode *m) {
        liveTraces(m);
        m->traceSelectTraceSlot(1);
        m->traceStateSwitchSlot(3);
        m->traceDetectSwitchSlot(4);
        m->traceAvgSizeInputSlot(QStringLiteral("50"));
    };
    QTest::newRow("trace") << trace2 << "tBox"
                           << "迹线2";
    QTest::newRow("trace type") << trace2 << "tTypeBox"
                                << "平均";
    QTest::newRow("detector") << trace2 << "tDetector"
                              << "电压平均";
    QTest::newRow("average") << trace2 << "tAvgEdit"
                             << "50";

    // Uses the third marker on the second trace, so marker and trace boxes have to show different
    // entries and neither may sit at its start value.
    const Call marker = [](AnalyseMode *m) {
        liveTraces(m);
        m->markerSelectSlot(2);
        m->markerStateSlot(1);
        m->markerPlaceTraceSlot(1);
        m->markerInputSlot(QStringLiteral("1.2 GHz"), 0);
    };
    QTest::newRow("marker") << marker << "mBox"
                            << "3";
    QTest::newRow("marker type") << marker << "mTypeBox"
                                 << "常态";
    QTest::newRow("marker trace") << marker << "mPlaceBox"
                                  << "迹线2";
    QTest::newRow("marker frequency") << marker << "mSetFreqEdit"
                                      << "1.200000000 GHz";
    QTest::newRow("default excursion") << marker << "mExcursionEdit"
                                       << "10.00";
    QTest::newRow("N dB") << marker << "mNdBValueLineEdit"
                          << "3.00";
    // In zero span the marker position is a time. The value 1.5e6 has to appear as 1.500000 ms,
    // which makes it a count of nanoseconds, and it lies inside the 10 ms sweep set just before.
    const Call zeroSpan = [](AnalyseMode *m) {
        liveTraces(m);
        m->markerSelectSlot(0);
        m->markerStateSlot(1);
        m->frequency()->zeroSpanPressSlot();
        m->sweep()->timeInputSlot(QStringLiteral("10 ms"), 0);
        m->currentMarker()->setFreq(1.5e6);
    };
    QTest::newRow("zero-span marker time") << zeroSpan << "mSetFreqEdit"
                                           << "1.500000 ms";

    // The trace is chosen first, because the calls after it are meant for the list of trace 4. The
    // excursion 12.5 is shown with two decimals as "12.50", the size 7 as a whole number.
    const Call peakList = [](AnalyseMode *m) {
        liveTraces(m);
        m->peakListSelectTraceSlot(3);
        m->peakListSwitchSlot(true);
        m->peakListNdbInputSlot(QStringLiteral("12.5"), 0);
        m->peakListSearchModeSlot(0);
        m->peakLIstSortOrderSlot(1);
        m->peakListSizeInputSlot(QStringLiteral("7"), 0);
    };
    QTest::newRow("peak list trace") << peakList << "pTargetTraceCheck"
                                     << "迹线4";
    QTest::newRow("peak list excursion") << peakList << "pExcursEdit"
                                         << "12.50";
    QTest::newRow("peak list search") << peakList << "pSearchModeBox"
                                      << "最小";
    QTest::newRow("peak list order") << peakList << "pSortOrderBox"
                                     << "频率";
    QTest::newRow("peak list size") << peakList << "pMaxEdit"
                                    << "7";

    // The percentage is shown without padding zeros and with its sign: 99 gives "99%", 99.9 gives
    // "99.9%". The excursion editors, by contrast, pad to two decimals.
    const Call obw = [](AnalyseMode *m) {
        measureOf(m)->percentInputSlot(QStringLiteral("99"), 0);
    };
    QTest::newRow("obw 99") << obw << "bwPowerEdit"
                            << "99%";
    QTest::newRow("obw 99.9") << Call([](AnalyseMode *m) {
        measureOf(m)->percentInputSlot(QStringLiteral("99.9"), 0);
    }) << "bwPowerEdit"
                              << "99.9%";
    QTest::newRow("obw 99.5") << Call([](AnalyseMode *m) {
        measureOf(m)->percentInputSlot(QStringLiteral("99.5"), 0);
    }) << "bwPowerEdit"
                              << "99.5%";
    const Call channel = [](AnalyseMode *m) {
        liveTraces(m);
        measureOf(m)->channelBwInputSlot(QStringLiteral("2 MHz"), 0);
        measureOf(m)->channelPowerSelectTraceSlot(2);
    };
    QTest::newRow("channel bandwidth") << channel << "cWidthEdit"
                                       << "2.000000 MHz";
    QTest::newRow("channel trace") << channel << "cTargetBox"
                                   << "迹线3";

    // Works without switching trace math on: the refresh has to show its settings either way. The
    // offset keeps its short form "2.5".
    const Call math = [](AnalyseMode *m) {
        TraceMathMeas *t = measureOf(m)->traceMath();
        t->op1SelectSlot(3);
        t->operationSelectSlot(3);
        t->offsetInputSlot(QStringLiteral("2.5"), 0);
    };
    QTest::newRow("math op1") << math << "tmOp1Box"
                              << "迹线4";
    QTest::newRow("math operation") << math << "tmOperationBox"
                                    << "对数差值";
    QTest::newRow("math offset") << math << "tmOffsetEdit"
                                 << "2.5";
    // Here too the measurement stays off, and the frequencies still have to reach the editors,
    // with nine decimals.
    const Call window = [](AnalyseMode *m) {
        WindowMeas *w = measureOf(m)->windowMeas();
        w->freqStartInputSlot(QStringLiteral("1.5 GHz"), 0);
        w->freqStopInputSlot(QStringLiteral("1.6 GHz"), 0);
    };
    QTest::newRow("window start") << window << "winStartFreqEdit"
                                  << "1.500000000 GHz";
    QTest::newRow("window stop") << window << "winStopFreqEdit"
                                 << "1.600000000 GHz";
}

void TestMeasurementsForm::refreshFormats()
{
    QFETCH(Call, setUp);
    QFETCH(QString, name);
    QFETCH(QString, text);
    setUp(scene->mode());
    // Every model says it changed.
    AnalyseMode *m = scene->mode();
    // The signals are emitted by hand, so the rows test how the panel reads the models and do not
    // depend on which setters announce a change themselves.
    emit m->showSignal();
    // All markers signal, not just the current one. With marker 3 selected, the later ones must
    // not overwrite what the panel shows for it.
    for (Marker *marker : m->markers())
        emit marker->showMarker();
    emit scene->measure()->showChannelSignal();
    emit scene->measure()->showObwSignal();
    emit scene->measure()->traceMath()->showSignal();
    emit scene->measure()->windowMeas()->showSignal();
    if (auto *box = panel->findChild<QComboBox *>(name))
        QCOMPARE(box->currentText(), text);
    else
        QCOMPARE(child<LineEdit>(name)->text(), text);
}

// Checks the button in two directions: it takes its colour from the selected trace, and a choice
// made through it comes back to its own style sheet.
void TestMeasurementsForm::colourButtonFollowsTheTrace()
{
    Trace *second = scene->mode()->trace(1);
    second->setColorIndex(1);
    // The colour belongs to the index, not to the trace, so the trace gets its index first and the
    // colour is then set for that index.
    setTraceColor(second->colorIndex(), QColor(255, 0, 128));
    // No signal is emitted by hand here: selecting the trace alone has to repaint the button.
    scene->mode()->traceSelectTraceSlot(1);
    QCOMPARE(child<QPushButton>("tColorBtn")->styleSheet(),
             QStringLiteral("background-color:rgb(255,0,128);"));
    // A choice in the colour dialog shows at once.
    FixedColour chooser;
    ColorChooser::install(&chooser);
    // Sets another colour and refreshes first. Otherwise the button would already have the
    // chooser's colour and the last comparison would pass without the click doing anything.
    setTraceColor(second->colorIndex(), Qt::green);
    emit scene->mode()->showSignal();
    child<QPushButton>("tColorBtn")->click();
    QCOMPARE(child<QPushButton>("tColorBtn")->styleSheet(),
             QStringLiteral("background-color:rgb(255,0,128);"));
}

// Follows the readout from off, through one measurement, to off again, together with the logging
// button, which is usable only while channel power is on.
void TestMeasurementsForm::channelPowerReadout()
{
    AnalyseMode *m = scene->mode();
    Measure *s = scene->measure();
    auto *power = child<QLabel>("cPowerLabel");
    auto *logging = child<QPushButton>("cStartLoggingBtn");
    liveTraces(m);
    m->bandwidth()->setRbwManual(100e3);
    // Calling the signal is the same as emitting it, since emit expands to nothing.
    s->showChannelSignal();
    QCOMPARE(power->text(), QStringLiteral("--"));
    QVERIFY(!logging->isEnabled());

    child<QCheckBox>("cEnableCheck")->click();
    QVERIFY(logging->isEnabled());
    QVERIFY(child<QCheckBox>("cEnableCheck")->isChecked());
    const int points = m->sweep()->points();
    // Fills the trace with a flat -60.0, one value per sweep point, so that the power is worked
    // out over a full sweep and not over a few leftover points.
    m->currentTrace()->dataRefresh(QVector<double>(points, -60.0), 0, true);
    // No data arrives without an instrument, so the calculation is started directly and its result
    // signal is emitted by hand.
    s->measChannelPower();
    emit s->showChannelMeasValueSignal();
    const QString expected = QString::number(s->channelPower(), 'f', 2) + QStringLiteral(" dBm");
    // Checked before the texts are compared: a NaN would be formatted alike on both sides and the
    // comparison would pass. The message lists the inputs the result depends on.
    QVERIFY2(!std::isnan(s->channelPower()),
             qPrintable(QStringLiteral("%1 points, rbw %2, trace %3")
                            .arg(m->currentTrace()->dataRef()->size())
                            .arg(m->bandwidth()->rbw().toDouble())
                            .arg(s->channelPowerTrace()->index())));
    QCOMPARE(power->text(), expected);
    // Fixes the form independently of the number: optional minus, digits, a point, two decimals
    // and the unit, as in "-43.21 dBm".
    QVERIFY(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d\\d dBm$"))
                .match(power->text())
                .hasMatch());

    // The second click switches off. The last value must not stay on display, so the label returns
    // to the dashes.
    child<QCheckBox>("cEnableCheck")->click();
    QCOMPARE(power->text(), QStringLiteral("--"));
    QVERIFY(!logging->isEnabled());
}

void TestMeasurementsForm::windowLimitUnits_data()
{
    // The unit number is the position in the list, the same order that designTimeTexts_data()
    // expects in the box.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("item");
    const QStringList items = {"dBm", "dBuW", "dBuA", "dBmV", "dBuV", "W", "V"};
    for (int unit = 0; unit < items.size(); ++unit)
        QTest::newRow(qPrintable(items[unit])) << unit << items[unit];
}

// The editor shows the number in the chosen unit, which reads back as the
// same level; watt and volt keep their prefixed unit.
void TestMeasurementsForm::windowLimitUnits()
{
    QFETCH(int, unit);
    QFETCH(QString, item);
    WindowMeas *w = scene->measure()->windowMeas();
    // The level is entered as -20 dBm before the unit changes, so each row shows the same kind of
    // start value converted into its own unit.
    w->limitUpInputSlot(QStringLiteral("-20"), 0);
    w->limitUpUnitSlot(unit);
    w->limitLowUnitSlot(unit);
    emit w->showSignal();
    QCOMPARE(child<QComboBox>("winLimitUpUnitBox")->currentText(), item);
    QCOMPARE(child<QComboBox>("winLimitDownUnitBox")->currentText(), item);
    const AmptVariant shown = w->limitUp();
    auto *editor = child<LineEdit>("winLimitUpEdit");
    // The model's own text serves as the reference; its part before the blank is the number
    // without the unit.
    const QString number = shown.toString(unit).split(QLatin1Char(' ')).first();
    QVERIFY2(editor->text().startsWith(number), qPrintable(editor->text()));
    if (unit < AmptVariant::Watt)
        QCOMPARE(editor->text(), number);
    // Linear units need the prefix in the editor: -20 dBm is 10 µW, and the number 10 alone would
    // say nothing about the scale. The round trip below is therefore left to the logarithmic
    // units.
    if (unit >= AmptVariant::Watt) {
        QVERIFY(editor->text().endsWith(item));
        return;
    }
    // Return is pressed without editing, so the shown number is read back in the chosen unit.
    // Taking it for dBm would show: -20 dBm is 10 dBuW, and reading that as 10 dBm is 30 dB off.
    // The tolerance of 0.05 covers the rounding of the displayed text.
    const double before = w->limitUp().toDouble();
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY2(qAbs(w->limitUp().toDouble() - before) < 0.05,
             qPrintable(QString::number(w->limitUp().toDouble())));
}

void TestMeasurementsForm::markerEnableRules_data()
{
    // The state number is both what markerStateSlot() takes and the index in the type box.
    // Frequency and delta entry exclude each other: normal opens one, delta the other, off
    // neither.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<bool>("delta");
    QTest::newRow("off") << 0 << false << false;
    QTest::newRow("normal") << 1 << true << false;
    QTest::newRow("delta") << 2 << false << true;
}

void TestMeasurementsForm::markerEnableRules()
{
    QFETCH(int, state);
    QFETCH(bool, frequency);
    QFETCH(bool, delta);
    AnalyseMode *m = scene->mode();
    liveTraces(m);
    if (state >= 0) {
        m->markerSelectSlot(0);
        m->markerStateSlot(state);
    }
    // Slot 0 was selected above, so the first marker is the current one and its signal refreshes
    // the section.
    emit m->markers().first()->showMarker();
    QCOMPARE(child<LineEdit>("mSetFreqEdit")->isEnabled(), frequency);
    QCOMPARE(child<LineEdit>("mSetDeltaFreqEdit")->isEnabled(), delta);
    QCOMPARE(child<QPushButton>("mToSpanDeltaBtn")->isEnabled(), delta);
    QCOMPARE(child<QPushButton>("mToCenterDeltaBtn")->isEnabled(), delta);
    // The five plain keys stay enabled in each row, even with the marker off; just the delta pair
    // checked above follows the state.
    for (const char *name :
         {"mToStepBtn", "mToCenterBtn", "mToStartBtn", "mToStopBtn", "mToRefBtn"})
        QCOMPARE(child<QPushButton>(name)->isEnabled(), state >= 0);
    if (state >= 0)
        QCOMPARE(child<QComboBox>("mTypeBox")->currentIndex(), state);
}

// While a recording runs, the switch, folder, trace and bandwidth are locked and the logging
// button turns into the stop button. A second click has to undo all of this.
void TestMeasurementsForm::recordingLocksTheChannelSettings()
{
    QTemporaryDir folder;
    FixedPaths paths(folder.path());
    FileDialogSink::install(&paths);
    liveTraces(scene->mode());
    Measure *s = scene->measure();
    // Comes before the clicks because the logging button is disabled while channel power is off.
    s->channelPowerSwitchSlot(true);
    // The click asks for a folder, FixedPaths answers, and the suite must then record into that
    // folder, which goes away with this test.
    child<QPushButton>("cChangeDirectoryBtn")->click();
    QCOMPARE(s->channelPowerFolder(), folder.path());

    auto *logging = child<QPushButton>("cStartLoggingBtn");
    logging->click();
    QVERIFY(s->isChannelPowerRecording());
    emit s->showChannelSignal();
    QCOMPARE(logging->text(), QStringLiteral("停止记录"));
    // The logging button must stay out of the lock, or a recording could not be stopped from the
    // panel.
    QVERIFY(logging->isEnabled());
    for (const char *name : {"cEnableCheck", "cChangeDirectoryBtn", "cTargetBox", "cWidthEdit"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);

    logging->click();
    QVERIFY(!s->isChannelPowerRecording());
    emit s->showChannelSignal();
    QCOMPARE(logging->text(), QStringLiteral("开始记录"));
    for (const char *name : {"cEnableCheck", "cChangeDirectoryBtn", "cTargetBox", "cWidthEdit"})
        QVERIFY2(child<QWidget>(name)->isEnabled(), name);
}

void TestMeasurementsForm::measurementEnableRules()
{
    liveTraces(scene->mode());
    TraceMathMeas *math = scene->measure()->traceMath();
    auto *op2 = child<QComboBox>("tmOp2Box");
    child<QComboBox>("tmOperationBox")->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user. The
    // signal is sent by hand to act as one.
    emit child<QComboBox>("tmOperationBox")->activated(2);
    QCOMPARE(math->operation(), int(TraceMathMeas::LogOffset));
    QVERIFY(!op2->isEnabled());
    // This time the change comes from the model and no signal is emitted here, so the slot's own
    // announcement has to unlock the box.
    math->operationSelectSlot(3);
    QVERIFY(op2->isEnabled());

    // With the window measurement off its three switches are locked but
    // still show their states.
    WindowMeas *w = scene->measure()->windowMeas();
    // The limit line is set while the measurement is on and then the measurement goes off, which
    // gives a locked switch a state worth showing.
    w->winMeasSwitchSlot(true);
    w->limitLineSwitchSlot(true);
    w->winMeasSwitchSlot(false);
    emit w->showSignal();
    for (const char *name : {"winLimitCheck", "winFreqCheck", "winSweepCheck"})
        QVERIFY2(!child<QCheckBox>(name)->isEnabled(), name);
    QCOMPARE(child<QCheckBox>("winLimitCheck")->isChecked(), w->limitLineState().isOn());
    // The limits and their units are not part of the lock and can be prepared while the
    // measurement is off.
    QVERIFY(child<LineEdit>("winLimitUpEdit")->isEnabled());
    QVERIFY(child<QComboBox>("winLimitUpUnitBox")->isEnabled());
    w->winMeasSwitchSlot(true);
    emit w->showSignal();
    for (const char *name : {"winLimitCheck", "winFreqCheck", "winSweepCheck"})
        QVERIFY2(child<QCheckBox>(name)->isEnabled(), name);
}

// A refresh writes into widgets whose change signals are wired to model slots. If one of those
// writes came back as user input, the panel would send commands or alter values; this test emits
// the refresh signals one after another and expects neither.
void TestMeasurementsForm::refreshSendsNothing()
{
    AnalyseMode *m = scene->mode();
    Measure *s = scene->measure();
    liveTraces(m);
    m->traceSelectTraceSlot(2);
    m->markerSelectSlot(1);
    m->markerStateSlot(1);
    m->peakListSwitchSlot(true);
    s->channelPowerSwitchSlot(true);
    s->obwSwitchSlot(true);
    s->traceMath()->mathSwitchSlot(true);
    s->windowMeas()->winMeasSwitchSlot(true);
    s->limitMeasSwitchSlot(true);
    // The snapshot is taken and the log emptied after the setup, whose own commands would
    // otherwise count against the refresh.
    const QString state = scene->state();
    scene->commands.clear();

    emit m->showSignal();
    emit m->currentMarker()->showMarker();
    for (Trace *t : m->traces()) {
        emit t->showTrace();
        emit t->showPeakList();
    }
    emit s->showChannelSignal();
    emit s->showChannelMeasValueSignal();
    emit s->showObwSignal();
    emit s->showSignal();
    emit s->traceMath()->showSignal();
    emit s->windowMeas()->showSignal();
    QVERIFY2(scene->commands.isEmpty(), qPrintable(scene->commands.join('\n')));
    // Catches a write back to a model that changes a value without sending a command, which the
    // empty log would miss.
    QCOMPARE(scene->state(), state);
    // Shows that the refresh really arrived: a panel that ignored the signals would pass the two
    // checks above.
    for (const char *name : {"pEnableCheck", "cEnableCheck", "bwEnableCheck", "tmEnabledCheck",
                             "winMeasCheck", "opLimitMeasCheck"})
        QVERIFY2(child<QCheckBox>(name)->isChecked(), name);
    QCOMPARE(child<QComboBox>("tBox")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>("mBox")->currentIndex(), 1);
}

void TestMeasurementsForm::firstRunStoresAutoCloseOff()
{
    // The settings file is new for each test, so the "0" found here was written by the panel while
    // it was built.
    QCOMPARE(SettingsStore::read("MeasurementsForm", "AutoClose").toString(), QStringLiteral("0"));
    // The menu entry shows its state by an icon and is not a checkable action, so null means off.
    QVERIFY(panel->manageAction("AutoClose")->icon().isNull());
    QVERIFY(!panel->manageAction("AutoClose")->isCheckable());
    for (Button *header : Button::headerList())
        QVERIFY(!header->autoClose());
}

void TestMeasurementsForm::autoCloseChosenTwice()
{
    QAction *autoClose = panel->manageAction("AutoClose");
    // One trigger has to do three things at once: store "1", set the icon and switch all headers
    // over. The second trigger reverses them.
    autoClose->trigger();
    QCOMPARE(SettingsStore::read("MeasurementsForm", "AutoClose").toString(), QStringLiteral("1"));
    QVERIFY(!autoClose->icon().isNull());
    // Guards the loop after it, which would pass on an empty list, and shows that headers of
    // earlier panels have left the list.
    QCOMPARE(Button::headerList().size(), 8);
    for (Button *header : Button::headerList())
        QVERIFY(header->autoClose());
    autoClose->trigger();
    QCOMPARE(SettingsStore::read("MeasurementsForm", "AutoClose").toString(), QStringLiteral("0"));
    QVERIFY(autoClose->icon().isNull());
    for (Button *header : Button::headerList())
        QVERIFY(!header->autoClose());

    // The next panel starts from the stored choice.
    SettingsStore::write("MeasurementsForm", "AutoClose", QStringLiteral("1"));
    // A new panel is needed because the stored value was written past the existing one; the
    // rebuilt one has to pick it up while starting.
    makePanel();
    QVERIFY(!panel->manageAction("AutoClose")->icon().isNull());
    QVERIFY(headerIn(panel.get(), "horizontalLayout_15")->autoClose());
}

void TestMeasurementsForm::collapseAndExpandAll()
{
    // Auto-close starts off with the fresh settings file, so one trigger switches it on for the
    // presses below.
    panel->manageAction("AutoClose")->trigger();
    panel->manageAction("managePackUp")->trigger();
    for (const char *name : sectionNames)
        QVERIFY2(child<QWidget>(name)->isHidden(), name);

    // One section at a time: opening the peak list closes the one opened last.
    QTest::mousePress(headerIn(panel.get(), "horizontalLayout_26"), Qt::LeftButton);
    QVERIFY(!child<QWidget>("channelWidget")->isHidden());
    // Auto-close acts through the headers: this press opens the peak list and has to hide the
    // channel section that the press before had opened.
    QTest::mousePress(headerIn(panel.get(), "horizontalLayout_24"), Qt::LeftButton);
    QVERIFY(!child<QWidget>("peakWidget")->isHidden());
    QVERIFY(child<QWidget>("channelWidget")->isHidden());

    // Expanding must open all eight sections although auto-close is still on, so it may not go
    // through the one-at-a-time rule of a press.
    panel->manageAction("manageUnfold")->trigger();
    for (const char *name : sectionNames)
        QVERIFY2(!child<QWidget>(name)->isHidden(), name);
}

void TestMeasurementsForm::resetActions_data()
{
    // "key" is the name resetAction() looks up. Most checks look at two sides, that the action's
    // own settings are back at their defaults and that a neighbouring section set up by
    // resetActions() is untouched.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Call>("check");

    QTest::newRow("all") << "resetAll"
                         << "复位全部" << Call([](AnalyseMode *m) {
                                // index() counts from 1 while trace(2) counts from 0, so the first
                                // line means the first trace and the third line the third trace,
                                // whose peak list was switched on.
                                QCOMPARE(m->currentTrace()->index(), quint16(1));
                                QCOMPARE(m->currentTrace()->state().toInt(), 0);
                                QVERIFY(!m->trace(2)->peakListEnabled().isOn());
                                QCOMPARE(m->currentMarker()->state(), 0);
                            });
    QTest::newRow("traces") << "resetTrace"
                            << "复位迹线" << Call([](AnalyseMode *m) {
                                   QCOMPARE(m->trace(0)->state().toInt(),
                                            int(StateTraceVariant::Blank));
                                   // resetActions() had set this trace to 50, so 100 shows the
                                   // reset at work.
                                   QCOMPARE(m->trace(1)->avgSize(), qint16(100));
                                   QCOMPARE(m->currentTrace()->state().toInt(), 0);
                               });
    QTest::newRow("markers") << "resetMarker"
                             << "复位频标" << Call([](AnalyseMode *m) {
                                    QCOMPARE(m->currentMarker()->index(), quint16(1));
                                    for (Marker *k : m->markers())
                                        QCOMPARE(k->state(), 0);
                                    // The peak lists are not markers' business.
                                    QVERIFY(m->trace(2)->peakListEnabled().isOn());
                                });
    QTest::newRow("peak lists only") << "resetPeak"
                                     << "复位峰值" << Call([](AnalyseMode *m) {
                                            // The size was 20 on one trace and has to be 10 on
                                            // all. The marker and channel power checks after the
                                            // loop keep the action from reaching beyond peak
                                            // lists.
                                            for (Trace *t : m->traces()) {
                                                QVERIFY(!t->peakListEnabled().isOn());
                                                QCOMPARE(t->peakListSize(), 10);
                                            }
                                            QCOMPARE(m->markers().at(1)->state(), 1);
                                            QVERIFY(measureOf(m)->channelPowerState().isOn());
                                        });
    QTest::newRow("channel power") << "resetChannel"
                                   << "复位信道功率" << Call([](AnalyseMode *m) {
                                          Measure *s = measureOf(m);
                                          QVERIFY(!s->channelPowerState().isOn());
                                          // Was 3 MHz before the reset and returns to 1 MHz.
                                          QCOMPARE(s->channelBw(), 1e6);
                                          QVERIFY(!s->anyAcprOffsetOn());
                                          QVERIFY(m->trace(2)->peakListEnabled().isOn());
                                          QVERIFY(s->obwState().isOn());
                                      });
    QTest::newRow("obw") << "resetObw"
                         << "复位占用带宽" << Call([](AnalyseMode *m) {
                                Measure *s = measureOf(m);
                                QVERIFY(!s->obwState().isOn());
                                // Was 90 before the reset and returns to 99.9.
                                QCOMPARE(s->obwPercent(), 99.9);
                                QVERIFY(s->channelPowerState().isOn());
                            });
    QTest::newRow("trace math") << "resetMath"
                                << "复位迹线运算" << Call([](AnalyseMode *m) {
                                       const TraceMathMeas *t = measureOf(m)->traceMath();
                                       QVERIFY(!t->isMathOn());
                                       QCOMPARE(t->offset(), 0.0);
                                       QVERIFY(measureOf(m)->obwState().isOn());
                                   });
    QTest::newRow("window") << "resetWinMeas"
                            << "复位窗口测量" << Call([](AnalyseMode *m) {
                                   QVERIFY(!measureOf(m)->windowMeas()->winMeasState().isOn());
                                   QVERIFY(measureOf(m)->traceMath()->isMathOn());
                               });
    // Reaches further than its section: channel power, occupied bandwidth, trace math, window and
    // area measurement all go off, while the peak list stays on.
    QTest::newRow("other measurements, every one")
        << "resetOptMeas"
        << "复位其他测量" << Call([](AnalyseMode *m) {
               Measure *s = measureOf(m);
               QVERIFY(!s->channelPowerState().isOn());
               QVERIFY(!s->obwState().isOn());
               QVERIFY(!s->traceMath()->isMathOn());
               QVERIFY(!s->windowMeas()->winMeasState().isOn());
               QVERIFY(!s->limitMeas()->limitMeasState().isOn());
               QVERIFY(m->trace(2)->peakListEnabled().isOn());
           });
}

void TestMeasurementsForm::resetActions()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(Call, check);
    AnalyseMode *m = scene->mode();
    Measure *s = scene->measure();
    // The setup moves every section away from its defaults, so that each row can tell what was
    // reset from what was left alone. The values 50, 20, 3 MHz, 90 and 5 are the ones the checks
    // expect to be gone or kept; change them together.
    liveTraces(m);
    m->traceSelectTraceSlot(1);
    m->traceAvgSizeInputSlot(QStringLiteral("50"));
    m->markerSelectSlot(1);
    m->markerStateSlot(1);
    // The peak list goes to the third trace while the second is current, so a reset that mixes up
    // the two traces shows.
    m->peakListSelectTraceSlot(2);
    m->peakListSwitchSlot(true);
    m->peakListSizeInputSlot(QStringLiteral("20"), 0);
    s->channelPowerSwitchSlot(true);
    s->channelBwInputSlot(QStringLiteral("3 MHz"), 0);
    s->obwSwitchSlot(true);
    s->percentInputSlot(QStringLiteral("90"), 0);
    s->traceMath()->mathSwitchSlot(true);
    s->traceMath()->offsetInputSlot(QStringLiteral("5"), 0);
    s->windowMeas()->winMeasSwitchSlot(true);
    s->limitMeasSwitchSlot(true);

    QAction *action = panel->resetAction(key);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QVERIFY(panel->resetMenu()->actions().contains(action));
    action->trigger();
    // Stays last: a failing check inside the Call returns from the Call only and would not stop
    // anything placed after it.
    check(m);
}

void TestMeasurementsForm::rightButtonOpensTheManageMenu()
{
    panel->resize(400, 900);
    panel->show();
    // The popup position is compared in screen coordinates, which needs a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QMenu *menu = panel->manageMenu();
    QCOMPARE(menu->actions(), (QList<QAction *>{panel->manageAction("managePackUp"),
                                                panel->manageAction("manageUnfold"),
                                                panel->manageAction("AutoClose")}));
    // One action for each row of resetActions_data(); a new reset action needs a row there and a
    // new count here.
    QCOMPARE(panel->resetMenu()->actions().size(), 9);
    QCOMPARE(child<QToolButton>("resetToolButton")->menu(), panel->resetMenu());
    QCOMPARE(child<QToolButton>("unfoldFewerButton")->popupMode(), QToolButton::InstantPopup);

    // A plain label deep in the panel is clicked, which shows that the right button works over
    // child widgets and not just over bare panel area.
    auto *label = child<QLabel>("label_9");
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    const QPoint at(5, 5);
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, at);
    // The menu may open only once the event loop runs, so the check is retried. The next line then
    // wants it exactly at the point clicked, five pixels into the label.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), label->mapToGlobal(at));
    menu->close();
}

void TestMeasurementsForm::markerControlLock()
{
    const QStringList locked = {"tTypeBox",          "tAvgEdit",        "tCopyBox",
                                "tSwapBox",          "mToStepBtn",      "mToCenterBtn",
                                "mToCenterDeltaBtn", "mToSpanDeltaBtn", "mToStartBtn",
                                "mToStopBtn",        "mToRefBtn"};
    const QStringList free = {"tBox",      "tDetector",   "tColorBtn",    "mBox",        "mTypeBox",
                              "mPlaceBox", "mMaxPeakBtn", "pEnableCheck", "cEnableCheck"};
    // Locks the settings listed as locked and must leave the rest of the same sections usable; the
    // second list guards against disabling whole sections.
    panel->setMarkerControlsEnabled(false);
    for (const QString &name : locked)
        QVERIFY2(!child<QWidget>(name)->isEnabled(), qPrintable(name));
    for (const QString &name : free)
        QVERIFY2(child<QWidget>(name)->isEnabled(), qPrintable(name));
    // A marker refresh during the lock keeps the marker-to keys locked.
    scene->mode()->markerSelectSlot(0);
    scene->mode()->markerStateSlot(1);
    // Marker 1 is normal now, a state in which markerEnableRules() expects this key enabled. The
    // lock has to win over the refresh.
    emit scene->mode()->currentMarker()->showMarker();
    QVERIFY(!child<QWidget>("mToCenterBtn")->isEnabled());
    // Unlocking enables all eleven at once, the two delta keys included, whatever the marker's
    // state. The rule by state applies when a marker signals its next refresh.
    panel->setMarkerControlsEnabled(true);
    for (const QString &name : locked)
        QVERIFY2(child<QWidget>(name)->isEnabled(), qPrintable(name));
}

// A language change sets labels, box items, headers and menu texts again. Editor contents and
// selected entries belong to the models and have to survive it.
void TestMeasurementsForm::languageChangeKeepsValues()
{
    AnalyseMode *m = scene->mode();
    liveTraces(m);
    m->traceSelectTraceSlot(1);
    // A value unlike the design-time "20", so that a retranslation that put the starting text back
    // would be noticed.
    m->traceAvgSizeInputSlot(QStringLiteral("42"));
    const QString average = child<LineEdit>("tAvgEdit")->text();
    QCOMPARE(average, QStringLiteral("42"));

    MeasurementsformMarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    // The event goes straight to the panel, which retranslates before sendEvent() returns; waiting
    // for Qt to pass the change on would need a running event loop.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    // The widgets hold finished strings by now, so the checks below read what the event wrote even
    // with the translator gone.
    QCoreApplication::removeTranslator(&marking);

    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("EN:类型"));
    // This text and the "--" entry further down carry no "EN:" mark, because they are the same in
    // each language and bypass translation.
    QCOMPARE(child<QLabel>("label_7")->text(), QStringLiteral("NdB"));
    QCOMPARE(child<QPushButton>("mToCenterBtn")->text(), QStringLiteral("EN:至中心频率"));
    QCOMPARE(child<QComboBox>("tTypeBox")->itemText(1), QStringLiteral("EN:最大保持"));
    QCOMPARE(child<QComboBox>("tCopyBox")->itemText(0), QStringLiteral("--"));
    QCOMPARE(child<QToolButton>("resetToolButton")->text(), QStringLiteral("EN:重置数据"));
    QCOMPARE(headerIn(panel.get(), "horizontalLayout_29")->text(), QStringLiteral("EN:其他测量"));
    QCOMPARE(panel->resetAction("resetPeak")->text(), QStringLiteral("EN:复位峰值"));
    QCOMPARE(panel->manageAction("manageUnfold")->text(), QStringLiteral("EN:全部展开"));
    QCOMPARE(child<LineEdit>("tAvgEdit")->text(), average);
    // Retranslating the items must not lose the selection: index 1 stays and its text is the
    // marked one.
    QCOMPARE(child<QComboBox>("tBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("tBox")->currentText(), QStringLiteral("EN:迹线2"));
}

// Scrolling the dock with the wheel passes over the closed marker type box:
// the panel scrolls, the marker keeps its type and nothing goes out.
void TestMeasurementsForm::wheelOverABox_data()
{
    QTest::addColumn<bool>("focused");
    // A turn passing over a closed box while the user scrolls the panel.
    QTest::newRow("box without the focus scrolls the panel") << false;
    // The user clicked into the box and turns the wheel to choose.
    QTest::newRow("focused box keeps its wheel") << true;
}

// The turn comes as the window system delivers it: spontaneous, to the
// window, which hands it to the widget under the pointer; only then does
// Qt's own wheel-focus step run before any filter sees the turn.
void TestMeasurementsForm::wheelOverABox()
{
    QFETCH(bool, focused);
    // The guard is installed before a fresh panel is made, so the boxes are created with it
    // already in place; the panel from init() was built without this call.
    WheelGuard::install();
    makePanel();
    AnalyseMode *m = scene->mode();
    liveTraces(m);
    // State 1 gives the type box its second entry, which leaves an entry above it for the upward
    // turn.
    m->markerStateSlot(1);
    emit m->currentMarker()->showMarker();
    // Deliberately low, so that the column does not fit and there is something to scroll.
    panel->resize(360, 300);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    panel->activateWindow();
    // A widget reports focus only in the active window, so without this wait the focused row could
    // fail at hasFocus().
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    auto *box = child<QComboBox>("mTypeBox");
    auto *area = child<QScrollArea>("scrollArea");
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the panel is not taller than its dock");
    // The middle leaves room in both directions; ensureWidgetVisible() then shifts the view if the
    // box is still outside it. The position is read after pending events have run, so later
    // movement comes from the wheel.
    bar->setValue(bar->maximum() / 2);
    area->ensureWidgetVisible(box);
    QCoreApplication::processEvents();
    const int scrolled = bar->value();
    const int shown = box->currentIndex();
    if (focused)
        box->setFocus(Qt::MouseFocusReason);
    QCOMPARE(box->hasFocus(), focused);
    scene->commands.clear();

    // Up, unless the box shows its first entry and could not go up.
    const int turn = shown > 0 ? 120 : -120;
    // With entry 1 shown the turn is +120, one notch upward, which lowers the scroll bar's value
    // and so needs it above 0. A downward turn needs room below the maximum.
    QVERIFY2(turn > 0 ? scrolled > 0 : scrolled < bar->maximum(), "the panel cannot scroll that way");
    QWindow *window = panel->windowHandle();
    QVERIFY(window);
    const QPoint inside = box->mapTo(panel.get(), box->rect().center());
    // The event goes to the window and is passed on by position, so the point has to hit the box
    // itself. This fails early if the box is scrolled out of view or covered.
    QCOMPARE(panel->childAt(inside), static_cast<QWidget *>(box));
    // The panel is the window itself, so its coordinates serve as window coordinates. The pixel
    // delta is left empty as with an ordinary mouse wheel, and just the vertical angle is set.
    QWheelEvent wheel(QPointF(inside), QPointF(panel->mapToGlobal(inside)), QPoint(),
                      QPoint(0, turn), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window, &wheel);
    QCoreApplication::processEvents();

    // With focus the turn belongs to the box: its entry changes and the scroll bar stays where it
    // was.
    if (focused) {
        QVERIFY2(box->currentIndex() != shown, "the focused box did not take the turn");
        QCOMPARE(bar->value(), scrolled);
        return;
    }
    QVERIFY2(!box->hasFocus(), "the turn gave the box the focus");
    QVERIFY2(scene->commands.isEmpty(), qPrintable(scene->commands.join('\n')));
    QCOMPARE(box->currentIndex(), shown);
    // Turning up moves the view towards the top, so the value falls; turning down raises it. The
    // distance is not fixed, as it depends on the desktop's scroll settings.
    const bool moved = turn > 0 ? bar->value() < scrolled : bar->value() > scrolled;
    QVERIFY2(moved, qPrintable(QStringLiteral("scroll bar at %1, was %2")
                                   .arg(bar->value())
                                   .arg(scrolled)));
}

// Draws the panel with the application's dark style and checks pixels and positions, which the
// tests on models and texts cannot see.
void TestMeasurementsForm::renderedPanel()
{
    // TESTS_SOURCE_DIR is a string literal from the build that is joined to the path at compile
    // time, so the test finds the style sheet from any working directory.
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    // Colour index 0 is given a strong pink before the refresh, so that the button's pixel cannot
    // be mistaken for a colour of the style.
    scene->mode()->trace(0)->setColorIndex(0);
    setTraceColor(0, QColor(255, 0, 128));
    liveTraces(scene->mode());
    emit scene->mode()->showSignal();
    panel->resize(360, 1000);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // Converted to a fixed 32-bit format so that the pixels read the same whatever format the
    // platform grabs in.
    const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // An optional aid: set the variable to a file name to keep the picture for a look at the
    // layout. Unset, nothing is written, and the test's result does not depend on it.
    const QString picture = qEnvironmentVariable("MEASUREMENTS_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Gives a widget's rectangle in panel coordinates, which are the coordinates of the grabbed
    // picture too, so widgets from different containers can be compared.
    const auto area = [this](QWidget *w) {
        return QRect(w->mapTo(panel.get(), QPoint()), w->size());
    };
    // The open sections' headers draw their titles; closed sections take no room.
    for (const char *row : {"horizontalLayout_15", "horizontalLayout_16", "horizontalLayout_24"})
        QVERIFY2(lightPixels(image, area(headerIn(panel.get(), row))) > 10, row);
    // isVisible() is meaningful here because the panel is on screen; it must be false for the
    // closed section.
    QVERIFY(!child<QWidget>("peakWidget")->isVisible());
    QVERIFY(area(headerIn(panel.get(), "horizontalLayout_24")).top() >
            area(child<QWidget>("markersWidget")).bottom());
    // The colour button is painted in the trace's colour.
    const QRect colourButton = area(child<QPushButton>("tColorBtn"));
    // Reads one pixel at the centre of the button, where no caption may cover the background.
    QCOMPARE(QColor(image.pixel(colourButton.center())), QColor(255, 0, 128));
    // A label stands left of its selector, in the same row.
    auto *label = child<QLabel>("label_2");
    auto *box = child<QComboBox>("tTypeBox");
    QVERIFY(lightPixels(image, area(label)) > 10);
    QVERIFY(area(label).right() < area(box).left());
    // Allows three pixels between the centres, since label and box differ in height.
    QVERIFY(qAbs(area(label).center().y() - area(box).center().y()) <= 3);
    // The menu bar sits under the column.
    QVERIFY(area(child<QToolButton>("resetToolButton")).top() >
            area(child<QWidget>("scrollArea")).bottom() - 1);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMeasurementsForm)
#include "tst_measurementsform.moc"
