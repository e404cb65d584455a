/*
 * Holds the settings groups, traces and markers of the analysis mode and feeds them from three
 * sides: user slots, instrument replies and saved blocks. Many slots act on a shared selection
 * (current trace, current marker, peak list trace, marker trace) and some then emit send() to pass
 * the change to the instrument. Replies arrive in applyDeviceValue(), which hands what it does not
 * know to ModeBase. The state is saved to a block of fixed offsets, and restoreState() has
 * presetFault() judge such a block before restoreParams() applies it. The constructor builds
 * groups, traces, markers and companions in that order, since later ones use earlier ones.
 */
#include "analysis/mode/analysemode.h"
#include "model/settings/settingnotice.h"

#include "analysis/limit/limitmarkerbase.h"
#include "analysis/marker/marker.h"
#include "analysis/marker/markerreplies.h"
#include "analysis/marker/markerstate.h"
#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysedata.h"
#include "analysis/mode/analysemodestate.h"
#include "analysis/mode/analysepresetreader.h"
#include "analysis/mode/measuresuite.h"
#include "analysis/mode/sweepplayer.h"
#include "analysis/mode/sweeprecorder.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/util/numberhelpers.h"
#include "core/util/texthelpers.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/sysmodevariant.h"
#include "core/widgets/filedialogsink.h"
#include "core/widgets/messagesink.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/analysetracedata.h"
#include "model/mode/amptunitnames.h"
#include "model/mode/modemarker.h"
#include "model/settings/commandrelay.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/devicereplyrange.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "model/trace/tracekeywords.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace {

// Replies of the analysis mode's own settings, by query code.
constexpr quint64 traceModeQuery = ScpiCode::TraceModeQuery;
constexpr quint64 traceDetectorQuery = ScpiCode::TraceDetectorQuery;
constexpr quint64 markerTraceQuery = ScpiCode::CalculateMarkerTraceQuery;
constexpr quint64 peakExcursionQuery = ScpiCode::CalculateTracePeakExcursionQuery;

// Every digit a number has, in the shortest form that reads back exactly.
QString exactNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace S = AnalyseModeState;

// Copies bytes instead of writing through a cast pointer, so an offset need not be aligned for T.
// T has to be trivially copyable, and the caller has to provide a block that reaches offset +
// sizeof(T), because nothing is checked here.
template <typename T> void writeAt(char *block, std::size_t offset, const T &value)
{
    std::memcpy(block + offset, &value, sizeof value);
}

} // namespace

// Replaces the base class's data objects by the mode's own types. Afterwards m_spectrumData and
// m_analyseData are one object, as are m_traceData and m_analyseTraceData, so base code and this
// class work on the same settings and traces.
AnalyseMode::AnalyseMode(QObject *parent) : ModeBase(parent)
{
    m_analyseData = new AnalyseData;
    m_analyseTraceData = new AnalyseTraceData;
    // The base's object has to be freed before its pointer is overwritten, otherwise nothing would
    // refer to it any more.
    delete m_spectrumData;
    m_spectrumData = m_analyseData;
    delete m_traceData;
    m_traceData = m_analyseTraceData;

    // The order matters: traces and markers are handed m_analyseData, whose group pointers are
    // null until buildGroups() has run, and buildMarkers() puts its markers on the trace that
    // buildTraces() selected.
    buildGroups();
    buildTraces();
    buildMarkers();
    // The antenna factors of the radiation measurement: an editable point line.
    setAntennaLine(new LimitMarkerBase(this));
    m_peakListTrace = currentTrace();

    // The companions get the data and trace objects, so they are made once both are filled. The
    // connections below need m_sweepPlayback and m_measure to exist.
    m_measure = AnalyseCompanions::createMeasure(m_analyseData, m_analyseTraceData, this);
    m_sweepRecord = AnalyseCompanions::createRecorder(m_analyseData, m_analyseTraceData, this);
    m_sweepPlayback = AnalyseCompanions::createPlayer(m_analyseData, m_analyseTraceData, this);

    connect(m_analyseData->frequency, &Frequency::freqChanged, [this] { restartTraces(); });
    connect(m_analyseData->bw, &Bandwidth::rbwChanged, [this] { restartTraces(); });
    // Dynamic measurements are switched off when playback begins; each played sweep is then
    // measured through hasTraceData below.
    connect(m_sweepPlayback, &SweepPlayer::begin,
            [this] { m_measure->disableDynamicMeasurements(); });
    connect(m_sweepPlayback, &SweepPlayer::hasTraceData, [this] {
        // The instrument's last reading belongs to the live signal, not to
        // the sweep just played.
        for (Marker *marker : qAsConst(m_analyseMarkers))
            marker->clearReportedAmplitude();
        m_measure->measureSweep();
    });
    connect(m_measure, &MeasureSuite::staticMeasurementDisabled, this,
            &AnalyseMode::onStaticMeasurementDisable);

    // The measurement suite joins the groups, traces and markers already in the list, so the loop
    // below relays its commands too. An object appended after the loop would not be relayed by it.
    m_receivers.append(m_measure);
    for (SpectrumBase *object : qAsConst(m_receivers))
        relay(object);

    m_measure->followCurrentTrace(currentTrace());
}

