/*
 * Connects the demodulation settings panel to the mode and its settings groups. Controls call
 * slots of the groups, and a group's showSignal runs the show method that reads it again and fills
 * its section. Headers and step keys are created first, since the connections and the width
 * fitting rely on the finished panel; connections are made only when a mode exists. The type of
 * the current measurement decides, through showModulation, which axis section and which trigger
 * level editor accept input.
 */
#include "ui/panels/demod/modulationsettingsform.h"

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "core/widgets/colorchooser.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodfm.h"
#include "demod/demodmeasure.h"
#include "demod/demodmode.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodpm.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "ui/display/plot/displayhub.h"
#include "ui/widgets/button.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/editorbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_modulationsettingsform.h"

#include <QEvent>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <iterator>

namespace {

// setChecked does not emit clicked, so the show methods can set a check box without calling the
// group's slot. The signal carries the new state, which a slot with a bool parameter receives.
template <class Group, class Slot> void bindCheck(QCheckBox *check, Group *group, Slot slot)
{
    QObject::connect(check, &QAbstractButton::clicked, group, slot);
}

// As with the check boxes, setCurrentIndex does not emit activated, so a refresh is not taken for
// a user's choice. The slot receives the index of the chosen entry.
template <class Group, class Slot> void bindChoice(QComboBox *box, Group *group, Slot slot)
{
    QObject::connect(box, qOverload<int>(&QComboBox::activated), group, slot);
}

// Every decimal of the unit kept: 1.5 GHz shows as "1.500000000 GHz".
QString frequencyText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

// Shared by the time axis and the trigger delay, so both show times with the same number of
// decimals.
QString timeText(const TimeVariant &time)
{
    return time.toString(3);
}

// Six significant digits: 45.5 shows as "45.5", 123.4567 as "123.457".
QString generalText(double value)
{
    return QStringLiteral("%1").arg(value);
}

// The number of a level text; its unit stands in the label behind the editor.
QString numberPart(const QString &text)
{
    // Static, so the pattern is built once and not at each refresh. Section 0 is what stands
    // before the first blank: "-10.00 dBm" gives "-10.00", and a text without a blank comes back
    // whole. A text that starts with a blank would give an empty result.
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return text.section(blank, 0, 0);
}

} // namespace

ModulationSettingsForm::ModulationSettingsForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::ModulationSettingsForm)
{
    ui->setupUi(this);
    mode = DisplayHub::demodMode();
    createHeaders();
    createStepKeys();
    // The four connect methods use mode without a test, and connectStepKeys hands on the key
    // pointers, so they run only here: with a mode, and after createStepKeys.
    if (mode) {
        connectStepKeys();
        connectRefreshes();
        connectEditors();
        connectControls();
    }
    // Neither step reads the mode, so a panel without one gets its units and widths too.
    setUnitLists();
    fitWidthToValues();
}

// The editors are disconnected while the object is still whole. Deleting ui frees only the struct
// of pointers, and the widgets go later with the QWidget base.
ModulationSettingsForm::~ModulationSettingsForm()
{
    disconnectPanelEditors(this);
    delete ui;
}

namespace {
// QT_TRANSLATE_NOOP only marks a text for the translation tools; the lookup happens in tr() at
// each use. The context given here must be the class name, because that is the context tr()
// searches. The order is that of the sections in createHeaders.
const char *const headerTitles[] = {QT_TRANSLATE_NOOP("ModulationSettingsForm", "调制"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "频率"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "幅度"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "带宽"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "深度轴"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "偏差轴"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "相位轴"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "时间轴"),
                                    QT_TRANSLATE_NOOP("ModulationSettingsForm", "触发")};
} // namespace

