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
    // What it draws of its own besides the mode's traces (the measurement's
    // curves, marks and results) has no key: its picture is recorded on the
    // ticks the key calls unchanged.
    bool keyCoversPaint() const override { return false; }
    void paintOverlay(QPainter &painter) override;
};