AnalyseMode::~AnalyseMode() = default;

// The bandwidth group is reachable through two pointers, bw with its full type and bandwidth for
// code that knows the base data alone. Both have to name the same object.
void AnalyseMode::buildGroups()
{
    m_analyseData->ampt = new Ampt(this);
    m_analyseData->frequency = new Frequency(this);
    m_analyseData->bw = new Bandwidth(this);
    m_analyseData->bandwidth = m_analyseData->bw;
    m_analyseData->sweep = new Sweep(this);
    m_receivers << m_analyseData->ampt << m_analyseData->frequency << m_analyseData->bw
                << m_analyseData->sweep;
}

// Positions in the list start at 0 while a trace's own index starts at 1: the trace at position 0
// has index 1. Slots in this class take one or the other, so check which before calling trace().
void AnalyseMode::buildTraces()
{
    QVector<Trace *> list;
    for (quint32 i = 0; i < DeviceLimits::TRACE_SIZE; ++i) {
        auto *trace = new Trace(m_analyseData, this);
        trace->setIndex(quint16(i + 1));
        trace->setColorIndex(int(i));
        list.append(trace);
        m_receivers.append(trace);
        connect(trace, &BaseTrace::stateChanged, [this] { emit realTimeStateChanged(); });
        connect(trace, &BaseTrace::detectorChanged, [this] { emit realTimeStateChanged(); });
    }
    m_analyseTraceData->setTraces(list);
    // A trace has to be selected here, because buildMarkers() and the constructor read
    // currentTrace() next.
    m_analyseTraceData->selectTrace(0);
}

void AnalyseMode::relay(SpectrumBase *object)
{
    relayCommands(object, this);
}

// Every marker goes into two lists in the same order, m_analyseMarkers with its full type and
// m_markers for the base class. currentMarker() and restoreParams() rely on a position meaning the
// same marker in both.
void AnalyseMode::buildMarkers()
{
    for (quint32 i = 0; i < DeviceLimits::MARKER_SIZE; ++i) {
        auto *marker = new Marker(m_analyseData, this);
        marker->setIndex(quint16(i + 1));
        if (Trace *selected = currentTrace())
            selected->addMarker(marker);
        m_analyseMarkers.append(marker);
        m_markers.append(marker);
        m_receivers.append(marker);
        connect(marker, &Marker::peakSearchChanged, this,
                [this](Marker *changed) { onMarkerPeakSearchChanged(changed); });
    }
    m_currentMarker = m_markers.value(0);
}

Bandwidth *AnalyseMode::bandwidth() const
{
    return m_analyseData->bw;
}

Trace *AnalyseMode::currentTrace() const
{
    return m_analyseTraceData->currentTrace();
}

Trace *AnalyseMode::trace(int index) const
{
    return m_analyseTraceData->trace(index);
}

QVector<Trace *> AnalyseMode::traces() const
{
    return m_analyseTraceData->traces();
}

int AnalyseMode::traceCount() const
{
    return m_analyseTraceData->traces().size();
}

int AnalyseMode::markerCount() const
{
    return m_analyseMarkers.size();
}

// Marker numbers start at 1, as instrument channels do here: number 1 gives list position 0. Zero,
// negative numbers and numbers past the end give null.
Marker *AnalyseMode::markerAt(int number) const
{
    return number >= 1 && number <= markerCount() ? m_analyseMarkers.at(number - 1) : nullptr;
}

// m_currentMarker is not used directly as a Marker; its number finds the entry in the typed list.
// The result is null when no marker is selected, so callers test it.
Marker *AnalyseMode::currentMarker() const
{
    return m_currentMarker ? markerAt(m_currentMarker->markerNumber()) : nullptr;
}

int AnalyseMode::positionOfTrace(const Trace *trace) const
{
    // The const_cast only matches the list's element type; the trace is compared by address and
    // not changed. A null or unlisted trace gives -1, which saveState() stores as "none".
    return trace ? traces().indexOf(const_cast<Trace *>(trace)) : -1;
}

bool AnalyseMode::NdbOn() const
{
    return m_ndbFctnSwitch.isOn();
}

// --- marker functions ---------------------------------------------------

void AnalyseMode::setNdbValue(double value)
{
    // NaN fails both comparisons below and would pass through the clamp, so it is turned into the
    // minimum first.
    if (std::isnan(value))
        value = DeviceLimits::MIN_NDB;
    if (value > DeviceLimits::MAX_NDB)
        value = DeviceLimits::MAX_NDB;
    if (value < DeviceLimits::MIN_NDB)
        value = DeviceLimits::MIN_NDB;
    m_ndbValue = NdbVariant(value);
    if (Marker *marker = currentMarker())
        marker->setFctnNdb(NdbVariant(value));
}

// N dB and noise exclude each other on the current marker, whose function number is 1 for N dB, 2
// for noise and 0 for neither. Switching one on calls the other's setter with off, and the off
// branch calls nothing back, so the mutual calls end after one step. Switching off resets the
// marker only if it still has this function: with fctn() at 2, switching N dB off leaves the noise
// function alone.
void AnalyseMode::setNdbFctn(const SwitchVariant &on)
{
    m_ndbFctnSwitch = on;
    Marker *marker = currentMarker();
    if (on.isOn()) {
        setNoiseFctn(SwitchVariant(0));
        if (marker) {
            marker->setFctn(1);
            marker->setNdbOn(true);
        }
    } else if (marker && marker->fctn() == 1) {
        marker->setFctn(0);
        marker->setNdbOn(false);
    }
}

