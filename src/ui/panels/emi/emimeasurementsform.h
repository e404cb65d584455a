#pragma once

#include <QWidget>

// Stand-in for the EMI measurements panel, docked under its form's name.
class EMIMeasurementsForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMIMeasurementsForm(QWidget *parent = nullptr);
};
