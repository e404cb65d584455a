/*
 * Keeps one pair of bands, mirrored about the centre frequency, and turns edits into a new
 * distance or width. Steps, wheel turns and typed text end in setOffset() or setBandwidth() with
 * fromDrag false, which may widen the shared span; drags pass true, and a value past the screen is
 * then dropped. A hit test has to come before a drag, because it stores the point from which the
 * first move is measured.
 */
#include "measure/acprmeasure.h"

#include "core/device/devicelimits.h"
#include "core/values/freqvariant.h"
#include "core/values/unittext.h"
#include "hub/preset/presetbytes.h"
#include "measure/bandaxis.h"
#include "measure/channelsweep.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int onField = 0;
constexpr int offsetField = 8;
constexpr int bandwidthField = 16;

} // namespace

AcprMeasure::AcprMeasure(BaseSpectrumData *bundle, QObject *parent)
    : QObject(parent), m_bundle(bundle)
{
}

void AcprMeasure::setIndex(int index)
{
    m_index = index;
    emit changed();
}

void AcprMeasure::setOn(bool on)
{
    m_on = on;
    emit changed();
}

void AcprMeasure::resetValues(double offsetHz, double bandwidthHz)
{
    // Emits nothing, so the caller has to tell the views, as the hub does with offsetsReset().
    m_offset = offsetHz;
    m_bandwidth = bandwidthHz;
}

double AcprMeasure::spanHz() const
{
    // Without settings the span reads as 0, so no value counts as on screen: typed values are
    // still stored, while drags below the upper limit are dropped.
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->span().toDouble() : 0.0;
}

double AcprMeasure::centreStep() const
{
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->step().toDouble() : 0.0;
}

void AcprMeasure::setSpan(double hz)
{
    if (m_bundle && m_bundle->frequency)
        m_bundle->frequency->spanInputSlot(UnitText::decimalText(hz, -1, false), 0);
}

void AcprMeasure::setOffset(const QVariant &hz, bool fromDrag)
{
    if (!m_on)
        return;
    const double maxSpan = std::max(0.0, DeviceLimits::MAXFREQ);
    const double offset = ChannelSweep::limitedFrequency(hz);
    const double halfBand = m_bandwidth / 2;
    if (offset >= maxSpan / 2 - halfBand) {
        m_offset = maxSpan / 2 - halfBand;
        setSpan(maxSpan);
    } else if (offset < spanHz() / 2 - halfBand) {
        m_offset = offset;
    } else if (!fromDrag) {
        // The upper band would reach past the screen's right edge.
        m_offset = offset;
        // Three times the outer edge leaves room around the band: 20 MHz away and 1 MHz wide, it
        // ends 20.5 MHz from the centre, and the span of 61.5 MHz puts that edge two thirds of the
        // way to the border.
        setSpan(3 * (offset + halfBand));
    }
    // Also emitted after a dropped drag, so it does not prove that the value changed.
    emit changed();
}

void AcprMeasure::setBandwidth(const QVariant &hz, bool fromDrag)
{
    if (!m_on)
        return;
    const double maxSpan = std::max(0.0, DeviceLimits::MAXFREQ);
    const double bandwidth = ChannelSweep::limitedFrequency(hz);
    if (m_offset + bandwidth / 2 >= maxSpan / 2) {
        // The widest band that fits at this distance: its outer edge lands exactly on half of
        // maxSpan.
        m_bandwidth = (maxSpan / 2 - m_offset) * 2;
        setSpan(maxSpan);
    } else if (m_offset + bandwidth / 2 < spanHz() / 2) {
        m_bandwidth = bandwidth;
    } else if (!fromDrag) {
        m_bandwidth = bandwidth;
        setSpan(3 * (bandwidth / 2 + m_offset));
    }
    emit changed();
}

void AcprMeasure::offsetStepSlot(bool up)
{
    setOffset(m_offset + (up ? centreStep() : -centreStep()), false);
}

void AcprMeasure::offsetWheelSlot(int count)
{
    // The sign of count gives the direction: with a step of 1 MHz, -3 lowers the distance by 30
    // kHz.
    setOffset(m_offset + count * (centreStep() / 100), false);
}

void AcprMeasure::offsetInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setOffset(typed.toDouble(), false);
}

void AcprMeasure::offsetInputSlot(QString value)
{
    offsetInputSlot(value, 0);
}

