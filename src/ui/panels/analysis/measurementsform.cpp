/*
 * Connects the measurement panel's widgets to the analysis mode and to the measurement hub, in
 * both directions. The bind methods send what the user enters to slots of the mode, the hub or one
 * of the hub's sub-measurements, and the show methods read the resulting state back into the
 * widgets when those objects signal a change. So a widget's value is not kept as state here: the
 * models own it, and only a few display details, such as the last trace colour and the auto-close
 * flag, are remembered. Either model may be null, in which case its part stays unconnected and its
 * show methods return early. The section headers must be created and registered before the menus,
 * which act on them as a group.
 */
#include "ui/panels/analysis/measurementsform.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "analysis/window/windowmeas.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/measurementsicons.h"
#include "ui/panels/analysis/pagelevelunit.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/button.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"

#include "ui_measurementsform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace {

// Marks the auto-close entry of the manage menu as switched on; setAutoClose() replaces it with an
// empty icon when the option is off.
const QString autoCloseIcon = QStringLiteral(":/dark/image/dark/right.png");

// Six significant digits, the shorter of fixed and scientific notation.
QString shortNumber(double value)
{
    // For example, 99.5 gives "99.5", while 1234567 has more than six digits before the point and
    // gives "1.23457e+06".
    return QString::number(value, 'g', 6);
}

} // namespace

// The order matters: setupUi() creates the widgets that everything after it uses, and
// createHeaders() registers the sections that createMenus() later walks through to apply the
// stored auto-close option. The mode and the measure are tested separately, so a panel with only
// one of them still works for that half. No show method is called here, so the fields take the
// models' values when the first signals arrive.
MeasurementsForm::MeasurementsForm(QWidget *parent)
    : QWidget(parent), mode(DisplayHub::analyseMode()), measure(DisplayHub::measure()),
      ui(new Ui::MeasurementsForm)
{
    ensureMeasurementsIcons();
    ui->setupUi(this);
    createHeaders();
    connectRefresh();
    if (mode) {
        bindTrace();
        bindMarker();
        bindPeakList();
    }
    if (measure) {
        bindChannelAndObw();
        bindMath();
        bindWindow();
        bindOptions();
    }
    setUnitLists();
    createMenus();
    inputWidgetList = {ui->mToStepBtn,  ui->mToCenterBtn, ui->mToCenterDeltaBtn,
                       ui->mToSpanDeltaBtn, ui->mToStartBtn,  ui->mToStopBtn};
}

// Deleting ui frees only the structure of pointers. The widgets themselves are children of this
// form and are destroyed later, in the base class destructor, when this class's own members are
// already gone. The editors are therefore disconnected first, so that nothing they emit on the way
// out is still acted upon.
MeasurementsForm::~MeasurementsForm()
{
    disconnectPanelEditors(this);
    delete ui;
}

// Builds one header button for each collapsible section and puts it into the layout reserved for
// it in the form. All eight pointers have to be set before retranslateHeaders() and headers() run,
// because both use every one of them without a null check.
void MeasurementsForm::createHeaders()
{
    // The text starts empty because retranslateHeaders() sets it, both below and after a language
    // change, so the titles are kept in one place.
    const auto header = [this](QWidget *content) { return new Button(this, content, QString(), 0); };
    traceHeader = header(ui->traceWidget);
    markerHeader = header(ui->markersWidget);
    obwHeader = header(ui->occupiedBandwidthWidget);
    traceMathHeader = header(ui->traceMathWidget);
    peakListHeader = header(ui->peakWidget);
    channelPowerHeader = header(ui->channelWidget);
    otherMeasHeader = header(ui->optionMeasWidget);
    windowMeasHeader = header(ui->windowMeasWidget);
    retranslateHeaders();
    // Registration puts the headers into the list that Button shares, through which the manage
    // menu and setAutoClose() reach them. A header left out here would ignore fold all, unfold all
    // and auto-close.
    for (Button *button : headers())
        Button::appendHeader(button);
    // The arrow shows an open section; trace and marker stay open.
    traceHeader->setExpanded(true);
    markerHeader->setExpanded(true);
    for (Button *button : {peakListHeader, channelPowerHeader, obwHeader, traceMathHeader,
                           windowMeasHeader, otherMeasHeader})
        button->expand(false);
    // The place of a section on the page comes from these layouts and not from the order in
    // headers(), so the two can differ: the peak list is third here but fifth there.
    ui->horizontalLayout_15->addWidget(traceHeader);
    ui->horizontalLayout_16->addWidget(markerHeader);
    ui->horizontalLayout_24->addWidget(peakListHeader);
    ui->horizontalLayout_26->addWidget(channelPowerHeader);
    ui->horizontalLayout_18->addWidget(obwHeader);
    ui->horizontalLayout_19->addWidget(traceMathHeader);
    ui->horizontalLayout_20->addWidget(windowMeasHeader);
    ui->horizontalLayout_29->addWidget(otherMeasHeader);
}