void AnalyseMode::setNoiseFctn(const SwitchVariant &on)
{
    m_noiseFctnSwitch = on;
    Marker *marker = currentMarker();
    if (on.isOn()) {
        // This comes before setFctn(2): with N dB active, fctn() goes from 1 to 0 here and then to
        // 2.
        setNdbFctn(SwitchVariant(0));
        if (marker)
            marker->setFctn(2);
    } else if (marker && marker->fctn() == 2) {
        marker->setFctn(0);
    }
}

// Sends the stored value, which setNdbValue() has already clamped, with up to six significant
// digits. The instrument thus gets the value the program holds and not the raw input.
void AnalyseMode::sendNdbValue()
{
    emit send(Content{0, 0, scpiNdbValueCmd(QString::number(m_ndbValue.toDouble(), 'g', 6))});
}

void AnalyseMode::markerFctnNdbSwitchSlot(bool value)
{
    setNdbFctn(SwitchVariant(value ? 1 : 0));
    emit send(Content{0, 0, scpiNdbStateCmd(QString::number(m_ndbFctnSwitch.isOn() ? 1 : 0))});
}

void AnalyseMode::markerFctnNdbInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    NdbVariant typed;
    // Text that does not read changes nothing and sends nothing. NdbInputSlot() differs: it takes
    // such text as 0 and leaves the clamp to setNdbValue().
    if (!typed.fromString(value))
        return;
    setNdbValue(typed.toDouble());
    sendNdbValue();
}

void AnalyseMode::markerFctnNdbStepSlot(bool up)
{
    setNdbValue(m_ndbValue.toDouble() + (up ? 1.0 : -1.0));
    sendNdbValue();
}

void AnalyseMode::markerFctnNdbWheelSlot(int count)
{
    const double n = m_ndbValue.toDouble();
    // The size of one wheel notch comes from minResolution() for the present value, so it is
    // worked out afresh on each call.
    setNdbValue(n + count * minResolution(n, 0.01));
    sendNdbValue();
}

void AnalyseMode::markerFctnNoiseSwitchSlot(bool value)
{
    setNoiseFctn(SwitchVariant(value ? 1 : 0));
    emit send(
        Content{0, 0, scpiMarkerNoiseStateCmd(QString::number(m_noiseFctnSwitch.isOn() ? 1 : 0))});
}

void AnalyseMode::NdbInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    NdbVariant typed;
    setNdbValue(typed.fromString(value) ? typed.toDouble() : 0.0);
}

void AnalyseMode::NdbInputSlot(QString value)
{
    NdbInputSlot(value, 0);
}

// Steps by 10 and sends no command itself, whereas markerFctnNdbStepSlot() steps by 1 and sends
// the result. Both go through the same clamp.
void AnalyseMode::NdbStepSlot(bool up)
{
    setNdbValue(m_ndbValue.toDouble() + (up ? 10.0 : -10.0));
}

void AnalyseMode::NdbWheelSlot(int count)
{
    const double n = m_ndbValue.toDouble();
    setNdbValue(n + count * minResolution(n, 0.1));
}

// --- traces ---------------------------------------------------------------

void AnalyseMode::traceSelectTraceSlot(int index)
{
    m_analyseTraceData->selectTrace(index);
    emit showSignal();
}

// The index is the 1-based trace index: 3 copies to list position 2. Copying a trace to itself, to
// a missing trace or from a blank one does nothing.
void AnalyseMode::traceCopyToSlot(int index)
{
    Trace *source = currentTrace();
    if (!source || index == source->index())
        return;
    Trace *destination = trace(index - 1);
    if (!destination || source->state().toInt() == StateTraceVariant::Blank)
        return;
    // The data is copied first, then detector and average size, and the copy ends in the View
    // state whatever state the source is in.
    destination->copyFrom(*source);
    destination->setDetector(source->detector());
    destination->setAvgSize(source->avgSize());
    destination->setState(StateTraceVariant::View);
}

// Swaps detector, state and average size between the current trace and the one with the given
// 1-based index. Nothing happens if either trace is blank or both are the same.
void AnalyseMode::traceExchangeWithSlot(int index)
{
    Trace *a = currentTrace();
    if (!a || index == a->index())
        return;
    Trace *b = trace(index - 1);
    if (!b || a->state().toInt() == StateTraceVariant::Blank ||
        b->state().toInt() == StateTraceVariant::Blank)
        return;
    // The detector and state slots take 0-based positions, so both indexes are lowered by one. All
    // six settings are read before the first slot runs; otherwise the second trace would get back
    // a value already overwritten.
    const int ia = a->index() - 1;
    const int ib = index - 1;
    const DetectVariant detectorA = a->detector();
    const DetectVariant detectorB = b->detector();
    const int stateA = a->state().toInt();
    const int stateB = b->state().toInt();
    const qint16 avgA = a->avgSize();
    const qint16 avgB = b->avgSize();
    traceDetectorSlot(ia, detectorB);
    traceDetectorSlot(ib, detectorA);
    traceStateSlot(ia, stateB);
    traceStateSlot(ib, stateA);
    a->setAvgSize(avgB);
    b->setAvgSize(avgA);
    // Puts the selection on the trace that was current at the start, whatever the slots above did
    // to it.
    m_analyseTraceData->selectTrace(ia);
}

