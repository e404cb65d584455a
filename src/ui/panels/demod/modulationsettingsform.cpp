#include "ui/panels/demod/modulationsettingsform.h"

#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include <QVBoxLayout>

ModulationSettingsForm::ModulationSettingsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ModulationSettingsForm"));
    auto *layout = new QVBoxLayout(this);
    for (const char *name : {"centerFreqEdit", "ifBwEdit"}) {
        auto *edit = new LineEdit(this);
        edit->setObjectName(QLatin1String(name));
        layout->addWidget(edit);
    }
    layout->addStretch(1);
}

ModulationSettingsForm::~ModulationSettingsForm()
{
    disconnectPanelEditors(this);
}
