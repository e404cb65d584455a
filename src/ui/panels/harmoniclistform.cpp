/*
 * Sets up a bare widget with nothing but an object name for lookups and style sheets.
 */
#include "ui/panels/harmoniclistform.h"

HarmonicListForm::HarmonicListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HarmonicListForm"));
}
