#include "emi/emitestsegparam.h"

#include "core/device/devicelimits.h"
#include "emi/segmentstaterecord.h"
#include "hub/preset/presetbytes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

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
    using R = SegmentStateRecord;
    record = SegmentStateRecord();
    char *b = record.bytes;
    PresetBytes::putSwitch(b, R::preampAt, preamp.isOn());
    PresetBytes::putDouble(b, R::startAt, start.toDouble());
    PresetBytes::putDouble(b, R::stopAt, stop.toDouble());
    PresetBytes::putDouble(b, R::rbwAt, rbw.toDouble());
    PresetBytes::putDouble(b, R::rbwStepAt, rbwStep);
    PresetBytes::putDouble(b, R::dwellTimeAt, dwellTime.toDouble());
    PresetBytes::putDouble(b, R::attenuationAt, attenuation.toDouble());
    PresetBytes::putDouble(b, R::thresholdAt, peakThreshold.toDouble());
    PresetBytes::putDouble(b, R::offsetAt, peakOffset.toDouble());
    PresetBytes::putI32(b, R::peakNumberAt, peakMaxNumber);
    PresetBytes::putI32(b, R::numberAt, number);
}

void EMITestSEGParam::fromRecord(const SegmentStateRecord &record)
{
    using R = SegmentStateRecord;
    const char *b = record.bytes;
    preamp.setOn(PresetBytes::switchAt(b, R::preampAt));
    start = FreqVariant(PresetBytes::doubleAt(b, R::startAt), FreqVariant::Hz);
    stop = FreqVariant(PresetBytes::doubleAt(b, R::stopAt), FreqVariant::Hz);
    rbw = FreqVariant(PresetBytes::doubleAt(b, R::rbwAt), FreqVariant::Hz);
    rbwStep = PresetBytes::doubleAt(b, R::rbwStepAt);
    dwellTime = TimeVariant(PresetBytes::doubleAt(b, R::dwellTimeAt), TimeVariant::Ns);
    attenuation = AttVariant(attenuationOf(PresetBytes::doubleAt(b, R::attenuationAt)));
    peakThreshold = AmptVariant(PresetBytes::doubleAt(b, R::thresholdAt), AmptVariant::Dbm);
    peakOffset = DecibelVariant(PresetBytes::doubleAt(b, R::offsetAt));
    peakMaxNumber = PresetBytes::i32(b, R::peakNumberAt);
    number = PresetBytes::i32(b, R::numberAt);
}
