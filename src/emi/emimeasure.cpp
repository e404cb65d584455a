/*
 * Drives the EMI receiver's measurement sequences as a state machine fed by timers and signals.
 * startMeasureSlot toggles the run through setResume, runSequence begins the chosen sequence, and
 * the handlers for a finished scan pass, search, signal list or measurement start the next step or
 * pause. m_resume is true while paused, and the search and measuring handlers check it first, so a
 * late event continues nothing. Instrument replies enter by onReceived (point polls, signal list)
 * or applyDeviceValue (settings). Loading a test standard fills segments, view, detectors and
 * limit lines; saveState and restoreState pass the settings through one record.
 */
#include "emi/emimeasure.h"

#include "analysis/limit/limitlinestate.h"
#include "analysis/limit/limitmarker.h"
#include "core/device/devicelimits.h"
#include "core/util/filenames.h"
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "emi/antennaeinfo.h"
#include "emi/emidata.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimeterstate.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanconfig.h"
#include "emi/emiscanstate.h"
#include "emi/emisegmentlimits.h"
#include "emi/emisearchconfig.h"
#include "emi/emisearchstate.h"
#include "emi/emisweep.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitrace.h"
#include "hub/preset/userparamlayout.h"
#include "hub/realtimepausecontrol.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/emitracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/settingnotice.h"
#include "model/trace/tracekeywords.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

namespace L = UserParamLayout;
// Offsets inside the measurement's part.
constexpr int sequenceOffset = 0;
// The sequence is a 4-byte integer at 0; saveState leaves bytes 4 to 7 between it and the antenna
// line untouched.
constexpr int antennaOffset = 8;
constexpr int limitOffset = L::EmiLimitPart - L::EmiMeasurement;
constexpr int meterOffset = L::EmiMeterConfiguration - L::EmiMeasurement;
constexpr int scanOffset = L::EmiScanConfiguration - L::EmiMeasurement;
constexpr int searchOffset = L::EmiSearchConfiguration - L::EmiMeasurement;

// An exact match rather than a bound: a field added to the scan record shifts its end, and the
// build stops before saved records could overlap or move.
static_assert(L::EmiScanConfiguration + int(sizeof(EMIScanState)) == L::EmiSearchConfiguration,
              "the scan table's part ends where the search's begins");
static_assert(L::EmiSearchConfiguration + int(sizeof(EMISearchState)) == L::EmiMeterConfiguration,
              "the search's part ends where the meters' begins");
static_assert(antennaOffset + int(sizeof(LimitLineState)) <= limitOffset,
              "the antenna line's record ends before the limit lines' part");

static_assert(L::EmiRegion + L::EmiMeterConfiguration + int(sizeof(EMIMeterState)) <= L::CrcOffset,
              "the meters' part lies inside the EMI region");

// One constant serves both ends of an exchange: it builds the query that goes out and labels the
// case in onReceived that takes the reply.
constexpr quint64 tracePointsQuery = ScpiCode::TracePointsQuery;
// How long the final measurement waits for the instrument's signal list:
// its count and two short answers for each signal, none of which waits for
// a measurement of the instrument.
constexpr int readBackBoundMs = 10000;
constexpr quint64 signalCountQuery = ScpiCode::SenseEmiSignallistCountQuery;
constexpr quint64 signalTraceIndexQuery = ScpiCode::SenseEmiSignallistTraeceIndexQuery;
constexpr quint64 signalXQuery = ScpiCode::SenseEmiSignallistMarkerXQuery;
// The instrument's limits of its signal list: peaks per segment and
// segments in its scan table.
constexpr int maxPeaksPerSegment = 20;
// With the peak limit above it bounds maxDeviceSignals at 20 * 100 = 2000, which also keeps a
// signal number within the quint16 channel of a query.
constexpr int maxSegments = 100;

// The values of m_measureState. The antenna and search parts are given the address of that member,
// so it has to be set before a call into them that depends on it.
enum State
{
    IdleState = 0,
    ScanState = 1,
    FinalState = 2
};

