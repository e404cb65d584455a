#include "ui/panels/emi/emimeasurementsform.h"

#include "analysis/marker/marker.h"
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimode.h"
#include "emi/emiscanconfig.h"
#include "emi/emisearchconfig.h"
#include "emi/emisweep.h"
#include "emi/emitrace.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/emipanelbinding.h"
#include "ui/widgets/button.h"
#include "ui/widgets/editorbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include "ui_emimeasurementsform.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

EMIMeasurementsForm::EMIMeasurementsForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::EMIMeasurementsForm)
{
    ui->setupUi(this);
    ui->tTypeBox->setCurrentIndex(0);
    mode = DisplayHub::emiMode();
    measure = mode ? mode->emiMeasure() : nullptr;
    createHeaders();
    if (measure) {
        scanConfig = measure->scanConfig();
        searchConfig = measure->searchConfig();
        meterConfig = measure->meterConfig();
        sweep = mode->emiSweep();
        connectRefreshes();
        connectMeasureControls();
        connectTraceControls();
        connectMarkerControls();
        connectSearchControls();
        connectMeterControls();
    }
    setUnitLists();
    detectTypes = {DetectVariant::PositivePeak, DetectVariant::QuasiPeak,
                   DetectVariant::RmsAverage};
    fitWidthToValues();
}

// The scroll area scrolls only vertically: the dock is kept wide enough for
// every section, so no editor is cut at the window's edge, and the marker
// frequency shows every decimal.
void EMIMeasurementsForm::fitWidthToValues()
{
    fitSequenceList();
    ValueWidth::fitEditors({ui->mSetFreqEdit});
    ValueWidth::fitScrollArea(ui->scrollArea,
                              {ui->emiMeasureWidget, ui->traceWidget, ui->markersWidget,
                               ui->searchSettingWidget, ui->measureConfigWidget,
                               ui->meterConfigWidget, ui->widget});
}

// The sequences' names are long ("Scan & Search & Meas"): their list opens
// as wide as the longest, rather than as the box, and elides none.
void EMIMeasurementsForm::fitSequenceList()
{
    constexpr int itemPadding = 24;
    QAbstractItemView *list = ui->measSequenceBox->view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int row = 0; row < ui->measSequenceBox->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(ui->measSequenceBox->itemText(row)));
    list->setTextElideMode(Qt::ElideNone);
    list->setMinimumWidth(widest + itemPadding);
}

EMIMeasurementsForm::~EMIMeasurementsForm()
{
    disconnectPanelEditors(this);
    delete ui;
}

void EMIMeasurementsForm::createHeaders()
{
    const QPair<QLayout *, QWidget *> sections[] = {
        {ui->flowLayout, ui->emiMeasureWidget},
        {ui->traceLayout, ui->traceWidget},
        {ui->markerLayout, ui->markersWidget},
        {ui->searchSettingLayout, ui->searchSettingWidget},
        {ui->measureConfigLayout, ui->measureConfigWidget},
        {ui->meterConfigLayout, ui->meterConfigWidget}};
    for (int i = 0; i < 6; ++i) {
        headers[i] = new Button(this, sections[i].second, QString(), 0);
        sections[i].first->addWidget(headers[i]);
        // The arrow shows an open section: every section starts open.
        headers[i]->setExpanded(true);
    }
    retranslateHeaders();
}

void EMIMeasurementsForm::retranslateHeaders()
{
    const QString titles[] = {tr("流程"),     tr("迹线"),     tr("频标"),
                              tr("搜索设置"), tr("测量配置"), tr("计量配置")};
    for (int i = 0; i < 6; ++i)
        headers[i]->setText(titles[i]);
}

// The mode's traces and markers are those of this moment: the mode keeps
// them for the rest of the run.
void EMIMeasurementsForm::connectRefreshes()
{
    using Panel = EMIMeasurementsForm;
    connect(mode, &SpectrumBase::showSignal, this, &Panel::showTrace);
    connect(measure, &SpectrumBase::showSignal, this, &Panel::showMeasure);
    connect(measure, &SpectrumBase::showSignal, this, &Panel::showSearchSetting);
    for (BaseTrace *trace : mode->traces())
        connect(trace, &BaseTrace::showTrace, this, &Panel::showTrace);
    for (ModeMarker *placed : mode->markers()) {
        if (auto *marker = dynamic_cast<Marker *>(placed))
            connect(marker, &Marker::showMarker, this, &Panel::showMarker);
    }
    connect(scanConfig, &SpectrumBase::showSignal, this, &Panel::showSearchSetting);
    connect(searchConfig, &SpectrumBase::showSignal, this, &Panel::showMeasureConfig);
    connect(sweep, &Sweep::showSignal, this, &Panel::showMeterConfig);
    connect(meterConfig, &SpectrumBase::showSignal, this, &Panel::showMeterConfig);
}

