/*
 * Connects the antenna panel's widgets to the antenna model and the EMI mode and shows what they
 * report. The constructor fetches both from the hub once; if either is absent nothing is connected
 * and the table stays empty. Edits and button presses go to slots of the model or mode, two of
 * them by way of the save and load methods. Values come back by signals: showSignal rewrites the
 * editors, their enabling and the file list, while the row, table and clear signals rewrite the
 * table. Table row r stands for point r of the antenna line, and selecting a row relies on that.
 */
#include "ui/panels/emi/emiantennaform.h"

#include "analysis/limit/limitmarkerbase.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "emi/antennaeinfo.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/emipanelbinding.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include "ui/widgets/columnfit.h"
#include "ui_emiantennaform.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>

namespace {

constexpr int antennaNumberColumn = 0;
constexpr int antennaFrequencyColumn = 1;
constexpr int antennaFactorColumn = 2;

// The table shows this text whole; showAntenna passes it through numberPart before giving it to
// the editor.
QString factorText(double dB)
{
    return DecibelVariant(dB).toString();
}

// Only the editable flag is taken away, so the cell can still be selected and clicked. The item
// has no owner until setItem hands it to the table.
QTableWidgetItem *fixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

EMIAntennaForm::EMIAntennaForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::EMIAntennaForm),
      clock([] { return QDateTime::currentDateTime(); })
{
    ui->setupUi(this);
    setUpTable();
    mode = DisplayHub::emiMode();
    // A model found here also proves that the mode exists, which connectControls relies on when it
    // uses both without a check.
    antennae = mode && mode->emiMeasure() ? mode->emiMeasure()->antennaeInfo() : nullptr;
    if (antennae)
        connectControls();
}

EMIAntennaForm::~EMIAntennaForm()
{
    disconnectPanelEditors(this);
    // This frees only the struct of pointers; the widgets themselves are children and go later
    // with the QWidget base.
    delete ui;
}

// The time has 24 hours and whole seconds: 14:07:09 ends the name in "_140709", and two saves
// within one second get the same name.
QString EMIAntennaForm::configurationName(const QDateTime &localTime)
{
    return QStringLiteral("antGain_") + localTime.toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

// The function must be callable, since saveConfiguration calls it without a check.
void EMIAntennaForm::setClock(std::function<QDateTime()> localClock)
{
    clock = std::move(localClock);
}

void EMIAntennaForm::setUpTable()
{
    QTableWidget *table = ui->tableWidget;
    table->verticalHeader()->setHidden(true);
    new ColumnFit(table);
    // One whole row at a time, matching the single selected point of the line.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Called once, from the constructor; a second call would double each connection and so apply each
// step twice.
void EMIAntennaForm::connectControls()
{
    AntennaeInfo *model = antennae;
    connect(model, &SpectrumBase::showSignal, this, &EMIAntennaForm::showAntenna);
    // The mode's refresh is needed too, because showAntenna reads the far field setting from the
    // mode and not from the antenna model.
    connect(mode.data(), &SpectrumBase::showSignal, this, &EMIAntennaForm::showAntenna);

    // The slot is overloaded, so the version with text and unit is picked by its signature.
    const auto freqInput = qOverload<QString, signed char>(&AntennaeInfo::antennaeFreqInputSlot);
    connect(ui->freqEdit, &LineEdit::input, model, freqInput);
    connect(ui->freqEdit, &LineEdit::returnPressed, model, freqInput);
    connect(ui->freqEdit, &LineEdit::step, model, &AntennaeInfo::antennaeFreqStepSlot);
    connect(ui->freqEdit, &LineEdit::wheel, model, &AntennaeInfo::antennaeFreqWheelSlot);
    const auto gainInput = qOverload<QString, signed char>(&AntennaeInfo::antennaeGainInputSlot);
    connect(ui->antennaDivisorEdit, &LineEdit::input, model, gainInput);
    connect(ui->antennaDivisorEdit, &LineEdit::returnPressed, model, gainInput);
    connect(ui->antennaDivisorEdit, &LineEdit::step, model, &AntennaeInfo::antennaeGainStepSlot);
    connect(ui->antennaDivisorEdit, &LineEdit::wheel, model, &AntennaeInfo::antennaeGainWheelSlot);

    connect(model, &AntennaeInfo::updateRow, this, &EMIAntennaForm::updateRow);
    connect(model, &AntennaeInfo::updateTable, this, &EMIAntennaForm::updateTable);
    connect(model, &AntennaeInfo::clearAll, this, &EMIAntennaForm::clearTable);

    // activated comes only from a user's pick, so the setCurrentIndex in showAntenna is not sent
    // back to the mode as a new choice.
    connect(ui->measureWayBox, qOverload<int>(&QComboBox::activated), mode.data(),
            &ModeBase::radiationAntMenuSlot);
    // Saving and loading pass through the panel because a name has to be made or read first; the
    // line buttons need none and go straight to the model.
    connect(ui->saveLineBtn, &QPushButton::clicked, this, &EMIAntennaForm::saveConfiguration);
    connect(ui->loadBtn, &QPushButton::clicked, this, &EMIAntennaForm::loadConfiguration);
    connect(ui->addLimitBtn, &QPushButton::clicked, model, &AntennaeInfo::lineAddLineSlot);
    connect(ui->insertLimitBtn, &QPushButton::clicked, model, &AntennaeInfo::lineInsertLineSlot);
    connect(ui->deleteLimitBtn, &QPushButton::clicked, model, &AntennaeInfo::lineDeleteLineSlot);
    connect(ui->clearAllLimitBtn, &QPushButton::clicked, model, &AntennaeInfo::lineClearLinesSlot);
    connect(ui->tableWidget, &QTableWidget::itemClicked, this, &EMIAntennaForm::itemClicked);
}

// Null without a model, and the model's own answer may be null too, so the caller checks the
// result.
LimitMarkerBase *EMIAntennaForm::antennaLine() const
{
    return antennae ? antennae->antennaeLine() : nullptr;
}

void EMIAntennaForm::saveConfiguration()
{
    if (antennae)
        antennae->saveAntennacConfigSlot(configurationName(clock()));
}

// With no configuration chosen there is nothing to load: an empty name
// would only earn an error from the instrument.
void EMIAntennaForm::loadConfiguration()
{
    const QString name = ui->antennaeFilesBox->currentText();
    if (antennae && !name.isEmpty())
        antennae->loadAntennaeConfigSlot(name);
}

// Without a mode or a line the panel is left exactly as it was.
void EMIAntennaForm::showAntenna()
{
    const LimitMarkerBase *line = antennaLine();
    if (!mode || !line)
        return;
    ui->freqEdit->setValueText(frequencyText(line->selectedPointFreq()));
    ui->antennaDivisorEdit->setValueText(numberPart(factorText(line->selectedPointAmpt())));

    // Item 0 is near field and item 1 far field, so the order of the combo's items must not
    // change.
    const bool farField = mode->isRadiationMeasEnabled();
    ui->measureWayBox->setCurrentIndex(farField ? 1 : 0);
    // The table is not in this list: in near field a row can still be clicked, but its point
    // cannot be edited.
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->freqEdit, ui->antennaDivisorEdit, ui->addLimitBtn, ui->insertLimitBtn,
             ui->deleteLimitBtn, ui->clearAllLimitBtn, ui->saveLineBtn, ui->loadBtn})
        control->setEnabled(farField);
    showFileList();
}

