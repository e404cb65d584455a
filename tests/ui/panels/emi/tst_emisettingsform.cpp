/*
 * Drives the EMI settings panel as a user would and compares its texts, lists and enabled states
 * with the model, and the commands the mode sends with the ones expected. The scene sets the
 * device limits, records both kinds of sending in one list and builds the panel last, so that a
 * test sees the whole path from a control through the model to the command. The other direction
 * runs from a group's showSignal to the controls and must send nothing back. Segment data belongs
 * to the scene and is lent to the provider, which has to let go of it before the scene ends.
 */
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "emi/emibw.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emisweep.h"
#include "emi/emitestseg.h"
#include "emi/emitestsegparam.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "support/cisprprojectfile.h"
#include "support/emidisplayfixture.h"
#include "support/panelactions.h"
#include "ui/panels/emi/emisettingsform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The EMI mode of a hub without instrument with the settings panel; every
// command the mode relays is written down.
struct EmisettingsformScene
{
    // The limits are static and outlive the scene, so they are set anew each time; a test that
    // changes them does not disturb the next one. The connections are made before the panel, so
    // commands sent while it is built are recorded too.
    EmisettingsformScene()
    {
        // The shipped receiver's RBW step factors; a project needs them.
        DeviceLimits::EMI_RBWSTEP_GREA = {1, 2, 4};
        // The command as the instrument reads it: a group's command names
        // its header by code.
        const auto record = [this](const Content &c) {
            // A code of 0 means that the text is already the complete command and is taken as it
            // stands.
            commands << (c.code ? scpiSetCommand(c.code, c.text.trimmed()) : c.text);
        };
        QObject::connect(mode(), &SpectrumBase::send, record);
        // The scope is dropped: synchronous and ordinary commands end up in the same list in the
        // order in which they are sent.
        QObject::connect(mode(), &SpectrumBase::sendSync,
                         [record](const Content &c, SyncScope) { record(c); });
        panel = std::make_unique<EMISettingsForm>();
    }
    ~EmisettingsformScene()
    {
        // The panel goes first, while the mode and the segments it shows still exist. Then the
        // provider's pointers are cleared, since the segments are a member of this scene and the
        // pointer would dangle after it.
        panel.reset();
        provider()->setStandard(nullptr);
        provider()->setSegments(nullptr);
    }

    EMIMode *mode() const { return fixture.mode(); }
    EMITestStandardProvider *provider() const { return mode()->standardProvider(); }
    EMIScanConfig *scan() const { return mode()->emiMeasure()->scanConfig(); }

    // `count` segments of 10 MHz from 30 MHz, the first current.
    void loadSegments(int count)
    {
        // The segments join without a gap: number 0 runs from 30 to 40 MHz, number 3 from 60 to 70
        // MHz. They are appended, so a second call would add to the first.
        for (int i = 0; i < count; ++i) {
            EMITestSEGParam segment;
            segment.start = FreqVariant(30e6 + i * 10e6, FreqVariant::Hz);
            segment.stop = FreqVariant(40e6 + i * 10e6, FreqVariant::Hz);
            segment.rbw = FreqVariant(120e3, FreqVariant::Hz);
            segments.segments().append(segment);
        }
        // The provider is given the address of the scene's own member, which is why the destructor
        // takes it back.
        provider()->setSegments(&segments);
        // Sections count from 0 in the model, while the selectors show them from 1.
        provider()->setCurrentSection(0);
    }

    // Announces the four groups in turn without changing them. The slots run inside emit, so the
    // panel has been refreshed when this returns.
    void refreshAll() const
    {
        emit mode()->emiFreq()->showSignal();
        emit mode()->ampt()->showSignal();
        emit mode()->emiBw()->showSignal();
        emit mode()->emiSweep()->showSignal();
    }

