/*
 * Builds a bare widget with an object name that findChild can match.
 */
#include "ui/panels/semlistform.h"

SemListForm::SemListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SemListForm"));
}
