/*
 * Shows the points of the limit line being edited as rows of text editors and passes what the user
 * does in them to the limit model. Edits go one way, from editor or button to a model slot; the
 * tables change only when the model signals back through updateTable, updateRow or clearTable.
 * Those methods share currentTable, which selectEditedTable sets from the model's edit index
 * before rows are written. The model's edit slots act on its selected point, so a row's editor
 * selects that row before its value is applied.
 */
#include "ui/panels/emi/emilimitform.h"

#include "analysis/limit/limitmarker.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/emipanelbinding.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_emilimitform.h"

#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>

#include <functional>

namespace {

constexpr int limitNumberColumn = 0;
constexpr int limitFrequencyColumn = 1;
constexpr int limitLevelColumn = 2;

// Null when the cell holds no widget or one of another type; writeRow then leaves that cell alone.
LineEdit *cellEditor(QTableWidget *table, int row, int column)
{
    return qobject_cast<LineEdit *>(table->cellWidget(row, column));
}

} // namespace

EMILimitForm::EMILimitForm(QWidget *parent) : QWidget(parent), ui(new Ui::EMILimitForm)
{
    ui->setupUi(this);
    // clearTable uses currentTable without a check, so it has to point to a table before any
    // signal is connected.
    currentTable = ui->peakTable;
    setUpTables();
    mode = DisplayHub::emiMode();
    // Null without a mode or a measurement: no control is connected then, and the slots that need
    // the model return early.
    limit = mode && mode->emiMeasure() ? mode->emiMeasure()->emiLimit() : nullptr;
    if (limit)
        connectControls();
}

EMILimitForm::~EMILimitForm()
{
    // The child editors still exist here: deleting ui frees only the struct of pointers to them,
    // and the QWidget destructor destroys the widgets later, when this class's own members are
    // gone.
    disconnectPanelEditors(this);
    delete ui;
}