    template <class T> T *widget(const char *name) const
    {
        // Finds a child by type and object name together; a wrong name or type gives null.
        return panel->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) const
    {
        // The types are tried in turn, so a test can name a control without knowing what kind it
        // is.
        if (auto *edit = widget<LineEdit>(name))
            return edit->text();
        if (auto *box = widget<QComboBox>(name))
            return box->currentText();
        if (auto *button = widget<QAbstractButton>(name))
            return button->text();
        // An unknown control gives a text that no expectation matches, and the failed comparison
        // shows what was wrong.
        return QStringLiteral("<missing>");
    }
    QStringList items(const char *name) const
    {
        QStringList texts;
        auto *box = widget<QComboBox>(name);
        // A missing box ends the loop at once, so it reads the same as a box without entries.
        for (int i = 0; box && i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    EmiDisplayFixture fixture;
    EMITestSEG segments;
    // Held by pointer so that it can be built after the recording is connected and destroyed
    // before the provider is cleared.
    std::unique_ptr<EMISettingsForm> panel;
    QStringList commands;
};

} // namespace

// The tests do not share a scene, so each starts with an empty command list and without segments
// until it loads some.
class TestEMISettingsForm : public QObject
{
    Q_OBJECT

private slots:
    void textsBeforeAnyRefresh_data();
    void textsBeforeAnyRefresh();
    void pagesAndUnitLists();
    void standardNameWithoutSuffix_data();
    void standardNameWithoutSuffix();
    void noStandardKeepsTheButtonText();
    void rbwStepWithOneDecimal_data();
    void rbwStepWithOneDecimal();
    void unitKeyOutsideTheBoxKeepsIt();
    void scanCountOnlyForASingleScan();
    void segmentSelectorsAfterManyRefreshes();
    void loadedStandardFillsBothSelectors();
    void refreshKeepsTheTypedText();
    void wiring_data();
    void wiring();
    void refreshSendsNothing();
    void languageChangeKeepsValues();
};

void TestEMISettingsForm::textsBeforeAnyRefresh_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    // The centre lies half way between the next two rows: (1 + 2) / 2 = 1.5 GHz.
    QTest::newRow("centre") << "centerLineEdit"
                            << "1.500000 GHz";
    QTest::newRow("start") << "startLineEdit"
                           << "1.000000 GHz";
    QTest::newRow("stop") << "stopLineEdit"
                          << "2.000000 GHz";
    QTest::newRow("step") << "stepLineEdit"
                          << "20.000000 MHz";
    QTest::newRow("scan RBW") << "bwSweepRbwEdit"
                              << "200.000000 kHz";
    QTest::newRow("meter dwell") << "meterDwellTimeEdit"
                                 << "10.0 ms";
    // The dashes stand for a project that has not been loaded.
    QTest::newRow("CISPR button") << "cisprBtn"
                                  << "--";
    QTest::newRow("meter frequency") << "meterFreqEdit"
                                     << "";
    QTest::newRow("reference level") << "refLineEdit"
                                     << "-10";
    QTest::newRow("reference unit") << "refBox"
                                    << "dBm";
    QTest::newRow("scan mode") << "sweepModeBox"
                               << "连续";
}

// The panel is built with the mode present, but no group has refreshed.
void TestEMISettingsForm::textsBeforeAnyRefresh()
{
    QFETCH(QString, control);
    QFETCH(QString, expected);
    EmisettingsformScene s;
    QCOMPARE(s.text(qPrintable(control)), expected);
    // Without segments the selectors have nothing to offer, so they stay empty rather than hold a
    // placeholder.
    QVERIFY(s.items("bwSelectBandBox").isEmpty());
    QVERIFY(s.items("sweepSelectBandBox").isEmpty());
}

