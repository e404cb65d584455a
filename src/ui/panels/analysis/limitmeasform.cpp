#include "ui/panels/analysis/limitmeasform.h"

LimitMeasForm::LimitMeasForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LimitMeasForm"));
}
