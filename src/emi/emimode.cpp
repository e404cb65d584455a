/*
 * Ties the EMI receiver's settings, traces, markers and measurement together. The constructor
 * builds and connects them; after that a change arrives as a signal, and the handlers stop or
 * restart the measurement, rebuild the bands or clear the meters. Instrument replies enter through
 * applyDeviceValue and commands leave through send. The realtime side reads the accessors and
 * hands meter readings back, while realTimeStateChanged tells it that what it should poll has
 * changed. saveState and restoreState move the same settings to and from fixed offsets of a preset
 * block.
 */
#include "emi/emimode.h"

#include "emi/measurereport.h"

#include "analysis/limit/limitmarker.h"
#include "analysis/limit/limitmarkerbase.h"
#include "analysis/marker/marker.h"
#include "analysis/marker/markerreplies.h"
#include "analysis/marker/markerstate.h"
#include "analysis/mode/analysepresetreader.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/plot/amptparams.h"
#include "core/util/texthelpers.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/switchvariants.h"
#include "core/values/sysmodevariant.h"
#include "core/values/timevariant.h"
#include "emi/emibw.h"
#include "emi/emidata.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/antennaeinfo.h"
#include "emi/emimeasure.h"
#include "emi/emimetermeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimodestate.h"
#include "emi/emimeasdetect.h"
#include "emi/emipeaksignal.h"
#include "emi/emipresetjudge.h"
#include "emi/emisearchconfig.h"
#include "emi/emisweep.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitrace.h"
#include "emi/measurereport.h"
#include "hub/preset/userparamblock.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/amptunitnames.h"
#include "model/mode/emitracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/commandrelay.h"
#include "model/settings/devicereplyrange.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/settingnotice.h"
#include "model/trace/tracekeywords.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

namespace S = EMIModeState;

// Replies the mode reads itself, by query code.
constexpr quint64 traceModeQuery = ScpiCode::TraceModeQuery;
constexpr quint64 traceDetectorQuery = ScpiCode::TraceDetectorQuery;
constexpr quint64 markerTraceQuery = ScpiCode::CalculateMarkerTraceQuery;
constexpr quint64 peakExcursionQuery = ScpiCode::CalculateTracePeakExcursionQuery;
constexpr quint64 meterFreqQuery = ScpiCode::SenseEmiFrequencyMeterQuery;
constexpr quint64 meterDwellQuery = ScpiCode::SenseEmiMeterDwelltimeQuery;
constexpr quint64 meterSingleQuery = ScpiCode::SenseEmiMeterSingleStateQuery;
constexpr quint64 scanSingleQuery = ScpiCode::SenseEmiScanSingleStateQuery;
constexpr quint64 meterRbwQuery = ScpiCode::SenseEmiMeterBandwidthQuery;
constexpr quint64 singleCountQuery = ScpiCode::SenseEmiScanSingleCountQuery;
constexpr quint64 radiationQuery = ScpiCode::SenseRadiationMeasuerQuery;
constexpr quint64 antennaGainQuery = ScpiCode::EmiMeasureAntennaeGainParameterConfigQuery;
constexpr quint64 antennaFilesQuery = ScpiCode::MmemoryAntennaeGainFileConfigQuery;
// The meter dwell times the dwell editor keeps to.
constexpr double meterReplyMinDwellNs = 1e6;
constexpr double meterReplyMaxDwellNs = 1e9;

// Outside the device's limits a reply is no setting the instrument could
// hold: refused like one that does not read.
void refuseReply(quint64 code, const QString &reply)
{
    // The code is logged in hexadecimal and the reply cut to 80 characters, so that a long block
    // reply cannot fill the log.
    qWarning().noquote() << "[EMIMode] reply refused:" << QString::number(code, 16)
                         << reply.left(80);
}
// The measurement's own replies: scan segments, signal list, meters and
// measurement detectors.
constexpr quint64 measurementCodes[] = {ScpiCode::SenseEmiCisprLoadfileQuery,
                                        ScpiCode::SenseEmiMeasureSequenceQuery,
                                        ScpiCode::SenseEmiMeterOnQuery,
                                        ScpiCode::SenseEmiMeterDetectQuery,
                                        ScpiCode::SenseEmiMeterLimitOnQuery,
                                        ScpiCode::SenseEmiMeterLimitValueQuery,
                                        ScpiCode::SenseEmiMeasureSignalQuery,
                                        ScpiCode::SenseEmiMeasureDetectOnQuery,
                                        ScpiCode::SenseEmiMeasureDetectDwelltimeQuery,
                                        ScpiCode::SenseEmiSignallistSortQuery,
                                        ScpiCode::SenseEmiSignallistSequenceQuery,
                                        ScpiCode::SenseEmiScanSegmentDwelltimeQuery,
                                        ScpiCode::SenseEmiScanSegmentBandwidthResolutionStepQuery,
                                        ScpiCode::SenseEmiScanSegmentFrequencyStartQuery,
                                        ScpiCode::SenseEmiScanSegmentFrequencyStopQuery,
                                        ScpiCode::SenseEmiScanSegmentBandwidthResolutionQuery,
                                        ScpiCode::SenseEmiScanSegmentPeakThresholdQuery,
                                        ScpiCode::SenseEmiScanSegmentPeakOffsetQuery,
                                        ScpiCode::SenseEmiScanSegmentPeakNumberQuery};
constexpr int emiSystemMode = 3;
constexpr int scanState = 1;
constexpr int meterState = 0;
// The automatic scan RBW is this fraction of the band measured.
constexpr double autoRbwDivisor = 2000.0;

// Copies bytes instead of casting the pointer, since an offset in the block need not be aligned
// for T. T must be trivially copyable, and the caller must keep offset plus sizeof(T) inside the
// block: nothing is checked here.
template <typename T> void writeAt(char *block, int offset, const T &value)
{
    std::memcpy(block + offset, &value, sizeof value);
}

