/*
 * Puts the settings of the current marker, the traces and the measurements on the pages of one
 * small frameless window and keeps them in step with the model. Data runs in a ring: a field's
 * signal goes to a slot of the mode or of the measurement suite, the model reports changes by
 * signals of its own, and a show method rereads the model and rewrites its page. The constructor
 * has to fetch both model pointers before it makes the connections, since the connect methods skip
 * whatever depends on a null pointer.
 */
#include "ui/display/popup/floatingstackedform.h"

#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "analysis/window/windowmeas.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui_floatingstackedform.h"

#include <QEvent>

#include <cmath>
#include <iterator>

namespace {
constexpr double formOpacity = 0.8;
// Marker::fctn() holds one value, so at most one of the two function boxes is ticked; a value
// other than these two clears both.
constexpr int markerFunctionNdb = 1;
constexpr int markerFunctionNoise = 2;
// A trace's peak marker can exist in another state; the peak list then counts as off, though its
// settings are still shown.
constexpr int peakListMarkerState = 3;

// The fixed heights of pages 0 to 6; page 7 keeps the form's height.
constexpr int pageHeights[] = {192, 120, 96, 72, 144, 192, 96};

// The value must be in hertz. Channel bandwidth and both window frequencies go through here, so
// they are written alike.
QString hertzText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

// A trace number (1-based) as the item of a "1" to "5" box; -1 leaves the
// box without a current item.
int itemOfNumber(int number, const QComboBox *box)
{
    // In a box of five items, number 1 gives item 0 and number 5 gives item 4; numbers 0 and 6
    // both give -1.
    const int item = number - 1;
    return item >= 0 && item < box->count() ? item : -1;
}

// For model values that already count from 0 and so need no shift: in a box of four items, 3 stays
// 3 and 4 becomes -1.
int itemOfIndex(int index, const QComboBox *box)
{
    return index >= 0 && index < box->count() ? index : -1;
}
} // namespace

FloatingStackedForm::FloatingStackedForm(QWidget *parent)
    : QWidget(parent), ui(new Ui_FloatingStackedForm)
{
    // Nothing here connects mPeakBox by hand: the generated setup connects slots by name, so
    // on_mPeakBox_activated depends on the names of both the slot and the box.
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowOpacity(formOpacity);
    // Made after setupUi, so a page that becomes current while the form is being built does not
    // fix the height.
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this,
            &FloatingStackedForm::onCurrentChangel);

    mode = DisplayHub::analyseMode();
    measure = DisplayHub::measure();
    connectRefreshSignals();
    connectMarkerPage();
    connectPeakListPage();
    connectChannelPowerPage();
    connectObwPage();
    connectTraceMathPage();
    connectWindowPage();
    connectOtherMeasurementsPage();
}

FloatingStackedForm::~FloatingStackedForm()
{
    // The generated object only holds pointers. The widgets themselves are children of the form
    // and are deleted by the QWidget destructor.
    delete ui;
}

void FloatingStackedForm::setCurrentPage(int index)
{
    // QStackedWidget ignores an index without a page and the index already shown. Neither emits
    // currentChanged, so the height stays as it is.
    ui->stackedWidget->setCurrentIndex(index);
}

int FloatingStackedForm::currentPage() const
{
    return ui->stackedWidget->currentIndex();
}

int FloatingStackedForm::pageHeight(int index)
{
    // The table has seven entries, so index 3 gives 72, while 7 and negative indexes give -1. A
    // page added before the last one needs its entry at the same position in the table.
    if (index < 0 || index >= int(std::size(pageHeights)))
        return -1;
    return pageHeights[index];
}

void FloatingStackedForm::onCurrentChangel(int index)
{
    const int height = pageHeight(index);
    // The stack reports -1 when it has no page left, and page 7 has no height of its own; in both
    // cases the height fixed earlier stays in force.
    if (height > 0)
        setFixedHeight(height);
}

