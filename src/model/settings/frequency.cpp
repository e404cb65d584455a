/*
 * Keeps the frequency window (centre, span, start, stop) with its step, offset, reference and axis
 * scale, and turns user input into commands. Window setters end in setSpan, which limits the span,
 * makes the four values agree and emits the change. Frequencies are stored without the offset; it
 * is taken off typed values and added back when centre, start or stop is sent. The slots first
 * change the model and then send what it holds, so the instrument gets the limited value rather
 * than the typed one. Replies to the reference and axis scale queries can overrule the model in
 * onReceived.
 */
#include "model/settings/frequency.h"

#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/settingnotice.h"
#include "model/settings/settingnumbers.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint64 referenceQueryCode = ScpiCode::FrequencyReferenceQuery;
// Tags the query in sendScale and recognises its reply in onReceived, so both must use the same
// code.
constexpr quint64 freqScaleQueryCode = ScpiCode::DisplayWindowXSpacingQuery;

FreqVariant hz(double value)
{
    return FreqVariant(value, FreqVariant::Hz);
}

// An unset value (the offset before the first preset) goes out as 0 Hz.
QString hzText(const QVariant &value)
{
    return hzArgument(settingNumberOrZero(value));
}

} // namespace

// The window starts as 0 Hz to MAXFREQ; the first pass through setSpan brings it within the device
// limits. Offset and step get their values later, through setOffset and storeStep.
Frequency::Frequency(QObject *parent)
    : SpectrumBase(parent), m_minFreqLimit(DeviceLimits::MINFREQ),
      m_maxFreqLimit(DeviceLimits::MAXFREQ), m_center(hz(DeviceLimits::MAXFREQ / 2)),
      m_span(hz(DeviceLimits::MAXFREQ)), m_start(hz(0.0)), m_stop(hz(DeviceLimits::MAXFREQ))
{
}

FreqVariant Frequency::centerWithOffset() const
{
    return m_center + m_offset;
}

FreqVariant Frequency::startWithOffset() const
{
    return m_start + m_offset;
}

FreqVariant Frequency::stopWithOffset() const
{
    return m_stop + m_offset;
}

// Compares with 1 Hz instead of exactly 0, so a rounding remainder in the span still counts as
// zero span.
bool Frequency::isZeroSpan() const
{
    return m_span.toDouble() < 1.0;
}

// Centre, start and stop are written without the offset, which has its own field. applyParams
// relies on this: it stores the centre directly and does not subtract the offset again.
void Frequency::getParams(FrequencyParams &params) const
{
    params.center = m_center.toDouble();
    params.span = m_span.toDouble();
    params.step = m_step.toDouble();
    params.offset = m_offset.toDouble();
    params.startFreq = m_start.toDouble();
    params.stopFreq = m_stop.toDouble();
    params.reference = m_reference.isInt() ? 1 : 0;
    params.stepAuto = m_stepAuto.isAuto() ? 1 : 0;
    params.scaleType = m_scaleType.isLin() ? 1 : 0;
}

// Leaves the target untouched and returns false for a value that is no number. Emits nothing, so
// callers must go on to setSpan to make the window agree and announce it.
bool Frequency::storeClamped(FreqVariant &target, const QVariant &value)
{
    resetFreqLimits();
    double x = 0.0;
    if (!settingNumber(value, &x))
        return false;
    // std::clamp needs an upper bound that is not below the lower one; the inner max keeps that
    // true even if MAXFREQ is under MINFREQ.
    target = hz(std::clamp(x, DeviceLimits::MINFREQ,
                           std::max(DeviceLimits::MINFREQ, DeviceLimits::MAXFREQ)));
    return true;
}

