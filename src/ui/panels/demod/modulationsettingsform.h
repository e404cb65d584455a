#pragma once

#include <QPointer>
#include <QWidget>

class Button;
class ButtonStep;
class DemodMode;

namespace Ui {
class ModulationSettingsForm;
}

// The docked side panel of the demodulation mode: type and trace colour,
// the statistics reset, carrier and frequency reference, reference level and
// preamplifier, IF bandwidth, the depth, deviation and time axes and the AF
// trigger. It keeps no value of its own: every control drives a slot of the
// mode or of one of its groups, and each model's refresh signal makes the
// panel re-read that model. Until a model first refreshes, its section shows
// the form's design-time texts. The panel has no phase-axis controls.
class ModulationSettingsForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's demodulation mode, taken once; without one the panel only
    // shows its form.
    explicit ModulationSettingsForm(QWidget *parent = nullptr);
    ~ModulationSettingsForm() override;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void showModulation();
    void showFreq();
    void showAmpt();
    void showBw();
    void showDepthAxis();
    void showDeviationAxis();
    void showTimeAxis();
    void showTrigger();

private:
    void createHeaders();
    void retranslateHeaders();
    void createStepKeys();
    void connectStepKeys();
    void connectRefreshes();
    void connectEditors();
    void connectControls();
    void setUnitLists();
    void chooseTraceColor();
    // AM: the depth axis and the trigger level in %; FM: the deviation axis
    // and the trigger level in Hz.
    void enableForAm(bool am);
    void fitWidthToValues();

    // In section order: modulation, frequency, amplitude, bandwidth, depth
    // axis, deviation axis, time axis, trigger.
    Button *headers[8] = {};
    // The up keys, then the down keys, each of the carrier, reference level,
    // IF bandwidth and time reference rows.
    ButtonStep *carrierUp = nullptr;
    ButtonStep *refUp = nullptr;
    ButtonStep *ifbwUp = nullptr;
    ButtonStep *timeUp = nullptr;
    ButtonStep *carrierDown = nullptr;
    ButtonStep *refDown = nullptr;
    ButtonStep *ifbwDown = nullptr;
    ButtonStep *timeDown = nullptr;
    QPointer<DemodMode> mode;
    Ui::ModulationSettingsForm *ui;
};
