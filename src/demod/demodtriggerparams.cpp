/*
 * Moves the trigger settings to and from a preset record, using one table of offsets for both
 * directions so that they cannot drift apart.
 */
#include "demod/demodtriggerparams.h"

#include "hub/preset/presetbytes.h"

namespace {

namespace triggerLayout {
enum Offset
{
    SingleAt = 0,
    OnAt = 1,
    NegativeEdgeAt = 2,
    LevelAt = 8,
    DelayAt = 16
};
} // namespace triggerLayout

} // namespace

// The record needs room for Size bytes: the delay starts at 16 and ends at 24.
void DemodTriggerParams::write(char *record) const
{
    PresetBytes::putSwitch(record, triggerLayout::SingleAt, single);
    PresetBytes::putSwitch(record, triggerLayout::OnAt, on);
    PresetBytes::putSwitch(record, triggerLayout::NegativeEdgeAt, negativeEdge);
    PresetBytes::putDouble(record, triggerLayout::LevelAt, level);
    PresetBytes::putDouble(record, triggerLayout::DelayAt, delay);
}

// Nothing is limited here; DemodTrigger::restoreState passes the level and delay through its
// setters.
DemodTriggerParams DemodTriggerParams::read(const char *record)
{
    DemodTriggerParams params;
    params.single = PresetBytes::switchAt(record, triggerLayout::SingleAt);
    params.on = PresetBytes::switchAt(record, triggerLayout::OnAt);
    params.negativeEdge = PresetBytes::switchAt(record, triggerLayout::NegativeEdgeAt);
    params.level = PresetBytes::doubleAt(record, triggerLayout::LevelAt);
    params.delay = PresetBytes::doubleAt(record, triggerLayout::DelayAt);
    return params;
}
