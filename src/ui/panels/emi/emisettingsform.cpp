/*
 * Wires a designer form to the settings groups of the EMI mode and copies their values back into
 * it. User input leaves through connections made once in the constructor, and the groups'
 * showSignal runs the show methods, which re-read whole pages. Choice boxes and buttons are bound
 * to signals that setCurrentIndex and setChecked do not emit, so a refresh of them is not sent
 * back as input. Both segment selectors act on one scan configuration, which has to be fetched
 * before the controls are connected.
 */
#include "ui/panels/emi/emisettingsform.h"

#include "core/values/amptvariant.h"
#include "core/values/attvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "emi/emibw.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emisweep.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/emipanelbinding.h"
#include "ui/widgets/button.h"
#include "ui/widgets/editorbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_emisettingsform.h"

#include <QEvent>
#include <QRegularExpression>

namespace {

// Highest unit index that showAmpt hands to the reference level's unit box; the lowest is 0.
constexpr int lastAmplitudeUnitKey = 6;
// The span shown is that of the scan band being measured.
constexpr int scanMeasureState = 1;

} // namespace

EMISettingsForm::EMISettingsForm(QWidget *parent) : QWidget(parent), ui(new Ui::EMISettingsForm)
{
    // Creates the widgets that every later step reaches through ui, so it has to run first.
    ui->setupUi(this);
    mode = DisplayHub::emiMode();
    createHeaders();
    if (mode) {
        // Set before the bandwidth and sweep controls are connected, because both bind a segment
        // selector to it. Without a mode it stays null, which fillSegmentSelector allows for.
        scanConfig = mode->emiMeasure()->scanConfig();
        connectRefreshes();
        connectFrequencyControls();
        connectAmplitudeControls();
        connectBandwidthControls();
        connectSweepControls();
    }
    // Needs only the form's editors, so it runs with or without a mode.
    setUnitLists();
    // A long standard name must not widen the panel: the button cuts it, and
    // its tooltip shows it whole.
    ui->cisprBtn->setSizePolicy(QSizePolicy::Ignored, ui->cisprBtn->sizePolicy().verticalPolicy());
    // Comes last so that the widths are taken with the page headers in place and the standard's
    // button already set to Ignored.
    fitWidthToValues();
}

// The scroll area scrolls only vertically: the dock is kept wide enough for
// every page, and the frequencies show every decimal.
void EMISettingsForm::fitWidthToValues()
{
    // The editors are fitted before the scroll area, since the pages measured next contain them.
    ValueWidth::fitEditors({ui->meterFreqEdit, ui->centerLineEdit, ui->startLineEdit,
                            ui->stopLineEdit, ui->stepLineEdit, ui->spanEdit});
    ValueWidth::fitScrollArea(ui->scrollArea,
                              {ui->frequencyWidget, ui->amplitudeWidget, ui->bandwidthWidget,
                               ui->sweepWidget, ui->meterWidget, ui->spanWidget, ui->widget});
}

EMISettingsForm::~EMISettingsForm()
{
    // Deleting ui frees only the struct of pointers. The widgets are children of this panel and
    // live until the QWidget destructor runs, so the editors are disconnected here, while the
    // panel is still a complete object.
    disconnectPanelEditors(this);
    delete ui;
}

void EMISettingsForm::createHeaders()
{
    // The row order is the index order of headers and must match the titles in retranslateHeaders;
    // a page added here also needs a title, a larger array and new loop limits.
    const QPair<QLayout *, QWidget *> pages[] = {
        {ui->frequencyLayout, ui->frequencyWidget}, {ui->amplitudeLayout, ui->amplitudeWidget},
        {ui->bandwidthLayout, ui->bandwidthWidget}, {ui->sweepLayout, ui->sweepWidget},
        {ui->meterLayout, ui->meterWidget},         {ui->spanLayout, ui->spanWidget}};
    for (int i = 0; i < 6; ++i) {
        // The text is left empty here; retranslateHeaders fills it, so the titles are written in
        // one place only.
        headers[i] = new Button(this, pages[i].second, QString(), 0);
        pages[i].first->addWidget(headers[i]);
        // The arrow shows an open page: every page starts open.
        headers[i]->setExpanded(true);
    }
    retranslateHeaders();
}

// The headers are created in code, so the form's retranslateUi does not reach them. The titles are
// looked up on each call and therefore follow the language in force.
void EMISettingsForm::retranslateHeaders()
{
    const QString titles[] = {tr("频率"), tr("幅度"), tr("带宽"),
                              tr("扫描"), tr("计量"), tr("扫宽")};
    for (int i = 0; i < 6; ++i)
        headers[i]->setText(titles[i]);
}

