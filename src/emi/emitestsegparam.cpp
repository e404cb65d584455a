#include "emi/emitestsegparam.h"

#include "emi/segmentstaterecord.h"
#include "hub/preset/presetbytes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum Offset
{
    PreampAt = 0,
    StartAt = 8,
    StopAt = 16,
    RbwAt = 24,
    RbwStepAt = 32,
    DwellTimeAt = 40,
    AttenuationAt = 48,
    ThresholdAt = 56,
    OffsetAt = 64,
    PeakNumberAt = 72,
    NumberAt = 76
};

// The attenuation is whole dB in 16 bits; anything a record holds beyond
// that (or no number at all) must not reach the integer conversion.
int attenuationOf(double db)
{
    if (!std::isfinite(db) || db < 0.0)
        return 0;
    return int(std::min(db, double(std::numeric_limits<quint16>::max())));
}

} // namespace

FreqVariant EMITestSEGParam::span() const
{
    return stop - start;
}

void EMITestSEGParam::toRecord(SegmentStateRecord &record) const
{
    record = SegmentStateRecord();
    char *b = record.bytes;
    PresetBytes::putSwitch(b, PreampAt, preamp.isOn());
    PresetBytes::putDouble(b, StartAt, start.toDouble());
    PresetBytes::putDouble(b, StopAt, stop.toDouble());
    PresetBytes::putDouble(b, RbwAt, rbw.toDouble());
    PresetBytes::putDouble(b, RbwStepAt, rbwStep);
    PresetBytes::putDouble(b, DwellTimeAt, dwellTime.toDouble());
    PresetBytes::putDouble(b, AttenuationAt, attenuation.toDouble());
    PresetBytes::putDouble(b, ThresholdAt, peakThreshold.toDouble());
    PresetBytes::putDouble(b, OffsetAt, peakOffset.toDouble());
    PresetBytes::putI32(b, PeakNumberAt, peakMaxNumber);
    PresetBytes::putI32(b, NumberAt, number);
}

void EMITestSEGParam::fromRecord(const SegmentStateRecord &record)
{
    const char *b = record.bytes;
    preamp.setOn(PresetBytes::switchAt(b, PreampAt));
    start = FreqVariant(PresetBytes::doubleAt(b, StartAt), FreqVariant::Hz);
    stop = FreqVariant(PresetBytes::doubleAt(b, StopAt), FreqVariant::Hz);
    rbw = FreqVariant(PresetBytes::doubleAt(b, RbwAt), FreqVariant::Hz);
    rbwStep = PresetBytes::doubleAt(b, RbwStepAt);
    dwellTime = TimeVariant(PresetBytes::doubleAt(b, DwellTimeAt), TimeVariant::Ns);
    attenuation = AttVariant(attenuationOf(PresetBytes::doubleAt(b, AttenuationAt)));
    peakThreshold = AmptVariant(PresetBytes::doubleAt(b, ThresholdAt), AmptVariant::Dbm);
    peakOffset = DecibelVariant(PresetBytes::doubleAt(b, OffsetAt));
    peakMaxNumber = PresetBytes::i32(b, PeakNumberAt);
    number = PresetBytes::i32(b, NumberAt);
}
