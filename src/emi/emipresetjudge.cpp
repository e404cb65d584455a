/*
 * Checks the EMI region of a preset block field by field and reports a faulty field by name,
 * leaving the bytes untouched. faultyField builds one PresetFieldJudge and passes it through the
 * settings, the two kinds of lines, the scan, the search and the meters; that judge carries the
 * verdict from one step to the next. Ranges of single fields are given to the judge by offset,
 * while conditions that join two fields or need another width are read from the region and passed
 * to require. The offsets come from offsetof and the layout constants, so a change to a state
 * structure moves what is checked here.
 */
#include "emi/emipresetjudge.h"

#include "analysis/limit/limitlinefile.h"
#include "analysis/limit/limitlinestate.h"
#include "analysis/marker/marker.h"
#include "analysis/marker/markerstate.h"
#include "core/device/devicelimits.h"
#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/values/amptvariant.h"
#include "core/values/detectvariant.h"
#include "core/values/statetracevariant.h"
#include "emi/antennafactorrange.h"
#include "emi/emibwparams.h"
#include "emi/emifreqparams.h"
#include "emi/emimeasure.h"
#include "emi/emimeterstate.h"
#include "emi/emimodestate.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanstate.h"
#include "emi/emisearchstate.h"
#include "emi/emisegmentlimits.h"
#include "emi/emisweep.h"
#include "emi/emisweepparams.h"
#include "emi/segmentstaterecord.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/presetfieldjudge.h"
#include "hub/preset/userparamlayout.h"
#include "model/trace/traceparams.h"

#include <algorithm>
#include <cstddef>
#include <limits>

using namespace PresetBytes;
namespace D = DeviceLimits;
namespace L = UserParamLayout;
namespace S = EMIModeState;

