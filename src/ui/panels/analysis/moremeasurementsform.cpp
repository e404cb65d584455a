#include "ui/panels/analysis/moremeasurementsform.h"

#include "analysis/mode/analysemode.h"
#include "measure/harmonic.h"
#include "measure/measure.h"
#include "measure/persistence.h"
#include "measure/phasenoise.h"
#include "model/settings/bandwidth.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/panels/analysis/semform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/editorbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_moremeasurementsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

MoreMeasurementsForm::MoreMeasurementsForm(QWidget *parent)
    : QWidget(parent), mode(DisplayHub::analyseMode()), ui(new Ui::MoreMeasurementsForm)
{
    ui->setupUi(this);
    semForm = new SemForm(this);
    if (Measure *measure = DisplayHub::measure()) {
        persistence = measure->persistence();
        phaseNoise = measure->phaseNoise();
        harmonic = measure->harmonic();
    }
    createHeaders();
    if (mode && persistence && phaseNoise && harmonic) {
        bindRefresh();
        bindPersistence();
        bindHarmonic();
        bindPhaseNoise();
    }
    setUnitLists();
    fitWidthToValues();
}

MoreMeasurementsForm::~MoreMeasurementsForm()
{
    disconnectPanelEditors(this);
    delete ui;
}

void MoreMeasurementsForm::createHeaders()
{
    const auto header = [this](QLayout *row, QWidget *content) {
        auto *button = new Button(this, content, QString(), 0);
        row->addWidget(button);
        button->setExpanded(true);
        return button;
    };
    persistenceHeader = header(ui->persistenceLayout, ui->persistenceWidget);
    harmonicHeader = header(ui->harmonicLayout, ui->harmonicWidget);
    phaseNoiseHeader = header(ui->phaseNoiseLayout, ui->phaseNoiseWidget);
    semHeader = header(ui->semLayout, semForm);
    retranslateHeaders();
    ui->semWidgetLayout2->addWidget(semForm);
    // Persistence is seldom used: its page waits closed below its header.
    persistenceHeader->setExpanded(false);
}

// The section titles follow a language change with the rows, so the panel
// never shows two languages at once.
void MoreMeasurementsForm::retranslateHeaders()
{
    persistenceHeader->setText(tr("余辉"));
    harmonicHeader->setText(tr("谐波"));
    phaseNoiseHeader->setText(tr("相位噪声"));
    semHeader->setText(tr("频谱发射模板"));
}

void MoreMeasurementsForm::bindRefresh()
{
    // The harmonic page shows the sweep's RBW, wherever it was set.
    connect(mode->bandwidth(), &SpectrumBase::showSignal, this,
            &MoreMeasurementsForm::showHarmonic);
    connect(persistence, &SpectrumBase::showSignal, this, &MoreMeasurementsForm::showPersistence);
    connect(harmonic, &SpectrumBase::showSignal, this, &MoreMeasurementsForm::showHarmonic);
    connect(phaseNoise, &SpectrumBase::showSignal, this, &MoreMeasurementsForm::showPhaseNoise);
}

void MoreMeasurementsForm::bindPersistence()
{
    Persistence *p = persistence.data();
    using Input = void (Persistence::*)(QString, uchar);
    bindEditor(ui->perRadiusEdit, p, Input(&Persistence::radiusInputSlot),
               &Persistence::radiusStepSlot, &Persistence::radiusWheelSlot);
    connect(ui->perOpenCheck, &QAbstractButton::clicked, this,
            &MoreMeasurementsForm::switchPersistence);
    bindCheck(ui->perHideTraceCheck, p, &Persistence::hideTraceSlot);
    bindSelector(ui->perTargetTraceBox, p, &Persistence::targetTraceSlot);
    bindSelector(ui->perTypeBox, p, &Persistence::typeSwitchSlot);
    bindCheck(ui->perRadiusAutoCheck, p, &Persistence::radiusAutoSlot);
}

// The model starts without a target trace, and would stay dark when switched
// on; the trace the selector shows becomes the target first.
void MoreMeasurementsForm::switchPersistence(bool on)
{
    if (!persistence)
        return;
    if (on && !persistence->targetTrace())
        persistence->targetTraceSlot(ui->perTargetTraceBox->currentIndex());
    persistence->perSwitchSlot(on);
}

void MoreMeasurementsForm::bindHarmonic()
{
    Harmonic *h = harmonic.data();
    using Input = void (Harmonic::*)(QString, signed char);
    bindEditor(ui->hFundamentalEdit, h, Input(&Harmonic::fundamentalFreqInputSlot),
               &Harmonic::fundamentalFreqStepSlot, &Harmonic::fundamentalFreqWheelSlot);
    bindEditor(ui->hHarmonicCountEdit, h, Input(&Harmonic::numberOfOrderInputSlot),
               &Harmonic::numberOfOrderStepSlot, &Harmonic::numberOfOrderWheelSlot);
    bindCheck(ui->hOpenCheck, h, &Harmonic::harmonicSwitchSlot);

    // The RBW editor edits the sweep's RBW; keypad, steps and wheel reach it
    // as they do on the sweep settings panel.
    Bandwidth *bw = mode->bandwidth();
    using BwInput = void (Bandwidth::*)(QString, signed char);
    bindEditor(ui->hRbwEdit, bw, BwInput(&Bandwidth::rbwInputSlot), &Bandwidth::rbwStepSlot,
               &Bandwidth::rbwWheelSlot);
    bindCheck(ui->hRbwAutoCheck, bw, &Bandwidth::rbwSwitchSlot);
}