void FloatingStackedForm::connectRefreshSignals()
{
    // Mode and measure are tested separately, so the marker and peak list pages are refreshed even
    // when there is no measurement suite.
    if (mode) {
        // Whichever trace signals, showPeakList asks the mode which trace the list belongs to, so
        // the sender does not matter. The list of traces is read once, here.
        for (Trace *trace : mode->traces())
            connect(trace, &Trace::showPeakList, this, &FloatingStackedForm::showPeakList);
        // Here too the sender is ignored: a change in a marker that is not current merely rewrites
        // the page with the current one.
        for (Marker *marker : mode->markers())
            connect(marker, &Marker::showMarker, this, &FloatingStackedForm::showMarker);
    }
    if (!measure)
        return;
    // Settings and readings arrive by different signals but share one slot, because
    // showChannelPower rewrites the fields, the reading and the locked state together.
    connect(measure, &Measure::showChannelSignal, this, &FloatingStackedForm::showChannelPower);
    connect(measure, &Measure::showChannelMeasValueSignal, this,
            &FloatingStackedForm::showChannelPower);
    connect(measure, &Measure::showObwSignal, this, &FloatingStackedForm::showObw);
    // The switches on the last page belong to several objects, so several signals lead to
    // showOptMeasure, which reads all four switches again each time.
    connect(measure, &Measure::showSignal, this, &FloatingStackedForm::showOptMeasure);
    connect(measure->windowMeas(), &SpectrumBase::showSignal, this,
            &FloatingStackedForm::showWindowMeasure);
    connect(measure->intermodDistortion(), &IntermodDistortion::showToiMeasOptSignal, this,
            &FloatingStackedForm::showOptMeasure);
    connect(measure->limitMeas(), &SpectrumBase::showSignal, this,
            &FloatingStackedForm::showOptMeasure);
    // Its switch is reported by showWidget alone.
    connect(measure->limitMeas(), &LimitMeas::showWidget, this,
            &FloatingStackedForm::showOptMeasure);
    connect(measure->traceMath(), &SpectrumBase::showSignal, this, &FloatingStackedForm::showMath);
}

void FloatingStackedForm::connectMarkerPage()
{
    if (!mode)
        return;
    AnalyseMode *m = mode;
    // An editor reports a finished value, a step and a wheel turn by three signals, and each has
    // its own slot in the model. The form does no arithmetic on the value itself.
    connect(ui->mPeakNdbEdit, &LineEdit::input, m,
            qOverload<QString, signed char>(&ModeBase::peakNdbInputSlot));
    connect(ui->mPeakNdbEdit, &LineEdit::step, m, &ModeBase::peakNdbStepSlot);
    connect(ui->mPeakNdbEdit, &LineEdit::wheel, m, &ModeBase::peakNdbWheelSlot);
    connect(ui->mNdbSizeEdit, &LineEdit::input, m,
            qOverload<QString, signed char>(&AnalyseMode::NdbInputSlot));
    connect(ui->mNdbSizeEdit, &LineEdit::step, m, &AnalyseMode::NdbStepSlot);
    connect(ui->mNdbSizeEdit, &LineEdit::wheel, m, &AnalyseMode::NdbWheelSlot);

    // The signal activated comes only from the user's choice, not from setCurrentIndex. With
    // currentIndexChanged, each refresh in showMarker would send the value back to the model as a
    // new command.
    connect(ui->mIndexBox, qOverload<int>(&QComboBox::activated), m, &ModeBase::markerSelectSlot);
    connect(ui->mTypeBox, qOverload<int>(&QComboBox::activated), m, &ModeBase::markerStateSlot);
    connect(ui->mPlaceBox, qOverload<int>(&QComboBox::activated), m,
            &AnalyseMode::markerPlaceTraceSlot);
    // For the same reason the check boxes use clicked, which setChecked does not emit, instead of
    // toggled.
    connect(ui->mNdbCheck, &QCheckBox::clicked, m, &AnalyseMode::markerFctnNdbSwitchSlot);
    connect(ui->mNoiseCheck, &QCheckBox::clicked, m, &AnalyseMode::markerFctnNoiseSwitchSlot);

    // On this page Return goes to other slots than the input signal does. On the remaining pages
    // both signals of an editor end in the same slot.
    connect(ui->mPeakNdbEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), m,
            &ModeBase::markerTracePeakNdbSlot);
    connect(ui->mNdbSizeEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), m,
            &AnalyseMode::markerFctnNdbInputSlot);
}

