/*
 * Finds the signals in the EMI traces, keeps them as a sorted list and measures them one detector
 * at a time. A search takes the peaks of the traces in use, moves each to its fitted emission,
 * drops repeats and sorts the rest; after a scan it first waits for scanPassEnded. A measuring run
 * walks a queue of list positions and, for each, the detectors that are switched on; an arrived
 * level or a time-out leads to the next step, so no call blocks. The queue is good for one list
 * version, and a changed list ends the run. The instrument keeps its own list, so each signal also
 * carries the entry that holds it there.
 */
#include "emi/emisearchconfig.h"

#include "core/values/emidetectvariant.h"
#include "emi/emidata.h"
#include "emi/emifreq.h"
#include "emi/emimeasdetect.h"
#include "emi/emiscanpeak.h"
#include "emi/emisearchstate.h"
#include "emi/emitrace.h"
#include "emi/emitracerecords.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/emitracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Nanoseconds: the dwell time of a detector is kept from 1 ms to 1 s.
constexpr double minDwellNs = 1e6;
constexpr double maxDwellNs = 1e9;
const TimeVariant defaultDwellTime(5.0, TimeVariant::Ms);
// Peaks of one trace closer than this are one signal.
constexpr double samePeakHz = 1e-6;
// A marker this close to a listed signal, or closer, adds nothing.
constexpr double sameSignalHz = 1.0;
constexpr int dwellTextDecimals = 6;
// How many scan points from a signal's frequency its peak's top may lie:
// a trace of another detector may peak a point or two beside the receiver's
// listed point; a pixel of the plot spans up to some tens of points.
constexpr int listedPointClimb = 2;
constexpr int plotPeakClimb = 64;

// A blank trace has nothing to search and a viewed one is left out too; a trace in another state
// counts.
bool inUse(const EMITrace *trace)
{
    const int state = trace->state().type();
    return state != StateTraceVariant::Blank && state != StateTraceVariant::View;
}

// The EMI detector of the trace's detector; any but QPeak and Average gives
// Peak.
EmiDetector emiDetectorOf(const EMITrace *trace)
{
    return EMIDetectVariant::emiDetectorOf(trace->detector());
}

} // namespace

EMISearchConfig::EMISearchConfig(int *measureState, EMIData *data, EMITraceData *traces,
                                 QObject *parent)
    : SpectrumBase(parent), m_measureState(measureState), m_modeData(data), m_traceData(traces)
{
    // The records are made here once and live as long as this object. m_currentDetectRecord points
    // at one of them, so count() must be at least 1.
    const int count = EmiTraceRecords::count();
    for (int i = 0; i < count; ++i)
        m_measDetects.append(new EMIMeasDetect(i, EmiTraceRecords::color(i)));
    m_currentDetectRecord = m_measDetects.first();
    // Both waits have two ways out, and each must be connected: a step whose end reaches no slot
    // would leave the search or the measuring run hanging.
    connect(&m_scanWait, &StepWait::done, this, &EMISearchConfig::onScanWaitDone);
    connect(&m_scanWait, &StepWait::timedOut, this, &EMISearchConfig::onScanWaitTimedOut);
    connect(&m_levelWait, &StepWait::done, this, &EMISearchConfig::onLevelDone);
    connect(&m_levelWait, &StepWait::timedOut, this, &EMISearchConfig::onLevelTimedOut);
}

EMISearchConfig::~EMISearchConfig()
{
    qDeleteAll(m_measDetects);
}

// An index outside the detectors reads as switched off.
SwitchVariant EMISearchConfig::measDetectSwitch(int i) const
{
    return isDetect(i) ? m_measDetects.at(i)->on : SwitchVariant(0);
}

TimeVariant EMISearchConfig::measDetectDwellTime(int i) const
{
    return isDetect(i) ? m_measDetects.at(i)->dwellTime : TimeVariant(0.0, TimeVariant::Ns);
}

// Copies, so a caller cannot alter the detectors through them. The index is set after the append,
// which makes each copy carry the index of its record.
QVector<EMIMeasDetect> EMISearchConfig::measDetects() const
{
    QVector<EMIMeasDetect> copies;
    for (const EMIMeasDetect *record : m_measDetects) {
        copies.append(*record);
        copies.last().index = record->index;
    }
    return copies;
}

void EMISearchConfig::setWaitBounds(int searchMs, int levelMs)
{
    // Both bounds are margins in milliseconds, added to the time the scan or the dwell itself
    // takes. A negative one counts as 0.
    m_searchBoundMs = std::max(0, searchMs);
    m_levelBoundMs = std::max(0, levelMs);
}

// --- detectors ---------------------------------------------------------------

