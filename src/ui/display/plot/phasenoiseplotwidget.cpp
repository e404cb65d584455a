/*
 * Paints the styled background and over it one logarithmic grid per decade, in columns of equal
 * width, so each column's stop frequency is the next one's start.
 */
#include "ui/display/plot/phasenoiseplotwidget.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotgrid.h"
#include "measure/measure.h"

#include <QPainter>
#include <cmath>

PhaseNoisePlotWidget::PhaseNoisePlotWidget(QWidget *parent)
    : AnalysePlotWidget(parent), phaseNoise(measure ? measure->phaseNoise() : nullptr)
{
}

void PhaseNoisePlotWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    beginTexts(event);
    const PlotTextPlacement::Scope texts(&m_texts);
    paintStyledBackground(painter);
    // Kept fractional so that the columns fill the width: 502 pixels give 100.4 each, where whole
    // pixels would leave 2 over.
    const double columnWidth = width() / double(DecadeCount);
    for (int k = 0; k < DecadeCount; ++k) {
        const QRectF column(k * columnWidth, 0, columnWidth, height());
        // Offsets from 10 Hz: column k covers 10^(k+1) .. 10^(k+2) Hz.
        emphasizedGridDraw(painter, gridColor(), 50, column, false, std::pow(10.0, k + 1),
                           std::pow(10.0, k + 2), DeviceLimits::logGridFrequencies);
    }
}
