/*
 * Converts the demodulation settings to and from their fixed 288-byte preset record, and judges
 * such a record while it is still raw bytes. write() and read() share one offset table, so a field
 * has to be handled at the same offset in both. read() checks no ranges, so faultyField() has to
 * run on the record first; it builds no DemodParams and changes nothing.
 */
#include "demod/demodparams.h"

#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/presetfieldjudge.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

namespace paramsLayout {
// The values are the stored format: moving one makes presets already saved read back wrongly. They
// are a plain enum so that they convert to int in the pointer and offset sums below.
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

// The trigger comes last and has to end exactly at the record's end: 264 + 24 = 288.
static_assert(paramsLayout::TriggerAt + DemodTriggerParams::Size == DemodParams::Size, "record size");
// The frequency struct is copied whole, so one that grew beyond 80 bytes would overwrite the time
// axis at 160.
static_assert(paramsLayout::FrequencyAt + int(sizeof(FrequencyParams)) <= paramsLayout::TimeAxisAt, "frequency record room");

} // namespace

// The caller provides at least Size bytes. Gaps between the fields are not cleared, so a fresh
// buffer has to be initialised beforehand.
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
    // The axes and the trigger count offsets from their own start, hence the shifted pointer.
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
    // Copied rather than cast, because a position inside a char block need not be aligned for the
    // struct's doubles.
    std::memcpy(&params.ampt, record + paramsLayout::AmptAt, sizeof params.ampt);
    std::memcpy(&params.frequency, record + paramsLayout::FrequencyAt, sizeof params.frequency);
    params.timeAxis = DemodTimeAxisParams::read(record + paramsLayout::TimeAxisAt);
    params.depthAxis = DemodAxisParams::read(record + paramsLayout::DepthAxisAt);
    params.deviationAxis = DemodAxisParams::read(record + paramsLayout::DeviationAxisAt);
    params.phaseAxis = DemodAxisParams::read(record + paramsLayout::PhaseAxisAt);
    params.trigger = DemodTriggerParams::read(record + paramsLayout::TriggerAt);
    return params;
}

QString DemodParams::faultyField(const char *record)
{
    namespace D = DeviceLimits;
    // Every finite double lies within -huge to huge, so a check with these limits can fail only
    // for an infinity or a NaN.
    constexpr double huge = std::numeric_limits<double>::max();
    constexpr int lastType = 2; // PM
    // An axis position is a percentage of the plot's height or width.
    constexpr int lastPosition = 99;
    // Before an instrument told its range, any positive frequency may be its own.
    const double highestHz = D::MAXFREQ > 0 ? D::MAXFREQ : huge;
    // The checks run in the order of the record, which decides the field that is named when
    // several are out of range.
    PresetFieldJudge judge(record);
    judge.integer(paramsLayout::TypeAt, 0, lastType, QStringLiteral("demodulation type"));
    judge.number(paramsLayout::CarrierAt, 0, highestHz, QStringLiteral("demodulation carrier"));
    // The range above starts at 0, so zero is turned down separately. A NaN fails here too, since
    // it compares false with everything.
    judge.require(PresetBytes::doubleAt(record, paramsLayout::CarrierAt) > 0,
                  QStringLiteral("demodulation carrier"));
    judge.number(paramsLayout::IfBandwidthAt, 0, highestHz,
                 QStringLiteral("demodulation IF bandwidth"));
    judge.require(PresetBytes::doubleAt(record, paramsLayout::IfBandwidthAt) > 0,
                  QStringLiteral("demodulation IF bandwidth"));

    // The amplitude record is the struct's byte image, so offsetof finds its fields wherever the
    // compiler placed them.
    const int ampt = paramsLayout::AmptAt;
    judge.integer(ampt + int(offsetof(AmptParams, unitIndex)), 0, AmptVariant::unitCount - 1,
                  QStringLiteral("demodulation amplitude unit"));
    judge.number(ampt + int(offsetof(AmptParams, refLevel)), -huge, huge,
                 QStringLiteral("demodulation reference level"));
    // The stored value is unsigned and needs no lower limit. The max keeps an attenuation of 0
    // acceptable even if MAX_ATT is negative.
    judge.require(PresetBytes::u16(record, ampt + int(offsetof(AmptParams, attenuation))) <=
                      std::max(0, int(D::MAX_ATT)),
                  QStringLiteral("demodulation attenuation"));
    judge.number(ampt + int(offsetof(AmptParams, scaleDiv)), 0, huge,
                 QStringLiteral("demodulation scale per division"));
    judge.number(ampt + int(offsetof(AmptParams, refOffset)), -huge, huge,
                 QStringLiteral("demodulation reference offset"));

    // These fields are found by position, not by offsetof: FrequencyParams has to begin with six
    // doubles in the order of the names. Centre is at 80, stop at 80 + 8 * 5 = 120.
    const int frequency = paramsLayout::FrequencyAt;
    const char *const frequencyFields[] = {"centre", "span", "step", "offset", "start", "stop"};
    for (int i = 0; i < 6; ++i)
        judge.number(
            frequency + 8 * i, -huge, huge,
            QStringLiteral("demodulation %1 frequency").arg(QLatin1String(frequencyFields[i])));

    // Within the time axis the position is an int16 at byte 2 and three doubles follow from byte
    // 8; the scale, at 160 + 24 = 184, ends where the depth axis begins.
    const int time = paramsLayout::TimeAxisAt;
    judge.require(PresetBytes::i16(record, time + 2) >= 0 &&
                      PresetBytes::i16(record, time + 2) <= lastPosition,
                  QStringLiteral("demodulation time position"));
    judge.number(time + 8, 0, huge, QStringLiteral("demodulation capture time"));
    judge.number(time + 16, 0, huge, QStringLiteral("demodulation time reference"));
    judge.number(time + 24, 0, huge, QStringLiteral("demodulation time scale"));

    // The three vertical axes share one layout, so a single loop judges them; the phase scale, for
    // example, is at 240 + 16 = 256. A reference may be negative, a scale may not.
    const struct
    {
        int at;
        const char *name;
    } axes[] = {{paramsLayout::DepthAxisAt, "depth"},
                {paramsLayout::DeviationAxisAt, "deviation"},
                {paramsLayout::PhaseAxisAt, "phase"}};
    for (const auto &axis : axes) {
        const QString name = QStringLiteral("demodulation %1 ").arg(QLatin1String(axis.name));
        judge.require(PresetBytes::i16(record, axis.at + 2) >= 0 &&
                          PresetBytes::i16(record, axis.at + 2) <= lastPosition,
                      name + QStringLiteral("position"));
        judge.number(axis.at + 8, -huge, huge, name + QStringLiteral("reference"));
        judge.number(axis.at + 16, 0, huge, name + QStringLiteral("scale"));
    }

    // Level and delay are at 264 + 8 = 272 and 264 + 16 = 280, the delay filling the record's last
    // eight bytes.
    const int trigger = paramsLayout::TriggerAt;
    judge.number(trigger + 8, 0, huge, QStringLiteral("demodulation trigger level"));
    judge.number(trigger + 16, 0, huge, QStringLiteral("demodulation trigger delay"));
    return judge.fault();
}