namespace {

// No finite double lies above this, so a field judged from -huge to huge only has to be a finite
// number.
constexpr double huge = std::numeric_limits<double>::max();
// For a 32-bit field this upper end rules nothing out; only the lower bound given with it counts.
constexpr qint64 anyCount = std::numeric_limits<qint32>::max();
// The largest peak excursion, peak-list length and marker N dB the traces
// and markers take, as in the analysis mode's region.
constexpr double maxPeakExcursionDb = 100.0;
constexpr int maxPeakListSize = 100;
constexpr double maxMarkerPeakNdb = 100.0;
// Serves both as the number of line records judged and as the bound for the index of the edited
// line, so the two stay in step.
constexpr int limitLineCount = L::EmiDetectorLineCount;
// Dwell bounds are given in ms but dwell times are stored in ns: 5 ms is compared as 5e6.
constexpr double nsPerMs = 1e6;

// offsetof yields an unsigned size_t while the layout counts in int; converting here keeps the
// sums below free of mixed signs.
template <typename T> int at(int base, T offset)
{
    return base + int(offset);
}

// The map keeps its keys sorted, so the last key is the largest bandwidth. An empty map has no
// last key to ask for, and the bandwidth then has no upper bound.
double widestEmiBandwidth()
{
    return D::emiBwTable.isEmpty() ? huge : double(D::emiBwTable.lastKey());
}

// The maximum is searched for, so the list need not be sorted. The empty case must be caught
// first, since max_element would then return the end iterator, which may not be dereferenced.
double largestRbwStep()
{
    return D::EMI_RBWSTEP_GREA.isEmpty()
               ? huge
               : *std::max_element(D::EMI_RBWSTEP_GREA.cbegin(), D::EMI_RBWSTEP_GREA.cend());
}

// The settings before the measurement's part: groups, traces and markers.
void judgeSettings(PresetFieldJudge &judge, const char *region)
{
    // Bounded by the device's count and by the records the region has room for, so that the loops
    // below stay inside the trace and marker blocks whichever is smaller.
    const int traces = std::min<int>(D::EMI_TRACE_SIZE, S::traceCapacity);
    const int markers = std::min<int>(int(D::MARKER_SIZE), S::markerCapacity);
    // -1: none.
    judge.integer(S::currentMarker, -1, markers - 1, QStringLiteral("EMI current marker"));
    // Judged against the usable count, not the capacity: with four traces the highest index taken
    // is 3.
    judge.integer(S::markerTrace, -1, traces - 1, QStringLiteral("EMI marker trace"));
    judge.integer(S::selectedTrace, -1, traces - 1, QStringLiteral("EMI current trace"));

    const int f = S::frequency;
    judge.number(at(f, offsetof(FrequencyParams, center)), D::MINFREQ, D::MAXFREQ,
                 QStringLiteral("EMI centre frequency"));
    judge.number(at(f, offsetof(FrequencyParams, span)), 0.0, D::MAXSPAN,
                 QStringLiteral("EMI span"));
    judge.number(at(f, offsetof(FrequencyParams, step)), 0.0, D::MAXFREQ,
                 QStringLiteral("EMI frequency step"));
    judge.number(at(f, offsetof(FrequencyParams, offset)), D::MINFREQ_OFFSET, D::MAXFREQ_OFFSET,
                 QStringLiteral("EMI frequency offset"));
    judge.number(at(f, offsetof(FrequencyParams, startFreq)), 0.0, D::MAXFREQ,
                 QStringLiteral("EMI start frequency"));
    judge.number(at(f, offsetof(FrequencyParams, stopFreq)), 0.0, D::MAXFREQ,
                 QStringLiteral("EMI stop frequency"));
    // Each within range, yet no window: restored, the setters would refuse
    // the pair one by one and leave the mode as it was.
    judge.require(doubleAt(region, at(f, offsetof(FrequencyParams, startFreq))) <=
                      doubleAt(region, at(f, offsetof(FrequencyParams, stopFreq))),
                  QStringLiteral("EMI start frequency (above the stop frequency)"));
    // Uses the same base as the FrequencyParams fields above, which holds as long as EMIFreqParams
    // begins with them.
    judge.number(at(f, offsetof(EMIFreqParams, meterFreq)), 0.0, D::MAXFREQ,
                 QStringLiteral("EMI meter frequency"));

    const int a = S::amplitude;
    judge.integer(at(a, offsetof(AmptParams, unitIndex)), 0, AmptVariant::unitCount - 1,
                  QStringLiteral("EMI amplitude unit"));
    // The top is the largest attenuation less the RF limit level; were they 30 and 10, it would be
    // 20 dBm. The cast comes before the subtraction so that it is done in double.
    judge.number(at(a, offsetof(AmptParams, refLevel)), D::MIN_REFLEVEL_DBM,
                 double(D::MAX_ATT) - D::RF_LIMIT_LEVEL, QStringLiteral("EMI reference level"));
    // Read as unsigned 16 bits, so the bytes of a -1 count as 65535 and are held against the upper
    // bound rather than the lower.
    judge.require(u16(region, at(a, offsetof(AmptParams, attenuation))) >= D::MIN_ATT &&
                      u16(region, at(a, offsetof(AmptParams, attenuation))) <= D::MAX_ATT,
                  QStringLiteral("EMI attenuation"));
    judge.number(at(a, offsetof(AmptParams, scaleDiv)), D::MIN_SCALE_DIV, D::MAX_SCALE_DIV,
                 QStringLiteral("EMI scale per division"));
    judge.number(at(a, offsetof(AmptParams, refOffset)), D::MIN_REFOFFSET, D::MAX_REFOFFSET,
                 QStringLiteral("EMI reference offset"));

    // 0: not yet read back from an instrument.
    const qint64 meterRbw = i64(region, at(S::bandwidth, offsetof(EMIBwParams, meterRbw)));
    // Compared as double because the upper bound may be huge, which no 64-bit integer can hold.
    judge.require(meterRbw >= 0 && double(meterRbw) <= widestEmiBandwidth(),
                  QStringLiteral("EMI meter RBW"));

    const int s = S::sweep;
    judge.integer(at(s, offsetof(EMISweepParams, singleCount)), EMISweep::minSingleCount,
                  EMISweep::maxSingleCount, QStringLiteral("EMI single scan count"));
    judge.number(at(s, offsetof(EMISweepParams, meterDwellTime)),
                 EMISegmentLimits::minDwellMs * nsPerMs, EMISegmentLimits::maxDwellMs * nsPerMs,
                 QStringLiteral("EMI meter dwell time"));

    for (int i = 0; i < traces; ++i) {
        // Records lie recordSize bytes apart, whatever the size of TraceParams: the third trace
        // starts 2 * recordSize after the first. The names shown count from 1.
        const int t = S::traces + S::recordSize * i;
        const QString name = QStringLiteral("EMI trace %1 ").arg(i + 1);
        // The range rests on the order of the enumerators: a state numbered outside Refresh to
        // Blank would be refused until this line is changed.
        judge.integer(at(t, offsetof(TraceParams, state)), StateTraceVariant::Refresh,
                      StateTraceVariant::Blank, name + QStringLiteral("state"));
        judge.integer(at(t, offsetof(TraceParams, detector)), DetectVariant::PositivePeak,
                      DetectVariant::QuasiPeak, name + QStringLiteral("detector"));
        // The count is a signed 16-bit field. The lower bound is tested first, so the conversion
        // to unsigned for the upper one sees positive counts only.
        judge.require(i16(region, at(t, offsetof(TraceParams, avgSize))) >= 1 &&
                          quint32(i16(region, at(t, offsetof(TraceParams, avgSize)))) <=
                              D::MAX_AVERGE_COUNT,
                      name + QStringLiteral("average count"));
        judge.number(at(t, offsetof(TraceParams, peakExcursion)), 0.0, maxPeakExcursionDb,
                     name + QStringLiteral("peak excursion"));
        judge.integer(at(t, offsetof(TraceParams, peakListSize)), 1, maxPeakListSize,
                      name + QStringLiteral("peak list size"));
    }

    for (int j = 0; j < markers; ++j) {
        // Marker records share the stride of the trace records.
        const int m = S::markers + S::recordSize * j;
        const QString name = QStringLiteral("EMI marker %1 ").arg(j + 1);
        judge.integer(at(m, offsetof(MarkerState, state)), Marker::OFF, Marker::PeakList,
                      name + QStringLiteral("state"));
        // The mode keeps the position of the marker's trace here; -1 none.
        judge.integer(at(m, offsetof(MarkerState, traceNumber)), -1, traces - 1,
                      name + QStringLiteral("trace"));
        // Marker frequencies may go up to the limit file's top position, not the MAXFREQ that
        // bounds the mode's own frequencies.
        judge.number(at(m, offsetof(MarkerState, referenceFreq)), 0.0,
                     LimitLineFile::topPosition(), name + QStringLiteral("reference frequency"));
        judge.number(at(m, offsetof(MarkerState, freq)), 0.0, LimitLineFile::topPosition(),
                     name + QStringLiteral("frequency"));
        judge.number(at(m, offsetof(MarkerState, peakNdb)), 0.0, maxMarkerPeakNdb,
                     name + QStringLiteral("peak N dB"));
    }
}

// What a line's point frequencies and levels must lie in.
struct PointRanges
{
    // These two functions are what lets judgeLine serve both limit and antenna lines. It calls
    // them without a null check, so both must be set.
    bool (*frequency)(double);
    bool (*level)(double);
};

// The ranges a limit file's points are held to.
constexpr PointRanges limitLineRanges{&LimitLineFile::frequencyInRange,
                                      &LimitLineFile::levelInRange};
// An antenna line stores its gain where a limit line stores its level, so the gain check stands in
// the level's place.
constexpr PointRanges antennaLineRanges{&AntennaFactorRange::frequencyInRange,
                                        &AntennaFactorRange::gainInRange};

// A line keeps the points its restore takes: those numbered in sequence
// from 1, at most its capacity.
void judgeLine(PresetFieldJudge &judge, const char *region, int base, const PointRanges &ranges,
               const QString &name)
{
    // A negative count is a fault, but one above the capacity is not: the points beyond the
    // capacity are simply not looked at.
    const qint32 count = i32(region, at(base, offsetof(LimitLineState, pointCount)));
    judge.require(count >= 0, name + QStringLiteral("point count"));
    // -1 and one past the last row are what the editor leaves after a
    // delete or an insert.
    judge.integer(at(base, offsetof(LimitLineState, selectedRow)), -1, std::max<qint64>(0, count),
                  name + QStringLiteral("selected row"));
    // Judging goes on after a fault, so the count may still be a bad one here. The clamp keeps the
    // loop within the record's points: a count of -3 gives no pass at all.
    const int taken = std::clamp<int>(count, 0, LimitLineState::maxPoints);
    for (int i = 0; i < taken; ++i) {
        const int p = at(base, offsetof(LimitLineState, points)) + L::LimitPointSize * i;
        // Points numbered 1, 2, 5 have the first two judged; the third and those after it are not
        // restored and so cannot refuse the file.
        if (i32(region, p + L::LimitPointNumber) != i + 1)
            break;
        judge.require(ranges.frequency(doubleAt(region, p + L::LimitPointFreq)),
                      name + QStringLiteral("point frequency"));
        judge.require(ranges.level(doubleAt(region, p + L::LimitPointLevel)),
                      name + QStringLiteral("point level"));
        // The reference frequency has no range of its own and only has to be a finite number.
        judge.number(p + L::LimitPointRefFreq, -huge, huge,
                     name + QStringLiteral("point reference frequency"));
    }
}

// Start and stop are judged one by one and then as a pair, since two values within range can still
// make no usable segment.
void judgeSegment(PresetFieldJudge &judge, const char *region, int base, const QString &name)
{
    using R = SegmentStateRecord;
    using namespace EMISegmentLimits;
    judge.number(base + R::startAt, 0.0, D::MAXFREQ, name + QStringLiteral("start frequency"));
    judge.number(base + R::stopAt, 0.0, D::MAXFREQ, name + QStringLiteral("stop frequency"));
    // Also refuses a stop below the start, whose difference is negative. Were the least span 100
    // Hz, a segment from 1000 to 1050 Hz would be refused and one to 1100 Hz taken.
    judge.require(doubleAt(region, base + R::stopAt) - doubleAt(region, base + R::startAt) >=
                      D::MINFFTSPAN,
                  name + QStringLiteral("frequency range"));
    judge.number(base + R::rbwAt, 0.0, widestEmiBandwidth(), name + QStringLiteral("RBW"));
    // The range above begins at 0, so zero itself is refused here; the step below is handled the
    // same way.
    judge.require(doubleAt(region, base + R::rbwAt) > 0.0, name + QStringLiteral("RBW"));
    judge.number(base + R::rbwStepAt, 0.0, largestRbwStep(), name + QStringLiteral("RBW step"));
    judge.require(doubleAt(region, base + R::rbwStepAt) > 0.0, name + QStringLiteral("RBW step"));
    judge.number(base + R::dwellTimeAt, minDwellMs * nsPerMs, maxDwellMs * nsPerMs,
                 name + QStringLiteral("dwell time"));
    // The inner max keeps the upper bound from falling below the lower one; the peak offset below
    // does the same.
    judge.number(base + R::attenuationAt, 0.0, std::max(0, int(D::MAX_ATT)),
                 name + QStringLiteral("attenuation"));
    judge.number(base + R::thresholdAt, minThresholdDbm, maxThresholdDbm,
                 name + QStringLiteral("peak threshold"));
    judge.number(base + R::offsetAt, 0.0, std::max(0.0, D::MAX_REFOFFSET),
                 name + QStringLiteral("peak offset"));
    judge.integer(base + R::peakNumberAt, minPeakNumber, maxPeakNumber,
                  name + QStringLiteral("peak number"));
}

// The segments are restored only with the project they belong to: a region
// that names none keeps the untouched records a new block starts with.
void judgeScan(PresetFieldJudge &judge, const char *region)
{
    const int scan = L::EmiScanConfiguration;
    const int capacity = EMIScanState::segmentCapacity;
    // The text is addressed by its capacity field, not by the first character of the name.
    judge.text(scan + int(offsetof(EMIScanState, nameCapacity)),
               QStringLiteral("EMI project path"));
    judge.integer(scan + int(offsetof(EMIScanState, currentSegment)), 0, capacity - 1,
                  QStringLiteral("EMI selected segment"));
    // A first byte other than 0 means that a project is named.
    const bool named = u8(region, scan + int(offsetof(EMIScanState, name))) != 0;
    // A named project needs at least one segment; without a name a count of 0 is taken as well.
    judge.integer(scan + int(offsetof(EMIScanState, segmentCount)), named ? 1 : 0, capacity,
                  QStringLiteral("EMI segment count"));
    // The count below may be used as a loop bound only once it was found good, as a bad one would
    // lead past the segment array. A fault found earlier in the region ends the work here too, as
    // the file is refused already.
    if (!named || !judge.fault().isEmpty())
        return;
    const int count = i32(region, scan + int(offsetof(EMIScanState, segmentCount)));
    for (int i = 0; i < count; ++i)
        judgeSegment(judge, region,
                     scan + int(offsetof(EMIScanState, segments)) + SegmentStateRecord::size * i,
                     QStringLiteral("EMI segment %1 ").arg(i + 1));
}

// Needs no region pointer: each check here is the range of a single field, which the judge reads
// itself.
void judgeSearch(PresetFieldJudge &judge)
{
    const int search = L::EmiSearchConfiguration;
    const int detectors = EMISearchState::detectorCapacity;
    judge.integer(search + int(offsetof(EMISearchState, currentDetect)), 0, detectors - 1,
                  QStringLiteral("EMI search detector"));
    // Only a negative index is refused, as no length of a signal list is consulted here.
    judge.integer(search + int(offsetof(EMISearchState, selectedSignal)), 0, anyCount,
                  QStringLiteral("EMI selected signal"));
    // 0 current, 1 all, 2 marked signals.
    judge.integer(search + int(offsetof(EMISearchState, measSignal)), 0, 2,
                  QStringLiteral("EMI signals measured"));
    // With eight sort keys the last one taken is 7, the dwell time.
    judge.integer(search + int(offsetof(EMISearchState, sortType)), 0,
                  EMIPeakSignal::sortKeyCount - 1, QStringLiteral("EMI signal sort key"));
    for (int i = 0; i < detectors; ++i) {
        const int d = search + int(offsetof(EMISearchState, detectors)) +
                      int(sizeof(EMISearchDetectorRecord)) * i;
        judge.number(d + int(offsetof(EMISearchDetectorRecord, dwellTime)),
                     EMISegmentLimits::minDwellMs * nsPerMs, EMISegmentLimits::maxDwellMs * nsPerMs,
                     QStringLiteral("EMI search detector %1 dwell time").arg(i + 1));
    }
}

void judgeMeters(PresetFieldJudge &judge, const char *region)
{
    const int meters = L::EmiMeterConfiguration;
    const int capacity = EMIMeterState::meterCapacity;
    judge.integer(meters + int(offsetof(EMIMeterState, currentIndex)), 0, capacity - 1,
                  QStringLiteral("EMI selected meter"));
    // Each meter slot is judged, whether or not it is the selected one, so a bad value in a slot
    // nobody looks at still refuses the file.
    for (int i = 0; i < capacity; ++i) {
        const int m =
            meters + int(offsetof(EMIMeterState, meters)) + int(sizeof(EMIMeterRecord)) * i;
        const QString name = QStringLiteral("EMI meter %1 ").arg(i + 1);
        // A meter reads with one of the receiver's three detectors.
        const qint32 detector = i32(region, m + int(offsetof(EMIMeterRecord, detector)));
        // Tested value by value and not as a range, so a detector that a trace may have is still
        // refused here unless it is one of these three.
        judge.require(detector == DetectVariant::PositivePeak ||
                          detector == DetectVariant::QuasiPeak ||
                          detector == DetectVariant::RmsAverage,
                      name + QStringLiteral("detector"));
        // A meter's limit is held to the bounds of a segment's peak threshold.
        judge.number(m + int(offsetof(EMIMeterRecord, limitValue)),
                     EMISegmentLimits::minThresholdDbm, EMISegmentLimits::maxThresholdDbm,
                     name + QStringLiteral("limit"));
    }
}

} // namespace

