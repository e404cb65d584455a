/*
 * Shows the adjacent-channel table: a row for each offset, with a switch, an offset and a
 * bandwidth to edit, and four results. Edits go straight from the cell widgets to the measurement,
 * and the measurement's signals write its values back into the cells. showAcprPower refreshes the
 * settings, updateTable the results, and resetTable the settings while it blanks the results. The
 * rows are made once in the constructor, and a row's number is also the index of its widgets in
 * the three lists.
 */
#include "ui/panels/analysis/channelpowerform.h"

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "measure/acprmeasure.h"
#include "measure/measure.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/pagelevelunit.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/panels/analysis/resulttableui.h"
#include "ui/widgets/columnfit.h"
#include "ui/widgets/combobox.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

namespace {

// Column 0 holds the row number and the results fill 4 to 7, so firstResultColumn + resultCount
// has to equal columnCount: 4 + 4 = 8.
constexpr int columnCount = 8;
constexpr int stateColumn = 1;
constexpr int offsetColumn = 2;
constexpr int bandwidthColumn = 3;
constexpr int firstResultColumn = 4;
constexpr int resultCount = 4;
constexpr int rowNumberWidth = 20;
// Offset and bandwidth, then the results.
constexpr int rowTextCount = 2 + resultCount;

// Each cell widget carries its row under this name, counted from 0 like the number that the
// lambdas in bindRow hand to selectAcprSlot.
const char *const rowProperty = "row";

// Two decimals, as every other level reading shows: a hundredth of a dB is
// finer than the measurement resolves. A level not measured yet has no
// number to show.
QString levelCell(double value)
{
    return std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("--");
}

} // namespace

ChannelPowerForm::ChannelPowerForm(QWidget *parent)
    : QWidget(parent), measure(DisplayHub::measure()), ui(new ResultTableUi)
{
    ui->setupTable(this, "ChannelPowerForm", QSize(848, 310), columnCount);
    setHeaderTexts();
    QTableWidget *table = ui->tableWidget;
    table->verticalHeader()->setHidden(true);
    // The results are the measurement's; only the cell widgets take input.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    // Below the style's least section size.
    header->setMinimumSectionSize(rowNumberWidth);
    header->resizeSection(0, rowNumberWidth);
    // The editors' columns keep the width of their widest frequency, which a
    // share of the width would cut off in a narrow dock.
    for (int column = 1; column < columnCount; ++column)
        header->setSectionResizeMode(column, column == offsetColumn || column == bandwidthColumn
                                                 ? QHeaderView::Fixed
                                                 : QHeaderView::Stretch);
    new ColumnFit(table, {0, offsetColumn, bandwidthColumn});

    stateTexts = QStringList{tr("禁止"), tr("开启")};
    for (int k = 0; k < resultCount; ++k)
        emptyResults << QStringLiteral("--");
    // The placeholders pass through frequencyText, so they have the format of the values shown
    // later. Two frequencies and four results make the six texts that appendOffsetRow insists on.
    rowTemplate = QStringList{frequencyText(FreqVariant(QStringLiteral("5 MHz")).toDouble()),
                              frequencyText(FreqVariant(QStringLiteral("1 MHz")).toDouble())}
                  + emptyResults;
    // Without a measurement the table is still built, with its placeholders and no connections to
    // a model.
    if (measure) {
        connect(measure, &Measure::showAcprSignal, this, &ChannelPowerForm::showAcprPower);
        connect(measure, &Measure::updateTableAcpr, this, &ChannelPowerForm::updateTable);
        connect(measure, &Measure::resetTableAcpr, this, &ChannelPowerForm::resetTable);
    }
    // All rows are made here, switched off, and none is added later. They must exist before the
    // width is worked out below, which takes its font from the first offset editor.
    for (int i = 0; i < Measure::maxAcprOffsets; ++i)
        appendOffsetRow(0, rowTemplate);
    // Offsets and widths are never negative; the frame and margins around the text.
    const int editorWidth =
        offsetEdits.first()->fontMetrics().horizontalAdvance(QStringLiteral("8.888888888 GHz")) + 16;
    header->resizeSection(offsetColumn, editorWidth);
    header->resizeSection(bandwidthColumn, editorWidth);
}

ChannelPowerForm::~ChannelPowerForm()
{
    disconnectPanelEditors(this);
    delete ui;
}

