/*
 * Builds a measurement frame from its own plot and overlay, and hands mouse and wheel events to
 * the parent.
 */
#include "ui/display/frames/semwaveform.h"

#include "ui/display/overlay/semtracewidget.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/semplotwidget.h"

#include "ui/display/frames/mousepassthrough.h"

SemWaveForm::SemWaveForm(QWidget *parent)
    : SemWaveForm(DisplayHub::analyseMode(), new SemPlotWidget, new SemTraceWidget, parent)
{
}

SemWaveForm::SemWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay, QWidget *parent)
    : AnalyseWaveForm(mode, plot, overlay, parent, Kind::Measurement)
{
    makeSweepButtonsTransparent();
}

bool SemWaveForm::event(QEvent *event)
{
    // WaveForm's handling runs only for events the helper turned down, so no axis drag starts
    // here.
    return passMouseOnToParent(event) || AnalyseWaveForm::event(event);
}
