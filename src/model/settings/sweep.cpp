/*
 * Holds the sweep settings and keeps them in step with the instrument. The step, wheel and input
 * slots change m_time; sendUserTime() then switches to manual coupling, clamps the time, sends it
 * and queries it back. The reply arrives in onReceived(), which stores a usable time through
 * setTimeValue() and answers an unusable one with refuseReportedTime(). m_timeReport remembers the
 * last confirmed time across these steps. The setters change the model alone.
 */
#include "model/settings/sweep.h"

#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/settingnumbers.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint64 sweepTimeQuery = ScpiCode::SweepTimeQuery;
constexpr quint64 sweepPointsQuery = ScpiCode::SweepPointsQuery;

// The framework's default precision, the form the instrument reads back.
constexpr int timeTextDecimals = 6;

TimeVariant nanoseconds(double ns)
{
    return TimeVariant(ns, TimeVariant::Ns);
}

} // namespace

Sweep::Sweep(QObject *parent)
    : SpectrumBase(parent), m_points(int(DeviceLimits::SWEEP_POINTS)), m_timeAuto(0),
      m_sweepMode(0), m_time(nanoseconds(DeviceLimits::MIN_SWEEP_TIME))
{
}

SweepModeVariant Sweep::mode() const
{
    return m_sweepMode;
}

bool Sweep::setPoints(qint64 count)
{
    // The range is tested in 64 bits, before the narrowing to int could turn a huge count into a
    // plausible one.
    if (count < 1 || count > qint64(DeviceLimits::MAX_SWEEP_POINTS)) {
        qWarning() << "[Sweep] point count" << count << "refused, above"
                   << DeviceLimits::MAX_SWEEP_POINTS << "or none";
        return false;
    }
    m_points = int(count);
    logState();
    return true;
}

bool Sweep::setReportedPoints(qint64 count)
{
    if (count < qint64(DeviceLimits::MIN_SWEEP_POINTS)) {
        qWarning() << "[Sweep] reported point count" << count << "refused, below"
                   << DeviceLimits::MIN_SWEEP_POINTS;
        return false;
    }
    return setPoints(count);
}

bool Sweep::setTime(const TimeVariant &time)
{
    double ns = 0;
    if (!settingNumber(time, &ns))
        return false;
    // Zero is allowed here, whereas setTimeChecked() starts at MIN_SWEEP_TIME.
    m_time = nanoseconds(std::clamp(ns, 0.0, DeviceLimits::MAX_SWEEP_TIME));
    logState();
    emit timeChanged();
    return true;
}

bool Sweep::setTimeChecked(const TimeVariant &time)
{
    double ns = 0;
    if (!settingNumber(time, &ns))
        return false;
    m_time =
        nanoseconds(std::clamp(ns, DeviceLimits::MIN_SWEEP_TIME, DeviceLimits::MAX_SWEEP_TIME));
    emit showSignal();
    return true;
}

void Sweep::setTimeValue(const TimeVariant &time, bool notify)
{
    double ns = 0;
    if (!settingNumber(time, &ns))
        return;
    const double held = std::clamp(ns, 0.0, DeviceLimits::MAX_SWEEP_TIME);
    m_time = nanoseconds(held);
    // The clamped value is confirmed, so a later refusal falls back to what was shown.
    m_timeReport.confirm(held);
    if (notify)
        emit showSignal();
}

void Sweep::refuseReportedTime()
{
    const bool wasKnown = timeKnown();
    const TimeVariant before = m_time;
    if (const std::optional<double> confirmed = m_timeReport.refuse())
        m_time = nanoseconds(*confirmed);
    // Signals a change of the display alone: with nothing confirmed, the first refusal makes the
    // time unknown and is shown, a second one changes nothing and stays silent.
    if (timeKnown() != wasKnown || m_time != before)
        emit showSignal();
}

void Sweep::applyAutoState(const AutoVariant &state)
{
    m_timeAuto = state;
    // Through the virtual setter, so a subclass's own time rules apply.
    setTime(m_time);
    logState();
}

bool Sweep::setTimeAuto(const TimeVariant &time)
{
    // `time` may be m_time itself, as in sendUserTime(); that works because setTime() reads the
    // number before it assigns.
    applyAutoState(AutoVariant(0));
    setTime(time);
    return true;
}

void Sweep::setSingle(bool single)
{
    m_sweepMode.setSingle(single);
    emit modeChanged();
}

void Sweep::setSingleAndShow(bool single)
{
    setSingle(single);
    emit showSignal();
}

void Sweep::preset()
{
    m_timeReport.forget();
    m_points = int(DeviceLimits::SWEEP_POINTS);
    logState();
    setSingle(false);
    setSingleAndShow(false);
    applyAutoState(AutoVariant(1));
}

