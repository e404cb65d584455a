/*
 * Paints the grid, then the harmonics if their measurement is on, then the texts still pending in
 * m_texts, which beginTexts restarts for each paint.
 */
#include "ui/display/plot/harmonicplotwidget.h"

#include "measure/harmonic.h"
#include "measure/measure.h"

#include <QPainter>

HarmonicPlotWidget::HarmonicPlotWidget(QWidget *parent)
    : AnalysePlotWidget(parent), harmonic(measure ? measure->harmonic() : nullptr)
{
}

void HarmonicPlotWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    beginTexts(event);
    const PlotTextPlacement::Scope texts(&m_texts);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintAnalyseGrid(painter, true);
    if (harmonic && harmonic->state().isOn())
        harmonic->paintHarmonics(&painter, overlayRect());
    m_texts.paintPending(painter);
    // PlotWidget declares no paintEvent, so the call below goes to a base class.
    painter.end();
    PlotWidget::paintEvent(event);
}