void ModulationSettingsForm::createHeaders()
{
    // Row i belongs to headerTitles[i] and headers[i], nine of each. A new section goes to the
    // same place in both lists, and a shift in one of them would put titles above the wrong
    // sections.
    const QList<QPair<QLayout *, QWidget *>> sections = {
        {ui->modulationLayout, ui->modulationWidget},
        {ui->freqLayout, ui->frequencyWidget},
        {ui->amptLayout, ui->amplitudeWidget},
        {ui->bandwidthLayout, ui->bandwidthWidget},
        {ui->depthAxisLayout, ui->depthAxisWidget},
        {ui->deviationAxisLayout, ui->deviationAxisWidget},
        {ui->phaseAxisLayout, ui->phaseAxisWidget},
        {ui->timeAxisLayout, ui->timeAxisWidget},
        {ui->triggerLayout, ui->triggerWidget}};
    for (int i = 0; i < sections.size(); ++i) {
        headers[i] = new Button(this, sections[i].second, tr(headerTitles[i]), 0);
        sections[i].first->addWidget(headers[i]);
        // The arrow shows an open section: every section starts open.
        headers[i]->setExpanded(true);
    }
}

// The section titles follow a language change with the rows, so the panel
// never shows two languages at once.
void ModulationSettingsForm::retranslateHeaders()
{
    // The bound is the size of the member array, so headerTitles must have at least as many
    // entries, and createHeaders must have filled each header before this runs.
    for (int i = 0; i < int(std::size(headers)); ++i)
        headers[i]->setText(tr(headerTitles[i]));
}

void ModulationSettingsForm::createStepKeys()
{
    // Sets both pointers through references; ButtonStep is given 0 for the up key and 1 for the
    // down key. Each key goes into a layout of its own beside its editor.
    const auto pair = [this](QLayout *upRow, QLayout *downRow, ButtonStep *&up, ButtonStep *&down) {
        up = new ButtonStep(this, 0);
        down = new ButtonStep(this, 1);
        upRow->addWidget(up);
        downRow->addWidget(down);
    };
    pair(ui->carrierUpLayout, ui->carrierDownLayout, carrierUp, carrierDown);
    pair(ui->refUpLayout, ui->refDownLayout, refUp, refDown);
    pair(ui->ifbwUpLayout, ui->ifbwDownLayout, ifbwUp, ifbwDown);
    pair(ui->timeUpLayout, ui->timeDownLayout, timeUp, timeDown);
}

// Each pair gets the step slot that connectEditors also gives to an editor, so keys and editor
// change a value in the same way. The time pair steps the reference of the time axis, not its
// scale.
void ModulationSettingsForm::connectStepKeys()
{
    bindStepKeys(carrierUp, carrierDown, mode.data(), &DemodMode::carrierStepSlot);
    bindStepKeys(refUp, refDown, mode->ampt(), &Ampt::refStepSlot);
    bindStepKeys(ifbwUp, ifbwDown, mode->demodBw(), &DemodBw::rbwStepSlot);
    bindStepKeys(timeUp, timeDown, mode->timeAxis(), &DemodTimeAxis::refStepSlot);
}

// The axes are fixed here: the depth axis is always the AM measurement's, the
// deviation axis the FM measurement's and the phase axis the PM
// measurement's, whatever type is current.
void ModulationSettingsForm::connectRefreshes()
{
    using Panel = ModulationSettingsForm;
    // The mode's own signal refreshes only what follows the type: the modulation box, the trace
    // colour and the enabled state of the axis and trigger editors. The values arrive through the
    // groups' signals below.
    connect(mode, &SpectrumBase::showSignal, this, &Panel::showModulation);
    connect(mode->frequency(), &Frequency::showSignal, this, &Panel::showFreq);
    connect(mode->ampt(), &Ampt::showSignal, this, &Panel::showAmpt);
    connect(mode->demodBw(), &SpectrumBase::showSignal, this, &Panel::showBw);
    connect(mode->amMeasure()->depthAxis(), &SpectrumBase::showSignal, this, &Panel::showDepthAxis);
    connect(mode->fmMeasure()->deviationAxis(), &SpectrumBase::showSignal, this,
            &Panel::showDeviationAxis);
    connect(mode->pmMeasure()->phaseAxis(), &SpectrumBase::showSignal, this, &Panel::showPhaseAxis);
    connect(mode->timeAxis(), &SpectrumBase::showSignal, this, &Panel::showTimeAxis);
    connect(mode->trigger(), &SpectrumBase::showSignal, this, &Panel::showTrigger);
}

