/*
 * Ties the controls of the emission mask panel to the SEM model in both directions. Input goes
 * from the editors and selectors into the model's slots; the model's signals run the show methods,
 * which read the model again and write the widgets. The constructor finds the model through the
 * display hub and binds only when there is one; without it the panel still builds, and the show
 * methods return before reading anything. The template refresh first enables the channel and
 * offset sections and then disables controls by standard, so the order of its steps matters.
 */
#include "ui/panels/analysis/semform.h"

#include "analysis/mode/analysemode.h"
#include "measure/measure.h"
#include "measure/sem.h"
#include "measure/semoptiontexts.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/button.h"
#include "ui/widgets/editorbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_semform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>

namespace {

// The FDD list: 0..3 the output power classes, 4..6 the additional powers.
constexpr int fddClassCount = 4;
// The class below 31 dBm, the only one that has an additional power.
constexpr int fddLowestClass = 3;
// The TDD list: 0..3 at 3.84M and 7.68M, 4..6 at 1.28M (chip rate 0).
constexpr int tddClassCount = 4;

// mid() stops at the end of the list, so a short list gives fewer items and no failure. With seven
// texts, from 4 and count 3 give entries 4, 5 and 6.
QStringList slice(const QStringList &list, int from, int count)
{
    return list.mid(from, count);
}

// Clears and refills a selector, then selects the wanted text if it is
// among the new items; otherwise the first item stays current.
void refill(QComboBox *box, const QStringList &items, const QString &current)
{
    // The choice is made by text because the callers hold an index into the full list, which does
    // not fit a slice of it. The texts within one slice have to differ, as the first match is
    // taken.
    box->clear();
    box->addItems(items);
    box->setCurrentText(current);
}

} // namespace

// Order matters here: setupUi creates the widgets that all later steps use, and the headers must
// exist before showConfig, which shows or hides duplexHeader without a null test.
SemForm::SemForm(QWidget *parent) : QWidget(parent), ui(new Ui::SemForm)
{
    ui->setupUi(this);
    // The QPointer turns null if the model is destroyed before the panel, which is why the show
    // methods test it on each call.
    if (Measure *measure = DisplayHub::measure())
        sem = measure->sem();
    createHeaders();
    if (sem) {
        connect(sem, &SEM::showSem, this, &SemForm::showSem);
        connect(sem, &SEM::showConfig, this, &SemForm::showConfig);
        connect(sem, &SEM::showChannel, this, &SemForm::showChannel);
        connect(sem, &SEM::showOffset, this, &SemForm::showOffset);
        connect(sem, &SEM::showDuplex, this, &SemForm::showDuplex);
        bindEditors();
        bindControls();
    }
    setUnitLists();
    // The same seven editors that setUnitLists gives the frequency units.
    ValueWidth::fitEditors({ui->semCenterEdit, ui->chChannelBwEdit, ui->chChannelSpanEdit,
                            ui->chRbwEdit, ui->ofsStartFreqEdit, ui->ofsStopFreqEdit,
                            ui->ofsRbwEdit});
    // Only the template section is read here, which also sets the initial locks. The other show
    // methods run when the model emits their signals.
    showConfig();
}

SemForm::~SemForm()
{
    // Comes first, while the panel and its editors are still whole. Deleting ui frees just the
    // struct of pointers; the child widgets go later, in QWidget's destructor.
    disconnectPanelEditors(this);
    delete ui;
}

void SemForm::createHeaders()
{
    // Each button is given the content widget of its section and starts expanded. Its title is
    // empty until retranslateHeaders runs at the end, so the texts are written in one place.
    const auto header = [this](QLayout *row, QWidget *content) {
        auto *button = new Button(this, content, QString(), 0);
        row->addWidget(button);
        button->setExpanded(true);
        return button;
    };
    templateHeader = header(ui->configMaskLayout, ui->maskWidget);
    channelHeader = header(ui->channelLayout, ui->maskChannelWidget);
    offsetHeader = header(ui->offsetLayout, ui->maskOffsetWidget);
    duplexHeader = header(ui->duplexLayout, ui->duplexWidget);
    retranslateHeaders();
}

// The section titles follow a language change with the rows, so the panel
// never shows two languages at once.
void SemForm::retranslateHeaders()
{
    templateHeader->setText(tr("模板"));
    channelHeader->setText(tr("通道设置"));
    offsetHeader->setText(tr("偏移设置"));
    duplexHeader->setText(tr("双工模式"));
}