void EMISearchConfig::selectDetector(int i)
{
    // An index outside the list selects detector 0, so a stored selection that does not fit still
    // leaves a valid one.
    if (!isDetect(i))
        i = 0;
    // Index and record must change together: the step and wheel slots read the record, while the
    // setters and commands go by the index.
    m_currentDetect = i;
    m_currentDetectRecord = m_measDetects.at(i);
    emit showSignal();
}

void EMISearchConfig::setDetectOn(int i, const SwitchVariant &on)
{
    if (!isDetect(i))
        return;
    // The add or remove signal goes out before the record changes, so a directly connected slot
    // still reads the old switch. It goes out even when the switch already stands that way.
    EMIMeasDetect *record = m_measDetects.at(i);
    if (on.isOn())
        emit addMeasDetect(record->type);
    else
        emit removeMeasDetect(record->type);
    record->on.setOn(on.isOn());
    emit updateTable(false);
    emit showSignal();
}

// The value is a number of nanoseconds, from a TimeVariant or a plain double. An invalid,
// non-numeric or infinite one changes nothing; others are limited: 200000 (0.2 ms) is stored as
// 1000000 (1 ms).
void EMISearchConfig::setDetectDwellTime(int i, const QVariant &value)
{
    bool ok = false;
    const double ns = value.toDouble(&ok);
    if (!isDetect(i) || !value.isValid() || !ok || !std::isfinite(ns))
        return;
    m_measDetects.at(i)->dwellTime =
        TimeVariant(std::clamp(ns, minDwellNs, maxDwellNs), TimeVariant::Ns);
    emit showSignal();
}

void EMISearchConfig::sendDetectSwitch()
{
    const bool on = measDetectSwitch(m_currentDetect).isOn();
    emit send(Content{0, 0,
                      scpiEmiMeasureDetectorOnCmd(on ? QStringLiteral("ON") : QStringLiteral("OFF"),
                                                  m_currentDetect)});
}

void EMISearchConfig::sendDetectDwellTime()
{
    // The text is made from the stored value, not from the entry: after an entry of 3 s the
    // command carries 1 s.
    const QString text = measDetectDwellTime(m_currentDetect).toString(dwellTextDecimals);
    emit send(Content{0, 0, scpiEmiMeasureDetectorDwellCmd(text, m_currentDetect)});
}

void EMISearchConfig::detectSelSlot(int index)
{
    selectDetector(index);
}

void EMISearchConfig::measDetectSwitchSlot(bool on)
{
    setDetectOn(m_currentDetect, SwitchVariant(on ? 1 : 0));
    sendDetectSwitch();
}

void EMISearchConfig::measDetectDwellTimeStep(bool up)
{
    // Steps a copy, so the new time reaches the record through setDetectDwellTime and its limits.
    TimeVariant time = m_currentDetectRecord->dwellTime;
    stepVariant125(time, up);
    setDetectDwellTime(m_currentDetect, time);
    sendDetectDwellTime();
}

void EMISearchConfig::measDetectDwellTimeWheel(int count)
{
    const TimeVariant &time = m_currentDetectRecord->dwellTime;
    // The step follows the unit the time is shown in, so one notch is a visible change at any
    // size. A negative count shortens the dwell.
    const double step = EmiTraceRecords::tenthOfShownUnit(time);
    setDetectDwellTime(m_currentDetect, time.toDouble() + count * step);
    sendDetectDwellTime();
}

void EMISearchConfig::measDetectDwellTimeInput(QString value, signed char unit)
{
    TimeVariant time;
    // Text that does not parse keeps the dwell; showSignal then puts the present value back on
    // display. The command is sent in both cases.
    if (time.fromString(value, unit))
        setDetectDwellTime(m_currentDetect, time);
    else
        emit showSignal();
    sendDetectDwellTime();
}

void EMISearchConfig::measDetectDwellTimeInput(QString value)
{
    measDetectDwellTimeInput(value, -1);
}

void EMISearchConfig::sweepPauseSlot(bool on)
{
    // A pause gives up a pending search and a measuring run. Switching the pause off resumes
    // neither; they have to be started again.
    if (on)
        cancelSteps();
}

// --- measured signals and sorting --------------------------------------------

void EMISearchConfig::setMeasSignal(int value)
{
    // The limit comes before the conversion: -1 as unsigned would be a huge number.
    m_measSignal = EMIMeasSignalVariant(unsigned(std::max(0, value)));
    emit showSignal();
}

void EMISearchConfig::signalSelSlot(int value)
{
    if (value < 0 || value > 2)
        return;
    setMeasSignal(value);
    emit send(Content{0, 0, scpiEmiMeasureSignalCmd(value)});
}