// The counterpart of writeAt. Type and offset must be the ones used for writing; a mismatch raises
// no error and just yields a wrong value. The local needs no initial value because all its bytes
// are overwritten.
template <typename T> T readAt(const char *block, int offset)
{
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

} // namespace

EMIMode::EMIMode(QObject *parent) : ModeBase(parent)
{
    // The base class works on the same two objects through m_spectrumData and m_traceData, so a
    // change made through either pointer is seen by both sides.
    m_emiData = new EMIData;
    m_emiTraces = new EMITraceData;
    m_spectrumData = m_emiData;
    m_traceData = m_emiTraces;

    // The order matters: traces and markers are given m_emiData with its groups in place, the
    // markers attach to the trace that buildTraces selects, and connectChanges needs m_measure,
    // which is created further down.
    buildGroups();
    buildTraces();
    buildMarkers();
    // The antenna factors of the radiation measurement: an editable point line.
    auto *antenna = new LimitMarkerBase(this);
    setAntennaLine(antenna);
    m_measure = new EMIMeasure(m_emiData, m_emiTraces, m_provider, antenna, this);
    m_receivers.append(m_measure);
    connectChanges();
    connect(antenna, &LimitMarkerBase::cleared, this, [this] { restartTraces(); });
    for (SpectrumBase *object : qAsConst(m_receivers))
        relayCommands(object, this);
    // The antenna model hears the replies to its own queries; its commands
    // already reach the mode through the measurement.
    m_receivers.append(m_measure->antennaeInfo());
    // The starting point for onMetersChanged, so that its first call reports only a real
    // difference from the meters as built.
    m_polledMeters = meters();
}

EMIMode::~EMIMode() = default;

// The sweep group is handed the frequency group, so that one must exist first. The three EMI
// groups share one standard provider and are each stored twice, under their own type for this mode
// and under the general name (frequency, bandwidth, sweep) for code that knows only the common
// groups.
void EMIMode::buildGroups()
{
    m_provider = new EMITestStandardProvider(this);
    m_emiData->ampt = new Ampt(this);
    m_emiData->emiFreq = new EMIFreq(m_provider, this);
    m_emiData->emiBw = new EMIBw(m_provider, this);
    m_emiData->emiSweep = new EMISweep(m_emiData->emiFreq, m_provider, this);
    m_emiData->frequency = m_emiData->emiFreq;
    m_emiData->bandwidth = m_emiData->emiBw;
    m_emiData->sweep = m_emiData->emiSweep;
    m_receivers << m_emiData->ampt << m_emiData->emiFreq << m_emiData->emiBw
                << m_emiData->emiSweep;
}

void EMIMode::buildTraces()
{
    QVector<BaseTrace *> list;
    for (int i = 0; i < DeviceLimits::EMI_TRACE_SIZE; ++i) {
        auto *trace = new EMITrace(m_emiData, this);
        // Trace numbers count from 1, colours and list positions from 0: the first trace has
        // number 1 and colour 0. Elsewhere trace(number - 1) turns a number back into a position.
        trace->setIndex(quint16(i + 1));
        trace->setColorIndex(i);
        list.append(trace);
        m_receivers.append(trace);
        connect(trace, &BaseTrace::stateChanged, this, [this] { emit realTimeStateChanged(); });
        connect(trace, &BaseTrace::detectorChanged, this, [this] { emit realTimeStateChanged(); });
    }
    m_emiTraces->setTraces(list);
    m_emiTraces->selectTrace(0);
}

// Each marker starts on the selected trace, which during construction is the first one, hence
// trace number 1. It goes into two lists, m_emiMarkers for this mode and m_markers for the base
// class, and both must hold it for the lookups by number and by position to agree.
void EMIMode::buildMarkers()
{
    for (quint32 i = 0; i < DeviceLimits::MARKER_SIZE; ++i) {
        auto *marker = new Marker(m_emiData, this);
        marker->setIndex(quint16(i + 1));
        marker->setTraceIndex(1);
        m_emiMarkers.append(marker);
        m_markers.append(marker);
        if (BaseTrace *selected = ModeBase::currentTrace())
            selected->addMarker(marker);
        m_receivers.append(marker);
        connect(marker, &Marker::peakSearchChanged, this,
                [this](Marker *changed) { onMarkerPeakSearchChanged(changed); });
    }
    m_currentMarker = m_markers.value(0);
}

void EMIMode::connectChanges()
{
    connect(m_provider, &EMITestStandardProvider::segValueChanged, this, &EMIMode::onSegChange);
    connect(emiFreq(), &EMIFreq::spanChanged, this, &EMIMode::onSpanFreqChange);
    connect(emiFreq(), &EMIFreq::meterChanged, this, &EMIMode::onMeterFreqChange);
    connect(emiBw(), &EMIBw::meterRbwChanged, this, &EMIMode::onMeterRbwChange);
    connect(emiBw(), &EMIBw::rbwAutoChanged, this, &EMIMode::onRbwAutoChange);
    connect(emiSweep(), &EMISweep::meterDwellTimeChanged, this, &EMIMode::onMeterDwellTimeChange);
    connect(emiSweep(), &EMISweep::scanSingleChanged, this, &EMIMode::onScanSingleChange);
    connect(emiSweep(), &EMISweep::meterSingleChanged, this, &EMIMode::onMeterSingleChange);
    connect(m_measure, &EMIMeasure::standarChanged, this, &EMIMode::onStandardChange);
    for (BaseTrace *t : traces()) {
        connect(static_cast<EMITrace *>(t), &EMITrace::resetChanged, this, [this] {
            // isResume() is true while the measurement stands still, so a reset trace restarts the
            // scan only when one is running in the scan state; at any other time the measurement
            // is left alone.
            if (!m_measure->isResume() && m_measure->measureState() == scanState)
                m_measure->restartScan();
        });
    }
    connect(m_provider, &EMITestStandardProvider::showSignal, m_measure, &SpectrumBase::showSignal);
    // Routed through onMetersChanged and not straight to realTimeStateChanged, because the
    // comparison there drops notices that leave the polled meters as they were, such as one about
    // a limit.
    connect(m_measure->meterConfig(), &SpectrumBase::showSignal, this, &EMIMode::onMetersChanged);
    // Every meter setting that makes the receiver measure again clears the
    // readings on its way.
    connect(m_measure->meterConfig(), &EMIMeterConfig::readingsCleared, this,
            &EMIMode::triggerMeters);
}

