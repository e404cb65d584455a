#include "measure/tracemathmeas.h"

#include "core/util/numberhelpers.h"
#include "core/values/statetracevariant.h"
#include "hub/preset/presetbytes.h"
#include "measure/suiterecordlayout.h"
#include "model/mode/analysetracedata.h"
#include "model/trace/trace.h"

#include <algorithm>
#include <cmath>

using namespace PresetBytes;

namespace {
constexpr double offsetKeyStep = 10.0;
constexpr double offsetWheelStep = 0.1;

namespace TraceMathRecord = SuiteRecordLayout::TraceMath;

} // namespace

TraceMathMeas::TraceMathMeas(AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_traces(traces)
{
}

void TraceMathMeas::preset()
{
    m_on = false;
    emit showSignal();
    m_operation = PowerDifference;
    emit showSignal();
    setOp1(0);
    setOp2(1);
    setResult(2);
    m_offset = 0.0;
    emit showSignal();
}

void TraceMathMeas::saveState(char *record) const
{
    putDouble(record, TraceMathRecord::offset, m_offset);
    putSwitch(record, TraceMathRecord::on, m_on);
    putU8(record, TraceMathRecord::firstTrace, quint8(m_op1));
    putU8(record, TraceMathRecord::secondTrace, quint8(m_op2));
    putU8(record, TraceMathRecord::resultTrace, quint8(m_result));
    putU8(record, TraceMathRecord::operation, quint8(m_operation));
}

void TraceMathMeas::loadState(const char *record)
{
    m_on = switchAt(record, TraceMathRecord::on);
    emit showSignal();
    setOp1(u8(record, TraceMathRecord::firstTrace));
    setOp2(u8(record, TraceMathRecord::secondTrace));
    setResult(u8(record, TraceMathRecord::resultTrace));
    m_operation = u8(record, TraceMathRecord::operation);
    emit showSignal();
    const double offset = doubleAt(record, TraceMathRecord::offset);
    // A damaged offset keeps the one in force.
    setOffset(std::isnan(offset) ? m_offset : offset);
}

int TraceMathMeas::traceCount() const
{
    return m_traces ? m_traces->traces().size() : 0;
}

void TraceMathMeas::calculate()
{
    if (!m_on || !m_traces)
        return;
    Trace *a = m_traces->trace(m_op1);
    Trace *b = m_traces->trace(m_op2);
    Trace *out = m_traces->trace(m_result);
    // The log offset reads the first operand only: the panel greys the
    // second out, and a blank one must not stop the result.
    const bool needsSecond = m_operation != LogOffset;
    if (!out || !a || a->isBlank() || (needsSecond && (!b || b->isBlank())))
        return;
    switch (m_operation) {
    case PowerDifference:
        out->mathPowerDiff(*a, *b);
        break;
    case PowerSum:
        out->mathPowerSum(*a, *b);
        break;
    case LogOffset:
        out->mathOffset(*a, m_offset);
        break;
    default:
        out->mathDifference(*a, *b, m_offset);
        break;
    }
}

void TraceMathMeas::mathSwitchSlot(bool value)
{
    m_on = value;
    if (m_on)
        showResultTrace();
    emit showSignal();
}

// A blank trace is neither drawn nor kept: the result would be computed into
// a trace nobody sees. It is shown as a held trace, which the instrument's
// sweeps do not overwrite.
void TraceMathMeas::showResultTrace()
{
    Trace *out = m_traces ? m_traces->trace(m_result) : nullptr;
    if (out && out->isBlank())
        out->stateSwitchSlot(StateTraceVariant::View);
}

void TraceMathMeas::setOffset(double dB)
{
    m_offset = std::clamp(dB, minOffset, maxOffset);
    emit showSignal();
}

void TraceMathMeas::offsetInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    bool ok = false;
    const double dB = value.trimmed().toDouble(&ok);
    if (ok)
        setOffset(dB);
}

void TraceMathMeas::offsetStepSlot(bool up)
{
    setOffset(m_offset + (up ? offsetKeyStep : -offsetKeyStep));
}

void TraceMathMeas::offsetWheelSlot(int count)
{
    setOffset(m_offset + count * minResolution(m_offset, offsetWheelStep));
}

void TraceMathMeas::op1SelectSlot(int index)
{
    setOp1(index);
}

void TraceMathMeas::op2SelectSlot(int index)
{
    setOp2(index);
}

void TraceMathMeas::resultSelectSlot(int index)
{
    setResult(index);
}

// A refused number still refreshes the panel, which then shows the one kept.
void TraceMathMeas::setOp1(int index)
{
    if (index < 0 || index >= traceCount())
        return;
    if (index != m_result)
        m_op1 = index;
    emit showSignal();
}

void TraceMathMeas::setOp2(int index)
{
    if (index < 0 || index >= traceCount())
        return;
    if (index != m_result)
        m_op2 = index;
    emit showSignal();
}

void TraceMathMeas::setResult(int index)
{
    if (index < 0 || index >= traceCount())
        return;
    if (index != m_op1 && index != m_op2)
        m_result = index;
    if (m_on)
        showResultTrace();
    emit showSignal();
}

// Any value is kept; the computation takes what it does not know as the log
// difference.
void TraceMathMeas::operationSelectSlot(int index)
{
    m_operation = index;
    emit showSignal();
}
