/*
 * Creates an empty widget that carries only an object name for lookups and style sheets.
 */
#include "ui/panels/phasenoiselistform.h"

PhaseNoiseListForm::PhaseNoiseListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PhaseNoiseListForm"));
}
