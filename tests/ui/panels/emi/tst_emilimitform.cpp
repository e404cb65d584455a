/*
 * Drives the EMI limit editor as a user would and checks that the form's tables and the limit
 * model's points stay in step. Most tests put points into a line, make that line the edited one
 * through lineEditSlot or the line box, and so get its table filled; they then type into cell
 * editors or click buttons and compare both the stored points and the shown texts. The order
 * matters: the table is read only after the line has been selected again or an action has
 * refreshed it. A scene object built at the start of a test holds the model, the form and the
 * collected notices, so no points pass from one test to the next.
 */
#include "analysis/limit/limitmarker.h"
#include "core/platform/settingsstore.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/answeringdialogs.h"
#include "support/emidisplayfixture.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "ui/panels/emi/emilimitform.h"
#include "ui/widgets/lineedit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Both arrays go by line index: 0 Peak, 1 QPeak, 2 RMS average. The same index picks the line in
// limit()->lines() and the entry in lineEditBox, so the order here must match both.
const char *const tableNames[] = {"peakTable", "qPeakTable", "rmsAvgTable"};
const char *const pageNames[] = {"peakPage", "qPeakPage", "rmsAvgPage"};

// Point i: 1 MHz + i MHz at -30 - i dBm.
QVector<LimitPoint> pointsFrom(int count, double firstLevel = -30.0)
{
    // Frequency and level both change from point to point, so a value that lands in the wrong row
    // fails a comparison. pointsFrom(3, -90.0) gives -90, -91 and -92 dBm at 1, 2 and 3 MHz.
    QVector<LimitPoint> points;
    for (int i = 0; i < count; ++i)
        points << LimitMarkerBase::makePoint(1e6 + i * 1e6, firstLevel - i);
    return points;
}

// The EMI mode of a hub without instrument with the limit editor, its
// limit model writing into a settings file of its own and answering its
// file dialogs with a prepared path.
struct EmilimitformScene
{
    // The members, the fixture among them, are already built when this body runs. The form is
    // handed no model, yet it has to follow the fixture's mode, so it is created last, after the
    // settings path and the notice handler are in place.
    EmilimitformScene()
    {
        SettingsStore::setFilePath(dir.filePath(QStringLiteral("Setting.ini")));
        SettingNotice::setHandler([this](const QString &text) { notices << text; });
        panel = std::make_unique<EMILimitForm>();
    }
    ~EmilimitformScene()
    {
        // The form goes first, while the model and the notice handler still exist. The handler is
        // then cleared because its lambda holds this scene's address and would otherwise be called
        // after the scene is gone.
        panel.reset();
        SettingNotice::setHandler({});
    }