void EMISettingsForm::connectRefreshes()
{
    using Panel = EMISettingsForm;
    // showFreq also writes the name of the test standard, so the button's text is renewed with the
    // frequency group.
    connect(mode->emiFreq(), &Frequency::showSignal, this, &Panel::showFreq);
    connect(mode->ampt(), &Ampt::showSignal, this, &Panel::showAmpt);
    connect(mode->emiBw(), &SpectrumBase::showSignal, this, &Panel::showBw);
    connect(mode->emiSweep(), &Sweep::showSignal, this, &Panel::showSweep);
    // The meter's dwell time belongs to the sweep group, so one signal refreshes both the scan
    // page and the meter page.
    connect(mode->emiSweep(), &Sweep::showSignal, this, &Panel::showMeter);
    // The segment selectors, the scan RBW, the RBW step and the dwell time
    // are those of the current segment: a new standard or another current
    // segment, which the measurement announces, refreshes them too.
    connect(mode->emiMeasure(), &SpectrumBase::showSignal, this, &Panel::showBw);
    connect(mode->emiMeasure(), &SpectrumBase::showSignal, this, &Panel::showSweep);
}

void EMISettingsForm::connectFrequencyControls()
{
    EMIFreq *freq = mode->emiFreq();
    using Input = void (Frequency::*)(QString, signed char);
    // Each editor gets three slots: typed input, step and wheel. The explicit overload selects the
    // input slot that takes the text together with the unit byte.
    bindEditor(ui->meterFreqEdit, freq, qOverload<QString, signed char>(&EMIFreq::meterInputSlot),
               &EMIFreq::meterStepSlot, &EMIFreq::meterWheelSlot);
    bindEditor(ui->centerLineEdit, freq, Input(&Frequency::centerInputSlot),
               &Frequency::centerStepSlot, &Frequency::centerWheelSlot);
    bindEditor(ui->startLineEdit, freq, Input(&Frequency::startInputSlot),
               &Frequency::startStepSlot, &Frequency::startWheelSlot);
    bindEditor(ui->stopLineEdit, freq, Input(&Frequency::stopInputSlot), &Frequency::stopStepSlot,
               &Frequency::stopWheelSlot);
    bindEditor(ui->stepLineEdit, freq, Input(&Frequency::stepInputSlot), &Frequency::stepStepSlot,
               &Frequency::stepWheelSlot);
    bindEditor(ui->offsetLineEdit, freq, Input(&Frequency::offsetInputSlot),
               &Frequency::offsetStepSlot, &Frequency::offsetWheelSlot);
    bindEditor(ui->spanEdit, freq, Input(&EMIFreq::spanInputSlot), &EMIFreq::spanStepSlot,
               &EMIFreq::spanWheelSlot);
    // The clicked signal comes from the user's click and not from setChecked, so showFreq can
    // update the box without switching the step mode.
    bindClick(ui->stepCheck, freq, &Frequency::stepSwitchSlot);
    // The slot receives the item index, and showFreq selects item 1 for the internal reference, so
    // the order of the items matters.
    bindChoice(ui->freqRefBox, freq, qOverload<int>(&Frequency::refSwitchSlot));
    // The button acts on the measurement, not on the frequency group that the other controls here
    // use.
    bindClick(ui->cisprBtn, mode->emiMeasure(), &EMIMeasure::loadCISPRFileSlot);
}

void EMISettingsForm::connectAmplitudeControls()
{
    Ampt *ampt = mode->ampt();
    using Input = void (Ampt::*)(QString, signed char);
    bindEditor(ui->refLineEdit, ampt, Input(&Ampt::refInputSlot), &Ampt::refStepSlot,
               &Ampt::refWheelSlot);
    bindEditor(ui->divLineEdit, ampt, Input(&Ampt::divInputSlot), &Ampt::divStepSlot,
               &Ampt::divWheelSlot);
    bindEditor(ui->attenLineEdit, ampt, Input(&Ampt::attInputSlot), &Ampt::attStepSlot,
               &Ampt::attWheelSlot);
    // The offset takes the text alone; the unit byte is dropped.
    bindEditor(ui->amptOffsetLineEdit, ampt, &Ampt::offsetInputSlot, &Ampt::offsetStepSlot,
               &Ampt::offsetWheelSlot);
    // The item index serves as the unit index in both directions: it goes to the slot as it is,
    // and showAmpt selects the item by unitIndex. Reordering the items would pair the level with
    // the wrong unit.
    bindChoice(ui->refBox, ampt, qOverload<int>(&Ampt::unitSwitchSlot));
    bindChoice(ui->amptScaleBox, ampt, &Ampt::scaleSwitchSlot);
    bindChoice(ui->preampBox, ampt, &Ampt::preampSwitchSlot);
    bindClick(ui->autoAttenCheck, ampt, &Ampt::attSwitchSlot);
}

