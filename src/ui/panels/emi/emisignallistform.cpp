#include "ui/panels/emi/emisignallistform.h"

#include "core/values/emienumvariants.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "emi/emifreq.h"
#include "emi/emimeasdetect.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emitrace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/mystyleddelegate.h"
#include "ui/widgets/columnfit.h"

#include "ui_emisignallistform.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

// Level and difference column of detector 0 (Peak) when every pair is shown.
constexpr int firstDetectorColumn = 4;
constexpr int fixedColumnCount = 3;
constexpr int rowsInView = 7;
constexpr int headerHeight = 30;
constexpr int tickPixelSize = 20;
constexpr int boldWeight = 75;


// What the table shows of one detector of a signal.
struct DetectorCells
{
    QString level;
    QString difference;
    double differenceValue;
};

DetectorCells detectorCells(const EMIPeakSignal &signal, int type)
{
    if (type < 0 || type >= emiDetectorCount)
        return {QString(), QString(), 0.0};
    const EmiDetector d = emiDetectors[type];
    return {signal.levelText(d), signal.deltaText(d), signal.delta(d).toDouble()};
}

// The style's fail colour above the limit; "---", a zero and a negative
// difference take the table's own text colour.
QVariant differenceForeground(const DetectorCells &cells)
{
    const bool hasDigits =
        std::any_of(cells.difference.cbegin(), cells.difference.cend(),
                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    const bool above = cells.differenceValue > 0 && hasDigits;
    if (above)
        return QBrush(MyStyledDelegate::aboveLimitColour());
    return QVariant();
}

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString tickText(const EMIPeakSignal &signal)
{
    return signal.marked ? QStringLiteral("√") : QString();
}

// Header texts of a pair that has no designer item.
QString fallbackHeaderText(int type, bool delta)
{
    static const char *const levels[] = {"Peak Amptd", "QPeak Amptd", "RMSAvg Amptd"};
    static const char *const deltas[] = {"Peak LL1△", "QPeak LL1△", "RMSAvg LL1△"};
    if (type < 0 || type > 2)
        return QString();
    return QString::fromUtf8(delta ? deltas[type] : levels[type]);
}

} // namespace

EMISignalListForm::EMISignalListForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::EMISignalListForm)
{
    ui->setupUi(this);
    table = ui->signalListTable;
    mode = DisplayHub::emiMode();
    searchConfig = mode && mode->emiMeasure() ? mode->emiMeasure()->searchConfig() : nullptr;

    applyTableSettings();
    detectorColumns = {
        {0, firstDetectorColumn}, {1, firstDetectorColumn + 2}, {2, firstDetectorColumn + 4}};
    installDelegates();
    new ColumnFit(table);
    connect(table, &QTableWidget::cellClicked, this, &EMISignalListForm::tableWidgetClickSlot);
    table->installEventFilter(this);
    keepHeaderItems();
    retranslateHeaders();
    connectSearchConfig();
    connectControls();
}

EMISignalListForm::~EMISignalListForm()
{
    // The header items of pairs out of the table are the panel's own.
    for (const auto *items : {&amptHeaderItems, &deltaHeaderItems}) {
        for (QTableWidgetItem *item : *items) {
            if (!item->tableWidget())
                delete item;
        }
    }
    delete ui;
}

