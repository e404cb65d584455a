#pragma once

#include "ui/display/overlay/analysetracewidget.h"

class QLabel;
class SEM;

// The overlay of the emission-mask display: the mask instead of the
// traces, and the reference channel's three results top right.
class SemTraceWidget : public AnalyseTraceWidget
{
    Q_OBJECT
public:
    explicit SemTraceWidget(QWidget *parent = nullptr);

public slots:
    void showState();

protected:
    // What it draws of its own besides the mode's traces (the measurement's
    // curves, marks and results) has no key: its picture is recorded on the
    // ticks the key calls unchanged.
    bool keyCoversPaint() const override { return false; }
    void paintOverlay(QPainter &painter) override;

    QLabel *ibwLabel;
    QLabel *totalPowerLabel;
    QLabel *psdLabel;

private:
    SEM *sem() const;
};