void EMISearchConfig::sortSignals(int key)
{
    if (key < 0 || key >= EMIPeakSignal::sortKeyCount)
        return;
    const EMIPeakSignal::Compare compare =
        m_sortOrder.isOn() ? EMIPeakSignal::greaterFunction(key) : EMIPeakSignal::lessFunction(key);
    // Where the sorted part stops. For a delta key and signals with limit, without, with, the
    // partition gives with, with, without, and just the first two are sorted.
    auto end = m_signals.end();
    // The deltas order only signals with a limit; the others go behind them
    // in their present order, so the sort sees a consistent order.
    if (key >= 4 && key <= 6)
        end = std::stable_partition(m_signals.begin(), m_signals.end(),
                                    [](const EMIPeakSignal &s) { return s.hasLimit; });
    std::sort(m_signals.begin(), end, compare);
    // The instrument orders its own list anew, repeats included: which entry
    // holds a signal is known again only from its list read back.
    for (EMIPeakSignal &signal : m_signals)
        signal.deviceEntry = -1;
    // Signals have moved, so positions held elsewhere, such as a measuring queue, no longer name
    // the same signals.
    listChanged();
    emit updateTable(true);
}

void EMISearchConfig::setSortType(int key)
{
    // The present key again is no change and does not sort anew. The new key is stored even with
    // an empty list, for the next search to sort by.
    if (m_sortType.type() == key)
        return;
    m_sortType = EMISignalSortVariant(unsigned(std::max(0, key)));
    if (!m_signals.isEmpty())
        sortSignals(key);
    emit showSignal();
}

void EMISearchConfig::setSortOrder(const SwitchVariant &order)
{
    if (m_sortOrder.isOn() == order.isOn())
        return;
    // Stored before the sort, because sortSignals reads the order from the member.
    m_sortOrder.setOn(order.isOn());
    if (!m_signals.isEmpty())
        sortSignals(m_sortType.type());
    emit showSignal();
}

void EMISearchConfig::sendSortType()
{
    emit send(Content{0, 0, scpiEmiSignalListSortCmd(m_sortType)});
}

void EMISearchConfig::sendSortOrder()
{
    emit send(Content{0, 0, scpiEmiSignalListSequenceCmd(m_sortOrder)});
}

void EMISearchConfig::sortSignalListSlot(int index)
{
    // An index outside the sort keys keeps the present key, which is then sent again.
    if (index >= 0 && index < EMIPeakSignal::sortKeyCount)
        setSortType(index);
    sendSortType();
}

void EMISearchConfig::sortModeSlot(int index)
{
    setSortOrder(SwitchVariant(index != 0 ? 1 : 0));
    sendSortOrder();
}

// Steps through three neighbouring sort keys, one per press. With firstKey 4 and cycle 0, a press
// while another group sorts selects key 4; the next presses give 5, 6 and 4 again. The cycle is
// kept by the caller, so coming back to a group first shows the key it was left at.
void EMISearchConfig::pressCycle(int &cycle, int firstKey)
{
    const int key = m_sortType.type();
    if (key >= firstKey && key < firstKey + 3)
        cycle = (cycle + 1) % 3;
    setSortType(cycle + firstKey);
}

void EMISearchConfig::detectResultPressSlot()
{
    pressCycle(m_detectPressCycle, 1);
}

void EMISearchConfig::diffResultPressSlot()
{
    pressCycle(m_diffPressCycle, 4);
}

// --- selection, marks, deletion ----------------------------------------------

int EMISearchConfig::deviceEntryOf(int i) const
{
    // Without such a signal the index itself serves as the entry, at least 0.
    if (!isSignal(i))
        return std::max(0, i);
    // An unknown entry (-1) falls back to the position, which holds as long as both lists have the
    // same order and no repeats.
    const int entry = m_signals.at(i).deviceEntry;
    return entry >= 0 ? entry : i;
}

void EMISearchConfig::selectSignal(int i)
{
    // The meter frequency stays: it is the instrument's, and only the user's
    // choice of a signal (selectSignalSlot) moves it on both sides. A search,
    // a sort, a deletion or a measurement run selecting a signal must not
    // leave the meters labelled with a frequency the instrument never got.
    m_selectedSignal = m_signals.isEmpty() ? 0 : std::clamp(i, 0, int(m_signals.size()) - 1);
    // With an empty list the selection is 0 and updateRow(0) is still emitted, so a connected slot
    // must cope with a row that has no signal.
    emit updateRow(m_selectedSignal);
    emit showSignal();
}

void EMISearchConfig::selectSignalSlot(int index)
{
    selectSignal(index);
    if (m_signals.isEmpty() || !m_modeData || !m_modeData->emiFreq)
        return;
    // Reads m_selectedSignal, not index: selectSignal has limited it to the list, while index may
    // lie outside.
    const FreqVariant frequency(m_signals.at(m_selectedSignal).frequency(), FreqVariant::Hz);
    m_modeData->emiFreq->meterInputSlot(frequency.toString(true), 0);
}