void EMIMeasurementsForm::connectMeasureControls()
{
    bindChoice(ui->measSequenceBox, measure.data(), &EMIMeasure::sequenceInputSlot);
    bindClick(ui->measStartBtn, measure.data(), &EMIMeasure::startMeasureSlot);
}

void EMIMeasurementsForm::connectTraceControls()
{
    EMIMode *m = mode.data();
    bindChoice(ui->tBox, m, &EMIMode::traceSelectTraceSlot);
    bindChoice(ui->tTypeBox, m, &ModeBase::traceStateSwitchSlot);
    // The box lists the EMI detectors; the trace model counts trace detectors.
    connect(ui->tDetector, qOverload<int>(&QComboBox::activated), m, [this](int row) {
        if (row >= 0 && row < detectTypes.size())
            mode->traceDetectSwitchSlot(detectTypes.at(row));
    });
    bindEditor(ui->tAvgEdit, m, qOverload<QString>(&ModeBase::traceAvgSizeInputSlot),
               &ModeBase::traceAvgSizeStepSlot, &ModeBase::traceAvgSizeWheelSlot);
    bindClick(ui->tColorBtn, m, &ModeBase::traceColorSlot);
}

void EMIMeasurementsForm::connectMarkerControls()
{
    EMIMode *m = mode.data();
    bindChoice(ui->mBox, m, &ModeBase::markerSelectSlot);
    bindChoice(ui->mTypeBox, m, &ModeBase::markerStateSlot);
    bindChoice(ui->mPlaceBox, m, &EMIMode::markerPlaceTraceSlot);
    bindEditor(ui->mSetFreqEdit, m, qOverload<QString, signed char>(&ModeBase::markerInputSlot),
               &ModeBase::markerStepSlot, &ModeBase::markerWheelSlot);
    bindClick(ui->mPeakSearchCheck, m, &ModeBase::markerContinuePeakSlot);
    // Return sets the excursion of the current trace and sends it; the
    // keypad, its steps and the wheel set it without a command.
    connect(ui->mExcursionEdit, &LineEdit::input, m,
            qOverload<QString, signed char>(&ModeBase::peakNdbInputSlot));
    connect(ui->mExcursionEdit, &LineEdit::returnPressed, m, &ModeBase::markerTracePeakNdbSlot);
    connect(ui->mExcursionEdit, &LineEdit::step, m, &ModeBase::peakNdbStepSlot);
    connect(ui->mExcursionEdit, &LineEdit::wheel, m, &ModeBase::peakNdbWheelSlot);
    bindClick(ui->mUpdateCheck, m, &ModeBase::markerUpdateSwitchSlot);
    bindClick(ui->mToListBtn, m, &EMIMode::markerToPeakListSlot);
    bindClick(ui->mToMeterBtn, m, &EMIMode::markerToMeterSlot);
    bindClick(ui->mToMkrBtn, m, &EMIMode::meterToMarkerSlot);
    bindClick(ui->mToCenterBtn, m, &ModeBase::markerToCenterSlot);
    // Shown as "Peak": the receiver's marker goes to the highest emission.
    bindClick(ui->mPeakPeakBtn, m, &EMIMode::markerPeakMax);
    bindClick(ui->mNextPeakBtn, m, &ModeBase::markerPeakNext);
    bindClick(ui->mPeakLeftBtn, m, &ModeBase::markerPeakLeft);
    bindClick(ui->mPeakRightBtn, m, &ModeBase::markerPeakRight);
    bindClick(ui->mAllCloseBtn, m, &ModeBase::markerAllOffSlot);
}

