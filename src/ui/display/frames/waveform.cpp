/*
 * Builds the display frame around a plot and its overlay and keeps it in step with the mode's
 * settings groups. A group's showSignal runs a show method, which rewrites strip buttons and scale
 * labels. Control flows back in two ways: a click opens a keypad bound to the group's slots, and
 * drags or wheel turns beside and below the plot change values at once, then commit them through
 * those same input slots. During a gesture m_pause holds the acquisition back until finishAxisDrag
 * or sendWheelData lets it go. fitStrips rearranges the upper strip as room and texts change.
 */
#include "ui/display/frames/waveform.h"

#include "core/values/amptvariant.h"
#include "core/values/attvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "hub/spectrum.h"
#include "model/mode/modebase.h"
#include "model/settings/ampt.h"
#include "model/settings/basebw.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"
#include "recording/sweepplayback.h"
#include "ui/display/overlay/gestureendwatch.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/buttonkeyboardsession.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/splitvalueunit.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One drag at a time in the whole program, whichever frame it started on.
bool axisDragActive = false;
// The state at the press. Each move is worked out from these values and not from the previous
// move, so rounding does not add up and returning to the press point restores the old value.
QPointF axisPressPoint;
double axisPressCenter = 0;
double axisPressRefLevel = 0;

const char arialButtons[] = "font-family:Arial;";

// The object name carries weight: connectSlotsByName finds the click slot by it, and openKeypad
// finds the button's row in keypadSlots by it. A changed name breaks both links without a compile
// error.
QPushButton *stripButton(QWidget *parent, const char *name, bool arial = true)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    if (arial) {
        QFont font = button->font();
        font.setFamily(QStringLiteral("Arial"));
        button->setFont(font);
    }
    return button;
}

// Between neighbouring strip buttons, in pixels.
constexpr int stripSpacing = 10;

QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

bool isMouseOrWheel(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseMove || type == QEvent::Wheel ||
           type == QEvent::MouseButtonDblClick;
}

} // namespace

// A null mode is allowed: the frame is then built with names but no values, and the show methods
// and gestures return early. The plot and overlay become children of the frame through their
// layouts, which also gives them their owner.
WaveForm::WaveForm(QWidget *parent, QWidget *plotWidget, QWidget *overlay, ModeBase *modeObject)
    : QWidget(parent), wheelTimer(this), plot(plotWidget), traceOverlay(overlay), mode(modeObject),
      gestureEnd(new GestureEndWatch(this))
{
    connect(gestureEnd, &GestureEndWatch::endedWithoutRelease, this, &WaveForm::finishAxisDrag);
    buildForm();
    // Without tracking, Qt reports moves only while a button is held, and the axis cursors would
    // not change on hovering. The inner frame covers this widget, so it needs tracking as well.
    frame->setMouseTracking(true);
    setMouseTracking(true);

    addPlotLayout->addWidget(plot);
    // The layout can move the plot without resizing this widget, for instance when the upper strip
    // gets a second line. The axis areas must follow.
    plot->installEventFilter(this);
    // The overlay always has the plot's size.
    if (auto *plotWidget = qobject_cast<PlotWidget *>(plot)) {
        plotWidget->setOverlay(traceOverlay);
    } else {
        // Any other widget given as the plot gets a layout without margins, so the overlay fills
        // it.
        auto *overlayLayout = new QHBoxLayout(plot);
        overlayLayout->setContentsMargins(0, 0, 0, 0);
        overlayLayout->setSpacing(0);
        overlayLayout->addWidget(traceOverlay);
    }

    // Five equal rows beside ten divisions: each label is centred on a pair of divisions, so the
    // labels stand 1, 3, 5, 7 and 9 divisions below the top. showAmpt computes its levels for just
    // these heights.
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(frame);
        label->setAlignment(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("font-size:9pt;font-family:Arial;"));
        scaleLabels.append(label);
        graticuleLayout->addWidget(label, i, 0);
    }

    // Every wheel event restarts the timer, so the commit comes 300 ms after the last notch of a
    // burst.
    wheelTimer.setInterval(300);
    connect(&wheelTimer, &QTimer::timeout, this, &WaveForm::sendWheelData);
    // A strip button's new text may no longer leave room for one line.
    frame->installEventFilter(this);

    if (mode) {
        if (Frequency *f = mode->frequency())
            connect(f, &Frequency::showSignal, this, &WaveForm::showFreq);
        if (Ampt *a = mode->ampt())
            connect(a, &Ampt::showSignal, this, &WaveForm::showAmpt);
        if (BaseBW *bw = mode->bandwidth())
            connect(bw, &SpectrumBase::showSignal, this, &WaveForm::showBw);
        if (Sweep *s = mode->sweep())
            connect(s, &SpectrumBase::showSignal, this, &WaveForm::showSweep);
    }
    // The sweep indicator waits for the instrument's own state.
    if (Spectrum *hub = DisplayHub::spectrum())
        connect(hub, &Spectrum::stateChanged, this, &WaveForm::showSweep);
    // Hidden unless a derived frame shows it, as EMIWaveForm does in its constructor. lineWidth
    // leaves the width of a hidden button out.
    rbwStepBtn->hide();
}