SweepParams Sweep::getParams() const
{
    SweepParams params;
    params.timeAuto = m_timeAuto.isAuto();
    params.time = m_time.toDouble();
    params.single = m_sweepMode.isSingle();
    return params;
}

void Sweep::applyParams(const SweepParams &params)
{
    // The time goes first because timeInputSlot() switches to manual coupling; sent after the
    // switch, it would undo a stored automatic coupling.
    timeInputSlot(nanoseconds(params.time).toString(timeTextDecimals), TimeVariant::Ms);
    timeSwitchSlot(params.timeAuto);
    if (params.single)
        singleSweepSlot();
    else
        continueSweepSlot();
}

void Sweep::logState() const
{
    qDebug() << "[Sweep] set Time:" << m_time.toString(timeTextDecimals) << "point=" << m_points
             << " timeAuto:" << m_timeAuto.toString(true);
}

void Sweep::onReceived(Content data)
{
    bool ok = false;
    if (data.code == sweepTimeQuery) {
        const double ms = data.text.toDouble(&ok);
        // The reply is in ms, the limits in ns: "20" becomes 2e7. The range test below is written
        // negated so that NaN, which fails both comparisons, is refused too.
        const double ns = ms * 1e6;
        // Outside the device's range the reply is no sweep time it can run,
        // whatever it reads as: it is refused like one that does not read.
        if (!ok || !(ns >= DeviceLimits::MIN_SWEEP_TIME && ns <= DeviceLimits::MAX_SWEEP_TIME)) {
            qWarning() << "[Sweep] sweep time reply refused:" << data.text.trimmed();
            refuseReportedTime();
            return;
        }
        setTimeValue(TimeVariant(ms, TimeVariant::Ms), true);
    } else if (data.code == sweepPointsQuery) {
        const qint64 count = data.text.trimmed().toLongLong(&ok, 10);
        if (!ok) {
            qWarning() << "[Sweep] point count reply refused:" << data.text.trimmed();
            return;
        }
        setReportedPoints(count);
    }
}

void Sweep::timeStepSlot(bool up)
{
    // The result may lie outside the range; sendUserTime() clamps it. 2,000,000 ns steps up to
    // 5,000,000.
    stepVariant125(m_time, up);
    sendUserTime();
}

void Sweep::timeWheelSlot(int count)
{
    // settingNumber() leaves this at 0 if it reads no number, and the time then stays put.
    double step = 0;
    settingNumber(wheelStep(), &step);
    wheelVariantBy(m_time, count, step);
    sendUserTime();
}

void Sweep::timeInputSlot(QString value, signed char u)
{
    // Text that does not parse leaves the held time as it was; that time is still sent, with
    // manual coupling.
    TimeVariant typed;
    if (typed.fromString(value, u))
        m_time = typed;
    sendUserTime();
}

void Sweep::timeInputSlot(QString value)
{
    timeInputSlot(value, TimeVariant::Ms);
}

void Sweep::timeSwitchSlot(bool b)
{
    applyAutoState(AutoVariant(b ? 1 : 0));
    emit send(Content{0, 0, scpiSweepTimeAutoCmd(m_timeAuto.toString(true))});
    // Switching the coupling can change the time the instrument runs with, so it is read back.
    emit query(Content{sweepTimeQuery, 0, scpiCommand(sweepTimeQuery)});
}

void Sweep::singleSweepSlot()
{
    setSingleAndShow(true);
    emit send(Content{0, 0, scpiSweepContinuousCmd(QStringLiteral("0"))});
}

void Sweep::continueSweepSlot()
{
    setSingleAndShow(false);
    emit send(Content{0, 0, scpiSweepContinuousCmd(QStringLiteral("1"))});
}

void Sweep::modeSwitchSlot(bool mode)
{
    if (mode)
        singleSweepSlot();
    else
        continueSweepSlot();
}

// Unlike modeSwitchSlot(), this changes the model and sends no command.
void Sweep::singleSwitch(bool b)
{
    m_sweepMode.setSingle(b);
    emit modeChanged();
    emit showSignal();
}

void Sweep::sendUserTime()
{
    // Marked first, so that listeners to the signals of setTimeAuto() already find the time known.
    m_timeReport.chosen();
    setTimeAuto(m_time);
    emit send(Content{0, 0, scpiSweepTimeCmd(m_time.toString(timeTextDecimals))});
    emit query(Content{sweepTimeQuery, 0, scpiCommand(sweepTimeQuery)});
}

TimeVariant Sweep::wheelStep() const
{
    // A time shown in ms yields "0.001ms", so one notch is 1,000 ns; shown in s, it is 1,000,000
    // ns.
    const QString unit = m_time.toString(timeTextDecimals).split(QLatin1Char(' ')).last();
    return TimeVariant(QStringLiteral("0.001") + unit, TimeVariant::Ms);
}
