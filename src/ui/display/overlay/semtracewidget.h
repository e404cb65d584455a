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
    // The mask's inputs as well.
    void addPaintInputs(PaintKey &key) override;
    void paintOverlay(QPainter &painter) override;

    QLabel *ibwLabel;
    QLabel *totalPowerLabel;
    QLabel *psdLabel;

private:
    SEM *sem() const;
};