WaveForm::~WaveForm() = default;

void WaveForm::buildForm()
{
    setObjectName(QStringLiteral("WaveForm"));
    resize(954, 536);
    setMouseTracking(true);
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    verticalLayout_2->addWidget(frame);

    auto *verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);

    // Upper strip: the amplitude buttons with the indicators, and the
    // bandwidth buttons, side by side or, where the frame is too narrow for
    // one line, the bandwidths on a second line (fitStrips).
    topStripLayout = new QGridLayout;
    topStripLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    topStripLayout->setSpacing(0);
    amplitudeLayout = new QHBoxLayout;
    amplitudeLayout->setObjectName(QStringLiteral("gridLayout_2"));
    amplitudeLayout->setSpacing(0);
    bandwidthLayout = new QHBoxLayout;
    bandwidthLayout->setObjectName(QStringLiteral("bandwidthLayout"));
    bandwidthLayout->setSpacing(0);
    refBtn = stripButton(frame, "refBtn");
    refBtn->setFlat(false);
    refBtn->setDefault(false);
    divBtn = stripButton(frame, "divBtn");
    attenBtn = stripButton(frame, "attenBtn");
    stateRecordPlayLabel = new QLabel(frame);
    stateRecordPlayLabel->setObjectName(QStringLiteral("stateRecordPlayLabel"));
    stateSweepLabel = new QLabel(frame);
    stateSweepLabel->setObjectName(QStringLiteral("stateSweepLabel"));
    for (QLabel *label : {stateRecordPlayLabel, stateSweepLabel}) {
        QFont font = label->font();
        font.setPointSize(10);
        // The style sheets give the two state labels their red.
        label->setFont(font);
    }
    rbwStepBtn = stripButton(frame, "rbwStepBtn", false);
    rbwBtn = stripButton(frame, "rbwBtn");
    vbwBtn = stripButton(frame, "vbwBtn");
    // Starts on one line with nothing lowered. All buttons and both labels must exist by now,
    // since they are placed here; fitStrips corrects the arrangement once the width is known.
    layTopStrip(false, 0);

    // Scale labels and plot.
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    graticuleLayout = new QGridLayout;
    graticuleLayout->setObjectName(QStringLiteral("graticuleLayout"));
    addPlotLayout = new QHBoxLayout;
    addPlotLayout->setObjectName(QStringLiteral("addPlotLayout"));
    horizontalLayout->addLayout(graticuleLayout, 1);
    horizontalLayout->addLayout(addPlotLayout, 45);

    // Lower strip.
    auto *horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->addItem(expandingSpacer());
    lowerStripLayout = new QGridLayout;
    auto *gridLayout_3 = lowerStripLayout;
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(0);
    startBtn = stripButton(frame, "startBtn");
    centerBtn = stripButton(frame, "centerBtn");
    stopBtn = stripButton(frame, "stopBtn");
    spanBtn = stripButton(frame, "spanBtn");
    swpTimeBtn = stripButton(frame, "swpTimeBtn");
    // Start, centre and stop stand in columns 0, 2 and 4 with stretching spacers between them; the
    // span goes under the centre and the sweep time under the stop. EMIWaveForm relies on this
    // grid when it moves the span to column 0.
    gridLayout_3->addWidget(startBtn, 0, 0);
    gridLayout_3->addItem(expandingSpacer(), 0, 1);
    gridLayout_3->addWidget(centerBtn, 0, 2);
    gridLayout_3->addItem(expandingSpacer(), 0, 3);
    gridLayout_3->addWidget(stopBtn, 0, 4);
    gridLayout_3->addWidget(spanBtn, 1, 2);
    gridLayout_3->addWidget(swpTimeBtn, 1, 4);
    horizontalLayout_3->addLayout(gridLayout_3);
    horizontalLayout_3->setStretch(0, 1);
    horizontalLayout_3->setStretch(1, 45);

    verticalLayout->addLayout(topStripLayout, 0);
    verticalLayout->addLayout(horizontalLayout, 1);
    verticalLayout->addLayout(horizontalLayout_3, 0);

    retranslateUi();
    // Links the on_..._clicked slots to the buttons by object name, so it has to follow the
    // creation of all buttons.
    QMetaObject::connectSlotsByName(this);
}

