#pragma once

#include "emi/emimode.h"
#include "ui/display/overlay/mainmodetracewidgetbase.h"

class EMIMode;
class QLabel;

// The overlay of the EMI receiver: the EMI traces with their signal marks,
// the trace state buttons and the name of the loaded test standard.
// Repaints ten times a second.
class EMITraceWidget : public MainModeTraceWidgetBase
{
    Q_OBJECT
public:
    explicit EMITraceWidget(QWidget *parent = nullptr);

    QLabel *standardNameLabel() const { return standardLabel; }

public slots:
    void showState();

protected:
    // What it draws of its own besides the mode's traces (the measurement's
    // curves, marks and results) has no key: its picture is recorded on the
    // ticks the key calls unchanged.
    bool keyCoversPaint() const override { return false; }
    void paintOverlay(QPainter &painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The repaint timer runs from construction; showing changes nothing.
    void showEvent(QShowEvent *event) override;
    void plotMoved(QMouseEvent *event) override;
    void applyDragStep(const DragStep &step) override;
    // The trace names stand on the plot, where limit lines, traces and
    // signal numbers may run through their letters: each gets a backing of
    // the plot's own ground, slightly see-through, so that it stays readable.
    void paintNameBackings(QPainter &painter) const;
    static void paintLimitNumbers(QPainter &painter, const QRect &rect, const QFont &font,
                                  const QVector<EMIMode::LimitPointNumber> &numbers);

    EMIMode *emiMode;
    QLabel *standardLabel;
};
