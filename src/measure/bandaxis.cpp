/*
 * Converts frequencies to pixels and pointer moves to hertz. The axis settings are copied at
 * construction, so a new object is needed once the span, scale or width changes.
 */
#include "measure/bandaxis.h"

#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

#include <cmath>

namespace {

// Values under the axis' reach sit at 0.
double axisLog(double hz)
{
    return hz < 1e-10 ? 0.0 : std::log10(hz);
}

} // namespace

BandAxis::BandAxis(const BaseSpectrumData *data, int width) : m_width(width)
{
    if (!data || !data->frequency || !data->sweep)
        return;
    const Frequency *frequency = data->frequency;
    m_zeroSpan = frequency->isZeroSpan();
    m_log = !frequency->scaleType().isLin() && !m_zeroSpan;
    m_start = frequency->start().toDouble();
    m_linearSpan = frequency->span().toDouble();
    m_span = m_linearSpan;
    m_sweepTime = data->sweep->time().toDouble();
    if (m_log) {
        m_start = axisLog(m_start);
        // From 1 MHz to 1 GHz the start is 6 and the span 3, so 10 MHz falls at a third of the
        // width.
        m_span = axisLog(frequency->stop().toDouble()) - m_start;
    }
}

double BandAxis::x(double hz) const
{
    if (m_zeroSpan)
        return m_sweepTime > 0.0 ? hz / m_sweepTime * m_width : 0.0;
    const double f = m_log ? axisLog(hz) : hz;
    return m_span > 0.0 ? (f - m_start) / m_span * m_width : 0.0;
}

double BandAxis::moved(double dx) const
{
    if (!(m_width > 0.0))
        return 0.0;
    // Over 20 MHz on 1000 pixels, a move of 50 pixels gives 1 MHz.
    return dx / m_width * (m_zeroSpan ? m_sweepTime : m_linearSpan);
}