void FloatingStackedForm::connectPeakListPage()
{
    if (!mode)
        return;
    AnalyseMode *m = mode;
    connect(ui->pPeakNdbEdit, &LineEdit::input, m,
            qOverload<QString, signed char>(&AnalyseMode::peakListNdbInputSlot));
    connect(ui->pPeakNdbEdit, &LineEdit::step, m, &AnalyseMode::peakListNdbStepSlot);
    connect(ui->pPeakNdbEdit, &LineEdit::wheel, m, &AnalyseMode::peakListNdbWheelSlot);

    connect(ui->pEnableCheck, &QCheckBox::clicked, m, &AnalyseMode::peakListSwitchSlot);
    // The slot gets the item counted from 0, while a trace reports its number from 1. Choosing
    // item 2 means trace number 3, and showPeakList turns that 3 back into item 2 with
    // itemOfNumber.
    connect(ui->pTargetBox, qOverload<int>(&QComboBox::activated), m,
            &AnalyseMode::peakListSelectTraceSlot);
    connect(ui->pSearchModeBox, qOverload<int>(&QComboBox::activated), m,
            &AnalyseMode::peakListSearchModeSlot);
    connect(ui->pSortBox, qOverload<int>(&QComboBox::activated), m,
            &AnalyseMode::peakLIstSortOrderSlot);

    // The signal returnPressed is overloaded, and the one with a text and a qint8 is picked
    // because its arguments fit the input slot directly.
    connect(ui->pPeakNdbEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), m,
            qOverload<QString, signed char>(&AnalyseMode::peakListNdbInputSlot));
}

void FloatingStackedForm::connectChannelPowerPage()
{
    if (!measure)
        return;
    Measure *m = measure;
    connect(ui->cBwEdit, &LineEdit::input, m, &Measure::channelBwInputSlot);
    connect(ui->cBwEdit, &LineEdit::step, m, &Measure::channelBwStepSlot);
    connect(ui->cBwEdit, &LineEdit::wheel, m, &Measure::channelBwWheelSlot);
    // The page locks this switch, the target box and the bandwidth field while readings are
    // recorded; see showChannelPower.
    connect(ui->cEnableCheck, &QCheckBox::clicked, m, &Measure::channelPowerSwitchSlot);
    connect(ui->cTargetBox, qOverload<int>(&QComboBox::activated), m,
            &Measure::channelPowerSelectTraceSlot);
    connect(ui->cBwEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), m,
            &Measure::channelBwInputSlot);
}

void FloatingStackedForm::connectObwPage()
{
    if (!measure)
        return;
    Measure *m = measure;
    // The field shows a percent sign after the number, so the text handed on from here may carry
    // it as well.
    connect(ui->bwPowerEdit, &LineEdit::input, m, &Measure::percentInputSlot);
    connect(ui->bwPowerEdit, &LineEdit::step, m, &Measure::percentStepSlot);
    connect(ui->bwPowerEdit, &LineEdit::wheel, m, &Measure::percentWheelSlot);
    connect(ui->bwEnableCheck, &QCheckBox::clicked, m, &Measure::obwSwitchSlot);
    connect(ui->bwTargetBox, qOverload<int>(&QComboBox::activated), m,
            &Measure::obwSelectTraceSlot);
    connect(ui->bwPowerEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), m,
            &Measure::percentInputSlot);
}

void FloatingStackedForm::connectTraceMathPage()
{
    if (!measure)
        return;
    // Fetched once and used without a test, here and in showMath: a measurement suite has to
    // supply its trace math object for as long as it exists.
    TraceMathMeas *math = measure->traceMath();
    connect(ui->tmOffsetEdit, &LineEdit::input, math, &TraceMathMeas::offsetInputSlot);
    connect(ui->tmOffsetEdit, &LineEdit::step, math, &TraceMathMeas::offsetStepSlot);
    connect(ui->tmOffsetEdit, &LineEdit::wheel, math, &TraceMathMeas::offsetWheelSlot);
    connect(ui->tmEnableCheck, &QCheckBox::clicked, math, &TraceMathMeas::mathSwitchSlot);
    // Operands and result are exchanged as item numbers in both directions, so showMath uses
    // itemOfIndex for them. The target boxes of the other pages need itemOfNumber instead.
    connect(ui->tmOp1Box, qOverload<int>(&QComboBox::activated), math,
            &TraceMathMeas::op1SelectSlot);
    connect(ui->tmOp2Box, qOverload<int>(&QComboBox::activated), math,
            &TraceMathMeas::op2SelectSlot);
    connect(ui->tmResultBox, qOverload<int>(&QComboBox::activated), math,
            &TraceMathMeas::resultSelectSlot);
    connect(ui->tmOperationBox, qOverload<int>(&QComboBox::activated), math,
            &TraceMathMeas::operationSelectSlot);
    connect(ui->tmOffsetEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), math,
            &TraceMathMeas::offsetInputSlot);
}

