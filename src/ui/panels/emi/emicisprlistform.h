#pragma once

#include <QWidget>

// Stand-in for the EMI CISPR band list, docked under its form's name.
class EMICISPRListForm : public QWidget
{
    Q_OBJECT
public:
    explicit EMICISPRListForm(QWidget *parent = nullptr);
};