    EMIMode *mode() const { return fixture.mode(); }
    EMILimit *limit() const { return mode()->emiMeasure()->emiLimit(); }
    LimitMarker *line(int index) const { return limit()->lines().at(index); }
    QTableWidget *table(int index) const
    {
        // findChild gives null when no child has that name, and callers use the result unchecked,
        // so renaming a table in the form means changing tableNames too.
        return panel->findChild<QTableWidget *>(QLatin1String(tableNames[index]));
    }
    QStackedWidget *pages() const
    {
        return panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    }
    LineEdit *editor(const char *name) const
    {
        return panel->findChild<LineEdit *>(QLatin1String(name));
    }
    LineEdit *cell(int tableIndex, int row, int column) const
    {
        // Null when the cell holds no widget or one of another type. row() copes with that; mark()
        // and rowMarked() need a filled row.
        return qobject_cast<LineEdit *>(table(tableIndex)->cellWidget(row, column));
    }
    // The number, frequency and level a row shows.
    QStringList row(int tableIndex, int r) const
    {
        // A missing item or editor reads as an empty text, so a half-built row shows up as a
        // failed comparison instead of a crash.
        const QTableWidgetItem *number = table(tableIndex)->item(r, 0);
        const LineEdit *frequency = cell(tableIndex, r, 1);
        const LineEdit *level = cell(tableIndex, r, 2);
        return {number ? number->text() : QString(), frequency ? frequency->text() : QString(),
                level ? level->text() : QString()};
    }
    QStringList expectedRow(int r, const LimitPoint &point) const
    {
        // Row numbers count from 1, so r = 2 gives "3". The level is written in the unit the mode
        // shows at the time of the call, so a test that changes the unit must do so before it asks
        // for the expected row.
        return {QString::number(r + 1),
                FreqVariant(point.frequency, FreqVariant::Hz).toString(true, 0),
                AmptVariant(point.level, AmptVariant::Dbm).toString(mode()->ampt()->unitIndex())};
    }
    void setLine(int index, int count)
    {
        // The points go in first, because the slot call that follows makes this the edited line
        // and fills its table from them.
        line(index)->setPoints(pointsFrom(count));
        limit()->lineEditSlot(index);
    }
    // Writes "x" into every cell editor, so that a later rewrite shows.
    void mark(int tableIndex) const
    {
        // Columns 1 and 2 carry editors; column 0 is a plain item with the row number and is left
        // alone.
        for (int r = 0; r < table(tableIndex)->rowCount(); ++r)
            for (int c : {1, 2})
                cell(tableIndex, r, c)->setText(QStringLiteral("x"));
    }
    bool rowMarked(int tableIndex, int r) const
    {
        // Both cells must still hold the mark, so rewriting just one of them already counts as
        // touching the row.
        return cell(tableIndex, r, 1)->text() == QLatin1String("x") &&
               cell(tableIndex, r, 2)->text() == QLatin1String("x");
    }
    void choose(const QString &item) const
    {
        // The entry is named by its text, which is the untranslated one as long as no translator
        // is installed.
        actOnPanel(panel.get(), QStringLiteral("lineEditBox"), Choose, item, 0);
    }
    void click(const char *button) const
    {
        actOnPanel(panel.get(), QLatin1String(button), Click, QString(), 0);
    }

    // Declared first and so destroyed last: the settings file and any saved line keep their
    // directory until the form and the model are gone.
    QTemporaryDir dir;
    EmiDisplayFixture fixture;
    AnsweringDialogs dialogs;
    QStringList notices;
    std::unique_ptr<EMILimitForm> panel;
};

} // namespace

// QtTest runs the private slots as tests in the order declared here; a slot ending in _data
// supplies the rows for the test of the same name, which then runs once per row.
class TestEmiLimitForm : public QObject
{
    Q_OBJECT

private slots:
    void startsOnThePeakPage();
    void choosingALineEditsItsTable_data();
    void choosingALineEditsItsTable();
    void levelCellChangesItsPointOnly();
    void bareLevelCountsInTheDisplayUnit_data();
    void bareLevelCountsInTheDisplayUnit();
    void frequencyCellChangesItsPoint();
    void tabThroughTheCellsLeavesEveryPoint();
    void cellReachedByTabChangesItsOwnPoint();
    void loadRebuildsTheTable_data();
    void loadRebuildsTheTable();
    void fullLineTakesNoPoint();
    void clearEmptiesTheTableAndKeepsThePage();
    void offsetsShowTheirNumbers();
    void pointTexts_data();
    void pointTexts();
    void equalCountRefreshesTheCells();
    void presetAndRestoreRefillTheTable();
    void languageChangeKeepsTheChosenLine();
};

void TestEmiLimitForm::startsOnThePeakPage()
{
    EmilimitformScene scene;
    QCOMPARE(scene.pages()->currentWidget()->objectName(), QStringLiteral("peakPage"));
    // A zero amplitude offset shows as a bare 0, without the two decimals an entered -3.5 gets in
    // offsetsShowTheirNumbers.
    QCOMPARE(scene.editor("amptOffsetEdit")->text(), QStringLiteral("0"));
    QCOMPARE(scene.editor("freqOffsetEdit")->text(), QStringLiteral("0 Hz"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(scene.table(i)->rowCount(), 0);
        QCOMPARE(scene.table(i)->columnCount(), 3);
        QCOMPARE(scene.table(i)->horizontalHeaderItem(2)->text(), QStringLiteral("幅度"));
    }
}

void TestEmiLimitForm::choosingALineEditsItsTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("item");
    QTest::newRow("QPeak") << 1 << "准峰值 Limit";
    QTest::newRow("RMS average") << 2 << "有效值平均 Limit";
    // A new form already stands on Peak, so for this row the test visits QPeak first; otherwise
    // choosing Peak would change nothing.
    QTest::newRow("Peak after QPeak") << 0 << "正峰 Limit";
}

