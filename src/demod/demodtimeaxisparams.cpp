/*
 * Moves the time axis settings to and from a preset record through the PresetBytes helpers, with
 * both directions sharing one table of offsets.
 */
#include "demod/demodtimeaxisparams.h"

#include "hub/preset/presetbytes.h"

namespace {

namespace timeAxisLayout {
enum Offset
{
    DivAutoAt = 0,
    PosAt = 2,
    CaptureTimeAt = 8,
    RefAt = 16,
    DivAt = 24
};
} // namespace timeAxisLayout

} // namespace

// The record needs room for Size bytes: the last double starts at 24 and ends at 32.
void DemodTimeAxisParams::write(char *record) const
{
    PresetBytes::putSwitch(record, timeAxisLayout::DivAutoAt, divAuto);
    PresetBytes::putI16(record, timeAxisLayout::PosAt, pos);
    PresetBytes::putDouble(record, timeAxisLayout::CaptureTimeAt, captureTime);
    PresetBytes::putDouble(record, timeAxisLayout::RefAt, ref);
    PresetBytes::putDouble(record, timeAxisLayout::DivAt, div);
}

// Values come back as stored; DemodTimeAxis::restoreState is where they are limited.
DemodTimeAxisParams DemodTimeAxisParams::read(const char *record)
{
    DemodTimeAxisParams params;
    params.divAuto = PresetBytes::switchAt(record, timeAxisLayout::DivAutoAt);
    params.pos = PresetBytes::i16(record, timeAxisLayout::PosAt);
    params.captureTime = PresetBytes::doubleAt(record, timeAxisLayout::CaptureTimeAt);
    params.ref = PresetBytes::doubleAt(record, timeAxisLayout::RefAt);
    params.div = PresetBytes::doubleAt(record, timeAxisLayout::DivAt);
    return params;
}
