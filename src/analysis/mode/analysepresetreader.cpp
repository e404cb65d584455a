/*
 * Turns the raw bytes of the analysis region into plain parameter structs and decides whether
 * their values may be restored. Each record reader adds offsetof of a struct field to the record's
 * base offset and fetches that one value through the PresetBytes helpers. faultyField() runs these
 * readers itself and hands the values to a FieldJudge, which keeps the name of the first one that
 * fails; refusal() puts such a name into the user's message. Reading changes neither the region
 * nor the reader, so the readers may be called in any order, but the region must outlive the
 * reader.
 */
#include "analysis/mode/analysepresetreader.h"

#include "analysis/limit/limitlinefile.h"
#include "analysis/limit/limitmeasstate.h"
#include "analysis/marker/marker.h"
#include "analysis/mode/analysemodestate.h"
#include "analysis/mode/measuresuite.h"
#include "analysis/window/windowmeasstate.h"
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/values/detectvariant.h"
#include "core/values/statetracevariant.h"
#include "hub/preset/presetbytes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using namespace PresetBytes;
namespace S = AnalyseModeState;

namespace {

// The largest of the peak list's excursion and length, as the trace bounds them.
constexpr double maxPeakExcursionDb = 100.0;
constexpr int maxPeakListSize = 100;
constexpr double maxMarkerPeakNdb = 100.0;

// The widest filter the instrument offers: MAX_RBW once probed (0 before),
// and the widest entry of the bandwidth tables.
double largestBandwidth()
{
    namespace D = DeviceLimits;
    double widest = double(D::MAX_RBW);
    // lastKey() needs a filled map, so an empty table is passed over. Keys are sorted, which makes
    // the last one the widest filter.
    if (!D::rbwTable.isEmpty())
        widest = std::max(widest, double(D::rbwTable.lastKey()));
    if (!D::vbwTable.isEmpty())
        widest = std::max(widest, double(D::vbwTable.lastKey()));
    return widest;
}

// Both ends belong to the range. NaN and the infinities are refused before any comparison.
bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// Byte position of a field, counted from the start of the region: base 24 and field offset 8 give
// 32.
template <typename T> int at(std::size_t base, T offset)
{
    return int(base) + int(offset);
}

// Collects the first field out of range, in the order the fields are checked.
class FieldJudge
{
public:
    // Integers arrive here as doubles, which hold every 32-bit value exactly. Once a fault is
    // kept, later calls change nothing.
    void number(const char *field, double value, double low, double high)
    {
        if (m_fault.isEmpty() && !within(value, low, high))
            m_fault = QString::fromLatin1(field);
    }
    // The same check for names put together at run time, such as "trace 2 state".
    void number(const QString &field, double value, double low, double high)
    {
        if (m_fault.isEmpty() && !within(value, low, high))
            m_fault = field;
    }
    // For conditions that tie several fields together and so fit no single range.
    void require(const char *field, bool holds)
    {
        if (m_fault.isEmpty() && !holds)
            m_fault = QString::fromLatin1(field);
    }
    // For values without a fixed range: only NaN and the infinities are refused.
    void finite(const QString &field, double value)
    {
        if (m_fault.isEmpty() && !std::isfinite(value))
            m_fault = field;
    }
    QString fault() const { return m_fault; }

private:
    QString m_fault;
};

} // namespace

// The offsets come from the struct itself, so reordering or resizing its fields would also change
// how existing preset files are read.
FrequencyParams AnalysePresetReader::frequency() const
{
    const int base = int(S::frequencyParams);
    FrequencyParams p;
    p.center = doubleAt(m_region, at(base, offsetof(FrequencyParams, center)));
    p.span = doubleAt(m_region, at(base, offsetof(FrequencyParams, span)));
    p.step = doubleAt(m_region, at(base, offsetof(FrequencyParams, step)));
    p.offset = doubleAt(m_region, at(base, offsetof(FrequencyParams, offset)));
    p.startFreq = doubleAt(m_region, at(base, offsetof(FrequencyParams, startFreq)));
    p.stopFreq = doubleAt(m_region, at(base, offsetof(FrequencyParams, stopFreq)));
    p.reference = switchAt(m_region, at(base, offsetof(FrequencyParams, reference))) ? 1 : 0;
    p.stepAuto = switchAt(m_region, at(base, offsetof(FrequencyParams, stepAuto))) ? 1 : 0;
    p.scaleType = switchAt(m_region, at(base, offsetof(FrequencyParams, scaleType))) ? 1 : 0;
    return p;
}