void ChannelPowerForm::setHeaderTexts()
{
    // The absolute levels in the page's unit.
    const QStringList titles = {tr("状态"),
                                tr("偏移"),
                                tr("带宽"),
                                tr("下邻道(dBc)"),
                                withPageLevelUnit(tr("下邻道(dBm)")),
                                tr("上邻道(dBc)"),
                                withPageLevelUnit(tr("上邻道(dBm)"))};
    // Column 0 keeps its title, hence k + 1: the seven titles go to columns 1 to 7. The header
    // items must exist already, so setupTable has to run first.
    for (int k = 0; k < titles.size(); ++k)
        ui->tableWidget->horizontalHeaderItem(k + 1)->setText(titles.at(k));
}

// The state is an index into stateTexts, 0 for off and 1 for on. A list of any length but six adds
// no row.
void ChannelPowerForm::appendOffsetRow(quint8 state, QStringList texts)
{
    if (texts.size() != rowTextCount)
        return;
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *stateBox = new ComboBox(this);
    auto *offsetEdit = new LineEdit;
    auto *bandwidthEdit = new LineEdit;
    stateBox->addItems(stateTexts);
    stateBox->setCurrentIndex(state);
    offsetEdit->setValueText(texts.at(0));
    bandwidthEdit->setValueText(texts.at(1));
    for (QWidget *cell : std::initializer_list<QWidget *>{stateBox, offsetEdit, bandwidthEdit})
        cell->setProperty(rowProperty, row);

    auto *number = new QTableWidgetItem(QString::number(row + 1));
    table->setItem(row, 0, number);
    table->setCellWidget(row, stateColumn, stateBox);
    table->setCellWidget(row, offsetColumn, offsetEdit);
    table->setCellWidget(row, bandwidthColumn, bandwidthEdit);
    for (int k = 0; k < resultCount; ++k)
        table->setItem(row, firstResultColumn + k, new QTableWidgetItem(texts.at(2 + k)));

    stateBoxes.append(stateBox);
    offsetEdits.append(offsetEdit);
    bandwidthEdits.append(bandwidthEdit);
    // bindRow looks the three widgets up by row, so they must be in the lists by now. Binding
    // after the texts are set also keeps the initial values from reaching the measurement.
    bindRow(row);
    offsetEdit->setUnits(KeypadUnits::frequency());
    bandwidthEdit->setUnits(KeypadUnits::frequency());
}

// A press selects the row before its edit arrives. The switch and Return
// select their own row again: reached by the keyboard alone, a control has
// had no press, and its value would otherwise go to the row pressed last.
void ChannelPowerForm::bindRow(int row)
{
    if (!measure)
        return;
    Measure *hub = measure;
    auto *stateBox = static_cast<ComboBox *>(stateBoxes.at(row));
    LineEdit *offsetEdit = offsetEdits.at(row);
    LineEdit *bandwidthEdit = bandwidthEdits.at(row);
    using Input = void (Measure::*)(QString, signed char);
    connect(stateBox, &ComboBox::select, hub, &Measure::selectAcprSlot);
    connect(offsetEdit, &LineEdit::select, hub, &Measure::selectAcprSlot);
    connect(bandwidthEdit, &LineEdit::select, hub, &Measure::selectAcprSlot);
    // activated comes from the user's choice and not from setCurrentIndex, so showOffsetSettings
    // can write to the box without switching the measurement again.
    connect(stateBox, qOverload<int>(&QComboBox::activated), hub, [hub, row](int state) {
        hub->selectAcprSlot(row);
        hub->acprSwitchSlot(state);
    });
    // The cast picks the overload that takes a QString and a signed char.
    connect(offsetEdit, &LineEdit::input, hub, Input(&Measure::acprOffsetInputSlot));
    connect(offsetEdit, &LineEdit::step, hub, &Measure::acprOffsetStepSlot);
    connect(offsetEdit, &LineEdit::wheel, hub, &Measure::acprOffsetWheelSlot);
    connect(bandwidthEdit, &LineEdit::input, hub, Input(&Measure::acprBandwidthInputSlot));
    connect(bandwidthEdit, &LineEdit::step, hub, &Measure::acprBandwidthStepSlot);
    connect(bandwidthEdit, &LineEdit::wheel, hub, &Measure::acprBandwidthWheelSlot);
    // Return and focus-out commit the typed text; a bare number is in Hz.
    connect(offsetEdit, &LineEdit::returnPressed, hub, [hub, row](const QString &text) {
        hub->selectAcprSlot(row);
        hub->acprOffsetInputSlot(text, 0);
    });
    connect(bandwidthEdit, &LineEdit::returnPressed, hub, [hub, row](const QString &text) {
        hub->selectAcprSlot(row);
        hub->acprBandwidthInputSlot(text, 0);
    });
}

