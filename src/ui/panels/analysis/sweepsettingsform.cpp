/*
 * Wires the spectrum settings panel to the analysis mode's four settings groups in both
 * directions. User input leaves through the bind methods, straight to slots of the group objects;
 * values come back when a group emits showSignal and the matching show method reads that group
 * again. The constructor's order matters: first the form, then the headers and step keys, then the
 * connections and lists that use them. Without a mode the panel is still built, but no group is
 * connected and the show methods return at once.
 */
#include "ui/panels/analysis/sweepsettingsform.h"

#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "ui/display/plot/displayhub.h"
#include "ui/widgets/button.h"
#include "ui/widgets/buttonstep.h"
#include "ui/widgets/editorbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/valuewidth.h"

#include "ui_sweepsettingsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Six decimals, whatever the unit: 10 ms shows as "10.000000 ms".
constexpr int sweepTimeDecimals = 6;

} // namespace

// The hub is asked for the mode once, here. A panel built while there is no mode stays
// unconnected, because the bind methods are called from nowhere else.
SweepSettingsForm::SweepSettingsForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::SweepSettingsForm), mode(DisplayHub::analyseMode())
{
    ui->setupUi(this);
    // Headers need the form's layouts and section widgets, so they follow setupUi. The step keys
    // must exist before the bind methods and fillInputWidgets read their pointers, which are null
    // until then.
    createHeaders();
    createStepKeys();
    if (mode) {
        connect(mode->frequency(), &Frequency::showSignal, this, &SweepSettingsForm::showFreq);
        connect(mode->ampt(), &Ampt::showSignal, this, &SweepSettingsForm::showAmpt);
        connect(mode->bandwidth(), &SpectrumBase::showSignal, this, &SweepSettingsForm::showBw);
        connect(mode->sweep(), &SpectrumBase::showSignal, this, &SweepSettingsForm::showSweep);
        bindFrequency();
        bindAmplitude();
        bindBandwidthAndSweep();
    }
    // Units, input list and widths do not depend on the mode, so they are set up even without one.
    setUnitLists();
    fillInputWidgets();
    fitWidthToValues();
}

// The editors are disconnected first, while this object is still whole. Deleting ui frees only the
// struct of pointers; the child widgets themselves live on until the QWidget base is destroyed,
// after this body has run.
SweepSettingsForm::~SweepSettingsForm()
{
    disconnectPanelEditors(this);
    delete ui;
}

// Each header button is handed the content widget of its section and placed in the row above it.
// The buttons start with an empty text that retranslateHeaders fills, so start-up and a language
// change take the titles from one place.
void SweepSettingsForm::createHeaders()
{
    const auto header = [this](QLayout *row, QWidget *content) {
        auto *button = new Button(this, content, QString(), 0);
        row->addWidget(button);
        return button;
    };
    frequencyHeader = header(ui->frequencyLayout, ui->frequencyWidget);
    amplitudeHeader = header(ui->amplitudeLayout, ui->amplitudeWidget);
    bandwidthHeader = header(ui->bandwidthLayout, ui->bandwidthWidget);
    sweepHeader = header(ui->sweepLayout, ui->sweepWidget);
    retranslateHeaders();
    // The arrow shows an open section: every section starts open.
    for (Button *button : {frequencyHeader, amplitudeHeader, bandwidthHeader, sweepHeader})
        button->setExpanded(true);
}

// Uses the four header pointers without a test, so createHeaders calls it only after all of them
// are set.
void SweepSettingsForm::retranslateHeaders()
{
    frequencyHeader->setText(tr("频率"));
    amplitudeHeader->setText(tr("幅度"));
    bandwidthHeader->setText(tr("带宽"));
    sweepHeader->setText(tr("扫描"));
}

void SweepSettingsForm::createStepKeys()
{
    // The keys come back through references to pointers, so one call fills two members. The number
    // given to ButtonStep is 0 for the up key and 1 for the down key.
    const auto pair = [this](QLayout *upRow, QLayout *downRow, ButtonStep *&up, ButtonStep *&down) {
        up = new ButtonStep(this, 0);
        down = new ButtonStep(this, 1);
        upRow->addWidget(up);
        downRow->addWidget(down);
    };
    // The layouts are told apart only by number, so this table is what ties a place in the form to
    // a setting: buttonLayout_3 and buttonLayout_6 take the span keys, for example. Renumbering
    // them in the form moves keys to another editor.
    pair(ui->buttonLayout_3, ui->buttonLayout_6, spanUp, spanDown);
    pair(ui->buttonLayout_9, ui->buttonLayout_12, centerUp, centerDown);
    pair(ui->buttonLayout_13, ui->buttonLayout_14, refUp, refDown);
    pair(ui->buttonLayout_18, ui->buttonLayout_19, rbwUp, rbwDown);
    pair(ui->buttonLayout_20, ui->buttonLayout_21, vbwUp, vbwDown);
    pair(ui->buttonLayout_23, ui->buttonLayout_24, timeUp, timeDown);
}

