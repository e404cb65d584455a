#pragma once

#include "ui/frame/docks/baseui.h"

#include <QPointer>

class ModulationForm;
class ModulationSettingsForm;

// The interface of the analog demodulation mode: the settings on the right
// and the display filling the middle; no dock follows a model, and the
// middle host has no docks of its own.
class ModulationUI : public BaseUI
{
    Q_OBJECT
public:
    explicit ModulationUI(QObject *parent = nullptr);

    void attachWidgets() override;
    void restoreDockVisibility() override {}
    void retranslateDocks() override;
    void connectShowSignals() override {}
    QWidget *currentWaveForm() override;

private:
    void createWidgets();

    ModulationSettingsForm *settings = nullptr;
    QPointer<ModulationForm> display;
};
