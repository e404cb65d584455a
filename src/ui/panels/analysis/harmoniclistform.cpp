#include "ui/panels/analysis/harmoniclistform.h"

#include "measure/harmonic.h"
#include "measure/measure.h"
#include "ui/display/plot/displayhub.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int columnCount = 4;
constexpr int relativeColumn = 3;

Harmonic *modeHarmonic()
{
    Measure *measure = DisplayHub::measure();
    return measure ? measure->harmonic() : nullptr;
}

} // namespace

// The panel's widgets, built by the constructor under their fixed names.
struct Ui_HarmonicListForm
{
    QVBoxLayout *verticalLayout;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    QVBoxLayout *verticalLayout_2;
    QWidget *widget;
    QVBoxLayout *verticalLayout_3;
    QTableWidget *tableWidget;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("HarmonicListForm"));
        form->resize(946, 335);
        form->setWindowTitle(QStringLiteral("Form"));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        scrollArea = new QScrollArea(form);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setWidgetResizable(true);
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        scrollAreaWidgetContents->setGeometry(QRect(0, 0, 946, 335));
        verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        widget = new QWidget(scrollAreaWidgetContents);
        widget->setObjectName(QStringLiteral("widget"));
        verticalLayout_3 = new QVBoxLayout(widget);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setContentsMargins(10, 10, 10, 10);
        tableWidget = new QTableWidget(widget);
        tableWidget->setObjectName(QStringLiteral("tableWidget"));
        if (tableWidget->columnCount() < columnCount)
            tableWidget->setColumnCount(columnCount);
        for (int column = 0; column < columnCount; ++column)
            tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem);
        // Not a word to translate.
        tableWidget->horizontalHeaderItem(relativeColumn)->setText(QStringLiteral("dBc"));
        verticalLayout_3->addWidget(tableWidget);
        verticalLayout_2->addWidget(widget);
        scrollArea->setWidget(scrollAreaWidgetContents);
        verticalLayout->addWidget(scrollArea);
    }
};

HarmonicListForm::HarmonicListForm(QWidget *parent) : HarmonicListForm(modeHarmonic(), parent) {}

HarmonicListForm::HarmonicListForm(Harmonic *harmonic, QWidget *parent)
    : QWidget(parent), ui(new Ui_HarmonicListForm)
{
    ui->setupUi(this);
    setHeaderTexts();
    QMetaObject::connectSlotsByName(this);
    ui->tableWidget->verticalHeader()->setHidden(true);
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->harmonic = harmonic;
    QHeaderView *header = ui->tableWidget->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    for (int column = 1; column < columnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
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

void HarmonicListForm::setHeaderTexts()
{
    ui->tableWidget->horizontalHeaderItem(0)->setText(tr("谐波"));
    ui->tableWidget->horizontalHeaderItem(1)->setText(tr("频率"));
    ui->tableWidget->horizontalHeaderItem(2)->setText(tr("幅度"));
}

void HarmonicListForm::operation(uchar num, QStringList datas)
{
    if (num > ui->tableWidget->rowCount())
        addRow(num, datas);
    else
        updateRow(num, datas);
}

void HarmonicListForm::addRow(uchar num, QStringList datas)
{
    QTableWidget *table = ui->tableWidget;
    if (datas.size() != columnCount || num != table->rowCount() + 1)
        return;
    table->insertRow(num - 1);
    for (int column = 0; column < columnCount; ++column) {
        auto *item = new QTableWidgetItem(datas.at(column));
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(num - 1, column, item);
    }
}

void HarmonicListForm::updateRow(uchar num, QStringList datas)
{
    QTableWidget *table = ui->tableWidget;
    if (datas.size() != columnCount || num == 0 || num > table->rowCount())
        return;
    for (int column = 0; column < columnCount; ++column) {
        if (QTableWidgetItem *item = table->item(num - 1, column))
            item->setText(datas.at(column));
    }
}

void HarmonicListForm::clearRows()
{
    for (int k = ui->tableWidget->rowCount(); k >= 1; --k)
        removeRow(k);
}

void HarmonicListForm::removeRow(int k)
{
    QTableWidget *table = ui->tableWidget;
    if (k == 0 || k > table->rowCount())
        return;
    for (int column = 0; column < columnCount; ++column)
        delete table->takeItem(k - 1, column);
    table->removeRow(k - 1);
}

void HarmonicListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setHeaderTexts();
    QWidget::changeEvent(event);
}
