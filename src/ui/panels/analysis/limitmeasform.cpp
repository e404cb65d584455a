/*
 * Edits an upper and a lower limit line, each in a table with a position and a level editor per
 * point. The editors' requests go to the limit measurement's slots; its signals come back to
 * updateTable, updateRow and clearTable, which work on currentTable, the table of the line being
 * edited. For each table the form also keeps the points it last showed, without offsets, and the
 * two must change together. Cells show a point with the common offsets added, so showLimit
 * rewrites the texts of both tables.
 */
#include "ui/panels/analysis/limitmeasform.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/mode/analysemode.h"
#include "analysis/mode/measuresuite.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/columnfit.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include "ui_limitmeasform.h"

#include <QEvent>
#include <QHeaderView>

namespace {

constexpr int UpperPage = 0;
constexpr int LowerPage = 1;

// Listed in index order, so a name's place in the list equals its AmptVariant unit number.
QStringList amplitudeUnitNames()
{
    QStringList names;
    for (int unit = 0; unit < AmptVariant::unitCount; ++unit)
        names << AmptVariant::unitName(unit);
    return names;
}

void setupHeader(QTableWidget *table)
{
    new ColumnFit(table);
    table->verticalHeader()->setVisible(false);
}

// Compares exactly, without a tolerance: the shown points are plain copies of the model's, so any
// difference is a real change.
bool samePoints(const QVector<LimitPoint> &a, const QVector<LimitPoint> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).frequency != b.at(i).frequency || a.at(i).level != b.at(i).level)
            return false;
    }
    return true;
}

// A refresh may run while the user has the cursor in a cell: a text that
// stays the same is not set again.
void showText(QWidget *cell, const QString &text)
{
    auto *editor = qobject_cast<LineEdit *>(cell);
    if (editor && editor->text() != text)
        editor->setValueText(text);
}

} // namespace

LimitMeasForm::LimitMeasForm(QWidget *parent) : LimitMeasForm(DisplayHub::analyseMode(), parent) {}

// Without a mode or its measurement limitMeas stays null, nothing is bound and the tables stay
// empty.
LimitMeasForm::LimitMeasForm(AnalyseMode *mode, QWidget *parent)
    : QWidget(parent), mode(mode),
      limitMeas(mode && mode->measure() ? mode->measure()->limitMeas() : nullptr),
      ui(new Ui::LimitMeasForm)
{
    ui->setupUi(this);
    setupHeader(ui->upTable);
    setupHeader(ui->lowTable);
    // Must be set even when nothing is bound, because clearTable uses it without a check.
    currentTable = ui->upTable;
    if (limitMeas) {
        bindSettings();
        bindTables();
    }
    ui->amptOffsetEdit->setUnits(amplitudeUnitNames());
    ui->freqOffsetEdit->setUnits(KeypadUnits::frequency());
}

LimitMeasForm::~LimitMeasForm()
{
    // Runs before the base class destroys the child editors.
    disconnectPanelEditors(this);
    delete ui;
}

void LimitMeasForm::bindSettings()
{
    connect(limitMeas, &SpectrumBase::showSignal, this, &LimitMeasForm::showLimit);
    bindCheck(ui->lineUpCheck, limitMeas, &LimitMeas::lineUpSlot);
    bindCheck(ui->lineLowCheck, limitMeas, &LimitMeas::lineLowSlot);
    bindSelector(ui->lineEditBox, limitMeas, &LimitMeas::lineEditSlot);
    bindEditor(ui->amptOffsetEdit, limitMeas,
               qOverload<QString, signed char>(&LimitMeas::shiftAmptInputSlot),
               &LimitMeas::shiftAmptStepSlot, &LimitMeas::shiftAmptWheelSlot);
    bindEditor(ui->freqOffsetEdit, limitMeas,
               qOverload<QString, signed char>(&LimitMeas::shiftFreqInputSlot),
               &LimitMeas::shiftFreqStepSlot, &LimitMeas::shiftFreqWheelSlot);
    bindAction(ui->saveLineBtn, limitMeas, &LimitMeas::saveLineSlot);
    bindAction(ui->loadLineBtn, limitMeas, &LimitMeas::loadLineSlot);
    bindAction(ui->addLimitBtn, limitMeas, &LimitMeas::lineAddLineSlot);
    bindAction(ui->deleteLimitBtn, limitMeas, &LimitMeas::lineDeleteLineSlot);
    bindAction(ui->clearLimitBtn, limitMeas, &LimitMeas::lineClearLinesSlot);
}