void ModulationSettingsForm::connectEditors()
{
    using DM = DemodMode;
    // qOverload picks the slot form that takes a text and a signed char. Each editor also gets a
    // step slot and a wheel slot of the same setting, so the three must be exchanged together.
    bindEditor(ui->fCarrierLineEdit, mode.data(),
               qOverload<QString, signed char>(&DM::carrierInputSlot), &DM::carrierStepSlot,
               &DM::carrierWheelSlot);
    bindEditor(ui->aRefLineEdit, mode->ampt(), qOverload<QString, signed char>(&Ampt::refInputSlot),
               &Ampt::refStepSlot, &Ampt::refWheelSlot);
    bindEditor(ui->IFBWLineEdit, mode->demodBw(),
               qOverload<QString, signed char>(&DemodBw::rbwInputSlot), &DemodBw::rbwStepSlot,
               &DemodBw::rbwWheelSlot);

    using Depth = DemodDepthAxis;
    // The axes of all three types are bound once and stay bound. A change of type therefore needs
    // no new connections, it only enables other editors in enableForType.
    Depth *depth = mode->amMeasure()->depthAxis();
    bindEditor(ui->depthRefValueLineEdit, depth,
               qOverload<QString, signed char>(&Depth::refInputSlot), &Depth::refStepSlot,
               &Depth::refWheelSlot);
    bindEditor(ui->depthPostionLineEdit, depth,
               qOverload<QString, signed char>(&Depth::posInputSlot), &Depth::posStepSlot,
               &Depth::posWheelSlot);
    bindEditor(ui->depthDivLineEdit, depth, qOverload<QString, signed char>(&Depth::divInputSlot),
               &Depth::divStepSlot, &Depth::divWheelSlot);

    using Deviation = DemodDeviationAxis;
    Deviation *deviation = mode->fmMeasure()->deviationAxis();
    bindEditor(ui->deviationRefValueLineEdit, deviation,
               qOverload<QString, signed char>(&Deviation::refInputSlot), &Deviation::refStepSlot,
               &Deviation::refWheelSlot);
    bindEditor(ui->deviationPostionLineEdit, deviation,
               qOverload<QString, signed char>(&Deviation::posInputSlot), &Deviation::posStepSlot,
               &Deviation::posWheelSlot);
    bindEditor(ui->deviationDivLineEdit, deviation,
               qOverload<QString, signed char>(&Deviation::divInputSlot), &Deviation::divStepSlot,
               &Deviation::divWheelSlot);

    using Phase = DemodPhaseAxis;
    Phase *phase = mode->pmMeasure()->phaseAxis();
    // The reference and scale slots are passed by their bare names, while the position slot has
    // its overload picked as on the other axes.
    bindEditor(ui->phaseRefValueLineEdit, phase, &Phase::refInputSlot, &Phase::refStepSlot,
               &Phase::refWheelSlot);
    bindEditor(ui->phasePositionLineEdit, phase,
               qOverload<QString, signed char>(&Phase::posInputSlot), &Phase::posStepSlot,
               &Phase::posWheelSlot);
    bindEditor(ui->phaseDivLineEdit, phase, &Phase::divInputSlot, &Phase::divStepSlot,
               &Phase::divWheelSlot);

    using Time = DemodTimeAxis;
    Time *time = mode->timeAxis();
    bindEditor(ui->timeRefValueLineEdit, time, qOverload<QString, signed char>(&Time::refInputSlot),
               &Time::refStepSlot, &Time::refWheelSlot);
    bindEditor(ui->timePostionLineEdit, time, qOverload<QString, signed char>(&Time::posInputSlot),
               &Time::posStepSlot, &Time::posWheelSlot);
    bindEditor(ui->timeDivLineEdit, time, qOverload<QString, signed char>(&Time::divInputSlot),
               &Time::divStepSlot, &Time::divWheelSlot);

    // Both level editors drive the one level; the type decides its unit.
    using Trigger = DemodTrigger;
    Trigger *trigger = mode->trigger();
    for (LineEdit *level : {ui->tTriggerLevelLineEdit, ui->tTriggerAmptLineEdit})
        bindEditor(level, trigger, qOverload<QString, signed char>(&Trigger::levelInputSlot),
                   &Trigger::levelStepSlot, &Trigger::levelWheelSlot);
    bindEditor(ui->tTriggerDelayLineEdit, trigger,
               qOverload<QString, signed char>(&Trigger::delayInputSlot), &Trigger::delayStepSlot,
               &Trigger::delayWheelSlot);
}

