/*
 * Checks a paged form of input fields against a live model, in both directions. Each test builds
 * its own PagesFixture, so no setting carries over from one test or data row to the next. For the
 * refresh direction a test calls model slots or emits the model's show signals and then reads the
 * widgets. For the input direction it emits the signal a user's action would cause on a widget and
 * then reads the model; a shared table of function objects holds most of these cases. Widgets are
 * looked up by object name, so renaming one in the form means renaming it here.
 */
#include "ui/display/displayfixture.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/window/windowmeas.h"
#include "core/style/usercolors.h"
#include "core/values/statetracevariant.h"
#include "measure/intermoddistortion.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/settings/ampt.h"
#include "model/settings/sweep.h"
#include "core/platform/settingsstore.h"
#include "support/measurefixture.h"
#include "support/recordingmessagesink.h"
#include "model/trace/trace.h"
#include "ui/display/popup/floatingstackedform.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

// The quick-measurement pages: the height of each page, the designer
// defaults, each page's refresh from the model (enabled and disabled
// states included), the slot each field reaches, the marker operations of
// the peak box and the texts after a language change.
class TestFloatingStackedForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pageHeights_data();
    void pageHeights();
    void initialSizeAndPage();
    void designerDefaultsUntilRefreshed();
    void channelPowerRefresh();
    void obwRefresh();
    void traceMathRefresh_data();
    void traceMathRefresh();
    void windowRefresh_data();
    void windowRefresh();
    void otherMeasurementsRefresh_data();
    void otherMeasurementsRefresh();
    void markerRefresh();
    void peakListRefresh();
    void fieldsReachTheirSlots_data();
    void fieldsReachTheirSlots();
    void peakBoxRunsEachOperation_data();
    void peakBoxRunsEachOperation();
    void languageChangeRetranslates();
    void rendersEachPage();
};

namespace {

// Stands in for a real translation file: a text that goes through translation comes back with a
// mark in front, so a retranslated text can be told from one that was set as a plain string.
class MarkingTranslator : public QTranslator
{
public:
    // Nothing is loaded into this translator, so the base class would report it as empty, and Qt
    // sends no language change event when an empty translator is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        // The source literals are UTF-8, Chinese characters included, so 频标 comes back as T:频标.
        // Reading them as Latin-1 would garble the comparisons in languageChangeRetranslates().
        return QStringLiteral("T:") + QString::fromUtf8(source);
    }
};

// The model and a form on top of it, for one test. The helpers reach the widgets by name and the
// model through the display fixture.
struct PagesFixture
{
    PagesFixture()
    {
        // Done before the form exists, so any signal these state changes emit finds no form to
        // refresh, and the fields still hold their designer defaults when a test starts.
        for (Trace *trace : fixture.analyse()->traces())
            trace->setState(StateTraceVariant::Refresh);
        form = std::make_unique<FloatingStackedForm>();
    }
    // Finds a widget by type and object name together, at any depth in the form. A wrong name or
    // type ends the whole test program, which is why callers use the pointer without a check.
    // QVERIFY is no option here, since it returns without a value from the function it stands in.
    template <typename T> T *field(const char *name) const
    {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no field %s", name);
        return found;
    }
    QComboBox *box(const char *name) const { return field<QComboBox>(name); }
    QCheckBox *check(const char *name) const { return field<QCheckBox>(name); }
    LineEdit *edit(const char *name) const { return field<LineEdit>(name); }
    AnalyseMode *mode() const { return fixture.analyse(); }
    Measure *measure() const { return fixture.measure(); }
    // A flat sweep on the current trace, measured at once over a 10 kHz RBW.
    void measureChannelPower(double level)
    {
        // The bandwidth is set before the measurement runs, as the data alone does not fix the
        // conditions it is measured under.
        mode()->bandwidth()->setRbw(10e3);
        // One sample per sweep point, all at the same level, handed to the trace directly, so the
        // test has no need to wait for a sweep.
        mode()->currentTrace()->dataRefresh(QVector<double>(mode()->sweep()->points(), level), 0,
                                            true);
        measure()->measChannelPower();
    }

    // Declared ahead of the form on purpose: members are built in this order and destroyed in
    // reverse, so the model is there when the form is constructed and outlives it.
    DisplayFixture fixture;
    std::unique_ptr<FloatingStackedForm> form;
};