void AcprMeasure::bandwidthStepSlot(bool up)
{
    setBandwidth(m_bandwidth + (up ? centreStep() : -centreStep()), false);
}

void AcprMeasure::bandwidthWheelSlot(int count)
{
    setBandwidth(m_bandwidth + count * (centreStep() / 100), false);
}

void AcprMeasure::bandwidthInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setBandwidth(typed.toDouble(), false);
}

void AcprMeasure::bandwidthInputSlot(QString value)
{
    bandwidthInputSlot(value, 0);
}

// ---- the bands under the mouse

void AcprMeasure::bandsOn(const QRect &frame, Band bands[2]) const
{
    const BandAxis axis(m_bundle, frame.width());
    const double centre =
        m_bundle && m_bundle->frequency ? m_bundle->frequency->center().toDouble() : 0.0;
    const double halfBand = m_bandwidth / 2;
    bands[0] = {axis.x(centre - m_offset - halfBand), axis.x(centre - m_offset + halfBand)};
    bands[1] = {axis.x(centre + m_offset - halfBand), axis.x(centre + m_offset + halfBand)};
}

bool AcprMeasure::isOnBandEdge(const QPointF &pos, const QRect &frame, quint8 *side)
{
    // Stored on a miss as well, so a drag starts from the last point tested.
    m_dragPoint = pos;
    Band bands[2];
    bandsOn(frame, bands);
    for (const Band &band : bands) {
        // Height is ignored, and where both bands are within reach the lower one decides the side.
        if (std::abs(band.highX - pos.x()) > edgeReach && std::abs(band.lowX - pos.x()) > edgeReach)
            continue;
        if (side)
            *side = pos.x() >= band.lowX + (band.highX - band.lowX) / 2 ? 1 : 0;
        return true;
    }
    return false;
}

bool AcprMeasure::isInBand(const QPointF &pos, const QRect &frame, quint8 *band)
{
    m_dragPoint = pos;
    Band bands[2];
    bandsOn(frame, bands);
    for (quint8 i = 0; i < 2; ++i) {
        // A band from 100.7 to 160.2 pixels can be grabbed between 115 and 145; one of 30 pixels
        // or less has no inside left, just its edges.
        const double left = std::trunc(bands[i].lowX) + edgeReach;
        const double width = std::trunc(bands[i].highX) - std::trunc(bands[i].lowX) - 2 * edgeReach;
        const QRectF inside(left, frame.top(), width, frame.height());
        if (width > 0 && inside.contains(pos)) {
            if (band)
                *band = i;
            return true;
        }
    }
    return false;
}

void AcprMeasure::dragOffset(const QPointF points[2], const QRect &frame, quint8 band)
{
    const QPointF pointer = points[1];
    const double moved = BandAxis(m_bundle, frame.width()).moved(pointer.x() - m_dragPoint.x());
    // The bands mirror each other, so pulling the upper one right or the lower one left raises the
    // distance.
    setOffset(band == 1 ? m_offset + moved : m_offset - moved, true);
    // Moves on even when the value was dropped, so each call adds just the pointer's latest move.
    m_dragPoint = pointer;
}

void AcprMeasure::dragBandwidth(const QPointF points[2], const QRect &frame, quint8 side)
{
    const QPointF pointer = points[1];
    const double moved = BandAxis(m_bundle, frame.width()).moved(pointer.x() - m_dragPoint.x());
    // Both edges move about the middle, so pulling one out by 10 kHz adds 20 kHz to the width.
    setBandwidth(side == 1 ? m_bandwidth + 2 * moved : m_bandwidth - 2 * moved, true);
    m_dragPoint = pointer;
}

// ---- saved form

void AcprMeasure::saveState(char *record) const
{
    PresetBytes::putSwitch(record, onField, m_on);
    // Clears the padding, so equal values give equal bytes whatever the buffer held.
    std::fill(record + onField + 1, record + offsetField, char(0));
    PresetBytes::putDouble(record, offsetField, m_offset);
    PresetBytes::putDouble(record, bandwidthField, m_bandwidth);
}

void AcprMeasure::loadState(const char *record)
{
    setOn(PresetBytes::switchAt(record, onField));
    // Each setter checks the outer edge against the other value as it stands: the width meets the
    // old distance, then the distance meets the loaded width.
    setBandwidth(PresetBytes::doubleAt(record, bandwidthField), false);
    setOffset(PresetBytes::doubleAt(record, offsetField), false);
}
