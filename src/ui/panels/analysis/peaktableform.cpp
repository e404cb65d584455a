#include "ui/panels/analysis/peaktableform.h"

#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "model/settings/frequency.h"
#include "model/trace/markerpoint.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/panelbinding.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>

namespace {

constexpr int ColumnCount = 5;
constexpr int Margin = 10;
constexpr int TableStretch = 6;
const QSize designSize(532, 304);

// The table always reads in dBm, whatever unit the plot shows; a difference
// of two levels is a ratio, in dB.
QString dbmLevelText(const AmptVariant &level)
{
    return level.toString(AmptVariant::Dbm);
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
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PeakTableForm"));
    resize(designSize);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_4"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(QRect(QPoint(0, 0), designSize));
    auto *contentsLayout = new QHBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(contents);
    widget->setObjectName(QStringLiteral("widget"));
    auto *widgetLayout = new QHBoxLayout(widget);
    widgetLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    widgetLayout->setContentsMargins(Margin, Margin, Margin, Margin);
    m_table = new QTableWidget(widget);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    if (m_table->columnCount() < ColumnCount)
        m_table->setColumnCount(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem());
    widgetLayout->addWidget(m_table, TableStretch);
    contentsLayout->addWidget(widget);
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea);
    setWindowTitle(QStringLiteral("Form"));
    retranslate();

    QHeaderView *header = m_table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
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
                     dbmLevelText(level),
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
    QWidget::changeEvent(event);
}
