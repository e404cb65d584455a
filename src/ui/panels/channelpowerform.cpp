/*
 * Builds an empty widget whose only setup is its name.
 */
#include "ui/panels/channelpowerform.h"

ChannelPowerForm::ChannelPowerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChannelPowerForm"));
}
