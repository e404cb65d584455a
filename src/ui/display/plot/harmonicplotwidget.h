#pragma once

#include "ui/display/plot/analyseplotwidget.h"

class Harmonic;

// The plot of the harmonics display: the linear graticule and, while the
// measurement is on, its numbered harmonic boxes.
class HarmonicPlotWidget : public AnalysePlotWidget
{
    Q_OBJECT
public:
    explicit HarmonicPlotWidget(QWidget *parent = nullptr);
    // Its boxes follow the harmonics' levels.
    bool drawsSweepResults() const override { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;

    Harmonic *harmonic;
};