void TestEmiLimitForm::choosingALineEditsItsTable()
{
    QFETCH(int, index);
    QFETCH(QString, item);
    EmilimitformScene scene;
    // The lines get 2, 3 and 4 points, so the row count alone tells whose points a table shows.
    for (int i = 0; i < 3; ++i)
        scene.line(i)->setPoints(pointsFrom(2 + i));
    if (index == 0)
        scene.choose(QStringLiteral("准峰值 Limit"));
    scene.choose(item);
    QCOMPARE(scene.limit()->editIndex(), index);
    QCOMPARE(scene.pages()->currentWidget()->objectName(), QLatin1String(pageNames[index]));
    QCOMPARE(scene.table(index)->rowCount(), 2 + index);
    for (int r = 0; r < 2 + index; ++r)
        QCOMPARE(scene.row(index, r), scene.expectedRow(r, scene.line(index)->points().at(r)));

    // Later edits go to that line and its table only.
    const int others[] = {(index + 1) % 3, (index + 2) % 3};
    // The counts are taken now and not assumed to be zero, because the detour for index 0 has
    // already filled the QPeak table. For index 1 the others are 2 and 0.
    const int before[] = {scene.table(others[0])->rowCount(), scene.table(others[1])->rowCount()};
    scene.click("addLimitBtn");
    QCOMPARE(scene.line(index)->pointCount(), 3 + index);
    QCOMPARE(scene.table(index)->rowCount(), 3 + index);
    QCOMPARE(scene.line(others[0])->pointCount(), 2 + others[0]);
    QCOMPARE(scene.table(others[0])->rowCount(), before[0]);
    QCOMPARE(scene.table(others[1])->rowCount(), before[1]);
}

void TestEmiLimitForm::levelCellChangesItsPointOnly()
{
    EmilimitformScene scene;
    scene.setLine(0, 5);
    const QVector<LimitPoint> before = scene.line(0)->points();
    // The marks overwrite the texts filled in by setLine, so after the edit a row still showing
    // "x" is one the form did not rewrite.
    scene.mark(0);
    LineEdit *level = scene.cell(0, 2, 2);
    // Pressing the editor is what selects its row in the line, as the check on selectedRow shows.
    QTest::mousePress(level, Qt::LeftButton);
    QTest::mouseRelease(level, Qt::LeftButton);
    QCOMPARE(scene.line(0)->selectedRow(), 2);
    // Emptied first, so the typed text does not join the level already shown.
    level->clear();
    QTest::keyClicks(level, QStringLiteral("-12.5 dBm"));
    QTest::keyClick(level, Qt::Key_Return);

    const QVector<LimitPoint> after = scene.line(0)->points();
    QCOMPARE(after.at(2).level, -12.5);
    QCOMPARE(after.at(2).frequency, before.at(2).frequency);
    for (int r : {0, 1, 3, 4}) {
        QCOMPARE(after.at(r).level, before.at(r).level);
        QVERIFY2(scene.rowMarked(0, r), qPrintable(QString::number(r)));
    }
    // Row 2 is rewritten whole: its frequency cell, which held the mark too, shows the real
    // frequency again.
    QCOMPARE(scene.row(0, 2), scene.expectedRow(2, after.at(2)));
}

