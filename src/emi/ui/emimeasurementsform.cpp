/*
 * Sets just the object name, by which style sheets or findChild reach it.
 */
#include "emi/ui/emimeasurementsform.h"

EMIMeasurementsForm::EMIMeasurementsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMIMeasurementsForm"));
}