// Gives each editor three model slots: typed input, step and wheel. The Input cast picks the
// overload that takes a QString and a signed char, so a slot name with several signatures stays
// unambiguous. sem must not be null here; the constructor checks it.
void SemForm::bindEditors()
{
    using Input = void (SEM::*)(QString, signed char);
    bindEditor(ui->semCenterEdit, sem.data(), Input(&SEM::centerFreqInputSlot),
               &SEM::centerFreqStepSlot, &SEM::centerFreqWheelSlot);
    bindEditor(ui->semRefEdit, sem.data(), Input(&SEM::refLevelInputSlot), &SEM::refLevelStepSlot,
               &SEM::refLevelWheelSlot);
    bindEditor(ui->chChannelBwEdit, sem.data(), Input(&SEM::channelIBWInputSlot),
               &SEM::channelIBWStepSlot, &SEM::channelIBWWheelSlot);
    bindEditor(ui->chChannelSpanEdit, sem.data(), Input(&SEM::channelSpanInputSlot),
               &SEM::channelSpanStepSlot, &SEM::channelSpanWheelSlot);
    bindEditor(ui->chRbwEdit, sem.data(), Input(&SEM::channelRbwInputSlot),
               &SEM::channelRbwStepSlot, &SEM::channelRbwWheelSlot);
    bindEditor(ui->chTotalPwrRefEdit, sem.data(), Input(&SEM::channelTotalPwrInputSlot),
               &SEM::channelTotalPwrStepSlot, &SEM::channelTotalPwrWheelSlot);
    bindEditor(ui->chPsdEdit, sem.data(), Input(&SEM::channelPsdInputSlot),
               &SEM::channelPsdStepSlot, &SEM::channelPsdWheelSlot);
    bindEditor(ui->ofsStartFreqEdit, sem.data(), Input(&SEM::startFreqInputSlot),
               &SEM::startFreqStepSlot, &SEM::startFreqWheelSlot);
    bindEditor(ui->ofsStopFreqEdit, sem.data(), Input(&SEM::stopFreqInputSlot),
               &SEM::stopFreqStepSlot, &SEM::stopFreqWheelSlot);
    bindEditor(ui->ofsRbwEdit, sem.data(), Input(&SEM::selectRbwInputSlot), &SEM::selectRbwStepSlot,
               &SEM::selectRbwWheelSlot);
    bindEditor(ui->ofsAbsStartAmptEdit, sem.data(), Input(&SEM::absStartInputSlot),
               &SEM::absStartStepSlot, &SEM::absStartWheelSlot);
    bindEditor(ui->ofsAbsStopAmptEdit, sem.data(), Input(&SEM::absStopInputSlot),
               &SEM::absStopStepSlot, &SEM::absStopWheelSlot);
    bindEditor(ui->ofsRelStartAmptEdit, sem.data(), Input(&SEM::relStartInputSlot),
               &SEM::relStartStepSlot, &SEM::relStartWheelSlot);
    bindEditor(ui->ofsRelStopAmptEdit, sem.data(), Input(&SEM::relStopInputSlot),
               &SEM::relStopStepSlot, &SEM::relStopWheelSlot);
}

// Connects the check boxes, selectors and the reset button to the model. Like bindEditors it needs
// a model, and it is called once, since a second call could connect the same control twice.
void SemForm::bindControls()
{
    SEM *s = sem.data();
    bindCheck(ui->semOpenCheck, s, &SEM::semSwitchSlot);
    bindSelector(ui->configMaskBox, s, &SEM::semConfigTypeSlot);
    bindCheck(ui->maskOpenCheck, s, &SEM::semMaskSwitchSlot);
    // textActivated is emitted for a choice by the user and not for setCurrentIndex or a refill,
    // so a refresh from the model does not come back as input.
    connect(ui->eight02gModuBox, &QComboBox::textActivated, s, &SEM::eight02_11gModPressSlot);
    connect(ui->eight02nChannelBwBox, &QComboBox::textActivated, s, &SEM::eight02_11nCBWPressSlot);
    connect(ui->eight02sixChannelizedBox, &QComboBox::textActivated, s,
            &SEM::eight02_16ChPressSlot);
    bindAction(ui->semResetBtn, s, &SEM::semResetSlot);
    // These model slots toggle: choosing the item already shown still flips it.
    bindAction(ui->chRbwAutoCheck, s, &SEM::channelRbwAutoSwitchSlot);
    bindSelector(ui->chRefTypeBox, s, &SEM::channelMeasRefTypeSlot);
    bindAction(ui->chTotalPwrRefAutoCheck, s, &SEM::channelTotalPwrSwitchSlot);
    bindAction(ui->chPsdRefAutoCheck, s, &SEM::channelPsdSwitchSlot);
    bindSelector(ui->ofsSelectBox, s, &SEM::selectOffsetSlot);
    bindCheck(ui->ofsOpenCheck, s, &SEM::offsetLimitOnSwitchSlot);
    bindCheck(ui->ofsRbwAutoCheck, s, &SEM::selectRbwAutoSwitchSlot);
    bindSelector(ui->ofsPassFailMaskBox, s, &SEM::passfailMaskSlot);
    bindCheck(ui->ofsAbsStopAmptAutoCheck, s, &SEM::absStopAutoSwitchSlot);
    bindCheck(ui->ofsRelStopAmptAutoCheck, s, &SEM::relStopAutoSwitchSlot);
    bindSelector(ui->gppDuplexBox, s, &SEM::gppDuplexModeSwitchSlot);
    bindSwitchSelector(ui->gppTransmissionBox, s, &SEM::gppTransmissionSwitchSlot);
    // The signal carries the chosen text. An index would be ambiguous here: item 0 of the TDD list
    // is entry 0 or entry 4 of the full texts, depending on the chip rate.
    connect(ui->gppMaxOutPwrBox, &QComboBox::textActivated, s, &SEM::gppMaxOutPwrSwitchSlot);
    connect(ui->gppAddMaxOutPwrBox, &QComboBox::textActivated, s, &SEM::fddAddMaxOutPwrSwitchSlot);
    connect(ui->gppChipRateBox, &QComboBox::textActivated, s, &SEM::chipRateSwitchSlot);
}