// Writes bare names without values and clears both indicators, so a caller that already has values
// to show must run the show methods afterwards, as changeEvent does.
void WaveForm::retranslateUi()
{
    setWindowTitle(tr("Form"));
    refBtn->setText(tr("参考电平"));
    divBtn->setText(tr("刻度"));
    attenBtn->setText(tr("衰减"));
    stateRecordPlayLabel->clear();
    stateSweepLabel->clear();
    rbwStepBtn->setText(tr("分辨率带宽/步进"));
    rbwBtn->setText(tr("分辨带宽"));
    vbwBtn->setText(tr("视频带宽"));
    startBtn->setText(tr("起始频率"));
    centerBtn->setText(tr("中心频率"));
    stopBtn->setText(tr("停止频率"));
    spanBtn->setText(tr("扫宽"));
    swpTimeBtn->setText(tr("扫描时间"));
}

// --- strips ------------------------------------------------------------------------

void WaveForm::showFreq()
{
    const Frequency *f = mode ? mode->frequency() : nullptr;
    if (!f)
        return;
    const QString pattern = QStringLiteral("%1 %2");
    centerBtn->setText(pattern.arg(tr("中心频率"), f->centerWithOffset().toString(false, 0)));
    startBtn->setText(pattern.arg(tr("起始频率"), f->startWithOffset().toString(false, 0)));
    stopBtn->setText(pattern.arg(tr("终止频率"), f->stopWithOffset().toString(false, 0)));
    spanBtn->setText(pattern.arg(tr("扫宽"), f->span().toString(false, 0)));
}