// In the order they were made, which the manage menu's actions follow.
QVector<Button *> MeasurementsForm::headers() const
{
    // Valid only after createHeaders() has assigned all eight members. A new section must be added
    // here too, or it will not be registered.
    return {traceHeader,    markerHeader,       obwHeader,       traceMathHeader,
            peakListHeader, channelPowerHeader, otherMeasHeader, windowMeasHeader};
}

// The headers are created in code, so the generated retranslateUi() does not know them.
// changeEvent() calls this after a language change for that reason.
void MeasurementsForm::retranslateHeaders()
{
    traceHeader->setText(tr("迹线"));
    markerHeader->setText(tr("频标"));
    obwHeader->setText(tr("占用带宽"));
    traceMathHeader->setText(tr("迹线运算"));
    peakListHeader->setText(tr("峰值列表"));
    channelPowerHeader->setText(tr("信道功率"));
    otherMeasHeader->setText(tr("其他测量"));
    windowMeasHeader->setText(tr("窗口测量"));
}

// The traces and markers are those the mode has now: it builds them all with itself.
void MeasurementsForm::connectRefresh()
{
    // Every connection has this form as its receiver, so Qt removes it when the form is destroyed,
    // and the models need no knowledge of the panel.
    if (mode) {
        connect(mode, &SpectrumBase::showSignal, this, &MeasurementsForm::showTrace);
        connect(mode, &SpectrumBase::showSignal, this, &MeasurementsForm::showPeakList);
        // A colour chosen in the dialog shows before the next sweep.
        connect(mode, &ModeBase::traceColorChanged, this, &MeasurementsForm::showTrace);
        // This loop runs once, so a trace added to the mode later would not refresh the panel
        // through its own signals. The same holds for the markers below.
        for (Trace *trace : mode->traces()) {
            connect(trace, &BaseTrace::showTrace, this, &MeasurementsForm::showTrace);
            connect(trace, &Trace::showPeakList, this, &MeasurementsForm::showPeakList);
        }
        for (Marker *marker : mode->markers())
            connect(marker, &Marker::showMarker, this, &MeasurementsForm::showMarker);
    }
    if (measure) {
        connect(measure, &Measure::showChannelSignal, this, &MeasurementsForm::showChannel);
        connect(measure, &Measure::showChannelMeasValueSignal, this,
                &MeasurementsForm::showChannelPower);
        connect(measure, &Measure::showObwSignal, this, &MeasurementsForm::showObw);
        // Three sources lead to showOptMeasure(), because the four switches it shows are held by
        // different objects. The 3D spectrum has no connection of its own, so its check box is
        // brought up to date when one of these three signals fires.
        connect(measure, &SpectrumBase::showSignal, this, &MeasurementsForm::showOptMeasure);
        connect(measure->windowMeas(), &SpectrumBase::showSignal, this,
                &MeasurementsForm::showWindowMeasure);
        connect(measure->intermodDistortion(), &IntermodDistortion::showToiMeasOptSignal, this,
                &MeasurementsForm::showOptMeasure);
        connect(measure->limitMeas(), &SpectrumBase::showSignal, this,
                &MeasurementsForm::showOptMeasure);
        connect(measure->traceMath(), &SpectrumBase::showSignal, this, &MeasurementsForm::showMath);
    }
}

// Both local pointers refer to the same mode object. The base pointer goes with slots named
// through ModeBase and the other with those named through AnalyseMode, so that the object and the
// member pointer agree in type.
void MeasurementsForm::bindTrace()
{
    ModeBase *base = mode;
    AnalyseMode *m = mode;
    bindEditor(ui->tAvgEdit, base, &ModeBase::traceAvgSizeInputSlot,
               &ModeBase::traceAvgSizeStepSlot, &ModeBase::traceAvgSizeWheelSlot);
    bindSelector(ui->tBox, m, &AnalyseMode::traceSelectTraceSlot);
    bindSelector(ui->tTypeBox, base, &ModeBase::traceStateSwitchSlot);
    bindSelector(ui->tDetector, base, &ModeBase::traceDetectSwitchSlot);
    bindAction(ui->tColorBtn, base, &ModeBase::traceColorSlot);
    bindSelector(ui->tCopyBox, m, &AnalyseMode::traceCopyToSlot);
    bindSelector(ui->tSwapBox, m, &AnalyseMode::traceExchangeWithSlot);
    bindAction(ui->tResetBtn, m, &AnalyseMode::traceResetSlot);
    bindAction(ui->tSaveBtn, m, &AnalyseMode::traceSaveDataSlot);
}

