#include "ui/panels/analysis/peaktableform.h"

PeakTableForm::PeakTableForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PeakTableForm"));
}
