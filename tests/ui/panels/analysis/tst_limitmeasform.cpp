/*
 * Drives the limit line editor panel through its own widgets and checks both what the panel shows
 * and what the measurement model stores. Before a test runs, a sandbox, a measurement fixture and
 * a form on the fixture's mode are built in that order, and they are taken down in reverse. Input
 * goes in through button clicks, key presses or the panel action helper. Results are read back as
 * row texts from the tables and as points from the upper line. Model changes made directly by a
 * test must show in the form as well, so data is checked in both directions.
 */
#include "analysis/limit/limitmeas.h"
#include "analysis/limit/limitmeasstate.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/markingtranslator.h"
#include "support/measurefixture.h"
#include "support/panelactions.h"
#include "ui/panels/analysis/limitmeasform.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The limit line editor: the settings column bound to the limit
// measurement, and the edited line's points as rows of editors.
namespace {

// Answers the file dialogs with one prepared path.
class FileAnswer : public FileDialogSink
{
public:
    // The object registers itself as the sink, so it has to stay alive as long as a test presses
    // the save or load button. The destructor clears the registration, which also covers a test
    // that returns early on a failed check.
    FileAnswer() { FileDialogSink::install(this); }
    ~FileAnswer() override { FileDialogSink::install(nullptr); }
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return path;
    }
    QString openFileName(const QString &, const QString &, const QString &) override
    {
        return path;
    }
    // Has to be set before a file button is pressed, as both the save and the open question are
    // answered with it. Saving and then loading therefore meet in the same file.
    QString path;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for its
// namesake, and init and cleanup run around every row, so no row sees points or shifts left by
// another.
class TestLimitMeasForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshPanel();
    void plusAppendsPointRows_data();
    void plusAppendsPointRows();
    void fullLineAddsNoRow();
    void switchingTheEditedLineShowsItsTable();
    void typedCellChangesItsPointOnly_data();
    void typedCellChangesItsPointOnly();
    void shiftEditorsReachTheShifts_data();
    void shiftEditorsReachTheShifts();
    void cellsShowTheShiftedPoints();
    void leavingACellLeavesThePoint_data();
    void leavingACellLeavesThePoint();
    void tabThroughTheCellsLeavesEveryPoint();
    void cellReachedByTabChangesItsOwnPoint();
    void clearAndDeleteButtons();
    void samePointCountWithOtherPointsIsShown_data();
    void samePointCountWithOtherPointsIsShown();
    void switchesAndSelectorReachTheModel();
    void languageChangeKeepsRowsAndValues();
    void renderedPanel();

private:
    // Searches by object name and type at any depth below the form, so a widget of another class
    // under the right name counts as not found. The warning gives the name, as callers use the
    // pointer straight away.
    template <class T> T *child(const char *name) const
    {
        T *widget = form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no child %s", name);
        return widget;
    }
    QTableWidget *upTable() const { return child<QTableWidget>("upTable"); }
    QTableWidget *lowTable() const { return child<QTableWidget>("lowTable"); }
    // Yields null when the position holds no widget or one that is not a LineEdit. rows() turns
    // that into a "?" instead of using the pointer.
    LineEdit *cell(QTableWidget *table, int row, int column) const
    {
        return qobject_cast<LineEdit *>(table->cellWidget(row, column));
    }
    // "number|position|level" of every row.
    QStringList rows(QTableWidget *table) const;
    // click() takes the button's normal path, so a disabled button does nothing, and directly
    // connected slots have finished when the call returns.
    void press(const char *button) { child<QPushButton>(button)->click(); }
    void addPoints(int count);

    // Declared in the order of construction. Members are destroyed in reverse, so the form goes
    // before the fixture it was built on and the sandbox goes last, the same order cleanup() uses.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> fixture;
    // Not owned: it comes from the fixture's measurement and is fetched again in each init().
    LimitMeas *limit = nullptr;
    std::unique_ptr<LimitMeasForm> form;
    // Texts passed to the notice handler since the last init(). Tests count them to see that the
    // user was told something.
    QStringList notices;
};

void TestLimitMeasForm::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    notices.clear();
    // Installed before the fixture is built, so notices raised during construction are collected
    // too. The lambda holds this object, which is why cleanup() replaces it with an empty handler.
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
    fixture = std::make_unique<MeasureFixture>();
    limit = fixture->measure()->limitMeas();
    form = std::make_unique<LimitMeasForm>(fixture->mode.get());
}

