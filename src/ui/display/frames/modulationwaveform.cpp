/*
 * Builds the demodulation frame in code, without a form file, and keeps its texts in step with the
 * mode. The constructor lays out three strips, then connects the refresh signals: frequency,
 * bandwidth and mode lead to showModulation, the time axis to showTime. Pressing the carrier or
 * bandwidth button sends control the other way, through a keypad whose requests go straight to the
 * settings slots. The new value comes back by the same refresh signals.
 */
#include "ui/display/frames/modulationwaveform.h"

#include "core/values/freqvariant.h"
#include "core/values/timeaxislabels.h"
#include "demod/demodbw.h"
#include "demod/demodmeasure.h"
#include "demod/demodmode.h"
#include "demod/demodtimeaxis.h"
#include "model/settings/frequency.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/widgets/buttonkeyboardsession.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/splitvalueunit.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString frequencyText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

// A raised frame: without border (NoFrame) or as a styled panel.
QFrame *namedFrame(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

ModulationWaveForm::ModulationWaveForm(QWidget *parent)
    : QWidget(parent), m_mode(DisplayHub::demodMode())
{
    buildForm();
    // Without a mode the form still stands with its sample texts. showModulation and showTime use
    // m_mode unchecked, which holds because they are reached only through the connections below or
    // after the check in changeEvent.
    if (!m_mode)
        return;
    connect(m_mode->frequency(), &Frequency::showSignal, this, &ModulationWaveForm::showModulation);
    connect(m_mode->demodBw(), &SpectrumBase::showSignal, this,
            &ModulationWaveForm::showModulation);
    connect(m_mode, &SpectrumBase::showSignal, this, &ModulationWaveForm::showModulation);
    connect(m_mode->timeAxis(), &SpectrumBase::showSignal, this, &ModulationWaveForm::showTime);
}

ModulationWaveForm::~ModulationWaveForm() = default;

void ModulationWaveForm::buildForm()
{
    setObjectName(QStringLiteral("ModulationWaveForm"));
    resize(592, 283);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    frame = namedFrame(this, "frame", QFrame::NoFrame);
    outer->addWidget(frame);
    auto *rows = new QVBoxLayout(frame);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);

    topFrame = namedFrame(frame, "topFrame", QFrame::NoFrame);
    auto *top = new QHBoxLayout(topFrame);
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setSpacing(20);
    // The mode's name and the time labels clear of the window's edge.
    constexpr int sideMargin = 6;
    top->setContentsMargins(sideMargin, 3, 0, 3);
    NameLabel = new QLabel(topFrame);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    CarrierBtn = new QPushButton(topFrame);
    CarrierBtn->setObjectName(QStringLiteral("CarrierBtn"));
    // The buttons never take the keyboard focus, so pressing one leaves it with the widget that
    // had it.
    CarrierBtn->setFocusPolicy(Qt::NoFocus);
    IFBWBtn = new QPushButton(topFrame);
    IFBWBtn->setObjectName(QStringLiteral("IFBWBtn"));
    IFBWBtn->setFocusPolicy(Qt::NoFocus);
    MarkerLabel = new QLabel(topFrame);
    MarkerLabel->setObjectName(QStringLiteral("MarkerLabel"));
    top->addWidget(NameLabel, 0);
    top->addWidget(CarrierBtn, 0);
    top->addWidget(IFBWBtn, 0);
    // The marker label alone has a stretch factor, so it takes the spare width and the name and
    // buttons stay together on the left.
    top->addWidget(MarkerLabel, 1);

    centerFrame = namedFrame(frame, "centerFrame", QFrame::StyledPanel);
    auto *centre = new QHBoxLayout(centerFrame);
    centre->setObjectName(QStringLiteral("horizontalLayout_3"));
    centre->setSpacing(0);
    centre->setContentsMargins(0, 0, 0, 0);
    plotWidget = new ModulationPlotForm(centerFrame);
    plotWidget->setObjectName(QStringLiteral("plotWidget"));
    centre->addWidget(plotWidget);

    bottomFrame = namedFrame(frame, "bottomFrame", QFrame::StyledPanel);
    auto *bottom = new QHBoxLayout(bottomFrame);
    bottom->setObjectName(QStringLiteral("horizontalLayout_4"));
    bottom->setContentsMargins(sideMargin, 1, sideMargin, 1);
    timeStartLabel = new QLabel(bottomFrame);
    timeStartLabel->setObjectName(QStringLiteral("timeStartLabel"));
    timeLabel = new QLabel(bottomFrame);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    timeStopLabel = new QLabel(bottomFrame);
    timeStopLabel->setObjectName(QStringLiteral("timeStopLabel"));
    timeStopLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(timeStartLabel, 0, Qt::AlignLeft);
    bottom->addWidget(timeLabel, 0, Qt::AlignHCenter);
    bottom->addWidget(timeStopLabel, 0, Qt::AlignRight);
    // The start time under the graticule's left edge, right of the scale
    // labels' band; both strips are framed alike, so the band's width is
    // the margin.
    const auto alignStartTime = [bottom](int band) {
        // A local copy, because qMax takes its arguments by reference and the lambda does not
        // capture sideMargin; naming the constant there directly would not compile.
        const int side = sideMargin;
        // A band of 40 pixels gives a left margin of 40; a band of 3 gives 6, since the margin
        // never falls below sideMargin.
        bottom->setContentsMargins(qMax(side, band), 1, side, 1);
    };
    connect(plotWidget, &ModulationPlotForm::labelBandChanged, this, alignStartTime);
    // The signal tells of later changes only, so the present band is applied once by hand.
    alignStartTime(plotWidget->plotArea().left());

    rows->addWidget(topFrame, 0);
    rows->addWidget(centerFrame, 1);
    rows->addWidget(bottomFrame, 0);

    retranslateUi();
    // Binds on_CarrierBtn_pressed and on_IFBWBtn_pressed by the children's object names, so it
    // must run after the names are set. Renaming a button or a slot breaks the link without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
}

