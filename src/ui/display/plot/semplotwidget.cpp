/*
 * Paints the analysis grid and its texts with one painter, which must end before the base class
 * paints on the same widget.
 */
#include "ui/display/plot/semplotwidget.h"

#include <QPainter>

SemPlotWidget::SemPlotWidget(QWidget *parent) : AnalysePlotWidget(parent) {}

void SemPlotWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    beginTexts(event);
    const PlotTextPlacement::Scope texts(&m_texts);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintAnalyseGrid(painter, true);
    m_texts.paintPending(painter);
    painter.end();
    PlotWidget::paintEvent(event);
}
