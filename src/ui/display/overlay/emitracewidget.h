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
    // The EMI plot underneath and the overlay's own marks, and the names
    // whose backings it draws.
    void addPaintInputs(PaintKey &key) override;
    void paintOverlay(QPainter &painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The repaint timer runs from construction; showing changes nothing.
    void showEvent(QShowEvent *event) override;
    void plotMoved(QMouseEvent *event) override;
    void applyDragStep(const DragStep &step) override;
    // The limit lines' point numbers in the boxes placed for them, each on
    // its backing.
    static void paintLimitNumbers(QPainter &painter, const QRect &rect, const QFont &font,
                                  const QVector<EMIMode::LimitPointNumber> &numbers);

    EMIMode *emiMode;
    QLabel *standardLabel;
};