void TestEmiLimitForm::bareLevelCountsInTheDisplayUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("dbm");
    QTest::addColumn<QString>("shown");
    // The two units lie 107 dB apart: 60 dBµV is 60 - 107 = -47 dBm, and -20 dBm is shown as 87.00
    // dBµV.
    QTest::newRow("bare number in dBuV") << int(AmptVariant::DbuV) << "60" << -47.0 << "60.00 dBµV";
    QTest::newRow("bare number in dBm") << int(AmptVariant::Dbm) << "-25" << -25.0 << "-25.00 dBm";
    QTest::newRow("written unit wins")
        << int(AmptVariant::DbuV) << "-20 dBm" << -20.0 << "87.00 dBµV";
}

void TestEmiLimitForm::bareLevelCountsInTheDisplayUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(double, dbm);
    QFETCH(QString, shown);
    EmilimitformScene scene;
    // The unit is set before the line is filled, so the cells are written in it from the start.
    scene.mode()->ampt()->setUnitIndex(unit);
    scene.setLine(0, 3);
    LineEdit *level = scene.cell(0, 1, 2);
    QTest::mousePress(level, Qt::LeftButton);
    level->clear();
    QTest::keyClicks(level, typed);
    QTest::keyClick(level, Qt::Key_Return);
    // Compared with a tolerance, since a level typed in dBµV reaches the point through a
    // conversion.
    QVERIFY(qAbs(scene.line(0)->points().at(1).level - dbm) < 1e-6);
    QCOMPARE(level->text(), shown);

    // The keypad, which has no units here, counts in the display unit too.
    level->inputSet(typed, 0);
    QVERIFY(qAbs(scene.line(0)->points().at(1).level - dbm) < 1e-6);
}

void TestEmiLimitForm::frequencyCellChangesItsPoint()
{
    EmilimitformScene scene;
    // Row 3 is the last of four and starts at 4 MHz and -33 dBm; the edit replaces the frequency
    // and must leave the level.
    scene.setLine(0, 4);
    const QVector<LimitPoint> before = scene.line(0)->points();
    LineEdit *frequency = scene.cell(0, 3, 1);
    QTest::mousePress(frequency, Qt::LeftButton);
    frequency->clear();
    QTest::keyClicks(frequency, QStringLiteral("250 MHz"));
    QTest::keyClick(frequency, Qt::Key_Return);
    QCOMPARE(scene.line(0)->points().at(3).frequency, 250e6);
    QCOMPARE(scene.line(0)->points().at(3).level, before.at(3).level);
    QCOMPARE(frequency->text(), QStringLiteral("250.000000 MHz"));
}

// Pressing a cell of row 0, then Tab from cell to cell with nothing typed:
// no point moves, whichever cell each Tab leaves.
void TestEmiLimitForm::tabThroughTheCellsLeavesEveryPoint()
{
    EmilimitformScene scene;
    scene.setLine(0, 3);
    const QVector<LimitPoint> before = scene.line(0)->points();
    // Keyboard focus moves only within an active window, so the form is shown and activated before
    // any Tab is sent.
    scene.panel->show();
    QApplication::setActiveWindow(scene.panel.get());
    QVERIFY(QTest::qWaitForWindowActive(scene.panel.get()));
    QTest::mouseClick(scene.cell(0, 0, 1), Qt::LeftButton);
    QCOMPARE(scene.line(0)->selectedRow(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() == scene.cell(0, 0, 1),
                              "the pressed cell to take the focus", 2000);
    // Three rows of two editors make six cells, so five Tabs are one for each cell besides the
    // pressed one. Each key goes to whatever widget holds the focus at that moment.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Without this check the test would also pass if Tab never moved the focus.
    QVERIFY(QApplication::focusWidget() != scene.cell(0, 0, 1));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(scene.line(0)->points().at(r).frequency, before.at(r).frequency);
        QCOMPARE(scene.line(0)->points().at(r).level, before.at(r).level);
        QCOMPARE(scene.row(0, r), scene.expectedRow(r, before.at(r)));
    }
}