// --- accessors ----------------------------------------------------------------

EMIFreq *EMIMode::emiFreq() const
{
    return m_emiData->emiFreq;
}

EMIBw *EMIMode::emiBw() const
{
    return m_emiData->emiBw;
}

EMISweep *EMIMode::emiSweep() const
{
    return m_emiData->emiSweep;
}

EMITrace *EMIMode::currentTrace() const
{
    return static_cast<EMITrace *>(m_emiTraces->currentTrace());
}

EMITrace *EMIMode::trace(int index) const
{
    return static_cast<EMITrace *>(m_emiTraces->trace(index));
}

// Hands the limit points' numbers to placeSignalNumbers together with the signals, so that one
// layout covers both. The signal list is a copy, so the shown flags cleared below do not reach the
// caller. With limitNumbers null no limit numbers are laid out at all.
QVector<QRectF> EMIMode::signalNumberBoxes(QList<EMIPeakSignal> signalList, const QRect &plotRect,
                                           const QFont &font,
                                           QVector<LimitPointNumber> *limitNumbers,
                                           const QVector<QRectF> &taken) const
{
    QVector<SignalNumberPlacement::Number> first;
    if (limitNumbers) {
        limitNumbers->clear();
        for (const LimitMarker *line : emiMeasure()->emiLimit()->paintedLines()) {
            const QVector<QPointF> &pixels = line->pointPixels();
            const QVector<LimitPoint> &points = line->sortedPoints();
            // Pixels and points are separate lists, so both lengths are checked: an entry without
            // its partner gets no number.
            for (int i = 0; i < pixels.size() && i < points.size(); ++i) {
                const QString text = QString::number(points.at(i).number);
                first.append({pixels.at(i), text, true});
                // Appended in step with first, with an empty box for now: entry i here belongs to
                // entry i of first and receives firstBoxes[i] once the placement is done.
                limitNumbers->append({QRectF(), text, line->color()});
            }
        }
    }
    QVector<bool> above;
    for (int i = 0; i < traces().size(); ++i) {
        const EMITrace *owner = trace(i);
        // One flag per trace position, which must match the traces' order: true for a maximum
        // search, false for another search mode, and true as the default where no trace is found.
        above << (!owner || owner->peakSearchMode().isMax());
        if (owner && owner->isBlank()) {
            // Signals carry the trace number counted from 1, so blanking the trace at position 1
            // hides the signals numbered 2. A signal that was already hidden stays hidden.
            for (EMIPeakSignal &signal : signalList)
                signal.shown = signal.shown && signal.traceNumber != i + 1;
        }
    }
    QVector<QRectF> firstBoxes;
    const QVector<QRectF> boxes =
        EMITrace::placeSignalNumbers(signalList, plotRect, above, font, first, &firstBoxes, taken);
    for (int i = 0; limitNumbers && i < firstBoxes.size(); ++i)
        (*limitNumbers)[i].box = firstBoxes.at(i);
    return boxes;
}

int EMIMode::traceCount() const
{
    return m_emiTraces->traces().size();
}

// Marker numbers count from 1; 0 and numbers past the list give null, which callers must check.
Marker *EMIMode::markerAt(int number) const
{
    return number >= 1 && number <= m_emiMarkers.size() ? m_emiMarkers.at(number - 1) : nullptr;
}

Marker *EMIMode::currentMarker() const
{
    // m_currentMarker is resolved through its number, so the result comes from m_emiMarkers, or is
    // null when no marker is current or its number lies outside that list.
    return m_currentMarker ? markerAt(m_currentMarker->markerNumber()) : nullptr;
}

// For the slots that need a marker already in use: with the marker off they get null and do
// nothing. markerPeakMax asks currentMarker instead, because it switches the marker on itself.
Marker *EMIMode::activeMarker() const
{
    Marker *marker = currentMarker();
    return marker && marker->state() != Marker::OFF ? marker : nullptr;
}

bool EMIMode::hasTestStandard() const
{
    return m_provider->standard() != nullptr;
}

QString EMIMode::testStandardName() const
{
    return hasTestStandard() ? m_provider->standard()->fileName() : QString();
}

bool EMIMode::isFieldStrengthStandard() const
{
    return hasTestStandard() && m_provider->standard()->isFieldStrength();
}

bool EMIMode::creatorMeasReport(const QString &filePath)
{
    // The template name comes from the standard's file, so without a standard no report is started
    // and the result is false. Otherwise the result is that of writing the file.
    if (!hasTestStandard())
        return false;
    MeasureReport report(this);
    // Keeps what stands before the first dot, so a file called limits.v2.csv gives "limits".
    report.setTestTemplate(testStandardName().section(QLatin1Char('.'), 0, 0));
    report.setMeasurementType(isRadiationMeasEnabled() ? QStringLiteral("Far field")
                                                       : QStringLiteral("Near field"));
    report.setFrequencyRange(emiFreq()->start().toString(true, 0) + QStringLiteral(" - ") +
                             emiFreq()->stop().toString(true, 0));
    const int unit = ampt()->unitIndex();
    report.setLevelRange(ampt()->bottomLevel().toString(unit) + QStringLiteral(" - ") +
                         ampt()->refLevel().toString(unit));
    report.setSignalList(*m_measure->searchConfig()->signalList());
    return report.write(filePath);
}

