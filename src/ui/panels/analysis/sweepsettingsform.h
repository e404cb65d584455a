#pragma once

#include <QVector>
#include <QWidget>

class QComboBox;

// Stand-in for the sweep settings panel: value editors and the amplitude
// selectors under the names the analysis interface locks and a running
// playback freezes. The full panel keeps this interface.
class SweepSettingsForm : public QWidget
{
    Q_OBJECT
public:
    explicit SweepSettingsForm(QWidget *parent = nullptr);
    ~SweepSettingsForm() override;

    // The panel's input widgets, listed once when it is built.
    QVector<QWidget *> *inputWidgets() { return &inputWidgetList; }
    // Every editor, step key, selector and check box among the children.
    void setInputsEnabled(bool enabled);
    // True first enables every input; then the reference unit and scale
    // selectors follow the value.
    void setAmptSelectorsEnabled(bool enabled);

private:
    QVector<QWidget *> inputWidgetList;
    QComboBox *refBox;
    QComboBox *amptScaleBox;
};
