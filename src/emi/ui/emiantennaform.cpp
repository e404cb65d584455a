/*
 * Sets just the object name, by which style sheets or findChild reach it.
 */
#include "emi/ui/emiantennaform.h"

EMIAntennaForm::EMIAntennaForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMIAntennaForm"));
}
