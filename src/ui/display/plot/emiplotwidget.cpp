#include "ui/display/plot/emiplotwidget.h"

#include "core/plot/plotparams.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "ui/display/plot/displayhub.h"

#include <QPainter>

EMIPlotWidget::EMIPlotWidget(QWidget *parent) : PlotWidget(parent), emiMode(DisplayHub::emiMode())
{
}

void EMIPlotWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintStyledBackground(painter);
    ModeBase *current = DisplayHub::currentMode();
    Frequency *frequency = current ? current->frequency() : nullptr;
    const double start = frequency ? frequency->start().toDouble() : 1.0;
    const double stop = frequency ? frequency->stop().toDouble() : 1.0;
    const QRect rect = overlayRect();
    paintGrid(painter, rect, false, start, stop);
    if (emiMode) {
        if (emiMode->hasTestStandar()
            && emiMode->isFieldStrengthStandar() == emiMode->isRadiationMeasEnabled())
            emiMode->emiMeasure()->emiLimit()->paint(&painter, rect);
        PlotParams axis;
        if (Frequency *f = emiMode->frequency())
            f->getParams(axis.freq);
        if (Ampt *a = emiMode->ampt())
            a->getParams(axis.ampt);
        if (Sweep *s = emiMode->sweep())
            axis.sweep = s->getParams();
        // The line is drawn and remembered in plot coordinates, as the
        // overlay that drags it sees them.
        painter.save();
        painter.translate(rect.topLeft());
        emiMode->emiFreq()->paintMeterLine(&painter, rect, axis);
        painter.restore();
    }
    painter.end();
    PlotWidget::paintEvent(event);
}
