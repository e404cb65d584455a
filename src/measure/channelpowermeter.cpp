/*
 * Keeps a band centred on the sweep's centre frequency and turns the trace points inside it into
 * one power level. Stepped, wheeled, typed and dragged widths all pass through setBandwidth, which
 * limits them, adjusts the span where the band does not fit and emits changed. A measurement reads
 * its points through ChannelSweep and replaces the stored result only when a level came out.
 * grabEdge must come before drag, because it stores the point the first move is counted from.
 */
#include "measure/channelpowermeter.h"

#include "core/util/numberhelpers.h"
#include "core/values/freqvariant.h"
#include "measure/bandaxis.h"
#include "measure/bandpower.h"
#include "measure/plotbands.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"

#include <algorithm>
#include <cmath>

ChannelPowerMeter::ChannelPowerMeter(BaseSpectrumData *data, QObject *parent)
    : QObject(parent), m_sweep(data)
{
}

void ChannelPowerMeter::setBandwidth(const QVariant &hz, bool fromDrag)
{
    const double bandwidth = ChannelSweep::limitedFrequency(hz);
    const double span = m_sweep.span();
    // A band equal to the span counts as not fitting: 2 MHz typed in a 2 MHz span asks for a span
    // of 6 MHz.
    if (bandwidth < span) {
        m_bandwidth = bandwidth;
    } else if (fromDrag) {
        m_bandwidth = span;
        m_sweep.setSpan(span);
    } else {
        m_bandwidth = bandwidth;
        m_sweep.setSpan(3.0 * bandwidth);
    }
    emit changed();
}

void ChannelPowerMeter::stepBandwidth(bool up)
{
    QVariant bandwidth(m_bandwidth);
    stepVariant125(bandwidth, up);
    setBandwidth(bandwidth, false);
}

void ChannelPowerMeter::wheelBandwidth(int count)
{
    QVariant bandwidth(m_bandwidth);
    wheelVariantBy(bandwidth, count, minResolution(m_bandwidth, 1.0));
    setBandwidth(bandwidth, false);
}

void ChannelPowerMeter::inputBandwidth(const QString &value, signed char unit)
{
    FreqVariant bandwidth;
    if (!bandwidth.fromString(value, unit)) {
        emit changed();
        return;
    }
    setBandwidth(bandwidth.toDouble(), false);
}

bool ChannelPowerMeter::measure()
{
    ChannelSweep::Levels sweep;
    if (!m_state.isOn() || !m_sweep.levelsOf(m_trace, &sweep))
        return false;
    const double span = sweep.span;
    // The band about the centre point; one wider than the span has no result.
    double level = 0.0;
    if (!BandPower::bandLevel(sweep.points, sweep.count, span, span / 2 - m_bandwidth / 2,
                              span / 2 + m_bandwidth / 2, sweep.rbw, &level))
        return false;
    // Reached only with a level in hand, so a failed measurement leaves both values, and with them
    // isNewPower(), as they were.
    m_previousPower = m_power;
    m_power = level;
    emit measured();
    return true;
}

QRectF ChannelPowerMeter::band(const QRect &plotRect) const
{
    const BaseSpectrumData *data = m_sweep.data();
    const PlotBands bands(data, plotRect);
    if (!bands.isValid())
        return QRectF();
    const double centre = data->frequency->center().toDouble();
    return bands.between(centre - m_bandwidth / 2, centre + m_bandwidth / 2);
}

void ChannelPowerMeter::paintBand(QPainter *painter, const QRect &plotRect) const
{
    const QRectF rect = band(plotRect);
    if (!rect.isNull())
        PlotBands::outlineAndFill(painter, {rect});
}

bool ChannelPowerMeter::grabEdge(const QPointF &pos, const QRect &frame, quint8 *side)
{
    const BaseSpectrumData *data = m_sweep.data();
    if (!m_state.isOn() || !data || !data->frequency || !data->sweep)
        return false;
    // Stored even when no edge turns out to be within reach.
    m_dragPoint = pos;
    const double centre = data->frequency->center().toDouble();
    const BandAxis axis(data, frame.width());
    const double lowX = axis.x(centre - m_bandwidth / 2);
    const double highX = axis.x(centre + m_bandwidth / 2);
    if (side)
        *side = pos.x() >= lowX + (highX - lowX) / 2 ? 1 : 0;
    return std::abs(highX - pos.x()) <= edgeReach || std::abs(lowX - pos.x()) <= edgeReach;
}

void ChannelPowerMeter::drag(const QPointF points[2], const QRect &frame, quint8 side)
{
    const BaseSpectrumData *data = m_sweep.data();
    if (!m_state.isOn() || !data || !data->frequency || !data->sweep || frame.width() <= 0)
        return;
    const QPointF pointer = points[1];
    const double moved = BandAxis(data, frame.width()).moved(pointer.x() - m_dragPoint.x());
    // Moving the left edge outwards gives a negative move, hence the minus: 0.1 MHz to the left
    // turns a 2 MHz band into 2.2 MHz.
    setBandwidth(side == 1 ? m_bandwidth + 2 * moved : m_bandwidth - 2 * moved, true);
    // Moves on even where the width was limited, so a pointer that ran past the span narrows the
    // band as soon as it turns back.
    m_dragPoint = pointer;
}
