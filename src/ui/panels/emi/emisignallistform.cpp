#include "ui/panels/emi/emisignallistform.h"

EMISignalListForm::EMISignalListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMISignalListForm"));
}