// Needs no SEM model, so it runs for an unbound panel too. The reference level takes its units
// from the analysis mode and keeps its previous ones when there is no mode.
void SemForm::setUnitLists()
{
    for (LineEdit *editor :
         {ui->semCenterEdit, ui->chChannelBwEdit, ui->chChannelSpanEdit, ui->chRbwEdit,
          ui->ofsStartFreqEdit, ui->ofsStopFreqEdit, ui->ofsRbwEdit})
        editor->setUnits(KeypadUnits::frequency());
    if (AnalyseMode *mode = DisplayHub::analyseMode())
        ui->semRefEdit->setUnits(mode->unitNames());
}

// showSem changes the check mark but not the enabled state, so a refresh during a lock does not
// release it.
void SemForm::setSemSwitchEnabled(bool enabled)
{
    ui->semOpenCheck->setEnabled(enabled);
}

void SemForm::showSem()
{
    if (!sem)
        return;
    ui->semOpenCheck->setChecked(sem->semState().isOn());
    ui->semCenterEdit->setValueText(frequencyText(sem->centerFreq()));
    ui->semRefEdit->setValueText(sem->refLevel().toString(AmptVariant::Dbm));
}

// Works out from the standard and its mask switch which controls stay editable. With 802.11g and
// its mask on, for example, both sections are enabled, the modulation selector is released, and
// lockStandard then disables everything in the sections but the offset selector.
void SemForm::showConfig()
{
    // Undoes the locks of the previous standard. Without it, controls disabled by a loaded mask
    // would stay disabled after a change to user offsets. It comes before the model test, so an
    // unbound panel has both sections enabled.
    enableSection(ui->maskChannelWidget);
    enableSection(ui->maskOffsetWidget);
    if (!sem)
        return;
    // The type also serves as the selector's index, so the values of the enum and the order of the
    // selector's items have to agree.
    const int type = sem->configType();
    // A preset or a stored state changes the type without this selector.
    ui->configMaskBox->setCurrentIndex(type);
    // Stays false for user offsets, whose mask switch is disabled. The other types each read their
    // own on state, with 802.16 as the default case.
    bool maskOn = false;
    if (type == SEM::UserOffsets) {
        ui->maskOpenCheck->setEnabled(false);
    } else {
        switch (type) {
        case SEM::ThreeGpp:
            maskOn = sem->threeGppState().isOn();
            break;
        case SEM::Ieee80211b:
            maskOn = sem->ieee80211bState().isOn();
            break;
        case SEM::Ieee80211g:
            maskOn = sem->ieee80211gState().isOn();
            break;
        case SEM::Ieee80211n:
            maskOn = sem->ieee80211nState().isOn();
            break;
        default:
            maskOn = sem->ieee80216State().isOn();
            break;
        }
        ui->maskOpenCheck->setChecked(maskOn);
        ui->maskOpenCheck->setEnabled(true);
    }
    // All three options are shown whatever the type, then disabled together; the switch below
    // releases at most the one that belongs to the current standard.
    ui->eight02gModuBox->setCurrentIndex(sem->ieee80211gMod());
    ui->eight02nChannelBwBox->setCurrentIndex(sem->ieee80211nCbw());
    ui->eight02sixChannelizedBox->setCurrentIndex(sem->ieee80216Ch());
    ui->eight02gModuBox->setEnabled(false);
    ui->eight02nChannelBwBox->setEnabled(false);
    ui->eight02sixChannelizedBox->setEnabled(false);

    setDuplexShown(type == SEM::ThreeGpp);
    switch (type) {
    case SEM::UserOffsets:
        setReferenceControlsEnabled(true);
        break;
    // With the mask off, 3GPP blocks just the pass/fail selector, where the 802 standards block
    // all the reference controls.
    case SEM::ThreeGpp:
        if (maskOn)
            lockThreeGpp();
        else
            ui->ofsPassFailMaskBox->setEnabled(false);
        break;
    case SEM::Ieee80211b:
    case SEM::Ieee80211g:
    case SEM::Ieee80211n:
        if (type == SEM::Ieee80211g)
            ui->eight02gModuBox->setEnabled(true);
        else if (type == SEM::Ieee80211n)
            ui->eight02nChannelBwBox->setEnabled(true);
        if (maskOn)
            lockStandard();
        else
            setReferenceControlsEnabled(false);
        break;
    default:
        // 802.16 keeps its channel and offsets editable, mask or not.
        ui->eight02sixChannelizedBox->setEnabled(true);
        setReferenceControlsEnabled(false);
        break;
    }
}