// Covers the marker's position, its type, its functions, the peak search and the buttons that copy
// the marker's value to another setting. The results come back through showMarker(), which also
// decides which of these widgets can be used for the current marker type.
void MeasurementsForm::bindMarker()
{
    ModeBase *base = mode;
    AnalyseMode *m = mode;
    using BaseInput = void (ModeBase::*)(QString, signed char);
    using Input = void (AnalyseMode::*)(QString, signed char);
    // The conversions to BaseInput and Input name the exact signature wanted, text plus a signed
    // char, so that this form of the slot is the one taken.
    bindEditor(ui->mSetFreqEdit, base, BaseInput(&ModeBase::markerInputSlot),
               &ModeBase::markerStepSlot, &ModeBase::markerWheelSlot);
    bindEditor(ui->mSetDeltaFreqEdit, m, Input(&AnalyseMode::markerDeltaInputSlot),
               &AnalyseMode::markerDeltaStepSlot, &AnalyseMode::markerDeltaWheelSlot);
    // The keypad sets the current marker's excursion; Return sets the
    // current trace's and sends it.
    connect(ui->mExcursionEdit, &LineEdit::input, base, BaseInput(&ModeBase::peakNdbInputSlot));
    connect(ui->mExcursionEdit, &LineEdit::step, base, &ModeBase::peakNdbStepSlot);
    connect(ui->mExcursionEdit, &LineEdit::wheel, base, &ModeBase::peakNdbWheelSlot);
    // The keypad sets the N dB value; Return also sends it.
    connect(ui->mNdBValueLineEdit, &LineEdit::input, m, Input(&AnalyseMode::NdbInputSlot));
    connect(ui->mNdBValueLineEdit, &LineEdit::step, m, &AnalyseMode::NdbStepSlot);
    connect(ui->mNdBValueLineEdit, &LineEdit::wheel, m, &AnalyseMode::NdbWheelSlot);

    bindSelector(ui->mBox, base, &ModeBase::markerSelectSlot);
    bindSelector(ui->mTypeBox, base, &ModeBase::markerStateSlot);
    bindSelector(ui->mPlaceBox, m, &AnalyseMode::markerPlaceTraceSlot);
    bindCheck(ui->mPeakSearchCheck, base, &ModeBase::markerContinuePeakSlot);
    bindCheck(ui->mNdbCheck, m, &AnalyseMode::markerFctnNdbSwitchSlot);
    bindCheck(ui->mNoiseCheck, m, &AnalyseMode::markerFctnNoiseSwitchSlot);
    bindCheck(ui->mUpdateCheck, base, &ModeBase::markerUpdateSwitchSlot);
    bindAction(ui->mToSpanDeltaBtn, m, &AnalyseMode::markerToSpanDeltaSlot);
    bindAction(ui->mToCenterDeltaBtn, m, &AnalyseMode::markerToCenterDeltaSlot);
    bindAction(ui->mToStepBtn, m, &AnalyseMode::markerToStepSlot);
    bindAction(ui->mToCenterBtn, base, &ModeBase::markerToCenterSlot);
    bindAction(ui->mToRefBtn, m, &AnalyseMode::markerToRefSlot);
    bindAction(ui->mToStartBtn, m, &AnalyseMode::markerToStartSlot);
    bindAction(ui->mToStopBtn, m, &AnalyseMode::markerToStopSlot);
    bindAction(ui->mPeakLeftBtn, base, &ModeBase::markerPeakLeft);
    bindAction(ui->mPeakRightBtn, base, &ModeBase::markerPeakRight);
    bindAction(ui->mMinPeakBtn, m, &AnalyseMode::markerPeakMin);
    bindAction(ui->mMaxPeakBtn, m, &AnalyseMode::markerPeakMax);
    bindAction(ui->mNextPeakBtn, base, &ModeBase::markerPeakNext);
    bindAction(ui->mPeakPeakBtn, base, &ModeBase::markerPeakPeak);

    // Return goes to a different slot than the keypad's input signal does, so one editor can reach
    // two slots. Keep both connections: the one above only covers the keypad.
    connect(ui->mExcursionEdit, &LineEdit::returnPressed, base,
            &ModeBase::markerTracePeakNdbSlot);
    connect(ui->mNdBValueLineEdit, &LineEdit::returnPressed, m,
            &AnalyseMode::markerFctnNdbInputSlot);
}

// The counterpart of showPeakList(). Despite its name, pTargetTraceCheck is a selection box
// holding the trace to search, and is bound and shown as one.
void MeasurementsForm::bindPeakList()
{
    AnalyseMode *m = mode;
    using Input = void (AnalyseMode::*)(QString, signed char);
    bindEditor(ui->pExcursEdit, m, Input(&AnalyseMode::peakListNdbInputSlot),
               &AnalyseMode::peakListNdbStepSlot, &AnalyseMode::peakListNdbWheelSlot);
    bindEditor(ui->pMaxEdit, m, Input(&AnalyseMode::peakListSizeInputSlot),
               &AnalyseMode::peakListSizeStepSlot, &AnalyseMode::peakListSizeWheelSlot);
    bindCheck(ui->pEnableCheck, m, &AnalyseMode::peakListSwitchSlot);
    bindSelector(ui->pTargetTraceCheck, m, &AnalyseMode::peakListSelectTraceSlot);
    bindSelector(ui->pSearchModeBox, m, &AnalyseMode::peakListSearchModeSlot);
    bindSelector(ui->pSortOrderBox, m, &AnalyseMode::peakLIstSortOrderSlot);
}

