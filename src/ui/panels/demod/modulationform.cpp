#include "ui/panels/demod/modulationform.h"

ModulationForm::ModulationForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ModulationForm"));
}