// The steps run on after a fault, and only the scan part stops early, so each step must cope with
// values an earlier check has refused. The region must reach over every offset used here, since no
// length is passed in.
QString EMIPresetJudge::faultyField(const char *region)
{
    PresetFieldJudge judge(region);
    judgeSettings(judge, region);

    // The measurement's part; its offsets count from the region's start.
    judge.integer(L::EmiMeasurement, 0, EMIMeasure::FinalOnlySequence,
                  QStringLiteral("EMI measurement sequence"));
    judgeLine(judge, region, L::EmiAntennaLine, antennaLineRanges,
              QStringLiteral("EMI antenna factor line "));
    // The limit part: a switch byte, then the index of the line being edited.
    judge.integer(L::EmiLimitPart + 4, 0, limitLineCount - 1,
                  QStringLiteral("EMI edited limit line"));
    // The detector lines lie LimitLineSize bytes apart and are judged alike, capacity and
    // numbering included.
    for (int i = 0; i < limitLineCount; ++i)
        judgeLine(judge, region, L::EmiDetectorLines + L::LimitLineSize * i, limitLineRanges,
                  QStringLiteral("EMI limit line %1 ").arg(i + 1));
    judgeScan(judge, region);
    judgeSearch(judge);
    judgeMeters(judge, region);
    return judge.fault();
}