void TestEMISettingsForm::pagesAndUnitLists()
{
    EmisettingsformScene s;
    const QList<Button *> headers = s.panel->findChildren<Button *>();
    QStringList titles;
    for (Button *header : headers)
        titles << header->text();
    // The order matters below: the header at index 1 is the amplitude page's.
    QCOMPARE(titles, (QStringList{"频率", "幅度", "带宽", "扫描", "计量", "扫宽"}));
    // A header folds its own page only.
    auto *amplitude = s.widget<QWidget>("amplitudeWidget");
    // isVisible() is false for every child of a window that is not shown, so the folding can be
    // seen only after this.
    s.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.panel.get()));
    QVERIFY(amplitude->isVisible());
    // The header acts on the press alone; no release follows.
    QTest::mousePress(headers.at(1), Qt::LeftButton);
    QVERIFY(!amplitude->isVisible());
    QVERIFY(s.widget<QWidget>("frequencyWidget")->isVisible());

    // The order gives each unit its index: the keypad's "100" with unit 2 is 100 MHz.
    const QStringList frequency{"Hz", "kHz", "MHz", "GHz"};
    const QStringList time{"ns", "us", "ms", "s"};
    for (const char *name :
         {"meterFreqEdit", "centerLineEdit", "startLineEdit", "stopLineEdit", "stepLineEdit",
          "offsetLineEdit", "bwSweepRbwEdit", "bwMeterRbwEdit", "spanEdit"})
        QCOMPARE(s.widget<LineEdit>(name)->unitNames(), frequency);
    for (const char *name : {"sweepDwellTimeEdit", "meterDwellTimeEdit"})
        QCOMPARE(s.widget<LineEdit>(name)->unitNames(), time);
    // These take plain numbers or levels and must not offer unit names. The control's name is the
    // message, since a failure in the loop would not tell which one it was.
    for (const char *name : {"refLineEdit", "divLineEdit", "attenLineEdit", "amptOffsetLineEdit",
                             "sweepCountEdit", "sweepRbwStepEdit"})
        QVERIFY2(s.widget<LineEdit>(name)->unitNames().isEmpty(), name);
}

// The suffix is taken out wherever it occurs, so A.prj_B.prj becomes A_B, and the match minds the
// case, so Test.PRJ stays whole.
void TestEMISettingsForm::standardNameWithoutSuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");

    QTest::newRow("at the end") << "CISPR22.prj"
                                << "CISPR22";
    QTest::newRow("in the middle") << "A.prj_B.prj"
                                   << "A_B";
    QTest::newRow("upper case kept") << "Test.PRJ"
                                     << "Test.PRJ";
}

void TestEMISettingsForm::standardNameWithoutSuffix()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString path = writeCisprProject(dir.path(), fileName, fourCisprSegments());
    QVERIFY(!path.isEmpty());
    EmisettingsformScene s;
    QVERIFY(s.mode()->emiMeasure()->loadStandard(path));
    // The button sits among the controls that the frequency group refreshes, so that group's
    // signal brings the name to it.
    emit s.mode()->emiFreq()->showSignal();
    auto *button = s.widget<QPushButton>("cisprBtn");
    QCOMPARE(button->text(), shown);
    QCOMPARE(button->toolTip(), shown);
}

void TestEMISettingsForm::noStandardKeepsTheButtonText()
{
    EmisettingsformScene s;
    // The refresh finds no standard and must leave the text alone instead of emptying it.
    s.refreshAll();
    QCOMPARE(s.text("cisprBtn"), QString("--"));
}

// One decimal is shown even for whole factors, 3 as 3.0.
void TestEMISettingsForm::rbwStepWithOneDecimal_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("shown");

    QTest::newRow("1.5") << 1.5 << "1.5";
    QTest::newRow("3") << 3.0 << "3.0";
    QTest::newRow("0.1") << 0.1 << "0.1";
}

void TestEMISettingsForm::rbwStepWithOneDecimal()
{
    QFETCH(double, factor);
    QFETCH(QString, shown);
    EmisettingsformScene s;
    // Replaces the list the scene has just set, so it has to come after the scene; 0.1, 1.5 and 3
    // are not among the scene's 1, 2 and 4.
    DeviceLimits::EMI_RBWSTEP_GREA = {0.1, 1, 1.5, 3};
    s.mode()->emiSweep()->setRbwStep(factor);
    emit s.mode()->emiSweep()->showSignal();
    QCOMPARE(s.text("sweepRbwStepEdit"), shown);
}

void TestEMISettingsForm::unitKeyOutsideTheBoxKeepsIt()
{
    EmisettingsformScene s;
    // No refresh is emitted in this test: setting the unit must by itself bring the box along.
    s.mode()->ampt()->setUnitIndex(AmptVariant::DbuV);
    QCOMPARE(s.text("refBox"), QString("dBμV"));
    s.mode()->ampt()->setUnitIndex(AmptVariant::DbmHz);
    QCOMPARE(s.widget<QComboBox>("refBox")->currentIndex(), 4);
    s.mode()->ampt()->setUnitIndex(AmptVariant::Volt);
    QCOMPARE(s.widget<QComboBox>("refBox")->currentIndex(), 6);
}