void AnalyseMode::traceResetSlot()
{
    if (Trace *selected = currentTrace())
        selected->restart();
}

// Writes one "frequency,value" line per point, spread evenly so that the last point falls on start
// + span. With start 100, span 100 and three values the frequencies are 100, 150 and 200. No
// values give an empty array.
QByteArray AnalyseMode::traceCsv(const QVector<double> &values, double start, double span)
{
    QByteArray csv;
    const int n = values.size();
    for (int i = 0; i < n; ++i) {
        // A single point stands at the start instead of dividing by zero.
        const double f = n > 1 ? start + i * span / (n - 1) : start;
        csv += exactNumber(f).toLatin1();
        csv += ',';
        csv += exactNumber(values.at(i)).toLatin1();
        csv += "\r\n";
    }
    return csv;
}

void AnalyseMode::traceSaveDataSlot()
{
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存迹线数据"), QDir::homePath(), QStringLiteral("CSV File (*.csv);"));
    if (path.isEmpty())
        return;
    // The points are taken after the dialog has closed, so the file holds the trace as it is then.
    // Without a current trace the list is empty and so is the file.
    Trace *selected = currentTrace();
    const QVector<double> values = selected ? *selected->dataRef() : QVector<double>();
    const double start = frequency()->start().toDouble();
    const double span = frequency()->span().toDouble();

    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!written) {
        qWarning() << "Faild to open file" << path << file.errorString();
    } else {
        const QByteArray csv = traceCsv(values, start, span);
        // write() may just fill the file's buffer, so a full disk can show up first in flush().
        // Success needs both the full byte count and a good flush; close() would not report the
        // failure here.
        written = file.write(csv) == csv.size() && file.flush();
        if (!written)
            qWarning() << "Failed to write" << path << file.errorString();
        file.close();
    }
    if (written)
        MessageSink::information(tr("提醒"), tr("保存文件成功"), false);
    else
        MessageSink::warning(tr("警告"), tr("保存文件失败"), false);
}

// Ignores Blank as well as a position without a trace, so no caller can blank a trace through this
// method.
void AnalyseMode::setTraceState(int index, const StateTraceVariant &state)
{
    const int value = state.toInt();
    Trace *target = trace(index);
    if (value == StateTraceVariant::Blank || !target)
        return;
    target->setState(static_cast<StateTraceVariant::StateType>(value));
}

void AnalyseMode::setTraceDetector(int index, const DetectVariant &detector)
{
    const int value = detector.toInt();
    Trace *target = trace(index);
    // The accepted numbers are 0 to 6 without QuasiPeak; any other value leaves the trace's
    // detector as it is.
    if (value < 0 || value > 6 || value == DetectVariant::QuasiPeak || !target)
        return;
    target->setDetector(detector);
}

// --- markers ----------------------------------------------------------------

void AnalyseMode::markerPlaceTraceSlot(int index)
{
    // Here the index is a 0-based position, unlike in the copy and exchange slots.
    Marker *marker = currentMarker();
    Trace *target = trace(index);
    if (!target || !m_markerTrace || !marker)
        return;
    // The marker leaves its old trace before it joins the new one, since a marker reads one trace.
    // The command follows the move because traceIndex() is read from the marker for its text.
    m_markerTrace->removeMarker(marker);
    target->addMarker(marker);
    m_markerTrace = target;
    emit send(
        Content{0, 0, scpiMarkerTraceCmd(QString::number(marker->traceIndex()), marker->index())});
}

// The gate for delta input: gives the current marker only outside zero span, as the delta is a
// frequency distance, and only in the NORMal or DELTa state. Null tells the slots below to do
// nothing.
Marker *AnalyseMode::deltaMarker() const
{
    if (frequency()->isZeroSpan())
        return nullptr;
    Marker *marker = currentMarker();
    if (!marker || (marker->state() != Marker::NORMal && marker->state() != Marker::DELTa))
        return nullptr;
    return marker;
}

// Does not test the current marker for null: call it only after deltaMarker() has returned one.
// The delta goes into the marker in Hz, and the same delta is sent as text with its whitespace
// removed.
void AnalyseMode::applyDelta(double delta)
{
    Marker *marker = currentMarker();
    marker->setDeltaFreqInput(delta);
    QString text = FreqVariant(delta, FreqVariant::Hz).toString(true, 0);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    emit send(Content{0, 0, scpiMarkerXCmd(text, marker->index())});
}

