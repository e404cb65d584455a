/*
 * Sets just the object name, by which style sheets or findChild reach it.
 */
#include "emi/ui/emilimitform.h"

EMILimitForm::EMILimitForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMILimitForm"));
}
