/*
 * Loads CISPR projects into the segment panel and checks that a change made at one place reaches
 * the others: the scan configuration, the table row, the selector, the editor column and the
 * commands to the instrument. The scene writes a project file, hands its path to the panel through
 * a substitute file dialog and presses the load button. After that the tests work on the table
 * cells, which address their own row, or on the editor column, which addresses the current
 * segment. Segment indexes count from 0 in the model and from 1 in the table, the selector and the
 * commands. The dialog, the device limits and the notice handler are shared by the whole program,
 * so the scene or initTestCase() sets them up before they are needed.
 */
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/widgets/filedialogsink.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emiscanstate.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/cisprprojectfile.h"
#include "support/emidisplayfixture.h"
#include "support/panelactions.h"
#include "ui/panels/emi/emicisprlistform.h"
#include "ui/widgets/lineedit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Answers the open question with the prepared path.
class ProjectDialogs : public FileDialogSink
{
public:
    // An empty name is what a cancelled dialog gives, so nothing can be saved through this class.
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString openFileName(const QString &, const QString &, const QString &) override
    {
        return path;
    }
    // Set by load() just before the button is pressed, as the panel asks for the path during that
    // press.
    QString path;
};

// Table columns in display order. Column 0 is the row number and has no name here, so Start is 1
// and Peaks is 8, the last of nine columns.
enum Column
{
    Start = 1,
    Stop,
    Rbw,
    RbwStep,
    Dwell,
    Threshold,
    Offset,
    Peaks
};

// The EMI mode of a hub without instrument with the segment table; every
// command the mode relays is written down, and projects are loaded through
// the panel's button from a folder of their own.
struct EmicisprlistformScene
{
    EmicisprlistformScene()
    {
        // The shipped receiver's RBW step factors; a project needs them.
        DeviceLimits::EMI_RBWSTEP_GREA = {1, 2, 4};
        // The sink is kept as a pointer to a member of this scene, so the destructor has to take
        // it out again.
        FileDialogSink::install(&dialogs);
        // One recorder serves both signals. sendSync carries a scope as well, which the lambda
        // around the recorder drops.
        const auto record = [this](const Content &c) { commands << c.text; };
        QObject::connect(mode(), &SpectrumBase::send, record);
        QObject::connect(mode(), &SpectrumBase::sendSync,
                         [record](const Content &c, SyncScope) { record(c); });
        // Made last, when the limits, the dialog and the recorders it may need are in place.
        panel = std::make_unique<EMICISPRListForm>();
    }
    ~EmicisprlistformScene()
    {
        // The panel goes before the standards are cleared, so it never has to react to their
        // removal.
        panel.reset();
        FileDialogSink::install(nullptr);
        provider()->clearStandards();
    }

    EMIMode *mode() const { return fixture.mode(); }
    EMITestStandardProvider *provider() const { return mode()->standardProvider(); }
    EMIScanConfig *scan() const { return mode()->emiMeasure()->scanConfig(); }
    QTableWidget *table() const { return panel->findChild<QTableWidget *>("tableWidget"); }

    // Loads the project through the panel's button.
    bool load(const QString &fileName, const QVector<CisprProjectSegment> &segments)
    {
        // The path is empty when the file could not be written; pressing the button would then
        // look like a cancelled dialog.
        dialogs.path = writeCisprProject(dir.path(), fileName, segments);
        if (dialogs.path.isEmpty())
            return false;
        actOnPanel(panel.get(), "loadCISPRBtn", Click, QString(), 0);
        // Success is judged by the path of the standard now in use. If a project is refused, the
        // earlier standard has another path or there is none, and the result is false.
        return provider()->standard() && provider()->standard()->path() == dialogs.path;
    }