// An unreadable value keeps the old centre, yet the window is still recomputed and announced.
bool Frequency::setCenter(const QVariant &value)
{
    storeClamped(m_center, value);
    const double center = m_center.toDouble();
    const double span = m_span.toDouble();
    const double a = center - span / 2;
    const double b = center + span / 2;
    storeClamped(m_start, a);
    storeClamped(m_stop, b);
    // The centre wins: the window shrinks until it fits. The lower edge is
    // judged against 0 Hz; setSpan settles a window that starts below MINFREQ.
    double newSpan = span;
    // If MAXFREQ were 3 GHz, centre 2.5 GHz with span 2 GHz would reach 3.5 GHz: stop is cut to 3
    // GHz and the new span is (3 - 2.5) * 2 = 1 GHz. setSpan then finds a window that fits and
    // leaves the centre alone.
    if (a < 0)
        newSpan = (center - m_start.toDouble()) * 2;
    else if (b > DeviceLimits::MAXFREQ)
        newSpan = (m_stop.toDouble() - center) * 2;
    return setSpan(newSpan);
}

// Holds the stop and moves the centre: start 1 GHz with stop 3 GHz gives span 2 GHz and centre 2
// GHz. A start above the stop gives span 0, and setSpan then pulls the stop up to the new start.
bool Frequency::setStart(const QVariant &value)
{
    storeClamped(m_start, value);
    const double s = std::max(0.0, m_stop.toDouble() - m_start.toDouble());
    m_center = hz(m_start.toDouble() + s / 2);
    return setSpan(s);
}

// Mirror of setStart: the start is held, and a stop below it gives zero span with the start pulled
// down to the stop.
bool Frequency::setStop(const QVariant &value)
{
    storeClamped(m_stop, value);
    const double s = std::max(0.0, m_stop.toDouble() - m_start.toDouble());
    m_center = hz(m_stop.toDouble() - s / 2);
    return setSpan(s);
}

bool Frequency::setCenterWithOffset(const QVariant &value)
{
    double x = 0.0;
    if (!settingNumber(value, &x))
        return false;
    return setCenter(x - settingNumberOrZero(m_offset));
}

// The typed value includes the offset. An unreadable one is handed on as an empty value, so
// setStart still recomputes and announces the window, whereas setCenterWithOffset returns at once.
bool Frequency::setStartWithOffset(const QVariant &value)
{
    double x = 0.0;
    if (!settingNumber(value, &x))
        return setStart(QVariant());
    return setStart(x - settingNumberOrZero(m_offset));
}

bool Frequency::setStopWithOffset(const QVariant &value)
{
    double x = 0.0;
    if (!settingNumber(value, &x))
        return setStop(QVariant());
    return setStop(x - settingNumberOrZero(m_offset));
}

// Every change of the window ends here. A refused value returns false before anything is changed
// or emitted.
bool Frequency::setSpan(const QVariant &span)
{
    double v = 0.0;
    if (!settingNumber(span, &v))
        return false;
    resetFreqLimits();
    const double minFreq = DeviceLimits::MINFREQ;
    const double maxFreq = DeviceLimits::MAXFREQ;
    const double maxSpan = maxFreq - minFreq;
    // A positive span is raised to at least MINFFTSPAN, while 0 or a negative number becomes zero
    // span. The inner min below stops that floor from exceeding the device's whole range.
    const double minSpan = v > 0 ? DeviceLimits::MINFFTSPAN : 0.0;
    const double s = v > maxSpan ? maxSpan : std::max(v, std::min(maxSpan, minSpan));

    // The span stays; the centre moves when the window would leave the range.
    const double c = m_center.toDouble();
    const double h = s / 2;
    double start = c - h;
    double center = c;
    double stop = c + h;
    // Since the span is already no wider than the range, resting the window on one edge cannot
    // push the other edge out. With centre 0.5 GHz and span 2 GHz, start becomes minFreq, centre
    // minFreq + 1 GHz and stop minFreq + 2 GHz.
    if (minFreq >= c - h) {
        start = minFreq;
        center = minFreq + h;
        stop = minFreq + s;
    } else if (c + h >= maxFreq) {
        start = maxFreq - s;
        center = maxFreq - h;
        stop = maxFreq;
    }
    m_start = hz(start);
    m_stop = hz(stop);
    m_center = hz(center);
    m_span = hz(s);
    // Uses storeStep, not setStep, so that the panels refresh once, after the whole window is
    // stored. A 1 GHz span gives a 100 MHz step; zero span gives the 1 Hz minimum.
    if (m_stepAuto.isAuto())
        storeStep(s / 10);
    // The logarithmic axis grid is derived from start and stop when painted,
    // so there is no shared tick table to refresh here.
    emit freqChanged();
    emit showSignal();
    return true;
}

