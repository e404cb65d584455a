#pragma once

#include <QWidget>

// Stand-in for the peak table: a panel under its form's name, which the analysis interface docks
// and shows while a trace's peak list is on.
class PeakTableForm : public QWidget
{
    Q_OBJECT
public:
    explicit PeakTableForm(QWidget *parent = nullptr);
};
