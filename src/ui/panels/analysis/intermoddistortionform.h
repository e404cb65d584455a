#pragma once

#include <QWidget>

// Stand-in for the third-order intermodulation result panel, docked under its form's name.
class IntermodDistortionForm : public QWidget
{
    Q_OBJECT
public:
    explicit IntermodDistortionForm(QWidget *parent = nullptr);
};