void FloatingStackedForm::connectWindowPage()
{
    if (!measure)
        return;
    // The window measurement is an object of its own inside the suite. Its four limits are edited
    // separately, and this form does not compare start with stop or upper with lower.
    WindowMeas *window = measure->windowMeas();
    connect(ui->winStartFreqEdit, &LineEdit::input, window, &WindowMeas::freqStartInputSlot);
    connect(ui->winStartFreqEdit, &LineEdit::step, window, &WindowMeas::freqStartStepSlot);
    connect(ui->winStartFreqEdit, &LineEdit::wheel, window, &WindowMeas::freqStartWheelSlot);
    connect(ui->winStopFreqEdit, &LineEdit::input, window, &WindowMeas::freqStopInputSlot);
    connect(ui->winStopFreqEdit, &LineEdit::step, window, &WindowMeas::freqStopStepSlot);
    connect(ui->winStopFreqEdit, &LineEdit::wheel, window, &WindowMeas::freqStopWheelSlot);
    connect(ui->winUpAmptEdit, &LineEdit::input, window, &WindowMeas::limitUpInputSlot);
    connect(ui->winUpAmptEdit, &LineEdit::step, window, &WindowMeas::limitUpStepSlot);
    connect(ui->winUpAmptEdit, &LineEdit::wheel, window, &WindowMeas::limitUpWheelSlot);
    connect(ui->winLowAmptEdit, &LineEdit::input, window, &WindowMeas::limitLowInputSlot);
    connect(ui->winLowAmptEdit, &LineEdit::step, window, &WindowMeas::limitLowStepSlot);
    connect(ui->winLowAmptEdit, &LineEdit::wheel, window, &WindowMeas::limitLowWheelSlot);

    connect(ui->winEnableCheck, &QCheckBox::clicked, window, &WindowMeas::winMeasSwitchSlot);
    // These three switches can be clicked only while the window measurement is on, because
    // showWindowMeasure disables them otherwise.
    connect(ui->winAmptLineCheck, &QCheckBox::clicked, window, &WindowMeas::limitLineSwitchSlot);
    connect(ui->winFreqLineCheck, &QCheckBox::clicked, window, &WindowMeas::freqLineSwitchSlot);
    connect(ui->winSweepCheck, &QCheckBox::clicked, window, &WindowMeas::winSweepSwitchSlot);

    connect(ui->winStartFreqEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), window,
            &WindowMeas::freqStartInputSlot);
    connect(ui->winStopFreqEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), window,
            &WindowMeas::freqStopInputSlot);
    connect(ui->winUpAmptEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), window,
            &WindowMeas::limitUpInputSlot);
    connect(ui->winLowAmptEdit, qOverload<QString, qint8>(&LineEdit::returnPressed), window,
            &WindowMeas::limitLowInputSlot);
}

void FloatingStackedForm::connectOtherMeasurementsPage()
{
    if (!measure)
        return;
    Measure *m = measure;
    // A click ticks the box at once, before the model has answered. If the model ends in another
    // state, the box is corrected by the next showOptMeasure.
    connect(ui->optSpec2DCheck, &QCheckBox::clicked, m, &Measure::timeSpectrumSwitchSlot);
    connect(ui->optSpec3DCheck, &QCheckBox::clicked, m, &Measure::threeSpectrumSwitchSlot);
    connect(ui->optLimitCheck, &QCheckBox::clicked, m, &Measure::limitMeasSwitchSlot);
    connect(ui->optToiCheck, &QCheckBox::clicked, m, &Measure::toiMeasSwitchSlot);
}

