#pragma once

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "measure/semmaskrow.h"

#include <QMap>
#include <QVector>

// The five offset segments of the emission mask, keys 0..4, one map per
// attribute. Edges are distances from the centre in Hz; limits are dBm
// (absolute) or dB (relative). A key that is absent reads as the empty
// value of its type: switch off, auto Man, frequency and level invalid
// (reading as 0), RBW index 0, result 0.
class SemOffsets
{
public:
    static constexpr int Count = 5;

    // How the enabled segments are chained to the edge of the reference
    // channel: by moving the channel span and the earlier segments' edges
    // (span follows), or the later segments' edges (starts follow).
    enum class Linking
    {
        SpanFollows,
        StartsFollow
    };

    // Two points that no trace level reaches: a slice not yet measured.
    static QVector<double> unmeasuredSlice();

    // All five keys of every map at their defaults: on, edges 2.5-3.5,
    // 3.5-7.5, 7.5-8.5, 8.5-12.5, 12.5-14.5 MHz, RBW auto, limits stepping
    // down by 10 dB per offset, results 0 and passing, slices unmeasured.
    void applyDefaults();
    void clearSlices();

    double startOf(int key) const { return start.value(key).toDouble(); }
    double stopOf(int key) const { return stop.value(key).toDouble(); }

    // Chains the segments that are on and wider than nothing, in key order,
    // so that they run without a gap from half the channel span outwards.
    // Nothing is clamped and no RBW is recomputed. True when an edge or
    // the span moved.
    bool link(Linking mode, double &channelSpan);

    // A table's segment written as it stands, without clamping; the RBW
    // auto flag and the limits the table does not set stay as they were.
    void write(const SemMaskRow::Segment &segment, double totalPower);

    QMap<int, SwitchVariant> on;
    QMap<int, FreqVariant> start;
    QMap<int, FreqVariant> stop;
    QMap<int, int> rbwIndex;
    QMap<int, AutoVariant> rbwAuto;
    QMap<int, AmptVariant> absStart;
    QMap<int, AmptVariant> absStop;
    QMap<int, AmptVariant> relStart;
    QMap<int, AmptVariant> relStop;

    // Results of the measurement: trace points below and above the centre,
    // their peak (GHz, dBm) at the frequency of the point that holds it,
    // whether each side held a point to measure, and whether it passed.
    QMap<int, QVector<double>> lowerSlice;
    QMap<int, QVector<double>> upperSlice;
    QMap<int, double> lowerPeakFreq;
    QMap<int, double> upperPeakFreq;
    QMap<int, double> lowerPeakLevel;
    QMap<int, double> upperPeakLevel;
    QMap<int, SwitchVariant> lowerPassFail;
    QMap<int, SwitchVariant> upperPassFail;
    QMap<int, bool> lowerMeasured;
    QMap<int, bool> upperMeasured;
    // Hz between the points of the sweep that measured the offset.
    QMap<int, double> pointSpacing;
};
