#pragma once

#include "ui/frame/docks/baseui.h"

#include <QPointer>

class EMIAntennaForm;
class EMICISPRListForm;
class EMILimitForm;
class EMIMeasurementsForm;
class EMIMetersForm;
class EMISettingsForm;
class EMISignalListForm;
class EMIWaveForm;

// The interface of the EMI receiver mode: settings on the right, the band,
// antenna, limit and signal tables below, the display with the meters beside
// it in the middle. The meters dock follows the meter configuration's switch.
class EMIUI : public BaseUI
{
    Q_OBJECT
public:
    explicit EMIUI(QObject *parent = nullptr);

    void attachWidgets() override;
    // Shows the four table docks whatever the state of the mode.
    void restoreDockVisibility() override;
    void retranslateDocks() override;
    void connectShowSignals() override;
    QWidget *currentWaveForm() override;

private:
    void createWidgets();

    EMISettingsForm *settings = nullptr;
    EMIMeasurementsForm *measurements = nullptr;
    EMIAntennaForm *antenna = nullptr;
    EMICISPRListForm *cisprList = nullptr;
    EMILimitForm *limit = nullptr;
    EMISignalListForm *signalList = nullptr;
    QPointer<EMIWaveForm> waveForm;
    EMIMetersForm *meters = nullptr;
};
