#include "demod/demodtriggerparams.h"

#include "hub/preset/presetbytes.h"

namespace {

enum Offset
{
    SingleAt = 0,
    OnAt = 1,
    NegativeEdgeAt = 2,
    LevelAt = 8,
    DelayAt = 16
};

} // namespace

void DemodTriggerParams::write(char *record) const
{
    PresetBytes::putSwitch(record, SingleAt, single);
    PresetBytes::putSwitch(record, OnAt, on);
    PresetBytes::putSwitch(record, NegativeEdgeAt, negativeEdge);
    PresetBytes::putDouble(record, LevelAt, level);
    PresetBytes::putDouble(record, DelayAt, delay);
}

DemodTriggerParams DemodTriggerParams::read(const char *record)
{
    DemodTriggerParams params;
    params.single = PresetBytes::switchAt(record, SingleAt);
    params.on = PresetBytes::switchAt(record, OnAt);
    params.negativeEdge = PresetBytes::switchAt(record, NegativeEdgeAt);
    params.level = PresetBytes::doubleAt(record, LevelAt);
    params.delay = PresetBytes::doubleAt(record, DelayAt);
    return params;
}