// The application's dark style sheet for as long as it lives, so that a
// picture shows the form as the user sees it.
struct DarkStyle
{
    DarkStyle()
    {
        // TESTS_SOURCE_DIR is a string literal from the build and is joined to the path at compile
        // time. If the file cannot be opened, the pictures are taken in the default style and the
        // test goes on.
        QFile file(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
        if (file.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    }
    // Takes the sheet off altogether rather than putting an earlier one back, so this belongs in a
    // scope that starts without an application style sheet.
    ~DarkStyle() { qApp->setStyleSheet(QString()); }
};

// One user change on a field and what the model shows of it afterwards.
struct FieldCase
{
    // Also the name of the test's data row, so a single case can be picked on the command line.
    const char *name;
    // Brings the model into the state the case needs. May be null when the fixture's start state
    // will do.
    std::function<void(PagesFixture &)> prepare;
    std::function<void(PagesFixture &)> act;
    // Has to be false after prepare and true after act. A case must therefore aim at a value that
    // differs from the one the model starts with.
    std::function<bool(PagesFixture &)> reached;
};

// The window's line and sweep boxes take clicks only while it is on;
// switching it on turns its lines on.
void switchWindowOn(PagesFixture &f)
{
    // The order matters. Switching the window on also switches its lines on, so they are switched
    // off afterwards; otherwise the click under test would turn a line off instead of on.
    WindowMeas *window = f.measure()->windowMeas();
    window->winMeasSwitchSlot(true);
    window->limitLineSwitchSlot(false);
    window->freqLineSwitchSlot(false);
    window->winSweepSwitchSlot(false);
    // Brings the check boxes in line with the model. A click inverts what the box shows, so a box
    // still ticked from before would send "off".
    emit window->showSignal();
}

// Emits the signal that a user's choice sends. setCurrentIndex() would not do, as it does not emit
// activated(). The box's own current item stays as it was, and the index need not exist in the
// box.
void activate(QComboBox *box, int index)
{
    emit box->activated(index);
}

// Built once, on the first call, and shared by the data function and the test, which meet through
// the position in this table. Each test row runs against a fresh fixture, so the cases do not
// depend on their order.
const std::vector<FieldCase> &fieldCases()
{
    static const std::vector<FieldCase> cases = {
        {"marker: mIndexBox selects the marker", nullptr,
         [](PagesFixture &f) { activate(f.box("mIndexBox"), 2); },
         [](PagesFixture &f) {
             // The box counts from 0 and Marker::index() from 1, so item 2 is marker 3.
             return f.mode()->currentMarker() && f.mode()->currentMarker()->index() == 3;
         }},
        {"marker: mTypeBox switches its state",
         [](PagesFixture &f) { f.mode()->markerSelectSlot(1); },
         [](PagesFixture &f) { activate(f.box("mTypeBox"), 1); },
         [](PagesFixture &f) { return f.mode()->marker(1)->state() == 1; }},
        {"marker: mNdbCheck switches the N dB function", nullptr,
         [](PagesFixture &f) { f.check("mNdbCheck")->click(); },
         [](PagesFixture &f) { return f.mode()->ndbFctnSwitch().isOn(); }},
        {"marker: mNoiseCheck switches the noise function", nullptr,
         [](PagesFixture &f) { f.check("mNoiseCheck")->click(); },
         [](PagesFixture &f) { return f.mode()->noiseFctnSwitch().isOn(); }},
        {"marker: mNdbSizeEdit keypad sets N", nullptr,
         [](PagesFixture &f) { emit f.edit("mNdbSizeEdit")->input(QStringLiteral("6"), 0); },
         [](PagesFixture &f) { return qFuzzyCompare(f.mode()->ndbValue().toDouble(), 6.0); }},
        {"marker: mNdbSizeEdit step raises N", nullptr,
         [](PagesFixture &f) { emit f.edit("mNdbSizeEdit")->step(true); },
         [](PagesFixture &f) { return f.mode()->ndbValue().toDouble() > 3.0; }},
        {"marker: mNdbSizeEdit Return sets N", nullptr,
         [](PagesFixture &f) {
             // Return arrives by its own signal, apart from the keypad's input(), so it needs its
             // own case. It enters 9 where the keypad case enters 6.
             emit f.edit("mNdbSizeEdit")->returnPressed(QStringLiteral("9"), 0);
         },
         [](PagesFixture &f) { return qFuzzyCompare(f.mode()->ndbValue().toDouble(), 9.0); }},
        {"peak list: pEnableCheck switches the list", nullptr,
         [](PagesFixture &f) { f.check("pEnableCheck")->click(); },
         [](PagesFixture &f) { return f.mode()->peakListSwitch().isOn(); }},
        {"peak list: pTargetBox picks the trace", nullptr,
         [](PagesFixture &f) { activate(f.box("pTargetBox"), 1); },
         [](PagesFixture &f) { return f.mode()->peakListTrace() == f.mode()->trace(1); }},
        {"channel power: cEnableCheck switches it", nullptr,
         [](PagesFixture &f) { f.check("cEnableCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->channelPowerState().isOn(); }},
        {"channel power: cTargetBox picks the trace", nullptr,
         [](PagesFixture &f) { activate(f.box("cTargetBox"), 2); },
         [](PagesFixture &f) { return f.measure()->channelPowerTrace() == f.mode()->trace(2); }},
        {"channel power: cBwEdit keypad with its unit", nullptr,
         [](PagesFixture &f) { emit f.edit("cBwEdit")->input(QStringLiteral("2"), 2); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->channelBw(), 2e6); }},
        {"channel power: cBwEdit step", nullptr,
         [](PagesFixture &f) { emit f.edit("cBwEdit")->step(true); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->channelBw(), 2e6); }},
        {"channel power: cBwEdit wheel", nullptr,
         [](PagesFixture &f) { emit f.edit("cBwEdit")->wheel(-1); },
         [](PagesFixture &f) { return f.measure()->channelBw() < 1e6; }},
        {"channel power: cBwEdit Return", nullptr,
         [](PagesFixture &f) {
             // The unit comes within the text here: "300 kHz" has to give 3e5 Hz. In the keypad
             // case it is given by number instead, where "2" with unit 2 gives 2e6 Hz.
             emit f.edit("cBwEdit")->returnPressed(QStringLiteral("300 kHz"), 0);
         },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->channelBw(), 3e5); }},
        {"OBW: bwEnableCheck switches it", nullptr,
         [](PagesFixture &f) { f.check("bwEnableCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->obwState().isOn(); }},
        {"OBW: bwTargetBox picks the trace", nullptr,
         [](PagesFixture &f) { activate(f.box("bwTargetBox"), 3); },
         [](PagesFixture &f) { return f.measure()->obwTrace() == f.mode()->trace(3); }},
        {"OBW: bwPowerEdit keypad", nullptr,
         [](PagesFixture &f) { emit f.edit("bwPowerEdit")->input(QStringLiteral("95"), 0); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->obwPercent(), 95.0); }},
        {"OBW: bwPowerEdit step down", nullptr,
         [](PagesFixture &f) { emit f.edit("bwPowerEdit")->step(false); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->obwPercent(), DeviceLimits::MAX_OBW_PERCENT - 10.0); }},
        {"OBW: bwPowerEdit wheel", nullptr,
         [](PagesFixture &f) { emit f.edit("bwPowerEdit")->wheel(-2); },
         // A notch at 99.9 % is 0.1 %: three decades under the value.
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->obwPercent(), DeviceLimits::MAX_OBW_PERCENT - 0.2); }},
        {"OBW: bwPowerEdit Return with a percent sign", nullptr,
         [](PagesFixture &f) {
             // The text arrives with its space and percent sign, and "90 %" has to come out as
             // 90.0.
             emit f.edit("bwPowerEdit")->returnPressed(QStringLiteral("90 %"), 0);
         },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->obwPercent(), 90.0); }},
        {"trace math: tmEnableCheck switches it", nullptr,
         [](PagesFixture &f) { f.check("tmEnableCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->traceMath()->isMathOn(); }},
        {"trace math: tmOp1Box", nullptr, [](PagesFixture &f) { activate(f.box("tmOp1Box"), 3); },
         [](PagesFixture &f) { return f.measure()->traceMath()->op1() == 3; }},
        {"trace math: tmOp2Box", nullptr, [](PagesFixture &f) { activate(f.box("tmOp2Box"), 4); },
         [](PagesFixture &f) { return f.measure()->traceMath()->op2() == 4; }},
        {"trace math: tmResultBox", nullptr,
         [](PagesFixture &f) { activate(f.box("tmResultBox"), 3); },
         [](PagesFixture &f) { return f.measure()->traceMath()->result() == 3; }},
        {"trace math: tmOperationBox", nullptr,
         [](PagesFixture &f) { activate(f.box("tmOperationBox"), 3); },
         [](PagesFixture &f) { return f.measure()->traceMath()->operation() == 3; }},
        {"trace math: tmOffsetEdit keypad", nullptr,
         [](PagesFixture &f) { emit f.edit("tmOffsetEdit")->input(QStringLiteral("-5"), 0); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->traceMath()->offset(), -5.0); }},
        {"trace math: tmOffsetEdit step", nullptr,
         [](PagesFixture &f) { emit f.edit("tmOffsetEdit")->step(true); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->traceMath()->offset(), 10.0); }},
        {"trace math: tmOffsetEdit wheel", nullptr,
         [](PagesFixture &f) { emit f.edit("tmOffsetEdit")->wheel(3); },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->traceMath()->offset(), 0.3); }},
        {"trace math: tmOffsetEdit Return", nullptr,
         [](PagesFixture &f) {
             // 250 is beyond the range on purpose: the model holds the offset to 100, and that
             // limit is what the case looks for.
             emit f.edit("tmOffsetEdit")->returnPressed(QStringLiteral("250"), 0);
         },
         [](PagesFixture &f) { return qFuzzyCompare(f.measure()->traceMath()->offset(), 100.0); }},
        {"window: winEnableCheck switches it", nullptr,
         [](PagesFixture &f) { f.check("winEnableCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->windowMeas()->winMeasState().isOn(); }},
        {"window: winAmptLineCheck", switchWindowOn,
         [](PagesFixture &f) { f.check("winAmptLineCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->windowMeas()->limitLineState().isOn(); }},
        {"window: winFreqLineCheck", switchWindowOn,
         [](PagesFixture &f) { f.check("winFreqLineCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->windowMeas()->freqLineState().isOn(); }},
        {"window: winSweepCheck", switchWindowOn,
         [](PagesFixture &f) { f.check("winSweepCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->windowMeas()->winSweepState().isOn(); }},
        {"other: optSpec2DCheck", nullptr,
         [](PagesFixture &f) { f.check("optSpec2DCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->timeSpectrumState().isOn(); }},
        {"other: optSpec3DCheck", nullptr,
         [](PagesFixture &f) { f.check("optSpec3DCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->threeDData()->state().isOn(); }},
        {"other: optLimitCheck", nullptr,
         [](PagesFixture &f) { f.check("optLimitCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->limitMeas()->limitMeasState().isOn(); }},
        {"other: optToiCheck", nullptr, [](PagesFixture &f) { f.check("optToiCheck")->click(); },
         [](PagesFixture &f) { return f.measure()->intermodDistortion()->isToiOn(); }},
    };
    return cases;
}

// The window editors' values are bounded by the display, so a change shows
// as a different value rather than a typed one.
struct WindowEditorCase
{
    // Object name of the line edit that should move this value.
    const char *edit;
    // Gives the value as text, so that frequencies and levels can be compared before and after a
    // step in the same way.
    std::function<QString(const WindowMeas *)> value;
};

} // namespace

void TestFloatingStackedForm::init()
{
    // QtTest calls init() before each test function and each data row, so the default trace
    // colours are in place before a fixture builds its form.
    installDefaultTraceColors();
}

void TestFloatingStackedForm::pageHeights_data()
{
    // The heights are all multiples of 24: 72 for OBW is three times that, 192 for the marker and
    // window pages eight times.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("height");
    QTest::newRow("marker") << 0 << 192;
    QTest::newRow("peak list") << 1 << 120;
    QTest::newRow("channel power") << 2 << 96;
    QTest::newRow("OBW") << 3 << 72;
    QTest::newRow("trace math") << 4 << 144;
    QTest::newRow("window") << 5 << 192;
    QTest::newRow("other measurements") << 6 << 96;
}

void TestFloatingStackedForm::pageHeights()
{
    QFETCH(int, page);
    QFETCH(int, height);
    PagesFixture f;
    // Read before any page change, because a new page may change the height of the form but has to
    // leave its width alone.
    const int width = f.form->width();
    // From a page of another height, so the change is seen.
    f.form->setCurrentPage(page == 0 ? 3 : 0);
    f.form->setCurrentPage(page);
    QCOMPARE(f.form->currentPage(), page);
    QCOMPARE(f.form->height(), height);
    QCOMPARE(f.form->width(), width);

    // The caption page has no height of its own.
    f.form->setCurrentPage(FloatingStackedForm::CaptionPage);
    QCOMPARE(f.form->height(), height);
}

void TestFloatingStackedForm::initialSizeAndPage()
{
    PagesFixture f;
    QCOMPARE(f.form->size(), QSize(328, 338));
    // The form opens on the trace math page but at its initial height of 338, not at the 144 that
    // belongs to this page.
    QCOMPARE(f.form->currentPage(), int(FloatingStackedForm::TraceMathPage));
    // Choosing the page already current changes nothing, height included.
    f.form->setCurrentPage(FloatingStackedForm::TraceMathPage);
    QCOMPARE(f.form->height(), 338);
    // The way over another page is needed: the page's height is applied when the page changes, so
    // only coming back from OBW brings the form from 338 to 144.
    f.form->setCurrentPage(FloatingStackedForm::ObwPage);
    f.form->setCurrentPage(FloatingStackedForm::TraceMathPage);
    QCOMPARE(f.form->height(), 144);
    QVERIFY(f.form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(f.form->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(f.form->windowOpacity(), 0.8);
}

// Building the form reads nothing from the model into its fields; they are filled by the first
// refresh signal. A constructor that refreshed the pages would fail here.
void TestFloatingStackedForm::designerDefaultsUntilRefreshed()
{
    PagesFixture f;
    for (QComboBox *box : f.form->findChildren<QComboBox *>())
        QCOMPARE(box->currentIndex(), 0);
    for (QCheckBox *check : f.form->findChildren<QCheckBox *>()) {
        QVERIFY(!check->isChecked());
        QVERIFY(check->text().isEmpty());
    }
    for (LineEdit *edit : f.form->findChildren<LineEdit *>())
        QVERIFY(edit->text().isEmpty());
    QVERIFY(f.field<QLabel>("cPowerLabel")->text().isEmpty());
    // Other tests lean on these counts. Nine entries make items 0 to 8 the peak operations, which
    // leaves item 9 as the out-of-range case, and four entries match operations 0 to 3 in
    // traceMathRefresh().
    QCOMPARE(f.box("mPeakBox")->count(), 9);
    QCOMPARE(f.box("tmOperationBox")->count(), 4);
}

void TestFloatingStackedForm::channelPowerRefresh()
{
    PagesFixture f;
    Measure *m = f.measure();
    QLabel *result = f.field<QLabel>("cPowerLabel");
    // A refresh while the measurement is off: the settings are shown, but the result stays at two
    // dashes.
    emit m->showChannelSignal();
    QCOMPARE(result->text(), QStringLiteral("--"));
    QVERIFY(!f.check("cEnableCheck")->isChecked());
    QCOMPARE(f.box("cTargetBox")->currentIndex(), 0);
    QCOMPARE(f.edit("cBwEdit")->text(), FreqVariant(1e6, FreqVariant::Hz).toString(true, 0));

    // Switching on brings no number by itself. The dashes stay until a measurement has run.
    m->channelPowerSwitchSlot(true);
    QCOMPARE(result->text(), QStringLiteral("--"));
    f.measureChannelPower(-50.0);
    // Checked on its own because a NaN or an infinity would print alike on both sides of the next
    // comparison and could pass unnoticed.
    QVERIFY(std::isfinite(m->channelPower()));
    QCOMPARE(result->text(), QString::number(m->channelPower(), 'f', 2) + QStringLiteral(" dBm"));
    QVERIFY(f.check("cEnableCheck")->isChecked());

    m->channelPowerSelectTraceSlot(3);
    QCOMPARE(f.box("cTargetBox")->currentIndex(), 3);

    // The fields that must be locked for as long as the channel power is being recorded.
    const QList<QWidget *> settings{f.check("cEnableCheck"), f.box("cTargetBox"),
                                    f.edit("cBwEdit")};
    QTemporaryDir logs;
    // The settings path is one for the whole program, so the old one is kept and put back below.
    // In between, whatever is stored goes to a file in the temporary directory.
    const QString settingsFile = SettingsStore::filePath();
    SettingsStore::setFilePath(logs.filePath(QStringLiteral("Setting.ini")));
    AnsweringDialogs folder;
    folder.folder = logs.path();
    RecordingMessageSink boxes;
    // The directory is chosen first, so that the recording has a place to write to when it starts.
    m->channelPowerDirectorySlot();
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());
    for (QWidget *w : settings)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The same slot starts and stops: the first call began the recording, this one ends it and has
    // to give the fields back.
    m->channelPowerRecordSlot();
    SettingsStore::setFilePath(settingsFile);
    for (QWidget *w : settings)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

void TestFloatingStackedForm::obwRefresh()
{
    PagesFixture f;
    Measure *m = f.measure();
    // The model takes the bare number, and the field adds the sign: 95.5 is shown as "95.5%".
    m->percentInputSlot(QStringLiteral("95.5"), 0);
    QCOMPARE(f.edit("bwPowerEdit")->text(), QStringLiteral("95.5%"));
    m->obwSelectTraceSlot(4);
    QCOMPARE(f.box("bwTargetBox")->currentIndex(), 4);
    m->obwSwitchSlot(true);
    QVERIFY(f.check("bwEnableCheck")->isChecked());
    // A value the user is typing is left alone.
    LineEdit *edit = f.edit("bwPowerEdit");
    // The press is what marks the field as being edited. Without it the refresh for 50 % would
    // replace the "8", just as 95.5% was written into the untouched field above.
    QTest::mousePress(edit, Qt::LeftButton);
    edit->setText(QStringLiteral("8"));
    m->percentInputSlot(QStringLiteral("50"), 0);
    QCOMPARE(edit->text(), QStringLiteral("8"));
}

void TestFloatingStackedForm::traceMathRefresh_data()
{
    // Operation 2 is the single case in which the second operand's box is disabled, so the rows
    // cover both states of that box.
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("op2Enabled");
    QTest::newRow("power difference") << 0 << true;
    QTest::newRow("power sum") << 1 << true;
    QTest::newRow("log offset reads one operand") << 2 << false;
    QTest::newRow("log difference") << 3 << true;
}

void TestFloatingStackedForm::traceMathRefresh()
{
    QFETCH(int, operation);
    QFETCH(bool, op2Enabled);
    PagesFixture f;
    TraceMathMeas *math = f.measure()->traceMath();
    // The two operands and the result get different numbers, 3, 4 and 0, so a box that is filled
    // from its neighbour's value is caught.
    math->op1SelectSlot(3);
    math->op2SelectSlot(4);
    math->resultSelectSlot(0);
    math->offsetInputSlot(QStringLiteral("-12.5"), 0);
    math->mathSwitchSlot(true);
    // Comes last, so the checks see the second operand's box as the operation leaves it, with its
    // choice of 4 still shown even when the box is disabled.
    math->operationSelectSlot(operation);
    QCOMPARE(f.box("tmOperationBox")->currentIndex(), operation);
    QCOMPARE(f.box("tmOp2Box")->isEnabled(), op2Enabled);
    QCOMPARE(f.box("tmOp1Box")->currentIndex(), 3);
    QCOMPARE(f.box("tmOp2Box")->currentIndex(), 4);
    QCOMPARE(f.box("tmResultBox")->currentIndex(), 0);
    QCOMPARE(f.edit("tmOffsetEdit")->text(), QStringLiteral("-12.5"));
    QVERIFY(f.check("tmEnableCheck")->isChecked());
}

void TestFloatingStackedForm::windowRefresh_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("measurement off") << false;
    QTest::newRow("measurement on") << true;
}

void TestFloatingStackedForm::windowRefresh()
{
    QFETCH(bool, on);
    PagesFixture f;
    WindowMeas *window = f.measure()->windowMeas();
    // Set to the opposite first, so the next call is a real change in both rows and not a repeat
    // of the state the window is already in.
    window->winMeasSwitchSlot(!on);
    window->winMeasSwitchSlot(on);
    QCOMPARE(window->winMeasState().isOn(), on);
    QCOMPARE(f.check("winEnableCheck")->isChecked(), on);
    // The lines and the sweep depend on the window measurement, so their boxes take input only
    // while it is on.
    for (const char *name : {"winAmptLineCheck", "winFreqLineCheck", "winSweepCheck"})
        QCOMPARE(f.check(name)->isEnabled(), on);
    // The expected text is formatted through FreqVariant from the model's own value, so the test
    // does not depend on where the window lies by default.
    QCOMPARE(f.edit("winStartFreqEdit")->text(),
             FreqVariant(window->freqStart().toDouble(), FreqVariant::Hz).toString(true, 0));
    QCOMPARE(f.edit("winStopFreqEdit")->text(),
             FreqVariant(window->freqStop().toDouble(), FreqVariant::Hz).toString(true, 0));
    QCOMPARE(f.edit("winUpAmptEdit")->text(), window->limitUp().toString(0));
    QCOMPARE(f.edit("winLowAmptEdit")->text(), window->limitLow().toString(0));
    // Keeps the comparisons above from passing on two empty texts.
    QVERIFY(!f.edit("winUpAmptEdit")->text().isEmpty());

    // Each editor reaches its own value.
    const WindowEditorCase editors[] = {
        {"winStartFreqEdit", [](const WindowMeas *w) { return w->freqStart().toString(); }},
        {"winStopFreqEdit", [](const WindowMeas *w) { return w->freqStop().toString(); }},
        {"winUpAmptEdit", [](const WindowMeas *w) { return w->limitUp().toString(0); }},
        {"winLowAmptEdit", [](const WindowMeas *w) { return w->limitLow().toString(0); }},
    };
    // Steps one editor at a time and looks at all four values, which shows both that the editor is
    // connected and that it is not connected to a neighbour. It runs in both rows, so the editors
    // have to work with the measurement off too.
    for (const WindowEditorCase &c : editors) {
        // Taken anew for each editor, because the steps of the editors before it stay in the
        // model.
        QString before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = editors[i].value(window);
        // Stop frequency and lower level step down, start frequency and upper level step up. The
        // direction matters because a step against a bound would leave the value unchanged and
        // fail the check below. QLatin1String makes this a comparison of text, not of pointers.
        emit f.edit(c.edit)->step(c.edit == QLatin1String("winStopFreqEdit") ||
                                          c.edit == QLatin1String("winLowAmptEdit")
                                      ? false
                                      : true);
        for (int i = 0; i < 4; ++i) {
            // Works by address, so c has to stay a reference into the array. With a copy, no entry
            // would count as the editor's own.
            const bool self = &editors[i] == &c;
            QVERIFY2((editors[i].value(window) != before[i]) == self,
                     qPrintable(QString::fromLatin1(c.edit) + QLatin1String(" moved ") +
                                QString::fromLatin1(editors[i].edit)));
        }
    }
}

void TestFloatingStackedForm::otherMeasurementsRefresh_data()
{
    QTest::addColumn<QString>("check");
    QTest::newRow("spectrogram") << "optSpec2DCheck";
    QTest::newRow("3-D spectrum") << "optSpec3DCheck";
    QTest::newRow("limit lines") << "optLimitCheck";
    QTest::newRow("intermodulation switched elsewhere") << "optToiCheck";
}

void TestFloatingStackedForm::otherMeasurementsRefresh()
{
    QFETCH(QString, check);
    PagesFixture f;
    Measure *m = f.measure();
    // Switches on the model's side, never through the form, so a tick in the box can only come
    // from a refresh. A name that matches none of the three goes to the intermodulation switch.
    auto switchIt = [&](bool on) {
        if (check == "optSpec2DCheck")
            m->timeSpectrumSwitchSlot(on);
        else if (check == "optSpec3DCheck")
            m->threeSpectrumSwitchSlot(on);
        else if (check == "optLimitCheck")
            m->limitMeasSwitchSlot(on);
        else
            m->intermodDistortion()->toiSwitchSlot(on);
    };
    QCheckBox *box = f.check(check.toLatin1().constData());
    switchIt(true);
    QVERIFY(box->isChecked());
    // Goes through the page's check boxes, the switched one among them, so that a refresh which
    // ticks a neighbour as well is caught.
    for (QCheckBox *other : f.form->findChild<QWidget *>("page_7")->findChildren<QCheckBox *>())
        QCOMPARE(other->isChecked(), other == box);
    switchIt(false);
    QVERIFY(!box->isChecked());
}

void TestFloatingStackedForm::markerRefresh()
{
    PagesFixture f;
    AnalyseMode *mode = f.mode();
    mode->markerSelectSlot(1);
    Marker *marker = mode->currentMarker();
    QVERIFY(marker);
    mode->markerStateSlot(1);
    mode->markerFctnNdbSwitchSlot(true);
    // Emitted by hand, so the page is refreshed after the marker's state and the N dB function
    // have been set.
    emit marker->showMarker();
    QCOMPARE(f.box("mIndexBox")->currentIndex(), 1);
    QCOMPARE(f.box("mTypeBox")->currentIndex(), 1);
    // The marker counts its trace from 1, the box from 0.
    QCOMPARE(f.box("mPlaceBox")->currentIndex(), marker->traceIndex() - 1);
    QCOMPARE(f.edit("mPeakNdbEdit")->text(), marker->peakNdb().toString());
    QVERIFY(f.check("mNdbCheck")->isChecked());
    QVERIFY(!f.check("mNoiseCheck")->isChecked());
    QCOMPARE(f.edit("mNdbSizeEdit")->text(), marker->fctnNdb().decibelText(false));
    // The comparison before it would also hold if both texts were empty.
    QVERIFY(!f.edit("mNdbSizeEdit")->text().isEmpty());

    // The peak box is never set back by a refresh.
    f.box("mPeakBox")->setCurrentIndex(6);
    emit marker->showMarker();
    QCOMPARE(f.box("mPeakBox")->currentIndex(), 6);

    // A state the type box has no entry for leaves it without a current item.
    marker->setState(3);
    emit marker->showMarker();
    QCOMPARE(f.box("mTypeBox")->currentIndex(), -1);
}

void TestFloatingStackedForm::peakListRefresh()
{
    PagesFixture f;
    AnalyseMode *mode = f.mode();
    mode->peakListSelectTraceSlot(2);
    Trace *trace = mode->peakListTrace();
    QCOMPARE(trace, mode->trace(2));
    emit trace->showPeakList();
    QCOMPARE(f.box("pTargetBox")->currentIndex(), 2);
    // The trace may have no peak marker. The search mode, sort order and threshold are then not
    // checked, and the test rests on the target box alone.
    if (PlacedMarker *marker = trace->peakMarker()) {
        // Item 1 is the maximum search here and sorting by frequency in the box below; item 0 is
        // the other choice in both.
        QCOMPARE(f.box("pSearchModeBox")->currentIndex(), marker->peakSearchMode().isMax() ? 1 : 0);
        QCOMPARE(f.box("pSortBox")->currentIndex(), marker->peakSortOrder().isFreq() ? 1 : 0);
        QVERIFY(!f.edit("pPeakNdbEdit")->text().isEmpty());
    }
}

void TestFloatingStackedForm::fieldsReachTheirSlots_data()
{
    // Only the position in the table goes through QtTest's data. The function objects stay in the
    // table, so FieldCase need not be registered as a metatype.
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < fieldCases().size(); ++i)
        QTest::newRow(fieldCases()[i].name) << int(i);
}

void TestFloatingStackedForm::fieldsReachTheirSlots()
{
    QFETCH(int, row);
    const FieldCase &c = fieldCases()[size_t(row)];
    PagesFixture f;
    // An empty std::function throws when it is called, and most cases have nothing to prepare.
    if (c.prepare)
        c.prepare(f);
    // Without this check a case whose target is already the start value would pass even if the
    // field were connected to nothing.
    QVERIFY(!c.reached(f));
    c.act(f);
    QVERIFY(c.reached(f));
}

void TestFloatingStackedForm::peakBoxRunsEachOperation_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("peak search") << 0;
    QTest::newRow("to centre frequency") << 1;
    QTest::newRow("to reference level") << 2;
    QTest::newRow("to start frequency") << 3;
    QTest::newRow("to stop frequency") << 4;
    QTest::newRow("left peak") << 5;
    QTest::newRow("right peak") << 6;
    QTest::newRow("next peak") << 7;
    QTest::newRow("minimum") << 8;
    // One past the last of the nine items: the page has to ignore it.
    QTest::newRow("out of range") << 9;
}

// A curve on a -80 dBm floor with peaks of distinct heights left and right
// of the highest one and one deep dip, painted once so that the marker
// finds the plot points it searches.
void TestFloatingStackedForm::peakBoxRunsEachOperation()
{
    QFETCH(int, item);
    PagesFixture f;
    AnalyseMode *mode = f.mode();
    Frequency *frequency = mode->frequency();
    Ampt *ampt = mode->ampt();
    Trace *trace = mode->trace(0);
    const int points = trace->pointCount();
    // With enough points the tenths used below fall on separate positions, well apart from each
    // other.
    QVERIFY(points > 100);
    QVector<double> curve(points, -80.0);
    // With 1001 points, for example, the highest peak is at 300 and the dip at 900, while the
    // lower peaks are at 100, 500 and 700.
    const int highest = 3 * points / 10, dip = 9 * points / 10;
    curve[points / 10] = -30.0;
    curve[highest] = -10.0;
    curve[points / 2] = -25.0;
    curve[7 * points / 10] = -20.0;
    curve[dip] = -95.0;
    trace->setDisplayData(curve);
    mode->markerSelectSlot(0);
    Marker *marker = mode->currentMarker();
    QVERIFY(marker);
    // An off-screen target. The picture itself is not looked at; painting is done for its effect
    // on the trace.
    QImage image(1000, 500, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        trace->paint(&painter, &curve, image.rect(), ampt->refLevel().toDouble());
    }
    mode->markerPeakPeak();
    // A normal marker: the start and stop operations skip a delta marker.
    marker->setState(1);
    // n points have n - 1 gaps between them. The spacing is worked out before the operation and
    // serves as the tolerance afterwards.
    const double spacing =
        (frequency->stop().toDouble() - frequency->start().toDouble()) / (points - 1);
    // Reads the start frequency at each call, while the spacing stays fixed. It holds only as long
    // as the axis has not moved, which is why the operations that shift the axis are checked
    // against markerHz instead.
    auto frequencyOf = [&](int index) { return frequency->start().toDouble() + index * spacing; };
    auto near = [&](double hz, int index) {
        return std::fabs(hz - frequencyOf(index)) <= 2 * spacing;
    };
    QVERIFY2(near(marker->pointFrequency(), highest), "the marker starts on the highest peak");
    // Noted before the operation runs, since several of the operations change the very axis and
    // reference level they are checked against.
    const double markerHz = marker->pointFrequency();
    const double startBefore = frequency->start().toDouble();
    const double stopBefore = frequency->stop().toDouble();
    const double refBefore = ampt->refLevel().toDouble();

    // Created after the marker has been set up, so it counts only what the operation itself sends.
    QSignalSpy markerCommands(marker, &SpectrumBase::send);
    activate(f.box("mPeakBox"), item);

    switch (item) {
    case 0:
        QVERIFY(marker->peakSearchState().isOn());
        break;
    case 1:
        QVERIFY(std::fabs(frequency->center().toDouble() - markerHz) <= spacing);
        break;
    // The marker sits on the -10 dBm peak, so the reference level has to end up within 1 dB of
    // that.
    case 2:
        QVERIFY(std::fabs(ampt->refLevel().toDouble() - (-10.0)) < 1.0);
        break;
    // Only the start may move. The stop has to stay exactly where it was, and the stop case below
    // checks the reverse.
    case 3:
        QVERIFY(std::fabs(frequency->start().toDouble() - markerHz) <= spacing);
        QCOMPARE(frequency->stop().toDouble(), stopBefore);
        break;
    case 4:
        QVERIFY(std::fabs(frequency->stop().toDouble() - markerHz) <= spacing);
        QCOMPARE(frequency->start().toDouble(), startBefore);
        break;
    // Which peak the relative searches pick is the marker's business; the
    // page only has to run them: each reports the marker's position, and
    // none moves it the wrong way.
    case 5:
        QVERIFY(markerCommands.count() > 0);
        QVERIFY(marker->pointFrequency() <= markerHz);
        break;
    case 6:
        QVERIFY(markerCommands.count() > 0);
        QVERIFY(marker->pointFrequency() > markerHz);
        break;
    case 7:
        QVERIFY(markerCommands.count() > 0);
        QVERIFY(marker->pointFrequency() != markerHz);
        break;
    case 8:
        QVERIFY2(near(marker->pointFrequency(), dip), "minimum");
        break;
    // Item 9 has to leave everything alone: no command sent, and marker, search state, axis start
    // and reference level as before.
    default:
        QCOMPARE(markerCommands.count(), 0);
        QCOMPARE(marker->pointFrequency(), markerHz);
        QVERIFY(!marker->peakSearchState().isOn());
        QCOMPARE(frequency->start().toDouble(), startBefore);
        QCOMPARE(ampt->refLevel().toDouble(), refBefore);
        break;
    }
}

void TestFloatingStackedForm::languageChangeRetranslates()
{
    PagesFixture f;
    // Neither choice is item 0, so boxes that are refilled without restoring their current item
    // would show up at the end.
    f.box("mTypeBox")->setCurrentIndex(2);
    f.box("tmOp1Box")->setCurrentIndex(3);
    f.measure()->channelPowerSwitchSlot(true);
    QLabel *result = f.field<QLabel>("cPowerLabel");
    // Makes sure there is a text to lose; otherwise the check for an empty result after the
    // language change would prove nothing.
    QVERIFY(!result->text().isEmpty());

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt passes the language change on to the windows as posted events, so the event loop has to
    // run before the texts change. The wait ends as soon as the text fits; 60 s is only the upper
    // limit.
    QTRY_COMPARE_WITH_TIMEOUT(f.field<QLabel>("label_2")->text(), QStringLiteral("T:频标"), 60000);
    QCOMPARE(f.box("mTypeBox")->itemText(2), QStringLiteral("T:差值"));
    QCOMPARE(f.box("mPeakBox")->itemText(8), QStringLiteral("T:最小峰值"));
    QCOMPARE(f.field<QLabel>("label_38")->text(), QStringLiteral("T:三阶交调"));
    // Plain texts stay as they are.
    QCOMPARE(f.field<QLabel>("label_5")->text(), QStringLiteral("NdB"));
    QCOMPARE(f.field<QLabel>("label_21")->text(), QStringLiteral("Op1"));
    QCOMPARE(f.box("tmOp1Box")->itemText(3), QStringLiteral("4"));
    // Current items are kept; the result waits for the next refresh.
    QCOMPARE(f.box("mTypeBox")->currentIndex(), 2);
    QCOMPARE(f.box("tmOp1Box")->currentIndex(), 3);
    QVERIFY(result->text().isEmpty());
    // Removing the translator is a language change of its own, and the source text without the
    // mark has to come back. It also takes the local object out of the application before it goes
    // out of scope.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE_WITH_TIMEOUT(f.field<QLabel>("label_2")->text(), QStringLiteral("频标"), 60000);
}

void TestFloatingStackedForm::rendersEachPage()
{
    PagesFixture f;
    Measure *m = f.measure();
    m->channelPowerSwitchSlot(true);
    // Gives the result label a real number, so its text is checked at the width it has in use.
    f.measureChannelPower(-43.4);
    emit m->showObwSignal();
    emit m->traceMath()->showSignal();
    emit m->windowMeas()->showSignal();
    emit m->showSignal();
    f.mode()->markerSelectSlot(0);
    if (Marker *marker = f.mode()->currentMarker())
        emit marker->showMarker();
    // Declared after the fixture, so the style sheet is taken off again before the form is
    // destroyed.
    DarkStyle style;
    f.form->show();
    // Names a directory for saving the pictures, which has to exist already. When the variable is
    // not set the string is empty, and the pages are only checked.
    const QString shots = QString::fromLocal8Bit(qgetenv("SPECAN_SHOTS"));
    for (int page = 0; page < FloatingStackedForm::CaptionPage; ++page) {
        f.form->setCurrentPage(page);
        // Lets pending resize and layout events run, so the picture and the label positions belong
        // to the page just chosen.
        QCoreApplication::processEvents();
        const QImage image = render(f.form.get());
        QCOMPARE(image.height(), FloatingStackedForm::pageHeight(page));
        // Every label of the page lies inside the form.
        QWidget *current = f.form->findChild<QStackedWidget *>("stackedWidget")->currentWidget();
        for (QLabel *label : current->findChildren<QLabel *>()) {
            // A label's position is relative to its parent, which may be nested in the page, so it
            // is mapped to the form's coordinates before the two rectangles are compared.
            const QRect box(label->mapTo(f.form.get(), QPoint(0, 0)), label->size());
            QVERIFY2(
                f.form->rect().contains(box),
                qPrintable(QStringLiteral("page %1 cuts %2").arg(page).arg(label->objectName())));
        }
        if (!shots.isEmpty())
            image.save(shots + QStringLiteral("/floatingstackedform-page%1.png").arg(page));
    }
}

// The test class is declared in a source file and not in a header, so the meta-object code
// generated for it has to be included here, after the class.
QTEST_MAIN(TestFloatingStackedForm)
#include "tst_floatingstackedform.moc"
