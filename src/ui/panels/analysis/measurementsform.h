#pragma once

#include <QVector>
#include <QWidget>

// Stand-in for the measurements panel: the trace-average editor, the two
// marker selectors and the marker-to keys under the names the analysis
// interface locks and a running playback freezes. The full panel keeps this
// interface.
class MeasurementsForm : public QWidget
{
    Q_OBJECT
public:
    explicit MeasurementsForm(QWidget *parent = nullptr);
    ~MeasurementsForm() override;

    // The panel's input widgets, listed once when it is built.
    QVector<QWidget *> *inputWidgets() { return &inputWidgetList; }
    // The trace-average editor, both selectors and the seven marker-to keys.
    void setMarkerControlsEnabled(bool enabled);

private:
    QVector<QWidget *> inputWidgetList;
    QVector<QWidget *> markerControls;
};
