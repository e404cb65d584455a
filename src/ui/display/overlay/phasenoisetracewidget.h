#pragma once

#include "ui/display/overlay/analysetracewidget.h"

// The overlay of the phase noise display: the measurement's two curves,
// each drawing its own points on the offset axis.
class PhaseNoiseTraceWidget : public AnalyseTraceWidget
{
    Q_OBJECT
public:
    explicit PhaseNoiseTraceWidget(QWidget *parent = nullptr);

protected:
    // The two noise curves' inputs as well.
    void addPaintInputs(PaintKey &key) override;
    void paintOverlay(QPainter &painter) override;
};
