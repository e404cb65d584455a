#pragma once

#include <QWidget>

// Stand-in for the EMI settings panel: its frequency editors, docked under its form's name.
class EMISettingsForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMISettingsForm(QWidget *parent = nullptr);
    ~EMISettingsForm() override;
};
