#pragma once

#include "ui/display/plot/analyseplotwidget.h"

class PhaseNoise;

// The plot of the phase noise display: five framed logarithmic decade
// columns side by side, for the offsets 10 Hz to 1 MHz.
class PhaseNoisePlotWidget : public AnalysePlotWidget
{
    Q_OBJECT
public:
    explicit PhaseNoisePlotWidget(QWidget *parent = nullptr);

    static constexpr int DecadeCount = 5;

protected:
    void paintEvent(QPaintEvent *event) override;

    PhaseNoise *phaseNoise;
};
