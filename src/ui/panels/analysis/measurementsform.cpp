#include "ui/panels/analysis/measurementsform.h"

#include "ui/widgets/combobox.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include <QPushButton>
#include <QVBoxLayout>

MeasurementsForm::MeasurementsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasurementsForm"));
    auto *layout = new QVBoxLayout(this);
    auto *average = new LineEdit(this);
    average->setObjectName(QStringLiteral("tAvgEdit"));
    markerControls.append(average);
    for (const char *name : {"markerSelectBox", "markerTraceBox"}) {
        auto *box = new ComboBox(this);
        box->setObjectName(QLatin1String(name));
        markerControls.append(box);
    }
    for (const char *name : {"mToStartBtn", "mToStopBtn", "mToCenterBtn", "mToStepBtn", "mToRefBtn",
                             "mToCenterDeltaBtn", "mToSpanDeltaBtn"}) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        markerControls.append(button);
    }
    for (QWidget *control : qAsConst(markerControls))
        layout->addWidget(control);
    layout->addStretch(1);
    inputWidgetList = markerControls;
}

MeasurementsForm::~MeasurementsForm()
{
    disconnectPanelEditors(this);
}

void MeasurementsForm::setMarkerControlsEnabled(bool enabled)
{
    for (QWidget *control : qAsConst(markerControls))
        control->setEnabled(enabled);
}