void AnalyseMode::markerDeltaInputSlot(QString value, signed char unit)
{
    Marker *marker = deltaMarker();
    if (!marker)
        return;
    FreqVariant typed;
    // Text that does not read leaves the delta unchanged and sends nothing; showMarker is emitted
    // so that listeners can show the marker's present values.
    if (!typed.fromString(value, unit)) {
        emit marker->showMarker();
        return;
    }
    qDebug() << "refMarker:" << marker->referencePoint()->frequency()
             << "marker:" << marker->point()->frequency();
    applyDelta(typed.toDouble());
    qDebug() << "refMarker:" << marker->referencePoint()->frequency()
             << "marker:" << marker->point()->frequency();
}

// A bare number is in Hz, as in every other one-argument frequency input.
void AnalyseMode::markerDeltaInputSlot(QString value)
{
    markerDeltaInputSlot(value, 0);
}

void AnalyseMode::markerDeltaStepSlot(bool up)
{
    Marker *marker = deltaMarker();
    if (!marker)
        return;
    const double step = frequency()->step().toDouble();
    applyDelta(marker->deltaValue().frequency() + (up ? step : -step));
}

void AnalyseMode::markerDeltaWheelSlot(int count)
{
    Marker *marker = deltaMarker();
    if (!marker)
        return;
    // One notch is a hundredth of the frequency step: with a step of 1 MHz, three notches move the
    // delta by 30 kHz.
    applyDelta(marker->deltaValue().frequency() + count * frequency()->step().toDouble() / 100);
}

// This slot and the five below pass the request to the current marker and do nothing when there is
// none.
void AnalyseMode::markerToSpanDeltaSlot()
{
    if (Marker *marker = currentMarker())
        marker->toSpanDelta();
}

void AnalyseMode::markerToCenterDeltaSlot()
{
    if (Marker *marker = currentMarker())
        marker->toCenterDelta();
}

void AnalyseMode::markerToStepSlot()
{
    if (Marker *marker = currentMarker())
        marker->toStep();
}

void AnalyseMode::markerToRefSlot()
{
    if (Marker *marker = currentMarker())
        marker->toRefLevel();
}

void AnalyseMode::markerToStartSlot()
{
    if (Marker *marker = currentMarker())
        marker->toStart();
}

void AnalyseMode::markerToStopSlot()
{
    if (Marker *marker = currentMarker())
        marker->toStop();
}

// The marker's level readout is the instrument's own marker reading: a
// search the instrument is not told about leaves it reading the old place.
void AnalyseMode::markerPeakMax()
{
    if (Marker *marker = currentMarker())
        marker->peak();
}

void AnalyseMode::markerPeakMin()
{
    if (Marker *marker = currentMarker())
        marker->minimum();
}

// --- peak list --------------------------------------------------------------
// The peak list shown is the one of peakListTrace; the steps start from its
// own values.

void AnalyseMode::peakListSwitchSlot(bool value)
{
    // Dynamic measurements are stopped whichever way the switch goes, before the peak list itself
    // changes.
    m_measure->disableDynamicMeasurements();
    m_peakListSwitch.setOn(value);
    if (m_peakListTrace)
        m_peakListTrace->setPeakListEnabled(SwitchVariant(value ? 1 : 0));
    // The list may still be on for a trace chosen earlier, because peakListSelectTraceSlot() moves
    // the pointer without touching the old trace's flag. Switching off therefore clears every
    // trace.
    if (!value) {
        for (Trace *t : traces())
            t->setPeakListEnabled(SwitchVariant(0));
    }
}

void AnalyseMode::peakListSelectTraceSlot(int index)
{
    Trace *p = trace(index);
    // A blank, missing or already chosen trace keeps the present choice. showSignal goes out in
    // each case, so listeners can show the choice that holds.
    if (p && p != m_peakListTrace && p->state().toInt() != StateTraceVariant::Blank)
        m_peakListTrace = p;
    emit showSignal();
}

// A text that does not read counts as 0 dB.
void AnalyseMode::peakListNdbInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    DecibelVariant excursion;
    if (!excursion.setText(value))
        excursion = DecibelVariant(0.0);
    setPeakListNdb(excursion.toDouble());
}

void AnalyseMode::peakListNdbInputSlot(QString value)
{
    peakListNdbInputSlot(value, 0);
}

void AnalyseMode::peakListNdbStepSlot(bool up)
{
    if (m_peakListTrace)
        setPeakListNdb(m_peakListTrace->peakListNdb().toDouble() + (up ? 10.0 : -10.0));
}

void AnalyseMode::peakListNdbWheelSlot(int count)
{
    // A notch is 1 dB here, against 10 dB for a step; from 6 dB, two notches up ask for 8 dB.
    if (m_peakListTrace)
        setPeakListNdb(m_peakListTrace->peakListNdb().toDouble() + count);
}

void AnalyseMode::setPeakListNdb(double dB)
{
    if (!m_peakListTrace)
        return;
    DecibelVariant excursion(dB);
    m_peakListTrace->setPeakListNdb(excursion);
}

void AnalyseMode::peakListSearchModeSlot(int value)
{
    // Any value other than 0 counts as 1, so an unexpected number cannot reach the variant. The
    // sort order below is treated alike.
    if (m_peakListTrace)
        m_peakListTrace->setPeakListSearchMode(MinMaxVariant(value != 0 ? 1 : 0));
}