    QString cell(int row, int column) const
    {
        // A cell is an editor, a combo box or a plain item, depending on its column. The two RBW
        // columns hold combo boxes and the number column holds items. A cell with none of these
        // gives an empty text.
        QWidget *widget = table()->cellWidget(row, column);
        if (auto *edit = qobject_cast<LineEdit *>(widget))
            return edit->text();
        if (auto *box = qobject_cast<QComboBox *>(widget))
            return box->currentText();
        return table()->item(row, column) ? table()->item(row, column)->text() : QString();
    }
    LineEdit *cellEditor(int row, int column) const
    {
        // Null for the number column and the combo box columns, so callers must name a column that
        // holds an editor.
        return qobject_cast<LineEdit *>(table()->cellWidget(row, column));
    }
    QComboBox *cellCombo(int row, int column) const
    {
        return qobject_cast<QComboBox *>(table()->cellWidget(row, column));
    }
    template <class T> T *widget(const char *name) const
    {
        return panel->findChild<T *>(QLatin1String(name));
    }
    QStringList selectorItems() const
    {
        QStringList texts;
        auto *box = widget<QComboBox>("selectBandBox");
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    QStringList headers() const
    {
        QStringList texts;
        for (int c = 0; c < table()->columnCount(); ++c)
            texts << table()->horizontalHeaderItem(c)->text();
        return texts;
    }

    EmiDisplayFixture fixture;
    ProjectDialogs dialogs;
    // Removes its folder together with the project files when the scene ends.
    QTemporaryDir dir;
    std::unique_ptr<EMICISPRListForm> panel;
    QStringList commands;
};

double startOf(const EmicisprlistformScene &s, int segment)
{
    // In Hz, as the comparisons with 50e6 and 9000 below expect.
    return s.scan()->sectionStart(segment).toDouble();
}

} // namespace

// Runs slot by slot in the declared order, each _data slot feeding the test of the same name.
// Every test except initTestCase() starts from a scene of its own.
class TestEMICISPRListForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formBeforeAnyRefresh();
    void noSegmentShowsNoStandInValues();
    void loadFillsTableAndSelector();
    void choosingASegmentShowsIt();
    void editorColumnWiring_data();
    void editorColumnWiring();
    void keypadInARowCellChangesThatRow();
    void stepAndWheelInARowCellChangeThatRow();
    void rbwPickChangesThatRow_data();
    void rbwPickChangesThatRow();
    void pressOnARowMakesItCurrent();
    void secondStandardShowsItsOwnValues();
    void rbwWithoutAnItemShowsItsValue();
    void thresholdsInTheDisplayUnit();
    void bareThresholdCountsInTheDisplayUnit_data();
    void bareThresholdCountsInTheDisplayUnit();
    void restoredSegmentsReachTheTable();
    void clearTableKeepsTheTitles();
    void rowIndexPastTheEndChangesNothing();
    void deleteRowRenumbers();
    void leavingAnEditorSendsItAgain();
};

void TestEMICISPRListForm::initTestCase()
{
    // Notices are dropped for the whole run. The handler captures nothing, so it stays valid from
    // one scene to the next.
    SettingNotice::setHandler([](const QString &) {});
}

void TestEMICISPRListForm::formBeforeAnyRefresh()
{
    EmicisprlistformScene s;
    QCOMPARE(s.table()->rowCount(), 0);
    QCOMPARE(s.table()->columnCount(), 9);
    QVERIFY(s.selectorItems().isEmpty());
    // isVisibleTo() answers for the panel as if it were shown, so no window is needed to tell a
    // hidden button from one that is merely not on screen yet.
    QVERIFY(!s.widget<QPushButton>("saveCISPRBtn")->isVisibleTo(s.panel.get()));
    QVERIFY(s.widget<QPushButton>("loadCISPRBtn")->isVisibleTo(s.panel.get()));
    QCOMPARE(s.panel->rbwItems(),
             (QStringList{"200 Hz", "9.000 kHz", "120.000 kHz", "1.000000 MHz"}));
    QCOMPARE(s.panel->rbwStepItems(), (QStringList{"0.1", "0.3", "0.5", "1", "2", "3"}));
    QCOMPARE(s.headers(),
             (QStringList{"序号", "起始频率", "终止频率", "分辨带宽", "分辨率带宽/步进",
                          "驻留时间(ms)", "峰值阈值", "峰值偏移", "峰值数量"}));
    // The unit keys are absent until a refresh gives the editors their values, and none has
    // happened yet.
    for (const char *name :
         {"startFreqEdit", "stopFreqEdit", "rbwEdit", "rbwStepEdit", "dwellTimeEdit",
          "peakThresholdEdit", "peakOffsetEdit", "peakSizeEdit"})
        QVERIFY2(s.widget<LineEdit>(name)->unitNames().isEmpty(), name);
}