void ModulationSettingsForm::connectControls()
{
    // The helper deduces the group's type from a plain pointer. A QPointer is not converted during
    // deduction, so the raw pointer is taken out with data().
    bindChoice(ui->mModulationBox, mode.data(), &DemodMode::modeSwitchSlot);
    // The button is both sender and context, so the connection ends with it. The lambda drops the
    // checked state that clicked carries, and chooseTraceColor tests the mode itself.
    connect(ui->mTraceColorBtn, &QAbstractButton::clicked, ui->mTraceColorBtn,
            [this] { chooseTraceColor(); });
    connect(ui->mDataResetBtn, &QAbstractButton::clicked, mode, &DemodMode::paramReset);
    bindChoice(ui->fRefBox, mode->frequency(), qOverload<int>(&Frequency::refSwitchSlot));
    bindCheck(ui->aAutoPreampCheck, mode->ampt(), &Ampt::preampSwitchSlot);
    bindCheck(ui->depthAutoDivCheck, mode->amMeasure()->depthAxis(), &DemodAxis::divAutoSwitchSlot);
    bindCheck(ui->deviationAutoDivCheck, mode->fmMeasure()->deviationAxis(),
              &DemodAxis::divAutoSwitchSlot);
    // The check box's state, not the phase axis' own slot that inverts it.
    bindCheck(ui->phaseAutoDivCheck, static_cast<DemodAxis *>(mode->pmMeasure()->phaseAxis()),
              qOverload<bool>(&DemodAxis::divAutoSwitchSlot));
    bindCheck(ui->timeAutoDiveCheck, mode->timeAxis(), &DemodAxis::divAutoSwitchSlot);
    DemodTrigger *trigger = mode->trigger();
    bindChoice(ui->tAFTriggerBox, trigger, &DemodTrigger::onSwitchSlot);
    bindChoice(ui->tEdgeBox, trigger, &DemodTrigger::edgeSwitchSlot);
    bindChoice(ui->tTriggerModeBox, trigger, &DemodTrigger::modeSwitchSlot);
}

// The AM trigger level editor offers frequency units although AM reads only
// its number: a unit key there merely confirms the value. The FM one shows a
// frequency and offers its units, so a bare number is read in the unit shown.
void ModulationSettingsForm::setUnitLists()
{
    // The position, depth, phase and reference level editors are in neither list and keep the
    // units they were built with.
    for (LineEdit *editor : {ui->fCarrierLineEdit, ui->IFBWLineEdit, ui->deviationRefValueLineEdit,
                             ui->deviationDivLineEdit, ui->tTriggerLevelLineEdit,
                             ui->tTriggerAmptLineEdit})
        editor->setUnits(KeypadUnits::frequency());
    for (LineEdit *editor :
         {ui->timeRefValueLineEdit, ui->timeDivLineEdit, ui->tTriggerDelayLineEdit})
        editor->setUnits(KeypadUnits::time());
}

// The button's ground follows at the mode's next refresh; a cancelled
// dialog changes nothing.
void ModulationSettingsForm::chooseTraceColor()
{
    if (!mode)
        return;
    // Taken before the dialog opens, so the colour goes to the measurement that was current when
    // the button was pressed, even if the type changes while the dialog is open.
    DemodMeasure *measure = mode->currentMeasure();
    const QColor chosen = ColorChooser::getColor(measure->color());
    // The dialog runs its own event loop: the mode may be gone after it.
    if (mode && chosen.isValid())
        measure->setColor(chosen);
}

