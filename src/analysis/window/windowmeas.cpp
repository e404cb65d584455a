/*
 * Judges the current trace against a window made of two levels and two positions on the x axis,
 * and counts the sweeps that pass and fail. Steps, wheel turns, typed text and drags all end in
 * the four bound setters, which limit the value, zero the counters and emit showSignal(). For a
 * new sweep judgeSweep() refreshes the trace's screen points and lets checkWindow() compare them.
 * Judging, dragging and painting share the same conversions between pixels and values. lineAt()
 * has to run before dragLine(), because it records the grabbed position.
 */
#include "analysis/window/windowmeas.h"

#include "analysis/window/windowmeasstate.h"
#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "core/util/numberhelpers.h"
#include "core/values/freqvariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/timevariant.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QPainter>

#include <cmath>

namespace {

// Levels computed back from pixels carry rounding noise; a trace drawn on
// a limit line counts as on it.
constexpr double levelTolerance = 1e-9;

// Keeps a log axis finite when it starts at 0 Hz: log10(0) would be minus infinity, while 0 places
// the edge where 1 Hz would be.
double logOrZero(double v)
{
    return v < 1e-10 ? 0.0 : std::log10(v);
}

// Anything that is no finite number reads as 0, so no NaN reaches the bounds or the pixel
// arithmetic.
double numberOf(const QVariant &value)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace

// The window starts around the middle of the device's range, from about 40 to 60 percent of
// MAXFREQ. Either pointer may be null; the helpers at the end then supply fallback values.
WindowMeas::WindowMeas(BaseSpectrumData *bundle, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent),
      m_startFreq(DeviceLimits::MAXFREQ / 2 - DeviceLimits::MAXFREQ / 10),
      m_stopFreq(DeviceLimits::MAXFREQ / 2 + DeviceLimits::MAXFREQ / 10), m_bundle(bundle),
      m_traces(traces)
{
}

void WindowMeas::setLimitUp(const AmptVariant &level)
{
    // The upper limit stays between the lower limit and the reference level. With a lower limit of
    // -20 and a reference of 0, an input of 5 becomes 0 and -30 becomes -20. Until a lower limit
    // exists, only the reference level bounds it.
    double v = numberOf(level);
    if (m_lowerLimit.isValid() && v < numberOf(m_lowerLimit))
        v = numberOf(m_lowerLimit);
    else if (v > refLevel())
        v = refLevel();
    m_upperLimit = AmptVariant(v, AmptVariant::Dbm);
    resetCounters();
    emit showSignal();
}

void WindowMeas::setLimitLow(const AmptVariant &level)
{
    double v = numberOf(level);
    // The display shows ten divisions, so with a reference of 0 and 10 dB per division the bottom
    // is -100, and an input of -120 is raised to it.
    const double bottom = refLevel() - 10 * scaleDiv();
    if (m_upperLimit.isValid() && v > numberOf(m_upperLimit))
        v = numberOf(m_upperLimit);
    else if (v < bottom)
        v = bottom;
    m_lowerLimit = AmptVariant(v, AmptVariant::Dbm);
    resetCounters();
    emit showSignal();
}

void WindowMeas::setFreqStart(const QVariant &value)
{
    double x = numberOf(value);
    const double stop = numberOf(m_stopFreq);
    if (isZeroSpan()) {
        // In zero span the positions are times, so the start must fit both the sweep and the stop
        // edge.
        const double most = std::min(sweepTime(), stop);
        if (x > most)
            x = most;
        else if (x < 0)
            x = 0;
    } else {
        // The stop edge is tested before the axis: with a stop of 600 and an axis from 100, an
        // input of 700 becomes 600 and 50 becomes 100.
        if (x > stop)
            x = stop;
        else if (x < axisStart())
            x = axisStart();
    }
    m_startFreq = x;
    resetCounters();
    emit showSignal();
}

void WindowMeas::setFreqStop(const QVariant &value)
{
    double x = numberOf(value);
    const double start = numberOf(m_startFreq);
    if (isZeroSpan()) {
        // The stop may not pass below the start, nor below time 0 if the start is negative.
        const double least = std::max(start, 0.0);
        if (x > sweepTime())
            x = sweepTime();
        else if (x < least)
            x = least;
    } else {
        if (x > axisStop())
            x = axisStop();
        else if (x < start)
            x = start;
    }
    m_stopFreq = x;
    resetCounters();
    emit showSignal();
}

void WindowMeas::setWinMeas(const SwitchVariant &on)
{
    // Switching on is refused while the current trace is blank, as there would be nothing to
    // judge.
    if (on.isOn() && selectedTraceBlank()) {
        m_winMeasSwitch.setOn(false);
        return;
    }
    m_winMeasSwitch = on;
    if (on.isOn()) {
        // A fresh window around what the display shows now.
        const double ref = refLevel();
        // Assigned directly instead of through the setters, which would cut the new values at the
        // old opposite edges. With a reference of 0 and 10 per division the band is -10 to -20; a
        // centre of 1000 and a span of 500 give 950 to 1050.
        const double div = scaleDiv();
        m_upperLimit = AmptVariant(ref - div, AmptVariant::Dbm);
        m_lowerLimit = AmptVariant(ref - 2 * div, AmptVariant::Dbm);
        if (isZeroSpan()) {
            m_startFreq = 0.4 * sweepTime();
            m_stopFreq = 0.6 * sweepTime();
        } else {
            m_startFreq = center() - span() / 10;
            m_stopFreq = center() + span() / 10;
        }
        m_limitLineSwitch.setOn(true);
        m_freqLineSwitch.setOn(true);
        meetCurrentTrace();
    } else {
        m_limitLineSwitch.setOn(false);
        m_freqLineSwitch.setOn(false);
        // The sweep restriction depends on the window, so it goes off with it and the traces'
        // paint option is cleared.
        setWinSweep(SwitchVariant(0));
    }
    emit showSignal();
    resetCounters();
}

void WindowMeas::setWinSweep(const SwitchVariant &on)
{
    m_winSweepSwitch = on;
    // The traces get the option only while the measurement itself is on; the switch keeps its own
    // value either way. A caller changing both must therefore set m_winMeasSwitch first.
    const bool window = on.isOn() && m_winMeasSwitch.isOn();
    if (m_traces) {
        for (Trace *trace : m_traces->traces())
            if (trace)
                trace->setPaintOption(window);
    }
    emit showWinMeasSignal();
}

void WindowMeas::preset()
{
    // Switching off first also clears the paint option of the traces before the window moves.
    setWinMeas(SwitchVariant(0));
    m_limitLineSwitch.setOn(false);
    m_freqLineSwitch.setOn(false);
    // Both limits and both window edges are placed before either is bounded
    // by the other, so an old window or old limits never cut the preset ones.
    m_upperLimit = AmptVariant(-10.0, AmptVariant::Dbm);
    m_lowerLimit = AmptVariant(-20.0, AmptVariant::Dbm);
    // Run through the setters after both values are in place, so that the present reference level
    // and display bottom still bound them.
    setLimitUp(m_upperLimit);
    setLimitLow(m_lowerLimit);
    // The axis a preset leaves is read back from the instrument only after
    // it: bounded by the axis of now (a phase-noise sweep of a few hundred
    // Hz, say), the preset window would collapse onto a point. Switching
    // the window on places it within the axis of then.
    m_startFreq = DeviceLimits::MAXFREQ / 2 - DeviceLimits::MAXFREQ / 10;
    m_stopFreq = DeviceLimits::MAXFREQ / 2 + DeviceLimits::MAXFREQ / 10;
    setWinSweep(SwitchVariant(0));
    resetCounters();
    emit showSignal();
}

void WindowMeas::saveState(WindowMeasState &state) const
{
    // Only the fields named here are written; whatever else the caller's record holds stays as it
    // was.
    state.winMeasOn = m_winMeasSwitch.isOn() ? 1 : 0;
    state.limitLinesOn = m_limitLineSwitch.isOn() ? 1 : 0;
    state.freqLinesOn = m_freqLineSwitch.isOn() ? 1 : 0;
    state.upperLimit = numberOf(m_upperLimit);
    state.lowerLimit = numberOf(m_lowerLimit);
    state.startFreq = numberOf(m_startFreq);
    state.stopFreq = numberOf(m_stopFreq);
    state.winSweepOn = m_winSweepSwitch.isOn() ? 1 : 0;
}

void WindowMeas::restoreState(const WindowMeasState &state)
{
    // This has to come first: switching on places a fresh window and turns both pairs of lines on,
    // which the saved switches and values then overwrite.
    setWinMeas(SwitchVariant(state.winMeasOn ? 1 : 0));
    m_limitLineSwitch.setOn(state.limitLinesOn != 0);
    m_freqLineSwitch.setOn(state.freqLinesOn != 0);
    // The saved window is put in place whole before each bound is checked
    // against the present display, so a saved window lying outside the
    // current one comes back as saved wherever the display allows.
    m_upperLimit = AmptVariant(state.upperLimit, AmptVariant::Dbm);
    m_lowerLimit = AmptVariant(state.lowerLimit, AmptVariant::Dbm);
    m_startFreq = state.startFreq;
    m_stopFreq = state.stopFreq;
    setLimitUp(AmptVariant(state.upperLimit, AmptVariant::Dbm));
    setLimitLow(AmptVariant(state.lowerLimit, AmptVariant::Dbm));
    setFreqStart(state.startFreq);
    setFreqStop(state.stopFreq);
    // Left to the end because setWinSweep() looks at the measurement switch restored above.
    setWinSweep(SwitchVariant(state.winSweepOn ? 1 : 0));
}

bool WindowMeas::lineAt(const QPointF &pos, const QRect &plotRect, bool *isFrequencyLine)
{
    // Kept even when no line is hit, since dragLine() measures its grab from here. Positions count
    // from the plot's top left corner; of the rectangle only the size is used.
    m_lastPos = pos;
    const double w = plotRect.width();
    const double h = plotRect.height();
    // The level lines are tested first, so where lines cross the hit is reported as a level line.
    // On a miss *isFrequencyLine is left untouched.
    if (m_limitLineSwitch.isOn()) {
        if (std::abs(yOfLevel(numberOf(m_upperLimit), h) - pos.y()) <= grabRadius
            || std::abs(yOfLevel(numberOf(m_lowerLimit), h) - pos.y()) <= grabRadius) {
            if (isFrequencyLine)
                *isFrequencyLine = false;
            return true;
        }
    }
    if (!m_freqLineSwitch.isOn())
        return false;
    if (std::abs(xOfValue(numberOf(m_startFreq), w) - pos.x()) <= grabRadius
        || std::abs(xOfValue(numberOf(m_stopFreq), w) - pos.x()) <= grabRadius) {
        if (isFrequencyLine)
            *isFrequencyLine = true;
        return true;
    }
    return false;
}

void WindowMeas::dragLine(const QPointF points[2], const QRect &plotRect)
{
    // The array holds the old position first and the new one second.
    dragLine(QLineF(points[0], points[1]), plotRect);
}

void WindowMeas::dragLine(const QLineF &movement, const QRect &plotRect)
{
    // What is grabbed is decided by m_lastPos, the pointer's place before this move; p1 and p2
    // only give the direction and the new value.
    const QPointF p1 = movement.p1();
    const QPointF p2 = movement.p2();
    const double w = plotRect.width();
    const double h = plotRect.height();
    const double yUp = yOfLevel(numberOf(m_upperLimit), h);
    const double yLow = yOfLevel(numberOf(m_lowerLimit), h);
    const double xStart = xOfValue(numberOf(m_startFreq), w);
    const double xStop = xOfValue(numberOf(m_stopFreq), w);

    int corner = -1;
    if (m_limitLineSwitch.isOn() && m_freqLineSwitch.isOn()) {
        // Numbered so that 0 and 2 lie on the start edge, 1 and 3 on the stop edge, and 0 and 1 on
        // the upper limit. The first corner within reach wins.
        const QPointF corners[4] = {{xStart, yUp}, {xStop, yUp}, {xStart, yLow}, {xStop, yLow}};
        for (int k = 0; k < 4 && corner < 0; ++k)
            if (QLineF(corners[k], m_lastPos).length() <= grabRadius)
                corner = k;
    }

    if (corner < 0) {
        if (m_limitLineSwitch.isOn()
            && (std::abs(yUp - m_lastPos.y()) <= grabRadius
                || std::abs(yLow - m_lastPos.y()) <= grabRadius)) {
            const AmptVariant level(levelAtY(p2.y(), h), AmptVariant::Dbm);
            // Of the two level lines, the one nearer to the new position moves; at equal distance
            // it is the lower one.
            if (std::abs(yLow - p2.y()) <= std::abs(yUp - p2.y()))
                setLimitLow(level);
            else
                setLimitUp(level);
        } else if (m_freqLineSwitch.isOn()
                   && (std::abs(xStart - m_lastPos.x()) <= grabRadius
                       || std::abs(xStop - m_lastPos.x()) <= grabRadius)) {
            const double value = valueAtX(p2.x(), w);
            // The same choice between the two vertical edges, with a tie going to the stop edge.
            if (std::abs(xStop - p2.x()) <= std::abs(xStart - p2.x()))
                setFreqStop(value);
            else
                setFreqStart(value);
        }
    } else if (std::abs(p2.x() - p1.x()) > std::abs(p2.y() - p1.y())) {
        // At a corner the larger component of the movement picks the axis: 8 pixels across and 3
        // down move a vertical edge, while equal components move a level.
        const double value = valueAtX(p2.x(), w);
        bool start;
        // With both edges on one spot the corner number cannot tell them apart, so the direction
        // does: leftwards moves the start, rightwards the stop. The other choice would be held
        // back by the setters, and the window could not be opened again.
        if (std::abs(numberOf(m_stopFreq) - numberOf(m_startFreq)) >= 1e-10)
            start = corner == 0 || corner == 2;
        else
            start = p2.x() < p1.x();
        if (start)
            setFreqStart(value);
        else
            setFreqStop(value);
    } else {
        const AmptVariant level(levelAtY(p2.y(), h), AmptVariant::Dbm);
        bool upper;
        // Likewise for limits that coincide: moving up, towards smaller y, takes the upper one.
        if (std::abs(numberOf(m_upperLimit) - numberOf(m_lowerLimit)) < 1e-10)
            upper = p2.y() < p1.y();
        else
            upper = corner == 0 || corner == 1;
        if (upper)
            setLimitUp(level);
        else
            setLimitLow(level);
    }
    // The next move starts from here, which keeps hold of the line while the pointer travels
    // further than grabRadius in total.
    m_lastPos = p2;
}

SwitchVariant WindowMeas::checkWindow(const QRect &plotRect)
{
    // Without level lines there is nothing to violate, so the sweep passes unread. A missing trace
    // or missing points fail instead. Neither early return touches m_verdict.
    if (!m_limitLineSwitch.isOn())
        return SwitchVariant(1);
    Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
    QVector<QPointF> points;
    if (!trace || !trace->screenPoints(points))
        return SwitchVariant(0);

    const double w = plotRect.width();
    const double h = plotRect.height();
    const double upper = numberOf(m_upperLimit);
    const double lower = numberOf(m_lowerLimit);
    // On the upper line is inside, on the lower line outside.
    auto inside = [&](const QPointF &p) {
        const double level = levelAtY(p.y(), h);
        return level <= upper + levelTolerance && level > lower + levelTolerance;
    };

    bool pass = true;
    if (!m_freqLineSwitch.isOn()) {
        for (const QPointF &p : qAsConst(points)) {
            // Without vertical edges the whole trace counts, and a point left or right of the plot
            // fails just like one outside the band.
            if (!(p.x() >= 0 && p.x() < w && inside(p))) {
                pass = false;
                break;
            }
        }
    } else if (std::abs(numberOf(m_stopFreq) - numberOf(m_startFreq)) < 1e-10) {
        // A window without width judges the one trace point at its x, both
        // limits included.
        const double xs = xOfValue(numberOf(m_startFreq), w);
        // Takes the first point at or right of the edge: for an edge at 50.5 and points at 50 and
        // 51 it is the one at 51. If none lies that far right, the first point of the trace is
        // judged.
        QPointF judged = points.first();
        for (const QPointF &p : qAsConst(points)) {
            if (p.x() >= xs) {
                judged = p;
                break;
            }
        }
        const double level = levelAtY(judged.y(), h);
        pass = level >= lower - levelTolerance && level <= upper + levelTolerance;
    } else {
        const double x1 = xOfValue(numberOf(m_startFreq), w);
        const double x2 = xOfValue(numberOf(m_stopFreq), w);
        for (const QPointF &p : qAsConst(points)) {
            // The start edge belongs to the window and the stop edge does not: from 40 to 60, a
            // point at 40 is judged and one at 60 is not.
            if (p.x() >= x1 && p.x() < x2 && !inside(p)) {
                pass = false;
                break;
            }
        }
    }
    m_verdict.setOn(pass);
    return m_verdict;
}

void WindowMeas::judgeSweep()
{
    if (!m_winMeasSwitch.isOn() || selectedTraceBlank())
        return;
    Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
    // takeNewSweep() is asked before the line switches, so it is called even while both pairs of
    // lines are off.
    if (!trace || !trace->takeNewSweep(this)
        || !(m_limitLineSwitch.isOn() || m_freqLineSwitch.isOn()))
        return;
    const QRect rect = trace->layoutRect();
    // checkWindow() turns pixels back into levels, so the points must first be laid out for the
    // same rectangle and reference level that it uses.
    trace->refreshScreenPoints(rect, refLevel());
    if (checkWindow(rect).isOn())
        ++m_passCount;
    else
        ++m_failCount;
    emit showSignal();
}

void WindowMeas::meetCurrentTrace()
{
    // The sweep under way when the judgement starts is the first one judged.
    if (Trace *trace = m_traces ? m_traces->currentTrace() : nullptr)
        trace->takeNewSweep(this);
}

void WindowMeas::paint(QPainter *painter, const QRect &plotRect)
{
    if (!m_winMeasSwitch.isOn())
        return;
    const int x1 = plotRect.left();
    const int y1 = plotRect.top();
    // QRect::right() is left + width - 1, so a plot 500 pixels wide gives 499 here; the level band
    // adds the 1 again to reach full width.
    const int bigW = plotRect.right() - x1;
    const double h = plotRect.height();

    if (painter) {
        painter->save();
        painter->setPen(QColor(0, 255, 0, 50));
        painter->setBrush(QBrush(QColor(0, 255, 0, 15), Qt::SolidPattern));
        if (m_limitLineSwitch.isOn()) {
            const double most = plotRect.bottom() - y1;
            // A limit outside the display is drawn at the plot's border instead of beyond it.
            const double yu = qBound(0.0, yOfLevel(numberOf(m_upperLimit), h), most);
            const double yl = qBound(0.0, yOfLevel(numberOf(m_lowerLimit), h), most);
            painter->drawRect(QRectF(x1, y1 + yu, bigW + 1, yl - yu));
        }
        if (m_freqLineSwitch.isOn()) {
            const double xs = qBound(0.0, xOfValue(numberOf(m_startFreq), bigW), double(bigW));
            const double xe = qBound(0.0, xOfValue(numberOf(m_stopFreq), bigW), double(bigW));
            painter->drawRect(QRectF(x1 + xs, y1, xe - xs, h));
        }
        painter->restore();
    }

    if (!painter)
        return;
    painter->save();
    painter->setPen(userPassColor);
    // The two counters sit on either side of the middle: this one ends 10 pixels left of it, the
    // failures begin 10 pixels right of it.
    painter->drawText(QRect(x1, y1 + 5, bigW / 2 - 10, 20), Qt::AlignRight | Qt::AlignVCenter,
                      tr("通过") + QLatin1Char(' ') + QString::number(m_passCount));
    painter->setPen(userFailColor);
    painter->drawText(QRect(x1 + bigW / 2 + 10, y1 + 5, bigW / 2 - 10, 20),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      tr("失败") + QLatin1Char(' ') + QString::number(m_failCount));
    painter->restore();
}

void WindowMeas::winMeasSwitchSlot(bool value)
{
    setWinMeas(SwitchVariant(value ? 1 : 0));
}

void WindowMeas::winSweepSwitchSlot(bool value)
{
    setWinSweep(SwitchVariant(value ? 1 : 0));
}

void WindowMeas::limitLineSwitchSlot(bool value)
{
    // Counts gathered with another set of lines are not comparable, so both start again at 0.
    m_limitLineSwitch.setOn(value);
    resetCounters();
}

void WindowMeas::freqLineSwitchSlot(bool value)
{
    m_freqLineSwitch.setOn(value);
    resetCounters();
}

void WindowMeas::limitUpStepSlot(bool up)
{
    const double div = scaleDiv();
    // One step is one display division: from -30 with 10 per division, up asks for -20. The setter
    // then applies the bounds.
    setLimitUp(AmptVariant(numberOf(m_upperLimit) + (up ? div : -div), AmptVariant::Dbm));
}

void WindowMeas::limitLowStepSlot(bool up)
{
    const double div = scaleDiv();
    setLimitLow(AmptVariant(numberOf(m_lowerLimit) + (up ? div : -div), AmptVariant::Dbm));
}

void WindowMeas::limitUpWheelSlot(int count)
{
    const double v = numberOf(m_upperLimit);
    // The count carries the direction; a negative one lowers the limit.
    setLimitUp(AmptVariant(v + count * minResolution(v, 0.01), AmptVariant::Dbm));
}

void WindowMeas::limitLowWheelSlot(int count)
{
    const double v = numberOf(m_lowerLimit);
    setLimitLow(AmptVariant(v + count * minResolution(v, 0.01), AmptVariant::Dbm));
}

void WindowMeas::limitUpInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    AmptVariant level;
    // The unit passed along is ignored in favour of the one chosen through limitUpUnitSlot(),
    // which must therefore be set before the text arrives. Unreadable text counts as 0 dBm and is
    // then bounded like any other input.
    if (!level.fromString(value, m_upperUnit))
        level = AmptVariant(0.0, AmptVariant::Dbm);
    setLimitUp(level);
}

