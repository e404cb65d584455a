#pragma once

#include "ui/display/plot/analyseplotwidget.h"

// The plot of the emission-mask display: the linear graticule only; the
// mask is drawn by its overlay.
class SemPlotWidget : public AnalysePlotWidget
{
    Q_OBJECT
public:
    explicit SemPlotWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
