#include "ui/panels/emi/emimetersform.h"

EMIMetersForm::EMIMetersForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMIMetersForm"));
    // The meters need room beside the display, which takes the rest.
    setMinimumWidth(240);
}