void EMISearchConfig::markSignal(int i, bool mark)
{
    if (!isSignal(i) || measuring() || m_signals.at(i).marked == mark)
        return;
    m_signals[i].marked = mark;
    emit updateRow(i);
}

void EMISearchConfig::markerSignalSlot()
{
    const int selected = m_selectedSignal;
    markSignal(selected, true);
    emit send(Content{0, 0, scpiEmiSignalMarkAddCmd(deviceEntryOf(selected))});
}

void EMISearchConfig::removeMarkerSignalSlot()
{
    const int selected = m_selectedSignal;
    markSignal(selected, false);
    emit send(Content{0, 0, scpiEmiSignalMarkClearCmd(deviceEntryOf(selected))});
}

void EMISearchConfig::markerAllSignal()
{
    // Tested before the loop so that the command is held back as well: marking here alone or there
    // alone would part the two lists.
    if (measuring())
        return;
    for (int i = 0; i < m_signals.size(); ++i)
        markSignal(i, true);
    emit send(Content{0, 0, scpiEmiSignalListMarkAllCmd()});
}

void EMISearchConfig::markerCleanAllSignal()
{
    if (measuring())
        return;
    for (EMIPeakSignal &signal : m_signals) {
        if (signal.marked) {
            signal.marked = false;
            emit updateRow(signal.row);
        }
    }
    emit send(Content{0, 0, scpiEmiSignalListUnmarkAllCmd()});
}

void EMISearchConfig::deleteSignal(int i)
{
    if (!isSignal(i) || measuring())
        return;
    // The instrument's entries behind the one deleted move up by one.
    const int entry = deviceEntryOf(i);
    // Deleting entry 1 of 0, 1, 2, 3 leaves 0, 1, 2. An unknown entry stays -1, since entry is
    // never negative.
    for (EMIPeakSignal &signal : m_signals) {
        if (signal.deviceEntry > entry)
            --signal.deviceEntry;
    }
    m_signals.removeAt(i);
    listChanged();
    // When the selected signal goes, the one behind it takes its position. Behind the last there
    // is none: with 5 signals and 4 selected, 4 remain and selectSignal limits 4 to 3.
    selectSignal(std::max(0, std::min(m_selectedSignal, int(m_signals.size()))));
    emit deleteRow(i);
}

void EMISearchConfig::deleteSignalPressSlot()
{
    const int selected = m_selectedSignal;
    // Read before the deletion, which removes the signal and renumbers the entries behind it.
    const int entry = deviceEntryOf(selected);
    deleteSignal(selected);
    emit send(Content{0, 0, scpiEmiSignalDeleteCmd(entry)});
}

void EMISearchConfig::deleteAllMarkerSignalSLot()
{
    if (measuring())
        return;
    for (int i = int(m_signals.size()) - 1; i >= 0; --i) {
        if (i >= m_signals.size() || !m_signals.at(i).marked)
            continue;
        m_signals[i].marked = false;
        const double frequency = m_signals.at(i).frequency();
        const auto first =
            std::find_if(m_signals.cbegin(), m_signals.cend(), [frequency](const EMIPeakSignal &s) {
                return std::fabs(s.frequency() - frequency) < samePeakHz;
            });
        deleteSignal(int(first - m_signals.cbegin()));
    }
    // One command covers the marked signals together; deleteSignal sends nothing itself.
    emit send(Content{0, 0, scpiEmiSignalListDeleteMarkedCmd()});
}

// With isSend the instrument empties its list too. A search and the preset pass false and clear
// just the list kept here.
void EMISearchConfig::deleteAllSignal(bool isSend)
{
    if (measuring())
        return;
    m_signals.clear();
    listChanged();
    selectSignal(0);
    emit clearTable();
    if (isSend)
        emit send(Content{0, 0, scpiEmiSignalListDeleteAllCmd()});
}

void EMISearchConfig::deleteAllSignal()
{
    deleteAllSignal(false);
}

// --- search ------------------------------------------------------------------

QVector<EMITrace *> EMISearchConfig::emiTraces() const
{
    QVector<EMITrace *> list;
    if (!m_traceData)
        return list;
    // The order of this list gives the trace numbers: position 0 is trace 1. Traces of another
    // type are passed over and take no number.
    for (BaseTrace *trace : m_traceData->traces()) {
        if (auto *emi = qobject_cast<EMITrace *>(trace))
            list.append(emi);
    }
    return list;
}

qint64 EMISearchConfig::scanLengthMs() const
{
    const EMIFreq *bandsOwner = m_modeData ? m_modeData->emiFreq : nullptr;
    if (!bandsOwner)
        return 0;
    double ns = 0.0;
    // Points times dwell in nanoseconds, summed over the bands and rounded up to milliseconds:
    // 1000 points at 5 ms give 5000 ms, for which searchAfterScan waits 7500 ms plus its margin.
    // Without bands the length is 0 and the margin alone remains.
    for (const EMITestSEGParam &band : bandsOwner->bands())
        ns += std::max(0, band.pointCount) * std::max(0.0, band.dwellTime.toDouble());
    return qint64(std::ceil(ns / 1e6));
}