void TestLimitMeasForm::cleanup()
{
    // The form works on the fixture's mode and measurement, so it has to go first. The notice
    // handler is removed last and still has a valid target while the others are destroyed.
    form.reset();
    fixture.reset();
    sandbox.reset();
    SettingNotice::setHandler({});
}

// Flattens the table to one string per row, so that a single comparison covers number, position
// and level, for example "1|1.000000000 GHz|0.00 dBm".
QStringList TestLimitMeasForm::rows(QTableWidget *table) const
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const LineEdit *position = cell(table, row, LimitMeasForm::PositionColumn);
        const LineEdit *level = cell(table, row, LimitMeasForm::LevelColumn);
        // The three texts are filled in by one arg() call. Chained calls would search the already
        // inserted text for place markers again.
        texts << QStringLiteral("%1|%2|%3")
                     .arg(table->item(row, LimitMeasForm::NumberColumn)->text(),
                          position ? position->text() : QStringLiteral("?"),
                          level ? level->text() : QStringLiteral("?"));
    }
    return texts;
}

// Goes through the button and not the model, so the points land in whichever line is being edited
// at that moment.
void TestLimitMeasForm::addPoints(int count)
{
    for (int i = 0; i < count; ++i)
        press("addLimitBtn");
}

// The first half checks the form as constructed, before the model has asked for a refresh. The
// second half checks it after showSignal.
void TestLimitMeasForm::freshPanel()
{
    QCOMPARE(form->objectName(), QStringLiteral("LimitMeasForm"));
    QCOMPARE(upTable()->rowCount(), 0);
    QCOMPARE(lowTable()->rowCount(), 0);
    QCOMPARE(child<QComboBox>("lineEditBox")->currentText(), QStringLiteral("上限制线"));
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(form->editedTable(), upTable());
    QCOMPARE(child<LineEdit>("amptOffsetEdit")->text(), QStringLiteral("0"));
    QCOMPARE(child<LineEdit>("freqOffsetEdit")->text(), QStringLiteral("0 Hz"));
    QCOMPARE(child<LineEdit>("freqOffsetEdit")->unitNames(),
             (QStringList{"Hz", "kHz", "MHz", "GHz"}));
    const QStringList levelUnits = child<LineEdit>("amptOffsetEdit")->unitNames();
    QCOMPARE(levelUnits.size(), AmptVariant::unitCount);
    QCOMPARE(levelUnits.first(), QStringLiteral("dBm"));
    for (QTableWidget *table : {upTable(), lowTable()}) {
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("频率"));
        QVERIFY(table->verticalHeader()->isHidden());
        // Fitted on the next pass of the event loop: every title whole.
        QCoreApplication::processEvents();
        for (int column = 0; column < table->columnCount(); ++column)
            QVERIFY2(table->horizontalHeader()->sectionSize(column) >=
                         table->horizontalHeader()->sectionSizeHint(column),
                     qPrintable(table->horizontalHeaderItem(column)->text()));
    }
    for (const char *name : {"addLimitBtn", "deleteLimitBtn", "clearLimitBtn"}) {
        auto *button = child<QPushButton>(name);
        QCOMPARE(button->minimumSize(), QSize(30, 30));
        QCOMPARE(button->maximumSize(), QSize(30, 30));
        QCOMPARE(button->font().family(), QStringLiteral("Arial"));
        // The button is recognised by its text: "C" is set in 22 points, the other two in 24.
        QCOMPARE(button->font().pointSize(), button->text() == "C" ? 22 : 24);
    }

    // Until this signal the amplitude shift reads a bare "0"; afterwards it carries the model's
    // value with its unit, "0.00 dB". The switches are checked only here because the signal brings
    // them in line with the model.
    emit limit->showSignal();
    QCOMPARE(child<LineEdit>("amptOffsetEdit")->text(), QStringLiteral("0.00 dB"));
    QCOMPARE(child<LineEdit>("freqOffsetEdit")->text(), QStringLiteral("0 Hz"));
    QVERIFY(child<QCheckBox>("lineUpCheck")->isChecked());
    QVERIFY(child<QCheckBox>("lineLowCheck")->isChecked());
}