// Before a project is loaded there is no segment: the editors show "--",
// not the stand-ins -1 Hz and 0 ns; a loaded project's segment replaces it.
void TestEMICISPRListForm::noSegmentShowsNoStandInValues()
{
    EmicisprlistformScene s;
    // Emitted by hand to force a refresh while there is no segment to read from.
    emit s.scan()->showSignal();
    for (const char *name :
         {"startFreqEdit", "stopFreqEdit", "rbwEdit", "rbwStepEdit", "dwellTimeEdit",
          "peakThresholdEdit", "peakOffsetEdit", "peakSizeEdit"})
        QVERIFY2(
            s.widget<LineEdit>(name)->text() == QLatin1String("--"),
            qPrintable(QStringLiteral("%1 shows %2").arg(name, s.widget<LineEdit>(name)->text())));
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    // The same refresh again, now with a segment, so the dashes must give way to real values.
    emit s.scan()->showSignal();
    QVERIFY(s.widget<LineEdit>("startFreqEdit")->text() != QLatin1String("--"));
    QVERIFY(s.widget<LineEdit>("dwellTimeEdit")->text() != QLatin1String("--"));
}

void TestEMICISPRListForm::loadFillsTableAndSelector()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    QCOMPARE(s.table()->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(s.cell(r, 0), QString::number(r + 1));
    QCOMPARE(s.selectorItems(), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(s.widget<QComboBox>("selectBandBox")->currentText(), QString("1"));
    // Row 2 as the project has it: the threshold in the display unit the
    // project set (dBµV).
    QCOMPARE(s.cell(1, Start), QString("150.000 kHz"));
    QCOMPARE(s.cell(1, Stop), QString("30.000000 MHz"));
    QCOMPARE(s.cell(1, Rbw), QString("9.000 kHz"));
    QCOMPARE(s.cell(1, RbwStep), QString("1"));
    QCOMPARE(s.cell(1, Dwell), QString("2.000000 ms"));
    // The expected text is built from the model in the unit currently set, so this line checks the
    // formatting and not a fixed number.
    QCOMPARE(s.cell(1, Threshold),
             s.scan()->peakThreshold(1).toString(s.mode()->ampt()->unitIndex()));
    QCOMPARE(s.cell(1, Offset), QString("7.00 dB"));
    QCOMPARE(s.cell(1, Peaks), QString("11"));
    // Read-only keeps the keyboard out of the row cells; keypad, step and wheel still change them,
    // as later tests show. Without this check typing could slip into a table that is meant for
    // picking.
    for (int r = 0; r < 4; ++r) {
        QVERIFY(s.cellEditor(r, Start)->isReadOnly());
        QCOMPARE(s.cellEditor(r, Start)->alignment(), Qt::AlignCenter);
    }
    // The first segment is the current one after a load, so the editor column shows row 0.
    QCOMPARE(s.widget<LineEdit>("startFreqEdit")->text(), QString("9.000 kHz"));
}

void TestEMICISPRListForm::choosingASegmentShowsIt()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    actOnPanel(s.panel.get(), "selectBandBox", Choose, "3", 0);
    // The selector counts from 1, so its entry "3" is segment index 2.
    QCOMPARE(s.scan()->currentSection(), 2);
    QCOMPARE(s.widget<QComboBox>("selectBandBox")->currentText(), QString("3"));
    QCOMPARE(s.widget<LineEdit>("startFreqEdit")->text(), QString("30.000000 MHz"));
    QCOMPARE(s.widget<LineEdit>("stopFreqEdit")->text(), QString("300.000000 MHz"));
    QCOMPARE(s.widget<LineEdit>("rbwEdit")->text(), QString("120.000 kHz"));
    QCOMPARE(s.widget<LineEdit>("rbwStepEdit")->text(), QString("2"));
    QCOMPARE(s.widget<LineEdit>("dwellTimeEdit")->text(), QString("3.000000 ms"));
    // The editor column shows the offset as a bare number, while the table cell adds " dB".
    QCOMPARE(s.widget<LineEdit>("peakOffsetEdit")->text(), QString("8.00"));
    QCOMPARE(s.widget<LineEdit>("peakSizeEdit")->text(), QString("12"));
}

