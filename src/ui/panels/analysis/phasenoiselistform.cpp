#include "ui/panels/analysis/phasenoiselistform.h"

#include "measure/measure.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "ui/display/plot/displayhub.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int NoiseColumnCount = 4;
constexpr int TextsPerRow = 3;
constexpr int NoiseListMargin = 10;
const QSize noiseListDesignSize(937, 300);

PhaseNoise *runningPhaseNoise()
{
    Measure *measure = DisplayHub::measure();
    return measure ? measure->phaseNoise() : nullptr;
}

} // namespace

PhaseNoiseListForm::PhaseNoiseListForm(QWidget *parent)
    : PhaseNoiseListForm(runningPhaseNoise(), parent)
{
}

PhaseNoiseListForm::PhaseNoiseListForm(PhaseNoise *measurement, QWidget *parent)
    : QWidget(parent), m_measurement(measurement)
{
    build();
    for (int n = 1; n <= RowCount; ++n)
        addRow(n, {QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")});
    if (m_measurement)
        connect(m_measurement, &PhaseNoise::updataTable, this,
                [this](uchar num, const QStringList &texts) { updateRow(num, texts); });
}

PhaseNoiseListForm::~PhaseNoiseListForm() = default;

void PhaseNoiseListForm::build()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PhaseNoiseListForm"));
    resize(noiseListDesignSize);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(contents);
    widget->setObjectName(QStringLiteral("widget"));
    auto *widgetLayout = new QVBoxLayout(widget);
    widgetLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    widgetLayout->setContentsMargins(NoiseListMargin, NoiseListMargin, NoiseListMargin, NoiseListMargin);
    m_table = new QTableWidget(widget);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(NoiseColumnCount);
    for (int column = 0; column < NoiseColumnCount; ++column)
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem());
    widgetLayout->addWidget(m_table);
    contentsLayout->addWidget(widget);
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea);
    retranslate();

    m_table->verticalHeader()->setVisible(false);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    for (int column = 1; column < NoiseColumnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
}

void PhaseNoiseListForm::retranslate()
{
    setWindowTitle(tr("Form"));
    m_table->horizontalHeaderItem(0)->setText(tr("位置"));
    m_table->horizontalHeaderItem(1)->setText(tr("频偏"));
    m_table->horizontalHeaderItem(2)->setText(tr("迹线1"));
    m_table->horizontalHeaderItem(3)->setText(tr("迹线2"));
}

void PhaseNoiseListForm::addRow(int number, const QStringList &texts)
{
    if (texts.size() != TextsPerRow)
        return;
    const int row = number - 1;
    m_table->insertRow(row);
    QStringList cells{QString::number(number)};
    cells += texts;
    for (int column = 0; column < NoiseColumnCount; ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        item->setTextAlignment(Qt::AlignCenter);
        if (m_measurement && column == 2)
            item->setForeground(QBrush(m_measurement->trace1()->color()));
        if (m_measurement && column == 3)
            item->setForeground(QBrush(m_measurement->trace2()->color()));
        m_table->setItem(row, column, item);
    }
}

void PhaseNoiseListForm::updateRow(int number, const QStringList &texts)
{
    if (texts.size() != TextsPerRow || number < 1 || number > m_table->rowCount())
        return;
    const int row = number - 1;
    m_table->item(row, 0)->setText(QString::number(number));
    for (int column = 1; column < NoiseColumnCount; ++column)
        m_table->item(row, column)->setText(texts.at(column - 1));
}

void PhaseNoiseListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