void LimitMeasForm::bindTables()
{
    connect(limitMeas, &LimitMeas::updateRow, this, &LimitMeasForm::updateRow);
    connect(limitMeas, &LimitMeas::updateTable, this, &LimitMeasForm::updateTable);
    connect(limitMeas, &LimitMeas::clearAll, this, &LimitMeasForm::clearTable);
    // Serves the number column. The other two columns are covered by editors, which take the press
    // themselves and report it through their own select signal.
    for (QTableWidget *table : {ui->upTable, ui->lowTable})
        connect(table, &QTableWidget::cellClicked, limitMeas, &LimitMeas::selectLineSlot);
}

// Points currentTable at the line the model is editing. If that line does not exist it returns
// false and leaves currentTable as it was: editing the upper line gives index 1, so the model
// needs at least two lines.
bool LimitMeasForm::selectCurrentTable()
{
    const int edited = limitMeas->editLine() ? 1 : 0;
    if (edited >= limitMeas->lines().size())
        return false;
    currentTable = edited ? ui->upTable : ui->lowTable;
    return true;
}

void LimitMeasForm::showLimit()
{
    if (!limitMeas)
        return;
    ui->lineUpCheck->setChecked(limitMeas->upperLineState().isOn());
    ui->lineLowCheck->setChecked(limitMeas->lowerLineState().isOn());
    const bool upper = limitMeas->editLine();
    ui->lineEditBox->setCurrentIndex(upper ? UpperPage : LowerPage);
    ui->amptOffsetEdit->setValueText(limitMeas->shiftAmpt().toString());
    ui->freqOffsetEdit->setValueText(positionText(limitMeas->shiftFreq().toDouble(), isZeroSpan()));
    currentTable = upper ? ui->upTable : ui->lowTable;
    ui->stackedWidget->setCurrentIndex(upper ? UpperPage : LowerPage);
    // Repeated on each refresh because offsets, unit and zero span all enter the cell texts, and
    // can change without any point changing.
    showPointTexts();
}

void LimitMeasForm::updateTable(LimitMarkerBase *limitMarker)
{
    if (!limitMarker || !selectCurrentTable())
        return;
    // Unchanged points keep their editors, and with them the cursor and any text being typed. The
    // count is compared first, but two different lines of five points each still need the second
    // test.
    QVector<LimitPoint> &shown = shownPoints(currentTable);
    // A loaded file or a restored state may keep the number of points.
    if (currentTable->rowCount() == limitMarker->pointCount() &&
        samePoints(shown, limitMarker->points()))
        return;
    // Rebuilds the table from nothing, since an editor's row number is fixed when it is created
    // and inserting in the middle would leave the later ones wrong.
    clearTable(limitMarker);
    for (const LimitPoint &point : limitMarker->points())
        appendPointRow(point);
}

void LimitMeasForm::updateRow(LimitMarkerBase *limitMarker)
{
    if (!limitMarker || !selectCurrentTable())
        return;
    const int row = limitMarker->selectedRow();
    // Checked against both counts, as the table may not yet have caught up with the line.
    if (row < 0 || row >= currentTable->rowCount() || row >= limitMarker->pointCount())
        return;
    showPoint(currentTable, row, limitMarker->points().at(row));
}

void LimitMeasForm::clearTable(LimitMarkerBase *limitMarker)
{
    Q_UNUSED(limitMarker)
    if (limitMeas)
        selectCurrentTable();
    // Backwards, so that the rows still to be removed keep their indices.
    for (int row = currentTable->rowCount() - 1; row >= 0; --row)
        removeTableRow(row);
}

void LimitMeasForm::removeTableRow(int row)
{
    for (int column : {PositionColumn, LevelColumn})
        delete currentTable->cellWidget(row, column);
    currentTable->removeRow(row);
    // Drops the same entry from the remembered points, so that entry n still describes row n.
    QVector<LimitPoint> &shown = shownPoints(currentTable);
    if (row < shown.size())
        shown.remove(row);
}