// Uses mode without a test; the constructor calls it only when there is one. The Input cast fixes
// the slot signature to a text and a signed char, which picks one form where a slot name has
// several.
void SweepSettingsForm::bindFrequency()
{
    Frequency *f = mode->frequency();
    using Input = void (Frequency::*)(QString, signed char);
    // A combo box emits activated for a user's choice but not for setCurrentIndex. So showFreq can
    // set both boxes without the value going back to the group as new input.
    connect(ui->freqRefBox, qOverload<int>(&QComboBox::activated), f,
            qOverload<int>(&Frequency::refSwitchSlot));
    connect(ui->scaleBox, qOverload<int>(&QComboBox::activated), f,
            qOverload<int>(&Frequency::scaleSwitchSlot));
    bindEditor(ui->offsetLineEdit, f, Input(&Frequency::offsetInputSlot),
               &Frequency::offsetStepSlot, &Frequency::offsetWheelSlot);
    bindEditor(ui->spanLineEdit, f, Input(&Frequency::spanInputSlot), &Frequency::spanStepSlot,
               &Frequency::spanWheelSlot);
    // The editor and the step keys get the same step slot, so both ways of stepping the span take
    // one path.
    bindStepKeys(spanUp, spanDown, f, &Frequency::spanStepSlot);
    bindEditor(ui->centerLineEdit, f, Input(&Frequency::centerInputSlot),
               &Frequency::centerStepSlot, &Frequency::centerWheelSlot);
    bindStepKeys(centerUp, centerDown, f, &Frequency::centerStepSlot);
    bindEditor(ui->startLineEdit, f, Input(&Frequency::startInputSlot), &Frequency::startStepSlot,
               &Frequency::startWheelSlot);
    bindEditor(ui->stopLineEdit, f, Input(&Frequency::stopInputSlot), &Frequency::stopStepSlot,
               &Frequency::stopWheelSlot);
    bindEditor(ui->stepLineEdit, f, Input(&Frequency::stepInputSlot), &Frequency::stepStepSlot,
               &Frequency::stepWheelSlot);
    bindCheck(ui->stepCheck, f, &Frequency::stepSwitchSlot);
    bindAction(ui->fullSpanBtn, f, &Frequency::fullSpanPressSlot);
    bindAction(ui->zeroSpanBtn, f, &Frequency::zeroSpanPressSlot);
    bindAction(ui->previousSpanBtn, f, &Frequency::previousSpanPressSlot);
    bindAction(ui->nextSpanBtn, f, &Frequency::nextSpanPressSlot);
}

// Like bindFrequency, this needs a mode. Three of the editors pass a text and a signed char, the
// offset editor has its own form.
void SweepSettingsForm::bindAmplitude()
{
    Ampt *a = mode->ampt();
    using Input = void (Ampt::*)(QString, signed char);
    bindEditor(ui->refLineEdit, a, Input(&Ampt::refInputSlot), &Ampt::refStepSlot,
               &Ampt::refWheelSlot);
    bindStepKeys(refUp, refDown, a, &Ampt::refStepSlot);
    // The group receives the bare index, and showAmpt writes unitIndex() back as the index of this
    // box. The entries must therefore stand in the group's own order of units.
    connect(ui->refBox, qOverload<int>(&QComboBox::activated), a,
            qOverload<int>(&Ampt::unitSwitchSlot));
    bindEditor(ui->divLineEdit, a, Input(&Ampt::divInputSlot), &Ampt::divStepSlot,
               &Ampt::divWheelSlot);
    bindEditor(ui->attenLineEdit, a, Input(&Ampt::attInputSlot), &Ampt::attStepSlot,
               &Ampt::attWheelSlot);
    // The offset is a plain dB value: its slot takes no unit.
    bindEditor(ui->amptOffsetLineEdit, a, &Ampt::offsetInputSlot, &Ampt::offsetStepSlot,
               &Ampt::offsetWheelSlot);
    // Unlike the unit box, these two boxes choose between two states, which showAmpt displays as
    // index 0 or 1.
    bindSwitchSelector(ui->amptScaleBox, a, &Ampt::scaleSwitchSlot);
    bindSwitchSelector(ui->preampBox, a, &Ampt::preampSwitchSlot);
    bindCheck(ui->autoAttenCheck, a, &Ampt::attSwitchSlot);
}