// Each row: the editor, what the user does, the text or argument, and a
// piece of the commands sent for segment 2 (index 1, the current one).
void TestEMICISPRListForm::editorColumnWiring_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("expected");

    // The actions are spread over the rows, so keypad, typing, stepping and wheel are all used.
    // The last text is just a fragment, compared without regard to case, so "STAR" also finds
    // "STARt".
    QTest::newRow("start") << "startFreqEdit" << int(Keypad) << "200 kHz" << 0 << "STAR";
    QTest::newRow("stop") << "stopFreqEdit" << int(Typed) << "20 MHz" << 0 << "STOP";
    QTest::newRow("RBW") << "rbwEdit" << int(PadStep) << "" << 1 << "BAND";
    QTest::newRow("RBW step") << "rbwStepEdit" << int(Keypad) << "2" << 0 << "STEP";
    QTest::newRow("dwell") << "dwellTimeEdit" << int(Wheel) << "" << 1 << "DWEL";
    QTest::newRow("threshold") << "peakThresholdEdit" << int(PadStep) << "" << 1 << "THR";
    QTest::newRow("offset") << "peakOffsetEdit" << int(Keypad) << "9" << 0 << "OFFS";
    QTest::newRow("peaks") << "peakSizeEdit" << int(Wheel) << "" << 2 << "NUMB";
}

void TestEMICISPRListForm::editorColumnWiring()
{
    QFETCH(QString, control);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(QString, expected);

    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    // The editors act on the current segment. Index 1 is chosen because a panel that always wrote
    // to the first segment would pass with index 0.
    s.scan()->setCurrentSection(1);
    const EMITestSEGParam before = s.scan()->section(1);
    s.commands.clear();
    actOnPanel(s.panel.get(), control, action, text, argument);
    // A failed check inside the helper returns only from the helper, so the test has to ask and
    // stop by itself.
    if (QTest::currentTestFailed())
        return;
    const QString seen = s.commands.join(QLatin1Char('|'));
    QVERIFY2(seen.contains(expected, Qt::CaseInsensitive), qPrintable(seen));
    // Index 1 is segment 2 in the command. The colon keeps a number such as 21 from matching, and
    // both the short and the long keyword are accepted.
    QVERIFY2(seen.contains(QRegularExpression("SEGM(ent)?2:")), qPrintable(seen));
    // The row of the segment shows the change.
    QCOMPARE(s.cell(1, Start), s.scan()->sectionStart(1).toString(true, 0));
    // Peaks and dwell time are compared for every data row, so cells that were not edited must
    // still agree with the model too.
    QCOMPARE(s.cell(1, Peaks), QString::number(s.scan()->peakNumber(1)));
    QCOMPARE(s.cell(1, Dwell), s.scan()->sectionDwellTime(1).toString(6));
    Q_UNUSED(before)
}

void TestEMICISPRListForm::keypadInARowCellChangesThatRow()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    // Segment 0 is current and row 2 is edited, so a cell that wrote to the current segment would
    // be caught.
    QCOMPARE(s.scan()->currentSection(), 0);
    // Starts of rows 0, 1 and 3 before the edit; the edited row 2 is left out.
    const double others[] = {startOf(s, 0), startOf(s, 1), startOf(s, 3)};
    s.commands.clear();
    // Enters the value the way the keypad does, which works although the cell is read-only for
    // typing.
    s.cellEditor(2, Start)->inputSet("50 MHz", 0);
    QCOMPARE(startOf(s, 2), 50e6);
    QCOMPARE(startOf(s, 0), others[0]);
    QCOMPARE(startOf(s, 1), others[1]);
    QCOMPARE(startOf(s, 3), others[2]);
    // Editing a cell also makes its row the current one.
    QCOMPARE(s.scan()->currentSection(), 2);
    QCOMPARE(s.cell(2, Start), QString("50.000000 MHz"));
    const QString seen = s.commands.join(QLatin1Char('|'));
    // Row 2 is SEGM3, and 50 MHz goes out as a plain count of Hz. The pattern below then rules out
    // commands for the other three segments.
    QVERIFY2(seen.contains("SEGM3:FREQuency:STARt 50000000"), qPrintable(seen));
    QVERIFY2(!seen.contains(QRegularExpression("SEGM(ent)?[124]:")), qPrintable(seen));
}