// Limits the step to 1 Hz up to MAXFREQ without a signal; the callers decide when to refresh.
bool Frequency::storeStep(const QVariant &value)
{
    double x = 0.0;
    if (!settingNumber(value, &x))
        return false;
    m_step = hz(std::clamp(x, 1.0, std::max(1.0, DeviceLimits::MAXFREQ)));
    return true;
}

bool Frequency::setStep(const QVariant &value)
{
    if (!storeStep(value))
        return false;
    emit showSignal();
    return true;
}

// Switching to auto derives the step from the span at once; switching to manual keeps the current
// step as the starting value.
void Frequency::setStepAuto(const SwitchVariant &on)
{
    if (on.isOn())
        storeStep(m_span.toDouble() / 10);
    m_stepAuto.setAuto(on.isOn());
    emit showSignal();
}

// Ends auto mode even if the value is unreadable; the old step then stays as the manual one.
// Without clearing the switch, the next setSpan would overwrite the step.
void Frequency::setStepManual(const QVariant &value)
{
    m_stepAuto.setAuto(false);
    storeStep(value);
    emit showSignal();
}

// Shifts only what is shown and sent; the stored centre, start and stop do not move.
bool Frequency::setOffset(const QVariant &value)
{
    double x = 0.0;
    if (!settingNumber(value, &x))
        return false;
    m_offset =
        hz(std::max(DeviceLimits::MINFREQ_OFFSET, std::min(x, DeviceLimits::MAXFREQ_OFFSET)));
    emit showSignal();
    return true;
}

void Frequency::setReference(const IntExtVariant &reference)
{
    m_reference = reference;
    emit showSignal();
    emit refChanged();
}

void Frequency::setScaleType(const SwitchVariant &linear)
{
    m_scaleType.setLin(linear.isOn());
}

// Refreshes the member copies only; the clamps here read DeviceLimits directly.
void Frequency::resetFreqLimits()
{
    m_minFreqLimit = DeviceLimits::MINFREQ;
    m_maxFreqLimit = DeviceLimits::MAXFREQ;
}

// Sends no command and leaves centre and span as they are; the auto step is derived from that
// span.
void Frequency::preset()
{
    m_scaleType.setLin(true);
    setReference(IntExtVariant(1));
    setOffset(0.0);
    setStepAuto(AutoVariant(1));
    setReference(IntExtVariant(1));
    resetFreqLimits();
}

// A span equal to the newest entry is not added again, and the oldest is dropped once the list
// reaches historyCapacity. The index returns to the newest entry, so browsing restarts there.
void Frequency::recordSpan(double span)
{
    if (m_spanHistory.isEmpty() || m_spanHistory.last() != span)
        m_spanHistory.append(span);
    if (m_spanHistory.size() >= historyCapacity)
        m_spanHistory.removeFirst();
    historyIndex = m_spanHistory.size() - 1;
}

