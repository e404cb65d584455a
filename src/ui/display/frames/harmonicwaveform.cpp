/*
 * Builds a measurement frame from the harmonic plot and overlay, whose mouse and wheel events skip
 * the frame's own gestures.
 */
#include "ui/display/frames/harmonicwaveform.h"

#include "ui/display/overlay/harmonictracewidget.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/harmonicplotwidget.h"

#include "ui/display/frames/mousepassthrough.h"

HarmonicWaveForm::HarmonicWaveForm(QWidget *parent)
    : HarmonicWaveForm(DisplayHub::analyseMode(), new HarmonicPlotWidget, new HarmonicTraceWidget, parent)
{
}

HarmonicWaveForm::HarmonicWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                                   QWidget *parent)
    : AnalyseWaveForm(mode, plot, overlay, parent, Kind::Measurement)
{
    makeSweepButtonsTransparent();
}

bool HarmonicWaveForm::event(QEvent *event)
{
    // The pass-on comes first: a true result ends the expression, so WaveForm::event never sees a
    // press and starts no drag.
    return passMouseOnToParent(event) || AnalyseWaveForm::event(event);
}
