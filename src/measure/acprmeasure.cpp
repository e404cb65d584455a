#include "measure/acprmeasure.h"

#include "core/device/devicelimits.h"
#include "hub/preset/presetbytes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int onField = 0;
constexpr int offsetField = 8;
constexpr int bandwidthField = 16;

// Not a number and negative values become 0.
double limitedFrequency(const QVariant &hz)
{
    const double value = hz.toDouble();
    if (!(value > 0.0))
        return 0.0;
    return std::min(value, std::max(0.0, DeviceLimits::MAXFREQ));
}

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
    m_offset = offsetHz;
    m_bandwidth = bandwidthHz;
}

void AcprMeasure::setOffset(const QVariant &hz, bool fromDrag)
{
    Q_UNUSED(fromDrag)
    if (!m_on)
        return;
    m_offset = limitedFrequency(hz);
    emit changed();
}

void AcprMeasure::setBandwidth(const QVariant &hz, bool fromDrag)
{
    Q_UNUSED(fromDrag)
    if (!m_on)
        return;
    m_bandwidth = limitedFrequency(hz);
    emit changed();
}

void AcprMeasure::saveState(char *record) const
{
    PresetBytes::putSwitch(record, onField, m_on);
    std::fill(record + onField + 1, record + offsetField, char(0));
    PresetBytes::putDouble(record, offsetField, m_offset);
    PresetBytes::putDouble(record, bandwidthField, m_bandwidth);
}

void AcprMeasure::loadState(const char *record)
{
    setOn(PresetBytes::switchAt(record, onField));
    setBandwidth(PresetBytes::doubleAt(record, bandwidthField), false);
    setOffset(PresetBytes::doubleAt(record, offsetField), false);
}