// --- realtime source ------------------------------------------------------------

QVector<int> EMIMode::bandPointCounts() const
{
    // One entry per band in the order of bands(), so that the index from currentBand() can be used
    // with this list.
    QVector<int> counts;
    for (const EMITestSEGParam &band : emiFreq()->bands())
        counts.append(band.pointCount);
    return counts;
}

int EMIMode::currentBand() const
{
    return emiFreq()->currentBand();
}

int EMIMode::measureState() const
{
    return m_measure->measureState();
}

int EMIMode::measSequence() const
{
    return m_measure->measSequence().type();
}

bool EMIMode::scanEndsByItself() const
{
    // Sequences 2 and 3 end whatever the scan mode is. Sequence 0 ends only with the scan mode on
    // single, and any other sequence is reported as not ending by itself.
    const int sequence = m_measure->measSequence().type();
    if (sequence == 2 || sequence == 3)
        return true;
    return sequence == 0 && emiSweep()->scanMode().isSingle();
}

int EMIMode::selectedSignalEntry() const
{
    return m_measure->searchConfig()->selectedSignalEntry();
}

QVector<EmiRealtimeSource::MeasDetector> EMIMode::measDetectors() const
{
    QVector<MeasDetector> list;
    for (const EMIMeasDetect &record : m_measure->searchConfig()->measDetects())
        list.append(MeasDetector{record.on.isOn(), record.type});
    return list;
}

QVector<EmiRealtimeSource::Meter> EMIMode::meters() const
{
    // A snapshot by value, switched-off meters included. onMetersChanged keeps one and compares
    // the next with it, so a field added to Meter that matters for polling must be compared there
    // as well.
    QVector<Meter> list;
    for (const EMIMeterMeasure *meter : m_measure->meterConfig()->meters())
        list.append({meter->on().isOn(), meter->index(), meter->detector()});
    return list;
}

void EMIMode::setMeterValue(int meterIndex, double value)
{
    setMeterReadings(meterIndex, {value});
}

void EMIMode::setMeterReadings(int meterIndex, const QVector<double> &readings)
{
    // The reading reaches the meter first and the hold counter second, so that the meter already
    // shows its last value when noteMeterHold announces a hold. Each reading is counted on its
    // own: two handed over together after the dwell are enough for this meter. A wrong index or an
    // empty list changes nothing, not even the count.
    const QVector<EMIMeterMeasure *> list = m_measure->meterConfig()->meters();
    if (meterIndex < 0 || meterIndex >= list.size() || readings.isEmpty())
        return;
    list.at(meterIndex)->takeReadings(readings);
    for (int i = 0; i < readings.size(); ++i)
        m_meterHold.noteReading(meterIndex);
    noteMeterHold();
}

double EMIMode::meterDwellMs() const
{
    // The setting is kept in nanoseconds: 5e7 ns gives 50 ms.
    return emiSweep()->meterDwellTime().toDouble() / 1e6;
}

int EMIMode::amplitudeUnit() const
{
    return ampt()->unitIndex();
}

int EMIMode::measuringDetector() const
{
    return m_measure->searchConfig()->measuringDetector();
}

bool EMIMode::holdsMeterReadings() const
{
    // Only single metering can hold; a scan or continuous metering keeps asking for readings.
    if (m_measure->measureState() != meterState || !emiSweep()->meterMode().isSingle())
        return false;
    QVector<int> read;
    for (const Meter &meter : meters()) {
        // Switched-off meters are left out: they are not polled, so waiting for their readings
        // would keep the hold from ever being reached. If no meter is on, the list is empty and
        // the answer is true as soon as a trigger has been given.
        if (meter.on)
            read.append(meter.index);
    }
    return m_meterHold.isTaken(read);
}

void EMIMode::triggerMeters()
{
    // The dwell time is read at the moment of the trigger, so a later change of it counts only
    // from the next trigger. noteMeterHold follows at once because the trigger discards the
    // counted readings and may end a hold, which the realtime side must hear before it asks the
    // meters again.
    m_meterHold.trigger(emiSweep()->meterDwellTime().toDouble());
    noteMeterHold();
}

void EMIMode::noteMeterHold()
{
    // m_holdingMeters is the answer last announced. Comparing with it means that
    // realTimeStateChanged goes out when the hold begins or ends, and not with each reading that
    // arrives.
    if (holdsMeterReadings() == m_holdingMeters)
        return;
    m_holdingMeters = !m_holdingMeters;
    emit realTimeStateChanged();
}

void EMIMode::onMetersChanged()
{
    const QVector<Meter> now = meters();
    const auto same = [](const Meter &a, const Meter &b) {
        return a.on == b.on && a.index == b.index && a.detector == b.detector;
    };
    // Given both end iterators, std::equal also compares the lengths, so a different number of
    // meters counts as a change without reading past the shorter list.
    if (std::equal(now.cbegin(), now.cend(), m_polledMeters.cbegin(), m_polledMeters.cend(), same))
        return;
    m_polledMeters = now;
    // A meter switched on or given another detector has no reading yet.
    m_meterHold.trigger(emiSweep()->meterDwellTime().toDouble());
    // Set here and not through triggerMeters, which could emit by itself: the one signal below
    // then covers both the changed meters and the ended hold.
    m_holdingMeters = false;
    emit realTimeStateChanged();
}

// --- presets and restarts -------------------------------------------------------

void EMIMode::moveMarker(Marker *marker, BaseTrace *target)
{
    // The marker is taken off the other traces before it is added, so it never hangs on two of
    // them. A null target leaves it on none, which is how restoreParams treats a marker saved
    // without a trace.
    for (BaseTrace *t : traces()) {
        if (t != target)
            t->removeMarker(marker);
    }
    if (target)
        target->addMarker(marker);
}