AmptParams AnalysePresetReader::ampt() const
{
    const int base = int(S::amptParams);
    AmptParams p;
    p.unitIndex = i32(m_region, at(base, offsetof(AmptParams, unitIndex)));
    p.scaleType = switchAt(m_region, at(base, offsetof(AmptParams, scaleType))) ? 1 : 0;
    p.attenuationAuto =
        switchAt(m_region, at(base, offsetof(AmptParams, attenuationAuto))) ? 1 : 0;
    p.refLevel = doubleAt(m_region, at(base, offsetof(AmptParams, refLevel)));
    // Stored as an unsigned 16-bit number, unlike the doubles around it; a wider read would take
    // in neighbouring bytes.
    p.attenuation = u16(m_region, at(base, offsetof(AmptParams, attenuation)));
    p.scaleDiv = doubleAt(m_region, at(base, offsetof(AmptParams, scaleDiv)));
    p.refOffset = doubleAt(m_region, at(base, offsetof(AmptParams, refOffset)));
    p.preamp = switchAt(m_region, at(base, offsetof(AmptParams, preamp))) ? 1 : 0;
    return p;
}

BandwidthParams AnalysePresetReader::bandwidth() const
{
    const int base = int(S::bandwidthParams);
    BandwidthParams p;
    p.rbwAuto = switchAt(m_region, at(base, offsetof(BandwidthParams, rbwAuto))) ? 1 : 0;
    p.vbwAuto = switchAt(m_region, at(base, offsetof(BandwidthParams, vbwAuto))) ? 1 : 0;
    // Both bandwidths are 64-bit integers in the block, not doubles like the frequencies.
    p.rbw = i64(m_region, at(base, offsetof(BandwidthParams, rbw)));
    p.vbw = i64(m_region, at(base, offsetof(BandwidthParams, vbw)));
    return p;
}

SweepParams AnalysePresetReader::sweep() const
{
    const int base = int(S::sweepParams);
    SweepParams p;
    p.timeAuto = switchAt(m_region, at(base, offsetof(SweepParams, timeAuto)));
    p.time = doubleAt(m_region, at(base, offsetof(SweepParams, time)));
    p.single = switchAt(m_region, at(base, offsetof(SweepParams, single)));
    return p;
}

TraceParams AnalysePresetReader::trace(int position) const
{
    // Position is 0-based and not checked here; it must stay below maxTraces. Position 1 starts at
    // 176 + 40 = 216, and position 4 at 336, ending at 376 where the marker records begin.
    const int base = int(S::traceParams + S::recordSize * std::size_t(position));
    TraceParams p;
    p.state = i32(m_region, at(base, offsetof(TraceParams, state)));
    p.detector = i32(m_region, at(base, offsetof(TraceParams, detector)));
    p.avgSize = i16(m_region, at(base, offsetof(TraceParams, avgSize)));
    p.peakListOn = switchAt(m_region, at(base, offsetof(TraceParams, peakListOn))) ? 1 : 0;
    p.peakExcursion = doubleAt(m_region, at(base, offsetof(TraceParams, peakExcursion)));
    p.peakSortByFreq =
        switchAt(m_region, at(base, offsetof(TraceParams, peakSortByFreq))) ? 1 : 0;
    p.peakSearchMax = switchAt(m_region, at(base, offsetof(TraceParams, peakSearchMax))) ? 1 : 0;
    p.peakListSize = i32(m_region, at(base, offsetof(TraceParams, peakListSize)));
    return p;
}

