#pragma once

#include "ui/display/plot/logfrequencylabelcache.h"
#include "ui/display/plot/plotwidget.h"

class EMIMode;

// The plot of the EMI receiver: a logarithmic graticule whatever the
// frequency scale, its grid frequencies named along the bottom, the limit
// lines of the loaded test standard when its unit suits the measurement,
// and the meter-frequency line.
class EMIPlotWidget : public PlotWidget
{
    Q_OBJECT
public:
    explicit EMIPlotWidget(QWidget *parent = nullptr);

    const LogFrequencyLabelCache &frequencyLabels() const { return labelCache; }

protected:
    void paintEvent(QPaintEvent *event) override;

    EMIMode *emiMode;

private:
    void paintFrequencyLabels(QPainter &painter, const QRect &rect, double start, double stop);

    LogFrequencyLabelCache labelCache;
};
