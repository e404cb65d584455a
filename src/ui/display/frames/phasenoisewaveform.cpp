/*
 * Builds a measurement frame from the phase-noise plot and overlay. It does not override event(),
 * so the axis drags and wheel steps of WaveForm still apply here.
 */
#include "ui/display/frames/phasenoisewaveform.h"

#include "ui/display/overlay/phasenoisetracewidget.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/phasenoiseplotwidget.h"

PhaseNoiseWaveForm::PhaseNoiseWaveForm(QWidget *parent)
    : PhaseNoiseWaveForm(DisplayHub::analyseMode(), new PhaseNoisePlotWidget, new PhaseNoiseTraceWidget, parent)
{
}

PhaseNoiseWaveForm::PhaseNoiseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                                       QWidget *parent)
    : AnalyseWaveForm(mode, plot, overlay, parent, Kind::Measurement)
{
    makeSweepButtonsTransparent();
}
