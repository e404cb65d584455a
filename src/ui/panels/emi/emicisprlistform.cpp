#include "ui/panels/emi/emicisprlistform.h"

EMICISPRListForm::EMICISPRListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMICISPRListForm"));
}