// An empty keep list disables the whole channel section. The offset selector stays usable so that
// the user can still look through the offsets of the mask.
void SemForm::lockStandard()
{
    disableSectionExcept(ui->maskChannelWidget, {});
    disableSectionExcept(ui->maskOffsetWidget, {ui->ofsSelectBox});
}

// Unlike lockStandard this leaves both resolution bandwidths, with their automatic switches, to
// the user.
void SemForm::lockThreeGpp()
{
    disableSectionExcept(ui->maskChannelWidget, {ui->chRbwEdit, ui->chRbwAutoCheck});
    disableSectionExcept(ui->maskOffsetWidget,
                         {ui->ofsRbwEdit, ui->ofsRbwAutoCheck, ui->ofsSelectBox});
}

void SemForm::setReferenceControlsEnabled(bool enabled)
{
    // The list type is spelled out because the controls belong to different classes, from which a
    // braced list could not deduce one element type.
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->chRefTypeBox, ui->chTotalPwrRefEdit, ui->chTotalPwrRefAutoCheck,
             ui->ofsPassFailMaskBox, ui->ofsAbsStartAmptEdit, ui->ofsAbsStopAmptEdit,
             ui->ofsAbsStopAmptAutoCheck})
        control->setEnabled(enabled);
}

// The header is a separate widget from its content, so both are switched together and no title
// remains over a missing section. close() hides a child widget much as hide() does, and show()
// brings it back.
void SemForm::setDuplexShown(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{duplexHeader, ui->duplexWidget}) {
        if (shown)
            w->show();
        else
            w->close();
    }
}