void AnalyseMode::peakLIstSortOrderSlot(int value)
{
    if (m_peakListTrace)
        m_peakListTrace->setPeakListSortOrder(PeakSortVariant(value != 0 ? 1 : 0));
}

// A text that is no whole number changes nothing.
void AnalyseMode::peakListSizeInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    bool ok = false;
    const int size = value.trimmed().toInt(&ok);
    if (ok && m_peakListTrace)
        m_peakListTrace->setPeakListSize(size);
}

void AnalyseMode::peakListSizeInputSlot(QString value)
{
    peakListSizeInputSlot(value, 0);
}

void AnalyseMode::peakListSizeStepSlot(bool up)
{
    if (m_peakListTrace)
        m_peakListTrace->setPeakListSize(m_peakListTrace->peakListSize() + (up ? 10 : -10));
}

void AnalyseMode::peakListSizeWheelSlot(int count)
{
    if (m_peakListTrace)
        m_peakListTrace->setPeakListSize(m_peakListTrace->peakListSize() + count);
}

// Called when the measurement suite reports a static measurement disabled: peak search is switched
// off on all markers, not just on the current one.
void AnalyseMode::onStaticMeasurementDisable()
{
    for (Marker *marker : qAsConst(m_analyseMarkers))
        marker->setPeakSearch(SwitchVariant(0));
}

// --- amplitude units ----------------------------------------------------------

QStringList AnalyseMode::unitNames() const
{
    // The order sets the priority: with radiation measurement on, field strength units are offered
    // even if phase noise is on as well.
    if (isRadiationMeasEnabled())
        return fieldStrengthUnitNames();
    if (Setting::currentMode().toInt() == 0 && m_measure->phaseNoiseState().isOn())
        return {AmptVariant::unitName(AmptVariant::DbcHz)};
    return levelUnitNames();
}

// --- replies ------------------------------------------------------------------

void AnalyseMode::applyDeviceValue(quint64 code, QString reply, quint16 channel)
{
    // The instrument goes on measuring the live signal while a recording
    // plays; the markers read the played trace they stand on.
    if (MarkerReplies::isLevelReply(code) && m_sweepPlayback->isPlaying())
        return;
    // Marker replies are tried first; true means the reply has been dealt with and must not reach
    // the switch below.
    if (MarkerReplies::apply(code, reply, channel, m_analyseMarkers))
        return;
    // Channels count from 1, so channel 0 is out of range. The marker looked up next may be null,
    // which matters only to the marker-trace reply, where it is tested.
    const bool traceInRange = channel >= 1 && channel <= traceCount();
    Marker *marker = markerAt(channel);
    switch (code) {
    case traceModeQuery: {
        QString keyword = reply;
        // The keyword's position in the list is used directly as the state number, so the list has
        // to stay in the order of StateType. An unknown keyword gives -1 and is dropped.
        const int state = traceModeKeywords().indexOf(lettersOnly(keyword));
        if (state < 0 || state == StateTraceVariant::Blank || !traceInRange)
            return;
        setTraceState(channel - 1,
                      StateTraceVariant(static_cast<StateTraceVariant::StateType>(state)));
        return;
    }
    case traceDetectorQuery: {
        // As with the states, the list position is the detector number and has to match
        // DetectType. setTraceDetector() then refuses the values it does not take.
        const int detector = traceDetectorKeywords().indexOf(reply);
        if (detector < 0 || !traceInRange)
            return;
        setTraceDetector(channel - 1,
                         DetectVariant(static_cast<DetectVariant::DetectType>(detector)));
        return;
    }
    case markerTraceQuery: {
        int number = 0;
        // The channel names the marker and the reply's text names the trace, both counted from 1.
        // Channel 2 with the text "3" puts marker 2 on the trace at position 2.
        if (!readReplyInt(reply, &number) || number < 1 || number > traceCount() || !marker)
            return;
        // A marker reads one trace: it leaves the one it was on.
        for (Trace *other : traces()) {
            if (other->index() != number)
                other->removeMarker(marker);
        }
        // The trace is used without a null test because number was checked against 1 to
        // traceCount() above. Keep that check if this case is changed.
        trace(number - 1)->addMarker(marker);
        return;
    }
    case peakExcursionQuery: {
        double db = 0.0;
        if (!traceInRange || !DeviceReplyRange::read(code, reply, &db))
            return;
        trace(channel - 1)->setPeakExcursion(DecibelVariant(db));
        return;
    }
    default:
        ModeBase::applyDeviceValue(code, reply, channel);
    }
}

// --- presets ------------------------------------------------------------------

void AnalyseMode::preset()
{
    ModeBase::preset();
    // These two act on the current marker alone, so they run before presetMarkers() makes the
    // first marker current. resetSelection() repeats them for that first marker.
    setNdbFctn(SwitchVariant(0));
    setNoiseFctn(SwitchVariant(0));
    for (Trace *t : traces())
        t->preset();
    presetMarkers();
    m_measure->preset();
    m_sweepRecord->presetRecord();
    m_sweepPlayback->presetPlayback();
    // Comes last because it emits show(): by then the traces, markers and companions have been
    // preset.
    resetSelection();
}