// A new point sits at the centre frequency and the reference level, shown
// in the plot's amplitude unit.
void TestLimitMeasForm::plusAppendsPointRows_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("level");
    QTest::newRow("dBm") << int(AmptVariant::Dbm) << "0.00 dBm";
    // The reference level of 0 dBm reads 47 dB higher in dBmV. The same 47 dB turns a typed -60
    // dBmV into -107 dBm in the typed cell test.
    QTest::newRow("dBmV") << int(AmptVariant::DbmV) << "47.00 dBmV";
}

void TestLimitMeasForm::plusAppendsPointRows()
{
    QFETCH(int, unit);
    QFETCH(QString, level);
    // The unit is switched before the points are added, so the rows are built in that unit from
    // the start.
    fixture->mode->ampt()->unitSwitchSlot(unit);
    addPoints(3);
    QCOMPARE(limit->upperLine()->pointCount(), 3);
    const QString row = QStringLiteral("|1.000000000 GHz|") + level;
    QCOMPARE(rows(upTable()), (QStringList{"1" + row, "2" + row, "3" + row}));
    QCOMPARE(lowTable()->rowCount(), 0);
    QTableWidgetItem *number = upTable()->item(2, 0);
    QVERIFY(!(number->flags() & Qt::ItemIsEditable));
    QCOMPARE(number->textAlignment(), int(Qt::AlignCenter));
    for (int column : {1, 2}) {
        // The editor carries its row index as a property, which has to agree with its place in the
        // table. Both editors of row 2 must say 2.
        QCOMPARE(cell(upTable(), 2, column)->property("row").toInt(), 2);
        QCOMPARE(cell(upTable(), 2, column)->alignment(), Qt::AlignCenter);
        QVERIFY(cell(upTable(), 2, column)->unitNames().isEmpty());
    }
}

// Fills the line in the model, since the points only have to exist, and calls refreshTable() to
// bring them into the table. Point i lies at 996 MHz + i * 50 kHz, so row 99 is at 1000.95 MHz.
void TestLimitMeasForm::fullLineAddsNoRow()
{
    QVector<LimitPoint> points;
    for (int i = 0; i < LimitMarkerBase::maxPoints; ++i)
        points << LimitMarkerBase::makePoint(996e6 + i * 50e3, -10.0);
    limit->upperLine()->setPoints(points);
    limit->refreshTable();
    QCOMPARE(upTable()->rowCount(), LimitMarkerBase::maxPoints);
    LineEdit *last = cell(upTable(), 99, 1);
    press("addLimitBtn");
    QCOMPARE(upTable()->rowCount(), LimitMarkerBase::maxPoints);
    // The same editor object must still be there: a refused point may not rebuild the rows.
    // Exactly one notice tells the user about it.
    QCOMPARE(cell(upTable(), 99, 1), last);
    QCOMPARE(notices.size(), 1);
}

void TestLimitMeasForm::switchingTheEditedLineShowsItsTable()
{
    addPoints(2);
    // Kept to compare the pointer at the end. A rebuilt row would hold a new editor even if its
    // text were equal.
    LineEdit *upperCell = cell(upTable(), 1, 2);
    actOnPanel(form.get(), "lineEditBox", Choose, "下限制线", 0);
    QVERIFY(!limit->editLine());
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentIndex(), 1);
    QCOMPARE(form->editedTable(), lowTable());
    // The same plus button now feeds the lower line, while the upper table keeps its two rows.
    addPoints(1);
    QCOMPARE(lowTable()->rowCount(), 1);
    QCOMPARE(upTable()->rowCount(), 2);

    actOnPanel(form.get(), "lineEditBox", Choose, "上限制线", 0);
    QVERIFY(limit->editLine());
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(form->editedTable(), upTable());
    // Nothing changed in the upper line: its rows were not rebuilt.
    QCOMPARE(cell(upTable(), 1, 2), upperCell);
}

// A press into a cell selects its point; what is typed there goes to that
// point, and the row shows the stored value again in the plot's unit.
void TestLimitMeasForm::typedCellChangesItsPointOnly_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("shown");
    // A bare number is taken in the plot's unit, here dBm. The frequency column stays at the 1 GHz
    // the point was created with.
    QTest::newRow("level") << 2 << "-25" << 1e9 << -25.0 << "-25.00 dBm";
    QTest::newRow("level with a unit") << 2 << "-60 dBmV" << 1e9 << -107.0 << "-107.00 dBm";
    QTest::newRow("frequency") << 1 << "1.0025 GHz" << 1.0025e9 << 0.0 << "1.002500000 GHz";
    // The plot is centred on 1 GHz with a span of 10 MHz, so it stops at 1.005 GHz. The typed 2
    // GHz is held at that limit.
    QTest::newRow("frequency beyond the stop")
        << 1 << "2 GHz" << 1.005e9 << 0.0 << "1.005000000 GHz";
    // Text without a number leaves the stored 0 dBm alone, and the cell goes back to showing it.
    QTest::newRow("no number") << 2 << "abc" << 1e9 << 0.0 << "0.00 dBm";
}

