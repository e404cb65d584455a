#include "ui/panels/emi/emisettingsform.h"

#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include <QVBoxLayout>

EMISettingsForm::EMISettingsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMISettingsForm"));
    auto *layout = new QVBoxLayout(this);
    for (const char *name : {"startFreqEdit", "stopFreqEdit"}) {
        auto *edit = new LineEdit(this);
        edit->setObjectName(QLatin1String(name));
        layout->addWidget(edit);
    }
    layout->addStretch(1);
}

EMISettingsForm::~EMISettingsForm()
{
    disconnectPanelEditors(this);
}
