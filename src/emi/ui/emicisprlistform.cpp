/*
 * Sets just the object name, by which style sheets or findChild reach it.
 */
#include "emi/ui/emicisprlistform.h"

EMICISPRListForm::EMICISPRListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMICISPRListForm"));
}