void TestLimitMeasForm::typedCellChangesItsPointOnly()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(double, frequency);
    QFETCH(double, level);
    QFETCH(QString, shown);
    addPoints(4);
    const QStringList before = rows(upTable());
    LineEdit *editor = cell(upTable(), 2, column);
    // The click has to come first, because the press selects row 2 in the model. Return then
    // submits the text.
    QTest::mouseClick(editor, Qt::LeftButton);
    QCOMPARE(limit->upperLine()->selectedRow(), 2);
    editor->clear();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);

    const LimitPoint point = limit->upperLine()->points().at(2);
    QCOMPARE(point.frequency, frequency);
    // Levels may pass through a unit conversion, so they are compared with a tolerance of 0.02 dB,
    // while the frequency must match as stored.
    QVERIFY2(qAbs(point.level - level) < 0.02, qPrintable(QString::number(point.level)));
    QCOMPARE(editor->text(), shown);
    for (int row : {0, 1, 3})
        QCOMPARE(rows(upTable()).at(row), before.at(row));
}

void TestLimitMeasForm::shiftEditorsReachTheShifts_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<double>("shift");
    QTest::addColumn<QString>("shown");
    // The span is 10 MHz, a division 10 dB.
    QTest::newRow("frequency typed")
        << "freqOffsetEdit" << int(Typed) << "2 MHz" << 0 << 2e6 << "2.000000 MHz";
    // For the keypad the argument is the index in the editor's unit list: 1 is kHz, so "250"
    // becomes 250e3 Hz.
    QTest::newRow("frequency keypad")
        << "freqOffsetEdit" << int(Keypad) << "250" << 1 << 250e3 << "250.000 kHz";
    // For a step the argument gives the direction, 1 up and 0 down. One frequency step is a tenth
    // of the span, 10 MHz / 10 = 1 MHz, and one amplitude step is a whole division of 10 dB.
    QTest::newRow("frequency step")
        << "freqOffsetEdit" << int(PadStep) << "" << 1 << 1e6 << "1.000000 MHz";
    // For the wheel the argument is a signed count of notches. A notch is a hundredth of the span,
    // so -3 gives -3 * 100 kHz = -300 kHz; in amplitude it is 1 dB.
    QTest::newRow("frequency wheel")
        << "freqOffsetEdit" << int(Wheel) << "" << -3 << -300e3 << "-300.000 kHz";
    QTest::newRow("amplitude typed")
        << "amptOffsetEdit" << int(Typed) << "3" << 0 << 3.0 << "3.00 dB";
    QTest::newRow("amplitude keypad")
        << "amptOffsetEdit" << int(Keypad) << "-1.5" << 0 << -1.5 << "-1.50 dB";
    QTest::newRow("amplitude step")
        << "amptOffsetEdit" << int(PadStep) << "" << 0 << -10.0 << "-10.00 dB";
    QTest::newRow("amplitude wheel")
        << "amptOffsetEdit" << int(Wheel) << "" << 2 << 2.0 << "2.00 dB";
}

void TestLimitMeasForm::shiftEditorsReachTheShifts()
{
    QFETCH(QString, editor);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(double, shift);
    QFETCH(QString, shown);
    actOnPanel(form.get(), editor, action, text, argument);
    // A failed check inside a helper only returns from the helper. Without this test the function
    // would go on and report follow-up failures.
    if (QTest::currentTestFailed())
        return;
    const bool frequency = editor == QLatin1String("freqOffsetEdit");
    QCOMPARE(frequency ? limit->shiftFreq().toDouble() : limit->shiftAmpt().toDouble(), shift);
    QCOMPARE(form->findChild<LineEdit *>(editor)->text(), shown);
}