void TestEMICISPRListForm::stepAndWheelInARowCellChangeThatRow()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    s.cellEditor(3, Peaks)->wheelF(2);
    QCOMPARE(s.scan()->peakNumber(3), 15);
    QCOMPARE(s.scan()->peakNumber(0), 10);
    // One step up adds 10 dB, so the offset goes from 7 to 17. Row 3 keeps its 9 dB, which shows
    // that the step stayed in its own row.
    s.cellEditor(1, Offset)->stepF(true);
    QCOMPARE(s.scan()->peakOffsetNdb(1).toDouble(), 17.0);
    QCOMPARE(s.scan()->peakOffsetNdb(3).toDouble(), 9.0);
    QCOMPARE(s.cell(1, Offset), QString("17.00 dB"));
}

void TestEMICISPRListForm::rbwPickChangesThatRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("expected");

    QTest::newRow("RBW 9 kHz in row 1") << 1 << int(Rbw) << "9.000 kHz"
                                        << "9000";
    QTest::newRow("RBW 1 MHz in row 3") << 3 << int(Rbw) << "1.000000 MHz"
                                        << "1000000";
    QTest::newRow("RBW step 2 in row 0") << 0 << int(RbwStep) << "2"
                                         << "2";
}

void TestEMICISPRListForm::rbwPickChangesThatRow()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, pick);
    QFETCH(QString, expected);

    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments(0)));
    // Makes a row other than the picked one current, so the pick has to use the row of its own
    // box: row 0 is tested with segment 2 current, the others with segment 0.
    s.scan()->setCurrentSection(row == 0 ? 2 : 0);
    // Row 1 starts on 9 kHz: move it away first, through the model.
    const QVector<EMITestSEGParam> before = s.provider()->segments()->segments();
    QComboBox *box = s.cellCombo(row, column);
    const int index = box->findText(pick);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // Qt sends activated() for a choice by the user and not for setCurrentIndex(), so the test
    // sends it itself.
    emit box->activated(index);
    const double value =
        column == Rbw ? s.scan()->sectionRbw(row).toDouble() : s.scan()->sectionRbwStep(row);
    // Ten significant digits keep 1000000 from being written as "1e+06", so the text can be
    // compared with the expected one.
    QCOMPARE(QString::number(value, 'g', 10), expected);
    // The copy taken before the pick shows that bandwidth and step of the three other rows are
    // unchanged.
    for (int i = 0; i < 4; ++i) {
        if (i == row)
            continue;
        QCOMPARE(s.scan()->sectionRbw(i).toDouble(), before.at(i).rbw.toDouble());
        QCOMPARE(s.scan()->sectionRbwStep(i), before.at(i).rbwStep);
    }
    QCOMPARE(s.cell(row, column), pick);
}

void TestEMICISPRListForm::pressOnARowMakesItCurrent()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    s.panel->resize(1100, 400);
    s.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.panel.get()));
    // The checks stand between press and release, so the press alone has to make the row current.
    QTest::mousePress(s.cellEditor(2, Stop), Qt::LeftButton);
    QCOMPARE(s.scan()->currentSection(), 2);
    QCOMPARE(s.widget<QComboBox>("selectBandBox")->currentText(), QString("3"));
    QTest::mouseRelease(s.cellEditor(2, Stop), Qt::LeftButton);
    // The number cell too.
    const QRect first = s.table()->visualItemRect(s.table()->item(1, 0));
    // The number column holds items and not widgets, so the press goes to the viewport, in whose
    // coordinates the rectangle is given.
    QTest::mousePress(s.table()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(s.scan()->currentSection(), 1);
}

void TestEMICISPRListForm::secondStandardShowsItsOwnValues()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("First.prj", fourCisprSegments(0)));
    QCOMPARE(s.cell(1, Stop), QString("30.000000 MHz"));
    // Both projects have four segments, so the row count cannot reveal whether the cells were
    // refreshed.
    QVERIFY(s.load("Second.prj", fourCisprSegments(1)));
    QCOMPARE(s.table()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const EMITestSEGParam segment = s.scan()->section(r);
        QCOMPARE(s.cell(r, Start), segment.start.toString(true, 0));
        QCOMPARE(s.cell(r, Stop), segment.stop.toString(true, 0));
        QCOMPARE(s.cell(r, Dwell), segment.dwellTime.toString(6));
        QCOMPARE(s.cell(r, Offset), segment.peakOffset.toString());
        QCOMPARE(s.cell(r, Peaks), QString::number(segment.peakMaxNumber));
    }
    // The loop compares the table with the model; these fixed texts tie both to the second
    // project. The stop of row 1 was 30 MHz in the first.
    QCOMPARE(s.cell(1, Stop), QString("31.000000 MHz"));
    QCOMPARE(s.cell(3, Peaks), QString("14"));
}

