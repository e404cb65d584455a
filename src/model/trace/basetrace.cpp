/*
 * Turns the blocks of a running sweep into a displayed trace. dataRefresh() merges each block into
 * m_displayData by the trace's state; the closing block leads to endSweep(), which keeps a copy in
 * m_lastSweep, advances the average and tells markers and consumers. restart() takes the axis from
 * the bundle, drops what was collected and re-maps m_lastSweep, so a picture remains until new
 * data arrives. paint() and refreshScreenPoints() lay the values out as m_screenPoints;
 * updatePeakList() reads those points and needs a layout first. The slots change the model, then
 * send the command.
 */
#include "model/trace/basetrace.h"

#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/plot/paintkey.h"
#include "core/plot/plotmapping.h"
#include "core/plot/pointlists.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "core/values/sysmodevariant.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/modeplotaxis.h"
#include "model/settings/ampt.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"
#include "model/trace/placedmarker.h"
#include "model/trace/tracekeywords.h"
#include "model/trace/tracecolumnspans.h"
#include "model/trace/tracemath.h"
#include "model/trace/tracepeakscan.h"

#include <QFontMetrics>
#include <QPainter>
#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double noDataDbm = BaseTrace::NoDataDbm;
constexpr qint16 defaultAvgSize = 100;
constexpr double defaultExcursionDb = 10.0;
// See m_endsSinceRestart.
constexpr int sweepEndsToSettle = 2;

// The states whose merge builds on values already displayed; mergeBlock() copies their first sweep
// after a restart instead.
bool holdsBeforeFirstSweep(int state)
{
    return state == StateTraceVariant::MaxHold || state == StateTraceVariant::MinHold ||
           state == StateTraceVariant::Average;
}

} // namespace

// The display starts at the largest point count, filled with the lowest power. The bundle may be
// null: the bundle readers further down then return the trace's own values.
BaseTrace::BaseTrace(BaseSpectrumData *bundle, QObject *parent)
    : SpectrumBase(parent), m_lastSpan(DeviceLimits::MAXFREQ), m_lastStart(DeviceLimits::MINFREQ),
      m_displayData(int(DeviceLimits::MAX_SWEEP_POINTS), DeviceLimits::MIN_POWER),
      m_excursion(defaultExcursionDb), m_detector(DetectVariant::PositivePeak),
      m_state(int(StateTraceVariant::Blank)), m_peakSearchMode(1), m_peakSortOrder(0),
      m_peakThreshold(-100.0), m_bundle(bundle)
{
}

// The copy has no bundle and no parent, so it keeps its own axis. copyParams() leaves out the
// state, the last sweep and the averaging data: the copy stays Blank.
BaseTrace::BaseTrace(const BaseTrace &other) : BaseTrace(nullptr, nullptr)
{
    copyParams(other);
}

BaseTrace::~BaseTrace() = default;

int BaseTrace::pointCount() const
{
    return m_pointCount;
}

void BaseTrace::setState(StateType type)
{
    m_state = StateTraceVariant(int(type));
    tellMarkersDetection();
    // View and Blank keep what is held, so neither restarts; showTrace is not emitted for them
    // here, and reset() and preset() emit it themselves.
    if (type != StateTraceVariant::View && type != StateTraceVariant::Blank) {
        restart();
        emit showTrace();
    }
}

void BaseTrace::setAvgBypass(bool bypass)
{
    m_avgBypass = bypass;
}

QVector<double> *BaseTrace::dataRef()
{
    return &m_displayData;
}

void BaseTrace::applyParams(const TraceParams &params)
{
    stateSwitchSlot(StateType(params.state));
    detectSwitchSlot(DetectVariant(int(params.detector)));
    avgSizeSlot(params.avgSize);
}

TraceParams BaseTrace::getParams() const
{
    TraceParams params;
    params.state = m_state.type();
    params.detector = m_detector.toInt();
    params.avgSize = m_avgSize;
    return params;
}

void BaseTrace::reset()
{
    setState(StateTraceVariant::Blank);
    setDetector(DetectVariant::PositivePeak);
    // Trace index 1 takes colour 0. An index of 0 gives -1, for which paintColor() uses the
    // trace's own colour.
    m_colorIndex = m_index - 1;
    emit showTrace();
    // Restarts the trace too, so even a blank one picks up the current axis.
    setAvgSize(defaultAvgSize);
}

void BaseTrace::preset()
{
    setState(StateTraceVariant::Blank);
    setDetector(DetectVariant::PositivePeak);
    m_colorIndex = m_index - 1;
    emit showTrace();
    setPeakExcursion(DecibelVariant(defaultExcursionDb));
    setAvgSize(defaultAvgSize);
}