EMITrace *EMISearchConfig::prepareSearch()
{
    deleteAllSignal(false);
    EMITrace *reference = nullptr;
    // The loop does not stop at the first trace in use, because each trace needs its band segments
    // refreshed before collectPeaks reads it. The callers use the result just to see whether there
    // is a trace to search.
    for (EMITrace *trace : emiTraces()) {
        trace->refreshBandSegments();
        if (!reference && inUse(trace))
            reference = trace;
    }
    if (!reference)
        SettingNotice::show(tr("迹线搜索失败"));
    return reference;
}

void EMISearchConfig::traceSearch(const QVector<LimitMarker *> &lines)
{
    // A search still waiting for its scan is dropped; otherwise its end would add to the list made
    // here.
    m_scanWait.cancel();
    if (prepareSearch())
        collectPeaks(emiTraces(), lines);
}

void EMISearchConfig::searchAfterScan(const QVector<LimitMarker *> &lines)
{
    m_scanWait.cancel();
    if (!prepareSearch()) {
        // Ends at once, before the caller gets control back. False is kept for a scan that did not
        // complete; a missing trace is told by the notice.
        emit searchEnded(true);
        return;
    }
    // The lines are used when the scan has ended, so the markers behind these pointers must live
    // until then.
    m_searchLines = lines;
    // A scan takes its points times their dwell: a fixed bound would give up
    // on a long scan (the example project at 5 ms a point takes a minute)
    // while it still runs. Half as long again for the link's turns between
    // the bands, and the margin.
    m_scanWait.start(scanLengthMs() * 3 / 2 + m_searchBoundMs);
}

void EMISearchConfig::scanPassEnded()
{
    m_scanWait.arrive();
}

void EMISearchConfig::onScanWaitDone()
{
    // The traces may have changed while the scan ran.
    collectPeaks(emiTraces(), m_searchLines);
    emit searchEnded(true);
}

void EMISearchConfig::onScanWaitTimedOut()
{
    qWarning() << "EMISearchConfig: the scan did not complete within" << m_scanWait.boundMs()
               << "ms; no signals searched";
    SettingNotice::show(tr("迹线搜索失败"));
    emit searchEnded(false);
}

void EMISearchConfig::collectPeaks(const QVector<EMITrace *> &traces,
                                   const QVector<LimitMarker *> &lines)
{
    const double refLevel =
        m_modeData && m_modeData->ampt ? m_modeData->ampt->refLevel().toDouble() : 0.0;
    // Counts by index because t + 1 becomes the trace number; traces not in use are skipped but
    // keep their number.
    for (int t = 0; t < traces.size(); ++t) {
        EMITrace *trace = traces.at(t);
        if (!inUse(trace))
            continue;
        // Peaks are sought on the plot as last painted, so their frequencies are as coarse as its
        // pixels. A trace without a valid painted area is searched over the default one.
        const QRect painted = trace->lastPaintRect();
        if (!trace->searchPeaks(painted.isValid() ? painted : defaultSearchRect(), refLevel))
            continue;
        const QList<MarkerPoint> peaks = trace->peakPointsRef();
        // Repeats are caught twice: here among the plot's peaks, and again after the fit, since
        // two separate peaks can climb to the same emission.
        QVector<double> taken;
        for (const MarkerPoint &peak : peaks) {
            const double frequency = peak.frequency();
            const bool known = std::any_of(taken.cbegin(), taken.cend(), [frequency](double f) {
                return std::fabs(f - frequency) < samePeakHz;
            });
            if (known)
                continue;
            taken.append(frequency);
            EMIPeakSignal signal(peak);
            signal.traceNumber = t + 1;
            signal.detector = emiDetectorOf(trace);
            // A failed fit is no reason to drop the peak: it stays with the frequency and level
            // read from the plot.
            placeAtEmission(signal, *trace, false);
            // Two segments that meet both measure their boundary: an
            // emission there is a peak of each, and one signal.
            const double fitted = signal.frequency();
            const bool listed = std::any_of(
                m_signals.cbegin(), m_signals.cend(), [fitted, t](const EMIPeakSignal &s) {
                    // Compared within one trace only: the same emission on two traces is listed
                    // once for each.
                    return s.traceNumber == t + 1 &&
                           std::fabs(s.frequency() - fitted) <= sameSignalHz;
                });
            if (listed)
                continue;
            // Comes after the fit, so the limit is set on the signal at its final frequency.
            signal.setLimit(lines);
            m_signals.append(signal);
            listChanged();
        }
    }
    if (m_signals.isEmpty())
        return;
    sortSignals(m_sortType.type());
    // Selected after the sort, so the selection is the first signal in the order shown.
    selectSignal(0);
}

