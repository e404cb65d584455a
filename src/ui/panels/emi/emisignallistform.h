#pragma once

#include <QWidget>

// Stand-in for the EMI signal list, docked under its form's name.
class EMISignalListForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMISignalListForm(QWidget *parent = nullptr);
};