void WindowMeas::limitLowInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    AmptVariant level;
    if (!level.fromString(value, m_lowerUnit))
        level = AmptVariant(0.0, AmptVariant::Dbm);
    setLimitLow(level);
}

void WindowMeas::limitUpUnitSlot(int u)
{
    // Affects only text typed afterwards; the limit itself is kept in dBm and does not change.
    m_upperUnit = u;
}

void WindowMeas::limitLowUnitSlot(int u)
{
    m_lowerUnit = u;
}

void WindowMeas::freqStartStepSlot(bool up)
{
    // A step is a tenth of the span, or of the sweep time in zero span; a wheel notch is a
    // hundredth.
    const double step = freqStep(10);
    setFreqStart(numberOf(m_startFreq) + (up ? step : -step));
}

void WindowMeas::freqStopStepSlot(bool up)
{
    const double step = freqStep(10);
    setFreqStop(numberOf(m_stopFreq) + (up ? step : -step));
}

void WindowMeas::freqStartWheelSlot(int count)
{
    setFreqStart(numberOf(m_startFreq) + count * freqStep(100));
}

void WindowMeas::freqStopWheelSlot(int count)
{
    setFreqStop(numberOf(m_stopFreq) + count * freqStep(100));
}

void WindowMeas::freqStartInputSlot(QString value, signed char u)
{
    double x = 0.0;
    // Unreadable text leaves the edge alone; the signal is still sent so that listeners can show
    // the kept value again.
    if (readAxisText(value, u, x))
        setFreqStart(x);
    else
        emit showSignal();
}

