#include "ui/panels/emi/emiantennaform.h"

EMIAntennaForm::EMIAntennaForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMIAntennaForm"));
}
