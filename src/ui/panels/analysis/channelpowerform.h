#pragma once

#include <QWidget>

// Stand-in for the channel power result panel, docked under its form's name.
class ChannelPowerForm : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelPowerForm(QWidget *parent = nullptr);
};
