#pragma once

#include <QWidget>

// Stand-in for the demodulation display, docked under its form's name.
class ModulationForm : public QWidget
{
    Q_OBJECT
public:
    explicit ModulationForm(QWidget *parent = nullptr);
};
