#include "ui/panels/analysis/harmoniclistform.h"

HarmonicListForm::HarmonicListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HarmonicListForm"));
}
