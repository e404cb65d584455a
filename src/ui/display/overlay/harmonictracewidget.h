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
    // What it draws of its own besides the mode's traces (the measurement's
    // curves, marks and results) has no key: its picture is recorded on the
    // ticks the key calls unchanged.
    bool keyCoversPaint() const override { return false; }
    void paintOverlay(QPainter &painter) override;
};