void EMISearchConfig::addSignal(const EMIPeakSignal &signal)
{
    // Unlike the search, this compares with the signals of every trace: one already listed within
    // 1 Hz, on whichever trace, keeps the new one out.
    const double frequency = signal.frequency();
    const bool near =
        std::any_of(m_signals.cbegin(), m_signals.cend(), [frequency](const EMIPeakSignal &s) {
            return std::fabs(s.frequency() - frequency) <= sameSignalHz;
        });
    if (near)
        return;
    m_signals.append(signal);
    listChanged();
    sortSignals(m_sortType.type());
}

// Matches the list with the instrument's by position: signal i takes over the i-th entry left once
// repeats are dropped. Both lists must therefore be sorted alike when this is called.
void EMISearchConfig::applyDeviceSignals(int count, const QVector<double> &listedFrequencies,
                                         const QVector<int> &listedTraces)
{
    if (count <= 0 || m_signals.isEmpty())
        return;
    // A receiver whose segments meet measures their boundary in both and may
    // list an emission there once for each: one signal of one trace.
    QVector<double> frequencies;
    QVector<int> traceIndexes;
    QVector<int> entries;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // An entry can be told as a repeat only with both its frequency and its trace; one that
        // lacks either counts as a signal of its own.
        const bool known = i < listedFrequencies.size() && i < listedTraces.size();
        bool repeated = false;
        for (int j = 0; known && j < n && j < frequencies.size() && j < traceIndexes.size(); ++j)
            repeated =
                repeated || (traceIndexes.at(j) == listedTraces.at(i) &&
                             std::fabs(frequencies.at(j) - listedFrequencies.at(i)) < samePeakHz);
        if (repeated)
            continue;
        if (i < listedFrequencies.size())
            frequencies.append(listedFrequencies.at(i));
        if (i < listedTraces.size())
            traceIndexes.append(listedTraces.at(i));
        // Four entries at 30, 50, 50 and 80 MHz on one trace leave 0, 1 and 3, so the third signal
        // is held by entry 3 and commands for it must use that number.
        entries.append(i);
        ++n;
    }
    // Entries beyond the list are ignored; signals beyond the entries are removed below.
    const int common = std::min(n, int(m_signals.size()));
    for (int i = 0; i < common; ++i) {
        EMIPeakSignal &signal = m_signals[i];
        signal.deviceEntry = entries.at(i);
        // Kept to tell afterwards whether the instrument moved the signal.
        const double before = signal.frequency();
        if (i < frequencies.size())
            signal.setFrequency(frequencies.at(i));
        // Trace numbers start at 1; one outside the traces finds no trace, and the signal then
        // keeps its detector and level.
        if (i < traceIndexes.size())
            signal.traceNumber = traceIndexes.at(i);
        // The signal is judged by the detector of the trace it now lies on.
        const EMITrace *trace = emiTraces().value(signal.traceNumber - 1, nullptr);
        if (trace)
            signal.detector = emiDetectorOf(trace);
        // The instrument measures the signal where it lists it, a point of
        // its scan: the trace around that point tells the emission.
        if (trace && placeAtEmission(signal, *trace, true))
            continue;
        // A signal the instrument moved is another one: the level of the
        // peak found here no longer belongs to it, its trace tells its own.
        double dbm = 0.0;
        // Reached when the fit failed. A shift of up to 1 Hz is the same signal and keeps its
        // level.
        if (trace && std::fabs(signal.frequency() - before) > sameSignalHz &&
            traceLevelAt(*trace, signal.frequency(), dbm))
            signal.setAmplitude(AmptVariant(dbm, AmptVariant::Dbm));
    }
    if (n < m_signals.size()) {
        m_signals.erase(m_signals.begin() + n, m_signals.end());
        listChanged();
        // n is at least 1 here: count is positive and the first entry cannot be a repeat.
        selectSignal(std::clamp(m_selectedSignal, 0, n - 1));
    }
    emit updateTable(true);
}

bool EMISearchConfig::traceLevelAt(const EMITrace &trace, double frequency, double &dbm) const
{
    const EMIFreq *bandsOwner = m_modeData ? m_modeData->emiFreq : nullptr;
    if (!bandsOwner)
        return false;
    // One array holds the points of the bands in turn. With bands of 100 and 200 points, point 5
    // of the second is element 105.
    const QVector<double> data = trace.allBandData();
    int offset = 0;
    for (const EMITestSEGParam &band : bandsOwner->bands()) {
        const double start = band.start.toDouble();
        const double stop = band.stop.toDouble();
        // Both ends belong to the band, so a frequency shared by two bands is read from the first
        // of them.
        if (band.pointCount > 0 && frequency >= start && frequency <= stop) {
            const int at = band.nearestPoint(frequency);
            // A point beyond the data or at -180 dBm has no measured level; dbm is left as it was.
            if (offset + at >= data.size() || data.at(offset + at) <= -180.0)
                return false;
            dbm = data.at(offset + at);
            return true;
        }
        offset += band.pointCount;
    }
    return false;
}