void WindowMeas::freqStopInputSlot(QString value, signed char u)
{
    double x = 0.0;
    if (readAxisText(value, u, x))
        setFreqStop(x);
    else
        emit showSignal();
}

// Emits nothing itself; the setters follow it with showSignal().
void WindowMeas::resetCounters()
{
    m_passCount = 0;
    m_failCount = 0;
}

bool WindowMeas::isZeroSpan() const
{
    return m_bundle && m_bundle->frequency && m_bundle->frequency->isZeroSpan();
}

bool WindowMeas::isLogAxis() const
{
    // A scaleType that is off means the logarithmic axis, on means linear. Zero span shows time
    // and is never logarithmic.
    return m_bundle && m_bundle->frequency && !m_bundle->frequency->scaleType().isOn()
           && !isZeroSpan();
}

double WindowMeas::refLevel() const
{
    // Without amplitude settings the display is taken as running from 0 down to -100, using the 10
    // per division that scaleDiv() falls back to.
    return m_bundle && m_bundle->ampt ? numberOf(m_bundle->ampt->refLevel()) : 0.0;
}

double WindowMeas::scaleDiv() const
{
    return m_bundle && m_bundle->ampt ? numberOf(m_bundle->ampt->scaleDiv()) : 10.0;
}

double WindowMeas::sweepTime() const
{
    return m_bundle && m_bundle->sweep ? numberOf(m_bundle->sweep->time()) : 0.0;
}

