#pragma once

#include "ui/display/frames/analysewaveform.h"

// The phase-noise frame: its sweep buttons show values only.
class PhaseNoiseWaveForm : public AnalyseWaveForm
{
    Q_OBJECT
public:
    // Its own plot and overlay, on the hub's analysis mode.
    explicit PhaseNoiseWaveForm(QWidget *parent = nullptr);
    PhaseNoiseWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay,
                       QWidget *parent = nullptr);
};
