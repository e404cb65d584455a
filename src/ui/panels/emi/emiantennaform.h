#pragma once

#include <QWidget>

// Stand-in for the EMI antenna configuration panel, docked under its form's name.
class EMIAntennaForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMIAntennaForm(QWidget *parent = nullptr);
};
