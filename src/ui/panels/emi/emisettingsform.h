#pragma once

#include <QPointer>
#include <QWidget>

class Button;
class EMIMode;
class EMIScanConfig;

namespace Ui {
class EMISettingsForm;
}

// The EMI mode's settings panel: frequency, amplitude, bandwidth, scan,
// meter and span, one fold-out page each. It keeps no setting: every
// control hands the user's input to a slot of the mode's settings groups,
// and each group's refresh signal makes the panel re-read its page. Until a
// group first refreshes, its page shows the form's design-time texts.
class EMISettingsForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's EMI mode, taken once; without a mode the panel only shows
    // its form.
    explicit EMISettingsForm(QWidget *parent = nullptr);
    ~EMISettingsForm() override;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void showFreq();
    void showAmpt();
    void showBw();
    void showSweep();
    void showMeter();

private:
    void createHeaders();
    void fitWidthToValues();
    void retranslateHeaders();
    void connectRefreshes();
    void connectFrequencyControls();
    void connectAmplitudeControls();
    void connectBandwidthControls();
    void connectSweepControls();
    void setUnitLists();
    // "1" to the segment count of the loaded standard, with the current
    // segment chosen.
    void fillSegmentSelector(class QComboBox *box) const;

    // In page order: frequency, amplitude, bandwidth, scan, meter, span.
    Button *headers[6] = {};
    QPointer<EMIMode> mode;
    EMIScanConfig *scanConfig = nullptr;
    Ui::EMISettingsForm *ui;
};
