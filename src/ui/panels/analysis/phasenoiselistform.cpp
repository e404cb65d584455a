#include "ui/panels/analysis/phasenoiselistform.h"

#include "measure/measure.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/resulttableui.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int NoiseColumnCount = 4;
constexpr int TextsPerRow = 3;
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
    ResultTableUi ui;
    ui.setupTable(this, "PhaseNoiseListForm", noiseListDesignSize, NoiseColumnCount);
    m_table = ui.tableWidget;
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

void PhaseNoiseListForm::colourTraceColumns()
{
    if (!m_measurement)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem *item = m_table->item(row, 2))
            item->setForeground(QBrush(m_measurement->trace1()->color()));
        if (QTableWidgetItem *item = m_table->item(row, 3))
            item->setForeground(QBrush(m_measurement->trace2()->color()));
    }
}

void PhaseNoiseListForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::StyleChange)
        colourTraceColumns();
    QWidget::changeEvent(event);
}
