/*
 * Builds the demodulation panel in code and keeps its table in step with the current measurement.
 * Row 0 and column 0 hold titles, the inner 4 x 4 cells hold values: updateTable rewrites the
 * values, showTable the title of row 2, and retranslateUi the eight titles. Cells are written
 * through item pointers that are not tested, so all 25 items are created before the first signal
 * is connected.
 */
#include "ui/panels/demod/modulationform.h"

#include "demod/demodmeasure.h"
#include "demod/demodmode.h"
#include "ui/display/frames/modulationwaveform.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/demod/modulationresulttext.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One title line and four lines of values in each direction, so the row and column title lists in
// retranslateUi must each hold four texts.
constexpr int tableSize = 5;
constexpr int boldWeight = 75;

// The caller owns the item until it passes it to setItem, which hands it to the table.
QTableWidgetItem *centredItem()
{
    auto *item = new QTableWidgetItem(QString());
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem *titleItem(bool bold)
{
    QTableWidgetItem *item = centredItem();
    QFont font = item->font();
    font.setBold(bold);
    // Comes after setBold and so decides the final weight.
    font.setWeight(bold ? boldWeight : QFont::Normal);
    item->setFont(font);
    return item;
}

} // namespace

// m_mode has no default value and must be set in the initialiser list: buildForm ends in
// retranslateUi, which already reads it.
ModulationForm::ModulationForm(QWidget *parent) : QWidget(parent), m_mode(DisplayHub::demodMode())
{
    buildForm();
    tableWidget->setEnabled(false);
    QHeaderView *header = tableWidget->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setHighlightSections(false);
    header->setSelectionMode(QAbstractItemView::NoSelection);
    // buildForm creates only the title items. Without these sixteen, item() would return null when
    // setRow writes the first values.
    for (int row = 1; row < tableWidget->rowCount(); ++row)
        for (int column = 1; column < tableWidget->columnCount(); ++column)
            tableWidget->setItem(row, column, centredItem());
    if (!m_mode)
        return;
    connect(m_mode, &SpectrumBase::showSignal, this, &ModulationForm::showTable);
    connect(m_mode, &DemodMode::statisticsRestarted, this, &ModulationForm::updateTable);
    // All measurements are connected, not just the current one. updateTable ignores the sender and
    // reads the current measurement, so a result from another one only rewrites the values already
    // shown.
    for (DemodMeasure *measure : m_mode->measures())
        connect(measure, &DemodMeasure::updateTable, this, &ModulationForm::updateTable);
}

ModulationForm::~ModulationForm() = default;

void ModulationForm::buildForm()
{
    setObjectName(QStringLiteral("ModulationForm"));
    resize(802, 419);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    auto *rows = new QVBoxLayout(widget);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);

    waveFrame = new QFrame(widget);
    waveFrame->setObjectName(QStringLiteral("waveFrame"));
    waveFrame->setFrameShape(QFrame::NoFrame);
    auto *waveLayout = new QHBoxLayout(waveFrame);
    waveLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    waveLayout->setSpacing(0);
    waveLayout->setContentsMargins(0, 0, 0, 0);
    showWidget = new ModulationWaveForm(waveFrame);
    showWidget->setObjectName(QStringLiteral("showWidget"));
    waveLayout->addWidget(showWidget);

    tableFrame = new QFrame(widget);
    tableFrame->setObjectName(QStringLiteral("tableFrame"));
    tableFrame->setFrameShape(QFrame::NoFrame);
    auto *tableLayout = new QVBoxLayout(tableFrame);
    tableLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    tableLayout->setSpacing(0);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableWidget = new QTableWidget(tableSize, tableSize, tableFrame);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setMinimumSize(684, 192);
    tableWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tableWidget->setFocusPolicy(Qt::NoFocus);
    tableWidget->setAutoScroll(false);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setDropIndicatorShown(false);
    tableWidget->setDragDropOverwriteMode(false);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setTextElideMode(Qt::ElideNone);
    tableWidget->setCornerButtonEnabled(false);
    for (QHeaderView *header : {tableWidget->horizontalHeader(), tableWidget->verticalHeader()}) {
        header->setVisible(false);
        header->setHighlightSections(false);
        header->setCascadingSectionResizes(false);
        header->setStretchLastSection(false);
    }
    tableWidget->setItem(0, 0, titleItem(false));
    // One index serves both title strips: i = 2 fills column 2 of row 0 and row 2 of column 0.
    for (int i = 1; i < tableSize; ++i) {
        tableWidget->setItem(0, i, titleItem(true));
        tableWidget->setItem(i, 0, titleItem(true));
    }
    tableLayout->addWidget(tableWidget);
    rateNoteLabel = new QLabel(tableFrame);
    rateNoteLabel->setObjectName(QStringLiteral("rateNoteLabel"));
    rateNoteLabel->setAlignment(Qt::AlignCenter);
    rateNoteLabel->setWordWrap(true);
    // Hidden from the start, so the note takes no room under the table until showRateNote has a
    // reason to give.
    rateNoteLabel->hide();
    tableLayout->addWidget(rateNoteLabel);

    rows->addWidget(waveFrame, 0);
    rows->addWidget(tableFrame, 0);

    // Comes last because it writes into the title items and, with a mode, into the note label.
    retranslateUi();
}

