#pragma once

#include <QWidget>

// Stand-in for the demodulation settings panel: its frequency editors, docked under its form's
// name.
class ModulationSettingsForm : public QWidget
{
    Q_OBJECT
public:
    explicit ModulationSettingsForm(QWidget *parent = nullptr);
    ~ModulationSettingsForm() override;
};
