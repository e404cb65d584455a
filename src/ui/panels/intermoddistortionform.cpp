/*
 * Gives an otherwise empty widget the object name that lookups and style sheets can use.
 */
#include "ui/panels/intermoddistortionform.h"

IntermodDistortionForm::IntermodDistortionForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IntermodDistortionForm"));
}