void MoreMeasurementsForm::bindPhaseNoise()
{
    PhaseNoise *p = phaseNoise.data();
    using Input = void (PhaseNoise::*)(QString, signed char);
    bindEditor(ui->pCarrierEdit, p, Input(&PhaseNoise::carrierFreqInputSlot),
               &PhaseNoise::carrierFreqStepSlot, &PhaseNoise::carrierFreqWheelSlot);
    bindCheck(ui->pOpenCheck, p, &PhaseNoise::phaseNoiseSwitchSlot);
    bindCheck(ui->pAutomaticRefCheck, p, &PhaseNoise::amptAutoSwitchSlot);
}

void MoreMeasurementsForm::setUnitLists()
{
    for (LineEdit *editor : {ui->hRbwEdit, ui->hFundamentalEdit, ui->pCarrierEdit})
        editor->setUnits(KeypadUnits::frequency());
}

// A frequency with every decimal is long, and the scroll area only scrolls
// vertically: the panel must be wide enough for its editors.
void MoreMeasurementsForm::fitWidthToValues()
{
    ValueWidth::fitEditors({ui->hFundamentalEdit, ui->hRbwEdit, ui->pStartFreqEdit,
                            ui->pStopFreqEdit, ui->pCarrierEdit});
    QList<QWidget *> levels;
    for (const char *name : {"maskChannelWidget", "maskOffsetWidget", "duplexWidget", "maskWidget",
                             "semWidget", "widget"})
        if (auto *section = semForm->findChild<QWidget *>(QLatin1String(name)))
            levels << section;
    levels << semForm << ui->persistenceWidget << ui->harmonicWidget << ui->phaseNoiseWidget
           << ui->widget;
    ValueWidth::fitScrollArea(ui->scrollArea, levels);
}

void MoreMeasurementsForm::setMeasureSwitchesEnabled(bool enabled)
{
    ui->hOpenCheck->setEnabled(enabled);
    ui->pOpenCheck->setEnabled(enabled);
    semForm->setSemSwitchEnabled(enabled);
}

void MoreMeasurementsForm::showHarmonic()
{
    if (!harmonic || !mode)
        return;
    ui->hOpenCheck->setChecked(harmonic->state().isOn());
    ui->hHarmonicCountEdit->setValueText(QString::number(harmonic->numberOfOrder()));
    ui->hFundamentalEdit->setValueText(frequencyText(harmonic->fundamentalFreq()));
    const Bandwidth *bw = mode->bandwidth();
    ui->hRbwEdit->setValueText(frequencyText(bw->rbw()));
    ui->hRbwAutoCheck->setChecked(bw->rbwAuto().isAuto());
}

void MoreMeasurementsForm::showPhaseNoise()
{
    if (!phaseNoise)
        return;
    ui->pOpenCheck->setChecked(phaseNoise->state().isOn());
    ui->pAutomaticRefCheck->setChecked(phaseNoise->isAmptAuto());
    ui->pStartFreqEdit->setValueText(frequencyText(phaseNoise->startOffset()));
    ui->pStopFreqEdit->setValueText(frequencyText(phaseNoise->stopOffset()));
    ui->pCarrierEdit->setValueText(frequencyText(phaseNoise->carrierFreq()));
}

void MoreMeasurementsForm::showPersistence()
{
    if (!persistence)
        return;
    ui->perOpenCheck->setChecked(persistence->isOn());
    ui->perHideTraceCheck->setChecked(persistence->isTraceHidden());
    // Without a target the selector keeps the trace a switch-on will take.
    if (const Trace *target = persistence->targetTrace())
        ui->perTargetTraceBox->setCurrentIndex(target->index() - 1);
    ui->perTypeBox->setCurrentIndex(persistence->type());
    ui->perRadiusEdit->setValueText(QString::number(persistence->radius()));
    ui->perRadiusAutoCheck->setChecked(persistence->isRadiusAuto());
}

void MoreMeasurementsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateHeaders();
        // Longer labels push the editors right: the panel widens with them.
        // The mask's form and the labels of the sections are told of the
        // language after this panel, so the width is measured again once
        // they all speak it; else the first change from Chinese leaves the
        // panel as narrow as the Chinese texts were.
        fitWidthToValues();
        QTimer::singleShot(0, this, &MoreMeasurementsForm::fitWidthToValues);
    } else if (event->type() == QEvent::StyleChange) {
        // A new style sheet resizes the inputs; the children are polished
        // after the panel, so the width is measured once they all are.
        QTimer::singleShot(0, this, &MoreMeasurementsForm::fitWidthToValues);
    }
    QWidget::changeEvent(event);
}