void BaseTrace::restart()
{
    // Held until the method returns, so that acquisition is paused while axis, buffers and
    // counters do not yet agree.
    RealtimePauseGuard pause;
    noteDataChanged();
    const double newStart = bundleStart();
    const double newSpan = bundleSpan();
    const int pts = bundlePoints();

    m_hasNewData = false;
    m_sweepEnded = false;
    m_restartPending = true;
    m_endsSinceRestart = 0;
    tellMarkersSweepCurrent(false);
    m_start = newStart;
    m_stop = bundleStop();
    m_rbw = bundleRbw();
    // A viewed trace keeps its write position and average count, since incoming blocks do not
    // change its values.
    if (m_state.type() != StateTraceVariant::View) {
        m_lastWrittenIndex = 0;
        m_avgCount = 0;
        m_rawSweep.clear();
    }
    // Consumers have to register again: their next takeSweep() returns false.
    m_consumers.clear();
    m_history.clear();
    m_foundPeaks.clear();
    m_peakPoints.clear();
    // fill() also resizes. With an unchanged count the old values stay unless the mapping below
    // overwrites them.
    if (pts != m_displayData.size())
        m_displayData.fill(noDataDbm, std::max(0, pts));
    m_pointCount = pts;
    if (m_lastSweep.isEmpty())
        return;

    // Re-map the last complete sweep onto the new axis; points the old axis
    // did not cover take its nearest end value.
    if (m_lastSpan < 1)
        m_lastSpan = 1;
    // m_lastSpan was raised to at least 1 because it divides below. m_lastSweep itself is not
    // altered, so repeated restarts map from the same sweep and do not pile up rounding.
    const double oldSpan = m_lastSpan;
    const int oldPts = m_lastPoints;
    // Index shift and index step between the axes. An old axis from 0 to 1000 Hz with 1000 points
    // and a new one from 200 Hz with span 500 and 1000 points give offset 200 and ratio 0.5: point
    // 10 reads old point 205.
    const double offset = std::trunc((newStart - m_lastStart) * oldPts / oldSpan);
    const double ratio = std::max(1.0, newSpan) * oldPts / (double(pts) * oldSpan);
    const double first = m_lastSweep.first();
    const double last = m_lastSweep.last();
    const int oldSize = m_lastSweep.size();
    double *out = m_displayData.data();
    for (int i = 0; i < pts; ++i) {
        const double l = std::trunc(i * ratio + offset);
        out[i] = l < 0 ? first : (l >= oldSize ? last : m_lastSweep.at(int(l)));
    }

    // Runs after the mapping, when the levels of the new axis are in place.
    for (PlacedMarker *marker : qAsConst(m_markers)) {
        if (!marker->isOff())
            marker->updatePosition();
    }
    if (m_peakMarker)
        m_peakMarker->clearPeakLists();
}

void BaseTrace::setDetector(const DetectVariant &detector)
{
    if (m_detector.toInt() == detector.toInt())
        return;
    m_detector = detector;
    tellMarkersDetection();
    emit showTrace();
}

void BaseTrace::setAvgSize(qint16 n)
{
    // Kept within qint16, so this cast cannot wrap. The clamp lets at least 2 sweeps be averaged:
    // 1 becomes 2.
    const qint16 most = qint16(std::min<quint32>(DeviceLimits::MAX_AVERGE_COUNT, 32767));
    m_avgSize = std::clamp<qint16>(n, 2, std::max<qint16>(2, most));
    // The running average and its history belong to the old count, so both start again.
    restart();
    emit showTrace();
}

double BaseTrace::frequencyAt(int i) const
{
    // The first and last points lie on start and stop, hence count - 1 intervals: from 0 to 1000
    // Hz with 101 points, point 50 is at 500 Hz. Needs at least 2 points.
    return m_start + i * (m_stop - m_start) / (m_pointCount - 1);
}

void BaseTrace::setDisplayData(const QVector<double> &values)
{
    QWriteLocker locker(&m_lock);
    m_displayData = values;
    noteDataChanged();
}

const QVector<double> &BaseTrace::lastSweepData() const
{
    QReadLocker locker(&m_lock);
    return m_lastSweep;
}

void BaseTrace::setMeasureSource(bool source)
{
    m_measureSource = source;
    emit showTrace();
}

bool BaseTrace::takeNewSweep(const void *consumer)
{
    return takeSweep(consumer, false);
}

bool BaseTrace::takeNewSweepFor(const void *consumer)
{
    return takeSweep(consumer, true);
}

// The consumer's address is a key and is not dereferenced. The first call registers it and returns
// false. Later calls return true once per ended sweep: taking it sets the flag, and endSweep()
// clears the flags. While the next sweep runs, m_sweepEnded is false and nothing can be taken.
// With needsPaint, m_searchSweepDone must be set as well.
bool BaseTrace::takeSweep(const void *consumer, bool needsPaint)
{
    const quintptr key = reinterpret_cast<quintptr>(consumer);
    auto it = m_consumers.find(key);
    if (it == m_consumers.end()) {
        m_consumers.insert(key, false);
        return false;
    }
    if (it.value() || !m_sweepEnded || (needsPaint && !m_searchSweepDone))
        return false;
    it.value() = true;
    return true;
}

void BaseTrace::addMarker(PlacedMarker *marker)
{
    if (!marker)
        return;
    // Adding a marker twice keeps one entry, but its settings are refreshed each time.
    if (!m_markers.contains(marker))
        m_markers.append(marker);
    marker->setPeakNdb(m_excursion.toDouble());
    marker->setTraceIndex(m_index);
    // The marker gets the address of the points, not a copy, so the trace has to outlive that use.
    marker->setTraceData(&m_screenPoints);
    marker->setSweepCurrent(measuredAtSettings());
    marker->setTraceDetection(m_detector.toInt(), m_state.type());
}

void BaseTrace::removeMarker(PlacedMarker *marker)
{
    if (marker)
        m_markers.removeAll(marker);
}

