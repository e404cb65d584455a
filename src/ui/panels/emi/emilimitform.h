#pragma once

#include <QWidget>

// Stand-in for the EMI limit panel, docked under its form's name.
class EMILimitForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMILimitForm(QWidget *parent = nullptr);
};