// Enables the axis controls of the given type and disables those of the other two; a type that is
// none of the three disables all of them. The time axis serves each type and is not touched.
void ModulationSettingsForm::enableForType(int type)
{
    // A list of QWidget pointers lets line edits and check boxes stand in one call.
    const auto enable = [](std::initializer_list<QWidget *> controls, bool on) {
        for (QWidget *control : controls)
            control->setEnabled(on);
    };
    enable({ui->depthRefValueLineEdit, ui->depthPostionLineEdit, ui->depthDivLineEdit,
            ui->depthAutoDivCheck},
           type == DemodMode::AM);
    enable({ui->deviationRefValueLineEdit, ui->deviationPostionLineEdit, ui->deviationDivLineEdit,
            ui->deviationAutoDivCheck},
           type == DemodMode::FM);
    enable({ui->phaseRefValueLineEdit, ui->phasePositionLineEdit, ui->phaseDivLineEdit,
            ui->phaseAutoDivCheck},
           type == DemodMode::PM);
    // PM enters neither assignment, so both level editors keep the state of the last AM or FM
    // type: after a change from FM to PM the frequency editor is still the enabled one.
    if (type == DemodMode::AM || type == DemodMode::FM) {
        ui->tTriggerLevelLineEdit->setEnabled(type == DemodMode::AM);
        ui->tTriggerAmptLineEdit->setEnabled(type == DemodMode::FM);
    }
}

void ModulationSettingsForm::showModulation()
{
    if (!mode)
        return;
    const DemodMeasure *measure = mode->currentMeasure();
    // The type's number is used directly as the index, so the entries of the box must stand in the
    // order of the DemodMode types.
    ui->mModulationBox->setCurrentIndex(mode->demodType());
    const QColor colour = measure->color();
    // The three parts are written as decimal numbers: red 255, green 128, blue 0 gives
    // "background-color:rgb(255,128,0);". The colour's alpha is not passed on.
    ui->mTraceColorBtn->setStyleSheet(QStringLiteral("background-color:rgb(%1,%2,%3);")
                                          .arg(colour.red())
                                          .arg(colour.green())
                                          .arg(colour.blue()));
    enableForType(measure->type());
}

// Runs on the frequency group's signal. mode is tested in this and the other show methods because
// it may have gone since the connections were made.
void ModulationSettingsForm::showFreq()
{
    if (!mode)
        return;
    ui->fRefBox->setCurrentIndex(mode->frequency()->reference().isInt() ? 1 : 0);
    // The carrier is read from the mode, not from the frequency group, yet it is refreshed here
    // and not in showModulation. A change of the carrier shows only once the frequency group
    // signals.
    ui->fCarrierLineEdit->setValueText(frequencyText(mode->carrier()));
}

void ModulationSettingsForm::showAmpt()
{
    if (!mode)
        return;
    const Ampt *ampt = mode->ampt();
    // The level is asked for in dBm whatever unit is used elsewhere, and numberPart then cuts the
    // unit off the text.
    ui->aRefLineEdit->setValueText(numberPart(ampt->refLevel().toString(AmptVariant::Dbm)));
    ui->aAutoPreampCheck->setChecked(ampt->preamp().isOn());
}

void ModulationSettingsForm::showBw()
{
    if (!mode)
        return;
    // This editor shows the rbw value of the demodBw group, the same setting its input, step and
    // wheel slots change.
    ui->IFBWLineEdit->setValueText(frequencyText(mode->demodBw()->rbw().toDouble()));
}

// Reads the axis of the AM measurement even while another type is current, so the disabled section
// is up to date when AM is chosen. The deviation and phase sections work the same way with their
// own measurements.
void ModulationSettingsForm::showDepthAxis()
{
    if (!mode)
        return;
    const DemodDepthAxis *axis = mode->amMeasure()->depthAxis();
    ui->depthRefValueLineEdit->setValueText(generalText(axis->ref()));
    ui->depthPostionLineEdit->setValueText(QString::number(axis->pos()));
    // Cut, not rounded: a scale of 12.7 shows 12.
    ui->depthDivLineEdit->setValueText(
        QString::number(static_cast<int>(std::trunc(axis->div().toDouble()))));
    ui->depthAutoDivCheck->setChecked(axis->divAuto().isOn());
}

void ModulationSettingsForm::showDeviationAxis()
{
    if (!mode)
        return;
    const DemodDeviationAxis *axis = mode->fmMeasure()->deviationAxis();
    // Reference and scale are frequencies and are written with their unit, which the unit keys of
    // both editors match. The position is a bare number.
    ui->deviationRefValueLineEdit->setValueText(frequencyText(axis->ref().toDouble()));
    ui->deviationPostionLineEdit->setValueText(QString::number(axis->pos()));
    ui->deviationDivLineEdit->setValueText(frequencyText(axis->div().toDouble()));
    ui->deviationAutoDivCheck->setChecked(axis->divAuto().isOn());
}