void BaseTrace::placeMarker(PlacedMarker *marker)
{
    if (!marker)
        return;
    addMarker(marker);
    marker->setTraceIndex(m_index);
    emit send(Content{0, 0, scpiMarkerTraceCmd(QString::number(m_index), marker->markerNumber())});
}

void BaseTrace::setPeakExcursion(const DecibelVariant &excursion)
{
    double db = excursion.toDouble();
    // NaN passes this comparison, so the next test catches it along with negative values: both
    // become 0 dB.
    if (db > DeviceLimits::MAX_REFOFFSET)
        db = DeviceLimits::MAX_REFOFFSET;
    if (db < 0 || std::isnan(db))
        db = 0;
    m_excursion = DecibelVariant(db);
    // Passed on so the markers use the same excursion as updatePeakList().
    for (PlacedMarker *marker : qAsConst(m_markers))
        marker->setPeakNdb(db);
}

void BaseTrace::copyFrom(const BaseTrace &other)
{
    // The copied values are filed under this trace's current axis, so a later restart() maps them
    // as if they had been measured here.
    m_lastSpan = bundleSpan();
    m_lastStart = bundleStart();
    m_lastPoints = bundlePoints();
    m_displayData = other.m_displayData;
    m_lastSweep = other.m_displayData;
    noteDataChanged();
}

void BaseTrace::copyParams(const BaseTrace &other)
{
    m_hasNewData = other.m_hasNewData;
    m_sweepEnded = other.m_sweepEnded;
    m_pointCount = other.m_pointCount;
    m_detector = other.m_detector;
    m_displayData = other.m_displayData;
    noteDataChanged();
    m_start = other.m_start;
    m_stop = other.m_stop;
    m_rbw = other.m_rbw;
    m_sweepPointIndex = other.m_sweepPointIndex;
    m_peakSortOrder = other.m_peakSortOrder;
    m_peakSearchMode = other.m_peakSearchMode;
    m_maxPeaks = other.m_maxPeaks;
    m_excursion = other.m_excursion;
    m_peakThreshold = other.m_peakThreshold;
    m_peakPoints = other.m_peakPoints;
    m_foundPeaks = other.m_foundPeaks;
    m_colorIndex = other.m_colorIndex;
}

void BaseTrace::mathDifference(const BaseTrace &a, const BaseTrace &b, double offset)
{
    // This and the other math methods write the display alone: m_lastSweep, which restart() maps
    // from, is left as it is.
    TraceMath::difference(m_displayData, a.m_displayData, b.m_displayData, offset);
    noteDataChanged();
}

void BaseTrace::mathPowerSum(const BaseTrace &a, const BaseTrace &b)
{
    TraceMath::powerSum(m_displayData, a.m_displayData, b.m_displayData);
    noteDataChanged();
}

void BaseTrace::mathPowerDiff(const BaseTrace &a, const BaseTrace &b)
{
    TraceMath::powerDiff(m_displayData, a.m_displayData, b.m_displayData);
    noteDataChanged();
}

void BaseTrace::mathOffset(const BaseTrace &a, double offset)
{
    // A blank source leaves the result as it was.
    if (a.m_state.type() == StateTraceVariant::Blank)
        return;
    TraceMath::offset(m_displayData, a.m_displayData, offset);
    noteDataChanged();
}

void BaseTrace::stateSwitchSlot(StateTraceVariant::StateType type)
{
    // Spans the model change and the command. restart() nests a guard of its own inside, and this
    // outer one holds the pause until the command has been handed over.
    RealtimePauseGuard pause;
    setState(type);
    sendTraceMode();
}

void BaseTrace::detectSwitchSlot(DetectVariant value)
{
    RealtimePauseGuard pause;
    setDetector(value);
    // The detector is sent even if setDetector() found it unchanged, and the trace mode follows it
    // each time.
    emit send(
        Content{0, 0, scpiTraceDetectorCmd(traceDetectorKeyword(m_detector.toInt()), m_index)});
    sendTraceMode();
}

void BaseTrace::avgSizeSlot(int value)
{
    setAvgSize(qint16(value));
    // m_avgSize rather than the argument: the instrument gets the clamped count.
    emit send(Content{0, 0, scpiAverageCountCmd(QString::number(m_avgSize), m_index)});
}

// `startIndex` is the display position of the first value of `d`, and `end` marks the sweep's last
// block. An empty block is accepted only as the end.
void BaseTrace::dataRefresh(QVector<double> d, int startIndex, bool end)
{
    const int state = m_state.type();
    if (d.isEmpty() && !end)
        return;

    const int size = m_displayData.size();
    // Added in 64 bits so that a large index cannot overflow. With 1001 display points, a block of
    // 200 at 900 ends at 1001 and 101 values are merged.
    const int last = int(std::min<qint64>(qint64(startIndex) + d.size(), size));
    // Positions outside the display are skipped.
    const int first = std::max(startIndex, 0);
    // A block of 20 at -5 gives first 0 and last 15, and merging starts at its sixth value.
    if (first < last) {
        mergeBlock(state, d.constData() + (first - startIndex), first, last - first);
        noteDataChanged();
    }
    m_lastWrittenIndex = last - 1;

    if (state == StateTraceVariant::Average) {
        // Copied into the collection's own buffer: appending to an empty
        // QVector would share the caller's block instead, and every later
        // block would then reallocate.
        if (m_rawSweep.capacity() < m_pointCount)
            m_rawSweep.reserve(m_pointCount);
        // The block is collected whole, even values outside the display, so endSweep() can compare
        // the total with the point count.
        const int held = m_rawSweep.size();
        m_rawSweep.resize(held + d.size());
        std::copy(d.cbegin(), d.cend(), m_rawSweep.begin() + held);
    }

    // Set before endSweep(), whose signal may lead a listener straight into takeNewSweep().
    m_sweepEnded = end;
    if (!end) {
        m_hasNewData = false;
        return;
    }
    endSweep(state);
}