// The shifts are added for display only: 1 GHz + 2 MHz shows as 1.002 GHz and 0 dBm - 3 dB as
// -3.00 dBm, while the stored points stay unshifted.
void TestLimitMeasForm::cellsShowTheShiftedPoints()
{
    addPoints(2);
    actOnPanel(form.get(), "freqOffsetEdit", Typed, "2 MHz", 0);
    actOnPanel(form.get(), "amptOffsetEdit", Typed, "-3", 0);
    QCOMPARE(rows(upTable()),
             (QStringList{"1|1.002000000 GHz|-3.00 dBm", "2|1.002000000 GHz|-3.00 dBm"}));
    // The lower line's rows follow the shifts as well once it is edited.
    actOnPanel(form.get(), "lineEditBox", Choose, "下限制线", 0);
    addPoints(1);
    QCOMPARE(rows(lowTable()), QStringList{"1|1.002000000 GHz|-3.00 dBm"});
    // Changed while the lower line is edited, yet the rows of both tables have to follow,
    // including those on the stacked page that is not shown.
    actOnPanel(form.get(), "amptOffsetEdit", Typed, "0", 0);
    QCOMPARE(rows(lowTable()), QStringList{"1|1.002000000 GHz|0.00 dBm"});
    QCOMPARE(rows(upTable()),
             (QStringList{"1|1.002000000 GHz|0.00 dBm", "2|1.002000000 GHz|0.00 dBm"}));
    // The stored points stay where they were made.
    QCOMPARE(limit->upperLine()->points().at(0).frequency, 1e9);
}

// Leaving a cell submits its text: shown shifted, it must come back as the
// stored point.
void TestLimitMeasForm::leavingACellLeavesThePoint_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("frequency cell") << 1;
    QTest::newRow("level cell") << 2;
}

// The cell shows 1.0015 GHz or 4.00 dBm. Submitting that text has to take the shift off again;
// otherwise the point would move by another shift each time a cell is left.
void TestLimitMeasForm::leavingACellLeavesThePoint()
{
    QFETCH(int, column);
    addPoints(2);
    limit->setFreqShift(1.5e6);
    limit->setAmptShift(DecibelVariant(4.0));
    LineEdit *editor = cell(upTable(), 1, column);
    QTest::mouseClick(editor, Qt::LeftButton);
    // The focus event is sent by hand, so the test needs neither a visible nor an active window.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(editor, &out);
    const LimitPoint point = limit->upperLine()->points().at(1);
    QCOMPARE(point.frequency, 1e9);
    // Qt's fuzzy comparison gives no tolerance against zero, so the level must come back as
    // exactly 0.
    QCOMPARE(point.level, 0.0);
    QCOMPARE(rows(upTable()).at(1), QStringLiteral("2|1.001500000 GHz|4.00 dBm"));
}

// Three points apart from each other, with both shifts set: Tab from the
// pressed cell of row 0 on through the cells moves no point.
void TestLimitMeasForm::tabThroughTheCellsLeavesEveryPoint()
{
    addPoints(3);
    for (int r = 0; r < 3; ++r) {
        // The input slots work on the selected point, so the selection comes first. The entered
        // values differ per row; row 2 gets 300 MHz and -32 dBm. This happens before the shifts
        // are set, so no shift enters into them.
        limit->selectLineSlot(r, 0);
        limit->lineFreqInputSlot(QStringLiteral("%1 MHz").arg(100 * (r + 1)), 0);
        limit->lineAmptInputSlot(QStringLiteral("%1 dBm").arg(-30 - r), 0);
    }
    limit->setFreqShift(1.5e6);
    limit->setAmptShift(DecibelVariant(4.0));
    const QVector<LimitPoint> before = limit->upperLine()->points();
    const QStringList shown = rows(upTable());
    form->show();
    // Keyboard focus moves between widgets only in an active window, so the form is shown and
    // activated, and the test waits for it before clicking.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    LineEdit *first = cell(upTable(), 0, LimitMeasForm::PositionColumn);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(limit->upperLine()->selectedRow(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() == first,
                              "the pressed cell to take the focus", 2000);
    // Each Tab goes to the widget holding the focus at that moment and so continues where the last
    // one ended. Three rows of two editors make six cells, which takes five steps from first to
    // last.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != first);
    // Row 0 is the one that was pressed. If a left cell submitted its text to the pressed row
    // instead of its own, point 0 would take on a neighbour's values and fail here.
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(limit->upperLine()->points().at(r).frequency, before.at(r).frequency);
        QCOMPARE(limit->upperLine()->points().at(r).level, before.at(r).level);
    }
    QCOMPARE(rows(upTable()), shown);
}