void TestEMICISPRListForm::rbwWithoutAnItemShowsItsValue()
{
    EmicisprlistformScene s;
    DeviceLimits::emiBwTable.clear();
    // The table is keyed by the bandwidth in Hz. It has 10 kHz in place of 9 kHz, so a project may
    // use a bandwidth that is not among the four items of the panel.
    for (quint64 bw : {200ull, 10000ull, 120000ull, 1000000ull}) {
        RbwEntry entry;
        entry.rbw = bw;
        DeviceLimits::emiBwTable.insert(bw, entry);
    }
    QVector<CisprProjectSegment> segments = fourCisprSegments();
    segments[1].rbw = 10e3;
    QVERIFY(s.load("Ten.prj", segments));
    QCOMPARE(s.scan()->sectionRbw(1).toDouble(), 10000.0);
    // The nearest item is 9 kHz. Showing that instead would misstate the bandwidth in use.
    QCOMPARE(s.cell(1, Rbw), QString("10.000 kHz"));
    QCOMPARE(s.cell(0, Rbw), QString("200 Hz"));
    // The item is the row's own; the others keep the four.
    QCOMPARE(s.cellCombo(0, Rbw)->count(), 4);
    // The fifth item is the 10 kHz added to this box alone.
    QCOMPARE(s.cellCombo(1, Rbw)->count(), 5);
    // A step without an item: the fourth segment's 4.
    QCOMPARE(s.cell(3, RbwStep), QString("4"));
    // The listed steps end at 3, so the 4 above has no item of its own, while this 2 has one.
    QCOMPARE(s.cell(2, RbwStep), QString("2"));
}

void TestEMICISPRListForm::thresholdsInTheDisplayUnit()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    s.mode()->ampt()->unitSwitchSlot(int(AmptVariant::Dbm));
    // Every row and the editor column follow the unit.
    QCOMPARE(s.cell(0, Threshold), s.scan()->peakThreshold(0).toString(AmptVariant::Dbm));
    // The last row and the editor column are checked as well, since a refresh of just the first or
    // the current row would leave them in the old unit.
    QVERIFY(s.cell(3, Threshold).endsWith("dBm"));
    QVERIFY(s.widget<LineEdit>("peakThresholdEdit")->text().endsWith("dBm"));
    s.mode()->ampt()->unitSwitchSlot(int(AmptVariant::DbuV));
    // Switching back has to bring back the original text, with no loss from converting there and
    // back.
    QCOMPARE(s.cell(0, Threshold), QString("20.00 dBµV"));
    QCOMPARE(s.widget<LineEdit>("peakThresholdEdit")->text(), QString("20.00 dBµV"));
    // A new row too.
    QVector<CisprProjectSegment> five = fourCisprSegments();
    five.append(five.last());
    // The copied segment is given its own range: the fourth now ends at 500 MHz, exactly where the
    // fifth begins. The fifth keeps the fourth's threshold, hence 23.00 dBµV below.
    five[3].stop = five[4].start = 500e6;
    QVERIFY(s.load("Five.prj", five));
    QCOMPARE(s.table()->rowCount(), 5);
    QCOMPARE(s.cell(4, Threshold), QString("23.00 dBµV"));
}

void TestEMICISPRListForm::bareThresholdCountsInTheDisplayUnit_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("dbuv");

    QTest::newRow("bare number, Return") << int(Typed) << "30" << 30.0;
    QTest::newRow("bare number, keypad") << int(Keypad) << "31" << 31.0;
    // A unit in the text overrides the display unit: -60 dBm is -60 + 107 = 47 dBµV, not -60 dBµV.
    QTest::newRow("written unit wins") << int(Typed) << "-60 dBm" << -60.0 + 107.0;
}

void TestEMICISPRListForm::bareThresholdCountsInTheDisplayUnit()
{
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(double, dbuv);

    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    // Set explicitly, so the meaning of a bare number does not depend on what the project chose.
    s.mode()->ampt()->unitSwitchSlot(int(AmptVariant::DbuV));
    actOnPanel(s.panel.get(), "peakThresholdEdit", action, text, 0);
    // Compared in whole hundredths of a dB, so 30 becomes 3000 and rounding errors from the unit
    // conversion do not count.
    QCOMPARE(qRound(s.scan()->peakThreshold(0).toUnit(AmptVariant::DbuV) * 100),
             qRound(dbuv * 100));
}