void ModulationSettingsForm::showPhaseAxis()
{
    if (!mode)
        return;
    const DemodPhaseAxis *axis = mode->pmMeasure()->phaseAxis();
    ui->phaseRefValueLineEdit->setValueText(generalText(axis->ref()));
    ui->phasePositionLineEdit->setValueText(QString::number(axis->pos()));
    // Unlike the depth scale this one keeps its fraction: a scale of 0.5 shows as "0.5", where
    // cutting it to a whole number would show 0.
    ui->phaseDivLineEdit->setValueText(generalText(axis->div().toDouble()));
    ui->phaseAutoDivCheck->setChecked(axis->divAuto().isOn());
}

// The time axis belongs to the mode itself and not to a measurement, so one section serves all
// types.
void ModulationSettingsForm::showTimeAxis()
{
    if (!mode)
        return;
    const DemodTimeAxis *axis = mode->timeAxis();
    ui->timeRefValueLineEdit->setValueText(timeText(axis->ref()));
    ui->timePostionLineEdit->setValueText(QString::number(axis->pos()));
    ui->timeDivLineEdit->setValueText(timeText(axis->div()));
    ui->timeAutoDiveCheck->setChecked(axis->divAuto().isOn());
}

// Both level editors show the one level, whichever of them is enabled.
void ModulationSettingsForm::showTrigger()
{
    if (!mode)
        return;
    const DemodTrigger *trigger = mode->trigger();
    // Each of the three boxes has two states, with index 1 for on, for an edge that is on and for
    // single mode. The entries in the form must keep that order.
    ui->tAFTriggerBox->setCurrentIndex(trigger->onState().isOn() ? 1 : 0);
    ui->tEdgeBox->setCurrentIndex(trigger->edge().isOn() ? 1 : 0);
    ui->tTriggerModeBox->setCurrentIndex(trigger->mode().isSingle() ? 1 : 0);
    ui->tTriggerDelayLineEdit->setValueText(timeText(trigger->delay()));
    // The same number in two forms: a level of 1500 shows as "1500" in the first editor and as
    // "1.500 kHz" in the second.
    ui->tTriggerLevelLineEdit->setValueText(generalText(trigger->level()));
    ui->tTriggerAmptLineEdit->setValueText(frequencyText(trigger->level()));
}

// The editors of frequencies and times show a value with every decimal whole.
void ModulationSettingsForm::fitWidthToValues()
{
    // The editors come first, since their new widths widen the sections that the scroll area is
    // then fitted to. The plain trigger level editor is left out: its text has at most six
    // significant digits.
    ValueWidth::fitEditors({ui->fCarrierLineEdit, ui->IFBWLineEdit, ui->deviationRefValueLineEdit,
                            ui->deviationDivLineEdit, ui->timeRefValueLineEdit, ui->timeDivLineEdit,
                            ui->tTriggerAmptLineEdit, ui->tTriggerDelayLineEdit});
    ValueWidth::fitScrollArea(
        ui->scrollArea, {ui->modulationWidget, ui->frequencyWidget, ui->amplitudeWidget,
                         ui->bandwidthWidget, ui->depthAxisWidget, ui->deviationAxisWidget,
                         ui->phaseAxisWidget, ui->timeAxisWidget, ui->triggerWidget, ui->widget});
}

void ModulationSettingsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form translates only the texts it created, so the headers made in code follow
        // separately. Both come before the fit, which has to see the new labels.
        ui->retranslateUi(this);
        retranslateHeaders();
        // Longer labels push the editors right: the panel widens with them.
        fitWidthToValues();
    } else if (event->type() == QEvent::StyleChange) {
        // A new style sheet resizes the inputs; the children are polished
        // after the panel, so the width is measured once they all are.
        QTimer::singleShot(0, this, &ModulationSettingsForm::fitWidthToValues);
        // The measurement's colour is the new style's trace colour.
        showModulation();
    }
    // Passed on for all events, including the two handled above, because QWidget reacts to them
    // itself.
    QWidget::changeEvent(event);
}
