#include "emi/emitestsegparam.h"

#include "core/device/devicelimits.h"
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

double EMITestSEGParam::pointStep() const
{
    const double step = rbw.toDouble() / rbwStep;
    return std::isfinite(step) && step > 0.0 ? step : 0.0;
}

double EMITestSEGParam::pointSpacing() const
{
    const double width = stop.toDouble() - start.toDouble();
    if (pointCount < 2)
        return 0.0;
    const double step = pointStep();
    // The band builder gives a band as many points as whole and started
    // steps it spans, and may widen it by a piece too small for a band of
    // its own; any other count (a band set up by hand) is spread evenly.
    const bool stepsFit = step > 0.0 && (pointCount - 2) * step < width &&
                          width <= (pointCount - 1) * step + DeviceLimits::MINFFTSPAN;
    return stepsFit ? step : width / (pointCount - 1);
}

double EMITestSEGParam::pointFrequency(int index) const
{
    const double from = start.toDouble();
    const double to = stop.toDouble();
    if (index <= 0 || pointCount < 2)
        return from;
    if (index >= pointCount - 1)
        return to;
    return std::min(from + index * pointSpacing(), to);
}

int EMITestSEGParam::nearestPoint(double frequency) const
{
    if (pointCount <= 0)
        return -1;
    if (pointCount == 1)
        return 0;
    const double from = start.toDouble();
    const double spacing = pointSpacing();
    if (!(spacing > 0.0) || !std::isfinite(frequency))
        return 0;
    const int last = pointCount - 1;
    const int guess = int(std::clamp(std::round((frequency - from) / spacing), 0.0, double(last)));
    // The shorter last step makes the guess one off near the band's end.
    int best = guess;
    for (const int candidate : {guess - 1, guess + 1, last}) {
        if (candidate >= 0 && candidate <= last &&
            std::fabs(pointFrequency(candidate) - frequency) <
                std::fabs(pointFrequency(best) - frequency))
            best = candidate;
    }
    return best;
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