void FloatingStackedForm::showMarker()
{
    // The mode reports no current marker while its marker number is 0 or out
    // of range; the page then keeps what it showed.
    const Marker *marker = mode ? mode->currentMarker() : nullptr;
    if (!marker)
        return;
    // Marker and trace numbers count from 1 and the state counts from 0, hence the two helpers:
    // marker 2 on trace 1 selects items 1 and 0.
    ui->mIndexBox->setCurrentIndex(itemOfNumber(marker->index(), ui->mIndexBox));
    ui->mTypeBox->setCurrentIndex(itemOfIndex(marker->state(), ui->mTypeBox));
    ui->mPlaceBox->setCurrentIndex(itemOfNumber(marker->traceIndex(), ui->mPlaceBox));
    // Rewriting this text does not by itself go through the box signals above; the value shown is
    // the model's, in the model's own format.
    ui->mPeakNdbEdit->setValueText(marker->peakNdb().toString());
    ui->mNdbCheck->setChecked(marker->fctn() == markerFunctionNdb);
    ui->mNdbSizeEdit->setValueText(marker->fctnNdb().decibelText(false));
    ui->mNoiseCheck->setChecked(marker->fctn() == markerFunctionNoise);
}

void FloatingStackedForm::showPeakList()
{
    // Without a trace for the list the page keeps its last content, as showMarker does without a
    // marker.
    const Trace *trace = mode ? mode->peakListTrace() : nullptr;
    if (!trace)
        return;
    const PlacedMarker *placed = trace->peakMarker();
    // The cast gives null both for a missing marker and for one that is no ModeMarker, so in
    // either case the box below is cleared.
    const auto *marker = dynamic_cast<const ModeMarker *>(placed);
    ui->pEnableCheck->setChecked(marker && marker->state() == peakListMarkerState);
    ui->pTargetBox->setCurrentIndex(itemOfNumber(trace->index(), ui->pTargetBox));
    // A full Marker supplies its excursion ready to print. Another placed marker has it wrapped in
    // a DecibelVariant first, and without a marker the old text stays.
    if (const auto *full = dynamic_cast<const Marker *>(placed))
        ui->pPeakNdbEdit->setValueText(full->peakNdb().toString());
    else if (placed)
        ui->pPeakNdbEdit->setValueText(DecibelVariant(placed->peakExcursion()).toString());
    if (placed) {
        // Both boxes hold a choice of two: item 1 stands for the maximum search or the order by
        // frequency, item 0 for the alternative. The order of items in the form must match this.
        ui->pSearchModeBox->setCurrentIndex(placed->peakSearchMode().isMax() ? 1 : 0);
        ui->pSortBox->setCurrentIndex(placed->peakSortOrder().isFreq() ? 1 : 0);
    }
}

void FloatingStackedForm::showChannelPower()
{
    if (!measure)
        return;
    const bool on = measure->channelPowerState().isOn();
    ui->cEnableCheck->setChecked(on);
    const Trace *trace = measure->channelPowerTrace();
    // With no trace chosen the box has no current item, so it does not name a trace that is not
    // being measured.
    ui->cTargetBox->setCurrentIndex(trace ? itemOfNumber(trace->index(), ui->cTargetBox) : -1);
    ui->cBwEdit->setValueText(hertzText(measure->channelBw()));
    // No result yet: the reading is not a number.
    const bool measured = on && std::isfinite(measure->channelPower());
    ui->cPowerLabel->setText(measured ? QString::number(measure->channelPower(), 'f', 2) +
                                      QLatin1Char(' ') + AmptVariant::unitName(0)
                                : QStringLiteral("--"));
    // Logged readings must all belong to the same channel.
    const bool editable = !measure->isChannelPowerRecording();
    // Worked out again on each call, so the first refresh after recording has stopped unlocks the
    // fields.
    ui->cEnableCheck->setEnabled(editable);
    ui->cTargetBox->setEnabled(editable);
    ui->cBwEdit->setEnabled(editable);
}

void FloatingStackedForm::showObw()
{
    if (!measure)
        return;
    ui->bwEnableCheck->setChecked(measure->obwState().isOn());
    const Trace *trace = measure->obwTrace();
    ui->bwTargetBox->setCurrentIndex(trace ? itemOfNumber(trace->index(), ui->bwTargetBox) : -1);
    // The 'g' format drops trailing zeros: 99.5 becomes "99.5%" and 99 becomes "99%".
    ui->bwPowerEdit->setValueText(QString::number(measure->obwPercent(), 'g', 6) +
                                  QLatin1Char('%'));
}