// Channel power and occupied bandwidth are both handled by the measure object itself, so they
// share one method, unlike trace math and the window measurement, whose slots belong to their own
// objects.
void MeasurementsForm::bindChannelAndObw()
{
    Measure *hub = measure;
    bindEditor(ui->cWidthEdit, hub, &Measure::channelBwInputSlot, &Measure::channelBwStepSlot,
               &Measure::channelBwWheelSlot);
    bindCheck(ui->cEnableCheck, hub, &Measure::channelPowerSwitchSlot);
    bindSelector(ui->cTargetBox, hub, &Measure::channelPowerSelectTraceSlot);
    bindAction(ui->cStartLoggingBtn, hub, &Measure::channelPowerRecordSlot);
    bindAction(ui->cChangeDirectoryBtn, hub, &Measure::channelPowerDirectorySlot);

    bindEditor(ui->bwPowerEdit, hub, &Measure::percentInputSlot, &Measure::percentStepSlot,
               &Measure::percentWheelSlot);
    bindCheck(ui->bwEnableCheck, hub, &Measure::obwSwitchSlot);
    bindSelector(ui->bwTargetBox, hub, &Measure::obwSelectTraceSlot);
}

void MeasurementsForm::bindMath()
{
    // Fetched once, so the widgets stay bound to this one object for as long as the form lives,
    // while showMath() asks the measure for it again on each refresh.
    TraceMathMeas *math = measure->traceMath();
    bindEditor(ui->tmOffsetEdit, math, &TraceMathMeas::offsetInputSlot,
               &TraceMathMeas::offsetStepSlot, &TraceMathMeas::offsetWheelSlot);
    bindCheck(ui->tmEnabledCheck, math, &TraceMathMeas::mathSwitchSlot);
    bindSelector(ui->tmOp1Box, math, &TraceMathMeas::op1SelectSlot);
    bindSelector(ui->tmOp2Box, math, &TraceMathMeas::op2SelectSlot);
    bindSelector(ui->tmResultBox, math, &TraceMathMeas::resultSelectSlot);
    bindSelector(ui->tmOperationBox, math, &TraceMathMeas::operationSelectSlot);
}

// Each of the two limits has a value editor and a unit box. The box's row is the unit's number, as
// showWindowMeasure() sets it straight from limitUpUnit() and limitLowUnit(), so the rows must
// keep the order of those numbers.
void MeasurementsForm::bindWindow()
{
    WindowMeas *window = measure->windowMeas();
    bindEditor(ui->winStartFreqEdit, window, &WindowMeas::freqStartInputSlot,
               &WindowMeas::freqStartStepSlot, &WindowMeas::freqStartWheelSlot);
    bindEditor(ui->winStopFreqEdit, window, &WindowMeas::freqStopInputSlot,
               &WindowMeas::freqStopStepSlot, &WindowMeas::freqStopWheelSlot);
    bindEditor(ui->winLimitUpEdit, window, &WindowMeas::limitUpInputSlot,
               &WindowMeas::limitUpStepSlot, &WindowMeas::limitUpWheelSlot);
    bindEditor(ui->winLimitDownEdit, window, &WindowMeas::limitLowInputSlot,
               &WindowMeas::limitLowStepSlot, &WindowMeas::limitLowWheelSlot);
    bindSelector(ui->winLimitUpUnitBox, window, &WindowMeas::limitUpUnitSlot);
    bindSelector(ui->winLimitDownUnitBox, window, &WindowMeas::limitLowUnitSlot);
    bindCheck(ui->winMeasCheck, window, &WindowMeas::winMeasSwitchSlot);
    bindCheck(ui->winLimitCheck, window, &WindowMeas::limitLineSwitchSlot);
    bindCheck(ui->winFreqCheck, window, &WindowMeas::freqLineSwitchSlot);
    bindCheck(ui->winSweepCheck, window, &WindowMeas::winSweepSwitchSlot);
}

// The switches all go to the measure object, although showOptMeasure() reads three of the four
// states back from the objects that hold them.
void MeasurementsForm::bindOptions()
{
    Measure *hub = measure;
    bindCheck(ui->opSpec2DCheck, hub, &Measure::timeSpectrumSwitchSlot);
    bindCheck(ui->opSpec3DCheck, hub, &Measure::threeSpectrumSwitchSlot);
    bindCheck(ui->opLimitMeasCheck, hub, &Measure::limitMeasSwitchSlot);
    bindCheck(ui->opIntermodDistortionCheck, hub, &Measure::toiMeasSwitchSlot);
}

