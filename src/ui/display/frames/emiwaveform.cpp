#include "ui/display/frames/emiwaveform.h"

#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "emi/emimode.h"
#include "model/settings/sweep.h"
#include "ui/display/overlay/emitracewidget.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/emiplotwidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

EMIWaveForm::EMIWaveForm(QWidget *parent)
    : EMIWaveForm(DisplayHub::emiMode(), new EMIPlotWidget, new EMITraceWidget, parent)
{
}

EMIWaveForm::EMIWaveForm(EMIMode *mode, QWidget *plot, QWidget *overlay, QWidget *parent)
    : WaveForm(parent, plot, overlay, mode), emiMode(mode)
{
    rbwStepBtn->show();
    vbwBtn->hide();
    centerBtn->hide();
    // Without the centre the span stands under the start: the lower strip
    // then needs two buttons' width, not three, on a narrow page.
    lowerStripLayout->removeWidget(spanBtn);
    lowerStripLayout->addWidget(spanBtn, 1, 0);
}

// The receiver's sweep group holds its dwell time where the analyser's holds
// the sweep time.
void EMIWaveForm::showSweep()
{
    const Sweep *s = emiMode ? emiMode->sweep() : nullptr;
    if (!s)
        return;
    swpTimeBtn->setText(QStringLiteral("%1 %2").arg(tr("驻留时间"), s->time().toString(-1)));
    const bool single = s->mode().isSingle() && sweepStateKnown();
    stateSweepLabel->setText(single ? QStringLiteral("● ") + tr("单次") : QString());
}
