#include "ui/display/frames/phasenoisewaveform.h"

PhaseNoiseWaveForm::PhaseNoiseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                                       QWidget *parent)
    : AnalyseWaveForm(mode, plot, overlay, parent, Kind::Measurement)
{
    makeSweepButtonsTransparent();
}