void TestEMISettingsForm::scanCountOnlyForASingleScan()
{
    EmisettingsformScene s;
    auto *count = s.widget<LineEdit>("sweepCountEdit");
    // Choosing by text goes through the panel's own wiring, so the model must have changed before
    // the field is looked at.
    actOnPanel(s.panel.get(), "sweepModeBox", Choose, "单次", 0);
    QVERIFY(s.mode()->emiSweep()->scanMode().isSingle());
    QVERIFY(count->isEnabled());
    QCOMPARE(count->text(), QString::number(s.mode()->emiSweep()->singleCount()));
    // Back to continuous, where a count has no meaning and the field is locked; the third choice
    // below shows that the lock opens again.
    actOnPanel(s.panel.get(), "sweepModeBox", Choose, "连续", 0);
    QVERIFY(!s.mode()->emiSweep()->scanMode().isSingle());
    QVERIFY(!count->isEnabled());
    QCOMPARE(s.text("sweepModeBox"), QString("连续"));
    actOnPanel(s.panel.get(), "sweepModeBox", Choose, "单次", 0);
    QVERIFY(count->isEnabled());
}

void TestEMISettingsForm::segmentSelectorsAfterManyRefreshes()
{
    EmisettingsformScene s;
    s.loadSegments(4);
    // A refresh that added entries without clearing the box would leave 20 of them after five
    // rounds instead of 4.
    for (int i = 0; i < 5; ++i)
        s.refreshAll();
    const QStringList numbers{"1", "2", "3", "4"};
    QCOMPARE(s.items("bwSelectBandBox"), numbers);
    QCOMPARE(s.items("sweepSelectBandBox"), numbers);
    // Section 3 is the fourth segment, so both selectors must show 4.
    s.scan()->setCurrentSection(3);
    s.refreshAll();
    QCOMPARE(s.items("bwSelectBandBox"), numbers);
    QCOMPARE(s.text("bwSelectBandBox"), QString("4"));
    QCOMPARE(s.text("sweepSelectBandBox"), QString("4"));
}

// The measurement announces the new standard and the current segment: the
// pages that show the current segment follow.
void TestEMISettingsForm::loadedStandardFillsBothSelectors()
{
    QTemporaryDir dir;
    const QString path = writeCisprProject(dir.path(), "Four.prj", fourCisprSegments());
    EmisettingsformScene s;
    // No refresh is emitted by hand here or after the selection below, so the panel depends on the
    // signals of the model itself.
    QVERIFY(s.mode()->emiMeasure()->loadStandard(path));
    const QStringList numbers{"1", "2", "3", "4"};
    QCOMPARE(s.items("bwSelectBandBox"), numbers);
    QCOMPARE(s.items("sweepSelectBandBox"), numbers);
    QCOMPARE(s.text("sweepSelectBandBox"), QString("1"));
    s.scan()->selectSectionSlot(3);
    QCOMPARE(s.text("bwSelectBandBox"), QString("4"));
    QCOMPARE(s.text("sweepSelectBandBox"), QString("4"));
    // The fourth segment's RBW step.
    QCOMPARE(s.text("sweepRbwStepEdit"), QString("4.0"));
}

void TestEMISettingsForm::refreshKeepsTheTypedText()
{
    EmisettingsformScene s;
    s.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.panel.get()));
    auto *centre = s.widget<LineEdit>("centerLineEdit");
    // The click gives the field the focus, which is what marks it as being edited; the window has
    // to be exposed for that.
    QTest::mouseClick(centre, Qt::LeftButton);
    // Selected text is replaced by the first key, so the field holds 123 and not the old frequency
    // with digits added.
    centre->selectAll();
    QTest::keyClicks(centre, "123");
    s.refreshAll();
    QCOMPARE(centre->text(), QString("123"));
    // The other fields take the refresh.
    QCOMPARE(s.text("stopLineEdit"), s.mode()->emiFreq()->stopWithOffset().toString(true, 0));
}