bool EMISearchConfig::placeAtEmission(EMIPeakSignal &signal, const EMITrace &trace,
                                      bool atListedPoint) const
{
    // Cleared first, so that a failed fit does not leave the loss of an earlier place on the
    // signal.
    signal.setPointLoss(0.0);
    const EMIFreq *bandsOwner = m_modeData ? m_modeData->emiFreq : nullptr;
    // A peak of the plot lies somewhere in the points of its pixel column;
    // the receiver's listed point lies on the peak or beside it.
    const int maxClimb = atListedPoint ? listedPointClimb : plotPeakClimb;
    EMIScanPeak peak;
    if (!bandsOwner ||
        !peak.fit(bandsOwner->bands(), trace.allBandData(), signal.frequency(), maxClimb))
        return false;
    signal.setFrequency(peak.frequency());
    signal.setAmplitude(AmptVariant(peak.level(), AmptVariant::Dbm));
    // The loss is taken at the point where the detectors will measure. For an emission of -40 dBm,
    // a listed point reading -42 and a top point reading -41, it is 2 dB for a listed signal and 1
    // dB for a peak of the plot.
    signal.setPointLoss(atListedPoint ? peak.lossAtNear() : peak.lossAtTop());
    return true;
}

// --- final measurement -------------------------------------------------------

void EMISearchConfig::storeArrivedLevel(int detector, double level)
{
    // Only the level of the detector being measured, once it is measured:
    // a level of the signal before, or of another detector, is stale.
    if (!m_levelWait.isWaiting() || detector != m_measuredRecord.type)
        return;
    // This ends the run itself when the list has changed, so returning is enough.
    if (!measuredSignalStands())
        return;
    EMIPeakSignal &signal = m_signals[m_measureQueue.at(m_queuePosition)];
    // One reading need not complete the level: the wait goes on until levelDone says so.
    signal.takeReading(level);
    if (signal.levelDone())
        m_levelWait.arrive();
}

// Choice 0 measures the selected signal, 1 the whole list and 2 the marked ones; another choice,
// or nothing to measure, gives an empty queue. The run then ends at once, and measuringEnded is
// emitted before this returns.
void EMISearchConfig::startMeasuring(int choice, const QVector<LimitMarker *> &lines)
{
    // An earlier run is dropped without a measuringEnded of its own.
    cancelSteps();
    m_measureQueue.clear();
    if (choice == 0 && !m_signals.isEmpty()) {
        m_measureQueue.append(std::clamp(m_selectedSignal, 0, int(m_signals.size()) - 1));
    } else if (choice == 1 || choice == 2) {
        for (int j = 0; j < m_signals.size(); ++j) {
            if (choice == 1 || m_signals.at(j).marked)
                m_measureQueue.append(j);
        }
    }
    m_measureLines = lines;
    m_measureVersion = m_listVersion;
    // One before the start, since measureNextSignal advances first. m_measuring must be set before
    // that call, or an empty queue would end without its signal.
    m_queuePosition = -1;
    m_measuring = true;
    measureNextSignal();
}

bool EMISearchConfig::measuredSignalStands()
{
    // The queue holds positions, which after a change may name another signal or none. The version
    // catches the first case, isSignal the second.
    const int position = m_measureQueue.value(m_queuePosition, -1);
    if (m_listVersion == m_measureVersion && isSignal(position))
        return true;
    qDebug() << "freqDetectAmpt"
             << "the signal list changed while measuring"
             << "signal delete";
    endMeasuring();
    return false;
}

void EMISearchConfig::measureNextSignal()
{
    ++m_queuePosition;
    if (m_queuePosition >= m_measureQueue.size()) {
        endMeasuring();
        return;
    }
    if (!measuredSignalStands())
        return;
    const int position = m_measureQueue.at(m_queuePosition);
    selectSignal(position);
    // Set anew from the lines handed to this run, which may differ from those of the search.
    m_signals[position].setLimit(m_measureLines);
    m_detectorPosition = -1;
    measureNextDetector();
}