void WaveForm::showAmpt()
{
    const Ampt *a = mode ? mode->ampt() : nullptr;
    if (!a)
        return;
    const int unit = a->unitIndex();
    const QString pattern = QStringLiteral("%1 %2");
    refBtn->setText(pattern.arg(tr("参考电平"), a->refLevelWithOffset().toString(unit)));
    attenBtn->setText(pattern.arg(tr("衰减"), a->attenuationKnown() ? a->attenuation().toString()
                                                                    : QStringLiteral("--")));
    divBtn->setText(pattern.arg(tr("刻度"), a->scaleDiv().toString()));

    const double ref = a->refLevelWithOffset().toDouble();
    if (!a->scaleType().isLin()) {
        const double div = a->scaleDiv().toDouble();
        // The first label stands one division below the reference, each further one two divisions
        // lower. A reference of 0 dBm with 10 dB per division gives -10, -30, -50, -70 and -90
        // dBm.
        double level = ref - div;
        for (QLabel *label : qAsConst(scaleLabels)) {
            label->setText(AmptVariant(level, AmptVariant::Dbm).valueText(unit, true).trimmed());
            level -= 2 * div;
        }
    } else {
        // On a linear scale each of the ten divisions is a tenth of the reference voltage, so the
        // same label heights become fixed shares: 1 V at the top gives 0.9, 0.7, 0.5, 0.3 and 0.1
        // V. The shares must be taken in volts, hence the conversion before the loop.
        static const double shares[] = {0.9, 0.7, 0.5, 0.3, 0.1};
        const double volts = AmptVariant(ref, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
        for (int i = 0; i < scaleLabels.size(); ++i) {
            const AmptVariant level(volts * shares[i], AmptVariant::Volt);
            scaleLabels[i]->setText(level.valueText(unit, true).trimmed());
        }
    }
}

void WaveForm::showBw()
{
    const BaseBW *bw = mode ? mode->bandwidth() : nullptr;
    if (!bw)
        return;
    const QString pattern = QStringLiteral("%1 %2");
    // The bandwidths have no value until the instrument has told them: a made-up
    // "0 Hz" would read as a setting.
    const auto bandwidthText = [](const QVariant &value) {
        if (!value.isValid())
            return QStringLiteral("--");
        return FreqVariant(value.toDouble(), FreqVariant::Hz).toString(false, 0);
    };
    vbwBtn->setText(pattern.arg(tr("视频带宽"), bandwidthText(bw->vbw())));
    rbwBtn->setText(pattern.arg(tr("分辨带宽"), bandwidthText(bw->rbw())));
}

void WaveForm::showSweep()
{
    const Sweep *s = mode ? mode->sweep() : nullptr;
    if (!s)
        return;
    swpTimeBtn->setText(QStringLiteral("%1 %2").arg(
        tr("扫描时间"), s->timeKnown() ? s->time().toString(-1) : QStringLiteral("--")));
    const bool single = s->mode().isSingle() && sweepStateKnown();
    stateSweepLabel->setText(single ? QStringLiteral("● ") + tr("单次") : QString());
}

bool WaveForm::sweepStateKnown()
{
    // Until the instrument has been read, the sweep mode is the program's
    // default, not the instrument's: no indicator rather than a wrong one.
    const Spectrum *hub = DisplayHub::spectrum();
    // With no hub the state counts as known, and the indicator follows the sweep group alone.
    return !hub || hub->isReady();
}

// --- keypad --------------------------------------------------------------------------

const QVector<WaveForm::KeypadSlots> &WaveForm::keypadSlots()
{
    using G = KeypadGroup;
    // Each row ties a button's object name to a settings group and its three slots. The slot names
    // are resolved at run time by invokeMethod, so they must be slots or invokable methods taking
    // (QString, signed char), (int) and (bool). A misspelt name compiles and then does nothing but
    // print a warning.
    static const QVector<KeypadSlots> table = {
        {"refBtn", G::Amplitude, "refInputSlot", "refWheelSlot", "refStepSlot"},
        {"divBtn", G::Amplitude, "divInputSlot", "divWheelSlot", "divStepSlot"},
        {"attenBtn", G::Amplitude, "attInputSlot", "attWheelSlot", "attStepSlot"},
        {"rbwBtn", G::Bandwidth, "rbwInputSlot", "rbwWheelSlot", "rbwStepSlot"},
        {"vbwBtn", G::Bandwidth, "vbwInputSlot", "vbwWheelSlot", "vbwStepSlot"},
        {"startBtn", G::Frequency, "startInputSlot", "startWheelSlot", "startStepSlot"},
        {"centerBtn", G::Frequency, "centerInputSlot", "centerWheelSlot", "centerStepSlot"},
        {"stopBtn", G::Frequency, "stopInputSlot", "stopWheelSlot", "stopStepSlot"},
        {"spanBtn", G::Frequency, "spanInputSlot", "spanWheelSlot", "spanStepSlot"},
        {"swpTimeBtn", G::Sweep, "timeInputSlot", "timeWheelSlot", "timeStepSlot"},
        {"rbwStepBtn", G::Sweep, "rbwStepInputSlot", "rbwStepWheelSlot", "rbwStepStepSlot"},
    };
    return table;
}

// Null means the mode is missing or lacks that group; openKeypad then opens nothing.
QObject *WaveForm::keypadGroup(const ModeBase *mode, KeypadGroup group)
{
    if (!mode)
        return nullptr;
    switch (group) {
    case KeypadGroup::Amplitude:
        return mode->ampt();
    case KeypadGroup::Bandwidth:
        return mode->bandwidth();
    case KeypadGroup::Frequency:
        return mode->frequency();
    case KeypadGroup::Sweep:
        return mode->sweep();
    }
    return nullptr;
}

// The route from a button to its settings: the object name selects a table row, the row selects
// the group and slot names, and the keypad's three signals are passed on to those slots. A button
// without a row or without a group in this mode is left alone.
void WaveForm::openKeypad(QPushButton *button, const QStringList &unitNames, bool refreshFromButton)
{
    const QByteArray name = button->objectName().toLatin1();
    const auto &table = keypadSlots();
    const auto row = std::find_if(table.cbegin(), table.cend(), [&name](const KeypadSlots &r) {
        return name == r.button;
    });
    QObject *group = row == table.cend() ? nullptr : keypadGroup(mode, row->group);
    if (!group)
        return;
    // The keypad opens with the value and unit the button shows, so what the user edits is the
    // displayed text and not a fresh reading of the group.
    const auto split = splitValueUnit(button->text());
    ButtonKeyboardSession *session = ButtonKeyboardSession::create(button);
    InputKeyBoardWidget *keypad = session->keyboard();
    keypad->showAt(split.first, split.second, button->mapToGlobal(QPoint(0, button->height())),
                   unitNames);
    QPointer<QObject> target(group);
    // The lambdas outlive this call, so they copy these pointers instead of the row iterator. The
    // pointers lead to string literals and stay valid.
    const char *input = row->input;
    const char *wheel = row->wheel;
    const char *step = row->step;
    // Q_ARG passes the type by name, and that name must match the slot's parameter, so the unit is
    // sent as signed char. With the group as context, the connection also ends when the group is
    // destroyed.
    connect(keypad, &InputKeyBoardWidget::input, group, [target, input](QString value, qint8 unit) {
        if (target)
            QMetaObject::invokeMethod(target, input, Q_ARG(QString, value),
                                      Q_ARG(signed char, static_cast<signed char>(unit)));
    });
    connect(keypad, &InputKeyBoardWidget::wheel, group, [target, wheel](int count) {
        if (target)
            QMetaObject::invokeMethod(target, wheel, Q_ARG(int, count));
    });
    connect(keypad, &InputKeyBoardWidget::step, group, [target, step](bool up) {
        if (target)
            QMetaObject::invokeMethod(target, step, Q_ARG(bool, up));
    });
    // Connected last because slots run in the order of connection: the group handles the request
    // before the session takes the button's text. Of the click slots below, only on_divBtn_clicked
    // leaves this out.
    if (refreshFromButton)
        session->connectKeyboard();
}

void WaveForm::on_refBtn_clicked()
{
    openKeypad(refBtn, mode->unitNames());
}

void WaveForm::on_divBtn_clicked()
{
    openKeypad(divBtn, {QStringLiteral("dB")}, false);
}

void WaveForm::on_attenBtn_clicked()
{
    openKeypad(attenBtn, {QStringLiteral("dB")});
}

void WaveForm::on_rbwBtn_clicked()
{
    openKeypad(rbwBtn, KeypadUnits::frequency());
}

void WaveForm::on_vbwBtn_clicked()
{
    openKeypad(vbwBtn, KeypadUnits::frequency());
}

void WaveForm::on_startBtn_clicked()
{
    openKeypad(startBtn, KeypadUnits::frequency());
}

void WaveForm::on_centerBtn_clicked()
{
    openKeypad(centerBtn, KeypadUnits::frequency());
}

void WaveForm::on_stopBtn_clicked()
{
    openKeypad(stopBtn, KeypadUnits::frequency());
}

void WaveForm::on_spanBtn_clicked()
{
    openKeypad(spanBtn, KeypadUnits::frequency());
}

void WaveForm::on_swpTimeBtn_clicked()
{
    openKeypad(swpTimeBtn, KeypadUnits::time());
}

void WaveForm::on_rbwStepBtn_clicked()
{
    openKeypad(rbwStepBtn, KeypadUnits::frequency());
}

// --- gestures ------------------------------------------------------------------------

void WaveForm::setRealtimeRunning(bool running)
{
    // The pause lasts as long as m_pause holds its guard. Repeated calls with false keep the one
    // guard, so a burst of wheel notches is undone by a single call with true. A held guard also
    // marks this frame as the one whose gesture is running, which finishAxisDrag checks.
    if (running)
        m_pause.reset();
    else if (!m_pause)
        m_pause = std::make_unique<RealtimePauseGuard>();
}

// Both areas in this frame's own coordinates, where the events are tested:
// the column left of the plot and the band below it.
void WaveForm::updateAxisRects()
{
    // A plot at (20, 60) of 900 by 400 in a frame 536 high gives the column (0, 60) of 20 by 400,
    // and a band from y 460, 76 high. QRect::bottom() is the last row inside, here 459, hence the
    // added and subtracted 1.
    const QRect plotArea(plot->mapTo(this, QPoint(0, 0)), plot->size());
    m_amptAxisRect = QRect(0, plotArea.top(), plotArea.left(), plotArea.height());
    m_freqAxisRect =
        QRect(plotArea.left(), plotArea.bottom() + 1, plotArea.width(), height() - plotArea.bottom() - 1);
}

// Only watches: the base class returns false, so both widgets still get their events.
bool WaveForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == plot && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        updateAxisRects();
    if (watched == frame && event->type() == QEvent::LayoutRequest)
        fitStrips();
    return QWidget::eventFilter(watched, event);
}

void WaveForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitStrips();
    updateAxisRects();
}

QList<QPushButton *> WaveForm::amplitudeButtons() const
{
    return {refBtn, divBtn, attenBtn};
}

QList<QPushButton *> WaveForm::bandwidthButtons() const
{
    return {rbwStepBtn, rbwBtn, vbwBtn};
}

// The width of a line of strip buttons; a hidden one keeps its spacing.
int WaveForm::lineWidth(const QList<QPushButton *> &buttons)
{
    // The gaps are counted for hidden buttons too because layTopStrip adds the spacing whether or
    // not a button is visible. Hints of 100, 80 and 90 make 290; with the 80 hidden it is 210.
    int width = stripSpacing * qMax(0, int(buttons.size()) - 1);
    for (const QPushButton *button : buttons)
        if (!button->isHidden())
            width += button->sizeHint().width();
    return width;
}

int WaveForm::indicatorsWidth() const
{
    // The hints follow the texts, so an indicator that appears or goes can change the number of
    // lines.
    return stateRecordPlayLabel->minimumSizeHint().width() +
           stateSweepLabel->minimumSizeHint().width();
}

// The wider of the two lines with the last `lowered` amplitude buttons on
// the second line beside the bandwidths.
int WaveForm::twoLinesWidth(int lowered) const
{
    const QList<QPushButton *> amplitude = amplitudeButtons();
    // With one button lowered, refBtn and divBtn stay above and attenBtn goes in front of the
    // bandwidths.
    const int upper = int(amplitude.size()) - lowered;
    return qMax(lineWidth(amplitude.mid(0, upper)) + indicatorsWidth(),
                lineWidth(amplitude.mid(upper) + bandwidthButtons()));
}