// `in` already points at the value for position `first`, and the range lies inside the display;
// dataRefresh() sees to both.
void BaseTrace::mergeBlock(int state, const double *in, int first, int count)
{
    double *out = m_displayData.data() + first;
    // Without this a hold or average would go on from the values restart() mapped over from the
    // old axis.
    if (m_restartPending && holdsBeforeFirstSweep(state)) {
        // The first sweep after a restart is taken as it is.
        std::copy(in, in + count, out);
        return;
    }
    switch (state) {
    case StateTraceVariant::Refresh:
        std::copy(in, in + count, out);
        break;
    case StateTraceVariant::MaxHold:
        // An equal or unordered (NaN) value is never taken.
        for (int k = 0; k < count; ++k) {
            if (in[k] > out[k])
                out[k] = in[k];
        }
        break;
    case StateTraceVariant::MinHold:
        for (int k = 0; k < count; ++k) {
            if (in[k] < out[k])
                out[k] = in[k];
        }
        break;
    case StateTraceVariant::Average:
        mergeAverage(in, first, count);
        break;
    default: // VIEW is frozen, BLANk shows nothing
        break;
    }
}

void BaseTrace::mergeAverage(const double *in, int first, int count)
{
    double *out = m_displayData.data();
    // The block is shown unaveraged, while endSweep() still commits the sweeps to the history.
    if (m_avgBypass) {
        std::copy(in, in + count, out + first);
        return;
    }
    // Stays the same between the blocks of a sweep, so they are weighted alike. With 3 sweeps
    // averaged to -50, a new -46 gives (-46 + 3 * -50) / 4 = -49.
    const int n = m_avgCount;
    const int N = m_avgSize;
    if (n < N) {
        // Running mean of the sweeps since the restart.
        for (int i = first, k = 0; k < count; ++i, ++k)
            out[i] = (in[k] + n * out[i]) / (n + 1);
        return;
    }
    // The moving mean needs exactly N held sweeps; otherwise the display stays as it is.
    if (n > N || m_history.size() != N)
        return;
    // Moving mean of the last N complete sweeps: this sweep replaces the
    // oldest held one, in every block of it, not only the last.
    const int held = std::min(first + count, m_history.pointCount());
    if (held > first)
        m_history.replaceOldest(in, first, held - first, out);
}

void BaseTrace::endSweep(int state)
{
    {
        // The lock covers the copy alone and is released before a signal goes out, so a slot may
        // take it again.
        QWriteLocker locker(&m_lock);
        // Copied into the buffer already held, so that the next merge does
        // not detach the display.
        m_lastSweep.resize(m_displayData.size());
        std::copy(m_displayData.cbegin(), m_displayData.cend(), m_lastSweep.begin());
    }
    // Cleared before measuredAtSettings() is asked below, which is false while this is set.
    m_restartPending = false;
    // The axis the sweep is filed under; restart() maps from it.
    m_lastSpan = bundleSpan();
    m_lastStart = bundleStart();
    m_lastPoints = bundlePoints();

    // A collection that does not add up to the sweep (a restart in the
    // middle of it) is not counted.
    if (state == StateTraceVariant::Average && m_rawSweep.size() == m_lastPoints) {
        // Grows to the average size and stays there: with a size of 100, a count of 99 gives 100
        // and 100 gives 100 again.
        const int n = std::min<int>(m_avgCount + 1, m_avgSize);
        m_avgCount = qint16(m_history.commit(m_rawSweep, n, m_avgSize));
        emit showTrace();
    }
    // Cleared whatever the state, so values collected before a change of state do not enter a
    // later average.
    if (!m_rawSweep.isEmpty())
        m_rawSweep.clear();

    m_hasNewData = true;
    // Lets each registered consumer take this sweep once.
    for (auto it = m_consumers.begin(); it != m_consumers.end(); ++it)
        it.value() = false;
    if (m_endsSinceRestart < sweepEndsToSettle)
        ++m_endsSinceRestart;
    tellMarkersSweepCurrent(measuredAtSettings());
    // Emitted last, so listeners find the copy, the counters and the markers up to date.
    emit sweepEnded();
}

void BaseTrace::tellMarkersDetection()
{
    for (PlacedMarker *marker : qAsConst(m_markers))
        marker->setTraceDetection(m_detector.toInt(), m_state.type());
}

bool BaseTrace::measuredAtSettings() const
{
    // After restart() two sweep ends are needed: the count goes 0, 1, 2. beginSweepAfterRestart()
    // leaves the count alone, so a settled trace needs a single end after it.
    return !m_restartPending && m_endsSinceRestart >= sweepEndsToSettle;
}

void BaseTrace::tellMarkersSweepCurrent(bool current)
{
    for (PlacedMarker *marker : qAsConst(m_markers))
        marker->setSweepCurrent(current);
}

