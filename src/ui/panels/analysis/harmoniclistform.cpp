/*
 * Shows the texts a harmonic measurement sends in a four-column table. The constructor builds the
 * table and connects the measurement's two signals: one reaches operation, which appends the next
 * row or rewrites an existing one, the other empties the table. Rows count from 1 in the signals
 * and from 0 in the table, hence the num - 1 in the row methods. The table's own row count is the
 * sole record of which rows exist.
 */
#include "ui/panels/analysis/harmoniclistform.h"

#include "measure/harmonic.h"
#include "measure/measure.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/resulttableui.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int harmonicColumnCount = 4;
constexpr int relativeColumn = 3;

Harmonic *modeHarmonic()
{
    Measure *measure = DisplayHub::measure();
    return measure ? measure->harmonic() : nullptr;
}

} // namespace

// The panel's widgets, built by the constructor under their fixed names.
struct Ui_HarmonicListForm : ResultTableUi
{
    void setupUi(QWidget *form)
    {
        setupTable(form, "HarmonicListForm", QSize(946, 335), harmonicColumnCount);
        // Not a word to translate.
        tableWidget->horizontalHeaderItem(relativeColumn)->setText(QStringLiteral("dBc"));
    }
};

HarmonicListForm::HarmonicListForm(QWidget *parent) : HarmonicListForm(modeHarmonic(), parent) {}

HarmonicListForm::HarmonicListForm(Harmonic *harmonic, QWidget *parent)
    : QWidget(parent), ui(new Ui_HarmonicListForm)
{
    ui->setupUi(this);
    // Needs the header items that setupUi has made, because it writes to them without a null
    // check.
    setHeaderTexts();
    QMetaObject::connectSlotsByName(this);
    ui->tableWidget->verticalHeader()->setHidden(true);
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->harmonic = harmonic;
    QHeaderView *header = ui->tableWidget->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    for (int column = 1; column < harmonicColumnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    // Direct connections run the slot inside the emit, so the row count is already up to date when
    // the next row's signal comes.
    if (harmonic) {
        connect(harmonic, &Harmonic::updateTable, this, &HarmonicListForm::operation,
                Qt::DirectConnection);
        connect(harmonic, &Harmonic::clearTable, this, &HarmonicListForm::clearRows,
                Qt::DirectConnection);
    }
}

HarmonicListForm::~HarmonicListForm()
{
    delete ui;
}

// Column 3 is left out: its text is set once in setupUi and is the same in any language.
void HarmonicListForm::setHeaderTexts()
{
    ui->tableWidget->horizontalHeaderItem(0)->setText(tr("谐波"));
    ui->tableWidget->horizontalHeaderItem(1)->setText(tr("频率"));
    ui->tableWidget->horizontalHeaderItem(2)->setText(tr("幅度"));
}

void HarmonicListForm::operation(uchar num, QStringList datas)
{
    // With three rows shown, num 2 rewrites row 2 and num 4 is appended. Num 5 also goes to
    // addRow, which drops it because it would leave a gap; num 0 goes to updateRow, which refuses
    // it.
    if (num > ui->tableWidget->rowCount())
        addRow(num, datas);
    else
        updateRow(num, datas);
}

void HarmonicListForm::addRow(uchar num, QStringList datas)
{
    QTableWidget *table = ui->tableWidget;
    if (datas.size() != harmonicColumnCount || num != table->rowCount() + 1)
        return;
    table->insertRow(num - 1);
    for (int column = 0; column < harmonicColumnCount; ++column) {
        auto *item = new QTableWidgetItem(datas.at(column));
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(num - 1, column, item);
    }
}

void HarmonicListForm::updateRow(uchar num, QStringList datas)
{
    QTableWidget *table = ui->tableWidget;
    if (datas.size() != harmonicColumnCount || num == 0 || num > table->rowCount())
        return;
    for (int column = 0; column < harmonicColumnCount; ++column) {
        if (QTableWidgetItem *item = table->item(num - 1, column))
            item->setText(datas.at(column));
    }
}

void HarmonicListForm::clearRows()
{
    // Runs from the last row to the first, so the numbers of the rows still to be removed do not
    // shift.
    for (int k = ui->tableWidget->rowCount(); k >= 1; --k)
        removeRow(k);
}

void HarmonicListForm::removeRow(int k)
{
    QTableWidget *table = ui->tableWidget;
    if (k == 0 || k > table->rowCount())
        return;
    // takeItem passes ownership of the item to the caller, so it has to be deleted here.
    for (int column = 0; column < harmonicColumnCount; ++column)
        delete table->takeItem(k - 1, column);
    table->removeRow(k - 1);
}

void HarmonicListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setHeaderTexts();
    QWidget::changeEvent(event);
}