void Frequency::applyParams(const FrequencyParams &params)
{
    // Everything is restored from the numbers themselves: the offset first,
    // so that the centre command already carries the restored offset, and the
    // centre stored as it was rather than read as a displayed value.
    setOffset(params.offset);
    sendOffset();
    // Only the centre changes here; setSpan must follow to derive start and stop. The recorded
    // startFreq and stopFreq are not read. If the recorded span is refused, the current span is
    // laid around the new centre.
    storeClamped(m_center, params.center);
    if (!setSpan(params.span))
        setSpan(m_span);
    recordSpan(m_span.toDouble());
    sendCenter();
    sendSpan();
    // The order matters: setStepManual clears the auto switch, so the recorded switch is restored
    // after it. With auto on, the recorded step is then replaced by a tenth of the span.
    setStepManual(params.step);
    sendStep();
    setStepAuto(AutoVariant(params.stepAuto ? 1 : 0));
    sendStepAuto();
    setReference(IntExtVariant(params.reference ? 1 : 0));
    sendReference();
    m_scaleType.setLin(params.scaleType != 0);
    sendScale();
}

void Frequency::sendRange()
{
    sendSpan();
    sendCenter();
}

void Frequency::sendScaleType()
{
    sendScale();
}

// Code 0 marks a plain command, unlike the scale query, which carries its own code for matching
// the reply.
void Frequency::emitSync(const QString &command)
{
    emit sendSync(Content{0, 0, command}, FrequencyScope);
}

void Frequency::sendCenter()
{
    emitSync(scpiFreqCenterCmd(hzText(centerWithOffset())));
}

void Frequency::sendStart()
{
    emitSync(scpiFreqStartCmd(hzText(startWithOffset())));
}

void Frequency::sendStop()
{
    emitSync(scpiFreqStopCmd(hzText(stopWithOffset())));
}

void Frequency::sendSpan()
{
    emitSync(scpiFreqSpanCmd(hzText(m_span)));
}

void Frequency::sendStep()
{
    emitSync(scpiFreqCenterStepCmd(hzText(m_step)));
}

void Frequency::sendStepAuto()
{
    emitSync(scpiFreqCenterStepAutoCmd(flagArgument(m_stepAuto.isAuto())));
}

void Frequency::sendOffset()
{
    emitSync(scpiFreqOffsetCmd(hzText(m_offset)));
}

void Frequency::sendReference()
{
    emit send(Content{0, 0, scpiFreqReferenceCmd(flagArgument(m_reference.isInt()))});
}

// The query follows the command so that the reply shows the scale the instrument took; onReceived
// compares it with the model.
void Frequency::sendScale()
{
    emit send(Content{0, 0, scpiFreqScaleSpacingCmd(flagArgument(m_scaleType.isLin()))});
    emit query(Content{freqScaleQueryCode, 0, scpiCommand(freqScaleQueryCode)});
}

// Steps a copy, so that m_center changes only through setCenter and its limits. No offset is
// involved, since a step is a difference.
void Frequency::centerStepSlot(bool up)
{
    FreqVariant candidate = m_center;
    stepVariantBy(candidate, up, settingNumberOrZero(m_step));
    setCenter(candidate);
    sendCenter();
}

// The wheel works with a hundredth of the step: a 100 MHz step gives 1 MHz.
void Frequency::centerWheelSlot(int count)
{
    FreqVariant candidate = m_center;
    wheelVariantBy(candidate, count, settingNumberOrZero(m_step) / 100);
    setCenter(candidate);
    sendCenter();
}

// With a 100 MHz offset, typing 1.1 GHz stores 1 GHz and sends 1.1 GHz. Unreadable text only
// refreshes the panel, and the unchanged centre is sent again.
void Frequency::centerInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setCenterWithOffset(typed);
    else
        emit showSignal();
    sendCenter();
}

void Frequency::centerInputSlot(QString value)
{
    centerInputSlot(value, 0);
}

void Frequency::startStepSlot(bool up)
{
    FreqVariant candidate = m_start;
    stepVariantBy(candidate, up, settingNumberOrZero(m_step));
    setStart(candidate);
    sendStart();
}

void Frequency::startWheelSlot(int count)
{
    FreqVariant candidate = m_start;
    wheelVariantBy(candidate, count, settingNumberOrZero(m_step) / 100);
    setStart(candidate);
    sendStart();
}