// Touches direct children only. Qt passes the state on to their descendants, except for those that
// were disabled on their own.
void SemForm::enableSection(QWidget *section)
{
    for (QWidget *child : section->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(true);
}

// keep is compared by pointer against the direct children, so a control nested deeper cannot be
// kept: it is disabled along with its parent.
void SemForm::disableSectionExcept(QWidget *section, const QList<QWidget *> &keep)
{
    for (QWidget *child : section->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!keep.contains(child))
            child->setEnabled(false);
}

// Reads the whole channel section again, whichever value changed. The automatic switches are only
// displayed here; the enabled state of the editors is left to showConfig.
void SemForm::showChannel()
{
    if (!sem)
        return;
    ui->chChannelBwEdit->setValueText(frequencyText(sem->channelIBW()));
    ui->chChannelSpanEdit->setValueText(frequencyText(sem->channelSpan()));
    ui->chRbwAutoCheck->setChecked(sem->channelRbwAuto().isAuto());
    ui->chRbwEdit->setValueText(frequencyText(sem->channelRbw()));
    // Off is the first item and on the second, so the order of the items in the form is part of
    // the mapping.
    ui->chRefTypeBox->setCurrentIndex(sem->channelMeasRefType().isOn() ? 1 : 0);
    ui->chTotalPwrRefAutoCheck->setChecked(sem->channelTotalPwrAuto().isAuto());
    ui->chTotalPwrRefEdit->setValueText(levelText(sem->channelTotalPwr(), AmptVariant::Dbm));
    ui->chPsdRefAutoCheck->setChecked(sem->channelPsdAuto().isAuto());
    ui->chPsdEdit->setValueText(levelText(sem->channelPsd(), AmptVariant::Dbm));
}

// The getters take no offset number, so the selector is refreshed together with the values and the
// two stay in step.
void SemForm::showOffset()
{
    if (!sem)
        return;
    ui->ofsSelectBox->setCurrentIndex(sem->selectedOffset());
    ui->ofsOpenCheck->setChecked(sem->offsetLimitOn().isOn());
    ui->ofsStartFreqEdit->setValueText(frequencyText(sem->offsetStartFreq()));
    ui->ofsStopFreqEdit->setValueText(frequencyText(sem->offsetStopFreq()));
    ui->ofsRbwAutoCheck->setChecked(sem->selectRbwAuto().isAuto());
    ui->ofsRbwEdit->setValueText(frequencyText(sem->selectRbw()));
    ui->ofsPassFailMaskBox->setCurrentIndex(sem->passfailMask().isOn() ? 1 : 0);
    ui->ofsAbsStartAmptEdit->setValueText(levelText(sem->absStart(), AmptVariant::Dbm));
    ui->ofsAbsStopAmptEdit->setValueText(levelText(sem->absStop(), AmptVariant::Dbm));
    ui->ofsAbsStopAmptAutoCheck->setChecked(sem->absStopAuto().isAuto());
    ui->ofsRelStartAmptEdit->setValueText(levelText(sem->relStart(), AmptVariant::Dbm));
    ui->ofsRelStopAmptEdit->setValueText(levelText(sem->relStop(), AmptVariant::Dbm));
    ui->ofsRelStopAmptAutoCheck->setChecked(sem->relStopAuto().isAuto());
}

void SemForm::showDuplex()
{
    if (!sem)
        return;
    // On means FDD and is item 1; off means TDD and is item 0. Both modes share the transmission
    // and power selectors, so each branch fills them anew.
    const bool fdd = sem->duplexMode().isOn();
    ui->gppDuplexBox->setCurrentIndex(fdd ? 1 : 0);
    if (fdd)
        showFddPowers();
    else
        showTddPowers();
}

// Both model values index the full list of texts. With class 3 the first selector holds entries 0
// to 3 with entry 3 chosen, and the additional selector is enabled; an additional power of 5 then
// picks the second of its three items. With class 1 the additional selector is filled but
// disabled.
void SemForm::showFddPowers()
{
    const QStringList &texts = SemOptionTexts::fddPowerClasses();
    const int powerClass = sem->gppMaxOutPwr();
    ui->gppTransmissionBox->setCurrentIndex(sem->fddTransmission().isOn() ? 1 : 0);
    ui->gppChipRateBox->setEnabled(false);
    // Every FDD transmitter has a power class; TDD user equipment may have
    // left the selector disabled.
    ui->gppMaxOutPwrBox->setEnabled(true);
    ui->gppAddMaxOutPwrBox->setEnabled(powerClass == fddLowestClass);
    refill(ui->gppMaxOutPwrBox, slice(texts, 0, fddClassCount), texts.value(powerClass));
    refill(ui->gppAddMaxOutPwrBox, slice(texts, fddClassCount, texts.size() - fddClassCount),
           texts.value(sem->fddAddMaxOutPwr()));
}

// The stored power indexes the full list, not the visible part. At chip rate 0 the selector holds
// entries 4 to 6, so a stored 5 picks its second item; at another rate it holds entries 0 to 3,
// and a stored 2 picks the third.
void SemForm::showTddPowers()
{
    const QStringList &texts = SemOptionTexts::tddPowerClasses();
    const bool baseStation = sem->tddTransmission().isOn();
    const int chipRate = sem->chipRate();
    ui->gppTransmissionBox->setCurrentIndex(baseStation ? 1 : 0);
    ui->gppChipRateBox->setCurrentIndex(chipRate);
    // User equipment has neither a chip rate nor a power class to choose.
    ui->gppChipRateBox->setEnabled(baseStation);
    ui->gppMaxOutPwrBox->setEnabled(baseStation);
    // The lists are refilled even while the selector is disabled for user equipment, so it still
    // shows the stored class.
    const QStringList classes = chipRate == 0
                                    ? slice(texts, tddClassCount, texts.size() - tddClassCount)
                                    : slice(texts, 0, tddClassCount);
    refill(ui->gppMaxOutPwrBox, classes, texts.value(sem->tddMaxOutPwr()));
}

void SemForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi covers the widgets of the form file alone; the header buttons are created
        // in code and need their own call.
        ui->retranslateUi(this);
        retranslateHeaders();
    }
    QWidget::changeEvent(event);
}
