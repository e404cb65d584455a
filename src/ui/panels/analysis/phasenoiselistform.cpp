#include "ui/panels/analysis/phasenoiselistform.h"

PhaseNoiseListForm::PhaseNoiseListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PhaseNoiseListForm"));
}