// The upper strip on one line where the frame is wide enough for all its
// buttons, else on two: the bandwidths on the second, and with them as
// many of the amplitude buttons, from the last, as the first line cannot
// hold. Every value shows whole, in any language, at any window width.
void WaveForm::fitStrips()
{
    const QMargins margins = frame->layout()->contentsMargins();
    // The outer layout has no margins, so this widget's width is also the frame's.
    const int room = width() - margins.left() - margins.right();
    const QList<QPushButton *> amplitude = amplitudeButtons();
    const bool twoLines = lineWidth(amplitude + bandwidthButtons()) + indicatorsWidth() > room;
    int lowered = 0;
    // Take hints of 300, 150 and 100 for the amplitudes, 150 each for RBW and VBW, rbwStepBtn
    // hidden, indicators empty and room for 500. One line needs 900; two lines need 570 with none
    // lowered and 460 with one, so the loop stops at 1. The limit of size - 1 keeps refBtn on the
    // first line even if nothing fits.
    while (twoLines && lowered < amplitude.size() - 1 && twoLinesWidth(lowered) > room)
        ++lowered;
    // Laying the strip again causes a new LayoutRequest, which leads back here through
    // eventFilter. Returning on an unchanged arrangement ends that circle.
    if (twoLines == m_stripOnTwoLines && lowered == m_loweredButtons)
        return;
    layTopStrip(twoLines, lowered);
}