// Row 0 pressed last; the level cell of row 2 is reached by the keyboard
// and a level typed there changes point 2 alone, on Return and on leaving.
void TestEmiLimitForm::cellReachedByTabChangesItsOwnPoint()
{
    EmilimitformScene scene;
    scene.setLine(0, 3);
    const QVector<LimitPoint> before = scene.line(0)->points();
    scene.panel->show();
    QApplication::setActiveWindow(scene.panel.get());
    QVERIFY(QTest::qWaitForWindowActive(scene.panel.get()));
    QTest::mouseClick(scene.cell(0, 0, 2), Qt::LeftButton);
    QCOMPARE(scene.line(0)->selectedRow(), 0);
    LineEdit *level = scene.cell(0, 2, 2);
    // The focus is given without a mouse press, while row 0 is still the selected row. The edit
    // must therefore follow the cell being typed in and not the row pressed last.
    level->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2_WITH_TIMEOUT(level->hasFocus(), "the row 2 cell to take the focus", 2000);
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("-45 dBm"));
    // No Return is sent here: leaving the cell has to store the level by itself.
    QTest::keyClick(level, Qt::Key_Tab);
    QVERIFY(!level->hasFocus());
    QCOMPARE(scene.line(0)->points().at(2).level, -45.0);
    QCOMPARE(scene.line(0)->points().at(2).frequency, before.at(2).frequency);
    for (int r : {0, 1}) {
        QCOMPARE(scene.line(0)->points().at(r).frequency, before.at(r).frequency);
        QCOMPARE(scene.line(0)->points().at(r).level, before.at(r).level);
    }
}

void TestEmiLimitForm::loadRebuildsTheTable_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("pointsLoaded");
    // The three rows make the table drop rows, keep its count, and grow.
    QTest::newRow("fewer") << 6 << 3;
    QTest::newRow("as many") << 4 << 4;
    QTest::newRow("more") << 2 << 7;
}

// A line saved from the Peak line and loaded into the QPeak line.
void TestEmiLimitForm::loadRebuildsTheTable()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, pointsLoaded);
    EmilimitformScene scene;
    // One path answers both file dialogs, so the load reads back exactly what the save wrote.
    scene.dialogs.answer = scene.dir.filePath(QStringLiteral("saved.limit"));
    // Levels start at -50 dBm here and at -30 dBm in the line to be replaced, so old rows are told
    // apart even when the counts are equal.
    scene.line(0)->setPoints(pointsFrom(pointsLoaded, -50.0));
    scene.click("saveLineBtn");
    QVERIFY(QFile::exists(scene.dialogs.answer));

    scene.line(1)->setPoints(pointsFrom(rowsBefore));
    scene.choose(QStringLiteral("准峰值 Limit"));
    QCOMPARE(scene.table(1)->rowCount(), rowsBefore);
    // The spy is attached after the line was chosen, so it counts only the signals of the load.
    QSignalSpy cleared(scene.limit(), &LimitMeas::clearAll);
    scene.click("loadBtn");
    QCOMPARE(scene.notices.last(), QStringLiteral("加载成功"));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(scene.line(1)->pointCount(), pointsLoaded);
    QCOMPARE(scene.table(1)->rowCount(), pointsLoaded);
    // The Peak line still holds the points that were saved and so serves as the expected content.
    for (int r = 0; r < pointsLoaded; ++r)
        QCOMPARE(scene.row(1, r), scene.expectedRow(r, scene.line(0)->points().at(r)));
    // The Peak line has points but was never selected again after they were set, so its table is
    // still empty; rows here would mean the load filled the wrong table.
    QCOMPARE(scene.table(0)->rowCount(), 0);
}

