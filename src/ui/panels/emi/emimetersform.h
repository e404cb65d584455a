#pragma once

#include <QWidget>

// Stand-in for the EMI meters panel, docked under its form's name beside the display.
class EMIMetersForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMIMetersForm(QWidget *parent = nullptr);
};