// Fills in sample values that stand until the mode's first refresh signals. It runs only while the
// form is built.
void ModulationWaveForm::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    NameLabel->setText(QStringLiteral("AM"));
    CarrierBtn->setText(QStringLiteral("Carrier 500.000 000MHz"));
    IFBWBtn->setText(QStringLiteral("IFBW 100.000 kHz"));
    MarkerLabel->clear();
    timeStartLabel->setText(QStringLiteral("0.000ns"));
    timeLabel->setText(tr("时间"));
    timeStopLabel->setText(QStringLiteral("20.480ms"));
}

// Does not go through retranslateUi, which would put the sample times 0.000ns and 20.480ms back
// over the real ones. Only the texts that depend on the language are written again.
void ModulationWaveForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        MarkerLabel->clear();
        timeLabel->setText(tr("时间"));
        // The buttons name their values in the new language now, not at the
        // next change of the carrier or the bandwidth.
        if (m_mode && m_mode->currentMeasure())
            showModulation();
    }
    QWidget::changeEvent(event);
}

void ModulationWaveForm::showModulation()
{
    const QString pattern = QStringLiteral("%1 %2");
    NameLabel->setText(m_mode->currentMeasure()->typeName());
    CarrierBtn->setText(pattern.arg(tr("载波频率"), frequencyText(m_mode->carrier())));
    IFBWBtn->setText(pattern.arg(tr("带宽"), frequencyText(m_mode->demodBw()->rbw().toDouble())));
}

void ModulationWaveForm::showTime()
{
    const DemodTimeAxis *axis = m_mode->timeAxis();
    const TimeAxisLabels labels(axis->startTime(), axis->stopTime());
    timeStartLabel->setText(labels.startText());
    timeStopLabel->setText(labels.stopText());
}

// The slots come as typed member pointers, so a wrong signature fails to compile, unlike the slot
// names WaveForm looks up at run time. The session and its keypad are created anew for each press.
template <typename Group>
void ModulationWaveForm::openKeypad(QPushButton *button, Group *group,
                                    void (Group::*input)(QString, signed char),
                                    void (Group::*wheel)(int), void (Group::*step)(bool))
{
    // The keypad starts from the text the button shows, not from the settings group, so it opens
    // with the digits and unit the user sees.
    const auto split = splitValueUnit(button->text());
    ButtonKeyboardSession *session = ButtonKeyboardSession::create(button);
    InputKeyBoardWidget *keypad = session->keyboard();
    keypad->showAt(split.first, split.second, button->mapToGlobal(QPoint(0, button->height())),
                   KeypadUnits::frequency());
    connect(keypad, &InputKeyBoardWidget::input, group, input);
    connect(keypad, &InputKeyBoardWidget::wheel, group, wheel);
    connect(keypad, &InputKeyBoardWidget::step, group, step);
    // After the group's own connections, so the keypad shows the value the
    // group wrote back into the button.
    session->connectKeyboard();
}

void ModulationWaveForm::on_CarrierBtn_pressed()
{
    if (!m_mode)
        return;
    // Naming the template argument fixes Group as DemodMode. Left to deduction, a slot inherited
    // from a base class would yield a second, conflicting type.
    openKeypad<DemodMode>(CarrierBtn, m_mode, &DemodMode::carrierInputSlot,
                          &DemodMode::carrierWheelSlot, &DemodMode::carrierStepSlot);
}

void ModulationWaveForm::on_IFBWBtn_pressed()
{
    if (!m_mode)
        return;
    openKeypad<DemodBw>(IFBWBtn, m_mode->demodBw(), &DemodBw::rbwInputSlot, &DemodBw::rbwWheelSlot,
                        &DemodBw::rbwStepSlot);
}