double WindowMeas::axisStart() const
{
    return m_bundle && m_bundle->frequency ? numberOf(m_bundle->frequency->start()) : 0.0;
}

double WindowMeas::axisStop() const
{
    return m_bundle && m_bundle->frequency ? numberOf(m_bundle->frequency->stop()) : 0.0;
}

double WindowMeas::span() const
{
    return m_bundle && m_bundle->frequency ? numberOf(m_bundle->frequency->span()) : 0.0;
}

double WindowMeas::center() const
{
    return m_bundle && m_bundle->frequency ? numberOf(m_bundle->frequency->center()) : 0.0;
}

double WindowMeas::yOfLevel(double level, double height) const
{
    // Pixels count down from the reference level at the top: with a reference of 0, 10 per
    // division and a height of 400, level -25 lies at y = 100.
    return (refLevel() - level) / (10 * scaleDiv()) * height;
}

double WindowMeas::levelAtY(double y, double height) const
{
    // The inverse of yOfLevel(): y = 100 of 400 gives -25 again. The height must not be 0.
    return refLevel() - 10 * scaleDiv() * y / height;
}

double WindowMeas::xOfValue(double value, double width) const
{
    if (isZeroSpan()) {
        // Each of the three axes has its own guard against dividing by 0 and then answers with the
        // left border.
        const double t = sweepTime();
        return t > 0 ? value / t * width : 0.0;
    }
    if (isLogAxis()) {
        // Equal decades get equal widths: on an axis from 1e3 to 1e9 that is 600 wide, 1e6 lies at
        // (6 - 3) / 6 * 600 = 300.
        const double ls = logOrZero(axisStart());
        const double range = logOrZero(axisStop()) - ls;
        return range != 0.0 ? (logOrZero(value) - ls) / range * width : 0.0;
    }
    const double s = span();
    return s != 0.0 ? (value - axisStart()) / s * width : 0.0;
}