MarkerState AnalysePresetReader::marker(int position) const
{
    // As for the traces, the caller keeps position below maxMarkers. Position 7 starts at 376 +
    // 280 = 656 and ends at 696, right where the current trace's index is stored.
    const int base = int(S::markerStates + S::recordSize * std::size_t(position));
    MarkerState m;
    m.state = i32(m_region, at(base, offsetof(MarkerState, state)));
    m.traceNumber = i32(m_region, at(base, offsetof(MarkerState, traceNumber)));
    m.referenceFreq = doubleAt(m_region, at(base, offsetof(MarkerState, referenceFreq)));
    m.freq = doubleAt(m_region, at(base, offsetof(MarkerState, freq)));
    m.peakNdb = doubleAt(m_region, at(base, offsetof(MarkerState, peakNdb)));
    m.continuousPeak = switchAt(m_region, at(base, offsetof(MarkerState, continuousPeak))) ? 1 : 0;
    m.update = switchAt(m_region, at(base, offsetof(MarkerState, update))) ? 1 : 0;
    return m;
}

// The three single-value readers take an offset from the start of the region, not from a record.
bool AnalysePresetReader::flag(int offset) const
{
    return switchAt(m_region, offset);
}

double AnalysePresetReader::number(int offset) const
{
    return doubleAt(m_region, offset);
}

qint32 AnalysePresetReader::position(int offset) const
{
    return i32(m_region, offset);
}

