#include "demod/demodparams.h"

#include "hub/preset/presetbytes.h"

#include <cstring>

namespace {

enum Offset
{
    TypeAt = 0,
    SpareSwitchAt = 4,
    CarrierAt = 8,
    IfBandwidthAt = 16,
    CaptureTimeAt = 24,
    AmptAt = 32,
    FrequencyAt = 80,
    TimeAxisAt = 160,
    DepthAxisAt = 192,
    DeviationAxisAt = 216,
    PhaseAxisAt = 240,
    TriggerAt = 264
};

static_assert(TriggerAt + DemodTriggerParams::Size == DemodParams::Size, "record size");
static_assert(FrequencyAt + int(sizeof(FrequencyParams)) <= TimeAxisAt, "frequency record room");

} // namespace

void DemodParams::write(char *record) const
{
    PresetBytes::putI32(record, TypeAt, type);
    PresetBytes::putSwitch(record, SpareSwitchAt, spareSwitch);
    PresetBytes::putDouble(record, CarrierAt, carrier);
    PresetBytes::putDouble(record, IfBandwidthAt, ifBandwidth);
    PresetBytes::putDouble(record, CaptureTimeAt, captureTimeField);
    // The two settings records are the file's byte images of the structs,
    // as every mode stores them.
    std::memcpy(record + AmptAt, &ampt, sizeof ampt);
    std::memcpy(record + FrequencyAt, &frequency, sizeof frequency);
    timeAxis.write(record + TimeAxisAt);
    depthAxis.write(record + DepthAxisAt);
    deviationAxis.write(record + DeviationAxisAt);
    phaseAxis.write(record + PhaseAxisAt);
    trigger.write(record + TriggerAt);
}

DemodParams DemodParams::read(const char *record)
{
    DemodParams params;
    params.type = PresetBytes::i32(record, TypeAt);
    params.spareSwitch = PresetBytes::switchAt(record, SpareSwitchAt);
    params.carrier = PresetBytes::doubleAt(record, CarrierAt);
    params.ifBandwidth = PresetBytes::doubleAt(record, IfBandwidthAt);
    params.captureTimeField = PresetBytes::doubleAt(record, CaptureTimeAt);
    std::memcpy(&params.ampt, record + AmptAt, sizeof params.ampt);
    std::memcpy(&params.frequency, record + FrequencyAt, sizeof params.frequency);
    params.timeAxis = DemodTimeAxisParams::read(record + TimeAxisAt);
    params.depthAxis = DemodAxisParams::read(record + DepthAxisAt);
    params.deviationAxis = DemodAxisParams::read(record + DeviationAxisAt);
    params.phaseAxis = DemodAxisParams::read(record + PhaseAxisAt);
    params.trigger = DemodTriggerParams::read(record + TriggerAt);
    return params;
}