double WindowMeas::valueAtX(double x, double width) const
{
    // A plot without width has no positions to convert, so the start of the axis is returned.
    if (width <= 0)
        return isZeroSpan() ? 0.0 : axisStart();
    if (isZeroSpan())
        return x / width * sweepTime();
    if (isLogAxis()) {
        const double ls = logOrZero(axisStart());
        // The way back from xOfValue(): x = 300 of 600 on the axis from 1e3 to 1e9 gives 10^(0.5 *
        // 6 + 3) = 1e6.
        return std::pow(10.0, x / width * (logOrZero(axisStop()) - ls) + ls);
    }
    return axisStart() + x / width * span();
}

double WindowMeas::freqStep(int divisor) const
{
    if (isZeroSpan())
        return sweepTime() / divisor;
    // At least 1, so that an edge still moves on a tiny or zero span: a span of 5 over 10 would
    // give only 0.5. The time step above has no such floor.
    return std::max(1.0, span() / divisor);
}

bool WindowMeas::readAxisText(const QString &text, int unit, double &value) const
{
    if (isZeroSpan()) {
        TimeVariant time;
        // In zero span unreadable text becomes time 0 and still counts as read, whereas for a
        // frequency the function returns false and leaves value unchanged.
        value = time.fromString(text, unit) ? numberOf(time) : 0.0;
        return true;
    }
    FreqVariant freq;
    if (!freq.fromString(text, unit))
        return false;
    value = numberOf(freq);
    return true;
}

bool WindowMeas::selectedTraceBlank() const
{
    Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
    // A missing trace does not count as blank, so judgeSweep() tests for null on its own.
    return trace && trace->state().toInt() == StateTraceVariant::Blank;
}