// Only editors that take a frequency get this unit list. It depends on neither model, so it is
// also set on a panel without them.
void MeasurementsForm::setUnitLists()
{
    for (LineEdit *editor : {ui->mSetFreqEdit, ui->mSetDeltaFreqEdit, ui->cWidthEdit,
                             ui->winStartFreqEdit, ui->winStopFreqEdit})
        editor->setUnits(KeypadUnits::frequency());
}

// Builds the reset menu and the manage menu. Actions are created without text and stored under a
// key, by which the retranslate methods find them again to name them. The reset actions exist even
// without a mode or a measure, and then simply do nothing when chosen.
void MeasurementsForm::createMenus()
{
    ui->resetToolButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->resetToolButton->setPopupMode(QToolButton::InstantPopup);
    ui->resetToolButton->setAutoRaise(true);
    resetMenuWidget = new QMenu(ui->resetToolButton);
    // The key must match the one used in retranslateResetMenu() exactly, since a lookup with an
    // unknown key gives a null action that is then dereferenced.
    const auto addReset = [this](const char *key) {
        auto *action = new QAction(this);
        resetActions.insert(QLatin1String(key), action);
        resetMenuWidget->addAction(action);
        return action;
    };
    QAction *all = addReset("resetAll");
    QAction *traces = addReset("resetTrace");
    QAction *markers = addReset("resetMarker");
    QAction *peaks = addReset("resetPeak");
    QAction *channel = addReset("resetChannel");
    QAction *obw = addReset("resetObw");
    QAction *math = addReset("resetMath");
    QAction *window = addReset("resetWinMeas");
    QAction *others = addReset("resetOptMeas");
    if (mode) {
        AnalyseMode *m = mode;
        connect(all, &QAction::triggered, m, &AnalyseMode::presetAllSlot);
        connect(traces, &QAction::triggered, m, &AnalyseMode::presetTracesSlot);
        connect(markers, &QAction::triggered, m, &AnalyseMode::presetMarkersSlot);
        // The object the lambda captures is also the connection's context, so Qt drops the
        // connection when that object is destroyed and the lambda cannot run on a dangling
        // pointer. The lambdas for the measure and its parts below follow the same rule.
        connect(peaks, &QAction::triggered, m, [m] { m->resetPeakLists(); });
    }
    if (measure) {
        Measure *hub = measure;
        connect(channel, &QAction::triggered, hub, [hub] { hub->presetChannelPower(); });
        connect(obw, &QAction::triggered, hub, [hub] { hub->presetObw(); });
        TraceMathMeas *traceMath = hub->traceMath();
        connect(math, &QAction::triggered, traceMath, [traceMath] { traceMath->preset(); });
        WindowMeas *windowMeas = hub->windowMeas();
        connect(window, &QAction::triggered, windowMeas, [windowMeas] { windowMeas->preset(); });
        connect(others, &QAction::triggered, hub, [hub] { hub->preset(); });
    }
    ui->resetToolButton->setMenu(resetMenuWidget);

    ui->unfoldFewerButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->unfoldFewerButton->setPopupMode(QToolButton::InstantPopup);
    ui->unfoldFewerButton->setAutoRaise(true);
    manageMenuWidget = new QMenu(ui->unfoldFewerButton);
    // The handler's context is the action itself, which is a child of this form. A handler that
    // captures this, as the auto-close one does, therefore cannot outlive the form's children.
    const auto addManage = [this](const char *key, std::function<void()> handler) {
        auto *action = new QAction(this);
        manageActions.insert(QLatin1String(key), action);
        connect(action, &QAction::triggered, action, handler);
        manageMenuWidget->addAction(action);
    };
    // Both fold actions walk Button's shared list and not headers(), so they reach whatever has
    // been registered there.
    addManage("managePackUp", [] {
        for (Button *header : Button::headerList())
            header->expand(false);
    });
    addManage("manageUnfold", [] {
        for (Button *header : Button::headerList())
            header->setExpanded(true);
    });
    addManage("AutoClose", [this] { setAutoClose(!autoClose); });
    ui->unfoldFewerButton->setMenu(manageMenuWidget);

    // setAutoClose() stores the option as "1" or "0", which toBool() turns back into true or
    // false.
    autoClose = SettingsStore::read(QLatin1String(SettingKeys::MeasurementsFormGroup),
                                    QLatin1String(SettingKeys::AutoCloseKey))
                    .toBool();
    // Applies the stored value to the headers and the menu icon, and writes the same value back.
    // It needs the registered headers and the AutoClose action, so it has to stay after both.
    setAutoClose(autoClose);
    retranslateResetMenu();
    retranslateManageMenu();
}