// Each row: the control, what the user does, the text or argument, and a
// piece of the commands that reach the instrument.
void TestEMISettingsForm::wiring_data()
{
    // The argument is the unit's index where the text has no unit of its own: "100" with 2 is 100
    // MHz and must be sent as 100000000. The action travels as an int, a type the data table
    // already knows.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("expected");

    QTest::newRow("meter frequency")
        << "meterFreqEdit" << int(Keypad) << "100 MHz" << 0 << "METer 100000000";
    // The space before the number keeps it from matching the tail of a longer one: 1500000000 does
    // not contain it.
    QTest::newRow("centre") << "centerLineEdit" << int(Typed) << "500 MHz" << 0 << " 500000000";
    QTest::newRow("start") << "startLineEdit" << int(Keypad) << "100" << 2 << " 100000000";
    QTest::newRow("stop") << "stopLineEdit" << int(Keypad) << "600 MHz" << 0 << " 600000000";
    QTest::newRow("step") << "stepLineEdit" << int(Keypad) << "1 MHz" << 0 << "STEP";
    QTest::newRow("offset") << "offsetLineEdit" << int(Keypad) << "1 kHz" << 0 << "OFFSET";
    QTest::newRow("span") << "spanEdit" << int(Keypad) << "200 MHz" << 0 << " 200000000";
    QTest::newRow("auto step") << "stepCheck" << int(Click) << "" << 0 << "AUTO";
    QTest::newRow("reference") << "freqRefBox" << int(Choose) << "外部" << 0 << "REFerence 0";
    QTest::newRow("reference level") << "refLineEdit" << int(Typed) << "90" << 0 << " 90.00 dBuV";
    QTest::newRow("scale") << "divLineEdit" << int(Keypad) << "5" << 0 << "PDIV";
    QTest::newRow("attenuation") << "attenLineEdit" << int(Keypad) << "20" << 0 << " 20 dB";
    QTest::newRow("level offset") << "amptOffsetLineEdit" << int(Keypad) << "3" << 0 << "OFFSET";
    QTest::newRow("unit") << "refBox" << int(Choose) << "dBμV" << 0 << "UNIT";
    QTest::newRow("linear") << "amptScaleBox" << int(Choose) << "线性" << 0 << "SPACING";
    QTest::newRow("preamplifier on")
        << "preampBox" << int(Choose) << "打开" << 0 << "GAIN:STATe:AUTO 1";
    // The expected text is no command but a mark for the test, which then looks at the model
    // instead of the commands.
    QTest::newRow("auto attenuation")
        << "autoAttenCheck" << int(Click) << "" << 0 << "auto attenuation";
    QTest::newRow("scan RBW") << "bwSweepRbwEdit" << int(Keypad) << "9 kHz" << 0 << " 9000";
    QTest::newRow("meter RBW") << "bwMeterRbwEdit" << int(Keypad) << "9 kHz" << 0 << "BANDWIDTH";
    // Also a mark, not a command: the entry "3" is the section with index 2.
    QTest::newRow("scan segment (bandwidth page)")
        << "bwSelectBandBox" << int(Choose) << "3" << 0 << "segment 2";
    QTest::newRow("scan segment (scan page)")
        << "sweepSelectBandBox" << int(Choose) << "3" << 0 << "segment 2";
    QTest::newRow("single scan") << "sweepModeBox" << int(Choose) << "单次" << 0 << "SCAN";
    QTest::newRow("scan count") << "sweepCountEdit" << int(Keypad) << "3" << 0 << "COUNT";
    QTest::newRow("RBW step") << "sweepRbwStepEdit" << int(Keypad) << "2" << 0 << "STEP";
    QTest::newRow("dwell time") << "sweepDwellTimeEdit" << int(Keypad) << "20 ms" << 0 << "DWEL";
    QTest::newRow("meter dwell time")
        << "meterDwellTimeEdit" << int(Keypad) << "20 ms" << 0 << "DWEL";
    QTest::newRow("meter single") << "meterSingleBtn" << int(Click) << "" << 0 << "METER";
    QTest::newRow("meter continuous") << "meterContBtn" << int(Click) << "" << 0 << "METER";
}