void EMISignalListForm::applyTableSettings()
{
    table->verticalHeader()->setHidden(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setFixedHeight(headerHeight);
}

// The difference columns of the packed pairs are always 5, 7 and 9: the
// delegates stay on these columns whichever pairs are shown.
void EMISignalListForm::installDelegates()
{
    for (int column : qAsConst(detectorColumns)) {
        auto *delegate = new MyStyledDelegate(this);
        table->setItemDelegateForColumn(column + 1, delegate);
        delegates.append(delegate);
    }
}

// Every measurement detector's pair starts in the table, switched on or not.
void EMISignalListForm::keepHeaderItems()
{
    if (!searchConfig)
        return;
    for (const EMIMeasDetect &record : searchConfig->measDetects()) {
        const int type = record.type;
        // A configuration with more detectors than the three pairs of the
        // table shows the three.
        if (!isDetector(type) || shownDetectors.contains(type))
            continue;
        shownDetectors.append(type);
        amptHeaderItems[type] = table->horizontalHeaderItem(detectorColumns.value(type));
        deltaHeaderItems[type] = table->horizontalHeaderItem(detectorColumns.value(type) + 1);
    }
    std::sort(shownDetectors.begin(), shownDetectors.end());
}

void EMISignalListForm::connectSearchConfig()
{
    if (!searchConfig)
        return;
    EMISearchConfig *search = searchConfig;
    connect(search, &SpectrumBase::showSignal, this, &EMISignalListForm::showSignal);
    connect(search, &EMISearchConfig::addMeasDetect, this, &EMISignalListForm::addTableColumn);
    connect(search, &EMISearchConfig::removeMeasDetect, this,
            &EMISignalListForm::removeTableColumn);
    connect(search, &EMISearchConfig::updateTable, this, &EMISignalListForm::updateTable);
    connect(search, &EMISearchConfig::updateRow, this, &EMISignalListForm::updateRow);
    connect(search, &EMISearchConfig::deleteRow, this, &EMISignalListForm::deleteRow);
    connect(search, &EMISearchConfig::clearTable, this, &EMISignalListForm::clearTable);
}

void EMISignalListForm::connectControls()
{
    if (!searchConfig)
        return;
    EMISearchConfig *search = searchConfig;
    const auto activated = qOverload<int>(&QComboBox::activated);
    connect(ui->selectSignalBox, activated, search, &EMISearchConfig::selectSignalSlot);
    connect(ui->sortSignalBox, activated, search, &EMISearchConfig::sortSignalListSlot);
    connect(ui->orderBox, activated, search, &EMISearchConfig::sortModeSlot);
    connect(ui->signSignalBtn, &QPushButton::clicked, search, &EMISearchConfig::markerSignalSlot);
    connect(ui->clearSignBtn, &QPushButton::clicked, search,
            &EMISearchConfig::removeMarkerSignalSlot);
    connect(ui->signAllBtn, &QPushButton::clicked, search, &EMISearchConfig::markerAllSignal);
    connect(ui->clearAllSignBtn, &QPushButton::clicked, search,
            &EMISearchConfig::markerCleanAllSignal);
    connect(ui->deleteSignalBtn, &QPushButton::clicked, search,
            &EMISearchConfig::deleteSignalPressSlot);
    connect(ui->deleteSignBtn, &QPushButton::clicked, search,
            &EMISearchConfig::deleteAllMarkerSignalSLot);
    // The instrument empties its list too: otherwise its signals stay, and
    // a later mark or delete by position acts on another signal there.
    connect(ui->deleteAllBtn, &QPushButton::clicked, search,
            [search] { search->deleteAllSignal(true); });
}

QList<EMIPeakSignal> *EMISignalListForm::signalList() const
{
    return searchConfig ? searchConfig->signalList() : nullptr;
}

// --- columns -------------------------------------------------------------

int EMISignalListForm::pairColumn(int type, int *shownBefore) const
{
    int before = 0;
    for (int i = 0; i < type && i < detectorColumns.size(); ++i)
        before += shownDetectors.contains(i) ? 1 : 0;
    if (shownBefore)
        *shownBefore = before;
    return detectorColumns.value(0) + 2 * before;
}

QTableWidgetItem *EMISignalListForm::headerItem(QMap<int, QTableWidgetItem *> &items, int type,
                                                bool delta)
{
    QTableWidgetItem *&item = items[type];
    if (!item)
        item = new QTableWidgetItem(fallbackHeaderText(type, delta));
    return item;
}

void EMISignalListForm::addTableColumn(int type)
{
    if (!isDetector(type) || shownDetectors.contains(type))
        return;
    int shownBefore = 0;
    const int column = pairColumn(type, &shownBefore);
    QTableWidgetItem *level = headerItem(amptHeaderItems, type, false);
    QTableWidgetItem *delta = headerItem(deltaHeaderItems, type, true);
    table->insertColumn(column);
    table->setHorizontalHeaderItem(column, level);
    table->insertColumn(column + 1);
    table->setHorizontalHeaderItem(column + 1, delta);
    shownDetectors.insert(shownBefore, type);
    // The new cells are empty until the next pass fills every row.
    if (QList<EMIPeakSignal> *list = signalList()) {
        for (EMIPeakSignal &signal : *list)
            signal.shown = false;
    }
}

void EMISignalListForm::removeTableColumn(int type)
{
    if (!shownDetectors.contains(type))
        return;
    const int column = pairColumn(type);
    for (int i = 0; i < 2; ++i) {
        // Kept in amptHeaderItems and deltaHeaderItems for the pair's return.
        table->takeHorizontalHeaderItem(column);
        table->removeColumn(column);
    }
    shownDetectors.removeOne(type);
    table->viewport()->update();
}

void EMISignalListForm::cleanDetectColumn()
{
    while (!shownDetectors.isEmpty())
        removeTableColumn(shownDetectors.last());
}

// --- rows ----------------------------------------------------------------

void EMISignalListForm::updateTable(bool refresh)
{
    QList<EMIPeakSignal> *list = signalList();
    if (!list)
        return;
    const int selected = searchConfig->selectedSignal();
    for (int i = 0; i < list->size(); ++i) {
        EMIPeakSignal &signal = (*list)[i];
        if (i >= table->rowCount()) {
            signal.row = i;
            createRow(signal);
            signal.shown = true;
        } else if (refresh || signal.row != i || !signal.shown) {
            signal.row = i;
            fillRow(i, signal);
            signal.shown = true;
        }
        if (i == selected)
            table->selectRow(selected);
    }
    // The read-back of the instrument's list drops signals without a
    // deleteRow: their rows would keep old levels and stay clickable.
    if (table->rowCount() > list->size())
        table->setRowCount(list->size());
}

void EMISignalListForm::updateRow(int index)
{
    QList<EMIPeakSignal> *list = signalList();
    if (list && index >= 0 && index < list->size())
        fillRow(index, (*list)[index]);
}

void EMISignalListForm::deleteRow(int index)
{
    QList<EMIPeakSignal> *list = signalList();
    if (!list || table->rowCount() == 0 || index < 0 || index >= table->rowCount())
        return;
    table->removeRow(index);
    for (int i = index; i < list->size(); ++i) {
        (*list)[i].row = i;
        fillRow(i, (*list)[i]);
    }
}

void EMISignalListForm::clearTable()
{
    table->setRowCount(0);
    table->clearContents();
}

void EMISignalListForm::refresh() {}

void EMISignalListForm::createRow(EMIPeakSignal &signal)
{
    const int row = signal.row;
    table->insertRow(row);
    table->setItem(row, 0, centredItem(QString::number(row + 1)));

    QTableWidgetItem *tick = centredItem(tickText(signal));
    QFont font = tick->font();
    font.setWeight(boldWeight);
    font.setPixelSize(tickPixelSize);
    tick->setFont(font);
    table->setItem(row, 1, tick);
    colourTick(row);

    QTableWidgetItem *trace = centredItem(QString());
    writeTraceCell(trace, signal);
    table->setItem(row, 2, trace);
    table->setItem(row, 3, centredItem(frequencyText(signal)));
    writeDetectorCells(row, signal);
}

void EMISignalListForm::fillRow(int row, EMIPeakSignal &signal)
{
    if (row < 0 || row >= table->rowCount())
        return;
    selectSelectedRow(row);
    const auto cell = [this, row](int column) {
        QTableWidgetItem *item = table->item(row, column);
        if (!item) {
            item = centredItem(QString());
            table->setItem(row, column, item);
        }
        return item;
    };
    cell(0)->setText(QString::number(signal.row + 1));
    cell(1)->setText(tickText(signal));
    writeTraceCell(cell(2), signal);
    cell(3)->setText(frequencyText(signal));
    writeDetectorCells(row, signal);
}

void EMISignalListForm::selectSelectedRow(int row)
{
    if (searchConfig && row == searchConfig->selectedSignal())
        table->selectRow(row);
}

// The trace number comes from the instrument: one that names no EMI trace
// has no colour and shows in the table's own text colour.
void EMISignalListForm::writeTraceCell(QTableWidgetItem *item, const EMIPeakSignal &signal) const
{
    const EMITrace *trace = mode ? mode->trace(signal.traceNumber - 1) : nullptr;
    const QVariant foreground = trace ? QVariant(QBrush(trace->color())) : QVariant();
    item->setData(Qt::ForegroundRole, foreground);
    item->setText(QString::number(signal.traceNumber));
}

QString EMISignalListForm::frequencyText(const EMIPeakSignal &signal) const
{
    const EMIFreq *freq = mode ? mode->emiFreq() : nullptr;
    if (freq && freq->isZeroSpan())
        return TimeVariant(signal.frequency(), TimeVariant::Ns).toString(-1);
    // Whole, as the report writes it: a shortened "462 MHz" would hide the
    // digits that tell two signals apart.
    return FreqVariant(signal.frequency(), FreqVariant::Hz).toString(true, 0);
}

void EMISignalListForm::writeDetectorCells(int row, const EMIPeakSignal &signal)
{
    int column = detectorColumns.value(0);
    for (int type = 0; type < detectorColumns.size(); ++type) {
        if (!shownDetectors.contains(type))
            continue;
        const DetectorCells cells = detectorCells(signal, type);
        const QVariant foreground = differenceForeground(cells);
        QTableWidgetItem *level = table->item(row, column);
        if (level) {
            level->setText(cells.level);
        } else {
            table->setItem(row, column, centredItem(cells.level));
        }
        QTableWidgetItem *difference = table->item(row, column + 1);
        if (difference) {
            difference->setText(cells.difference);
        } else {
            difference = centredItem(cells.difference);
            table->setItem(row, column + 1, difference);
        }
        difference->setData(Qt::ForegroundRole, foreground);
        column += 2;
    }
}

// --- selector, sort and clicks -------------------------------------------

// Setting a current index emits no activated: nothing goes back to the
// search configuration.
void EMISignalListForm::showSignal()
{
    if (!searchConfig)
        return;
    const int count = signalList()->size();
    QStringList numbers;
    numbers.reserve(count);
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    ui->selectSignalBox->clear();
    ui->selectSignalBox->addItems(numbers);
    ui->selectSignalBox->setCurrentIndex(searchConfig->selectedSignal());
    ui->sortSignalBox->setCurrentIndex(searchConfig->sortType().type());
    ui->orderBox->setCurrentIndex(searchConfig->sortOrder().isOn() ? 1 : 0);
}

void EMISignalListForm::tableWidgetClickSlot(int row, int column)
{
    Q_UNUSED(column)
    QList<EMIPeakSignal> *list = signalList();
    if (!list || list->isEmpty() || row == searchConfig->selectedSignal())
        return;
    searchConfig->selectSignalSlot(row);
}

// --- size and language ---------------------------------------------------

bool EMISignalListForm::event(QEvent *event)
{
    if (event->type() == QEvent::Resize && table)
        fitRows();
    return QWidget::event(event);
}

// The panel's resize may come before the layout has given the table its
// new size (the first showing, a scroll area not yet laid out): the table's
// own resize sets them once more from its final size.
bool EMISignalListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table && event->type() == QEvent::Resize)
        fitRows();
    return QWidget::eventFilter(watched, event);
}