void EMIMeasurementsForm::connectSearchControls()
{
    EMIScanConfig *scan = scanConfig;
    bindChoice(ui->srSelecetBandBox, scan, &EMIScanConfig::selectSectionSlot);
    // The threshold shows in the display unit: a bare number counts in it
    // too, typed or keyed in. The keypad offers no unit keys here and sends
    // the bare number, which the scan configuration alone would read as dBm.
    const auto threshold = [this, scan](const QString &text) {
        scan->peakThresholdInput(withDisplayUnit(text));
    };
    connect(ui->srPeakThresholdEdit, &LineEdit::input, scan, threshold);
    connect(ui->srPeakThresholdEdit, &LineEdit::returnPressed, scan, threshold);
    connect(ui->srPeakThresholdEdit, &LineEdit::step, scan, &EMIScanConfig::peakThresholdStep);
    connect(ui->srPeakThresholdEdit, &LineEdit::wheel, scan, &EMIScanConfig::peakThresholdWheel);
    bindEditor(ui->srPeakOffsetEdit, scan,
               qOverload<QString, signed char>(&EMIScanConfig::peakOffsetNdbInput),
               &EMIScanConfig::peakOffsetNdbStep, &EMIScanConfig::peakOffsetNdbWheel);
    bindEditor(ui->srPeakSizeEdit, scan,
               qOverload<QString, signed char>(&EMIScanConfig::peakNumberInput),
               &EMIScanConfig::peakNumberStep, &EMIScanConfig::peakNumberWheel);

    EMISearchConfig *search = searchConfig;
    bindChoice(ui->mscMeasureSignalBox, search, &EMISearchConfig::signalSelSlot);
    bindChoice(ui->mscDetectBox, search, &EMISearchConfig::detectSelSlot);
    bindClick(ui->mscDetectSwitchCheck, search, &EMISearchConfig::measDetectSwitchSlot);
    bindEditor(ui->mscDwellTimeEdit, search,
               qOverload<QString, signed char>(&EMISearchConfig::measDetectDwellTimeInput),
               &EMISearchConfig::measDetectDwellTimeStep,
               &EMISearchConfig::measDetectDwellTimeWheel);
}

void EMIMeasurementsForm::connectMeterControls()
{
    connect(ui->mcMeterModeBox, qOverload<int>(&QComboBox::activated), sweep,
            [this](int row) { sweep->meterSwitchSlot(row != 0); });
    bindEditor(ui->mcDwellTimeEdit, sweep,
               qOverload<QString, signed char>(&EMISweep::meterDTInputSlot),
               &EMISweep::meterDTStepSlot, &EMISweep::meterDTWheelSlot);

    EMIMeterConfig *meters = meterConfig;
    bindChoice(ui->mcSelectMeterBox, meters, &EMIMeterConfig::meterSelSlot);
    bindChoice(ui->mcMeterDetectBox, meters, &EMIMeterConfig::meterDetectorSelSlot);
    // As the threshold: a bare number counts in the display unit, typed or
    // keyed in.
    const auto limitInput = [this, meters](const QString &text) {
        meters->meterLimitValueInputSlot(text, displayUnit());
    };
    connect(ui->mcMeterLimitEdit, &LineEdit::input, meters, limitInput);
    connect(ui->mcMeterLimitEdit, &LineEdit::returnPressed, meters, limitInput);
    connect(ui->mcMeterLimitEdit, &LineEdit::step, meters,
            &EMIMeterConfig::meterLimitValueStepSlot);
    connect(ui->mcMeterLimitEdit, &LineEdit::wheel, meters,
            &EMIMeterConfig::meterLimitValueWheelSlot);
    bindClick(ui->mcMeterSwitchCheck, meters, &EMIMeterConfig::meterSwitchSlot);
    bindClick(ui->mcLimitSwitchCheck, meters, &EMIMeterConfig::meterLimitSwitchSlot);
    bindClick(ui->mcResetMaxHoldBtn, meters, &EMIMeterConfig::resetMaxHold);
    bindClick(ui->mcValueFromLimitBtn, measure.data(), &EMIMeasure::meterLimitToValueSlot);
    bindClick(ui->mcAllCloseBtn, meters, &EMIMeterConfig::closeAllMeter);
}

void EMIMeasurementsForm::setUnitLists()
{
    ui->mSetFreqEdit->setUnits(KeypadUnits::frequency());
    ui->mscDwellTimeEdit->setUnits(KeypadUnits::time());
    ui->mcDwellTimeEdit->setUnits(KeypadUnits::time());
}

// The scan table reads a bare number as dBm; the editor shows the display
// unit, so a bare number typed there is given that unit in writing.
QString EMIMeasurementsForm::withDisplayUnit(const QString &text) const
{
    bool number = false;
    text.trimmed().toDouble(&number);
    return number ? text.trimmed() + QLatin1Char(' ') + AmptVariant::unitName(displayUnit()) : text;
}

int EMIMeasurementsForm::displayUnit() const
{
    return mode ? mode->ampt()->unitIndex() : int(AmptVariant::Dbm);
}

void EMIMeasurementsForm::showMeasure()
{
    if (!measure)
        return;
    ui->measSequenceBox->setCurrentIndex(measure->measSequence().toInt());
    const bool running = !measure->isResume();
    ui->measStartBtn->setText(running ? tr("暂停") : tr("开始"));
    // The style sheets colour the button by its "running" property, each so
    // that it reads on that style's button; a change of the property takes
    // effect at the next polish.
    if (ui->measStartBtn->property("running") != QVariant(running)) {
        ui->measStartBtn->setProperty("running", running);
        ui->measStartBtn->style()->unpolish(ui->measStartBtn);
        ui->measStartBtn->style()->polish(ui->measStartBtn);
    }
}

