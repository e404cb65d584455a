#pragma once

#include <QWidget>

// Stand-in for the limit measurement result panel, docked under its form's name.
class LimitMeasForm : public QWidget
{
    Q_OBJECT
public:
    explicit LimitMeasForm(QWidget *parent = nullptr);
};