void TestEmiLimitForm::fullLineTakesNoPoint()
{
    EmilimitformScene scene;
    // A line holds at most 100 points; adding or inserting one more is refused with a notice.
    scene.setLine(0, 100);
    const QVector<LimitPoint> full = scene.line(0)->points();
    QCOMPARE(scene.table(0)->rowCount(), 100);
    for (const char *button : {"addLimitBtn", "insertLimitBtn"}) {
        // Emptied for each button, so the comparison below demands exactly one notice per click.
        scene.notices.clear();
        scene.click(button);
        QCOMPARE(scene.notices, QStringList{QStringLiteral("超过最大点数")});
        QCOMPARE(scene.line(0)->pointCount(), 100);
        QCOMPARE(scene.table(0)->rowCount(), 100);
        // First, middle and last row are compared with the copy taken earlier, so a refused insert
        // may not have shifted or replaced them.
        for (int r : {0, 50, 99})
            QCOMPARE(scene.row(0, r), scene.expectedRow(r, full.at(r)));
    }
}

void TestEmiLimitForm::clearEmptiesTheTableAndKeepsThePage()
{
    EmilimitformScene scene;
    scene.line(1)->setPoints(pointsFrom(5));
    scene.choose(QStringLiteral("准峰值 Limit"));
    QCOMPARE(scene.table(1)->rowCount(), 5);
    QPointer<LineEdit> editor = scene.cell(1, 4, 2);
    scene.click("clearAllLimitBtn");
    QCOMPARE(scene.table(1)->rowCount(), 0);
    QVERIFY(scene.line(1)->isEmpty());
    // A QPointer turns null only when its object is destroyed, so emptying the table has to delete
    // the cell editors too.
    QVERIFY(!editor);
    QCOMPARE(scene.pages()->currentWidget()->objectName(), QStringLiteral("qPeakPage"));
    // The cleared line stays the edited one: a new point lands in the QPeak table again.
    scene.click("addLimitBtn");
    QCOMPARE(scene.table(1)->rowCount(), 1);
}

void TestEmiLimitForm::offsetsShowTheirNumbers()
{
    EmilimitformScene scene;
    actOnPanel(scene.panel.get(), QStringLiteral("amptOffsetEdit"), Typed, QStringLiteral("-3.5"),
               0);
    QCOMPARE(scene.limit()->shiftAmpt().toDouble(), -3.5);
    QCOMPARE(scene.editor("amptOffsetEdit")->text(), QStringLiteral("-3.50"));
    actOnPanel(scene.panel.get(), QStringLiteral("freqOffsetEdit"), Typed,
               QStringLiteral("1.5 MHz"), 0);
    // The offset is held in Hz, so 1.5 MHz reads back as 1.5e6.
    QCOMPARE(scene.limit()->shiftFreq().toDouble(), 1.5e6);
    QCOMPARE(scene.editor("freqOffsetEdit")->text(), QStringLiteral("1.500000 MHz"));
    // The stored points do not move with the offsets.
    scene.setLine(0, 2);
    // The first point must still show 1 MHz and -30 dBm; with the offsets added it would show 2.5
    // MHz and -33.5 dBm.
    QCOMPARE(scene.row(0, 0), scene.expectedRow(0, pointsFrom(1).first()));
}

void TestEmiLimitForm::pointTexts_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("dbm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("level");
    // The decimals reach down to 1 Hz in every unit: three for kHz, six for MHz, nine for GHz. The
    // level here is -40 + 107 = 67 dBµV.
    QTest::newRow("kHz, dBuV") << 150e3 << -40.0 << int(AmptVariant::DbuV) << "150.000 kHz"
                               << "67.00 dBµV";
    QTest::newRow("MHz, dBm") << 30e6 << -20.0 << int(AmptVariant::Dbm) << "30.000000 MHz"
                              << "-20.00 dBm";
    QTest::newRow("GHz, dBm") << 1e9 << 0.0 << int(AmptVariant::Dbm) << "1.000000000 GHz"
                              << "0.00 dBm";
}

void TestEmiLimitForm::pointTexts()
{
    QFETCH(double, hz);
    QFETCH(double, dbm);
    QFETCH(int, unit);
    QFETCH(QString, frequency);
    QFETCH(QString, level);
    EmilimitformScene scene;
    scene.mode()->ampt()->setUnitIndex(unit);
    scene.line(0)->setPoints({LimitMarkerBase::makePoint(hz, dbm)});
    scene.limit()->lineEditSlot(0);
    QCOMPARE(scene.row(0, 0), QStringList({"1", frequency, level}));
}

