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
// preamplifier, IF bandwidth, the depth, deviation, phase and time axes and
// the AF trigger. It keeps no value of its own: every control drives a slot of the
// mode or of one of its groups, and each model's refresh signal makes the
// panel re-read that model. Until a model first refreshes, its section shows
// the form's design-time texts. Each vertical axis is its measurement's own,
// enabled while that type is current.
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
    void showPhaseAxis();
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
    // The vertical axis of the type (0 AM, 1 FM, 2 PM) enabled, the
    // others not; AM also the trigger level in %, FM the one in Hz, while
    // PM leaves the trigger's editors as they were.
    void enableForType(int type);
    void fitWidthToValues();

    // In section order: modulation, frequency, amplitude, bandwidth, depth
    // axis, deviation axis, phase axis, time axis, trigger.
    Button *headers[9] = {};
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