// From the next opening on: sections open now stay open.
void MeasurementsForm::setAutoClose(bool on)
{
    // The member is what the menu action negates on the next click, so it has to change together
    // with the headers, the icon and the stored setting. For example, with the option on, a click
    // passes false, which clears the icon and stores "0".
    autoClose = on;
    for (Button *header : Button::headerList())
        header->setAutoClose(on);
    manageActions.value(QStringLiteral("AutoClose"))
        ->setIcon(on ? QIcon(autoCloseIcon) : QIcon());
    SettingsStore::write(QLatin1String(SettingKeys::MeasurementsFormGroup),
                         QLatin1String(SettingKeys::AutoCloseKey),
                         QString::number(on ? 1 : 0));
}

// Called once when the menus are built and again on each language change. Every key here must have
// been added in createMenus().
void MeasurementsForm::retranslateResetMenu()
{
    resetActions.value(QStringLiteral("resetAll"))->setText(tr("复位全部"));
    resetActions.value(QStringLiteral("resetTrace"))->setText(tr("复位迹线"));
    resetActions.value(QStringLiteral("resetMarker"))->setText(tr("复位频标"));
    resetActions.value(QStringLiteral("resetPeak"))->setText(tr("复位峰值"));
    resetActions.value(QStringLiteral("resetChannel"))->setText(tr("复位信道功率"));
    resetActions.value(QStringLiteral("resetObw"))->setText(tr("复位占用带宽"));
    resetActions.value(QStringLiteral("resetMath"))->setText(tr("复位迹线运算"));
    resetActions.value(QStringLiteral("resetWinMeas"))->setText(tr("复位窗口测量"));
    resetActions.value(QStringLiteral("resetOptMeas"))->setText(tr("复位其他测量"));
}

// Follows the same key rule as the reset menu, with the keys passed to addManage().
void MeasurementsForm::retranslateManageMenu()
{
    manageActions.value(QStringLiteral("managePackUp"))->setText(tr("全部收起"));
    manageActions.value(QStringLiteral("manageUnfold"))->setText(tr("全部展开"));
    manageActions.value(QStringLiteral("AutoClose"))->setText(tr("自动关闭"));
}

// Opens the manage menu at the pointer, so it can be reached without its tool button. popup()
// expects screen coordinates, hence globalPos(), and returns at once instead of waiting for a
// choice. The base handler is not called, so a press that reaches this form stays accepted and is
// not passed on to the parent widget.
void MeasurementsForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return;
    manageMenuWidget->popup(event->globalPos());
}

// retranslateUi() renews only the texts from the form file, so headers and menu actions are
// renamed separately. The event goes on to the base class in every case.
void MeasurementsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateHeaders();
        retranslateResetMenu();
        retranslateManageMenu();
    } else if (event->type() == QEvent::StyleChange) {
        // The trace's colour is the new style's trace colour.
        showTrace();
    }
    QWidget::changeEvent(event);
}

// Switches the controls as a group and remembers the choice. showMarker() runs on each marker
// update and sets the enabled state of five of these buttons anew, so without the remembered flag
// the next update would enable them again.
void MeasurementsForm::setMarkerControlsEnabled(bool on)
{
    markerControlsOn = on;
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->tTypeBox, ui->tAvgEdit, ui->tCopyBox, ui->tSwapBox, ui->mToStepBtn,
             ui->mToCenterBtn, ui->mToCenterDeltaBtn, ui->mToSpanDeltaBtn, ui->mToStartBtn,
             ui->mToStopBtn, ui->mToRefBtn})
        control->setEnabled(on);
}

// Shows the mode's current trace. Traces are numbered from 1 and box rows from 0, so trace 3
// selects row 2. The state and detector numbers are used as rows directly, which means the entries
// of those boxes must keep the order of the numbers.
void MeasurementsForm::showTrace()
{
    if (!mode)
        return;
    const Trace *trace = mode->currentTrace();
    if (!trace)
        return;
    ui->tBox->setCurrentIndex(trace->index() - 1);
    ui->tTypeBox->setCurrentIndex(trace->state().toInt());
    ui->tDetector->setCurrentIndex(trace->detector().toInt());
    ui->tAvgEdit->setValueText(QString::number(trace->avgSize()));
    const QColor colour = trace->color();
    // This method runs on every refresh, and setting a style sheet makes Qt restyle the button, so
    // that is done only when the colour has changed. Red 255, green 128 and blue 0 give
    // "background-color:rgb(255,128,0);".
    if (colour != shownTraceColor) {
        shownTraceColor = colour;
        ui->tColorBtn->setStyleSheet(QStringLiteral("background-color:rgb(%1,%2,%3);")
                                         .arg(colour.red())
                                         .arg(colour.green())
                                         .arg(colour.blue()));
    }
}