void EMIMode::preset()
{
    ModeBase::preset();
    m_measure->reset();
    presetTraces();
    presetMarkers();
    ampt()->preset();
    // Follows ampt()->preset(), so that the preset cannot put another unit over this one. The unit
    // is set only while the EMI mode is the current one; when another mode is active the amplitude
    // group keeps what its own preset gave it.
    if (Setting::currentMode().mode() == emiSystemMode)
        ampt()->setUnitIndex(AmptVariant::DbuV);
    m_emiTraces->selectTrace(0);
    EMITrace *selected = currentTrace();
    if (selected)
        selected->setState(StateTraceVariant::Refresh);
    // All markers gather on the first trace, as after construction. m_markerTrace is set to the
    // same trace below, because markerPlaceTraceSlot does nothing while it is null.
    for (Marker *marker : qAsConst(m_emiMarkers)) {
        marker->preset();
        moveMarker(marker, selected);
    }
    m_markerTrace = selected;
    m_currentMarker = m_markers.value(0);
    emiFreq()->setMeterFreq(emiFreq()->meterFreq());
    setRadiationMeas(RadiationMeasVariant(0));
}

void EMIMode::synchronized()
{
    emiFreq()->sendScaleType();
    m_measure->applyStandardView();
}

void EMIMode::linkLost()
{
    m_measure->linkLost();
    // The next instrument's meters have not been read.
    m_meterHold = EMIMeterHold();
    // A new hold has had no trigger and so is not taken; if readings were being held, this
    // announces that they no longer are.
    noteMeterHold();
}

void EMIMode::restartTraces()
{
    RealtimePauseGuard pause;
    restartTracesNoPause();
}

void EMIMode::restartMeasure()
{
    RealtimePauseGuard pause;
    // The measurement is brought to a standstill before the traces are cleared, and the guard
    // keeps the realtime side paused until the method returns.
    m_measure->setResume(SwitchVariant(1));
    restartTraces();
    // Clearing the meters raises readingsCleared, which reaches triggerMeters, so single metering
    // measures over a full dwell again. Outside the meter state the meters keep their readings.
    if (m_measure->measureState() == meterState)
        m_measure->meterConfig()->resetMaxHold();
}

// --- replies ----------------------------------------------------------------------

void EMIMode::applyDeviceValue(quint64 code, QString reply, quint16 channel)
{
    // A marker reply that is accepted ends here. After it come the mode's own codes, then those
    // listed in measurementCodes, and what is left goes to the base class, so a code is handled at
    // the first of these places that knows it.
    if (MarkerReplies::apply(code, reply, channel, m_emiMarkers))
        return;
    // Channels count from 1: channel 2 addresses the trace at position 1 and the marker with
    // number 2. Channel 0 gives null for both, so each case that uses one of the pointers must
    // check it.
    EMITrace *addressedTrace = channel >= 1 ? trace(channel - 1) : nullptr;
    Marker *marker = markerAt(channel);
    switch (code) {
    case traceModeQuery: {
        QString keyword = reply;
        // The position in the keyword list is used directly as the StateType value, so the list
        // must keep the order of that enumeration. An unknown word gives -1 and is dropped. The
        // detector case below relies on its own list in the same way.
        const int state = traceModeKeywords().indexOf(lettersOnly(keyword));
        if (state >= 0 && addressedTrace)
            addressedTrace->setState(static_cast<StateTraceVariant::StateType>(state));
        return;
    }
    case traceDetectorQuery: {
        const int detector = traceDetectorKeywords().indexOf(reply.trimmed());
        if (detector >= 0 && addressedTrace)
            addressedTrace->setDetector(DetectVariant(detector));
        return;
    }
    case markerTraceQuery: {
        int number = 0;
        // The reply names a trace counted from 1, so "2" moves the marker to trace(1). Numbers
        // outside the list are ignored, and unlike in markerPlaceTraceSlot no command is emitted
        // for the move.
        if (readReplyInt(reply, &number) && number >= 1 && number <= traceCount() && marker)
            moveMarker(marker, trace(number - 1));
        return;
    }
    case peakExcursionQuery: {
        double db = 0.0;
        if (addressedTrace && DeviceReplyRange::read(code, reply, &db))
            addressedTrace->setPeakExcursion(DecibelVariant(db));
        return;
    }
    case meterFreqQuery: {
        FreqVariant meter;
        const bool read = meter.fromString(reply, FreqVariant::Hz);
        const double hz = meter.toDouble();
        // The finite check is needed beside the limits: NaN compares false with both of them and
        // would slip through. Zero and MAXFREQ themselves are accepted.
        if (!read || !std::isfinite(hz) || hz < 0.0 || hz > DeviceLimits::MAXFREQ) {
            refuseReply(code, reply);
            return;
        }
        emiFreq()->setMeterFreq(meter);
        return;
    }
    case meterDwellQuery: {
        // The instrument answers the meter dwell time in ms.
        TimeVariant dwell;
        const bool read = dwell.fromString(reply, TimeVariant::Ms);
        const double ns = dwell.toDouble();
        // Compared in nanoseconds with both limits included: a reply of 50 becomes 5e7 ns and is
        // taken, while 2000 becomes 2e9 ns, above 1e9, and is refused.
        if (!read || !std::isfinite(ns) || ns < meterReplyMinDwellNs || ns > meterReplyMaxDwellNs) {
            refuseReply(code, reply);
            return;
        }
        emiSweep()->setMeterDwellTime(dwell);
        return;
    }
    case meterSingleQuery:
    case scanSingleQuery: {
        SweepModeVariant mode;
        // Both queries answer with the same words, so they share the parsing and differ only in
        // the setting that receives the mode. A word that does not read leaves both as they are.
        if (!mode.fromString(reply.trimmed()))
            return;
        if (code == meterSingleQuery)
            emiSweep()->setMeterMode(mode);
        else
            emiSweep()->setScanMode(mode);
        return;
    }
    case meterRbwQuery: {
        // Within the device's range the reply is snapped to the EMI
        // bandwidth table; outside it no bandwidth of the table is the
        // instrument's, and the nearest one would be a value never reported.
        FreqVariant rbw;
        if (!rbw.fromString(reply, FreqVariant::Hz) ||
            !DeviceReplyRange::contains(code, rbw.toDouble())) {
            refuseReply(code, reply);
            return;
        }
        emiBw()->setMeterRbw(rbw);
        return;
    }
    case singleCountQuery: {
        bool ok = false;
        // Read as 64 bits and clamped before the cast, so a count too large for int becomes the
        // maximum instead of wrapping. A negative count becomes the minimum; text that is no whole
        // number, or exceeds 64 bits, is dropped.
        const qint64 count = reply.trimmed().toLongLong(&ok, 10);
        if (ok)
            emiSweep()->setSingleCount(int(
                std::clamp<qint64>(count, EMISweep::minSingleCount, EMISweep::maxSingleCount)));
        return;
    }
    case radiationQuery: {
        RadiationMeasVariant radiation;
        if (radiation.fromString(reply.trimmed()))
            setRadiationMeas(radiation);
        return;
    }
    case antennaGainQuery:
        // Shorter than a block header with a point: no table to take.
        if (reply.size() > 12)
            m_measure->antennaeInfo()->applyGainParameters(reply);
        return;
    case antennaFilesQuery:
        // Also confirms a table just stored.
        m_measure->antennaeInfo()->onReceiveData(Content{code, quint16(channel), reply});
        return;
    default:
        break;
    }
    // Being listed in measurementCodes is what brings a reply to the measurement: a new query
    // handled there must be added to that list, or its reply goes to the base class.
    if (std::find(std::begin(measurementCodes), std::end(measurementCodes), code) !=
        std::end(measurementCodes)) {
        m_measure->applyDeviceValue(code, reply, channel);
        return;
    }
    ModeBase::applyDeviceValue(code, reply, channel);
}

