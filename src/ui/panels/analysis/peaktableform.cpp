#include "ui/panels/analysis/peaktableform.h"

#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "model/settings/frequency.h"
#include "model/trace/markerpoint.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/pagelevelunit.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/panels/analysis/resulttableui.h"
#include "ui/widgets/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>

namespace {

constexpr int ColumnCount = 5;
// The least peaks the table shows without scrolling; a shorter dock
// scrolls the whole table.
constexpr int RowsInSight = 5;
const QSize designSize(532, 304);

// In the unit the page shows its levels in, as every table on it; a
// difference of two levels is a ratio, in dB.
QString pageLevelText(const AmptVariant &level)
{
    return level.toString(pageLevelUnit());
}

QString levelDifferenceText(double db)
{
    return DecibelVariant(db).toString();
}

} // namespace

PeakTableForm::PeakTableForm(QWidget *parent) : PeakTableForm(DisplayHub::analyseMode(), parent) {}

PeakTableForm::PeakTableForm(AnalyseMode *mode, QWidget *parent) : QWidget(parent), mode(mode)
{
    build();
    if (!mode)
        return;
    // Whichever trace painted, the table shows the peak-list trace.
    for (Trace *trace : mode->traces())
        connect(trace, &Trace::peakDataChanged, this, &PeakTableForm::updateTable);
}

PeakTableForm::~PeakTableForm() = default;

void PeakTableForm::build()
{
    ResultTableUi ui;
    ui.setupTable(this, "PeakTableForm", designSize, ColumnCount);
    m_table = ui.tableWidget;
    retranslate();

    new ColumnFit(m_table);
    m_table->verticalHeader()->setVisible(false);
    keepRowsInSight();
}

// From the header's and the rows' heights in the style in force, with room
// for the scroll bar of a table narrower than its columns.
void PeakTableForm::keepRowsInSight()
{
    const int scrollBar =
        m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() +
                              RowsInSight * m_table->verticalHeader()->defaultSectionSize() +
                              2 * m_table->frameWidth() + scrollBar);
    // The panel's scroll area would let its dock shrink below the rows, and
    // the page keeps a dock as low as it was first laid out: the rows are
    // then cut at the dock's edge whatever room the window has later.
    for (QWidget *up = m_table->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            if (QWidget *content = area->widget()) {
                if (QLayout *layout = content->layout())
                    layout->activate();
                area->setMinimumHeight(content->minimumSizeHint().height() +
                                       2 * area->frameWidth());
            }
            break;
        }
    }
}

void PeakTableForm::retranslate()
{
    m_table->horizontalHeaderItem(0)->setText(tr("峰值"));
    m_table->horizontalHeaderItem(1)->setText(tr("频率"));
    m_table->horizontalHeaderItem(2)->setText(tr("幅度"));
    m_table->horizontalHeaderItem(3)->setText(tr("频率差值"));
    m_table->horizontalHeaderItem(4)->setText(tr("幅度差值"));
}

void PeakTableForm::updateTable()
{
    Trace *trace = mode ? mode->peakListTrace() : nullptr;
    if (!trace)
        return;
    const Frequency *frequency = mode->frequency();
    showPeaks(trace->peakList(), frequency && frequency->isZeroSpan());
}

void PeakTableForm::showPeaks(const QList<MarkerPoint> &peaks, bool zeroSpan)
{
    for (int i = 0; i < peaks.size(); ++i) {
        const MarkerPoint &peak = peaks.at(i);
        const MarkerPoint &first = peaks.first();
        const AmptVariant level = peak.amplitude();
        writeRow(i, {QString::number(i + 1), positionText(peak.frequency(), zeroSpan),
                     pageLevelText(level),
                     positionText(i == 0 ? 0.0 : peak.frequency() - first.frequency(), zeroSpan),
                     levelDifferenceText(i == 0 ? 0.0
                                                : level.toDouble() -
                                                      first.amplitude().toDouble())});
    }
    removeRowsFrom(peaks.size());
}

void PeakTableForm::writeRow(int row, const QStringList &texts)
{
    if (row >= m_table->rowCount()) {
        m_table->insertRow(row);
        for (int column = 0; column < ColumnCount; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(texts.at(column)));
        return;
    }
    for (int column = 0; column < ColumnCount; ++column) {
        QTableWidgetItem *cell = m_table->item(row, column);
        if (!cell)
            m_table->setItem(row, column, new QTableWidgetItem(texts.at(column)));
        else if (cell->text() != texts.at(column))
            cell->setText(texts.at(column));
    }
}

void PeakTableForm::clearTable()
{
    removeRowsFrom(0);
}

void PeakTableForm::removeRowsFrom(int first)
{
    for (int row = m_table->rowCount() - 1; row >= first; --row)
        m_table->removeRow(row);
}

void PeakTableForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        keepRowsInSight();
    QWidget::changeEvent(event);
}