void Frequency::startInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setStartWithOffset(typed);
    else
        emit showSignal();
    sendStart();
}

void Frequency::startInputSlot(QString value)
{
    startInputSlot(value, 0);
}

void Frequency::stopStepSlot(bool up)
{
    FreqVariant candidate = m_stop;
    stepVariantBy(candidate, up, settingNumberOrZero(m_step));
    setStop(candidate);
    sendStop();
}

void Frequency::stopWheelSlot(int count)
{
    FreqVariant candidate = m_stop;
    wheelVariantBy(candidate, count, settingNumberOrZero(m_step) / 100);
    setStop(candidate);
    sendStop();
}

void Frequency::stopInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setStopWithOffset(typed);
    else
        emit showSignal();
    sendStop();
}

void Frequency::stopInputSlot(QString value)
{
    stopInputSlot(value, 0);
}

void Frequency::stepStepSlot(bool up)
{
    FreqVariant candidate = m_step;
    stepVariant125(candidate, up);
    setStepManual(candidate);
    sendStep();
}

// Uses a fixed 1 MHz, as the step cannot be its own measure. Like the other direct changes of the
// step, this ends auto mode.
void Frequency::stepWheelSlot(int count)
{
    FreqVariant candidate = m_step;
    wheelVariantBy(candidate, count, 1e6);
    setStepManual(candidate);
    sendStep();
}

void Frequency::stepSwitchSlot(bool b)
{
    setStepAuto(AutoVariant(b ? 1 : 0));
    sendStepAuto();
}

void Frequency::stepInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setStepManual(typed);
    else
        emit showSignal(); // the control shows the old step again, as the others do
    sendStep();
}

void Frequency::stepInputSlot(QString value)
{
    stepInputSlot(value, 0);
}

void Frequency::offsetStepSlot(bool up)
{
    FreqVariant candidate = m_offset;
    stepVariant125(candidate, up);
    setOffset(candidate);
    sendOffset();
}

void Frequency::offsetWheelSlot(int count)
{
    FreqVariant candidate = m_offset;
    wheelVariantBy(candidate, count, 1e6);
    setOffset(candidate);
    sendOffset();
}

void Frequency::offsetInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setOffset(typed);
    else
        emit showSignal();
    sendOffset();
}

void Frequency::offsetInputSlot(QString value)
{
    offsetInputSlot(value, 0);
}

// The history takes m_span after setSpan, so it holds the limited span and not the requested one.
void Frequency::spanStepSlot(bool up)
{
    FreqVariant candidate = m_span;
    stepVariant125(candidate, up);
    setSpan(candidate);
    recordSpan(m_span.toDouble());
    sendSpan();
}

// Passes the whole step, not a hundredth as the centre wheel does. In auto mode that is a tenth of
// the current span, so the movement scales with the span.
void Frequency::spanWheelSlot(int count)
{
    FreqVariant candidate = m_span;
    wheelVariantBy(candidate, count, settingNumberOrZero(m_step));
    setSpan(candidate);
    recordSpan(m_span.toDouble());
    sendSpan();
}

void Frequency::spanInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setSpan(typed);
    else
        emit showSignal();
    recordSpan(m_span.toDouble());
    sendSpan();
}

void Frequency::spanInputSlot(QString value)
{
    spanInputSlot(value, 0);
}

// setSpan cuts a request beyond the device's range to MAXFREQ - MINFREQ.
void Frequency::fullSpanPressSlot()
{
    setSpan(DeviceLimits::MAXFREQ);
    recordSpan(m_span.toDouble());
    sendSpan();
}

// Start and stop fall together on the centre, which stays where it is.
void Frequency::zeroSpanPressSlot()
{
    setSpan(0.0);
    recordSpan(m_span.toDouble());
    sendSpan();
}