// --- slots --------------------------------------------------------------------------

void EMIMode::traceSelectTraceSlot(int index)
{
    m_emiTraces->selectTrace(index);
    emit showSignal();
}

void EMIMode::markerPlaceTraceSlot(int index)
{
    Marker *marker = currentMarker();
    EMITrace *target = trace(index);
    // m_markerTrace is set by preset and restoreParams, so before either has run this slot does
    // nothing. The index is a position counted from 0, not a trace number.
    if (!target || !m_markerTrace || !marker)
        return;
    moveMarker(marker, target);
    m_markerTrace = target;
    emit send(
        Content{0, 0, scpiMarkerTraceCmd(QString::number(marker->traceIndex()), marker->index())});
}

void EMIMode::markerToPeakListSlot()
{
    Marker *marker = activeMarker();
    if (!marker)
        return;
    if (!hasTestStandard()) {
        SettingNotice::show(tr("请导入CISPR") + QStringLiteral("!"));
        return;
    }
    // Starts from a copy of the marker's point and adds what a list entry needs besides: the trace
    // number, the trace's detector in EMI numbering, and the limit lines. The detector is taken
    // from the trace, so a marker that is on no trace adds nothing.
    EMIPeakSignal signal(*marker->point());
    signal.traceNumber = marker->traceIndex();
    const EMITrace *source = signal.traceNumber >= 1 ? trace(signal.traceNumber - 1) : nullptr;
    if (!source)
        return;
    signal.detector = EMIDetectVariant::emiDetectorOf(source->detector());
    signal.setLimit(m_measure->emiLimit()->lines());
    m_measure->addSignal(signal);
}

void EMIMode::markerToMeterSlot()
{
    Marker *marker = activeMarker();
    if (!marker)
        return;
    const double frequency = marker->point()->frequency();
    // Setter and command get the same frequency, so the local setting and the instrument agree
    // without waiting for a reply.
    emiFreq()->setMeterFreq(frequency);
    emit send(Content{
        0, 0, scpiEmiMeterFreqCmd(FreqVariant(frequency, FreqVariant::Hz).toNumberString(0))});
}

void EMIMode::meterToMarkerSlot()
{
    Marker *marker = activeMarker();
    if (!marker)
        return;
    const FreqVariant meter = emiFreq()->meterFreq();
    marker->setState(Marker::NORMal);
    // The marker is placed on the displayed axis, which includes the frequency offset, while the
    // command carries the meter frequency without it: a meter at 100 MHz with an offset of 10 MHz
    // puts the marker at 110 MHz and sends 100 MHz.
    marker->setFreq((meter + frequency()->offset()).toDouble());
    emit send(Content{0, 0, scpiMarkerXCmd(meter.toNumberString(0), marker->index())});
}

void EMIMode::markerPeakMax()
{
    Marker *marker = currentMarker();
    if (!marker)
        return;
    // A marker that is off is switched on before the search. Its state is read again below,
    // because only a normal marker is set on the trace's highest point; in another state, or if
    // the trace has no highest point to give, the marker's own peak search decides.
    if (marker->state() == Marker::OFF)
        marker->switchState(Marker::NORMal);
    const EMITrace *source = marker->traceIndex() >= 1 ? trace(marker->traceIndex() - 1) : nullptr;
    double hz = 0.0;
    // The scan's points lie far closer than the plot's pixels: a marker
    // placed on a pixel of a 120 kHz band misses the emission by up to a
    // pixel's span and reads the noise beside it.
    if (marker->state() == Marker::NORMal && source && source->highestPoint(hz))
        marker->freqSlot(hz);
    else
        marker->peak();
}

