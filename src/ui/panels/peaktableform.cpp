/*
 * Creates an empty widget whose object name serves lookups and style sheet selectors.
 */
#include "ui/panels/peaktableform.h"

PeakTableForm::PeakTableForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PeakTableForm"));
}