void WaveForm::layTopStrip(bool twoLines, int lowered)
{
    m_stripOnTwoLines = twoLines;
    m_loweredButtons = lowered;
    // Empties both lines before refilling them. Deleting a layout item removes the item or spacer
    // only; the buttons and labels remain children of the frame and are added again below.
    for (QHBoxLayout *line : {amplitudeLayout, bandwidthLayout})
        while (QLayoutItem *item = line->takeAt(0))
            delete item;
    const QList<QPushButton *> amplitude = amplitudeButtons();
    const int upper = int(amplitude.size()) - lowered;
    for (int i = 0; i < upper; ++i) {
        if (i > 0)
            amplitudeLayout->addSpacing(stripSpacing);
        amplitudeLayout->addWidget(amplitude.at(i));
    }
    // Equal stretches on both sides keep the indicators in the middle of the space left by the
    // buttons.
    amplitudeLayout->addStretch(1);
    amplitudeLayout->addWidget(stateRecordPlayLabel);
    amplitudeLayout->addWidget(stateSweepLabel);
    amplitudeLayout->addStretch(1);
    bandwidthLayout->addStretch(1);
    const QList<QPushButton *> lower = amplitude.mid(upper) + bandwidthButtons();
    for (int i = 0; i < lower.size(); ++i) {
        if (i > 0)
            bandwidthLayout->addSpacing(stripSpacing);
        bandwidthLayout->addWidget(lower.at(i));
    }
    // removeItem takes a nested layout out without deleting it, and this must come first because
    // Qt refuses to add a layout that still has a parent. On the first call neither is in the grid
    // yet and nothing is removed.
    topStripLayout->removeItem(amplitudeLayout);
    topStripLayout->removeItem(bandwidthLayout);
    topStripLayout->addLayout(amplitudeLayout, 0, 0);
    if (twoLines)
        topStripLayout->addLayout(bandwidthLayout, 1, 0);
    else
        topStripLayout->addLayout(bandwidthLayout, 0, 1);
}

// As narrow as the frame is with the upper strip on two lines at its
// narrowest: the frame takes that arrangement whenever it is given less
// than one line needs.
QSize WaveForm::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    const QLayout *rows = frame->layout();
    const QMargins margins = rows->contentsMargins();
    // Lowering buttons narrows the first line but widens the second, so every split is tried. With
    // the widths of the example in fitStrips the splits need 570, 460 and 590, and 460 is taken.
    int widest = twoLinesWidth(0);
    for (int lowered = 1; lowered < amplitudeButtons().size(); ++lowered)
        widest = qMin(widest, twoLinesWidth(lowered));
    // The upper strip's own minimum is left out because it reflects the present arrangement. While
    // on one line it would keep the window too wide for fitStrips ever to choose two.
    for (int i = 0; i < rows->count(); ++i)
        if (rows->itemAt(i)->layout() != topStripLayout)
            widest = qMax(widest, rows->itemAt(i)->minimumSize().width());
    size.setWidth(margins.left() + widest + margins.right());
    return size;
}

QPoint WaveForm::framePos(const QPointF &pos) const
{
    return QPoint(qRound(pos.x()), qRound(pos.y()));
}

void WaveForm::wheelEvent(QWheelEvent *event)
{
    if (playbackActive || !mode)
        return;
    // Only the sign of the turn counts: one event is one step, however large its delta.
    const int direction = event->angleDelta().y() > 0 ? 1 : -1;
    const QPoint pos = framePos(event->position());
    // An idle timer marks the first notch of a burst. The values from before it are kept, so
    // sendWheelData can tell which of them the burst changed.
    if (!wheelTimer.isActive()) {
        m_wheelStartDiv = mode->ampt()->scaleDiv().toDouble();
        m_wheelStartSpan = mode->frequency() ? mode->frequency()->span().toDouble() : 0.0;
    }
    if (m_amptAxisRect.contains(pos)) {
        Ampt *a = mode->ampt();
        // One notch changes the scale by 0.01 dB per division, for example from 10.00 to 10.01.
        // The group is set at once for display; the input slot follows in sendWheelData.
        a->setScaleDiv(DecibelVariant(a->scaleDiv().toDouble() + direction * 0.01));
        setRealtimeRunning(false);
    } else if (m_freqAxisRect.contains(pos)) {
        Frequency *f = mode->frequency();
        const double span = f->span().toDouble() + direction * f->step().toDouble();
        // Through the shown text, so the span is one the strip can show.
        const FreqVariant shown(FreqVariant(span, FreqVariant::Hz).toString(true, 0));
        f->setSpan(shown);
        setRealtimeRunning(false);
    }
    // Started for a notch outside both axis areas as well; sendWheelData then finds both values
    // unchanged and commits nothing.
    wheelTimer.start();
    event->accept();
}