void FloatingStackedForm::showMath()
{
    if (!measure)
        return;
    const TraceMathMeas *math = measure->traceMath();
    ui->tmEnableCheck->setChecked(math->isMathOn());
    // An operand the box has no item for clears the selection instead of pointing to a wrong
    // trace.
    ui->tmOp1Box->setCurrentIndex(itemOfIndex(math->op1(), ui->tmOp1Box));
    ui->tmOp2Box->setCurrentIndex(itemOfIndex(math->op2(), ui->tmOp2Box));
    // The offset operation reads one operand only.
    ui->tmOp2Box->setEnabled(math->operation() != TraceMathMeas::LogOffset);
    ui->tmResultBox->setCurrentIndex(itemOfIndex(math->result(), ui->tmResultBox));
    // The items of this box must stand in the order of the operation values of TraceMathMeas,
    // since the value is used as the item number.
    ui->tmOperationBox->setCurrentIndex(itemOfIndex(math->operation(), ui->tmOperationBox));
    ui->tmOffsetEdit->setValueText(QString::number(math->offset(), 'g', 6));
}

void FloatingStackedForm::showWindowMeasure()
{
    if (!measure)
        return;
    const WindowMeas *window = measure->windowMeas();
    // Read once, because it sets the main switch here and decides below whether the dependent
    // switches can be used.
    const bool on = window->winMeasState().isOn();
    ui->winEnableCheck->setChecked(on);
    ui->winAmptLineCheck->setChecked(window->limitLineState().isOn());
    ui->winFreqLineCheck->setChecked(window->freqLineState().isOn());
    ui->winSweepCheck->setChecked(window->winSweepState().isOn());
    // Both frequencies are turned into plain hertz values first, so that hertzText can choose how
    // to print them.
    ui->winStartFreqEdit->setValueText(hertzText(window->freqStart().toDouble()));
    ui->winStopFreqEdit->setValueText(hertzText(window->freqStop().toDouble()));
    ui->winUpAmptEdit->setValueText(window->limitUp().toString(0));
    ui->winLowAmptEdit->setValueText(window->limitLow().toString(0));
    // The dependent switches keep showing their stored states while disabled, so the user sees
    // what will apply once the measurement is on.
    ui->winAmptLineCheck->setEnabled(on);
    ui->winFreqLineCheck->setEnabled(on);
    ui->winSweepCheck->setEnabled(on);
}

void FloatingStackedForm::showOptMeasure()
{
    if (!measure)
        return;
    // Each state is read from the object that owns it, not from the box just clicked, so a switch
    // the model has turned off by itself is shown as off.
    ui->optSpec2DCheck->setChecked(measure->timeSpectrumState().isOn());
    ui->optSpec3DCheck->setChecked(measure->threeDData()->state().isOn());
    ui->optLimitCheck->setChecked(measure->limitMeas()->limitMeasState().isOn());
    ui->optToiCheck->setChecked(measure->intermodDistortion()->isToiOn());
}

void FloatingStackedForm::on_mPeakBox_activated(int index)
{
    if (!mode)
        return;
    // The items are commands, not settings, and the case numbers are their positions in the box:
    // item 1 moves the centre to the marker, item 7 goes to the next peak. Reordering the items in
    // the form means reordering the cases.
    switch (index) {
    case 0:
        mode->markerContinuePeakSlot(true);
        break;
    case 1:
        mode->markerToCenterSlot();
        break;
    case 2:
        mode->markerToRefSlot();
        break;
    case 3:
        mode->markerToStartSlot();
        break;
    case 4:
        mode->markerToStopSlot();
        break;
    case 5:
        mode->markerPeakLeft();
        break;
    case 6:
        mode->markerPeakRight();
        break;
    case 7:
        mode->markerPeakNext();
        break;
    case 8:
        mode->markerPeakMin();
        break;
    // An index outside 0 to 8, such as the -1 of an empty box, has no command.
    default:
        break;
    }
}

void FloatingStackedForm::changeEvent(QEvent *event)
{
    // The generated texts are set for one language at a time and have to be set again when a
    // translator is exchanged. The event still goes on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