// Same count, other values: a line restored, or shown again after a unit
// change, rewrites the rows it keeps.
void TestEmiLimitForm::equalCountRefreshesTheCells()
{
    EmilimitformScene scene;
    scene.mode()->ampt()->setUnitIndex(AmptVariant::Dbm);
    scene.setLine(0, 4);
    // Remembers the editor object itself, to show below that an equal count reuses the cells and
    // does not build new ones.
    QPointer<LineEdit> kept = scene.cell(0, 0, 1);
    scene.line(0)->setPoints(pointsFrom(4, -70.0));
    scene.limit()->lineEditSlot(0);
    QCOMPARE(scene.cell(0, 0, 1), kept.data());
    for (int r = 0; r < 4; ++r)
        QCOMPARE(scene.row(0, r), scene.expectedRow(r, scene.line(0)->points().at(r)));

    scene.mode()->ampt()->setUnitIndex(AmptVariant::DbuV);
    scene.limit()->lineEditSlot(0);
    // The last point is -70 - 3 = -73 dBm, which is -73 + 107 = 34 dBµV.
    QCOMPARE(scene.row(0, 3).at(2), QStringLiteral("34.00 dBµV"));
}

void TestEmiLimitForm::presetAndRestoreRefillTheTable()
{
    EmilimitformScene scene;
    scene.setLine(0, 3);
    // saveState gets a bare pointer and no length, so the buffer must have the full stateSize
    // bytes beforehand.
    QByteArray record(EMILimit::stateSize, '\0');
    scene.limit()->saveState(record.data());

    // Same count but other levels, so the row count cannot hide a restore that leaves the cells as
    // they were.
    scene.line(0)->setPoints(pointsFrom(3, -90.0));
    scene.limit()->lineEditSlot(0);
    // No lineEditSlot call follows: restoring has to refresh the table by itself, and so does the
    // preset below.
    scene.limit()->restoreState(record.constData());
    for (int r = 0; r < 3; ++r)
        QCOMPARE(scene.row(0, r), scene.expectedRow(r, pointsFrom(3).at(r)));

    scene.limit()->preset();
    QCOMPARE(scene.table(0)->rowCount(), 0);
}

void TestEmiLimitForm::languageChangeKeepsTheChosenLine()
{
    EmilimitformScene scene;
    // The last line is used because a box refilled with translated entries could fall back to
    // entry 0, which would go unnoticed on the Peak line.
    scene.line(2)->setPoints(pointsFrom(2));
    scene.choose(QStringLiteral("有效值平均 Limit"));
    const QStringList cells = scene.row(2, 1);
    MarkingTranslator translator("EMILimitForm");
    QCoreApplication::installTranslator(&translator);
    // The language change reaches the form as an event, so events are processed before any text is
    // read.
    QCoreApplication::processEvents();
    auto *box = scene.panel->findChild<QComboBox *>(QStringLiteral("lineEditBox"));
    QCOMPARE(box->itemText(1), QStringLiteral("EN:准峰值 Limit"));
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(scene.pages()->currentWidget()->objectName(), QStringLiteral("rmsAvgPage"));
    QCOMPARE(scene.table(2)->horizontalHeaderItem(1)->text(), QStringLiteral("EN:频率"));
    QCOMPARE(scene.panel->findChild<QPushButton *>(QStringLiteral("saveLineBtn"))->text(),
             QStringLiteral("EN:保存限制线"));
    // This text carries no "EN:" mark: the unit stays out of translation.
    QCOMPARE(scene.panel->findChild<QLabel *>(QStringLiteral("label"))->text(),
             QStringLiteral("dB"));
    QCOMPARE(scene.row(2, 1), cells);
    QCoreApplication::removeTranslator(&translator);
}

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEmiLimitForm)
#include "tst_emilimitform.moc"