void ModulationForm::retranslateUi()
{
    // The cells are addressed by index. With sorting on, a changed text could move its row in the
    // middle of the loop, so sorting is off while the titles are written and then put back as it
    // was.
    const bool sorting = tableWidget->isSortingEnabled();
    tableWidget->setSortingEnabled(false);
    const QStringList columns{tr("当前"), tr("最大值"), tr("最小值"), tr("平均")};
    const QStringList rows{tr("频率"), tr("深度"), tr("失真度"), tr("信纳比")};
    for (int i = 0; i < columns.size(); ++i) {
        tableWidget->item(0, i + 1)->setText(columns[i]);
        tableWidget->item(i + 1, 0)->setText(rows[i]);
    }
    tableWidget->setSortingEnabled(sorting);
    // The note is a translated text as well. showRateNote uses the mode without a test, hence the
    // check here.
    if (m_mode)
        showRateNote();
}

void ModulationForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ModulationForm::showTable()
{
    if (!tableWidget || !m_mode)
        return;
    QString title;
    // Row 2 is the one row whose quantity depends on the type. A type outside these three leaves
    // the title as it stands.
    switch (m_mode->demodType()) {
    case DemodMode::AM:
        title = tr("深度");
        break;
    case DemodMode::FM:
        title = tr("偏差");
        break;
    case DemodMode::PM:
        title = tr("相位");
        break;
    default:
        return;
    }
    tableWidget->item(2, 0)->setText(title);
}

void ModulationForm::updateTable()
{
    if (!tableWidget || !m_mode)
        return;
    const DemodMeasure *measure = m_mode->currentMeasure();
    setRow(1, ModulationResultText::frequencies(measure->rateStatistics()));
    // The unit of row 2 goes with the title from showTable: percent for AM, a frequency for FM,
    // radians for PM.
    switch (m_mode->demodType()) {
    case DemodMode::AM:
        setRow(2, ModulationResultText::numbers(measure->valueStatistics(), QStringLiteral("%")));
        break;
    case DemodMode::FM:
        setRow(2, ModulationResultText::frequencies(measure->valueStatistics()));
        break;
    case DemodMode::PM:
        setRow(2,
               ModulationResultText::numbers(measure->valueStatistics(), QStringLiteral(" rad")));
        break;
    default:
        break;
    }
    setRow(3, ModulationResultText::numbers(measure->distortionStatistics(), QStringLiteral("%")));
    setRow(4, ModulationResultText::numbers(measure->sinadStatistics(), QStringLiteral(" dB")));
    // Refreshed from the same measurement as the rows, so a missing rate and its explanation
    // appear and vanish together.
    showRateNote();
}

void ModulationForm::showRateNote()
{
    const DemodMeasure *measure = m_mode->currentMeasure();
    // Both conditions are needed: a short record explains a missing rate, but if the current rate
    // is finite there is nothing to explain. The finite test is the one by which
    // ModulationResultText::frequency chooses "--".
    const bool tooShort =
        measure->isRecordTooShort() && !std::isfinite(measure->rateStatistics().current());
    rateNoteLabel->setText(tooShort ? tr("记录不足两个调制周期，无法测量频率：请减小中频带宽")
                                    : QString());
    rateNoteLabel->setVisible(tooShort);
}

// Column 0 holds the title, so text i goes to column i + 1. Four texts end at column 4, the last
// one; a fifth would find no item there.
void ModulationForm::setRow(int row, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        tableWidget->item(row, i + 1)->setText(texts[i]);
}