void EMILimitForm::setUpTables()
{
    for (QTableWidget *table : {ui->peakTable, ui->qPeakTable, ui->rmsAvgTable}) {
        table->verticalHeader()->setHidden(true);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // A point's frequency shows every decimal ("1.000000000 GHz"); a
        // narrow dock scrolls.
        table->horizontalHeader()->setMinimumSectionSize(ValueWidth::editorWidth(table));
        table->horizontalHeader()->setStretchLastSection(true);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
}

void EMILimitForm::connectControls()
{
    EMILimit *model = limit;
    connect(model, &SpectrumBase::showSignal, this, &EMILimitForm::showLimit);
    // The slot is overloaded, so the variant that takes a text and a unit has to be named for
    // connect.
    const auto shiftAmpt = qOverload<QString, signed char>(&LimitMeas::shiftAmptInputSlot);
    connect(ui->amptOffsetEdit, &LineEdit::input, model, shiftAmpt);
    connect(ui->amptOffsetEdit, &LineEdit::returnPressed, model, shiftAmpt);
    connect(ui->amptOffsetEdit, &LineEdit::step, model, &LimitMeas::shiftAmptStepSlot);
    connect(ui->amptOffsetEdit, &LineEdit::wheel, model, &LimitMeas::shiftAmptWheelSlot);
    const auto shiftFreq = qOverload<QString, signed char>(&LimitMeas::shiftFreqInputSlot);
    connect(ui->freqOffsetEdit, &LineEdit::input, model, shiftFreq);
    connect(ui->freqOffsetEdit, &LineEdit::returnPressed, model, shiftFreq);
    connect(ui->freqOffsetEdit, &LineEdit::step, model, &LimitMeas::shiftFreqStepSlot);
    connect(ui->freqOffsetEdit, &LineEdit::wheel, model, &LimitMeas::shiftFreqWheelSlot);

    connect(model, &LimitMeas::updateRow, this, &EMILimitForm::updateRow);
    connect(model, &LimitMeas::updateTable, this, &EMILimitForm::updateTable);
    connect(model, &LimitMeas::clearAll, this, &EMILimitForm::clearTable);
    for (QTableWidget *table : {ui->peakTable, ui->qPeakTable, ui->rmsAvgTable})
        connect(table, &QTableWidget::cellClicked, model, &LimitMeas::selectLineSlot);

    // The model switches the edited line first and fills its table while the
    // old page is still shown; then the page follows.
    connect(ui->lineEditBox, qOverload<int>(&QComboBox::activated), model, &EMILimit::lineEditSlot);
    // Qt runs direct connections in the order they were made, so this one has to stay after the
    // model's. The activated signal comes only from a user's choice, not from setCurrentIndex.
    connect(ui->lineEditBox, qOverload<int>(&QComboBox::activated), ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);
    connect(ui->saveLineBtn, &QPushButton::clicked, model, &EMILimit::saveLineSlot);
    connect(ui->loadBtn, &QPushButton::clicked, model, &EMILimit::loadLineSlot);
    connect(ui->addLimitBtn, &QPushButton::clicked, model, &LimitMeas::lineAddLineSlot);
    connect(ui->insertLimitBtn, &QPushButton::clicked, model, &LimitMeas::lineInsertLineSlot);
    connect(ui->deleteLimitBtn, &QPushButton::clicked, model, &LimitMeas::lineDeleteLineSlot);
    connect(ui->clearAllLimitBtn, &QPushButton::clicked, model, &LimitMeas::lineClearLinesSlot);
}

int EMILimitForm::displayUnit() const
{
    // Read anew at each call, so texts written after a change of unit use the new one; dBm is the
    // fallback without a mode.
    return mode && mode->ampt() ? mode->ampt()->unitIndex() : int(AmptVariant::Dbm);
}

// Points are held in dBm; the conversion to the display unit happens only in the text.
QString EMILimitForm::levelText(double dbm) const
{
    return AmptVariant(dbm, AmptVariant::Dbm).toString(displayUnit());
}

bool EMILimitForm::selectEditedTable()
{
    if (!limit)
        return false;
    const int index = limit->editIndex();
    if (index < 0 || index >= limit->lines().size())
        return false;
    // The order must match the model's line indexes and the pages of the stacked widget: 0 is
    // Peak, 1 QPeak, 2 RMS average.
    QTableWidget *const tables[] = {ui->peakTable, ui->qPeakTable, ui->rmsAvgTable};
    if (index < 3)
        currentTable = tables[index];
    return true;
}

void EMILimitForm::writeRow(int row, double frequency, double level)
{
    if (LineEdit *editor = cellEditor(currentTable, row, limitFrequencyColumn))
        editor->setValueText(frequencyText(frequency));
    if (LineEdit *editor = cellEditor(currentTable, row, limitLevelColumn))
        editor->setValueText(levelText(level));
}

// Rows already in the table get no new number or "row" property, so a new row belongs at the end,
// where updateTable puts it.
void EMILimitForm::insertPointRow(int row, const LimitPoint &point)
{
    auto *number = new QTableWidgetItem(QString::number(row + 1));
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    number->setTextAlignment(Qt::AlignCenter);

    // Created without a parent; setCellWidget below hands both editors to the table.
    auto *frequency = new LineEdit;
    auto *level = new LineEdit;
    frequency->setValueText(frequencyText(point.frequency));
    level->setValueText(levelText(point.level));
    for (LineEdit *editor : {frequency, level}) {
        editor->setAlignment(Qt::AlignCenter);
        editor->setProperty("row", row);
    }

    EMILimit *model = limit;
    for (LineEdit *editor : {frequency, level})
        connect(editor, &LineEdit::select, model, &LimitMeas::selectLineSlot);
    // A cell reached by Tab had no press: its commit (Return, leaving it,
    // the keypad) selects its own row first, or it would change the point
    // pressed last. Leaving a cell whose text nobody changed commits nothing.
    const auto commit = [model](LineEdit *cell, const QString &text, bool leaving,
                                const std::function<void(const QString &)> &input) {
        // Only returnPressed passes leaving as true. Text from the input signal is committed even
        // when it equals the stored text.
        if (leaving && text == cell->storedText())
            return;
        model->selectLineSlot(cell->property("row").toInt(), 0);
        input(text);
    };
    const auto freqInput = [model](const QString &text) { model->lineFreqInputSlot(text, 0); };
    // The cell shows the level in the display unit, so a bare number typed
    // or keyed in counts in that unit; a unit written in the text still wins.
    const auto amptInput = [this, model](const QString &text) {
        model->lineAmptInputSlot(text, static_cast<signed char>(displayUnit()));
    };
    // With the model as context object, Qt drops the connection when the model is destroyed, so
    // the captured pointer is not used after that.
    connect(frequency, &LineEdit::input, model,
            [=](const QString &text) { commit(frequency, text, false, freqInput); });
    connect(frequency, &LineEdit::returnPressed, model,
            [=](const QString &text) { commit(frequency, text, true, freqInput); });
    connect(level, &LineEdit::input, model,
            [=](const QString &text) { commit(level, text, false, amptInput); });
    connect(level, &LineEdit::returnPressed, model,
            [=](const QString &text) { commit(level, text, true, amptInput); });
    // Connected before the step and wheel slots below, so the editor's row is selected first and
    // the step changes that row's point.
    for (LineEdit *editor : {frequency, level}) {
        connect(editor, &LineEdit::step, model,
                [model, editor] { model->selectLineSlot(editor->property("row").toInt(), 0); });
        connect(editor, &LineEdit::wheel, model,
                [model, editor] { model->selectLineSlot(editor->property("row").toInt(), 0); });
    }
    connect(frequency, &LineEdit::step, model, &LimitMeas::lineFreqStepSlot);
    connect(frequency, &LineEdit::wheel, model, &LimitMeas::lineFreqWheelSlot);
    connect(level, &LineEdit::step, model, &LimitMeas::lineAmptStepSlot);
    connect(level, &LineEdit::wheel, model, &LimitMeas::lineAmptWheelSlot);

    // The row must exist first: setItem and setCellWidget have no effect on a row outside the
    // table.
    currentTable->insertRow(row);
    currentTable->setItem(row, limitNumberColumn, number);
    currentTable->setCellWidget(row, limitFrequencyColumn, frequency);
    currentTable->setCellWidget(row, limitLevelColumn, level);
}

// Rebuilds only when the number of points differs. With 3 rows and 4 points, the 3 rows are
// removed and 4 are appended, numbered 1 to 4.
void EMILimitForm::updateTable(LimitMarkerBase *limitMarker)
{
    if (!limitMarker || !selectEditedTable())
        return;
    const QVector<LimitPoint> &points = limitMarker->points();
    if (currentTable->rowCount() == points.size()) {
        // The same count may bring other values (a preset, a restored line):
        // the rows stay and their texts are written again.
        for (int row = 0; row < points.size(); ++row)
            writeRow(row, points.at(row).frequency, points.at(row).level);
        return;
    }
    clearTable(limitMarker);
    for (const LimitPoint &point : points)
        insertPointRow(currentTable->rowCount(), point);
}

// Rewrites just the selected point's row. A selection of -1, or one past the rows now in the
// table, changes nothing.
void EMILimitForm::updateRow(LimitMarkerBase *limitMarker)
{
    if (!limitMarker || !selectEditedTable())
        return;
    const int row = limitMarker->selectedRow();
    if (row < 0 || row >= currentTable->rowCount())
        return;
    writeRow(row, limitMarker->selectedPointFreq(), limitMarker->selectedPointAmpt());
}

// Empties currentTable whichever marker is passed. Going from the last row up keeps the indexes of
// the rows still to be removed valid.
void EMILimitForm::clearTable(LimitMarkerBase *limitMarker)
{
    Q_UNUSED(limitMarker)
    for (int row = currentTable->rowCount() - 1; row >= 0; --row) {
        for (int column : {limitFrequencyColumn, limitLevelColumn}) {
            // Fetched before removeCellWidget, after which the cell no longer returns it. Deleting
            // the editor also ends its connections to the model.
            QWidget *editor = currentTable->cellWidget(row, column);
            currentTable->removeCellWidget(row, column);
            delete editor;
        }
        currentTable->removeRow(row);
    }
}

void EMILimitForm::showLimit()
{
    if (!limit)
        return;
    // The offset is a difference, so it skips levelText and its conversion to the display unit.
    ui->amptOffsetEdit->setValueText(numberPart(limit->shiftAmpt().toString()));
    ui->freqOffsetEdit->setValueText(frequencyText(limit->shiftFreq().toDouble()));
}

// The cells and the chosen line stay; the combo box keeps its index.
void EMILimitForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const int line = ui->lineEditBox->currentIndex();
        ui->retranslateUi(this);
        // Puts the chosen line back without emitting activated, so neither the model nor the page
        // is switched.
        ui->lineEditBox->setCurrentIndex(line);
    }
    QWidget::changeEvent(event);
}
