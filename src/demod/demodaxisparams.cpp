#include "demod/demodaxisparams.h"

#include "hub/preset/presetbytes.h"

namespace {

enum Offset
{
    DivAutoAt = 0,
    PosAt = 2,
    RefAt = 8,
    DivAt = 16
};

} // namespace

void DemodAxisParams::write(char *record) const
{
    PresetBytes::putSwitch(record, DivAutoAt, divAuto);
    PresetBytes::putI16(record, PosAt, pos);
    PresetBytes::putDouble(record, RefAt, ref);
    PresetBytes::putDouble(record, DivAt, div);
}

DemodAxisParams DemodAxisParams::read(const char *record)
{
    DemodAxisParams params;
    params.divAuto = PresetBytes::switchAt(record, DivAutoAt);
    params.pos = PresetBytes::i16(record, PosAt);
    params.ref = PresetBytes::doubleAt(record, RefAt);
    params.div = PresetBytes::doubleAt(record, DivAt);
    return params;
}
