#include "ui/display/plot/emiplotwidget.h"

#include "core/device/devicelimits.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "model/mode/modeplotaxis.h"
#include "model/settings/frequency.h"
#include "ui/display/plot/displayhub.h"

#include <QPainter>

namespace {

// Above the bottom grid line, clear of the plot's edge.
constexpr int frequencyLabelMargin = 3;

} // namespace

EMIPlotWidget::EMIPlotWidget(QWidget *parent) : PlotWidget(parent), emiMode(DisplayHub::emiMode())
{
}

void EMIPlotWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    beginTexts(event);
    const PlotTextPlacement::Scope texts(&m_texts);
    painter.setRenderHint(QPainter::Antialiasing, true);
    ModeBase *current = DisplayHub::currentMode();
    Frequency *frequency = current ? current->frequency() : nullptr;
    const double start = frequency ? frequency->start().toDouble() : 1.0;
    const double stop = frequency ? frequency->stop().toDouble() : 1.0;
    const QRect rect = overlayRect();
    paintBackdrop(painter, rect, false, start, stop);
    paintFrequencyLabels(painter, rect, start, stop);
    if (emiMode) {
        if (emiMode->hasTestStandard()
            && emiMode->isFieldStrengthStandard() == emiMode->isRadiationMeasEnabled())
            emiMode->emiMeasure()->emiLimit()->paint(&painter, rect);
        // The line is drawn and remembered in plot coordinates, as the
        // overlay that drags it sees them.
        painter.save();
        painter.translate(rect.topLeft());
        emiMode->emiFreq()->paintMeterLine(&painter, rect, modePlotAxis(emiMode));
        painter.restore();
    }
    m_texts.paintPending(painter);
    painter.end();
    PlotWidget::paintEvent(event);
}

// The strips under the plot name only its ends; the grid lines between them
// are named on the plot itself, along its bottom.
void EMIPlotWidget::paintFrequencyLabels(QPainter &painter, const QRect &rect, double start,
                                         double stop)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const double axisWidth = rect.width() - 1 - 2 * frequencyLabelMargin;
    const double top = rect.bottom() - frequencyLabelMargin - metrics.height();
    m_texts.addTaken(QRectF(rect.left(), top, rect.width(), metrics.height()));
    painter.save();
    painter.setPen(palette().color(QPalette::WindowText));
    labelCache.paint(painter, QPointF(rect.left() + frequencyLabelMargin, top), axisWidth, start,
                     stop, DeviceLimits::logGridFrequencies);
    painter.restore();
}