void LimitMeasForm::appendPointRow(const LimitPoint &point)
{
    const int row = currentTable->rowCount();
    auto *number = new QTableWidgetItem(QString::number(row + 1));
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    number->setTextAlignment(Qt::AlignCenter);
    auto *position = new LineEdit;
    auto *level = new LineEdit;
    for (LineEdit *editor : {position, level}) {
        editor->setAlignment(Qt::AlignCenter);
        // Read by bindCell to select this row whenever the editor sends a request.
        editor->setProperty("row", row);
        connect(editor, &LineEdit::select, limitMeas, &LimitMeas::selectLineSlot);
    }
    bindCell(position, qOverload<QString, signed char>(&LimitMeas::lineFreqInputSlot),
             &LimitMeas::lineFreqStepSlot, &LimitMeas::lineFreqWheelSlot);
    bindCell(level, qOverload<QString, signed char>(&LimitMeas::lineAmptInputSlot),
             &LimitMeas::lineAmptStepSlot, &LimitMeas::lineAmptWheelSlot);
    // The row has to exist before its item and editors are set, as the table ignores them for a
    // row it does not have.
    currentTable->insertRow(row);
    currentTable->setItem(row, NumberColumn, number);
    currentTable->setCellWidget(row, PositionColumn, position);
    currentTable->setCellWidget(row, LevelColumn, level);
    // Comes before showPoint, which updates an existing entry but does not add one.
    shownPoints(currentTable).append(point);
    showPoint(currentTable, row, point);
}

// A cell reached by Tab had no press: each of its requests selects its own
// row first, or it would change the point pressed last. Leaving a cell
// whose text nobody changed commits nothing.
void LimitMeasForm::bindCell(LineEdit *cell, void (LimitMeas::*input)(QString, signed char),
                             void (LimitMeas::*step)(bool), void (LimitMeas::*wheel)(int))
{
    LimitMeas *model = limitMeas;
    const auto selectRow = [model, cell] {
        model->selectLineSlot(cell->property("row").toInt(), 0);
    };
    // With the model as context the connection ends with either the model or the cell, so the
    // captured pointers are not used after their objects are gone.
    connect(cell, &LineEdit::input, model, [=](const QString &text, qint8 unit) {
        selectRow();
        (model->*input)(text, unit);
    });
    connect(cell, &LineEdit::returnPressed, model, [=](const QString &text, qint8 unit) {
        // The cell holds a display text with offset and unit applied. Sending it back unchanged
        // could replace the exact value with a rounded one.
        if (text == cell->storedText())
            return;
        selectRow();
        (model->*input)(text, unit);
    });
    connect(cell, &LineEdit::step, model, [=](bool up) {
        selectRow();
        (model->*step)(up);
    });
    connect(cell, &LineEdit::wheel, model, [=](int count) {
        selectRow();
        (model->*wheel)(count);
    });
}

void LimitMeasForm::showPointTexts()
{
    for (QTableWidget *table : {ui->upTable, ui->lowTable}) {
        const LimitMarkerBase *line = lineOf(table);
        // A table whose row count differs from its line is passed over; updateTable rebuilds it.
        // This also keeps the index below within the line's points.
        if (!line || line->pointCount() != table->rowCount())
            continue;
        for (int row = 0; row < table->rowCount(); ++row)
            showPoint(table, row, line->points().at(row));
    }
}

void LimitMeasForm::showPoint(QTableWidget *table, int row, const LimitPoint &point)
{
    showText(table->cellWidget(row, PositionColumn), positionCellText(point));
    showText(table->cellWidget(row, LevelColumn), levelCellText(point));
    QVector<LimitPoint> &shown = shownPoints(table);
    // Remembers the point without offsets, so an offset change alone does not make updateTable
    // rebuild the rows.
    if (row < shown.size())
        shown[row] = point;
}

QString LimitMeasForm::positionCellText(const LimitPoint &point) const
{
    // A point at 100 MHz with an offset of 2 MHz is shown as 102 MHz; the stored point stays at
    // 100.
    return positionText(point.frequency + limitMeas->shiftFreq().toDouble(), isZeroSpan());
}

QString LimitMeasForm::levelCellText(const LimitPoint &point) const
{
    const int unit = mode && mode->ampt() ? mode->ampt()->unitIndex() : AmptVariant::Dbm;
    // The offset is added in dBm, before the conversion: -30 dBm with an offset of 5 becomes -25
    // dBm, which is then written in the page's unit.
    return AmptVariant(point.level + limitMeas->shiftAmpt().toDouble(), AmptVariant::Dbm)
        .toString(unit);
}

bool LimitMeasForm::isZeroSpan() const
{
    return mode && mode->frequency() && mode->frequency()->isZeroSpan();
}

LimitMarkerBase *LimitMeasForm::lineOf(const QTableWidget *table) const
{
    if (!limitMeas)
        return nullptr;
    return table == ui->upTable ? limitMeas->upperLine() : limitMeas->lowerLine();
}

// Returns a reference, so callers change the remembered list itself. Each table has its own, and
// the one not being edited keeps its points.
QVector<LimitPoint> &LimitMeasForm::shownPoints(const QTableWidget *table)
{
    return table == ui->upTable ? upperShown : lowerShown;
}

void LimitMeasForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
