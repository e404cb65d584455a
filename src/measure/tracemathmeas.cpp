#include "measure/tracemathmeas.h"

#include "core/values/statetracevariant.h"
#include "model/mode/analysetracedata.h"
#include "model/trace/trace.h"

#include <algorithm>

namespace {
constexpr double offsetKeyStep = 10.0;
constexpr double offsetWheelStep = 0.1;

bool isBlank(const BaseTrace *trace)
{
    return !trace || trace->state().type() == StateTraceVariant::Blank;
}
} // namespace

TraceMathMeas::TraceMathMeas(AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_traces(traces)
{
}

void TraceMathMeas::preset()
{
    m_on = false;
    m_op1 = 0;
    m_op2 = 1;
    m_result = 2;
    m_operation = PowerDifference;
    m_offset = 0.0;
    emit showSignal();
}

int TraceMathMeas::traceCount() const
{
    return m_traces ? m_traces->traces().size() : 0;
}

void TraceMathMeas::calculate()
{
    if (!m_traces)
        return;
    Trace *a = m_traces->trace(m_op1);
    Trace *b = m_traces->trace(m_op2);
    Trace *out = m_traces->trace(m_result);
    if (!out || isBlank(a) || isBlank(b))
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
    case LogDifference:
        out->mathDifference(*a, *b, m_offset);
        break;
    default:
        break;
    }
}

void TraceMathMeas::mathSwitchSlot(bool value)
{
    m_on = value;
    emit showSignal();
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
    setOffset(m_offset + count * offsetWheelStep);
}

void TraceMathMeas::op1SelectSlot(int index)
{
    if (index < 0 || index >= traceCount())
        return;
    if (index != m_result)
        m_op1 = index;
    emit showSignal();
}

void TraceMathMeas::op2SelectSlot(int index)
{
    if (index < 0 || index >= traceCount())
        return;
    if (index != m_result)
        m_op2 = index;
    emit showSignal();
}

void TraceMathMeas::resultSelectSlot(int index)
{
    if (index < 0 || index >= traceCount())
        return;
    if (index != m_op1 && index != m_op2)
        m_result = index;
    emit showSignal();
}

void TraceMathMeas::operationSelectSlot(int index)
{
    if (index < PowerDifference || index > LogDifference)
        return;
    m_operation = index;
    emit showSignal();
}
