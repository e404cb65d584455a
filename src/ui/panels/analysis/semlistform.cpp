#include "ui/panels/analysis/semlistform.h"

SemListForm::SemListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SemListForm"));
}
