/*
 * Shows phase noise results in a table of numbered rows that are created once, filled with dashes,
 * and then overwritten in place as the measurement signals new texts. A progress line in the same
 * layout names the offset range being measured. The range is stored before it is displayed, so a
 * language change can rebuild the sentence from it. Without a measurement the table keeps its
 * dashes, since nothing is connected.
 */
#include "ui/panels/analysis/phasenoiselistform.h"

#include "core/values/freqvariant.h"
#include "measure/measure.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/resulttableui.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int NoiseColumnCount = 4;
constexpr int TextsPerRow = 3;
const QSize noiseListDesignSize(937, 300);

QString offsetText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toString();
}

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
    // Rows are added in ascending order because each goes in at number - 1, and the table ignores
    // an insertion beyond its end.
    for (int n = 1; n <= RowCount; ++n)
        addRow(n, {QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")});
    if (!m_measurement)
        return;
    connect(m_measurement, &PhaseNoise::updataTable, this,
            [this](uchar num, const QStringList &texts) { updateRow(num, texts); });
    connect(m_measurement, &PhaseNoise::measuringOffsets, this, &PhaseNoiseListForm::showMeasuring);
    // A negative start stands for no range at all and hides the progress line.
    connect(m_measurement, &PhaseNoise::measuringEnded, this,
            [this] { showMeasuring(-1.0, -1.0); });
    // A form opened during a running measurement has missed the signal for the current segment, so
    // the range is read from the measurement's state. The index is checked first because it is
    // used to address the segment list.
    const int segment = m_measurement->segmentIndex();
    if (m_measurement->state().isOn() && segment >= 0 && segment < m_measurement->segmentCount())
        showMeasuring(m_measurement->segments().at(segment).startOffset,
                      m_measurement->segments().at(segment).stopOffset);
}

PhaseNoiseListForm::~PhaseNoiseListForm() = default;

void PhaseNoiseListForm::build()
{
    ResultTableUi ui;
    ui.setupTable(this, "PhaseNoiseListForm", noiseListDesignSize, NoiseColumnCount);
    m_table = ui.tableWidget;
    m_progress = new QLabel(ui.widget);
    m_progress->setObjectName(QStringLiteral("progressLabel"));
    m_progress->hide();
    ui.verticalLayout_3->insertWidget(0, m_progress);
    // Needs both the table and the label, as it also refreshes the progress line.
    retranslate();

    m_table->verticalHeader()->setVisible(false);
    QHeaderView *header = m_table->horizontalHeader();
    // The number column keeps its width while the other three share the rest.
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
    showProgress();
}

void PhaseNoiseListForm::showMeasuring(double fromHz, double toHz)
{
    m_fromHz = fromHz;
    m_toHz = toHz;
    showProgress();
}

void PhaseNoiseListForm::showProgress()
{
    if (m_fromHz < 0.0) {
        m_progress->hide();
        m_progress->clear();
        return;
    }
    m_progress->setText(tr("正在测量频偏 %1 至 %2").arg(offsetText(m_fromHz), offsetText(m_toHz)));
    m_progress->show();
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
        // Column 2 takes the colour of the first trace and column 3 that of the second; without a
        // measurement both keep the default.
        if (m_measurement && column == 2)
            item->setForeground(QBrush(m_measurement->trace1()->color()));
        if (m_measurement && column == 3)
            item->setForeground(QBrush(m_measurement->trace2()->color()));
        m_table->setItem(row, column, item);
    }
}

// Numbers count from 1: number 3 writes table row 2, with texts 0 to 2 going to columns 1 to 3. A
// wrong text count or an unknown number is dropped whole, so no row is half written. Only the text
// of the existing items changes, which keeps their colour and alignment.
void PhaseNoiseListForm::updateRow(int number, const QStringList &texts)
{
    if (texts.size() != TextsPerRow || number < 1 || number > m_table->rowCount())
        return;
    const int row = number - 1;
    m_table->item(row, 0)->setText(QString::number(number));
    for (int column = 1; column < NoiseColumnCount; ++column)
        m_table->item(row, column)->setText(texts.at(column - 1));
}

// Item colours are copies made when the rows were added, so a style change has to read them from
// the traces again.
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
