#include "ui/panels/analysis/channelpowerform.h"

ChannelPowerForm::ChannelPowerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChannelPowerForm"));
}
