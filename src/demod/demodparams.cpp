#include "demod/demodparams.h"

#include "hub/preset/presetbytes.h"

#include <cstring>

namespace {

namespace paramsLayout {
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
} // namespace paramsLayout

static_assert(paramsLayout::TriggerAt + DemodTriggerParams::Size == DemodParams::Size, "record size");
static_assert(paramsLayout::FrequencyAt + int(sizeof(FrequencyParams)) <= paramsLayout::TimeAxisAt, "frequency record room");

} // namespace

void DemodParams::write(char *record) const
{
    PresetBytes::putI32(record, paramsLayout::TypeAt, type);
    PresetBytes::putSwitch(record, paramsLayout::SpareSwitchAt, spareSwitch);
    PresetBytes::putDouble(record, paramsLayout::CarrierAt, carrier);
    PresetBytes::putDouble(record, paramsLayout::IfBandwidthAt, ifBandwidth);
    PresetBytes::putDouble(record, paramsLayout::CaptureTimeAt, captureTimeField);
    // The two settings records are the file's byte images of the structs,
    // as every mode stores them.
    std::memcpy(record + paramsLayout::AmptAt, &ampt, sizeof ampt);
    std::memcpy(record + paramsLayout::FrequencyAt, &frequency, sizeof frequency);
    timeAxis.write(record + paramsLayout::TimeAxisAt);
    depthAxis.write(record + paramsLayout::DepthAxisAt);
    deviationAxis.write(record + paramsLayout::DeviationAxisAt);
    phaseAxis.write(record + paramsLayout::PhaseAxisAt);
    trigger.write(record + paramsLayout::TriggerAt);
}

DemodParams DemodParams::read(const char *record)
{
    DemodParams params;
    params.type = PresetBytes::i32(record, paramsLayout::TypeAt);
    params.spareSwitch = PresetBytes::switchAt(record, paramsLayout::SpareSwitchAt);
    params.carrier = PresetBytes::doubleAt(record, paramsLayout::CarrierAt);
    params.ifBandwidth = PresetBytes::doubleAt(record, paramsLayout::IfBandwidthAt);
    params.captureTimeField = PresetBytes::doubleAt(record, paramsLayout::CaptureTimeAt);
    std::memcpy(&params.ampt, record + paramsLayout::AmptAt, sizeof params.ampt);
    std::memcpy(&params.frequency, record + paramsLayout::FrequencyAt, sizeof params.frequency);
    params.timeAxis = DemodTimeAxisParams::read(record + paramsLayout::TimeAxisAt);
    params.depthAxis = DemodAxisParams::read(record + paramsLayout::DepthAxisAt);
    params.deviationAxis = DemodAxisParams::read(record + paramsLayout::DeviationAxisAt);
    params.phaseAxis = DemodAxisParams::read(record + paramsLayout::PhaseAxisAt);
    params.trigger = DemodTriggerParams::read(record + paramsLayout::TriggerAt);
    return params;
}
