#pragma once

#include "ui/display/frames/analysewaveform.h"

// The harmonics frame: its sweep buttons show values only, and mouse and
// wheel go on to the parent.
class HarmonicWaveForm : public AnalyseWaveForm
{
    Q_OBJECT
public:
    // Its own plot and overlay, on the hub's analysis mode.
    explicit HarmonicWaveForm(QWidget *parent = nullptr);
    HarmonicWaveForm(AnalyseMode *mode, QWidget *plot, QWidget *overlay, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};