// Covers two groups, and each needs its own signature alias, because the type of a member function
// pointer includes the class. As with the other bind methods, mode must not be null.
void SweepSettingsForm::bindBandwidthAndSweep()
{
    Bandwidth *bw = mode->bandwidth();
    using BwInput = void (Bandwidth::*)(QString, signed char);
    bindCheck(ui->rbwCheck, bw, &Bandwidth::rbwSwitchSlot);
    bindCheck(ui->vbwCheck, bw, &Bandwidth::vbwSwitchSlot);
    bindEditor(ui->rbwLineEdit, bw, BwInput(&Bandwidth::rbwInputSlot), &Bandwidth::rbwStepSlot,
               &Bandwidth::rbwWheelSlot);
    bindStepKeys(rbwUp, rbwDown, bw, &Bandwidth::rbwStepSlot);
    bindEditor(ui->vbwLineEdit, bw, BwInput(&Bandwidth::vbwInputSlot), &Bandwidth::vbwStepSlot,
               &Bandwidth::vbwWheelSlot);
    bindStepKeys(vbwUp, vbwDown, bw, &Bandwidth::vbwStepSlot);

    Sweep *s = mode->sweep();
    using SweepInput = void (Sweep::*)(QString, signed char);
    bindCheck(ui->sweepAutoCheck, s, &Sweep::timeSwitchSlot);
    bindEditor(ui->swpTimeLineEdit, s, SweepInput(&Sweep::timeInputSlot), &Sweep::timeStepSlot,
               &Sweep::timeWheelSlot);
    bindStepKeys(timeUp, timeDown, s, &Sweep::timeStepSlot);
    bindAction(ui->singleBtn, s, &Sweep::singleSweepSlot);
    bindAction(ui->continueBtn, s, &Sweep::continueSweepSlot);
}

// The frequency units also serve both bandwidth editors. The amplitude editors are in neither list
// and keep the units they were built with.
void SweepSettingsForm::setUnitLists()
{
    for (LineEdit *editor :
         {ui->offsetLineEdit, ui->startLineEdit, ui->stopLineEdit, ui->stepLineEdit,
          ui->spanLineEdit, ui->centerLineEdit, ui->rbwLineEdit, ui->vbwLineEdit})
        editor->setUnits(KeypadUnits::frequency());
    ui->swpTimeLineEdit->setUnits(KeypadUnits::time());
}

// A frequency with every decimal is long; the editors beside step keys must
// show it whole.
void SweepSettingsForm::fitWidthToValues()
{
    // Editors first, then the scroll area around the sections that contain them, since a wider
    // editor makes its section wider.
    ValueWidth::fitEditors({ui->spanLineEdit, ui->centerLineEdit, ui->rbwLineEdit, ui->vbwLineEdit,
                            ui->swpTimeLineEdit});
    ValueWidth::fitScrollArea(ui->scrollArea, {ui->frequencyWidget, ui->amplitudeWidget,
                                               ui->bandwidthWidget, ui->sweepWidget, ui->widget});
}

// The list copies raw pointers, so it must be filled after createStepKeys, or its ten key entries
// would be null. From the amplitude section it takes the attenuation, its automatic check and the
// preamplifier. The list is written by hand: an input added to the form is not covered until it is
// added here.
void SweepSettingsForm::fillInputWidgets()
{
    inputWidgetList = {ui->freqRefBox,
                       ui->scaleBox,
                       ui->spanLineEdit,
                       ui->centerLineEdit,
                       ui->startLineEdit,
                       ui->stopLineEdit,
                       ui->stepLineEdit,
                       ui->stepCheck,
                       ui->fullSpanBtn,
                       ui->zeroSpanBtn,
                       ui->previousSpanBtn,
                       ui->nextSpanBtn,
                       ui->attenLineEdit,
                       ui->preampBox,
                       ui->autoAttenCheck,
                       ui->rbwCheck,
                       ui->rbwLineEdit,
                       ui->vbwCheck,
                       ui->vbwLineEdit,
                       ui->swpTimeLineEdit,
                       ui->sweepAutoCheck,
                       ui->singleBtn,
                       ui->continueBtn,
                       spanUp,
                       centerUp,
                       rbwUp,
                       vbwUp,
                       timeUp,
                       spanDown,
                       centerDown,
                       rbwDown,
                       vbwDown,
                       timeDown};
}