void EMISettingsForm::connectBandwidthControls()
{
    EMIBw *bw = mode->emiBw();
    using Input = void (EMIBw::*)(QString, signed char);
    bindEditor(ui->bwSweepRbwEdit, bw, Input(&EMIBw::rbwInputSlot), &EMIBw::rbwStepSlot,
               &EMIBw::rbwWheelSlot);
    bindEditor(ui->bwMeterRbwEdit, bw, Input(&EMIBw::meterRbwInputSlot), &EMIBw::meterRbwStepSlot,
               &EMIBw::meterRbwWheelSlot);
    // The rows are numbered from 1 but the slot gets the index from 0: choosing "3" sends 2. The
    // selector on the sweep page uses the same slot, so both change the one current segment.
    bindChoice(ui->bwSelectBandBox, scanConfig, &EMIScanConfig::selectSectionSlot);
}

void EMISettingsForm::connectSweepControls()
{
    EMISweep *sweep = mode->emiSweep();
    using Input = void (EMISweep::*)(QString, signed char);
    bindEditor(ui->sweepCountEdit, sweep, Input(&EMISweep::singleCntInputSlot),
               &EMISweep::singleCntStepSlot, &EMISweep::singleCntWheelSlot);
    bindEditor(ui->sweepRbwStepEdit, sweep, Input(&EMISweep::rbwStepInputSlot),
               &EMISweep::rbwStepStepSlot, &EMISweep::rbwStepWheelSlot);
    bindEditor(ui->sweepDwellTimeEdit, sweep, Input(&EMISweep::timeInputSlot),
               &EMISweep::timeStepSlot, &EMISweep::timeWheelSlot);
    // The editor stands on the meter page, but its value is kept by the sweep group, beside the
    // scan's own dwell time.
    bindEditor(ui->meterDwellTimeEdit, sweep, Input(&EMISweep::meterDTInputSlot),
               &EMISweep::meterDTStepSlot, &EMISweep::meterDTWheelSlot);
    bindChoice(ui->sweepSelectBandBox, scanConfig, &EMIScanConfig::selectSectionSlot);
    // Item 1 is the single scan, as showSweep selects it.
    bindChoice(ui->sweepModeBox, sweep, &EMISweep::scanSwitchSlot);
    bindClick(ui->meterSingleBtn, sweep, &EMISweep::meterSingleSlot);
    bindClick(ui->meterContBtn, sweep, &EMISweep::meterContSlot);
}

void EMISettingsForm::setUnitLists()
{
    // The sweep count and the RBW step get no unit list: showSweep writes them as bare numbers.
    for (LineEdit *edit : {ui->meterFreqEdit, ui->centerLineEdit, ui->startLineEdit,
                           ui->stopLineEdit, ui->stepLineEdit, ui->offsetLineEdit,
                           ui->bwSweepRbwEdit, ui->bwMeterRbwEdit, ui->spanEdit})
        edit->setUnits(KeypadUnits::frequency());
    ui->sweepDwellTimeEdit->setUnits(KeypadUnits::time());
    ui->meterDwellTimeEdit->setUnits(KeypadUnits::time());
}

void EMISettingsForm::fillSegmentSelector(QComboBox *box) const
{
    QStringList rows;
    const int count = scanConfig ? scanConfig->sectionCount() : 0;
    for (int i = 1; i <= count; ++i)
        rows << QString::number(i);
    // Rebuilt on each refresh because another standard can change the number of segments. Clearing
    // and refilling moves the current index but does not emit activated, so no segment is chosen
    // by accident.
    box->clear();
    box->addItems(rows);
    // The current segment counts from 0: with three segments and current segment 1, the rows are
    // "1", "2" and "3" and the box shows "2". Without a scan configuration the list is empty and
    // -1 selects nothing.
    box->setCurrentIndex(scanConfig ? scanConfig->currentSection() : -1);
}