void EMISearchConfig::measureNextDetector()
{
    if (!measuredSignalStands())
        return;
    EMIPeakSignal &signal = m_signals[m_measureQueue.at(m_queuePosition)];
    // Advances before it looks, so each call goes on behind the detector just measured. Detectors
    // that are off are marked unmeasured and passed over without a wait.
    for (++m_detectorPosition; m_detectorPosition < m_measDetects.size(); ++m_detectorPosition) {
        // A copy, so changing the detector's settings meanwhile does not touch the measurement
        // under way. Its type is also what storeArrivedLevel compares with.
        m_measuredRecord = *m_measDetects.at(m_detectorPosition);
        const bool on = m_measuredRecord.on.isOn();
        // Set before a level exists; a time-out or a cancel must take it back.
        signal.measured[m_measuredRecord.type] = on;
        if (!on)
            continue;
        signal.startMeasure(m_measuredRecord);
        // The detector dwells on the signal before its level can come.
        m_levelWait.start(m_levelBoundMs + qint64(m_measuredRecord.dwellTime.toDouble() / 1e6));
        // The run rests here until the wait ends; onLevelDone or onLevelTimedOut then calls this
        // method again.
        return;
    }
    measureNextSignal();
}

void EMISearchConfig::onLevelDone()
{
    emit updateRow(m_selectedSignal);
    measureNextDetector();
}

void EMISearchConfig::onLevelTimedOut()
{
    if (!measuredSignalStands())
        return;
    // No level: the detector stays unmeasured ("---").
    m_signals[m_measureQueue.at(m_queuePosition)].measured[m_measuredRecord.type] = false;
    emit updateRow(m_selectedSignal);
    measureNextDetector();
}

void EMISearchConfig::endMeasuring()
{
    // The wait is cancelled even when no run is on, but measuringEnded is emitted once per run.
    // m_measuring falls before the signal, so a connected slot may start the next run.
    m_levelWait.cancel();
    if (!m_measuring)
        return;
    m_measuring = false;
    emit measuringEnded();
}

// Stops without telling: neither searchEnded nor measuringEnded is emitted, so a caller that waits
// for them has to finish its own state.
void EMISearchConfig::cancelSteps()
{
    m_scanWait.cancel();
    // The detector waited for is already flagged as measured but has no level. The flag is taken
    // back only if the list is unchanged, as the position might otherwise name another signal.
    if (m_levelWait.isWaiting() && m_listVersion == m_measureVersion &&
        isSignal(m_measureQueue.value(m_queuePosition, -1))) {
        m_signals[m_measureQueue.at(m_queuePosition)].measured[m_measuredRecord.type] = false;
        emit updateRow(m_selectedSignal);
    }
    m_levelWait.cancel();
    m_measuring = false;
}

// --- preset and state --------------------------------------------------------

void EMISearchConfig::preset()
{
    // Must come first: unmarking and deleting do nothing while a run is on.
    cancelSteps();
    setMeasSignal(0);
    for (int i = 0; i < m_measDetects.size(); ++i) {
        m_measDetects.at(i)->preset();
        setDetectOn(i, SwitchVariant(1));
        setDetectDwellTime(i, defaultDwellTime);
    }
    m_currentDetect = 0;
    m_currentDetectRecord = m_measDetects.first();
    markerCleanAllSignal();
    deleteAllSignal(false);
    // The list is empty by now, so key and order are just stored.
    setSortType(0);
    setSortOrder(SwitchVariant(1));
}

void EMISearchConfig::saveState(EMISearchState &out) const
{
    // Starts from a fresh image, so detector places beyond those present hold its defaults rather
    // than old contents.
    out = EMISearchState();
    out.currentDetect = m_currentDetect;
    out.selectedSignal = m_selectedSignal;
    out.measSignal = m_measSignal.type();
    out.sortType = m_sortType.type();
    out.sortOrder = m_sortOrder.isOn() ? 1 : 0;
    const int count = std::min(int(m_measDetects.size()), EMISearchState::detectorCapacity);
    for (int i = 0; i < count; ++i) {
        out.detectors[i].on = m_measDetects.at(i)->on.isOn() ? 1 : 0;
        // Stored in nanoseconds, the unit restoreState reads it back in.
        out.detectors[i].dwellTime = m_measDetects.at(i)->dwellTime.toDouble();
    }
}

// Goes through the same slots as the user's entries, so values are checked and limited alike and
// the instrument gets the commands. The signals themselves are not in the image; the stored
// selection is limited to the present list.
void EMISearchConfig::restoreState(const EMISearchState &state)
{
    selectDetector(state.currentDetect);
    selectSignal(state.selectedSignal);
    signalSelSlot(state.measSignal);
    sortSignalListSlot(state.sortType);
    sortModeSlot(state.sortOrder);
    const int count = std::min(int(m_measDetects.size()), EMISearchState::detectorCapacity);
    for (int i = 0; i < count; ++i) {
        // The switch and dwell slots act on the current detector, so each is selected in turn; the
        // stored selection is put back after the loop.
        selectDetector(i);
        measDetectSwitchSlot(state.detectors[i].on != 0);
        const TimeVariant time(state.detectors[i].dwellTime, TimeVariant::Ns);
        measDetectDwellTimeInput(time.toString(dwellTextDecimals), -1);
    }
    selectDetector(state.currentDetect);
}
