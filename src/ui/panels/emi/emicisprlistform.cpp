/*
 * Shows the scan segments of the EMI scan configuration twice: as a table with an editor in each
 * value cell, and as a column of editors for the current segment. The configuration holds the
 * values and the current segment; its signals and those of the measurement rebuild or refill the
 * table and the column. An edit in a cell first makes that row's segment current and then calls
 * the same kind of slot as the editor column. For this each cell widget carries its row in a
 * property, and rowWidgets lists the widgets in table order, so both must be kept in step with the
 * table whenever rows come or go. Thresholds are shown and read in the display unit of the
 * amplitude settings.
 */
#include "ui/panels/emi/emicisprlistform.h"

#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emitestseg.h"
#include "emi/emitestsegparam.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/emipanelbinding.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_emicisprlistform.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTableWidgetItem>

namespace {

// Table columns; the row's cell widgets stand in columns 1 to 8.
enum Column
{
    NumberColumn,
    StartColumn,
    StopColumn,
    RbwColumn,
    RbwStepColumn,
    DwellColumn,
    ThresholdColumn,
    OffsetColumn,
    PeaksColumn,
    ColumnCount
};
// The number column holds a plain item and no widget, so the widget of column c is at index c - 1
// of a row's cells: 9 columns, 8 cells.
constexpr int cellCount = ColumnCount - 1;

// The property a cell widget carries its table row in; LineEdit reports it
// with a press.
const char *const rowProperty = "row";

// Six significant digits without trailing zeros: 1.0 gives "1" and 0.3 gives "0.3". The combo
// items and the segment values both use this, so equal factors have equal texts.
QString rbwStepText(double factor)
{
    return QString::number(factor, 'g', 6);
}

// The combo shows the text: an item of its own when it has none equal, so
// that a value outside the usual items is shown as it is.
void showInCombo(QComboBox *box, const QString &text)
{
    int index = box->findText(text, Qt::MatchExactly);
    if (index < 0) {
        // The added item stays in this combo, so the same value is found there the next time.
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// A cell narrower than its text shows the text's start, not its end.
void showInCell(LineEdit *cell, const QString &text)
{
    cell->setValueText(text);
    // While the user is typing, the cursor is left where it is.
    if (!cell->isEditing())
        cell->setCursorPosition(0);
}

// The editor is made without a parent; setCellWidget in addRow hands it to the table.
LineEdit *newCellEditor()
{
    auto *cell = new LineEdit;
    cell->setReadOnly(true);
    cell->setAlignment(Qt::AlignCenter);
    return cell;
}

} // namespace

EMICISPRListForm::EMICISPRListForm(QWidget *parent) : QWidget(parent), ui(new Ui::EMICISPRListForm)
{
    ui->setupUi(this);
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Wide enough for a frequency with every decimal ("1.000000000 GHz"); a
    // narrow dock scrolls.
    ui->tableWidget->horizontalHeader()->setMinimumSectionSize(
        ValueWidth::editorWidth(ui->tableWidget));
    // The editors beside the table show their values whole at any window
    // size; the table takes the room left.
    ValueWidth::fitEditors({ui->startFreqEdit, ui->stopFreqEdit, ui->rbwEdit, ui->dwellTimeEdit,
                            ui->peakThresholdEdit});
    ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
    ui->tableWidget->verticalHeader()->hide();
    ui->tableWidget->setMouseTracking(true);
    // The texts go through FreqVariant and frequencyText so that they are spelled just as fillRow
    // spells a segment's bandwidth. Otherwise showInCombo would find no match and add the same
    // value a second time.
    for (const char *text : {"200 Hz", "9 kHz", "120 kHz", "1 MHz"}) {
        FreqVariant rbw;
        rbw.fromString(QLatin1String(text), 0);
        rbwTexts << frequencyText(rbw);
    }
    // These lists must be complete before the first addRow, which copies them into the new row's
    // combos.
    for (double factor : {0.1, 0.3, 0.5, 1.0, 2.0, 3.0})
        rbwStepTexts << rbwStepText(factor);

    mode = DisplayHub::emiMode();
    measure = mode ? mode->emiMeasure() : nullptr;
    // Without a measurement nothing is connected and the panel shows only its form.
    if (measure) {
        scanConfig = measure->scanConfig();
        connectRefreshes();
        connectEditorColumn();
    }
    // Mouse presses on the table's rows arrive at its viewport and not at the table widget, so the
    // filter is installed there.
    ui->tableWidget->viewport()->installEventFilter(this);
    installEventFilter(this);
    // Projects are loaded here; saving is left to the project menu.
    ui->saveCISPRBtn->hide();
}

EMICISPRListForm::~EMICISPRListForm()
{
    disconnectPanelEditors(this);
    // Only the struct of pointers is freed here; the child widgets, cell editors included, are
    // destroyed afterwards by the QWidget base, so nothing may use ui from here on.
    delete ui;
}

// The measurement and the scan configuration both announce refreshes and new tables, and either
// source leads to the same handlers. These read the configuration afresh, so a repeated signal
// only writes the same values again.
void EMICISPRListForm::connectRefreshes()
{
    using Panel = EMICISPRListForm;
    connect(measure, &SpectrumBase::showSignal, this, &Panel::showCISPR);
    connect(measure, &EMIMeasure::updateTable, this, &Panel::updateTable);
    connect(scanConfig, &SpectrumBase::showSignal, this, &Panel::showCISPR);
    connect(scanConfig, &EMIScanConfig::updateTable, this, &Panel::updateTable);
    connect(scanConfig, &EMIScanConfig::updateRow, this, &Panel::updateRow);
    connect(scanConfig, &EMIScanConfig::clearTable, this, &Panel::clearTable);
    // A change of display unit alters no segment, only the text of its threshold, so it needs a
    // signal of its own.
    connect(mode->ampt(), &Ampt::showSignal, this, &Panel::showThresholdsInDisplayUnit);
}

// These slots act on the current segment, which is the one the column shows, so no row has to be
// selected first as in connectRow.
void EMICISPRListForm::connectEditorColumn()
{
    EMIScanConfig *scan = scanConfig;
    using Input = void (EMIScanConfig::*)(QString, signed char);
    // Typed input and Return go to the same slot; steps and wheel turns have their own, as they
    // carry no text.
    const auto bind = [scan](LineEdit *editor, Input input, void (EMIScanConfig::*step)(bool),
                             void (EMIScanConfig::*wheel)(int)) {
        connect(editor, &LineEdit::input, scan, input);
        connect(editor, &LineEdit::returnPressed, scan, input);
        connect(editor, &LineEdit::step, scan, step);
        connect(editor, &LineEdit::wheel, scan, wheel);
    };
    bind(ui->startFreqEdit, &EMIScanConfig::selectSectionStartInput,
         &EMIScanConfig::selectSectionStartStep, &EMIScanConfig::selectSectionStartWheel);
    bind(ui->stopFreqEdit, &EMIScanConfig::selectSectionStopInput,
         &EMIScanConfig::selectSectionStopStep, &EMIScanConfig::selectSectionStopWheel);
    bind(ui->rbwEdit, &EMIScanConfig::selectSectionRbwInput, &EMIScanConfig::selectSectionRbwStep,
         &EMIScanConfig::selectSectionRbwWheel);
    bind(ui->rbwStepEdit, &EMIScanConfig::selectSectionRbwStepInput,
         &EMIScanConfig::selectSectionRbwStepStep, &EMIScanConfig::selectSectionRbwStepWheel);
    bind(ui->dwellTimeEdit, &EMIScanConfig::selectSectionDwellTimeInput,
         &EMIScanConfig::selectSectionDwellTimeStep, &EMIScanConfig::selectSectionDwellTimeWheel);
    bind(ui->peakOffsetEdit, &EMIScanConfig::peakOffsetNdbInput, &EMIScanConfig::peakOffsetNdbStep,
         &EMIScanConfig::peakOffsetNdbWheel);
    bind(ui->peakSizeEdit, &EMIScanConfig::peakNumberInput, &EMIScanConfig::peakNumberStep,
         &EMIScanConfig::peakNumberWheel);
    // The threshold shows in the display unit: a bare number counts in it
    // too, where the scan configuration would read dBm.
    const auto threshold = [this, scan](const QString &text, qint8 unit) {
        // Only the text is changed; the unit code is passed on as it came.
        scan->peakThresholdInput(withDisplayUnit(text), unit);
    };
    connect(ui->peakThresholdEdit, &LineEdit::input, scan, threshold);
    connect(ui->peakThresholdEdit, &LineEdit::returnPressed, scan, threshold);
    // A step or wheel turn has no text to complete with a unit, so it goes to the configuration
    // directly.
    connect(ui->peakThresholdEdit, &LineEdit::step, scan, &EMIScanConfig::peakThresholdStep);
    connect(ui->peakThresholdEdit, &LineEdit::wheel, scan, &EMIScanConfig::peakThresholdWheel);

    // Only a user's pick emits activated, so showCISPR can refill this box without selecting a
    // segment by accident.
    connect(ui->selectBandBox, qOverload<int>(&QComboBox::activated), scan,
            &EMIScanConfig::selectSectionSlot);
    connect(ui->loadCISPRBtn, &QPushButton::clicked, measure.data(),
            &EMIMeasure::loadCISPRFileSlot);
    connect(ui->saveCISPRBtn, &QPushButton::clicked, measure.data(),
            &EMIMeasure::saveCISPRFileSlot);
}

// The scan configuration's slots act on the current segment: each edit of a
// row first makes the row's segment current.
void EMICISPRListForm::connectRow(const QVector<QWidget *> &cells)
{
    // The configuration is the context object of each connection below, so Qt drops them when it
    // is destroyed.
    EMIScanConfig *scan = scanConfig;
    using Input = void (EMIScanConfig::*)(QString, signed char);
    // The lambdas capture the cell and not its row number: deleteRow can move the row, and
    // selectRowOf reads the number from the property at the moment of the edit.
    const auto bind = [this, scan](QWidget *widget, Input input, void (EMIScanConfig::*step)(bool),
                                   void (EMIScanConfig::*wheel)(int)) {
        // The cast is unchecked and relies on addRow putting a LineEdit at this place in the list.
        auto *cell = static_cast<LineEdit *>(widget);
        connect(cell, &LineEdit::input, scan, [this, scan, cell, input](QString text, qint8 unit) {
            selectRowOf(cell);
            // The threshold is the one value here that depends on the display unit, so only its
            // text is completed; the other inputs pass as typed.
            if (input == Input(&EMIScanConfig::peakThresholdInput))
                text = withDisplayUnit(text);
            (scan->*input)(text, unit);
        });
        connect(cell, &LineEdit::step, scan, [this, scan, cell, step](bool up) {
            // The row must be selected before the step, or the step would change the segment that
            // was current until now.
            selectRowOf(cell);
            (scan->*step)(up);
        });
        connect(cell, &LineEdit::wheel, scan, [this, scan, cell, wheel](int count) {
            selectRowOf(cell);
            (scan->*wheel)(count);
        });
    };
    // Column numbers are one ahead of the list's indexes because the number column has no widget.
    bind(cells.at(StartColumn - 1), &EMIScanConfig::selectSectionStartInput,
         &EMIScanConfig::selectSectionStartStep, &EMIScanConfig::selectSectionStartWheel);
    bind(cells.at(StopColumn - 1), &EMIScanConfig::selectSectionStopInput,
         &EMIScanConfig::selectSectionStopStep, &EMIScanConfig::selectSectionStopWheel);
    bind(cells.at(DwellColumn - 1), &EMIScanConfig::selectSectionDwellTimeInput,
         &EMIScanConfig::selectSectionDwellTimeStep, &EMIScanConfig::selectSectionDwellTimeWheel);
    bind(cells.at(ThresholdColumn - 1), &EMIScanConfig::peakThresholdInput,
         &EMIScanConfig::peakThresholdStep, &EMIScanConfig::peakThresholdWheel);
    bind(cells.at(OffsetColumn - 1), &EMIScanConfig::peakOffsetNdbInput,
         &EMIScanConfig::peakOffsetNdbStep, &EMIScanConfig::peakOffsetNdbWheel);
    bind(cells.at(PeaksColumn - 1), &EMIScanConfig::peakNumberInput, &EMIScanConfig::peakNumberStep,
         &EMIScanConfig::peakNumberWheel);

    // A pick applies the picked text to the row's segment.
    auto *rbw = static_cast<QComboBox *>(cells.at(RbwColumn - 1));
    connect(rbw, qOverload<int>(&QComboBox::activated), scan, [this, scan, rbw](int index) {
        selectRowOf(rbw);
        // The text is passed and not the index, since showInCombo may have added items to this
        // row's combo and an index would then differ between rows.
        scan->selectSectionRbwSlot(rbw->itemText(index));
    });
    auto *rbwStep = static_cast<QComboBox *>(cells.at(RbwStepColumn - 1));
    connect(rbwStep, qOverload<int>(&QComboBox::activated), scan, [this, scan, rbwStep](int index) {
        selectRowOf(rbwStep);
        scan->selectSectionRbwStepSlot(rbwStep->itemText(index));
    });
}

// The cell must carry the row property: a missing one would read as 0, the first row. Nothing is
// done for a row the configuration has no segment for, or for one already current, so repeated
// edits in a row do not select it again.
void EMICISPRListForm::selectRowOf(QObject *cell)
{
    const int row = cell->property(rowProperty).toInt();
    if (scanConfig && row >= 0 && row < scanConfig->sectionCount() &&
        row != scanConfig->currentSection())
        scanConfig->setCurrentSection(row);
}

// Without a mode the unit is dBm.
int EMICISPRListForm::displayUnit() const
{
    return mode ? mode->ampt()->unitIndex() : int(AmptVariant::Dbm);
}

// A unit written in the text wins; a bare number is given the display unit.
QString EMICISPRListForm::withDisplayUnit(const QString &text) const
{
    bool number = false;
    text.trimmed().toDouble(&number);
    return number ? text.trimmed() + QLatin1Char(' ') + AmptVariant::unitName(displayUnit()) : text;
}

void EMICISPRListForm::showCISPR()
{
    if (!scanConfig)
        return;
    const int count = scanConfig->sectionCount();
    const int c = scanConfig->currentSection();
    QStringList rows;
    // The items are numbered from 1 while segments count from 0: item c reads c + 1, so segment 2
    // is shown as "3".
    for (int i = 1; i <= count; ++i)
        rows << QString::number(i);
    ui->selectBandBox->clear();
    ui->selectBandBox->addItems(rows);
    // An index of -1 leaves the box with no item chosen.
    ui->selectBandBox->setCurrentIndex(c);

    if (c < 0 || c >= count) {
        // No segment to show: the scan configuration's stand-in values
        // (-1 Hz, 0 ns) are no setting of the instrument's.
        const QString none = QStringLiteral("--");
        for (LineEdit *editor :
             {ui->startFreqEdit, ui->stopFreqEdit, ui->rbwEdit, ui->rbwStepEdit, ui->dwellTimeEdit,
              ui->peakThresholdEdit, ui->peakOffsetEdit, ui->peakSizeEdit})
            editor->setValueText(none);
        // Returning here keeps the calls below from asking for a segment outside 0 to count - 1.
        return;
    }
    ui->startFreqEdit->setValueText(frequencyText(scanConfig->sectionStart(c)));
    ui->stopFreqEdit->setValueText(frequencyText(scanConfig->sectionStop(c)));
    ui->rbwEdit->setValueText(frequencyText(scanConfig->sectionRbw(c)));
    ui->rbwStepEdit->setValueText(rbwStepText(scanConfig->sectionRbwStep(c)));
    ui->dwellTimeEdit->setValueText(scanConfig->sectionDwellTime(c).toString(emiTimeTextDecimals));
    // The threshold keeps its unit in the text, whereas the peak offset below is passed through
    // numberPart.
    ui->peakThresholdEdit->setValueText(scanConfig->peakThreshold(c).toString(displayUnit()));
    ui->peakOffsetEdit->setValueText(numberPart(scanConfig->peakOffsetNdb(c).toString()));
    ui->peakSizeEdit->setValueText(QString::number(scanConfig->peakNumber(c)));
}

// Adds the segment as the last row. The steps are ordered: the widgets get their row property and
// their place in the table, then their values, and only then their connections.
void EMICISPRListForm::addRow(EMITestSEGParam datas)
{
    QTableWidget *table = ui->tableWidget;
    // The count before the insertion is the index of the new row.
    const int r = table->rowCount();
    table->insertRow(r);

    auto *rbw = new QComboBox;
    rbw->addItems(rbwTexts);
    auto *rbwStep = new QComboBox;
    rbwStep->addItems(rbwStepTexts);
    // The order must follow the Column enum from StartColumn on, because connectRow and fillRow
    // find each widget by its column and expect its type.
    const QVector<QWidget *> cells = {newCellEditor(), newCellEditor(), rbw,
                                      rbwStep,         newCellEditor(), newCellEditor(),
                                      newCellEditor(), newCellEditor()};
    auto *number = new QTableWidgetItem(QString::number(r + 1));
    number->setTextAlignment(Qt::AlignCenter);
    table->setItem(r, NumberColumn, number);
    for (int i = 0; i < cellCount; ++i) {
        // The property is the cell's only link to its segment, and numberRows rewrites it when
        // rows move.
        cells.at(i)->setProperty(rowProperty, r);
        table->setCellWidget(r, i + 1, cells.at(i));
    }
    // The table owns the widgets; this list only refers to them, so its entry has to go when the
    // row goes.
    rowWidgets.append(cells);
    // Filling comes before connecting, so the first texts cannot reach the configuration as if the
    // user had entered them.
    fillRow(r, datas);
    if (scanConfig)
        connectRow(cells);
}

// Writes a segment into the widgets the row already has, for new and existing rows alike. The
// casts give null for a cell without the expected widget, and that cell is skipped. Choosing a
// combo item here emits no activated signal, so nothing is sent back to the configuration.
void EMICISPRListForm::fillRow(int row, const EMITestSEGParam &segment)
{
    const auto edit = [this, row](int column) {
        return qobject_cast<LineEdit *>(ui->tableWidget->cellWidget(row, column));
    };
    const auto combo = [this, row](int column) {
        return qobject_cast<QComboBox *>(ui->tableWidget->cellWidget(row, column));
    };
    if (LineEdit *cell = edit(StartColumn))
        showInCell(cell, frequencyText(segment.start));
    if (LineEdit *cell = edit(StopColumn))
        showInCell(cell, frequencyText(segment.stop));
    if (QComboBox *cell = combo(RbwColumn))
        showInCombo(cell, frequencyText(segment.rbw));
    if (QComboBox *cell = combo(RbwStepColumn))
        showInCombo(cell, rbwStepText(segment.rbwStep));
    if (LineEdit *cell = edit(DwellColumn))
        showInCell(cell, segment.dwellTime.toString(emiTimeTextDecimals));
    // The segment is given in the display unit valid now; showThresholdsInDisplayUnit rewrites
    // this cell when the unit changes.
    if (LineEdit *cell = edit(ThresholdColumn))
        showInCell(cell, segment.peakThreshold.toString(displayUnit()));
    if (LineEdit *cell = edit(OffsetColumn))
        showInCell(cell, segment.peakOffset.toString());
    if (LineEdit *cell = edit(PeaksColumn))
        showInCell(cell, QString::number(segment.peakMaxNumber));
}

void EMICISPRListForm::updateRow(int index)
{
    // The index is checked against the table and not the configuration, since the table may not
    // have been rebuilt yet.
    if (!scanConfig || index < 0 || index >= ui->tableWidget->rowCount())
        return;
    fillRow(index, scanConfig->section(index));
}

// Takes out the row's widgets, its entry in rowWidgets and the row itself, and then renumbers.
// Deleting index 1 of 4 rows moves old rows 2 and 3 to 1 and 2, now labelled "2" and "3".
void EMICISPRListForm::deleteRow(int index)
{
    QTableWidget *table = ui->tableWidget;
    if (index < 0 || index >= table->rowCount())
        return;
    for (int column = StartColumn; column < ColumnCount; ++column)
        table->removeCellWidget(index, column);
    // This must precede numberRows, which expects entry r of the list to hold the widgets of table
    // row r.
    if (index < rowWidgets.size())
        rowWidgets.remove(index);
    table->removeRow(index);
    numberRows(index);
}

// The rows from `from` on moved up: their numbers and the rows their cells
// act on follow.
void EMICISPRListForm::numberRows(int from)
{
    // Rows above the start have not moved and keep their numbers. Without the new property value,
    // an edit in a moved row would go to the segment after its own.
    for (int r = from; r < ui->tableWidget->rowCount(); ++r) {
        if (QTableWidgetItem *number = ui->tableWidget->item(r, NumberColumn))
            number->setText(QString::number(r + 1));
        if (r < rowWidgets.size()) {
            for (QWidget *cell : rowWidgets.at(r))
                cell->setProperty(rowProperty, r);
        }
    }
}

// The rows go with their cell widgets; the column titles stay.
void EMICISPRListForm::clearTable()
{
    if (ui->tableWidget->rowCount() == 0)
        return;
    // Setting the count to 0 removes rows only; the table's clear() would take the column titles
    // too.
    ui->tableWidget->setRowCount(0);
    // The list is emptied with the rows, or the next addRow would append behind entries of widgets
    // that are gone.
    rowWidgets.clear();
}

// The rows are kept when the count is equal, but every row shows its new
// segment.
void EMICISPRListForm::updateTable(EMITestSEG *seg)
{
    // A null argument leaves the table as it is; an empty segment list clears it.
    if (!seg)
        return;
    const QVector<EMITestSEGParam> &segments = seg->segments();
    if (ui->tableWidget->rowCount() == segments.size()) {
        // The cell widgets and their connections stay, and row r keeps r as its property, so only
        // the values need writing.
        for (int r = 0; r < segments.size(); ++r)
            fillRow(r, segments.at(r));
        return;
    }
    clearTable();
    for (const EMITestSEGParam &segment : segments)
        addRow(segment);
}

// Rewrites just the threshold column and the threshold editor, reading the values from the
// configuration again; the other cells do not depend on the unit.
void EMICISPRListForm::showThresholdsInDisplayUnit()
{
    if (!scanConfig)
        return;
    const int unit = displayUnit();
    for (int r = 0; r < ui->tableWidget->rowCount(); ++r) {
        if (auto *cell = qobject_cast<LineEdit *>(ui->tableWidget->cellWidget(r, ThresholdColumn)))
            showInCell(cell, scanConfig->peakThreshold(r).toString(unit));
    }
    ui->peakThresholdEdit->setValueText(
        scanConfig->peakThreshold(scanConfig->currentSection()).toString(unit));
}

// A press on a row (on its number, or passed on by a cell editor, which
// leaves its press to the table) makes that row's segment current.
bool EMICISPRListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == ui->tableWidget->viewport() &&
        scanConfig) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // rowAt gives -1 for a press below the last row, which selects nothing.
        const int row = ui->tableWidget->rowAt(press->pos().y());
        // A press in the current row is left out, so it does not set the same segment again.
        if (row >= 0 && row < scanConfig->sectionCount() && row != scanConfig->currentSection())
            scanConfig->setCurrentSection(row);
    }
    // The press is not consumed here, so the table still handles it in its own way.
    return QWidget::eventFilter(watched, event);
}

void EMICISPRListForm::changeEvent(QEvent *event)
{
    // Row numbers and cell values are written in code from the segments, so only the form's own
    // texts are translated again.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