void TestEMISettingsForm::wiring()
{
    QFETCH(QString, control);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(QString, expected);

    EmisettingsformScene s;
    s.loadSegments(4);
    s.refreshAll();
    // Cleared after the preparation, so that what loading and refreshing may have sent cannot
    // satisfy the expectation.
    s.commands.clear();
    // The count's field is locked during a continuous scan, so the scan is switched to single
    // before the user acts.
    if (control == QLatin1String("sweepCountEdit"))
        s.mode()->emiSweep()->scanSwitchSlot(true);
    const bool autoBefore = s.mode()->ampt()->attenuationAuto().isAuto();
    actOnPanel(s.panel.get(), control, action, text, argument);
    // A failed check inside actOnPanel returns from that function alone; without this the test
    // would go on and report a second, misleading failure.
    if (QTest::currentTestFailed())
        return;
    // The click flipped the box the refresh had set: the model follows it.
    if (expected == QLatin1String("auto attenuation")) {
        QCOMPARE(s.mode()->ampt()->attenuationAuto().isAuto(),
                 s.widget<QCheckBox>("autoAttenCheck")->isChecked());
        // Box and model could agree without anything having happened, so the state must also
        // differ from the one before the click.
        QVERIFY(s.mode()->ampt()->attenuationAuto().isAuto() != autoBefore);
        return;
    }
    if (expected.startsWith(QLatin1String("segment "))) {
        // Dropping the 8 characters of "segment " leaves the number: "segment 2" gives 2.
        QCOMPARE(s.scan()->currentSection(), expected.mid(8).toInt());
        return;
    }
    // The separator keeps neighbouring commands apart, so a match cannot run from the end of one
    // into the next, and it makes the failure message readable.
    const QString seen = s.commands.join(QLatin1Char('|'));
    // Case is ignored because command headers mix it: METER in a row also matches METer.
    QVERIFY2(seen.contains(expected, Qt::CaseInsensitive), qPrintable(seen));
}

// A refresh sets current items and check states only: nothing goes back.
void TestEMISettingsForm::refreshSendsNothing()
{
    EmisettingsformScene s;
    s.loadSegments(4);
    s.mode()->ampt()->setUnitIndex(AmptVariant::DbuV);
    // Changing the unit may send commands of its own; from here on the list holds what the refresh
    // alone causes.
    s.commands.clear();
    s.refreshAll();
    QVERIFY2(s.commands.isEmpty(), qPrintable(s.commands.join('|')));
}

void TestEMISettingsForm::languageChangeKeepsValues()
{
    EmisettingsformScene s;
    s.loadSegments(4);
    // The third segment and the single scan differ from what the panel starts with, so a language
    // change that refilled the boxes and fell back to the first entry would show.
    s.scan()->setCurrentSection(2);
    s.mode()->emiSweep()->scanSwitchSlot(true);
    s.refreshAll();
    const QString centre = s.text("centerLineEdit");
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and does not take the event over, so it can live on the stack and
    // the panel has handled it when the call returns.
    QCoreApplication::sendEvent(s.panel.get(), &change);
    QCOMPARE(s.text("centerLineEdit"), centre);
    QCOMPARE(s.text("sweepModeBox"), QString("单次"));
    QCOMPARE(s.text("bwSelectBandBox"), QString("3"));
    // Setting the texts anew must not add the segments a second time.
    QCOMPARE(s.items("bwSelectBandBox").size(), 4);
    QCOMPARE(s.text("cisprBtn"), QString("--"));
    // The fixed texts are set again as well, and the first header still belongs to the frequency
    // page.
    QCOMPARE(s.widget<QLabel>("label_5")->text(), QString("中心频率"));
    QCOMPARE(s.panel->findChildren<Button *>().value(0)->text(), QString("频率"));
}

// The class with Q_OBJECT stands in this source file, so the include of its moc output has to
// follow it.
QTEST_MAIN(TestEMISettingsForm)
#include "tst_emisettingsform.moc"