void EMISettingsForm::showFreq()
{
    // The guarded pointer turns null when the mode is destroyed, and it is null from the start
    // when the hub had none.
    if (!mode)
        return;
    const EMIFreq *freq = mode->emiFreq();
    ui->meterFreqEdit->setValueText(frequencyText(freq->appliedMeterFreq()));
    // Centre, start and stop are shown with the frequency offset included; the offset itself has
    // its own editor below.
    ui->centerLineEdit->setValueText(frequencyText(freq->centerWithOffset()));
    ui->startLineEdit->setValueText(frequencyText(freq->startWithOffset()));
    ui->stopLineEdit->setValueText(frequencyText(freq->stopWithOffset()));
    ui->stepLineEdit->setValueText(frequencyText(freq->step()));
    ui->stepCheck->setChecked(freq->stepAuto().isAuto());
    ui->spanEdit->setValueText(frequencyText(freq->measureSpan(scanMeasureState)));
    ui->freqRefBox->setCurrentIndex(freq->reference().isInt() ? 1 : 0);
    ui->offsetLineEdit->setValueText(frequencyText(freq->offset()));
    if (mode->hasTestStandard()) {
        // Removes ".prj" wherever it occurs in the name, matching lower case only: "a.prj" shows
        // as "a".
        const QString name = mode->testStandardName().remove(QStringLiteral(".prj"));
        ui->cisprBtn->setText(name);
        ui->cisprBtn->setToolTip(name);
    }
}

void EMISettingsForm::showAmpt()
{
    if (!mode)
        return;
    const Ampt *ampt = mode->ampt();
    // Read once, so that the number and the unit box beside it describe the same unit.
    const int unit = ampt->unitIndex();
    ui->refLineEdit->setValueText(numberPart(ampt->refLevelWithOffset().toString(unit)));
    // For an index outside 0 to 6 the box keeps its present item instead of losing its selection.
    if (unit >= 0 && unit <= lastAmplitudeUnitKey)
        ui->refBox->setCurrentIndex(unit);
    ui->divLineEdit->setValueText(numberPart(ampt->scaleDiv().toString()));
    ui->attenLineEdit->setValueText(numberPart(ampt->attenuation().toString()));
    ui->amptOffsetLineEdit->setValueText(numberPart(ampt->refOffset().toString()));
    ui->amptScaleBox->setCurrentIndex(ampt->scaleType().isLin() ? 1 : 0);
    ui->preampBox->setCurrentIndex(ampt->preamp().isOn() ? 1 : 0);
    ui->autoAttenCheck->setChecked(ampt->attenuationAuto().isAuto());
}

void EMISettingsForm::showBw()
{
    if (!mode)
        return;
    // Also runs on the measurement's signal, so the selector is refilled before the bandwidths of
    // the segment are shown.
    fillSegmentSelector(ui->bwSelectBandBox);
    ui->bwSweepRbwEdit->setValueText(frequencyText(mode->emiBw()->scanRbw()));
    ui->bwMeterRbwEdit->setValueText(frequencyText(mode->emiBw()->meterRbw()));
}

void EMISettingsForm::showSweep()
{
    if (!mode)
        return;
    const EMISweep *sweep = mode->emiSweep();
    // Decides both the item of the mode box and whether the count can be edited.
    const bool single = sweep->scanMode().isSingle();
    fillSegmentSelector(ui->sweepSelectBandBox);
    ui->sweepModeBox->setCurrentIndex(single ? 1 : 0);
    ui->sweepCountEdit->setValueText(QString::number(sweep->singleCount()));
    // One decimal is kept even for whole steps: 1 shows as "1.0".
    ui->sweepRbwStepEdit->setValueText(QString::number(sweep->rbwStep(), 'f', 1));
    ui->sweepDwellTimeEdit->setValueText(sweep->scanDwellTime().toString(emiTimeTextDecimals));
    // In a continuous scan the count stays visible but cannot be changed.
    ui->sweepCountEdit->setEnabled(single);
}

void EMISettingsForm::showMeter()
{
    if (!mode)
        return;
    ui->meterDwellTimeEdit->setValueText(
        mode->emiSweep()->meterDwellTime().toString(emiTimeTextDecimals));
}

void EMISettingsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Restores the designer texts in the new language; the headers follow separately, and the
        // widths are fitted only after both.
        ui->retranslateUi(this);
        retranslateHeaders();
        // Longer labels push the editors right: the panel widens with them.
        fitWidthToValues();
    }
    // The base class gets every change event, including the language change handled above.
    QWidget::changeEvent(event);
}
