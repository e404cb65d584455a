#include "ui/panels/emi/emilimitform.h"

EMILimitForm::EMILimitForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMILimitForm"));
}