void ChannelPowerForm::showOffsetSettings()
{
    if (!measure)
        return;
    const QVector<AcprMeasure *> offsets = measure->acprList();
    // Both sizes bound the loop: offsets beyond the rows are not shown, and rows beyond the
    // offsets keep their texts.
    for (int i = 0; i < offsets.size() && i < stateBoxes.size(); ++i) {
        const AcprMeasure *offset = offsets.at(i);
        offsetEdits.at(i)->setValueText(frequencyText(offset->offset()));
        bandwidthEdits.at(i)->setValueText(frequencyText(offset->bandwidth()));
        stateBoxes.at(i)->setCurrentIndex(offset->isOn() ? 1 : 0);
    }
}

void ChannelPowerForm::showAcprPower()
{
    if (!measure)
        return;
    // Disabling the table disables the editors in its cells too, so no setting can be typed while
    // the recording runs.
    ui->tableWidget->setEnabled(!measure->isChannelPowerRecording());
    showOffsetSettings();
}

void ChannelPowerForm::updateTable()
{
    if (!measure)
        return;
    const double main = measure->channelPower();
    // The unit may have changed since the last update; titles and values are renewed in one pass
    // so that they agree.
    setHeaderTexts();
    const int unit = pageLevelUnit();
    const auto absolute = [unit](double dbm) {
        return std::isfinite(dbm)
                   ? AmptVariant(dbm, AmptVariant::Dbm).valueText(unit, false).trimmed()
                   : QStringLiteral("--");
    };
    for (const AcprMeasure *offset : measure->acprList()) {
        // An offset that is off keeps the texts its cells already have.
        if (!offset->isOn())
            continue;
        const AcprResult result = offset->result();
        // The relative level is the difference to the main channel: -62.5 dBm beside a main
        // channel of -10 dBm reads -52.50. If either level is not finite, neither is the
        // difference, and levelCell shows dashes, while the absolute cell depends on its own level
        // alone.
        setResultCells(quint8(offset->index()),
                       {levelCell(result.lower - main), absolute(result.lower),
                        levelCell(result.upper - main), absolute(result.upper)});
    }
}

void ChannelPowerForm::resetTable()
{
    if (!measure)
        return;
    showOffsetSettings();
    // Results are addressed from 1, hence i + 1. Offsets past the last row are dropped by
    // setResultCells.
    for (int i = 0; i < measure->acprList().size(); ++i)
        setResultCells(quint8(i + 1), emptyResults);
}

void ChannelPowerForm::setResultCells(quint8 index, QStringList texts)
{
    // The index counts from 1: 1 is row 0, while 0 becomes -1, which the test below rejects.
    const int row = int(index) - 1;
    if (texts.size() != resultCount || row < 0 || row >= ui->tableWidget->rowCount())
        return;
    for (int k = 0; k < resultCount; ++k) {
        if (QTableWidgetItem *cell = ui->tableWidget->item(row, firstResultColumn + k))
            cell->setText(texts.at(k));
    }
}

// The selectors are refilled, which leaves them on their first entry: each
// shows its offset's state again at once.
void ChannelPowerForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setHeaderTexts();
        stateTexts = QStringList{tr("禁止"), tr("开启")};
        const QVector<AcprMeasure *> offsets =
            measure ? measure->acprList() : QVector<AcprMeasure *>();
        for (int i = 0; i < stateBoxes.size(); ++i) {
            QComboBox *box = stateBoxes.at(i);
            // Read before clear(), which resets the index to -1. It serves the boxes that have no
            // offset to ask, as when there is no measurement.
            const int shown = box->currentIndex();
            box->clear();
            box->addItems(stateTexts);
            const bool on = i < offsets.size() ? offsets.at(i)->isOn() : shown == 1;
            box->setCurrentIndex(on ? 1 : 0);
        }
    }
    QWidget::changeEvent(event);
}
