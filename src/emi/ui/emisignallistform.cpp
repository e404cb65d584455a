/*
 * Sets just the object name, by which style sheets or findChild reach it.
 */
#include "emi/ui/emisignallistform.h"

EMISignalListForm::EMISignalListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMISignalListForm"));
}
