#pragma once

#include "ui/display/overlay/analysetracewidget.h"

// The overlay of the harmonics display: the selected trace drawn over the
// measured harmonic levels.
class HarmonicTraceWidget : public AnalyseTraceWidget
{
    Q_OBJECT
public:
    explicit HarmonicTraceWidget(QWidget *parent = nullptr);

protected:
    // The harmonics' inputs as well: the plot underneath draws their bars.
    void addPaintInputs(PaintKey &key) override;
    void paintOverlay(QPainter &painter) override;
};