// Runs with every data block of every trace: widget writes only.
void EMIMeasurementsForm::showTrace()
{
    const EMITrace *trace = mode ? mode->currentTrace() : nullptr;
    if (!trace)
        return;
    ui->tBox->setCurrentIndex(trace->index() - 1);
    ui->tTypeBox->setCurrentIndex(trace->state().toInt());
    ui->tDetector->setCurrentIndex(EMIDetectVariant::fromDetectVariant(trace->detector()));
    ui->tAvgEdit->setValueText(QString::number(trace->avgSize()));
    const QColor colour = trace->color();
    const QString style = QStringLiteral("background-color:rgb(%1,%2,%3);")
                              .arg(colour.red())
                              .arg(colour.green())
                              .arg(colour.blue());
    // Setting even the same style sheet re-polishes the button.
    if (ui->tColorBtn->styleSheet() != style)
        ui->tColorBtn->setStyleSheet(style);
}

// A marker in the peak-list state has no row in the type box.
void EMIMeasurementsForm::showMarker()
{
    const Marker *marker = mode ? mode->currentMarker() : nullptr;
    if (!marker)
        return;
    ui->mBox->setCurrentIndex(marker->index() - 1);
    ui->mTypeBox->setCurrentIndex(marker->state());
    ui->mPlaceBox->setCurrentIndex(marker->traceIndex() - 1);
    ui->mSetFreqEdit->setValueText(
        FreqVariant(marker->point()->frequency(), FreqVariant::Hz).toString(true, 0));
    ui->mPeakSearchCheck->setChecked(marker->peakSearchState().isOn());
    ui->mExcursionEdit->setValueText(numberPart(marker->peakNdb().toString()));
    ui->mUpdateCheck->setChecked(marker->isUpdate());
}

void EMIMeasurementsForm::showSearchSetting()
{
    if (!scanConfig)
        return;
    const int segment = scanConfig->currentSection();
    QStringList rows;
    for (int i = 1; i <= scanConfig->sectionCount(); ++i)
        rows << QString::number(i);
    ui->srSelecetBandBox->clear();
    ui->srSelecetBandBox->addItems(rows);
    ui->srSelecetBandBox->setCurrentIndex(segment);
    ui->srPeakThresholdEdit->setValueText(
        scanConfig->peakThreshold(segment).toString(displayUnit()));
    ui->srPeakOffsetEdit->setValueText(numberPart(scanConfig->peakOffsetNdb(segment).toString()));
    ui->srPeakSizeEdit->setValueText(QString::number(scanConfig->peakNumber(segment)));
}

void EMIMeasurementsForm::showMeasureConfig()
{
    if (!searchConfig)
        return;
    const int detector = searchConfig->currentDetect();
    ui->mscMeasureSignalBox->setCurrentIndex(searchConfig->measSignal().type());
    ui->mscDetectBox->setCurrentIndex(detector);
    ui->mscDetectSwitchCheck->setChecked(searchConfig->measDetectSwitch(detector).isOn());
    ui->mscDwellTimeEdit->setValueText(
        searchConfig->measDetectDwellTime(detector).toString(emiTimeTextDecimals));
}

void EMIMeasurementsForm::showMeterConfig()
{
    if (!meterConfig || !sweep)
        return;
    const int meter = meterConfig->currentIndex();
    ui->mcMeterModeBox->setCurrentIndex(sweep->meterMode().isSingle() ? 1 : 0);
    ui->mcDwellTimeEdit->setValueText(sweep->meterDwellTime().toString(emiTimeTextDecimals));
    ui->mcSelectMeterBox->setCurrentIndex(meter);
    ui->mcMeterDetectBox->setCurrentIndex(meterConfig->meterDetector(meter).toInt());
    ui->mcMeterLimitEdit->setValueText(meterConfig->meterLimitValue(meter).toString(displayUnit()));
    ui->mcMeterSwitchCheck->setChecked(meterConfig->meterSwitch(meter).isOn());
    ui->mcLimitSwitchCheck->setChecked(meterConfig->meterLimitSwitch(meter).isOn());
}

void EMIMeasurementsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateHeaders();
        // The form's texts put "开始" back on the start button: a running
        // measurement's button says what it does again at once.
        showMeasure();
        // Longer labels push the editors right: the panel widens with them.
        fitWidthToValues();
    } else if (event->type() == QEvent::StyleChange) {
        // The trace's colour is the new style's trace colour.
        showTrace();
    }
    QWidget::changeEvent(event);
}