// Walks back through the history and wraps from oldest to newest. It does not record the span it
// sets, or browsing would change the list being browsed.
void Frequency::previousSpanPressSlot()
{
    if (m_spanHistory.isEmpty())
        return;
    const int n = m_spanHistory.size();
    // The first use starts from the newest entry, which is normally the span in use: with three
    // entries the index goes from 2 to 1, then 0, then wraps to 2. A single entry is simply set
    // again.
    if (historyFresh) {
        historyFresh = false;
        historyIndex = n - 1;
    }
    historyIndex -= 1;
    if (historyIndex < 0)
        historyIndex = n - 1;
    setSpan(m_spanHistory.at(historyIndex));
    sendSpan();
}

void Frequency::nextSpanPressSlot()
{
    if (m_spanHistory.isEmpty())
        return;
    const int n = m_spanHistory.size();
    // The first use starts at the oldest entry. Later ones move towards the newest and wrap: with
    // three entries, index 2 becomes 3 and then 0.
    if (historyFresh) {
        historyFresh = false;
        historyIndex = 0;
    } else {
        historyIndex += 1;
        if (historyIndex >= n)
            historyIndex = 0;
    }
    setSpan(m_spanHistory.at(historyIndex));
    sendSpan();
}

void Frequency::refSwitchSlot(bool b)
{
    setReference(IntExtVariant(b ? 1 : 0));
    sendReference();
}

void Frequency::scaleSwitchSlot(bool b)
{
    m_scaleType.setLin(b);
    sendScale();
}

// Only 1 selects the internal reference; any other number selects the external one.
void Frequency::refSwitchSlot(int b)
{
    refSwitchSlot(b == 1);
}

void Frequency::scaleSwitchSlot(int b)
{
    scaleSwitchSlot(b == 1);
}

// Corrects the model from the instrument's replies without sending a command back, so a refused
// setting cannot start an exchange of repeated commands. Replies with other codes are ignored.
void Frequency::onReceived(Content data)
{
    const QString reply = data.text.trimmed();
    if (data.code == referenceQueryCode) {
        // Only a readable answer may overrule the model; anything else (an
        // error text, a cut line) would otherwise flip the reference.
        const bool readable = reply.compare(QLatin1String("INT"), Qt::CaseInsensitive) == 0 ||
                              reply.compare(QLatin1String("EXT"), Qt::CaseInsensitive) == 0;
        if (!readable) {
            qWarning() << "[Frequency] unreadable frequency reference reply ignored:" << reply;
            return;
        }
        if (reply.compare(m_reference.toString(false), Qt::CaseInsensitive) == 0)
            return;
        // The reply is one of two words and differs from the model, so the instrument must hold
        // the other state: with internal stored, the reply was EXT and external is taken over.
        if (m_reference.isInt()) {
            SettingNotice::show(tr("设置内部参考失败"));
            setReference(IntExtVariant(0));
        } else {
            SettingNotice::show(tr("设置外部参考失败"));
            setReference(IntExtVariant(1));
        }
    } else if (data.code == freqScaleQueryCode) {
        // The accepted words come from the variant's own text, so this check and the comparison
        // with the model use the same spelling.
        const ScaleTypeVariant linear(1);
        const ScaleTypeVariant logarithmic(0);
        const bool readable = reply.compare(linear.toString(true), Qt::CaseInsensitive) == 0 ||
                              reply.compare(logarithmic.toString(true), Qt::CaseInsensitive) == 0;
        if (!readable) {
            qWarning() << "[Frequency] unreadable frequency axis scale reply ignored:" << reply;
            return;
        }
        if (reply.compare(m_scaleType.toString(true), Qt::CaseInsensitive) == 0)
            return;
        SettingNotice::show(tr("设置频率轴刻度类型失败"));
        // With only two readable scales, a reply that differs from the model means the opposite
        // one, so toggling matches the instrument. The check above must come first, or an error
        // text would flip the axis.
        m_scaleType.toggle();
    }
}
