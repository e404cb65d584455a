#pragma once

#include "ui/display/frames/analysewaveform.h"

// The phase-noise frame: its sweep buttons show values only.
class PhaseNoiseWaveForm : public AnalyseWaveForm
{
    Q_OBJECT
public:
    PhaseNoiseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                       QWidget *parent = nullptr);
};