// A lighter restart(): axis, displayed values and consumers stay, while the average starts over
// unless the trace is in View. Because m_restartPending is set, the next sweep overwrites the
// display in the hold states.
void BaseTrace::beginSweepAfterRestart()
{
    m_hasNewData = false;
    m_sweepEnded = false;
    m_restartPending = true;
    tellMarkersSweepCurrent(false);
    if (m_state.type() != StateTraceVariant::View) {
        m_lastWrittenIndex = 0;
        m_avgCount = 0;
        m_rawSweep.clear();
        m_history.clear();
    }
}

void BaseTrace::sendTraceMode()
{
    emit send(Content{0, 0, scpiTraceModeCmd(traceModeKeyword(m_state.type()), m_index)});
}

void BaseTrace::freezeView()
{
    // Files the picture now displayed as the last sweep on the current axis, so that restart() can
    // map it later.
    m_lastSpan = bundleSpan();
    m_lastStart = bundleStart();
    m_lastPoints = bundlePoints();
    QWriteLocker locker(&m_lock);
    m_lastSweep = m_displayData;
}

// This and the readers below fall back on the trace's own value when the bundle or the settings
// group in it is missing; restart() then keeps its axis.
double BaseTrace::bundleStart() const
{
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->start().toDouble() : m_start;
}

double BaseTrace::bundleStop() const
{
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->stop().toDouble() : m_stop;
}

double BaseTrace::bundleSpan() const
{
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->span().toDouble()
                                           : m_stop - m_start;
}

int BaseTrace::bundlePoints() const
{
    return m_bundle && m_bundle->sweep ? m_bundle->sweep->points() : m_pointCount;
}

double BaseTrace::bundleRbw() const
{
    return m_bundle && m_bundle->bandwidth ? m_bundle->bandwidth->rbw().toDouble() : m_rbw;
}

QColor BaseTrace::paintColor() const
{
    return m_colorIndex >= 0 ? traceColor(m_colorIndex) : m_ownColor;
}