// The mode refreshes often: the configuration the user picked stays chosen
// while the list still holds it.
void EMIAntennaForm::showFileList()
{
    // The model is used without a check here, as showAntenna has just obtained a line from it. The
    // text must be read before clear() empties the combo.
    const QString chosen = ui->antennaeFilesBox->currentText();
    const QStringList files = antennae->antennaeFileList();
    ui->antennaeFilesBox->clear();
    ui->antennaeFilesBox->addItems(files);
    const int row = files.indexOf(chosen);
    if (row >= 0)
        ui->antennaeFilesBox->setCurrentIndex(row);
}

void EMIAntennaForm::itemClicked(QTableWidgetItem *item)
{
    if (item)
        selectRow(item->row());
}

void EMIAntennaForm::selectRow(int row)
{
    if (antennae)
        antennae->selectPoint(row);
}

// The number column is left out because it depends only on the row's position. A cell without an
// item is skipped.
void EMIAntennaForm::writeRow(int row, double frequency, double factor)
{
    if (QTableWidgetItem *item = ui->tableWidget->item(row, antennaFrequencyColumn))
        item->setText(frequencyText(frequency));
    if (QTableWidgetItem *item = ui->tableWidget->item(row, antennaFactorColumn))
        item->setText(factorText(factor));
}

// Rows below the new one are not renumbered, so this suits adding at the end, as updateTable does.
void EMIAntennaForm::insertPointRow(int row, const LimitPoint &point)
{
    QTableWidget *table = ui->tableWidget;
    table->insertRow(row);
    table->setItem(row, antennaNumberColumn, fixedItem(QString::number(row + 1)));
    table->setItem(row, antennaFrequencyColumn, fixedItem(frequencyText(point.frequency)));
    table->setItem(row, antennaFactorColumn, fixedItem(factorText(point.level)));
}

void EMIAntennaForm::updateTable(LimitMarkerBase *limitMarker)
{
    if (!limitMarker)
        return;
    const QVector<LimitPoint> &points = limitMarker->points();
    // Only the counts are compared. With 5 rows, 5 points are written over them in place, while 6
    // points clear the table and build it anew.
    if (ui->tableWidget->rowCount() == points.size()) {
        // A loaded configuration of as many points brings other factors:
        // the rows stay and their texts are written again.
        for (int row = 0; row < points.size(); ++row)
            writeRow(row, points.at(row).frequency, points.at(row).level);
        return;
    }
    clearTable(limitMarker);
    for (const LimitPoint &point : points)
        insertPointRow(ui->tableWidget->rowCount(), point);
}

void EMIAntennaForm::updateRow(LimitMarkerBase *limitMarker)
{
    if (!limitMarker)
        return;
    // The model may have no selected point, or one the table has no row for yet; neither is
    // written.
    const int row = limitMarker->selectedRow();
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    writeRow(row, limitMarker->selectedPointFreq(), limitMarker->selectedPointAmpt());
}

void EMIAntennaForm::clearTable(LimitMarkerBase *limitMarker)
{
    // The parameter is there to fit the signal. Removing from the bottom up keeps the remaining
    // row indexes valid.
    Q_UNUSED(limitMarker)
    for (int row = ui->tableWidget->rowCount() - 1; row >= 0; --row)
        ui->tableWidget->removeRow(row);
}

// The measurement way, the file list and the table stay as they are.
void EMIAntennaForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const int way = ui->measureWayBox->currentIndex();
        ui->retranslateUi(this);
        ui->measureWayBox->setCurrentIndex(way);
    }
    QWidget::changeEvent(event);
}
