/*
 * Measures the power in the bands beside the main channel and serves it to the plot, the editors
 * and the log. A pass in measure() reads the trace's levels through ChannelSweep, places the bands
 * relative to the sweep's start, and moves the last powers into the previous ones before storing
 * new ones. logBands() compares these two generations to tell whether a row is due. Edits go
 * through the selected offset, whose changed signal is passed on as this object's own.
 */
#include "measure/adjacentchannelpower.h"

#include "core/device/devicelimits.h"
#include "measure/acprmeasure.h"
#include "measure/bandpower.h"
#include "measure/plotbands.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Two values that are not numbers differ: a result that could not be
// compared is new.
bool differs(double a, double b)
{
    return !(a == b);
}

} // namespace

AdjacentChannelPower::AdjacentChannelPower(BaseSpectrumData *data, QObject *parent)
    : QObject(parent), m_sweep(data)
{
    const int count = int(std::min<quint32>(DeviceLimits::MAX_ADJ_SIZE, maxOffsets));
    for (int i = 1; i <= count; ++i) {
        // Owned through the QObject parent; m_offsets holds plain pointers to them.
        auto *offset = new AcprMeasure(data, this);
        // Numbered from 1 for the table and the log, while the lists and the selection count from
        // 0.
        offset->setIndex(i);
        offset->resetValues(defaultOffset, defaultBandwidth);
        m_offsets.append(offset);
        connect(offset, &AcprMeasure::changed, this, &AdjacentChannelPower::changed);
    }
}

double AdjacentChannelPower::requiredSpan() const
{
    // The default distance of 5 MHz and width of 1 MHz reach 5.5 MHz from the centre, which asks
    // for a span of 11 MHz.
    double widest = 0.0;
    for (const AcprMeasure *offset : m_offsets)
        widest = std::max(widest, offset->offset() + offset->bandwidth() / 2);
    return 2 * widest;
}

bool AdjacentChannelPower::anyOffsetOn() const
{
    return std::any_of(m_offsets.cbegin(), m_offsets.cend(),
                       [](const AcprMeasure *offset) { return offset->isOn(); });
}

void AdjacentChannelPower::fitSpan() const
{
    const double required = requiredSpan();
    if (m_sweep.span() <= required)
        m_sweep.setSpan(required);
}

void AdjacentChannelPower::resetOffsets()
{
    for (AcprMeasure *offset : qAsConst(m_offsets)) {
        // Emits changed() while this offset still has its old values; offsetsReset() follows once
        // they all hold the defaults.
        offset->setOn(false);
        offset->resetValues(defaultOffset, defaultBandwidth);
    }
    emit offsetsReset();
}

AcprResult AdjacentChannelPower::result(int offset) const
{
    if (offset < 0 || offset >= maxOffsets)
        return AcprResult();
    return m_results.at(size_t(offset));
}

bool AdjacentChannelPower::measure(Trace *trace, double channelBw)
{
    ChannelSweep::Levels sweep;
    // A refused pass keeps the old results and does not emit measured().
    if (!m_state.isOn() || !m_sweep.shows(trace) || !m_sweep.levelsOf(trace, &sweep))
        return false;
    // The test below is a negated <=, so a width that is not a number is refused too. Its
    // tolerance, 0.01 Hz on 10 MHz, lets a channel as wide as the span pass despite rounding.
    const double span = sweep.span;
    // The main channel must fit the sweep, as for channel power.
    if (!(channelBw <= span * (1.0 + 1e-9)))
        return false;
    const Frequency *frequency = m_sweep.data()->frequency;
    // bandLevel() counts hertz from the sweep's start. In a sweep from 90 to 110 MHz the centre
    // becomes 10 MHz, and the default bands are read from 4.5 to 5.5 and from 14.5 to 15.5 MHz.
    const double centre = frequency->center().toDouble() - frequency->start().toDouble();
    for (int k = 0; k < m_offsets.size() && k < maxOffsets; ++k) {
        AcprMeasure *offset = m_offsets.at(k);
        if (!offset->isOn())
            continue;
        const double o = offset->offset();
        const double halfBand = offset->bandwidth() / 2;
        // A band the sweep does not hold has no power: it reads as not
        // measured, and the other bands and the log go on without it.
        double lower = std::numeric_limits<double>::quiet_NaN();
        double upper = lower;
        if (!BandPower::bandLevel(sweep.points, sweep.count, span, centre - o - halfBand,
                                  centre - o + halfBand, sweep.rbw, &lower) ||
            !BandPower::bandLevel(sweep.points, sweep.count, span, centre + o - halfBand,
                                  centre + o + halfBand, sweep.rbw, &upper)) {
            // One failed band voids the pair: the lower level may already be filled in when the
            // upper band fails.
            lower = std::numeric_limits<double>::quiet_NaN();
            upper = lower;
        }
        AcprResult &result = m_results.at(size_t(k));
        // The old power has to move before it is overwritten. An offset that is off skips this and
        // keeps the results of its last pass.
        result.previousLower = result.lower;
        result.lower = lower;
        result.previousUpper = result.upper;
        result.upper = upper;
        offset->setResult(result);
    }
    emit measured();
    return true;
}

