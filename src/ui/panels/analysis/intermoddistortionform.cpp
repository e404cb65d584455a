#include "ui/panels/analysis/intermoddistortionform.h"

IntermodDistortionForm::IntermodDistortionForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IntermodDistortionForm"));
}
