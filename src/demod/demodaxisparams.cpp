/*
 * Copies an axis to and from its preset record, both directions sharing one table of offsets so
 * that they cannot drift apart.
 */
#include "demod/demodaxisparams.h"

#include "hub/preset/presetbytes.h"

namespace {

namespace axisLayout {
// Moving an offset makes stored presets read wrongly. The last double fills bytes 16 to 23, so
// record must hold Size bytes.
enum Offset
{
    DivAutoAt = 0,
    PosAt = 2,
    RefAt = 8,
    DivAt = 16
};
} // namespace axisLayout

} // namespace

void DemodAxisParams::write(char *record) const
{
    PresetBytes::putSwitch(record, axisLayout::DivAutoAt, divAuto);
    PresetBytes::putI16(record, axisLayout::PosAt, pos);
    PresetBytes::putDouble(record, axisLayout::RefAt, ref);
    PresetBytes::putDouble(record, axisLayout::DivAt, div);
}

DemodAxisParams DemodAxisParams::read(const char *record)
{
    DemodAxisParams params;
    params.divAuto = PresetBytes::switchAt(record, axisLayout::DivAutoAt);
    params.pos = PresetBytes::i16(record, axisLayout::PosAt);
    params.ref = PresetBytes::doubleAt(record, axisLayout::RefAt);
    params.div = PresetBytes::doubleAt(record, axisLayout::DivAt);
    return params;
}