void EMIMode::nextFreqSweep()
{
    m_measure->nextFreqSweep();
}

void EMIMode::readPeakValue(EmiDetector detect, double ampt)
{
    m_measure->searchConfig()->storeArrivedLevel(int(detect), ampt);
}

void EMIMode::onSegChange(int index)
{
    if (m_undoingSegment)
        return;
    // The measurement stops before the edit is judged, so a refused edit stops it too.
    m_measure->setResume(SwitchVariant(1));
    const int state = m_measure->measureState();
    const EMITestSEG *segments = m_provider->segments();
    const QVector<EMITestSEGParam> list =
        segments ? segments->segments() : QVector<EMITestSEGParam>();
    // The segments must still fit the range measured in the current state. If they do not,
    // buildBands is not called, because of the short-circuit below. With no segments loaded the
    // check gets an empty list.
    const bool fits = EMIFreq::checkScanBands(emiFreq()->measureStart(state).toDouble(),
                                              emiFreq()->measureStop(state).toDouble(), list);
    if (fits && emiFreq()->buildBands()) {
        // Only a step that passed both checks is remembered, so the table holds values that are
        // known to work. A segment has no entry until one of its edits has been accepted since the
        // standard was last changed.
        m_acceptedRbwSteps.insert(index, m_provider->sectionRbwStep(index));
        restartTraces();
        return;
    }
    // The edit is undone where the segment's last good step is known.
    if (m_acceptedRbwSteps.contains(index)) {
        // Putting the old step back can raise segValueChanged again; the flag makes that inner
        // call return at once, so the undo is not judged, or undone, as if it were a new edit.
        m_undoingSegment = true;
        m_provider->setSectionRbwStep(index, m_acceptedRbwSteps.value(index));
        m_undoingSegment = false;
    }
}

void EMIMode::onSpanFreqChange()
{
    refreshAntennaLine();
    const double start = emiFreq()->start().toDouble();
    const double stop = emiFreq()->stop().toDouble();
    // While a measurement runs, a notice about the same range is ignored so that it does not stop
    // the scan. At a standstill the bands are rebuilt even for an unchanged range. The message is
    // shown only if something was actually running.
    const bool running = !m_measure->isResume();
    if (running && start == m_bandsStart && stop == m_bandsStop)
        return;
    if (running)
        SettingNotice::show(tr("扫描范围已改变，测量已停止"));
    m_measure->setResume(SwitchVariant(1));
    // The range is remembered only when its bands could be built. After a failure the old pair
    // stays, so the traces are not restarted and the failed range is not taken for the one in use.
    if (emiFreq()->buildBands()) {
        m_bandsStart = start;
        m_bandsStop = stop;
        restartTraces();
    }
}

void EMIMode::onMeterFreqChange()
{
    emiBw()->setMeterRbw(emiBw()->meterRbw());
}

void EMIMode::onRbwAutoChange(bool isAuto)
{
    if (!isAuto)
        return;
    // Without a valid span, 0 is passed on. Otherwise a span of 970 MHz gives 970e6 / 2000 = 485
    // kHz as the request to setRbw. Turning the automatic off changes nothing here, so the last
    // RBW stays.
    const QVariant span = emiFreq()->measureSpan(m_measure->measureState());
    emiBw()->setRbw(span.isValid() ? span.toDouble() / autoRbwDivisor : 0.0);
}

void EMIMode::onMeterSingleChange()
{
    if (m_measure->measureState() == meterState)
        emiFreq()->setMeterFreq(emiFreq()->meterFreq());
}

void EMIMode::onMeterRbwChange()
{
    // The hold is cleared in the scan state too, since readings taken with another bandwidth are
    // not comparable. The clearing also starts the hold timing anew by way of readingsCleared and
    // triggerMeters.
    m_measure->meterConfig()->resetMaxHold();
    if (m_measure->measureState() == meterState)
        emiFreq()->setAppliedMeterFreq(emiFreq()->meterFreq());
}

void EMIMode::onMeterDwellTimeChange()
{
    // A new dwell time needs the same steps as a new bandwidth: clear the readings and start
    // timing again, now with the changed dwell.
    onMeterRbwChange();
    // The meters are asked once a dwell.
    emit realTimeStateChanged();
}

void EMIMode::onScanSingleChange()
{
    // The scan mode matters to sequence 0 alone, as scanEndsByItself shows, so the other sequences
    // run on undisturbed.
    if (m_measure->measSequence().type() == 0 && m_measure->measureState() == scanState)
        m_measure->restartScan();
}

void EMIMode::onStandardChange()
{
    // The remembered steps are filed by segment index, and the same index means another segment in
    // a new standard; kept, they could put a foreign step into it. The radiation measurement then
    // follows the standard's kind.
    m_acceptedRbwSteps.clear();
    setRadiationMeas(RadiationMeasVariant(isFieldStrengthStandard() ? 1 : 0));
}

// --- units ------------------------------------------------------------------------------

QStringList EMIMode::unitNames() const
{
    return isRadiationMeasEnabled() ? fieldStrengthUnitNames() : levelUnitNames();
}

// --- saved state --------------------------------------------------------------------------