void AnalyseMode::resetSelection()
{
    m_analyseTraceData->selectTrace(0);
    // The marker is selected before the N dB and noise calls below, as those write to the current
    // marker; the value 3 thus lands on the first one.
    m_currentMarker = m_markers.value(0);
    m_peakListTrace = trace(0);
    m_markerTrace = trace(0);
    setNdbFctn(SwitchVariant(0));
    setNdbValue(3);
    setNoiseFctn(SwitchVariant(0));
    emit show();
}

void AnalyseMode::resetPeakLists()
{
    for (Trace *trace : traces())
        trace->resetPeakList();
}

void AnalyseMode::presetMarkers()
{
    ModeBase::presetMarkers();
    const QVector<Trace *> list = traces();
    for (Marker *marker : qAsConst(m_analyseMarkers)) {
        marker->preset();
        // A marker reads one trace: it leaves any other it was placed on.
        Trace *selected = currentTrace();
        for (Trace *other : list) {
            if (other != selected)
                other->removeMarker(marker);
        }
        if (selected)
            selected->addMarker(marker);
    }
    m_analyseTraceData->selectTrace(0);
    m_currentMarker = m_markers.value(0);
    // Done after the selection has moved to the first marker, so that this marker gets the 3 dB.
    if (Marker *first = currentMarker())
        first->setFctnNdb(NdbVariant(3.0));
    m_markerTrace = currentTrace();
}

// The instrument keeps its markers through the program's preset: they are
// switched off there too.
void AnalyseMode::presetMarkersSlot()
{
    // The peak search states are noted before presetMarkers() presets the markers, because
    // sendOffToDevice() is given the state each marker had before.
    QVector<bool> peaking;
    for (Marker *marker : qAsConst(m_analyseMarkers))
        peaking.append(marker->peakSearchState().isOn());
    presetMarkers();
    for (int i = 0; i < m_analyseMarkers.size(); ++i)
        m_analyseMarkers.at(i)->sendOffToDevice(peaking.at(i));
}

void AnalyseMode::presetAllSlot()
{
    for (Trace *t : traces())
        t->preset();
    // Has to come before preset(), which presets the markers as well: the peak search states noted
    // in presetMarkersSlot() would otherwise be read too late.
    presetMarkersSlot();
    preset();
    // preset() has moved the selection to the first trace, so Refresh goes to that one.
    if (Trace *selected = currentTrace())
        selected->stateSwitchSlot(StateTraceVariant::Refresh);
    // The settings groups and the traces' settings were preset here only,
    // while the instrument kept its own (attenuation, peak excursion, ...):
    // what the screen shows must be what the instrument holds.
    emit readBackRequested();
}

// Resets the traces but leaves the selection alone, so Refresh goes to whichever trace is current,
// not necessarily the first.
void AnalyseMode::presetTracesSlot()
{
    for (Trace *t : traces())
        t->reset();
    if (Trace *selected = currentTrace())
        selected->stateSwitchSlot(StateTraceVariant::Refresh);
}

// --- saved state ----------------------------------------------------------------

void AnalyseMode::saveState(char *block)
{
    // The explicit type in writeAt fixes the stored width, one byte for a switch, whatever type
    // the expression has. restoreParams() reads the same offsets, so both have to change together.
    writeAt<quint8>(block, S::spareSwitch, m_spareSwitch.isOn() ? 1 : 0);
    writeAt<quint8>(block, S::ndbFctnSwitch, m_ndbFctnSwitch.isOn() ? 1 : 0);
    writeAt<quint8>(block, S::noiseFctnSwitch, m_noiseFctnSwitch.isOn() ? 1 : 0);
    writeAt<quint8>(block, S::reservedSwitch, 0);
    writeAt<double>(block, S::ndbValue, m_ndbValue.toDouble());
    FrequencyParams frequencyRecord;
    frequency()->getParams(frequencyRecord);
    writeAt(block, S::frequencyParams, frequencyRecord);
    AmptParams amptRecord;
    ampt()->getParams(amptRecord);
    writeAt(block, S::amptParams, amptRecord);
    writeAt(block, S::bandwidthParams, bandwidth()->getParams());
    writeAt(block, S::sweepParams, sweep()->getParams());

    const QVector<Trace *> list = traces();
    // Records lie recordSize bytes apart, so a record must not be larger than that. The limit
    // maxTraces keeps a longer trace list from running into the next region; the markers below
    // follow the same rule.
    for (int i = 0; i < list.size() && i < int(S::maxTraces); ++i)
        writeAt(block, S::traceParams + S::recordSize * i, list.at(i)->getParams());
    for (int i = 0; i < markerCount() && i < int(S::maxMarkers); ++i) {
        MarkerState record;
        m_analyseMarkers.at(i)->saveState(record);
        // The trace number is stored counted from 1, with restoreParams() taking 0 or less as "no
        // trace". The four selections below are stored as positions from 0, with -1 for none.
        record.traceNumber = m_analyseMarkers.at(i)->traceIndex();
        writeAt(block, S::markerStates + S::recordSize * i, record);
    }
    writeAt<qint32>(block, S::currentTrace, positionOfTrace(AnalyseMode::currentTrace()));
    writeAt<qint32>(block, S::currentMarker,
                    m_currentMarker ? m_markers.indexOf(m_currentMarker) : -1);
    writeAt<qint32>(block, S::markerTrace, positionOfTrace(m_markerTrace));
    writeAt<qint32>(block, S::peakListTrace, positionOfTrace(m_peakListTrace));
    // Each companion writes its own region from the pointer given here; regionFault() and
    // restoreParams() use the same three offsets.
    m_measure->saveState(block + S::measureState);
    m_sweepRecord->saveParam(block + S::recorderPart);
    m_sweepPlayback->saveParam(block + S::playerPart);
}