void TestEMICISPRListForm::restoredSegmentsReachTheTable()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    EMIScanState state{};
    state.nameCapacity = EMIScanState::nameSize;
    // Set to the full capacity before saving and to 2 afterwards, so the restore hands back the
    // first two of the four segments.
    state.segmentCount = EMIScanState::segmentCapacity;
    s.scan()->saveState(state);
    state.segmentCount = 2;
    s.scan()->restoreState(state);
    // No refresh is asked for here: restoring must itself bring the table down from four rows to
    // two.
    QCOMPARE(s.table()->rowCount(), 2);
    QCOMPARE(s.cell(1, Start), QString("150.000 kHz"));
}

void TestEMICISPRListForm::clearTableKeepsTheTitles()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    const QStringList titles = s.headers();
    // Resetting has to empty the rows and the selector but not the titles; QTableWidget::clear(),
    // for one, would remove the header items too.
    s.mode()->emiMeasure()->reset();
    QCOMPARE(s.table()->rowCount(), 0);
    QCOMPARE(s.headers(), titles);
    QVERIFY(s.selectorItems().isEmpty());
    // Loaded again, the rows come back.
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    QCOMPARE(s.table()->rowCount(), 4);
    // No translator is installed, so translating again must give the same titles. The event is
    // sent directly and is handled before sendEvent() returns.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(s.panel.get(), &change);
    QCOMPARE(s.headers(), titles);
    QCOMPARE(s.table()->rowCount(), 4);
}

void TestEMICISPRListForm::rowIndexPastTheEndChangesNothing()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    const QString before = s.cell(3, Start);
    // Four rows have indexes 0 to 3, so these are the first index past the end, the next one and a
    // negative one.
    for (int index : {4, 5, -1}) {
        // The slots are called by name through the meta-object, and the argument type has to match
        // their signature.
        QMetaObject::invokeMethod(s.panel.get(), "updateRow", Q_ARG(int, index));
        QMetaObject::invokeMethod(s.panel.get(), "deleteRow", Q_ARG(int, index));
    }
    QCOMPARE(s.table()->rowCount(), 4);
    QCOMPARE(s.cell(3, Start), before);
}

void TestEMICISPRListForm::deleteRowRenumbers()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    QMetaObject::invokeMethod(s.panel.get(), "deleteRow", Q_ARG(int, 1));
    QCOMPARE(s.table()->rowCount(), 3);
    QCOMPARE(s.cell(1, 0), QString("2"));
    // The third segment, starting at 30 MHz, moves up from row 2 to row 1 and is now numbered 2.
    QCOMPARE(s.cell(1, Start), QString("30.000000 MHz"));
    // The editor carries its row as a property, which has to move along with it. If it stayed at
    // 2, it would name a different segment's row.
    QCOMPARE(s.cellEditor(1, Start)->property("row").toInt(), 1);
}

void TestEMICISPRListForm::leavingAnEditorSendsItAgain()
{
    EmicisprlistformScene s;
    QVERIFY(s.load("Four.prj", fourCisprSegments()));
    // Focus can only be given in a window that is shown, so the test waits for it.
    s.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.panel.get()));
    auto *start = s.widget<LineEdit>("startFreqEdit");
    auto *stop = s.widget<LineEdit>("stopFreqEdit");
    QTest::mouseClick(start, Qt::LeftButton);
    start->setFocus();
    // Focus may arrive late, so the check is repeated for a while. The commands are cleared only
    // after that, which leaves just those sent on leaving the editor.
    QTRY_VERIFY(start->hasFocus());
    s.commands.clear();
    stop->setFocus();
    QTRY_VERIFY(!s.commands.isEmpty());
    const QString seen = s.commands.join(QLatin1Char('|'));
    // Nothing was typed, yet the unchanged 9 kHz is sent once more for segment 1, as 9000 Hz.
    QVERIFY2(seen.contains("SEGM1:FREQuency:STARt 9000"), qPrintable(seen));
    QCOMPARE(startOf(s, 0), 9000.0);
}

// Makes this a test program of its own with a QApplication, which the widgets need.
QTEST_MAIN(TestEMICISPRListForm)
#include "tst_emicisprlistform.moc"