void EMIMode::saveState(char *block)
{
    char *region = block + UserParamLayout::EmiRegion;
    // Zeroes the region up to the measurement's part, so gaps between the records are stored as
    // zeros and not as leftovers of the caller's buffer. The rest is left to the measurement's
    // saveState at the end.
    std::memset(region, 0, S::measurement);
    writeAt<quint8>(region, S::liveAmptSwitch, m_liveAmptSwitch.isOn() ? 1 : 0);
    writeAt<qint32>(region, S::currentMarker, m_markers.indexOf(m_currentMarker));
    // index() counts from 1, the stored value from 0, with -1 for no trace: the trace numbered 3
    // is stored as 2, and restoreParams passes that number to trace() unchanged.
    writeAt<qint32>(region, S::markerTrace, m_markerTrace ? int(m_markerTrace->index()) - 1 : -1);
    writeAt<qint32>(region, S::selectedTrace,
                    traces().indexOf(static_cast<BaseTrace *>(currentTrace())));
    EMIFreqParams frequencyRecord;
    emiFreq()->getParams(frequencyRecord);
    writeAt(region, S::frequency, frequencyRecord);
    // The amplitude settings as they are: the record a restore last left
    // behind would bring back settings the user has since changed.
    AmptParams amptRecord;
    ampt()->getParams(amptRecord);
    writeAt(region, S::amplitude, amptRecord);
    EMIBwParams bandwidthRecord;
    emiBw()->getParams(bandwidthRecord);
    writeAt(region, S::bandwidth, bandwidthRecord);
    EMISweepParams sweepRecord;
    emiSweep()->getParams(sweepRecord);
    writeAt(region, S::sweep, sweepRecord);

    const QVector<BaseTrace *> list = traces();
    // Records lie recordSize apart whatever their own size, so record i starts at S::traces +
    // recordSize * i and must not outgrow that distance. Traces beyond the capacity are not
    // stored.
    for (int i = 0; i < list.size() && i < S::traceCapacity; ++i)
        writeAt(region, S::traces + S::recordSize * i, list.at(i)->getParams());
    for (int j = 0; j < m_emiMarkers.size() && j < S::markerCapacity; ++j) {
        MarkerState record;
        m_emiMarkers.at(j)->saveState(record);
        // Filled in after the marker has written its record, so that this value stands. Despite
        // the name it is a position counted from 0, since restoreParams hands it to trace() as it
        // is.
        record.traceNumber = traceIndexOfMarker(j, nullptr);
        writeAt(region, S::markers + S::recordSize * j, record);
    }
    m_measure->saveState(region + S::measurement);
}

// Positions and trace indices outside the mode's lists (a marker saved on
// no trace, other counts in device.ini, a damaged block) fall back to the
// construction defaults: the first trace, the first marker, a marker on no
// trace.
void EMIMode::restoreParams(const char *block)
{
    // Offsets and record types must match those in saveState. The amplitude record is only set
    // aside here, in m_pendingAmptParams; restoreState applies it afterwards, so calling this
    // method alone leaves the amplitude settings as they were.
    const char *region = block + UserParamLayout::EmiRegion;
    *m_pendingAmptParams = readAt<AmptParams>(region, S::amplitude);
    RealtimePauseGuard pause;
    m_liveAmptSwitch = SwitchVariant(readAt<quint8>(region, S::liveAmptSwitch) ? 1 : 0);
    m_measure->restoreState(region + S::measurement);
    emiFreq()->applyParams(readAt<EMIFreqParams>(region, S::frequency));
    emiBw()->applyParams(readAt<EMIBwParams>(region, S::bandwidth));
    emiSweep()->applyParams(readAt<EMISweepParams>(region, S::sweep));

    const QVector<BaseTrace *> list = traces();
    // Stops at the shorter of the two, the mode's list or the stored capacity; a trace beyond the
    // capacity keeps its present settings.
    for (int i = 0; i < list.size() && i < S::traceCapacity; ++i)
        list.at(i)->applyParams(readAt<TraceParams>(region, S::traces + S::recordSize * i));

    const int selected = readAt<qint32>(region, S::selectedTrace);
    m_emiTraces->selectTrace(trace(selected) ? selected : 0);
    EMITrace *carrier = trace(readAt<qint32>(region, S::markerTrace));
    m_markerTrace = carrier ? carrier : trace(0);

    for (int j = 0; j < m_emiMarkers.size() && j < S::markerCapacity; ++j) {
        const auto record = readAt<MarkerState>(region, S::markers + S::recordSize * j);
        Marker *marker = m_emiMarkers.at(j);
        // The marker is attached to its trace before its own record is applied, so restoreState
        // already finds it in its final place.
        moveMarker(marker, trace(record.traceNumber));
        marker->restoreState(record);
    }
    const int current = readAt<qint32>(region, S::currentMarker);
    m_currentMarker = current >= 0 && current < m_markers.size() ? m_markers.at(current)
                                                                  : m_markers.value(0);
    emit showSignal();
}

QString EMIMode::presetFault(const char *block) const
{
    return regionFault(block);
}

QString EMIMode::regionFault(const char *block)
{
    // A block saved before the EMI mode was ever opened holds the region as
    // a new block has it, which its values would not pass: such files were
    // always taken.
    static const UserParamBlock fresh;
    const char *region = block + UserParamLayout::EmiRegion;
    // The whole region is compared byte for byte, so a single changed byte sends the block on to
    // the field check. The block compared with is built on the first call and kept for later ones.
    if (std::memcmp(region, fresh.constData() + UserParamLayout::EmiRegion,
                    size_t(UserParamLayout::EmiRegionSize)) == 0)
        return QString();
    // An empty name means that no field failed. Otherwise the name is turned into the refusal
    // text, which restoreState logs and shows to the user.
    const QString field = EMIPresetJudge::faultyField(region);
    return field.isEmpty() ? QString() : AnalysePresetReader::refusal(field);
}

void EMIMode::restoreState(const char *block)
{
    // The hub judges a file before it restores; a block that comes any
    // other way is judged here, and one that fails changes nothing.
    const QString refusal = presetFault(block);
    if (!refusal.isEmpty()) {
        qWarning() << "EMIMode::restoreState refused:" << refusal;
        SettingNotice::show(refusal);
        return;
    }
    restoreParams(block);
    // Must follow restoreParams, which fills the pending record; called earlier it would apply
    // whatever a previous restore had left there.
    ampt()->applyParams(*m_pendingAmptParams);
}
