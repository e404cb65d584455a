/*
 * Creates an empty widget and names it, so that lookups and style sheets can find it.
 */
#include "ui/panels/limitmeasform.h"

LimitMeasForm::LimitMeasForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LimitMeasForm"));
}
