/*
 * Gives the channel measurements guarded access to the sweep settings and a trace's points. A
 * missing settings group yields 0 or false, or leaves the span alone, so callers can ask before
 * everything is set up.
 */
#include "measure/channelsweep.h"

#include "core/device/devicelimits.h"
#include "core/values/statetracevariant.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QString>

#include <algorithm>

double ChannelSweep::limitedFrequency(const QVariant &hz)
{
    const double value = hz.toDouble();
    // Written as a negation because a comparison with not a number is false, which sends it to 0
    // too.
    if (!(value > 0.0))
        return 0.0;
    return std::min(value, std::max(0.0, DeviceLimits::MAXFREQ));
}

double ChannelSweep::span() const
{
    return m_data && m_data->frequency ? m_data->frequency->span().toDouble() : 0.0;
}

void ChannelSweep::setSpan(double hz) const
{
    // Six significant digits survive: 12345678 Hz goes out as 1.23457e+07.
    if (m_data && m_data->frequency)
        m_data->frequency->spanInputSlot(QString::number(hz, 'g', 6), 0);
}

bool ChannelSweep::shows(const Trace *trace) const
{
    return trace && trace->state().type() != StateTraceVariant::Blank && m_data &&
           m_data->frequency && !m_data->frequency->isZeroSpan();
}

bool ChannelSweep::levelsOf(Trace *trace, Levels *levels) const
{
    if (!trace || !m_data || !m_data->frequency || !m_data->sweep || !m_data->bandwidth ||
        trace->state().type() == StateTraceVariant::Blank)
        return false;
    const QVector<double> *source = trace->dataRef();
    if (!source || source->isEmpty())
        return false;
    levels->points = *source;
    levels->count = m_data->sweep->points();
    levels->span = span();
    levels->rbw = m_data->bandwidth->rbw().toDouble();
    // The fields are already filled when this is false, so callers must go by the result.
    return levels->count > 0 && levels->span > 0.0 && levels->rbw > 0.0;
}