// Shows the current marker and decides which marker controls are usable. The state number is also
// the row of the type box, while marker and trace numbers are reduced by one, so marker 1 on trace
// 2 selects rows 0 and 1.
void MeasurementsForm::showMarker()
{
    if (!mode)
        return;
    Marker *marker = mode->currentMarker();
    const QVector<QWidget *> markerTo = {ui->mToStepBtn, ui->mToCenterBtn, ui->mToStartBtn,
                                         ui->mToStopBtn, ui->mToRefBtn};
    // Without a current marker the position editors and the buttons that need a marker are
    // disabled. The values last shown stay in place, because the method returns before writing
    // any.
    if (!marker) {
        for (QWidget *control : {static_cast<QWidget *>(ui->mSetFreqEdit),
                                 static_cast<QWidget *>(ui->mSetDeltaFreqEdit),
                                 static_cast<QWidget *>(ui->mToSpanDeltaBtn),
                                 static_cast<QWidget *>(ui->mToCenterDeltaBtn)})
            control->setEnabled(false);
        for (QWidget *control : markerTo)
            control->setEnabled(false);
        return;
    }
    // Undoes the disabling above once there is a marker again, but only as far as
    // setMarkerControlsEnabled() permits.
    for (QWidget *control : markerTo)
        control->setEnabled(markerControlsOn);
    const int state = marker->state();
    ui->mBox->setCurrentIndex(marker->index() - 1);
    ui->mTypeBox->setCurrentIndex(state);
    ui->mPlaceBox->setCurrentIndex(marker->traceIndex() - 1);
    // The marker's position and its delta are formatted with the same flag, so the two fields
    // always agree on how the axis is read.
    const bool zeroSpan = mode->frequency()->isZeroSpan();
    ui->mSetFreqEdit->setValueText(positionText(marker->point()->frequency(), zeroSpan));
    ui->mSetDeltaFreqEdit->setValueText(
        positionText(marker->deltaValue().frequency(), zeroSpan));
    ui->mPeakSearchCheck->setChecked(marker->peakSearchState().isOn());
    ui->mExcursionEdit->setValueText(numberPart(marker->peakNdb().toString()));
    // The marker has one function number, 1 for N dB and 2 for noise, so at most one of these two
    // boxes is checked. Any other number clears both.
    ui->mNdbCheck->setChecked(marker->fctn() == 1);
    ui->mNoiseCheck->setChecked(marker->fctn() == 2);
    ui->mNdBValueLineEdit->setValueText(numberPart(marker->fctnNdb().decibelText(false)));
    ui->mUpdateCheck->setChecked(marker->isUpdate());
    const bool delta = state == Marker::DELTa;
    ui->mToSpanDeltaBtn->setEnabled(delta);
    ui->mToCenterDeltaBtn->setEnabled(delta);
    // A marker has a single state, so at most one of the two position editors is open for input:
    // the absolute one for a normal marker, the relative one for a delta marker. In other states
    // both are closed.
    ui->mSetFreqEdit->setEnabled(state == Marker::NORMal);
    ui->mSetDeltaFreqEdit->setEnabled(delta);
}

// Shows the peak list of the trace the mode has chosen for it, which need not be the current
// trace.
void MeasurementsForm::showPeakList()
{
    if (!mode)
        return;
    Trace *trace = mode->peakListTrace();
    if (!trace)
        return;
    const Marker *list = Marker::from(trace->peakMarker());
    // If the trace has a peak marker, its state tells whether the list is on. Otherwise the
    // trace's own flag is used.
    ui->pEnableCheck->setChecked(list ? list->state() == Marker::PeakList
                                      : trace->peakListEnabled().isOn());
    ui->pTargetTraceCheck->setCurrentIndex(trace->index() - 1);
    ui->pExcursEdit->setValueText(numberPart(trace->peakListNdb().toString()));
    const PlacedMarker *placed = trace->peakMarker();
    // Row 1 stands for the maximum search and is also chosen when there is no peak marker. The
    // sort box falls back the other way: without a marker it shows row 0, and row 1 only for
    // sorting by frequency.
    ui->pSearchModeBox->setCurrentIndex(!placed || placed->peakSearchMode().isMax() ? 1 : 0);
    ui->pSortOrderBox->setCurrentIndex(placed && placed->peakSortOrder().isFreq() ? 1 : 0);
    ui->pMaxEdit->setValueText(QString::number(trace->peakListSize()));
}

