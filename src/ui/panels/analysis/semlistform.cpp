/*
 * Fills the emission mask's result table from the SEM model. The constructor builds the widgets,
 * sets the headers and adds a placeholder row per offset; after that each updateTable signal
 * rewrites or empties one existing row. The signal brings only texts: whether a side was measured
 * and passed is read from the model while the signal is handled. A language change renews the
 * headers, a style change the colours of the offset numbers.
 */
#include "ui/panels/analysis/semlistform.h"

#include "core/style/usercolors.h"
#include "measure/measure.h"
#include "measure/sem.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/resulttableui.h"
#include "ui/widgets/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// The texts fill columns 1 to 7, so text i belongs in column i + 1; column 0 is the row number,
// which the form writes itself.
constexpr int textCount = 7;
constexpr int lowerPeakColumn = 5;
constexpr int upperPeakColumn = 7;

// Null when there is no measurement; the form then keeps its placeholder rows.
SEM *modeSem()
{
    Measure *measure = DisplayHub::measure();
    return measure ? measure->sem() : nullptr;
}

} // namespace

// The panel's widgets, built by the constructor under their fixed names.
struct Ui_SemListForm : ResultTableUi
{
    void setupUi(QWidget *form)
    {
        setupTable(form, "SemListForm", QSize(1029, 408), SemListForm::ColumnCount);
    }
};

SemListForm::SemListForm(QWidget *parent) : SemListForm(modeSem(), parent) {}

SemListForm::SemListForm(SEM *sem, QWidget *parent)
    : QWidget(parent), sem(sem), ui(new Ui_SemListForm)
{
    ui->setupUi(this);
    // Has to follow setupUi, which creates the header items that receive the texts.
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    QTableWidget *table = ui->tableWidget;
    table->verticalHeader()->setHidden(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new ColumnFit(table);
    QStringList placeholders;
    for (int i = 0; i < textCount; ++i)
        placeholders << QStringLiteral("--");
    // Ascending order is needed, as insertRow ignores a position past the end of the table.
    for (int num = 1; num <= RowCount; ++num)
        addRow(uchar(num), placeholders);
    // The direct connection runs updateRow inside the emit, so the flags are read from the model
    // before the measurement goes on and still belong to the texts just sent.
    if (sem)
        connect(
            sem, &SEM::updateTable, this,
            [this](uchar num, const QStringList &dats) { updateRow(num, dats); },
            Qt::DirectConnection);
}

SemListForm::~SemListForm()
{
    delete ui;
}

void SemListForm::retranslateUi()
{
    QTableWidget *table = ui->tableWidget;
    const QStringList headers = {tr("偏移"),       tr("起始频率"),     tr("终止频率"),
                                 tr("分辨率带宽"), tr("较低频率"),     tr("峰值(dBm P/F)"),
                                 tr("较高频率"),   tr("峰值(dBm P/F)")};
    for (int column = 0; column < ColumnCount; ++column)
        table->horizontalHeaderItem(column)->setText(headers.at(column));
}

void SemListForm::addRow(uchar num, QStringList dats)
{
    if (dats.size() != textCount || num == 0)
        return;
    QTableWidget *table = ui->tableWidget;
    const int row = num - 1;
    table->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column) {
        auto *item = new QTableWidgetItem(column == 0 ? QString::number(num) : dats.at(column - 1));
        item->setTextAlignment(Qt::AlignCenter);
        // The offset's number in the colour the mask draws the offset in.
        if (column == 0)
            item->setForeground(row < RowCount ? QBrush(maskColor(row + 1)) : QBrush());
        table->setItem(row, column, item);
    }
}

void SemListForm::updateRow(uchar num, QStringList dats)
{
    QTableWidget *table = ui->tableWidget;
    // Rows are not created here: a number beyond those added at construction is dropped.
    if (num == 0 || num > table->rowCount())
        return;
    const int row = num - 1;
    // An offset without width sends no texts: its row is emptied, so that
    // no verdict of an earlier shape of the offset stays in it.
    if (dats.isEmpty()) {
        clearRow(row);
        return;
    }
    if (dats.size() != textCount)
        return;
    // A pass counts only together with its measured flag, so an old verdict of a side without
    // points cannot show up again.
    const bool lowerMeasured = sem && sem->offsets().lowerMeasured.value(row);
    const bool upperMeasured = sem && sem->offsets().upperMeasured.value(row);
    const bool lowerPass = lowerMeasured && sem->lowerPassFail().value(row).isOn();
    const bool upperPass = upperMeasured && sem->upperPassFail().value(row).isOn();
    // A side that held no point has no level and no verdict.
    const auto verdict = [](const QString &level, bool measured, bool pass) {
        if (!measured)
            return QStringLiteral("--");
        // A level of "-42.1" that fails becomes "-42.1 F". Both arguments are filled in by one
        // call, so a percent sign in the level would not be taken for a placeholder.
        return QStringLiteral("%1 %2").arg(level, pass ? QStringLiteral("P") : QStringLiteral("F"));
    };
    // An unmeasured side goes back to the plain text colour, which removes the colour of an
    // earlier verdict.
    const auto colour = [table](bool measured, bool pass) {
        if (!measured)
            return table->palette().text();
        return QBrush(pass ? userPassColor : userFailColor);
    };
    // Puts the texts in column order: the number, texts 0 to 3 in columns 1 to 4, the lower peak
    // from text 4 in column 5, the upper frequency from text 5 in column 6, and the upper peak
    // from text 6 in column 7.
    QStringList texts = {QString::number(num)};
    texts << dats.mid(0, 4) << verdict(dats.at(4), lowerMeasured, lowerPass) << dats.at(5)
          << verdict(dats.at(6), upperMeasured, upperPass);
    for (int column = 0; column < ColumnCount; ++column) {
        QTableWidgetItem *item = table->item(row, column);
        if (!item)
            continue;
        item->setText(texts.at(column));
        if (column == lowerPeakColumn)
            item->setForeground(colour(lowerMeasured, lowerPass));
        else if (column == upperPeakColumn)
            item->setForeground(colour(upperMeasured, upperPass));
    }
}

void SemListForm::clearRow(int row)
{
    QTableWidget *table = ui->tableWidget;
    // Starts at 1 to keep the offset number. The colour is reset with the text, so no pass or fail
    // colour is left behind in the cell.
    for (int column = 1; column < ColumnCount; ++column) {
        QTableWidgetItem *item = table->item(row, column);
        if (!item)
            continue;
        item->setText(QString());
        item->setForeground(table->palette().text());
    }
}

// Items keep the brush they were given, so a new style reaches the numbers only by setting it
// again. maskColor counts offsets from 1, hence row + 1.
void SemListForm::colourOffsetNumbers()
{
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount() && row < RowCount; ++row)
        if (QTableWidgetItem *item = table->item(row, 0))
            item->setForeground(QBrush(maskColor(row + 1)));
}

void SemListForm::changeEvent(QEvent *event)
{
    // Only the header texts depend on the language.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else if (event->type() == QEvent::StyleChange)
        colourOffsetNumbers();
}
