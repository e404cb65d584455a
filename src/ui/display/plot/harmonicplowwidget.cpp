/*
 * Paints in layers, background, grid and then harmonics over overlayRect(), using a single painter
 * that is ended before the base handler runs.
 */
#include "ui/display/plot/harmonicplowwidget.h"

#include "measure/harmonic.h"
#include "measure/measure.h"

#include <QPainter>

HarmonicPlowWidget::HarmonicPlowWidget(QWidget *parent)
    : AnalysePlotWidget(parent), harmonic(measure ? measure->harmonic() : nullptr)
{
}

void HarmonicPlowWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintStyledBackground(painter);
    paintAnalyseGrid(painter, true);
    // The pointer stays null when no measure existed at construction.
    if (harmonic && harmonic->state().isOn())
        harmonic->paintHarmonics(&painter, overlayRect());
    painter.end();
    PlotWidget::paintEvent(event);
}