// The position of a keyword reply in a list, matched as the instrument
// answers: the whole keyword or its short (upper-case) form, any case.
int keywordIndex(const QStringList &keywords, const QString &reply)
{
    // The first match wins, and -1 tells the caller to drop the reply. The short form collects
    // capitals and digits: a keyword "QPeak" would give "QP", so "qpeak" and "qp" both match it.
    const QString text = reply.trimmed();
    for (int i = 0; i < keywords.size(); ++i) {
        const QString &keyword = keywords.at(i);
        QString shortForm;
        for (const QChar c : keyword) {
            if (c.isUpper() || c.isDigit())
                shortForm.append(c);
        }
        // A keyword without capitals or digits has an empty short form. Without the isEmpty check
        // an empty reply would match such a keyword.
        if (text.compare(keyword, Qt::CaseInsensitive) == 0 ||
            (!shortForm.isEmpty() && text.compare(shortForm, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

// Whether the scan's next band is set up by the sequence, rather than left
// past the end for the search to take over.
bool scanWrapsAround(const EMIMeasSequenceVariant &sequence)
{
    // Only sequence 0 goes round. In the others advanceBand leaves the band index equal to the
    // band count once a pass has ended.
    return sequence.type() == 0;
}

// Numeric settings the instrument reports back, by query code, and the range
// the editors keep each in: a reply outside it is no setting the instrument
// could hold, and is refused like one that does not read.
constexpr quint64 meterLimitReply = ScpiCode::SenseEmiMeterLimitValueQuery;
constexpr quint64 detectorDwellReply = ScpiCode::SenseEmiMeasureDetectDwelltimeQuery;
constexpr quint64 segmentDwellReply = ScpiCode::SenseEmiScanSegmentDwelltimeQuery;
constexpr quint64 segmentRbwStepReply = ScpiCode::SenseEmiScanSegmentBandwidthResolutionStepQuery;
constexpr quint64 segmentStartReply = ScpiCode::SenseEmiScanSegmentFrequencyStartQuery;
constexpr quint64 segmentStopReply = ScpiCode::SenseEmiScanSegmentFrequencyStopQuery;
constexpr quint64 segmentRbwReply = ScpiCode::SenseEmiScanSegmentBandwidthResolutionQuery;
constexpr quint64 segmentThresholdReply = ScpiCode::SenseEmiScanSegmentPeakThresholdQuery;
constexpr quint64 segmentOffsetReply = ScpiCode::SenseEmiScanSegmentPeakOffsetQuery;
constexpr quint64 segmentPeakCountReply = ScpiCode::SenseEmiScanSegmentPeakNumberQuery;

// Lists the codes whose reply must be a finite number in range before applyDeviceValue uses it.
// Keyword and switch replies are not listed, since failing to read as a number is no error for
// them.
bool numericReply(quint64 code)
{
    switch (code) {
    case meterLimitReply:
    case detectorDwellReply:
    case segmentDwellReply:
    case segmentRbwStepReply:
    case segmentStartReply:
    case segmentStopReply:
    case segmentRbwReply:
    case segmentThresholdReply:
    case segmentOffsetReply:
    case segmentPeakCountReply:
        return true;
    default:
        return false;
    }
}

// `number` is finite; a threshold comes in the amplitude unit shown.
bool replyWithinLimits(quint64 code, double number, int amplitudeUnit)
{
    // Called only for codes numericReply accepts. Each limit is compared in the unit the reply
    // arrives in, apart from the threshold, which is converted first.
    switch (code) {
    case detectorDwellReply:
    case segmentDwellReply:
        return number >= EMISegmentLimits::minDwellMs && number <= EMISegmentLimits::maxDwellMs;
    case segmentStartReply:
    case segmentStopReply:
        return number >= 0.0 && number <= DeviceLimits::MAXFREQ;
    case segmentRbwReply:
    case segmentRbwStepReply:
        return number > 0.0;
    // The editors' limits are in dBm, so the number is converted from the shown unit before it is
    // compared; comparing it raw would shift the range with each change of unit.
    case segmentThresholdReply: {
        const double dbm = AmptVariant::toDbm(number, amplitudeUnit);
        return dbm >= EMISegmentLimits::minThresholdDbm &&
               dbm <= EMISegmentLimits::maxThresholdDbm;
    }
    // If the device's largest offset were negative, the upper bound would become 0 and only an
    // offset of 0 would pass.
    case segmentOffsetReply:
        return number >= 0.0 && number <= std::max(0.0, DeviceLimits::MAX_REFOFFSET);
    case segmentPeakCountReply:
        // Whole numbers only: 2.5 is refused here, because the later int(number) would silently
        // cut it to 2.
        return number >= EMISegmentLimits::minPeakNumber &&
               number <= EMISegmentLimits::maxPeakNumber &&
               number == std::floor(number);
    // Of the numeric codes only the meter limit value ends here; it has no range of its own and
    // needs only to be finite, which the caller has checked.
    default:
        return true;
    }
}

} // namespace

EMIMeasure::EMIMeasure(EMIData *data, EMITraceData *traceData, EMITestStandardProvider *provider,
                       LimitMarkerBase *antennaLine, QObject *parent)
    : SpectrumBase(parent), m_limit(new EMILimit(data, traceData, this)),
      m_antennaeInfo(new AntennaeInfo(&m_measureState, data, antennaLine, this)),
      m_scanConfig(new EMIScanConfig(data, traceData, provider, this)),
      m_searchConfig(new EMISearchConfig(&m_measureState, data, traceData, this)),
      m_meterConfig(new EMIMeterConfig(data, this)), m_data(data), m_traceData(traceData),
      m_provider(provider), m_antennaLine(antennaLine), m_readBackBoundMs(readBackBoundMs)
{
    m_limit->init();
    m_pointsTimer.setInterval(pointsPollMs);
    connect(&m_pointsTimer, &QTimer::timeout, this, &EMIMeasure::pollTracePoints);
    m_pauseBound.setSingleShot(true);
    connect(&m_pauseBound, &QTimer::timeout, this, &EMIMeasure::onPauseUnconfirmed);
    connect(this, &EMIMeasure::sweepPauseChanged, m_searchConfig, &EMISearchConfig::sweepPauseSlot);
    connect(m_searchConfig, &EMISearchConfig::searchEnded, this, &EMIMeasure::onSearchEnded);
    connect(m_searchConfig, &EMISearchConfig::measuringEnded, this, &EMIMeasure::onMeasuringEnded);
    // Both outcomes of the wait lead to measureAllSignals: directly when the list has arrived,
    // through onReadBackTimedOut, with a notice, when it has not.
    connect(&m_readBackWait, &StepWait::done, this, &EMIMeasure::measureAllSignals);
    connect(&m_readBackWait, &StepWait::timedOut, this, &EMIMeasure::onReadBackTimedOut);
    // Commands and queries of these four parts leave through this object's own signals, so a
    // receiver connected here hears them as well.
    for (SpectrumBase *config :
         {static_cast<SpectrumBase *>(m_meterConfig), static_cast<SpectrumBase *>(m_scanConfig),
          static_cast<SpectrumBase *>(m_searchConfig),
          static_cast<SpectrumBase *>(m_antennaeInfo)}) {
        connect(config, &SpectrumBase::send, this, &SpectrumBase::send);
        connect(config, &SpectrumBase::query, this, &SpectrumBase::query);
    }
}

EMIMeasure::~EMIMeasure() = default;

// --- state machine ------------------------------------------------------------

void EMIMeasure::startMeasureSlot()
{
    // One button for both directions. While paused, "ON" is sent and setResume(false) starts a
    // run. While running, "OFF" is sent, and the pause takes effect at once unless a scan is
    // active.
    const bool paused = m_resume;
    // Sent before the check of setResume: the instrument hears "ON" even
    // when the start is refused for a missing standard.
    emit send(Content{
        0, 0, scpiEmiMeasureStartCmd(paused ? QStringLiteral("ON") : QStringLiteral("OFF"))});
    const bool pause = !paused;
    // m_resume stays false until the poll ends, so the run still counts as running here. Another
    // press during the poll sends "OFF" again and starts the poll afresh.
    if (m_measureState == ScanState && pause) {
        // The pause completes once the instrument's trace stands still.
        startPausePoll();
        return;
    }
    setResume(pause);
}

// "On" pauses and "off" starts. A start while already running is ignored, but a pause while paused
// repeats the stopping steps. A start without a standard returns before m_resume changes, so the
// state stays paused.
void EMIMeasure::setResume(const SwitchVariant &pause)
{
    const bool on = pause.isOn();
    if (!on) {
        if (!m_resume)
            return;
        if (!m_provider || !m_provider->standard()) {
            SettingNotice::show(tr("请导入CISPR") + QStringLiteral("!"));
            return;
        }
        // A poll of an earlier pause never pauses this run.
        stopPausePoll();
    }
    // Set before the signals below, so slots that look at this object already find the new state.
    m_resume = on;
    // Whatever step waited belongs to the run that ends or to none.
    m_readBackWait.cancel();
    emit sweepPauseChanged(on);
    emit showSignal();
    if (on) {
        // Stopping goes through setScanning even when no scan was active: that is what brings a
        // search or a final measurement back to the idle state.
        setScanning(false);
        return;
    }
    // Each accepted start switches the limit lines on, whatever the user had chosen, before the
    // first step that is handed those lines.
    m_limit->setLimitOn(StartNameVariant(true));
    runSequence();
}

bool EMIMeasure::isWaitingForReadBack() const
{
    return m_readBackWait.isWaiting();
}

// Each step of a sequence starts its wait and returns; the event it waits
// for (the scan's pass, the signal list, each level) or its bound starts
// the next one, and a pause, a new run or a lost link ends the waits.
void EMIMeasure::runSequence()
{
    EMIFreq *frequency = m_data ? m_data->emiFreq : nullptr;
    // Without bands no sequence can start, not even one that only searches or measures. setResume
    // was entered with "off" and m_resume is already false, so the nested call pauses again
    // properly.
    if (!frequency || !frequency->buildBands()) {
        setResume(true);
        return;
    }
    switch (m_sequence.type()) {
    case 0:
        // The scan goes on band by band through nextFreqSweep, and a single
        // scan ends the sequence when its last pass is done (advanceBand); a
        // continuous one runs until it is paused.
        setScanning(true);
        // Cleared after setScanning, whose advanceBand may already touch the count, so the passes
        // of this run are counted from 0.
        m_scanConfig->setCompletedScans(0);
        return;
    // Both search the traces as they stand, with no scan pass to wait for, so onSearchEnded is
    // called by hand. It ends sequence 1 there and takes sequence 4 on to the final measurement.
    case 1:
    case 4:
        m_searchConfig->traceSearch(m_limit->lines());
        onSearchEnded(true);
        return;
    // Both scan first and search when the pass has ended. Sequence 3 stops after the search,
    // sequence 2 goes on to the final measurement; onSearchEnded makes that difference.
    case 2:
    case 3:
        setScanning(true);
        m_scanConfig->setCompletedScans(0);
        // A scan without bands has ended inside setScanning.
        if (!m_resume && m_measureState == ScanState)
            m_searchConfig->searchAfterScan(m_limit->lines());
        else if (!m_resume)
            setResume(true);
        return;
    // Measures without scan or search, and only the signals of the current selection; after a
    // search, measureAllSignals passes a fixed 1 instead.
    case 5:
        m_measureState = FinalState;
        m_searchConfig->startMeasuring(m_searchConfig->measSignal().type(), m_limit->lines());
        return;
    default:
        setResume(true);
        return;
    }
}

// Continues a sequence after its search, whether called by runSequence or by the search part's
// signal. If a pause came in between, m_resume is true and the result starts nothing.
void EMIMeasure::onSearchEnded(bool completed)
{
    if (m_resume)
        return;
    if (!completed) {
        // The instrument still runs its own sequence: it stops with the PC's.
        emit send(Content{0, 0, scpiEmiMeasureStartCmd(QStringLiteral("OFF"))});
        setResume(true);
        return;
    }
    // Requested for sequences 1 and 3 too, although their run ends just below. The pause cancels
    // the wait but not the read-back, so the instrument's list still replaces the local one when
    // it is complete.
    readSignalList();
    const int sequence = m_sequence.type();
    if (sequence != 2 && sequence != 4) {
        setResume(true);
        return;
    }
    // The final measurement measures the instrument's signals, and no
    // rebuild may change the list under it.
    m_readBackWait.start(m_readBackBoundMs);
}

// Gives up the wait, not the read-back: m_readBack stays as it was, so replies still on their way
// can complete the list and rebuildSignalList applies it during the measurement.
void EMIMeasure::onReadBackTimedOut()
{
    if (m_resume)
        return;
    qWarning() << "EMIMeasure: the instrument's signal list did not come back within"
               << m_readBackBoundMs << "ms; the signals found here are measured";
    SettingNotice::show(tr("仪器未返回信号列表"));
    measureAllSignals();
}

// Reached from the end of the wait or from its time limit. The state is set first because the
// search part holds the address of m_measureState.
void EMIMeasure::measureAllSignals()
{
    if (m_resume)
        return;
    m_measureState = FinalState;
    m_searchConfig->startMeasuring(1, m_limit->lines());
}

void EMIMeasure::onMeasuringEnded()
{
    if (!m_resume)
        setResume(true);
}

void EMIMeasure::linkLost()
{
    // Read before stopPausePoll, which clears half of the condition. The poll counts by itself
    // because a pause by another route, such as setSequence, sets m_resume but leaves the poll
    // timer running.
    const bool running = !m_resume || m_pointsTimer.isActive();
    stopPausePoll();
    if (!running)
        return;
    qWarning() << "EMIMeasure: the link was lost; the measurement ends";
    SettingNotice::show(tr("与设备断开连接"));
    setResume(true);
}

// On: restarts the traces in use and sets up the band the index points at. Off: returns to idle.
// It does not touch m_resume; pausing the run is left to setResume.
void EMIMeasure::setScanning(bool on)
{
    RealtimePauseControl::restartWithNewHandle();
    RealtimePauseGuard guard;
    if (!on) {
        m_measureState = IdleState;
        // Writes the meter frequency back unchanged: the call is made for what the setter does,
        // not for a new value.
        if (m_data && m_data->emiFreq)
            m_data->emiFreq->setMeterFreq(m_data->emiFreq->meterFreq());
        return;
    }
    if (m_traceData) {
        for (BaseTrace *trace : m_traceData->traces()) {
            if (trace->state().type() != StateTraceVariant::Blank)
                trace->restart();
        }
    }
    // Must come before advanceBand, since applyCurrentBand does nothing in any other state and the
    // first band would never be set up.
    m_measureState = ScanState;
    advanceBand();
}

// Starts the pass again from band 0. Unlike setScanning(true) it does not restart the traces, and
// it leaves the count of completed scans alone.
void EMIMeasure::restartScan()
{
    RealtimePauseGuard guard;
    if (m_data && m_data->emiFreq)
        m_data->emiFreq->setCurrentBand(0);
    m_measureState = ScanState;
    advanceBand();
}

// Only moves the index; advanceBand decides what it means. With 3 bands the index goes 0, 1, 2,
// and the step to 3 marks the end of the pass.
void EMIMeasure::nextFreqSweep()
{
    if (!m_data || !m_data->emiFreq)
        return;
    m_data->emiFreq->setCurrentBand(m_data->emiFreq->currentBand() + 1);
    advanceBand();
}

// Sets up the band at the current index, or closes the pass when the index has reached the band
// count. Closing counts the pass, tells the search part, and in sequence 0 either ends a finished
// single scan or wraps to band 0.
void EMIMeasure::advanceBand()
{
    EMIFreq *frequency = m_data ? m_data->emiFreq : nullptr;
    if (!frequency)
        return;
    // No loop arises here: setScanning(false) returns before its own call of advanceBand. The
    // index is then put at the end, as after a finished pass.
    if (frequency->hasNoBands()) {
        setScanning(false);
        frequency->setCurrentBand(frequency->bandCount());
        return;
    }
    const int bands = frequency->bandCount();
    if (frequency->currentBand() < bands) {
        applyCurrentBand();
        return;
    }
    // A full pass has ended.
    m_scanConfig->setCompletedScans(m_scanConfig->completedScans() + 1);
    // Pins the index to the count in case it had run past it, and does so before scanPassEnded, so
    // the search part is told only when count and index both describe the finished pass.
    frequency->setCurrentBand(bands);
    m_searchConfig->scanPassEnded();
    if (!scanWrapsAround(m_sequence))
        return;
    const EMISweep *sweep = m_data->emiSweep;
    // With a single count of 2, the first pass gives 1 >= 2, false, and wraps to band 0; the
    // second gives 2 >= 2 and ends the run. In continuous mode the count is not looked at.
    if (sweep && sweep->scanMode().isSingle() &&
        m_scanConfig->completedScans() >= sweep->singleCount()) {
        // The single scans are done: so is the Scan Only sequence.
        if (!m_resume)
            setResume(true);
        else
            setScanning(false);
        return;
    }
    frequency->setCurrentBand(0);
    // One band is still set up from the pass before.
    if (bands == 1)
        return;
    applyCurrentBand();
}

// Writes one setting, the sweep time, from the dwell time of the current band. The state check
// keeps a band change outside a scan from altering the sweep.
void EMIMeasure::applyCurrentBand()
{
    if (m_measureState != ScanState || !m_data || !m_data->emiFreq || !m_data->emiSweep)
        return;
    RealtimePauseGuard guard;
    m_data->emiSweep->setTime(m_data->emiFreq->currentBandSegment().dwellTime);
}

// --- trace-point poll ---------------------------------------------------------

void EMIMeasure::pollTracePoints()
{
    // Asks about the first trace that is still being updated. Blank and viewed traces are passed
    // over because their point count would not change and would look like a halted instrument. If
    // none qualifies, index 0 is asked.
    int number = 0;
    if (m_traceData) {
        for (BaseTrace *trace : m_traceData->traces()) {
            const int state = trace->state().type();
            if (state != StateTraceVariant::Blank && state != StateTraceVariant::View) {
                number = trace->index();
                break;
            }
        }
    }
    emit query(Content{
        tracePointsQuery, 0,
        scpiCommandWithIndex(tracePointsQuery, QLatin1String(scpiTraceNodePattern), number)});
}

void EMIMeasure::onTracePoints(const QString &text)
{
    // Replies that come after the poll has ended belong to no pause.
    if (!m_pointsTimer.isActive())
        return;
    bool ok = false;
    const int points = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    // Only repeats are counted, so n required equal replies take n + 1 identical ones. With n = 3,
    // the replies 400, 410, 410, 410, 410 give counts 0, 0, 1, 2, 3, and the fifth pauses the run.
    if (m_hasLastPoints && points == m_lastPoints) {
        ++m_equalCount;
    } else {
        m_lastPoints = points;
        m_hasLastPoints = true;
        m_equalCount = 0;
    }
    if (m_equalCount >= m_requiredEqualReplies) {
        // The poll is stopped here because setResume(true) does not stop it; left running, it
        // would keep querying while paused.
        stopPausePoll();
        setResume(true);
    }
}

void EMIMeasure::startPausePoll()
{
    // Clearing the flag is enough to forget the last count: the first reply of the new poll then
    // never compares with a number from an earlier pause.
    m_hasLastPoints = false;
    m_equalCount = 0;
    // The instrument stands still within the point it measures; the equal
    // replies take their polls, and the link as long again.
    double longestDwellMs = 0.0;
    if (m_data && m_data->emiFreq) {
        // The band the instrument stands in is not known here, so the longest dwell time of all
        // bands is taken. Dwell times are held in nanoseconds: 5e6 / 1e6 gives 5 ms.
        for (const EMITestSEGParam &band : m_data->emiFreq->bands())
            longestDwellMs = std::max(longestDwellMs, band.dwellTime.toDouble() / 1e6);
    }
    // As an example, 3 equal replies, a poll interval of 100 ms and a longest dwell of 12.5 ms
    // give 2 * 4 * 100 + 13 = 813 ms. Rounding up keeps the bound from falling short of the dwell.
    m_pauseBound.start(2 * (m_requiredEqualReplies + 1) * pointsPollMs +
                       int(std::ceil(longestDwellMs)));
    m_pointsTimer.start();
}

// Stops both timers together. An active poll timer is also the mark of a pending pause, tested by
// onTracePoints, onPauseUnconfirmed and linkLost, so stopping it makes late replies and a late
// bound do nothing.
void EMIMeasure::stopPausePoll()
{
    m_pointsTimer.stop();
    m_pauseBound.stop();
}

void EMIMeasure::onPauseUnconfirmed()
{
    if (!m_pointsTimer.isActive())
        return;
    stopPausePoll();
    // A stopped QTimer keeps its interval, so the bound can still be reported after stopPausePoll.
    qWarning() << "EMIMeasure: the instrument's trace did not stand still within"
               << m_pauseBound.interval() << "ms of the pause; paused without it";
    SettingNotice::show(tr("仪器未确认暂停"));
    setResume(true);
}

// --- signal-list read-back ----------------------------------------------------

void EMIMeasure::clearReadBack()
{
    m_markerX.reset(0);
    m_traceIndex.reset(0);
}

// The read-back has two stages: the count first, then one position and one trace index per signal,
// asked for by onSignalCount. While m_readBack is false, per-signal replies left over from an
// earlier list are dropped.
void EMIMeasure::readSignalList()
{
    m_readBackDone = false;
    m_readBack = false;
    m_signalCount = -1;
    clearReadBack();
    emit query(Content{signalCountQuery, 0, scpiCommand(signalCountQuery)});
}

// The most signals the current segments can yield. Segments allowing 5, 30 and -1 peaks count as 5
// + 20 + 0 = 25, and segments after the hundredth are not counted. Without a segment list the
// result is 0, so any positive count is refused.
int EMIMeasure::maxDeviceSignals() const
{
    const EMITestSEG *list = m_provider ? m_provider->segments() : nullptr;
    if (!list)
        return 0;
    int total = 0;
    const QVector<EMITestSEGParam> &segments = list->segments();
    for (int i = 0; i < std::min(int(segments.size()), maxSegments); ++i)
        total += std::clamp(segments.at(i).peakMaxNumber, 0, maxPeaksPerSegment);
    return total;
}

// Judges the count, then asks for each signal. If the segments allow 25, a count of 25 is taken
// while 26, a negative number or plain text is dropped. A count of 0 is valid, but asks nothing
// and rebuilds nothing.
void EMIMeasure::onSignalCount(const QString &text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    // Nothing more comes for a count that is not taken, nor for none.
    m_readBackDone = !ok || count <= 0 || count > maxDeviceSignals();
    // Lets a waiting final measurement go on with the signals found locally instead of running
    // into the time limit.
    if (m_readBackDone)
        m_readBackWait.arrive();
    if (!ok)
        return;
    // The count sizes the read-back and the queries that follow: a count
    // the segments cannot produce is a bogus reply.
    if (count < 0 || count > maxDeviceSignals()) {
        qWarning() << "EMIMeasure: signal count" << count << "ignored; the segments allow at most"
                   << maxDeviceSignals();
        return;
    }
    m_readBack = true;
    m_signalCount = count;
    clearReadBack();
    m_markerX.reset(count);
    m_traceIndex.reset(count);
    // Signals are numbered from 1 on the wire. The number also travels as the channel, by which
    // onSignalX and onSignalTraceIndex find the place channel - 1 for the reply.
    for (int i = 1; i <= count; ++i) {
        emit query(Content{signalXQuery, quint16(i), scpiEmiSignalListQueryCmd(signalXQuery, i)});
        emit query(Content{signalTraceIndexQuery, quint16(i),
                           scpiEmiSignalListQueryCmd(signalTraceIndexQuery, i)});
    }
}

// A reply that is no number, or whose channel lies outside 1 to the count, fills no place. The
// list then stays incomplete unless a good reply follows, and a waiting measurement goes on only
// through its time limit.
void EMIMeasure::onSignalX(const QString &text, int channel)
{
    if (!m_readBack || channel <= 0 || channel > m_signalCount)
        return;
    bool ok = false;
    const double x = text.trimmed().toDouble(&ok);
    if (!ok)
        return;
    m_markerX.take(channel - 1, x);
    rebuildSignalList();
}

void EMIMeasure::onSignalTraceIndex(const QString &text, int channel)
{
    if (!m_readBack || channel <= 0 || channel > m_signalCount)
        return;
    bool ok = false;
    const int index = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    // Positions and trace indices are gathered separately, so the order in which their replies
    // arrive does not matter.
    m_traceIndex.take(channel - 1, index);
    rebuildSignalList();
}

// Tried after each accepted reply and does nothing until both lists are full: for 3 signals, that
// takes 6 places to be filled.
void EMIMeasure::rebuildSignalList()
{
    if (!m_readBack || m_signalCount <= 0 || !m_markerX.isComplete(m_signalCount) ||
        !m_traceIndex.isComplete(m_signalCount))
        return;
    m_searchConfig->applyDeviceSignals(m_signalCount, m_markerX.values, m_traceIndex.values);
    // The list may come back while the signals are measured: a signal that
    // moved is judged against its limit at its own frequency.
    const QVector<LimitMarker *> lines = m_limit->lines();
    for (EMIPeakSignal &signal : *m_searchConfig->signalList())
        signal.setLimit(lines);
    // Closes the read-back, so a repeated reply cannot rebuild the list a second time.
    m_readBack = false;
    m_readBackDone = true;
    // Comes after the list and its limits are in place, because ending the wait can start
    // measureAllSignals, which measures that list.
    m_readBackWait.arrive();
    emit showSignal();
}

void EMIMeasure::onReceived(Content data)
{
    // Takes only the replies to queries this class sends for its poll and signal list; other codes
    // fall through without effect.
    switch (data.code) {
    case tracePointsQuery:
        onTracePoints(data.text);
        break;
    case signalCountQuery:
        onSignalCount(data.text);
        break;
    case signalXQuery:
        onSignalX(data.text, data.channel);
        break;
    case signalTraceIndexQuery:
        onSignalTraceIndex(data.text, data.channel);
        break;
    default:
        break;
    }
}

// --- sequences and standards --------------------------------------------------

void EMIMeasure::setSequence(int value)
{
    // Changes the sequence without sending anything, as needed for a value the instrument has
    // reported. A run in progress is paused, even if the value is the same, because its later
    // steps read m_sequence again.
    if (value < 0 || value > FinalOnlySequence)
        return;
    m_sequence = EMIMeasSequenceVariant(unsigned(value));
    if (!m_resume)
        setResume(true);
    emit showSignal();
}

void EMIMeasure::sequenceInputSlot(int type)
{
    // The range is checked here as well: setSequence returns silently on a bad value, and the send
    // below would then repeat the old sequence's name.
    if (type < 0 || type > FinalOnlySequence)
        return;
    setSequence(type);
    emit send(Content{0, 0, scpiEmiMeasureSequenceCmd(m_sequence.name())});
}

// A standard already registered under the path is reused, otherwise the file is loaded. On failure
// the provider is not touched, so the former standard stays in force.
bool EMIMeasure::loadStandard(const QString &path)
{
    if (!m_provider)
        return false;
    EMITestStandard *standard = EMITestStandard::registered(path);
    if (standard) {
        // Segment edits made since the load are discarded.
        for (EMITestSEG *list : standard->segmentLists())
            list->sortByStart();
    } else {
        standard = EMITestStandard::loadShared(path, m_data);
        if (!standard) {
            SettingNotice::show(tr("加载CISPR失败"));
            return false;
        }
    }
    // Must precede the signal and applyStandard, which fetches the standard from the provider
    // instead of taking it as an argument.
    m_provider->setStandard(standard);
    emit standarChanged();
    applyStandard();
    SettingNotice::show(tr("加载CISPR成功"));
    return true;
}

// Spreads the provider's standard over the parts: old signals are deleted, the first segment list
// becomes current, then view, amplitude, detectors and limit lines follow.
void EMIMeasure::applyStandard()
{
    EMITestStandard *standard = m_provider ? m_provider->standard() : nullptr;
    if (!standard)
        return;
    m_searchConfig->deleteAllSignal(false);
    m_provider->setCurrentSection(0);
    // A standard without segment lists gives null here, and the provider and the table's slots are
    // handed that null.
    EMITestSEG *first = standard->segmentLists().value(0, nullptr);
    m_provider->setSegments(first);
    emit updateTable(first);
    applyStandardView();
    if (m_data && m_data->ampt)
        m_data->ampt->restoreParams(standard->amptParams());
    const QVector<EMIMeasDetect> &records = standard->measRecords();
    for (int i = 0; i < records.size(); ++i) {
        const QPair<bool, double> value = records.at(i).setting();
        // Record i sets detector i. The dwell time is passed as a plain number in nanoseconds, the
        // unit setting() returns.
        m_searchConfig->setDetectOn(i, SwitchVariant(value.first ? 1 : 0));
        m_searchConfig->setDetectDwellTime(i, QVariant(value.second));
    }
    m_limit->copyLinesFrom(*standard);
}

void EMIMeasure::applyStandardView()
{
    EMITestStandard *standard = m_provider ? m_provider->standard() : nullptr;
    if (!standard)
        return;
    if (m_data && m_data->frequency) {
        Frequency *frequency = m_data->frequency;
        const double start = standard->start().toDouble();
        const double stop = standard->stop().toDouble();
        // Narrowing to 1000 Hz first lets a centre of start + 500 stand for a window beginning at
        // start: for 150 kHz the centre is 150500 Hz, a window of 150000 to 151000 Hz. The full
        // span follows, and sendRange comes after the last step.
        frequency->setSpan(FreqVariant(1000.0, FreqVariant::Hz));
        frequency->setCenter(FreqVariant(start + 500.0, FreqVariant::Hz));
        frequency->setSpan(FreqVariant(stop - start, FreqVariant::Hz));
        frequency->sendRange();
    }
    if (m_traceData) {
        const QStringList &limitNames = standard->limitNames();
        const QVector<BaseTrace *> traces = m_traceData->traces();
        for (int j = 0; j < traces.size(); ++j) {
            // Names and traces are paired by position. value(j) yields an empty string past the
            // end of the names, so surplus traces are blanked like those whose name is empty.
            if (!limitNames.value(j).isEmpty()) {
                // The detector command is followed by the trace's mode.
                traces[j]->setState(StateTraceVariant::Refresh);
                traces[j]->detectSwitchSlot(EMIDetectVariant::detectVariant(j));
            } else {
                traces[j]->stateSwitchSlot(StateTraceVariant::Blank);
            }
        }
    }
}

// Lighter than loadStandard: frequency, amplitude, detectors and found signals stay as they are.
// With null the segments are cleared while the limit lines keep their points. The signal is sent
// last, when segments and lines are in place.
void EMIMeasure::setStandard(EMITestStandard *standard)
{
    if (!m_provider)
        return;
    m_provider->setStandard(standard);
    const QList<EMITestSEG *> lists = standard ? standard->segmentLists() : QList<EMITestSEG *>();
    m_provider->setSegments(lists.value(0, nullptr));
    if (standard)
        m_limit->copyLinesFrom(*standard);
    emit standarChanged();
}

// Waits end first, so neither a poll nor a read-back can act on parts being preset. Loaded
// standards are dropped through the provider, or straight from the registry when there is none.
void EMIMeasure::reset()
{
    stopPausePoll();
    m_readBackWait.cancel();
    if (m_provider)
        m_provider->clearStandards();
    else
        EMITestStandard::clearRegistry();
    // Set directly, so setSequence below finds the run already paused and does not go through
    // setResume with its signals and sweep restart.
    m_resume = true;
    m_measureState = IdleState;
    setSequence(0);
    m_scanConfig->preset();
    m_limit->preset();
    m_antennaeInfo->clearLine();
    m_searchConfig->preset();
    m_meterConfig->preset();
    // Selects the signal that is already selected, so that the selection's effects run again after
    // the parts have been preset.
    m_searchConfig->selectSignal(m_searchConfig->selectedSignal());
}

// Acts only when idle, so the held maximum survives the call during a scan or a final measurement.
// resetMeterReadings has no such condition.
void EMIMeasure::resetMaxHold()
{
    if (m_measureState == IdleState)
        m_meterConfig->resetMaxHold();
}

void EMIMeasure::resetMeterReadings()
{
    for (EMIMeterMeasure *meter : m_meterConfig->meters()) {
        // The level goes first, so the held maximum is reset when the old reading is already gone.
        meter->setValue(EMIMeterMeasure::noLevelDbm);
        meter->resetMaxHold();
    }
}

void EMIMeasure::addSignal(const EMIPeakSignal &signal)
{
    m_searchConfig->addSignal(signal);
    emit showSignal();
}

// Copies the limit line's level at the meter frequency into the current meter's limit. The meter's
// detector number is the index of the line, hence the range check; where the line gives no value,
// the meter keeps its limit.
void EMIMeasure::meterLimitToValueSlot()
{
    EMIMeterMeasure *meter = m_meterConfig->currentMeter();
    const QVector<LimitMarker *> lines = m_limit->lines();
    if (!meter || !m_data || !m_data->emiFreq || meter->detector() < 0 ||
        meter->detector() >= lines.size())
        return;
    double dbm = 0.0;
    if (lines[meter->detector()]->valueAt(m_data->emiFreq->meterFreq().toDouble(), dbm))
        m_meterConfig->setMeterLimitValue(m_meterConfig->currentIndex(),
                                          AmptVariant(dbm, AmptVariant::Dbm));
}

// --- file names -----------------------------------------------------------------

bool EMIMeasure::isSafeInstrumentFileName(const QString &name)
{
    // The name is placed inside a SCPI command, where a semicolon separates commands, quotes
    // delimit strings and control characters such as a line feed can end the message. The two
    // Unicode separators are listed apart because they are not in the control category.
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
            c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

void EMIMeasure::sendProjectName(const QString &fileName)
{
    if (!isSafeInstrumentFileName(fileName)) {
        SettingNotice::show(tr("文件名无效"));
        return;
    }
    emit send(Content{0, 0, scpiEmiLoadCisprFileCmd(fileName)});
}

void EMIMeasure::loadReportedProject(const QString &reply)
{
    QString name = reply.trimmed();
    // At least two characters are required because a lone quote is both first and last. A reply of
    // 5 characters in quotes keeps the 3 in the middle.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    // No project on the instrument.
    if (name.isEmpty())
        return;
    // Only a file of the program's own project folder.
    if (!isPlainFileName(name) || !isSafeInstrumentFileName(name)) {
        qWarning() << "EMIMeasure: project name" << name << "refused: not a plain file name";
        return;
    }
    // Both parts go into a single arg() call, so a "%2" occurring in the folder path is not
    // replaced in its turn.
    loadStandard(QStringLiteral("%1/%2").arg(
        QCoreApplication::applicationDirPath() + QStringLiteral("/EMI"), name));
}

// --- settings read back ---------------------------------------------------------

void EMIMeasure::applyDeviceValue(quint64 code, const QString &text, int channel)
{
    // Channels count from 1, the lists from 0: channel 1 gives k = 0, and channel 0 gives -1,
    // which the meter and detector checks reject.
    const int k = channel - 1;
    const QString reply = text.trimmed();
    bool ok = false;
    const double number = reply.toDouble(&ok);
    // Each reply is tried as a number, but only the listed codes are refused for failing. A
    // refused reply leaves the setting as it was and is logged cut to 80 characters.
    if (numericReply(code)) {
        const int unit = m_data && m_data->ampt ? m_data->ampt->unitIndex() : AmptVariant::Dbm;
        if (!ok || !std::isfinite(number) || !replyWithinLimits(code, number, unit)) {
            qWarning().noquote() << "[EMIMeasure] reply refused:" << QString::number(code, 16)
                                 << reply.left(80);
            return;
        }
    }
    const int meters = m_meterConfig->meters().size();
    const bool meterChannel = channel >= 1 && channel <= meters;
    const bool detectorChannel = k >= 0 && k <= 2;
    const int currentSegment = m_scanConfig->currentSection();
    switch (code) {
    case ScpiCode::SenseEmiCisprLoadfileQuery:
        loadReportedProject(reply);
        break;
    // Goes through setSequence, not the input slot, so the value is not sent back to the
    // instrument. A run in progress is paused by it.
    case ScpiCode::SenseEmiMeasureSequenceQuery: {
        const int index = keywordIndex(emiMeasSequenceKeywords, reply);
        if (index >= 0)
            setSequence(index);
        break;
    }
    case ScpiCode::SenseEmiMeterOnQuery:
        if (meterChannel)
            m_meterConfig->setMeterOn(k, SwitchVariant(reply));
        break;
    // The reply is looked up among the trace detectors' keywords, whose positions number a
    // DetectVariant, so it is converted to the EMI numbering before the meter takes it.
    case ScpiCode::SenseEmiMeterDetectQuery: {
        const int index = keywordIndex(traceDetectorKeywords(), reply);
        if (meterChannel && index >= 0)
            m_meterConfig->setMeterDetector(
                k, EMIDetectVariant::fromDetectVariant(DetectVariant(index)));
        break;
    }
    case ScpiCode::SenseEmiMeterLimitOnQuery:
        if (meterChannel)
            m_meterConfig->setMeterLimitOn(k, SwitchVariant(reply));
        break;
    case ScpiCode::SenseEmiMeterLimitValueQuery:
        if (meterChannel && ok && m_data && m_data->ampt)
            m_meterConfig->setMeterLimitValue(k, AmptVariant(number, m_data->ampt->unitIndex()));
        break;
    case ScpiCode::SenseEmiMeasureSignalQuery: {
        const int index = keywordIndex(emiSignalSelectKeywords, reply);
        if (index >= 0)
            m_searchConfig->setMeasSignal(index);
        break;
    }
    // Parsed anew as an integer, which overwrites the earlier result: "0" switches off, any other
    // integer on, and text such as "ON" is dropped.
    case ScpiCode::SenseEmiMeasureDetectOnQuery: {
        const int value = reply.toInt(&ok);
        if (ok && detectorChannel)
            m_searchConfig->setDetectOn(k, SwitchVariant(value != 0 ? 1 : 0));
        break;
    }
    // The instrument answers in milliseconds while the search part takes nanoseconds, so a reply
    // of 5 is passed on as 5e6.
    case ScpiCode::SenseEmiMeasureDetectDwelltimeQuery:
        if (ok && detectorChannel)
            m_searchConfig->setDetectDwellTime(k, TimeVariant(number, TimeVariant::Ms).toDouble());
        break;
    case ScpiCode::SenseEmiSignallistSortQuery: {
        const int index = keywordIndex(emiSignalColumnKeywords, reply);
        if (index >= 0)
            m_searchConfig->setSortType(index);
        break;
    }
    case ScpiCode::SenseEmiSignallistSequenceQuery: {
        SortVariant order;
        if (order.fromString(reply))
            m_searchConfig->setSortOrder(order);
        break;
    }
    // The segment table takes the value for any segment, but the sweep shows only the current one,
    // so it is updated only when k is that segment. The resolution bandwidth step below works the
    // same way.
    case ScpiCode::SenseEmiScanSegmentDwelltimeQuery:
        if (ok && m_provider) {
            const TimeVariant time(number, TimeVariant::Ms);
            m_provider->setSectionDwellTime(k, time);
            if (k == currentSegment && m_data && m_data->emiSweep)
                m_data->emiSweep->setScanDwellTime(time);
        }
        break;
    case ScpiCode::SenseEmiScanSegmentBandwidthResolutionStepQuery:
        if (ok && m_provider) {
            m_provider->setSectionRbwStep(k, number);
            if (k == currentSegment && m_data && m_data->emiSweep)
                m_data->emiSweep->setRbwStep(number);
        }
        break;
    case ScpiCode::SenseEmiScanSegmentFrequencyStartQuery:
        if (ok && m_provider)
            m_provider->setSectionStart(k, FreqVariant(number, FreqVariant::Hz));
        break;
    case ScpiCode::SenseEmiScanSegmentFrequencyStopQuery:
        if (ok && m_provider)
            m_provider->setSectionStop(k, FreqVariant(number, FreqVariant::Hz));
        break;
    case ScpiCode::SenseEmiScanSegmentBandwidthResolutionQuery:
        if (ok && m_provider)
            m_provider->setSectionRbw(k, FreqVariant(number, FreqVariant::Hz));
        break;
    case ScpiCode::SenseEmiScanSegmentPeakThresholdQuery:
        // The number is in the unit currently shown and is turned into dBm for storage, so a later
        // change of unit does not alter the threshold.
        if (ok && m_provider && m_data && m_data->ampt)
            m_provider->setPeakThreshold(
                k, AmptVariant(AmptVariant::toDbm(number, m_data->ampt->unitIndex()),
                               AmptVariant::Dbm));
        break;
    case ScpiCode::SenseEmiScanSegmentPeakOffsetQuery:
        if (ok && m_provider)
            m_provider->setPeakOffset(k, DecibelVariant(number));
        break;
    case ScpiCode::SenseEmiScanSegmentPeakNumberQuery:
        // The conversion loses nothing, because replyWithinLimits has let only whole numbers
        // within the editors' range through.
        if (ok && m_provider)
            m_provider->setPeakNumber(k, int(number));
        break;
    default:
        break;
    }
}

// --- preset part ------------------------------------------------------------------

void EMIMeasure::saveState(char *record) const
{
    // The integer is copied bytewise, since a plain char buffer promises no alignment for a direct
    // store. restoreState reads it back as the same 4-byte type.
    const qint32 sequence = m_sequence.toInt();
    std::memcpy(record + sequenceOffset, &sequence, sizeof sequence);
    if (m_antennaLine) {
        // Value-initialised, so a field the antenna line leaves unset does not carry indeterminate
        // bytes into the record. Without an antenna line this stretch of the record is not written
        // at all.
        LimitLineState line{};
        m_antennaLine->saveState(line);
        std::memcpy(record + antennaOffset, &line, sizeof line);
    }
    m_limit->saveState(record + limitOffset);
    EMIScanState scan;
    m_scanConfig->saveState(scan);
    std::memcpy(record + scanOffset, &scan, sizeof scan);
    EMISearchState search;
    m_searchConfig->saveState(search);
    std::memcpy(record + searchOffset, &search, sizeof search);
    EMIMeterState meters;
    m_meterConfig->saveState(meters);
    std::memcpy(record + meterOffset, &meters, sizeof meters);
}

void EMIMeasure::restoreState(const char *record)
{
    // Pauses first, so the settings below are not exchanged under a running sequence.
    setResume(SwitchVariant(1));
    qint32 sequence = 0;
    std::memcpy(&sequence, record + sequenceOffset, sizeof sequence);
    // A sequence out of range keeps the current one and sends nothing.
    sequenceInputSlot(sequence);
    if (m_antennaLine) {
        LimitLineState line;
        std::memcpy(&line, record + antennaOffset, sizeof line);
        m_antennaLine->restoreState(line);
    }
    EMIScanState scan;
    std::memcpy(&scan, record + scanOffset, sizeof scan);
    // A name that fills the whole field has no terminating zero, so its length is bounded by the
    // field size instead of being searched for beyond it.
    const int nameLength = int(strnlen(scan.name, sizeof scan.name));
    const QString path = QString::fromUtf8(scan.name, nameLength);
    // The saved scan settings are applied only when their standard could be loaded. With an empty
    // name or a failed load they are skipped, and the other parts are still restored.
    if (!path.isEmpty() && loadStandard(path))
        m_scanConfig->restoreState(scan);
    // The limit lines and the search settings must follow loadStandard, which overwrites lines,
    // detector switches and dwell times with the standard's own. Restored earlier, the saved
    // values would be lost.
    m_limit->restoreState(record + limitOffset);
    EMISearchState search;
    std::memcpy(&search, record + searchOffset, sizeof search);
    m_searchConfig->restoreState(search);
    EMIMeterState meters;
    std::memcpy(&meters, record + meterOffset, sizeof meters);
    m_meterConfig->restoreState(meters);
}
