#pragma once

#include <QWidget>

// Stand-in for the harmonic list, docked under its form's name while harmonics are measured.
class HarmonicListForm : public QWidget
{
    Q_OBJECT
public:
    explicit HarmonicListForm(QWidget *parent = nullptr);
};