// Shows the channel power settings, but not the measured value, which showChannelPower() writes.
// It only resets the label to "--" when the measurement is off.
void MeasurementsForm::showChannel()
{
    if (!measure)
        return;
    const bool recording = measure->isChannelPowerRecording();
    const bool on = measure->channelPowerState().isOn();
    ui->cEnableCheck->setChecked(on);
    if (const Trace *trace = measure->channelPowerTrace())
        ui->cTargetBox->setCurrentIndex(trace->index() - 1);
    ui->cWidthEdit->setValueText(frequencyText(measure->channelBw()));
    ui->cStartLoggingBtn->setText(recording ? tr("停止记录") : tr("开始记录"));
    // While recording, the settings are locked, including the switch of the measurement itself.
    // The recording button depends only on the measurement being on, so it stays available to stop
    // the recording.
    for (QWidget *setting : std::initializer_list<QWidget *>{
             ui->cEnableCheck, ui->cChangeDirectoryBtn, ui->cTargetBox, ui->cWidthEdit})
        setting->setEnabled(!recording);
    ui->cStartLoggingBtn->setEnabled(on);
    if (!on)
        ui->cPowerLabel->setText(QStringLiteral("--"));
}

void MeasurementsForm::showChannelPower()
{
    if (!measure)
        return;
    // The state is tested here as well, so a value signalled after the measurement was switched
    // off shows as "--" and not as a stale level.
    if (!measure->channelPowerState().isOn()) {
        ui->cPowerLabel->setText(QStringLiteral("--"));
        return;
    }
    // In the unit the page shows its levels in.
    ui->cPowerLabel->setText(
        AmptVariant(measure->channelPower(), AmptVariant::Dbm).toString(pageLevelUnit()));
}

// The share of power is shown with its sign, so 99.5 becomes "99.5%". If no trace is assigned, the
// target box keeps its row.
void MeasurementsForm::showObw()
{
    if (!measure)
        return;
    ui->bwEnableCheck->setChecked(measure->obwState().isOn());
    if (const Trace *trace = measure->obwTrace())
        ui->bwTargetBox->setCurrentIndex(trace->index() - 1);
    ui->bwPowerEdit->setValueText(shortNumber(measure->obwPercent()) + QLatin1Char('%'));
}

// The operand, result and operation numbers are used as rows without subtracting one, unlike the
// trace numbers elsewhere in this form. The boxes must therefore list their entries in the order
// that the trace math object numbers them.
void MeasurementsForm::showMath()
{
    if (!measure)
        return;
    const TraceMathMeas *math = measure->traceMath();
    ui->tmEnabledCheck->setChecked(math->isMathOn());
    ui->tmOp1Box->setCurrentIndex(math->op1());
    ui->tmOp2Box->setCurrentIndex(math->op2());
    ui->tmResultBox->setCurrentIndex(math->result());
    ui->tmOperationBox->setCurrentIndex(math->operation());
    ui->tmOffsetEdit->setValueText(shortNumber(math->offset()));
    // The log offset has one operand.
    ui->tmOp2Box->setEnabled(math->operation() != TraceMathMeas::LogOffset);
}

// The limit, frequency and sweep switches can be used only while the window measurement is on.
// Their check marks still show the stored states when it is off, so the user sees what will apply
// once it is switched on.
void MeasurementsForm::showWindowMeasure()
{
    if (!measure)
        return;
    const WindowMeas *window = measure->windowMeas();
    const bool on = window->winMeasState().isOn();
    for (QCheckBox *check : {ui->winLimitCheck, ui->winFreqCheck, ui->winSweepCheck})
        check->setEnabled(on);
    ui->winMeasCheck->setChecked(on);
    ui->winLimitCheck->setChecked(window->limitLineState().isOn());
    ui->winFreqCheck->setChecked(window->freqLineState().isOn());
    ui->winSweepCheck->setChecked(window->winSweepState().isOn());
    ui->winStartFreqEdit->setValueText(frequencyText(window->freqStart()));
    ui->winStopFreqEdit->setValueText(frequencyText(window->freqStop()));
    // The same unit number formats the level and selects the row of the unit box, so the number
    // and the unit beside it always belong together. The upper and lower limits may have different
    // units.
    const int upUnit = window->limitUpUnit();
    const int lowUnit = window->limitLowUnit();
    ui->winLimitUpEdit->setValueText(levelText(window->limitUp(), upUnit));
    ui->winLimitUpUnitBox->setCurrentIndex(upUnit);
    ui->winLimitDownEdit->setValueText(levelText(window->limitLow(), lowUnit));
    ui->winLimitDownUnitBox->setCurrentIndex(lowUnit);
}

// Refreshes all four switches whichever source signalled, since the slot is not told what changed.
void MeasurementsForm::showOptMeasure()
{
    if (!measure)
        return;
    ui->opSpec2DCheck->setChecked(measure->timeSpectrumState().isOn());
    ui->opSpec3DCheck->setChecked(measure->threeDData()->state().isOn());
    ui->opLimitMeasCheck->setChecked(measure->limitMeas()->limitMeasState().isOn());
    ui->opIntermodDistortionCheck->setChecked(measure->intermodDistortion()->isToiOn());
}
