#include "ui/panels/emi/emimeasurementsform.h"

EMIMeasurementsForm::EMIMeasurementsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMIMeasurementsForm"));
}
