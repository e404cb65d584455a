#pragma once

#include "ui/display/overlay/mainmodetracewidgetbase.h"

class AnalyseMode;
class Measure;
class QHBoxLayout;
class QLabel;

// The overlay of the spectrum-analysis display: trace state buttons top
// left, marker readouts top right, the occupied-bandwidth results bottom
// right.
class AnalyseTraceWidget : public MainModeTraceWidgetBase
{
    Q_OBJECT
public:
    explicit AnalyseTraceWidget(QWidget *parent = nullptr);

    QList<QLabel *> obwResultLabels() const { return obwLabels; }

    void showObwValues();
    void showObwLabels();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void plotMoved(QMouseEvent *event) override;
    void plotReleased(QMouseEvent *event) override;
    void applyDragStep(const DragStep &step) override;

    QList<QLabel *> obwLabels;
    QHBoxLayout *topRow;
    AnalyseMode *analyseMode;
    Measure *measure;
};
