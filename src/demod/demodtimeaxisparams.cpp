#include "demod/demodtimeaxisparams.h"

#include "hub/preset/presetbytes.h"

namespace {

enum Offset
{
    DivAutoAt = 0,
    PosAt = 2,
    CaptureTimeAt = 8,
    RefAt = 16,
    DivAt = 24
};

} // namespace

void DemodTimeAxisParams::write(char *record) const
{
    PresetBytes::putSwitch(record, DivAutoAt, divAuto);
    PresetBytes::putI16(record, PosAt, pos);
    PresetBytes::putDouble(record, CaptureTimeAt, captureTime);
    PresetBytes::putDouble(record, RefAt, ref);
    PresetBytes::putDouble(record, DivAt, div);
}

DemodTimeAxisParams DemodTimeAxisParams::read(const char *record)
{
    DemodTimeAxisParams params;
    params.divAuto = PresetBytes::switchAt(record, DivAutoAt);
    params.pos = PresetBytes::i16(record, PosAt);
    params.captureTime = PresetBytes::doubleAt(record, CaptureTimeAt);
    params.ref = PresetBytes::doubleAt(record, RefAt);
    params.div = PresetBytes::doubleAt(record, DivAt);
    return params;
}