QString AnalyseMode::presetFault(const char *block) const
{
    // Wraps a part as a judge that regionFault() can call. A part that is null finds no fault, so
    // its region does not block a restore.
    const auto judged = [](auto *part) {
        return [part](const char *bytes) { return part ? part->presetFault(bytes) : QString(); };
    };
    return regionFault(block, judged(m_measure), judged(m_sweepRecord), judged(m_sweepPlayback));
}

QString AnalyseMode::regionFault(const char *block, const PartJudge &measure,
                                 const PartJudge &recorder, const PartJudge &player)
{
    // The mode's own fields are judged first, then measurement, recorder and player. The first
    // fault found ends the search, and its field name is turned into the refusal text. An empty
    // result means the block is accepted.
    QString field = AnalysePresetReader(block).faultyField();
    if (field.isEmpty())
        field = measure(block + S::measureState);
    if (field.isEmpty())
        field = recorder(block + S::recorderPart);
    if (field.isEmpty())
        field = player(block + S::playerPart);
    return field.isEmpty() ? QString() : AnalysePresetReader::refusal(field);
}

// Every record is read field by field; presetFault() judged the values.
// Positions and trace numbers that lie outside the mode's lists are still
// skipped: the modes restore blocks the hub has not judged too.
void AnalyseMode::restoreParams(const char *block)
{
    // The amplitude record is put aside in m_pendingAmptParams and not applied in this method;
    // restoreState() applies it after this method returns.
    const AnalysePresetReader stored(block);
    *m_pendingAmptParams = stored.ampt();
    m_sweepRecord->loadParam(block + S::recorderPart);
    m_sweepPlayback->loadParam(block + S::playerPart);
    frequency()->applyParams(stored.frequency());
    bandwidth()->applyParams(stored.bandwidth());
    sweep()->applyParams(stored.sweep());

    const QVector<Trace *> list = traces();
    for (int i = 0; i < list.size() && i < int(S::maxTraces); ++i)
        list.at(i)->applyParams(stored.trace(i));

    const int selected = stored.position(int(S::currentTrace));
    if (trace(selected))
        m_analyseTraceData->selectTrace(selected);
    if (Trace *t = trace(stored.position(int(S::markerTrace))))
        m_markerTrace = t;
    if (Trace *t = trace(stored.position(int(S::peakListTrace))))
        m_peakListTrace = t;

    for (int j = 0; j < markerCount() && j < int(S::maxMarkers); ++j) {
        const MarkerState record = stored.marker(j);
        Marker *marker = m_analyseMarkers.at(j);
        // Stored number 1 means position 0. With 0 or a number that has no trace, the marker stays
        // on the trace it is on.
        Trace *t = record.traceNumber > 0 ? trace(record.traceNumber - 1) : nullptr;
        if (t) {
            for (Trace *other : list) {
                if (other != t)
                    other->removeMarker(marker);
            }
            t->placeMarker(marker);
        }
        // Comes after the placing, so the record is restored to a marker that already stands on
        // its stored trace.
        marker->restoreState(record);
    }
    const int markerPosition = stored.position(int(S::currentMarker));
    // Has to be settled before the N dB and noise calls below, which write to the current marker.
    if (markerPosition >= 0 && markerPosition < m_markers.size())
        m_currentMarker = m_markers.at(markerPosition);

    // The order decides when both flags are set: the noise call comes last and switches N dB off
    // again. With N dB alone set, the noise call with 0 finds function 1 on the marker and leaves
    // it.
    setNdbFctn(SwitchVariant(stored.flag(int(S::ndbFctnSwitch)) ? 1 : 0));
    setNdbValue(stored.number(int(S::ndbValue)));
    setNoiseFctn(SwitchVariant(stored.flag(int(S::noiseFctnSwitch)) ? 1 : 0));
    m_measure->loadState(block + S::measureState);
    // Tells listeners whether the list belongs on screen, judged by the restored peak list trace
    // and not by the current trace.
    if (m_peakListTrace)
        emit m_peakListTrace->showWidget(m_peakListTrace->peakListOn().isOn());
}

void AnalyseMode::restoreState(const char *block)
{
    // The hub judges a file before it restores; a block that comes any
    // other way is judged here, and one that fails changes nothing.
    const QString refusal = presetFault(block);
    if (!refusal.isEmpty()) {
        qWarning() << "AnalyseMode::restoreState refused:" << refusal;
        SettingNotice::show(refusal);
        return;
    }
    restoreParams(block);
    // restoreParams() has set the amplitude record aside but not applied it, so it is read from
    // the block again and applied here, after all other settings.
    ampt()->applyParams(AnalysePresetReader(block).ampt());
}
