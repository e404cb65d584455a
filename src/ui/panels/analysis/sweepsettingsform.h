#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

class AnalyseMode;
class Button;
class ButtonStep;

namespace Ui {
class SweepSettingsForm;
}

// The docked panel of the frequency, amplitude, bandwidth and sweep settings
// of the spectrum-analysis mode. It keeps no value of its own: input goes to
// the settings groups' slots, and each group's refresh signal makes the
// panel re-read that whole group. Until a group first refreshes, the editors
// show the form's design-time texts.
class SweepSettingsForm : public QWidget
{
    Q_OBJECT
public:
    explicit SweepSettingsForm(QWidget *parent = nullptr);
    ~SweepSettingsForm() override;

    // Every selector, check box, editor, action button and step key; labels
    // and section headers stay usable, so sections still open and close.
    void setInputsEnabled(bool on);
    // True first enables every input; then the reference unit and the
    // amplitude scale selectors follow the argument.
    void setAmptSelectorsEnabled(bool on);
    // The inputs whose user input is swallowed while a recorded sweep plays
    // back; the amplitude display inputs are not among them.
    const QVector<QWidget *> &inputWidgets() const { return inputWidgetList; }

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void showFreq();
    void showAmpt();
    void showBw();
    void showSweep();

private:
    void createHeaders();
    void createStepKeys();
    void bindFrequency();
    void bindAmplitude();
    void bindBandwidthAndSweep();
    void setUnitLists();
    void fillInputWidgets();
    void fitWidthToValues();
    void retranslateHeaders();

    Ui::SweepSettingsForm *ui;
    QPointer<AnalyseMode> mode;
    Button *frequencyHeader = nullptr;
    Button *amplitudeHeader = nullptr;
    Button *bandwidthHeader = nullptr;
    Button *sweepHeader = nullptr;
    ButtonStep *spanUp = nullptr;
    ButtonStep *spanDown = nullptr;
    ButtonStep *centerUp = nullptr;
    ButtonStep *centerDown = nullptr;
    ButtonStep *refUp = nullptr;
    ButtonStep *refDown = nullptr;
    ButtonStep *rbwUp = nullptr;
    ButtonStep *rbwDown = nullptr;
    ButtonStep *vbwUp = nullptr;
    ButtonStep *vbwDown = nullptr;
    ButtonStep *timeUp = nullptr;
    ButtonStep *timeDown = nullptr;
    QVector<QWidget *> inputWidgetList;
};