// Row 0 pressed last; a level typed into row 2's cell, reached by the
// keyboard, changes point 2 alone when the cell is left.
void TestLimitMeasForm::cellReachedByTabChangesItsOwnPoint()
{
    addPoints(3);
    const QVector<LimitPoint> before = limit->upperLine()->points();
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(cell(upTable(), 0, LimitMeasForm::LevelColumn), Qt::LeftButton);
    QCOMPARE(limit->upperLine()->selectedRow(), 0);
    LineEdit *level = cell(upTable(), 2, LimitMeasForm::LevelColumn);
    // Focus is given without a mouse press, so the cell is reached as by keyboard while row 0 was
    // the last one pressed.
    level->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2_WITH_TIMEOUT(level->hasFocus(), "the row 2 cell to take the focus", 2000);
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("-45 dBm"));
    // No Return is sent: leaving the cell is what submits the typed level.
    QTest::keyClick(level, Qt::Key_Tab);
    QVERIFY(!level->hasFocus());
    QVERIFY2(qAbs(limit->upperLine()->points().at(2).level + 45.0) < 0.02,
             qPrintable(QString::number(limit->upperLine()->points().at(2).level)));
    for (int r : {0, 1}) {
        QCOMPARE(limit->upperLine()->points().at(r).frequency, before.at(r).frequency);
        QCOMPARE(limit->upperLine()->points().at(r).level, before.at(r).level);
    }
}

void TestLimitMeasForm::clearAndDeleteButtons()
{
    // Deleting from an empty line must do nothing.
    press("deleteLimitBtn");
    QCOMPARE(upTable()->rowCount(), 0);
    QCOMPARE(limit->upperLine()->pointCount(), 0);

    addPoints(3);
    limit->selectLineSlot(0);
    // Moves the first point to 1.001 GHz so that it can be told from the others. After the delete
    // both remaining rows read 1 GHz, which proves that the selected point went and not the last
    // one, and the numbers start at 1 again.
    limit->editSelectedFreq(1.001e9);
    press("deleteLimitBtn");
    QCOMPARE(rows(upTable()),
             (QStringList{"1|1.000000000 GHz|0.00 dBm", "2|1.000000000 GHz|0.00 dBm"}));
    press("clearLimitBtn");
    QCOMPARE(upTable()->rowCount(), 0);
    QVERIFY(limit->upperLine()->isEmpty());
    press("clearLimitBtn");
    QCOMPARE(upTable()->rowCount(), 0);
}

// A line whose points change while their number stays is shown anew.
void TestLimitMeasForm::samePointCountWithOtherPointsIsShown_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("a loaded file") << true;
    QTest::newRow("a restored state") << false;
}

void TestLimitMeasForm::samePointCountWithOtherPointsIsShown()
{
    QFETCH(bool, fromFile);
    FileAnswer answer;
    answer.path = sandbox->dir.filePath(QStringLiteral("line.limit"));
    auto state = std::make_unique<LimitMeasState>();
    addPoints(2);
    limit->selectLineSlot(1);
    limit->editSelectedFreq(1.003e9);
    limit->editSelectedAmpt(AmptVariant(-20.0, AmptVariant::Dbm));
    // The file and the state object are filled from the same points, so both data rows can expect
    // the same saved texts.
    press("saveLineBtn");
    limit->saveState(*state);
    const QStringList saved = rows(upTable());
    QCOMPARE(saved.at(1), QStringLiteral("2|1.003000000 GHz|-20.00 dBm"));

    // Point 1 is still selected and moves to 998 MHz; then point 0 drops to -5 dBm. The count
    // stays at 2, so a table refreshed only on a changed count would keep these texts after the
    // restore.
    limit->editSelectedFreq(998e6);
    limit->selectLineSlot(0);
    limit->editSelectedAmpt(AmptVariant(-5.0, AmptVariant::Dbm));
    // Makes sure the edits reached the cells; otherwise the final comparison would hold without
    // anything being loaded or restored.
    QVERIFY(rows(upTable()) != saved);
    if (fromFile)
        press("loadLineBtn");
    else
        limit->restoreState(*state);
    QCOMPARE(limit->upperLine()->points().at(1).frequency, 1.003e9);
    QCOMPARE(rows(upTable()), saved);
}

