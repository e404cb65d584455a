#pragma once

#include "ui/display/overlay/mainmodetracewidgetbase.h"

class AnalyseMode;
class FloatingWindowForm;
class Measure;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The overlay of the spectrum-analysis display: trace state buttons top
// left, marker readouts top right, the occupied-bandwidth results bottom
// right.
class AnalyseTraceWidget : public MainModeTraceWidgetBase
{
    Q_OBJECT
public:
    explicit AnalyseTraceWidget(QWidget *parent = nullptr);
    ~AnalyseTraceWidget() override;

    FloatingWindowForm *floatingWindowForm() const { return floatingWindow; }

    QList<QLabel *> obwResultLabels() const { return obwLabels; }

    void showObwValues();
    void showObwLabels();

protected:
    void paintOverlay(QPainter &painter) override;
    // The measurements the plot underneath draws as well.
    void addPaintInputs(PaintKey &key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void plotMoved(QMouseEvent *event) override;
    void plotReleased(QMouseEvent *event) override;
    void applyDragStep(const DragStep &step) override;
    // Shows, closes or keeps the floating measurement window on the
    // overlay's right-button presses and double-clicks.
    bool floatingWindowFilter(QObject *watched, QEvent *event);
    // The kind of the measurement shape under hoverPos, first hit wins;
    // Nothing when only the plot (or a marker) lies there.
    int measurementUnderPointer();

    QList<QLabel *> obwLabels;
    QHBoxLayout *topRow;
    // The marker readouts, top right; other readouts of that corner go
    // below them.
    QVBoxLayout *markerColumn;
    // A top-level tool window of its own, so it has no parent; deleted
    // with the overlay.
    FloatingWindowForm *floatingWindow;
    AnalyseMode *analyseMode;
    Measure *measure;
};