// Runs on the frequency group's showSignal. The mode is held in a QPointer, so the test also
// catches one that was destroyed after the connections were made.
void SweepSettingsForm::showFreq()
{
    if (!mode)
        return;
    const Frequency *f = mode->frequency();
    // The two entries of each box must keep this order in the form: index 1 for an internal
    // reference or a linear scale, index 0 for the other state.
    ui->freqRefBox->setCurrentIndex(f->reference().isInt() ? 1 : 0);
    ui->scaleBox->setCurrentIndex(f->scaleType().isLin() ? 1 : 0);
    ui->offsetLineEdit->setValueText(frequencyText(f->offset()));
    ui->spanLineEdit->setValueText(frequencyText(f->span()));
    // Centre, start and stop are read with the offset, span and step without it: a shift moves
    // points on the axis but leaves the distance between two of them alone.
    ui->centerLineEdit->setValueText(frequencyText(f->centerWithOffset()));
    ui->startLineEdit->setValueText(frequencyText(f->startWithOffset()));
    ui->stopLineEdit->setValueText(frequencyText(f->stopWithOffset()));
    ui->stepLineEdit->setValueText(frequencyText(f->step()));
    ui->stepCheck->setChecked(f->stepAuto().isAuto());
}

void SweepSettingsForm::showAmpt()
{
    if (!mode)
        return;
    const Ampt *a = mode->ampt();
    // Read once, so that the number in the editor and the unit in the box beside it always belong
    // together.
    const int unit = a->unitIndex();
    ui->refLineEdit->setValueText(levelText(a->refLevelWithOffset(), unit));
    ui->refBox->setCurrentIndex(unit);
    ui->divLineEdit->setValueText(numberPart(a->scaleDiv().toString()));
    ui->attenLineEdit->setValueText(numberPart(a->attenuation().toString()));
    ui->amptOffsetLineEdit->setValueText(numberPart(a->refOffset().toString()));
    ui->amptScaleBox->setCurrentIndex(a->scaleType().isLin() ? 1 : 0);
    ui->preampBox->setCurrentIndex(a->preamp().isOn() ? 1 : 0);
    ui->autoAttenCheck->setChecked(a->attenuationAuto().isAuto());
}

// The values are written whether or not the automatic checks are on, so the editors also show a
// bandwidth the user did not type.
void SweepSettingsForm::showBw()
{
    if (!mode)
        return;
    const Bandwidth *bw = mode->bandwidth();
    ui->rbwCheck->setChecked(bw->rbwAuto().isAuto());
    ui->vbwCheck->setChecked(bw->vbwAuto().isAuto());
    ui->rbwLineEdit->setValueText(frequencyText(bw->rbw()));
    ui->vbwLineEdit->setValueText(frequencyText(bw->vbw()));
}

void SweepSettingsForm::showSweep()
{
    if (!mode)
        return;
    const Sweep *s = mode->sweep();
    ui->sweepAutoCheck->setChecked(s->timeAuto().isAuto());
    ui->swpTimeLineEdit->setValueText(s->time().toString(sweepTimeDecimals));
}

// The inputs are found by type in the whole widget tree, so a new one of these classes is covered
// without a change here. Derived classes match as well: the section headers stay usable only as
// long as Button derives from none of them. The call overwrites states set one by one before.
void SweepSettingsForm::setInputsEnabled(bool on)
{
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setEnabled(on);
    for (QCheckBox *check : findChildren<QCheckBox *>())
        check->setEnabled(on);
    for (QLineEdit *editor : findChildren<QLineEdit *>())
        editor->setEnabled(on);
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setEnabled(on);
    for (ButtonStep *key : findChildren<ButtonStep *>())
        key->setEnabled(on);
}

// The two values are not mirror images. False turns off just the two selectors and leaves the rest
// as it is, while true also turns on inputs that an earlier setInputsEnabled(false) had turned
// off.
void SweepSettingsForm::setAmptSelectorsEnabled(bool on)
{
    if (on)
        setInputsEnabled(true);
    ui->refBox->setEnabled(on);
    ui->amptScaleBox->setEnabled(on);
}

void SweepSettingsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's own texts and the headers created in code are translated separately, and both
        // must be done before the width is measured from them.
        ui->retranslateUi(this);
        retranslateHeaders();
        // Longer labels push the editors right: the panel widens with them.
        fitWidthToValues();
    } else if (event->type() == QEvent::StyleChange) {
        // A new style sheet resizes the inputs; the children are polished
        // after the panel, so the width is measured once they all are.
        QTimer::singleShot(0, this, &SweepSettingsForm::fitWidthToValues);
    }
    // The base class gets the event in every case, since QWidget does its own work on a style
    // change.
    QWidget::changeEvent(event);
}