void EMISignalListForm::fitRows()
{
    table->verticalHeader()->setDefaultSectionSize(table->height() / rowsInView);
}

// The tick in the style's accent (its selection colour), which stands out
// on that style's table.
void EMISignalListForm::colourTick(int row)
{
    if (QTableWidgetItem *tick = table->item(row, 1))
        tick->setForeground(table->palette().brush(QPalette::Highlight));
}

void EMISignalListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateHeaders();
        fitRows();
    } else if (event->type() == QEvent::StyleChange) {
        for (int row = 0; row < table->rowCount(); ++row)
            colourTick(row);
    }
    QWidget::changeEvent(event);
}

// The header texts go to each detector's kept items, so that a pair out of
// the table comes back with its texts in the language now in force.
void EMISignalListForm::retranslateHeaders()
{
    const QString fixed[fixedColumnCount + 1] = {tr("序号"), tr("频标"), tr("迹线"), tr("频率")};
    for (int column = 0; column <= fixedColumnCount; ++column) {
        if (QTableWidgetItem *item = table->horizontalHeaderItem(column))
            item->setText(fixed[column]);
    }
    const QString levels[] = {tr("正峰幅度"), tr("准峰值幅度"), tr("有效值平均幅度")};
    const QString deltas[] = {tr("正峰差值△"), tr("准峰值差值△"), tr("有效值平均差值△")};
    for (int type = 0; type < emiDetectorCount; ++type) {
        if (QTableWidgetItem *item = amptHeaderItems.value(type))
            item->setText(levels[type]);
        if (QTableWidgetItem *item = deltaHeaderItems.value(type))
            item->setText(deltas[type]);
    }
}
