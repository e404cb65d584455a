#include "ui/panels/analysis/moremeasurementsform.h"

#include <QCheckBox>
#include <QVBoxLayout>

MoreMeasurementsForm::MoreMeasurementsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoreMeasurementsForm"));
    auto *layout = new QVBoxLayout(this);
    hOpenCheck = new QCheckBox(this);
    hOpenCheck->setObjectName(QStringLiteral("hOpenCheck"));
    pOpenCheck = new QCheckBox(this);
    pOpenCheck->setObjectName(QStringLiteral("pOpenCheck"));
    semPanel = new QWidget(this);
    semPanel->setObjectName(QStringLiteral("semPanel"));
    layout->addWidget(hOpenCheck);
    layout->addWidget(pOpenCheck);
    layout->addWidget(semPanel);
    layout->addStretch(1);
}

void MoreMeasurementsForm::setMeasureSwitchesEnabled(bool enabled)
{
    hOpenCheck->setEnabled(enabled);
    pOpenCheck->setEnabled(enabled);
    semPanel->setEnabled(enabled);
}