QString AnalysePresetReader::faultyField() const
{
    namespace D = DeviceLimits;
    // The order of the checks below decides which field the user is told about when several are
    // wrong.
    FieldJudge judge;
    judge.number("N dB value", number(int(S::ndbValue)), D::MIN_NDB, D::MAX_NDB);

    const FrequencyParams f = frequency();
    judge.number("centre frequency", f.center, D::MINFREQ, D::MAXFREQ);
    // A span of 0 is valid: it is zero span.
    judge.number("span", f.span, 0.0, D::MAXSPAN);
    judge.number("frequency step", f.step, 0.0, D::MAXFREQ);
    judge.number("frequency offset", f.offset, D::MINFREQ_OFFSET, D::MAXFREQ_OFFSET);
    // The window's edges may reach down to 0 Hz (setCenter lets the lower
    // edge sit below MINFREQ), never past the top.
    judge.number("start frequency", f.startFreq, 0.0, D::MAXFREQ);
    // Equal edges pass the check that follows, since a window without width is what zero span has.
    judge.number("stop frequency", f.stopFreq, 0.0, D::MAXFREQ);
    // Each within range, yet no window: restored, the setters would refuse
    // the pair one by one and leave the mode as it was.
    judge.require("start frequency (above the stop frequency)", f.startFreq <= f.stopFreq);

    const AmptParams a = ampt();
    // The unit is used as an index, so the highest valid value is one less than the number of
    // units.
    judge.number("amplitude unit", a.unitIndex, 0, AmptVariant::unitCount - 1);
    judge.number("reference level", a.refLevel, D::MIN_REFLEVEL_DBM,
                 double(D::MAX_ATT) - D::RF_LIMIT_LEVEL);
    judge.number("attenuation", a.attenuation, D::MIN_ATT, D::MAX_ATT);
    judge.number("scale per division", a.scaleDiv, D::MIN_SCALE_DIV, D::MAX_SCALE_DIV);
    judge.number("reference offset", a.refOffset, D::MIN_REFOFFSET, D::MAX_REFOFFSET);

    // A coupled bandwidth not yet read back from an instrument is stored as 0.
    const BandwidthParams b = bandwidth();
    // The lower bound depends on the coupling: a stored 0 passes with auto on and fails with auto
    // off, where at least 1 is needed.
    judge.number("RBW", double(b.rbw), b.rbwAuto ? 0.0 : 1.0, largestBandwidth());
    judge.number("VBW", double(b.vbw), b.vbwAuto ? 0.0 : 1.0, largestBandwidth());

    judge.number("sweep time", sweep().time, D::MIN_SWEEP_TIME, D::MAX_SWEEP_TIME);

    // All five records are judged, whatever state each trace is in, so a bad value in a blank
    // trace also refuses the preset.
    for (int i = 0; i < int(S::maxTraces); ++i) {
        const TraceParams t = trace(i);
        const QString name = QStringLiteral("trace %1 ").arg(i + 1);
        // The check takes Refresh and Blank as the lowest and highest state; a state added outside
        // these two would be refused. The detector check below relies on its two end values in the
        // same way.
        judge.number(name + QStringLiteral("state"), t.state, StateTraceVariant::Refresh,
                     StateTraceVariant::Blank);
        judge.number(name + QStringLiteral("detector"), t.detector, DetectVariant::PositivePeak,
                     DetectVariant::QuasiPeak);
        // An average over no sweeps has no meaning, so the count starts at 1.
        judge.number(name + QStringLiteral("average count"), t.avgSize, 1, D::MAX_AVERGE_COUNT);
        judge.number(name + QStringLiteral("peak excursion"), t.peakExcursion, 0.0,
                     maxPeakExcursionDb);
        judge.number(name + QStringLiteral("peak list size"), t.peakListSize, 1,
                     maxPeakListSize);
    }

    // Names count from 1 for the user while positions count from 0: marker(0) is reported as
    // "marker 1".
    for (int i = 0; i < int(S::maxMarkers); ++i) {
        const MarkerState m = marker(i);
        const QString name = QStringLiteral("marker %1 ").arg(i + 1);
        judge.number(name + QStringLiteral("state"), m.state, Marker::OFF, Marker::PeakList);
        // 0: placed on no trace.
        judge.number(name + QStringLiteral("trace"), m.traceNumber, 0, D::TRACE_SIZE);
        // A marker stands where a limit line's point may: a frequency, or
        // a time in ns in zero span.
        judge.number(name + QStringLiteral("reference frequency"), m.referenceFreq, 0.0,
                     LimitLineFile::topPosition());
        judge.number(name + QStringLiteral("frequency"), m.freq, 0.0,
                     LimitLineFile::topPosition());
        judge.number(name + QStringLiteral("peak N dB"), m.peakNdb, 0.0, maxMarkerPeakNdb);
    }

    // -1: none.
    judge.number("current trace", position(int(S::currentTrace)), -1, D::TRACE_SIZE - 1);
    judge.number("current marker", position(int(S::currentMarker)), -1, D::MARKER_SIZE - 1);
    judge.number("marker trace", position(int(S::markerTrace)), -1, D::TRACE_SIZE - 1);
    judge.number("peak list trace", position(int(S::peakListTrace)), -1, D::TRACE_SIZE - 1);

    // Three offsets add up here: the suite's part within the region, the window record within that
    // part, and the field within the record.
    const int window = int(S::measureState) + MeasureSuite::windowMeasOffset;
    const char *const windowFields[] = {"window upper limit", "window lower limit",
                                        "window start", "window stop"};
    // Steps through four adjacent doubles, 8 bytes apart, starting at upperLimit; the names must
    // stay in the order of the struct's fields. Only finiteness is judged because
    // WindowMeas::restoreState bounds the values to the display, which is not known here.
    for (int i = 0; i < 4; ++i)
        judge.finite(QString::fromLatin1(windowFields[i]),
                     number(window + int(offsetof(WindowMeasState, upperLimit)) + 8 * i));
    const int limits = int(S::measureState) + MeasureSuite::limitMeasOffset;
    judge.finite(QStringLiteral("limit frequency shift"),
                 number(limits + int(offsetof(LimitMeasState, freqShift))));
    judge.finite(QStringLiteral("limit level shift"),
                 number(limits + int(offsetof(LimitMeasState, amptShift))));
    // Still empty when no check failed, which callers read as permission to restore.
    return judge.fault();
}

QString AnalysePresetReader::refusal(const QString &field)
{
    // The field name goes in as it was given, so the English names from faultyField() appear
    // untranslated within the message.
    return tr("预设文件中的%1超出范围，未加载").arg(field);
}
