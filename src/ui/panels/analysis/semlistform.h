#pragma once

#include <QWidget>

// Stand-in for the emission mask list, docked under its form's name while the mask is measured.
class SemListForm : public QWidget
{
    Q_OBJECT
public:
    explicit SemListForm(QWidget *parent = nullptr);
};