void TestLimitMeasForm::switchesAndSelectorReachTheModel()
{
    // Brings both switches to checked first, so that each click below turns its line off.
    emit limit->showSignal();
    child<QCheckBox>("lineUpCheck")->click();
    QVERIFY(!limit->upperLineState().isOn());
    child<QCheckBox>("lineLowCheck")->click();
    QVERIFY(!limit->lowerLineState().isOn());
    // The opposite direction: the model is changed and the signal brings the switches in line. The
    // lower line stays off, which shows that each switch follows its own line.
    limit->lineUpSlot(true);
    emit limit->showSignal();
    QVERIFY(child<QCheckBox>("lineUpCheck")->isChecked());
    QVERIFY(!child<QCheckBox>("lineLowCheck")->isChecked());
    // A click on a row's number selects its point.
    addPoints(3);
    emit upTable()->cellClicked(1, 0);
    QCOMPARE(limit->upperLine()->selectedRow(), 1);
}

void TestLimitMeasForm::languageChangeKeepsRowsAndValues()
{
    addPoints(2);
    actOnPanel(form.get(), "freqOffsetEdit", Typed, "1 MHz", 0);
    const QStringList before = rows(upTable());
    MarkingTranslator translator("LimitMeasForm");
    QCoreApplication::installTranslator(&translator);
    // Installing a translator leaves language change events queued for the top-level widgets. They
    // are delivered at once here, so the texts can be checked without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>("label_12")->text(), QStringLiteral("EN:限制线编辑"));
    QCOMPARE(child<QPushButton>("loadLineBtn")->text(), QStringLiteral("EN:加载限制线"));
    QCOMPARE(child<QComboBox>("lineEditBox")->itemText(1), QStringLiteral("EN:下限制线"));
    QCOMPARE(lowTable()->horizontalHeaderItem(2)->text(), QStringLiteral("EN:幅度"));
    // The plus sign is not translated and stays without the "EN:" mark.
    QCOMPARE(child<QPushButton>("addLimitBtn")->text(), QStringLiteral("+"));
    QCOMPARE(rows(upTable()), before);
    QCOMPARE(child<LineEdit>("freqOffsetEdit")->text(), QStringLiteral("1.000000 MHz"));
    // Taken out before the local translator goes out of scope; the second delivery must bring the
    // source text back.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>("label_12")->text(), QStringLiteral("限制线编辑"));
}

void TestLimitMeasForm::renderedPanel()
{
    // The style sheet is read from the source tree, through a path defined at build time, so the
    // panel is drawn with the application's dark style.
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    form->setStyleSheet(QString::fromUtf8(style.readAll()));
    addPoints(3);
    emit limit->showSignal();
    form->resize(1243, 318);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Setting this variable to a file name keeps the rendered picture for viewing; the checks run
    // either way.
    const QString picture = qEnvironmentVariable("LIMIT_EDITOR_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Maps a widget's rectangle to form coordinates. Widgets with different parents can then be
    // compared, and the rectangle also addresses the matching part of the grabbed image.
    const auto area = [this](QWidget *w) {
        return QRect(w->mapTo(form.get(), QPoint()), w->size());
    };
    // The settings column left, the table in the middle, the buttons right.
    QVERIFY(area(child<QLabel>("label_8")).right() < area(upTable()).left());
    QVERIFY(area(upTable()).right() < area(child<QPushButton>("addLimitBtn")).left());
    QVERIFY(area(upTable()).width() > area(child<QLabel>("label_8")).width());
    // A minimum number of light pixels shows that something readable is painted on the dark
    // background, which the geometry checks above cannot tell.
    for (const char *name : {"label_8", "label_11", "addLimitBtn", "clearLimitBtn"})
        QVERIFY2(lightPixels(image, area(child<QWidget>(name))) > 5, name);
    for (int row = 0; row < 3; ++row)
        for (int column : {1, 2})
            QVERIFY2(lightPixels(image, area(cell(upTable(), row, column))) > 10,
                     qPrintable(QStringLiteral("%1/%2").arg(row).arg(column)));
    // Checked again with the style sheet applied and the form laid out, since either could alter
    // the fixed size of 30 by 30.
    QCOMPARE(area(child<QPushButton>("addLimitBtn")).size(), QSize(30, 30));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included
// afterwards because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLimitMeasForm)
#include "tst_limitmeasform.moc"