// A burst of notches commits once, and only the values it changed: the
// instrument already holds the others.
void WaveForm::sendWheelData()
{
    if (mode) {
        Ampt *a = mode->ampt();
        Frequency *f = mode->frequency();
        if (a->scaleDiv().toDouble() != m_wheelStartDiv)
            a->divInputSlot(a->scaleDiv().toString(), 0);
        if (f && f->span().toDouble() != m_wheelStartSpan)
            f->spanInputSlot(f->span().decimalText(-1, false), 0);
    }
    // The timer repeats by default, so without this stop it would fire again every 300 ms.
    wheelTimer.stop();
    setRealtimeRunning(true);
}

bool WaveForm::event(QEvent *event)
{
    // Presses, moves and releases are handled here, before Qt's separate mouse handlers. The wheel
    // goes through the base class, which calls wheelEvent. Events over the inner frame arrive here
    // too, since a plain QFrame ignores them and Qt offers them to the parent with the position
    // translated.
    const QEvent::Type type = event->type();
    if (!isMouseOrWheel(type) || playbackActive || !mode || type == QEvent::Wheel ||
        type == QEvent::MouseButtonDblClick)
        return QWidget::event(event);

    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = framePos(mouse->localPos());
    Ampt *a = mode->ampt();
    Frequency *f = mode->frequency();
    switch (type) {
    // A press anywhere in this frame starts the gesture; which axis it changes is decided at each
    // move by the pointer's place. A pointer outside both areas leaves the values as they are.
    case QEvent::MouseButtonPress:
        setRealtimeRunning(false);
        axisDragActive = true;
        gestureEnd->start();
        axisPressPoint = pos;
        axisPressCenter = f ? f->center().toDouble() : 0.0;
        axisPressRefLevel = a->refLevel().toDouble();
        return true;
    case QEvent::MouseMove:
        if (axisDragActive) {
            if (m_amptAxisRect.contains(pos)) {
                // The full height stands for ten divisions. At 10 dB per division and a height of
                // 500, a pull 50 pixels down from 0 dBm gives 0 + 50 * 100 / 500, a reference of
                // 10 dBm.
                const double level = axisPressRefLevel + (pos.y() - axisPressPoint.y()) *
                                                             (a->scaleDiv().toDouble() * 10) / height();
                a->setRefLevel(AmptVariant(level, AmptVariant::Dbm));
            } else if (f && m_freqAxisRect.contains(pos)) {
                // The full width stands for ten frequency steps, and the centre moves against the
                // pointer, as if the trace were pulled along. With a step of 10 MHz and a width of
                // 1000, going 100 pixels right from 1000 MHz gives 990 MHz.
                const double centre = axisPressCenter - f->step().toDouble() * 10 *
                                                            (pos.x() - axisPressPoint.x()) / width();
                f->setCenter(centre);
            }
        } else if (m_amptAxisRect.contains(pos)) {
            setCursor(Qt::SizeVerCursor);
        } else if (m_freqAxisRect.contains(pos)) {
            setCursor(Qt::SizeHorCursor);
        } else {
            setCursor(Qt::ArrowCursor);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        // Only a drag this frame began commits: a release arriving without
        // a press here changes nothing.
        if (!axisDragActive || !m_pause)
            return QWidget::event(event);
        finishAxisDrag();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

// The release, or the end of a drag cut short (a modal box opened over the
// window): the values reached are committed and the acquisition resumes.
void WaveForm::finishAxisDrag()
{
    // The watch is stopped before the checks, so it ends even when there is no drag to commit.
    gestureEnd->stop();
    if (!axisDragActive || !m_pause || !mode)
        return;
    // Cleared before the input slots run, so a second call made while they work returns at the
    // check above.
    axisDragActive = false;
    Ampt *a = mode->ampt();
    Frequency *f = mode->frequency();
    // Both values are committed, whichever axis was dragged. They go out with their offsets, as
    // the strip buttons show them.
    a->refInputSlot(a->refLevelWithOffset().toString(a->unitIndex()), 0);
    if (f)
        f->centerInputSlot(f->centerWithOffset().decimalText(-1, false), 0);
    setRealtimeRunning(true);
}

void WaveForm::changeEvent(QEvent *event)
{
    // The order matters: retranslateUi leaves names without values, and the show methods then put
    // the values back. showSweep is virtual, so the EMI frame restores its dwell time here. The
    // record/playback text stays cleared until its next state signal.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        showFreq();
        showAmpt();
        showBw();
        showSweep();
    }
    QWidget::changeEvent(event);
}