namespace {

// The plot's vertical scale: the row of a level (dBm) below the plot's top,
// on a logarithmic (dB) or a linear (volt) amplitude axis.
class LevelScale
{
public:
    // On a linear axis the reference level is the top and 0 V the bottom; on a logarithmic one the
    // height spans ten divisions, of 10 dB without settings. Reference 0 dBm, 10 dB per division
    // and 500 pixels give 5 pixels per dB, so -30 dBm is on row 150.
    LevelScale(const Ampt *ampt, double refLevel, int height1)
        : m_linear(ampt && ampt->scaleType().isLin()), m_top(refLevel)
    {
        if (m_linear) {
            m_top = AmptVariant(refLevel, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
            m_perUnit = height1 / m_top;
        } else {
            m_perUnit = height1 / (10.0 * (ampt ? ampt->scaleDiv().toDouble() : 10.0));
        }
    }
    // Not bounded: a level above the reference gives a negative row, one below the axis a row past
    // the height.
    double row(double level) const
    {
        const double value =
            m_linear ? AmptVariant(level, AmptVariant::Dbm).toUnit(AmptVariant::Volt) : level;
        return (m_top - value) * m_perUnit;
    }

private:
    bool m_linear;
    double m_top;
    double m_perUnit = 1.0;
};

} // namespace

bool BaseTrace::paintArea(const QVector<double> &data, const QRect &plotRect, double refLevel,
                          const QFont &font, ColumnBands &bands) const
{
    // False says that the bands do not bound the picture, as curveArea() answers for a logarithmic
    // axis.
    Q_UNUSED(data)
    Q_UNUSED(plotRect)
    Q_UNUSED(refLevel)
    Q_UNUSED(font)
    Q_UNUSED(bands)
    return false;
}

QRect BaseTrace::sweepMarkRect(const QFont &font)
{
    // Laid out once per font rather than for every trace of every frame.
    static thread_local QFont laidOutFont;
    // One cache per thread, so no lock is needed.
    static thread_local QRect laidOut;
    if (laidOut.isNull() || !(font == laidOutFont)) {
        laidOutFont = font;
        laidOut = QFontMetrics(font).boundingRect(QStringLiteral("※"));
    }
    return laidOut;
}

bool BaseTrace::curveArea(const QVector<double> &data, const QRect &plotRect, double refLevel,
                          const QFont &font, ColumnBands &bands) const
{
    // Nothing is drawn then, so adding no band is a complete answer.
    if (data.isEmpty() || m_state.type() == StateTraceVariant::Blank)
        return true;
    const Frequency *freq = m_bundle ? m_bundle->frequency : nullptr;
    // Zero span counts as linear: start and stop coincide there, and a logarithmic axis would
    // divide by 0.
    const bool linearFreq = !freq || freq->scaleType().isLin() || freq->isZeroSpan();
    const int n = data.size();
    const int width1 = plotRect.right() - plotRect.left();
    const int height1 = plotRect.bottom() - plotRect.top();
    // A logarithmic axis places the points by their frequency: not bounded
    // by this.
    if (!linearFreq)
        return false;
    const LevelScale scale(m_bundle ? m_bundle->ampt : nullptr, refLevel, height1);
    // n points span n - 1 gaps: 1001 points over 1000 pixels lie 1 pixel apart.
    const double xs = n > 1 ? double(width1) / (n - 1) : 1.0;
    const double *values = data.constData();
    // Rounded as the column runs round them; never negative once bounded.
    auto rowAt = [&](int i) {
        return int(qBound(0.0, scale.row(values[i]), double(height1)) + 0.5);
    };
    // Between two points the curve stays within their rows, over the
    // columns between them; the sweep's dot lies on it.
    // A dense curve has many points to a band: their rows are gathered
    // first and handed over once the curve leaves the band.
    constexpr int Band = ColumnBands::BandWidth;
    int lastRow = rowAt(0);
    int band = 0;
    int low = lastRow;
    int high = lastRow;
    for (int i = 1; i < n; ++i) {
        const int row = rowAt(i);
        const int x0 = int((i - 1) * xs);
        const int x1 = int(i * xs);
        // A segment inside the current band widens its range of rows. One that leaves it flushes
        // the band, is added by itself with its own columns, and starts a new band at its right
        // end. If BandWidth were 8, columns 6 to 9 would cross from band 0 to band 1.
        if (x0 / Band == band && x1 / Band == band) {
            low = std::min({low, lastRow, row});
            high = std::max({high, lastRow, row});
        } else {
            bands.addRun(band * Band, band * Band, low, high);
            bands.addRun(x0, x1, lastRow, row);
            band = x1 / Band;
            low = high = row;
        }
        lastRow = row;
    }
    // The loop flushes a band on leaving it, so the last one is still open here.
    bands.addRun(band * Band, band * Band, low, high);
    // The mark of a sweep still running, in the top right corner.
    bands.addRect(sweepMarkRect(font).translated(width1 - 19, plotRect.top() + 20));
    return true;
}

namespace {
// What the layout and the paint read of the x axis, and the plot's extent
// in pixels; without settings, the trace's own axis.
struct PlotAxis
{
    PlotAxis(const Frequency *freq, double ownStart, double ownStop, const QRect &plotRect)
        : start(freq ? freq->start().toDouble() : ownStart),
          stop(freq ? freq->stop().toDouble() : ownStop),
          span(freq ? freq->span().toDouble() : ownStop - ownStart),
          width1(plotRect.right() - plotRect.left()), height1(plotRect.bottom() - plotRect.top()),
          linearFreq(!freq || freq->scaleType().isLin() || freq->isZeroSpan())
    {
    }
    // The members are unpacked by position in layOutScreenPoints() and paint(); a change of their
    // order or number has to be made there too.
    double start;
    double stop;
    double span;
    int width1;
    int height1;
    bool linearFreq;
};
} // namespace

bool BaseTrace::layOutScreenPoints(const QVector<double> *data, const QRect &plotRect,
                                   double refLevel)
{
    // Recorded first: if the data change while the points are laid out, the numbers differ and
    // refreshScreenPoints() lays them out again.
    m_laidOutGeneration = dataGeneration();
    const Frequency *freq = m_bundle ? m_bundle->frequency : nullptr;
    const Ampt *ampt = m_bundle ? m_bundle->ampt : nullptr;
    const int n = data->size();
    const auto [start, stop, span, width1, height1, linearFreq] =
        PlotAxis(freq, m_start, m_stop, plotRect);
    // Zero has no logarithm, so a logarithmic axis starting at or below 0 begins at 1 Hz.
    const double logStart = start > 0 ? start : 1.0;

    // Pixels per point on a linear axis, pixels per decade on a logarithmic one: 1 kHz to 1 MHz
    // over 900 pixels gives 300, and 10 kHz lies at 300.
    const double xs = linearFreq ? (n > 1 ? double(width1) / (n - 1) : 1.0)
                                 : width1 / (std::log10(stop) - std::log10(logStart));
    const LevelScale scale(ampt, refLevel, height1);

    m_dataPoints.resize(n);
    if (!linearFreq)
        m_valuePoints.resize(n);
    const double *values = data->constData();
    QPointF *out = m_dataPoints.data();
    const double logOrigin = std::log10(logStart);
    for (int i = 0; i < n; ++i) {
        const double y = scale.row(values[i]);
        if (linearFreq) {
            out[i] = QPointF(i * xs, y);
        } else {
            const double f = n > 1 ? logStart + i * span / (n - 1) : logStart;
            out[i] = QPointF((std::log10(f) - logOrigin) * xs, y);
            m_valuePoints[i].frequency = f;
            m_valuePoints[i].level = values[i];
        }
    }
    m_drawnPoints = m_dataPoints;
    // One point makes no curve; m_screenPoints keep their former content.
    if (n <= 1)
        return false;

    // Where the current sweep stands; a view that shrank to fewer points, or
    // an empty end block, leaves the index outside the data.
    const int written = qBound(0, m_lastWrittenIndex, n - 1);
    if (linearFreq) {
        // Few points on a wide plot are joined by straight segments: a
        // smoothed curve swings past a sharp peak, and the markers, which
        // search and read these points, would find a level no sweep held.
        // Every sweep point stays among the screen points.
        interpolatePoints(m_drawnPoints, m_screenPoints, plotRect.width());
        const int last = m_screenPoints.size() - 1;
        // Scales the data index to the screen points: with 101 values and 601 screen points, value
        // 50 gives 300.
        m_sweepPointIndex = qBound(0, int(double(last) * written / (n - 1)), std::max(last, 0));
    } else {
        // Copied before resampling and looked up by value afterwards, since the resampled points
        // have other indexes. A point that is not found gives -1, which is bounded to 0.
        const QPointF at = m_dataPoints.at(written);
        updateLogColumnMap(logStart, stop, false, plotRect);
        resampleToDisplay(m_screenPoints, m_dataPoints, m_valuePoints, plotRect, 0.0);
        if (written == 0) {
            m_sweepPointIndex = m_screenPoints.isEmpty() ? -1 : 0;
        } else {
            m_sweepPointIndex = int(m_screenPoints.indexOf(at));
            m_sweepPointIndex = qBound(0, m_sweepPointIndex, std::max(0, m_screenPoints.size() - 1));
        }
    }
    m_drawnPoints = m_screenPoints;
    return true;
}

void BaseTrace::setScreenPoints(const QVector<QPointF> &points, const QRect &plotRect)
{
    m_screenPoints = points;
    m_plotRect = plotRect;
    // Marks the points as current, so refreshScreenPoints() does not replace them until the data
    // change.
    m_laidOutGeneration = dataGeneration();
}

bool BaseTrace::refreshScreenPoints(const QRect &plotRect, double refLevel)
{
    if (m_state.type() == StateTraceVariant::Blank)
        return false;
    // Compares the data alone; a different plotRect or refLevel does not cause a layout here,
    // whereas paint() lays out anew each time it draws.
    if (m_laidOutGeneration != dataGeneration()) {
        // A shared copy: the points may be replaced while they are laid out.
        const QVector<double> data = *dataRef();
        if (data.isEmpty())
            return false;
        layOutScreenPoints(&data, plotRect, refLevel);
    }
    return !m_screenPoints.isEmpty();
}

void BaseTrace::paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
                      double refLevel)
{
    if (!painter || !data || data->isEmpty() || m_state.type() == StateTraceVariant::Blank)
        return;
    if (!layOutScreenPoints(data, plotRect, refLevel))
        return;
    const auto [start, stop, span, width1, height1, linearFreq] =
        PlotAxis(m_bundle ? m_bundle->frequency : nullptr, m_start, m_stop, plotRect);

    int first = 0;
    int last = m_screenPoints.size() - 1;
    if (m_paintWindow && Setting::currentMode().mode() == SysModeVariant::Spectrum &&
        !m_drawnPoints.isEmpty()) {
        // The window is cut to the axis, so both ends lie between start and stop.
        const double lo = m_paintLow < start ? start : std::min(stop, m_paintLow);
        const double hi = m_paintHigh > stop ? stop : std::max(start, m_paintHigh);
        double xLo;
        double xHi;
        if (linearFreq) {
            // With start 0, span 1000, a window from 250 and width1 1001, xLo is 250. Zero span
            // puts both ends at 0 instead of dividing by 0.
            xLo = span != 0.0 ? (lo - start) / span * (width1 - 1) : 0.0;
            xHi = span != 0.0 ? (hi - start) / span * (width1 - 1) : 0.0;
        } else {
            const double s = std::log10(std::max(1.0, start));
            const double e = std::log10(stop);
            xLo = (std::log10(std::max(1.0, lo)) - s) / (e - s) * width1;
            xHi = (std::log10(std::max(1.0, hi)) - s) / (e - s) * width1;
        }
        first = std::max(0, indexAtX(xLo, m_drawnPoints, 0));
        // The search starts at `first`, and the check below keeps at least one point for mid().
        last = indexAtX(xHi, m_drawnPoints, first);
        if (last < first)
            last = first;
        m_drawnPoints = m_drawnPoints.mid(first, last - first + 1);
    }
    // Bounded after the layout and on m_drawnPoints alone: m_screenPoints keep their true rows for
    // the markers and the peak search.
    for (QPointF &p : m_drawnPoints)
        p.setY(qBound(0.0, p.y(), double(height1)));

    // The points are relative to the plot's corner. The call replaces the painter's transform,
    // which is not restored on return.
    painter->setWorldTransform(QTransform::fromTranslate(plotRect.left(), plotRect.top()));
    painter->setPen(QPen(paintColor(), 1));
    painter->setBrush(Qt::NoBrush);
    // A measure source draws no curve here but can still get its dot and sweep sign. Otherwise
    // density decides: 1200 points over 1000 pixels are filled column by column, 200 points are
    // joined by a polyline.
    if (!m_measureSource) {
        // A curve with a point in every pixel column or more draws no more
        // than the highest and the lowest of each column: the picture
        // stays, the cost follows the plot's width instead of the point
        // count. A 1,001-point sweep is spread to one point per column
        // before, so it is drawn this way as well.
        if (m_drawnPoints.size() > 1 &&
            m_drawnPoints.size() >= m_drawnPoints.last().x() - m_drawnPoints.first().x()) {
            // What the line covers is one run of pixels per column, filled
            // instead of stroked, and without smoothed edges: a stroked
            // antialiased polyline cost five times as much and blurs only
            // the envelope.
            decimatePointsMinMax(m_drawnPoints, m_paintPoints);
            TraceColumnSpans::build(m_paintPoints, m_paintSpans);
            const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(Qt::NoPen);
            painter->setBrush(paintColor());
            ColumnRunFill::fill(*painter, m_paintSpans, paintColor());
            painter->setBrush(Qt::NoBrush);
            painter->setRenderHint(QPainter::Antialiasing, smooth);
        } else {
            painter->drawPolyline(m_drawnPoints.constData(), m_drawnPoints.size());
        }
    }

    painter->setPen(Qt::red);
    const bool view = m_state.type() == StateTraceVariant::View;
    // first and last count in m_screenPoints, which mid() did not shorten, so the index compares
    // directly; a dot outside the window is not drawn.
    if (!view && !m_screenPoints.isEmpty() && first <= m_sweepPointIndex &&
        m_sweepPointIndex <= last) {
        const QPointF dot = m_screenPoints.at(m_sweepPointIndex);
        painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter->drawEllipse(QRectF(dot.x() - 1, dot.y() - 1, 2, 2));
        painter->setBrush(Qt::NoBrush);
    }
    // curveArea() reserves the sign with the same offsets, so change both together.
    if (!m_sweepEnded && !view)
        m_sweepMark.draw(*painter,
                         QPointF(plotRect.right() - plotRect.left() - 19, plotRect.top() + 20));
}

