/*
 * Fills the maps of the five offsets with defaults, writes table segments into them and closes the
 * gaps between enabled segments. Table limits that count from the total power are resolved to
 * plain levels as they are written, while link changes nothing but edges and the channel span.
 * Writes go through operator[], which adds a missing key; reads through value leave the maps as
 * they are.
 */
#include "measure/semoffsets.h"

#include <array>

namespace {

constexpr double offsetMHz = 1e6;
constexpr std::array<double, SemOffsets::Count> defaultStarts = {2.5, 3.5, 7.5, 8.5, 12.5};
constexpr std::array<double, SemOffsets::Count> defaultStops = {3.5, 7.5, 8.5, 12.5, 14.5};
// 10 kHz and 30 kHz in turn.
constexpr std::array<int, SemOffsets::Count> defaultRbwIndexes = {12, 13, 12, 13, 12};
constexpr double noLevel = -1e20;

FreqVariant hz(double value)
{
    return FreqVariant(value, FreqVariant::Hz);
}

AmptVariant level(double value)
{
    return AmptVariant(value, AmptVariant::Dbm);
}

} // namespace

QVector<double> SemOffsets::unmeasuredSlice()
{
    // The parentheses matter: braces would give the two values 2 and −1e20 instead of two points
    // at −1e20.
    return QVector<double>(2, noLevel);
}

void SemOffsets::applyDefaults()
{
    for (int k = 0; k < Count; ++k) {
        const auto i = std::size_t(k);
        on[k] = SwitchVariant(1);
        start[k] = hz(defaultStarts[i] * offsetMHz);
        stop[k] = hz(defaultStops[i] * offsetMHz);
        rbwIndex[k] = defaultRbwIndexes[i];
        rbwAuto[k] = AutoVariant(1);
        // Offset 2, for example, gets −30 to −35 dBm absolute and −20 to −25 dB relative.
        absStart[k] = level(-10.0 - 10.0 * k);
        absStop[k] = level(-15.0 - 10.0 * k);
        relStart[k] = level(0.0 - 10.0 * k);
        relStop[k] = level(-5.0 - 10.0 * k);
        lowerPeakFreq[k] = 0.0;
        upperPeakFreq[k] = 0.0;
        lowerPeakLevel[k] = 0.0;
        upperPeakLevel[k] = 0.0;
        lowerPassFail[k] = SwitchVariant(1);
        upperPassFail[k] = SwitchVariant(1);
        lowerMeasured[k] = false;
        upperMeasured[k] = false;
        pointSpacing[k] = 0.0;
    }
    clearSlices();
}

// Resets the trace points alone; peaks, pass results and measured flags keep their last values.
void SemOffsets::clearSlices()
{
    for (int k = 0; k < Count; ++k) {
        lowerSlice[k] = unmeasuredSlice();
        upperSlice[k] = unmeasuredSlice();
    }
}

bool SemOffsets::link(Linking mode, double &channelSpan)
{
    // Membership is settled before any edge moves, so a segment that shrinks to no width below
    // still hands its edge on to its neighbour.
    QVector<int> chain;
    for (int k = 0; k < Count; ++k) {
        if (on.value(k).isOn() && startOf(k) < stopOf(k))
            chain.append(k);
    }
    if (chain.isEmpty())
        return false;
    bool moved = false;
    const int first = chain.first();
    if (channelSpan / 2 != startOf(first)) {
        if (mode == Linking::SpanFollows)
            channelSpan = 2 * startOf(first);
        else
            start[first] = hz(channelSpan / 2);
        moved = true;
    }
    // Arises only when starts follow: a span of 8 MHz moves the default first start to 4 MHz, past
    // its 3.5 MHz stop, so the stop becomes 4 MHz and the next segment starts there.
    if (startOf(first) > stopOf(first))
        stop[first] = start.value(first);
    for (int i = 1; i < chain.size(); ++i) {
        const int a = chain.at(i - 1);
        const int b = chain.at(i);
        if (stopOf(a) == startOf(b))
            continue;
        moved = true;
        if (mode == Linking::SpanFollows) {
            stop[a] = start.value(b);
            if (startOf(a) > stopOf(a))
                start[a] = stop.value(a);
        } else {
            start[b] = stop.value(a);
            if (stopOf(b) < startOf(b))
                stop[b] = start.value(b);
        }
    }
    return moved;
}

// The segment's offset must be 0..4, since operator[] would add any other key. The on switch is
// not touched, and limits counted from the total power keep the value passed here when that power
// changes later.
void SemOffsets::write(const SemMaskRow::Segment &segment, double totalPower)
{
    const int k = segment.offset;
    start[k] = hz(segment.start);
    stop[k] = hz(segment.stop);
    rbwIndex[k] = segment.rbwIndex;
    if (segment.absolute.written) {
        absStart[k] = level(segment.absolute.start.resolved(totalPower));
        absStop[k] = level(segment.absolute.stop.resolved(totalPower));
    }
    if (segment.relative.written) {
        relStart[k] = level(segment.relative.start.resolved(totalPower));
        relStop[k] = level(segment.relative.stop.resolved(totalPower));
    }
}
