#pragma once

#include <QWidget>

// Stand-in for the phase noise list, docked under its form's name while phase noise is measured.
class PhaseNoiseListForm : public QWidget
{
    Q_OBJECT
public:
    explicit PhaseNoiseListForm(QWidget *parent = nullptr);
};