void BaseTrace::addPaintInputs(PaintKey &key) const
{
    const Frequency *freq = m_bundle ? m_bundle->frequency : nullptr;
    const Ampt *ampt = m_bundle ? m_bundle->ampt : nullptr;
    // Whatever paint() reads from the trace or its settings belongs in the key; an input left out
    // would give two different pictures the same key. The arguments plotRect and refLevel are not
    // added here.
    key.add(dataGeneration()).add(int(m_state.type())).add(paintColor()).add(m_measureSource);
    // The sweep's dot and the running-sweep sign.
    key.add(m_lastWrittenIndex).add(m_sweepEnded);
    key.add(m_paintWindow).add(m_paintLow).add(m_paintHigh).add(int(Setting::currentMode().mode()));
    if (freq) {
        key.add(freq->start().toDouble()).add(freq->stop().toDouble()).add(freq->span().toDouble());
        key.add(freq->scaleType().isLin()).add(freq->isZeroSpan());
    } else {
        // The span is stop - start in this case and needs no entry.
        key.add(m_start).add(m_stop);
    }
    if (ampt)
        key.add(ampt->scaleDiv().toDouble()).add(ampt->scaleType().isLin());
}

void BaseTrace::updatePeakList(double refLevel, const QRect &plotRect, bool wholeSweep)
{
    // Needs m_screenPoints laid out for the same plotRect and refLevel, since pixels are turned
    // back into levels with them.
    PlotParams params = plotAxis(m_bundle);
    const Frequency *freq = m_bundle ? m_bundle->frequency : nullptr;
    // The pixels were painted against this reference level.
    params.ampt.refLevel = refLevel;

    const bool linear = !freq || freq->scaleType().isLin();
    const int s = indexForFrequency(m_start, m_stop, m_rbw, linear, m_screenPoints);
    // Emptied before the early returns, so that no peaks of an earlier call remain.
    m_foundPeaks.clear();
    m_peakPoints.clear();
    if (m_screenPoints.isEmpty())
        return;

    // A copy, because it is cut at both ends while m_screenPoints stay whole. Without wholeSweep
    // and with the sweep at point 300, nothing past point 300 is searched.
    QVector<QPointF> pts = m_screenPoints;
    if (!wholeSweep && m_sweepPointIndex < pts.size() - 1)
        pts.resize(std::max(0, m_sweepPointIndex + 1));
    if (s >= pts.size())
        return;
    // The row before the first searched point, taken from the full list in which s counts; NaN
    // stands for no such point.
    const double before = s > 0 ? m_screenPoints.at(s - 1).y() : std::nan("");
    if (s > 0)
        pts.remove(0, s);

    // The threshold becomes a pixel row; the centre frequency merely fills the argument, as only y
    // is used.
    const double thresholdY = valueToPoint(params.freq.center, m_peakThreshold.toDouble(), params,
                                           plotRect, false)
                                  .y();
    const bool max = m_peakSearchMode.isMax();
    const TracePeakScan scan(
        [&params, &plotRect](const QPointF &p) { return pointToValue(params, p, plotRect).y(); },
        thresholdY, m_excursion.toDouble(), max);
    // The indexes refer to the shortened pts; each hit is converted back into frequency and level.
    for (int index : scan.scan(pts, before)) {
        MarkerPoint peak(m_bundle, pts.at(index));
        peak.calcFrequency(plotRect);
        peak.calcAmplitude(plotRect, refLevel);
        m_foundPeaks.append(peak);
    }
    if (m_foundPeaks.isEmpty())
        return;

    // m_foundPeaks keep the scan's order; m_peakPoints are the list sorted and cut below.
    m_peakPoints = m_foundPeaks;
    // Sorted by level unless the order switch is on; the stable sort leaves equal levels in the
    // scan's order.
    if (!m_peakSortOrder.isOn()) {
        std::stable_sort(m_peakPoints.begin(), m_peakPoints.end(),
                         max ? &MarkerPoint::higherFirst : &MarkerPoint::lowerFirst);
    }
    // Cut after sorting, so the first peaks of the chosen order stay. A negative limit counts as 0
    // and drops them all.
    if (m_peakPoints.size() > m_maxPeaks)
        m_peakPoints.erase(m_peakPoints.begin() + std::max(0, m_maxPeaks), m_peakPoints.end());
}
