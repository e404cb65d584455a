#include "ui/panels/analysis/sweepsettingsform.h"

#include "ui/widgets/buttonstep.h"
#include "ui/widgets/combobox.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include <QCheckBox>
#include <QVBoxLayout>

SweepSettingsForm::SweepSettingsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SweepSettingsForm"));
    auto *layout = new QVBoxLayout(this);
    for (const char *name :
         {"centerFreqEdit", "spanEdit", "startFreqEdit", "stopFreqEdit", "refLevelEdit"}) {
        auto *edit = new LineEdit(this);
        edit->setObjectName(QLatin1String(name));
        layout->addWidget(edit);
        inputWidgetList.append(edit);
    }
    refBox = new ComboBox(this);
    refBox->setObjectName(QStringLiteral("refBox"));
    amptScaleBox = new ComboBox(this);
    amptScaleBox->setObjectName(QStringLiteral("amptScaleBox"));
    for (QComboBox *box : {refBox, amptScaleBox}) {
        layout->addWidget(box);
        inputWidgetList.append(box);
    }
    layout->addStretch(1);
}

SweepSettingsForm::~SweepSettingsForm()
{
    disconnectPanelEditors(this);
}

void SweepSettingsForm::setInputsEnabled(bool enabled)
{
    for (LineEdit *edit : findChildren<LineEdit *>())
        edit->setEnabled(enabled);
    for (ButtonStep *step : findChildren<ButtonStep *>())
        step->setEnabled(enabled);
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setEnabled(enabled);
    for (QCheckBox *check : findChildren<QCheckBox *>())
        check->setEnabled(enabled);
}

void SweepSettingsForm::setAmptSelectorsEnabled(bool enabled)
{
    if (enabled)
        setInputsEnabled(true);
    refBox->setEnabled(enabled);
    amptScaleBox->setEnabled(enabled);
}