QVector<QRectF> AdjacentChannelPower::bands(const QRect &plotRect) const
{
    QVector<QRectF> bands;
    const BaseSpectrumData *data = m_sweep.data();
    const PlotBands plot(data, plotRect);
    if (!plot.isValid())
        return bands;
    // Absolute frequencies here, not hertz from the sweep's start as in measure().
    const double centre = data->frequency->center().toDouble();
    // Each band where its frequencies lie, as the mouse finds it; on a
    // logarithmic axis the centre is not the plot's middle, and the two
    // bands of an offset differ in width.
    for (const AcprMeasure *offset : m_offsets) {
        if (!offset->isOn())
            continue;
        const double half = offset->bandwidth() / 2;
        const double below = centre - offset->offset();
        const double above = centre + offset->offset();
        bands << plot.between(below - half, below + half)
              << plot.between(above - half, above + half);
    }
    return bands;
}

void AdjacentChannelPower::paintBands(QPainter *painter, const QRect &plotRect) const
{
    PlotBands::outlineAndFill(painter, bands(plotRect));
}

QVector<ChannelPowerLog::Offset> AdjacentChannelPower::logOffsets() const
{
    QVector<ChannelPowerLog::Offset> offsets;
    for (const AcprMeasure *offset : m_offsets) {
        if (offset->isOn())
            offsets.append({offset->index(), offset->offset(), offset->bandwidth()});
    }
    return offsets;
}

bool AdjacentChannelPower::logBands(QVector<ChannelPowerLog::BandPowers> *bands) const
{
    // Pairs are appended as the loop goes, so on false the list may already hold those of earlier
    // offsets.
    for (int i = 0; i < m_offsets.size(); ++i) {
        if (!m_offsets.at(i)->isOn())
            continue;
        const AcprResult &p = m_results.at(size_t(i));
        const bool measured = std::isfinite(p.lower) && std::isfinite(p.upper);
        // One unchanged band is enough to hold the row back: -60.2 dBm after -60.2 dBm does so
        // even if the other band moved. After a first pass the previous values are not numbers, so
        // the row goes through.
        if (measured && (!differs(p.lower, p.previousLower) || !differs(p.upper, p.previousUpper)))
            return false;
        bands->append({p.lower, p.upper});
    }
    return true;
}

AcprMeasure *AdjacentChannelPower::selectedOffset() const
{
    if (m_selected < 0 || m_selected >= m_offsets.size())
        return nullptr;
    return m_offsets.at(m_selected);
}

void AdjacentChannelPower::select(int index)
{
    // With an empty list this stores 0, which selectedOffset() still answers with null.
    m_selected = index >= 0 && index < m_offsets.size() ? index : 0;
}

bool AdjacentChannelPower::switchSelected(bool on)
{
    AcprMeasure *offset = selectedOffset();
    if (!offset)
        return false;
    offset->setOn(on);
    return true;
}

template <typename Edit> void AdjacentChannelPower::editSelected(Edit &&edit)
{
    if (AcprMeasure *offset = selectedOffset())
        edit(offset);
    // Emitted even when the edit was refused or nothing is selected, so the panels can show the
    // value really held. An edit that reaches a setter of an offset that is on signals twice,
    // first through the connection made in the constructor.
    emit changed();
}

void AdjacentChannelPower::stepOffset(bool up)
{
    editSelected([up](AcprMeasure *offset) { offset->offsetStepSlot(up); });
}

void AdjacentChannelPower::wheelOffset(int count)
{
    editSelected([count](AcprMeasure *offset) { offset->offsetWheelSlot(count); });
}

void AdjacentChannelPower::inputOffset(const QString &value, signed char unit)
{
    editSelected([&](AcprMeasure *offset) { offset->offsetInputSlot(value, unit); });
}

void AdjacentChannelPower::stepBandwidth(bool up)
{
    editSelected([up](AcprMeasure *offset) { offset->bandwidthStepSlot(up); });
}

void AdjacentChannelPower::wheelBandwidth(int count)
{
    editSelected([count](AcprMeasure *offset) { offset->bandwidthWheelSlot(count); });
}

void AdjacentChannelPower::inputBandwidth(const QString &value, signed char unit)
{
    editSelected([&](AcprMeasure *offset) { offset->bandwidthInputSlot(value, unit); });
}
