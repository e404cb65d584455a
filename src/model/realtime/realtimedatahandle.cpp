#include "model/realtime/realtimedatahandle.h"

#include "core/device/devicelimits.h"
#include "core/util/numberhelpers.h"
#include "core/values/amptvariant.h"
#include "core/values/statetracevariant.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/mode/modebase.h"
#include "model/realtime/demodwaveformsink.h"
#include "model/realtime/emirealtimerunner.h"
#include "model/realtime/emirealtimesource.h"
#include "model/realtime/modulationrealtimerunner.h"
#include "model/realtime/realtimepace.h"
#include "model/realtime/realtimestreamplanner.h"
#include "model/realtime/repeatedsweep.h"
#include "model/realtime/replybufferreader.h"
#include "model/realtime/segmentbuffer.h"
#include "model/realtime/sperealtimerunner.h"
#include "model/realtime/traceblock.h"
#include "model/realtime/traceprocessor.h"
#include "model/settings/devicereplyrange.h"
#include "model/settings/sweep.h"
#include "model/trace/basetrace.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int stepIntervalMs = 5;
constexpr int numbersPerDelivery = 50;
constexpr int traceCount = 5;
// A number answer ("-1.23456789012345E+002\r\n") is far shorter; a longer
// line is no number and is never copied or converted.
constexpr int numberLineLimit = 256;
// Complete trace blocks a stream's buffer holds at most; the processor takes
// one per job, so more only pile up when nothing can use them.
constexpr int keptTraceBlocks = 4;
// Point counts a trace keeps before its block arrives. A block pairs with the
// newest count read before it; when the step runs late, the next count may
// already be in while the block asked for after it is not, and each kept
// block must still find its own.
constexpr int keptPointCounts = keptTraceBlocks + 1;

} // namespace

RealTimeDataHandle::RealTimeDataHandle(DeviceController *controller, QObject *parent)
    : QObject(parent), m_controller(controller),
      m_processor(std::make_unique<TraceProcessor>(traceCount))
{
    m_clock.start();
    m_timer.setInterval(stepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RealTimeDataHandle::timerStep);
    connect(&m_listener, &Listener::realtimeDataArrived, this,
            &RealTimeDataHandle::onRealTimeDataArrived);
    connect(m_processor.get(), &TraceProcessor::blockJudged, this,
            &RealTimeDataHandle::onBlockJudged, Qt::QueuedConnection);
    if (m_controller)
        m_controller->registerListener(&m_listener);
}

RealTimeDataHandle::~RealTimeDataHandle()
{
    m_timer.stop();
    if (m_controller)
        m_controller->unregisterListener(&m_listener);
}

void RealTimeDataHandle::setMode(ModeBase *mode, const SysModeVariant &systemMode)
{
    // The hub wires the new mode before binding it here; the same mode bound
    // again keeps that wiring.
    if (m_mode && m_mode != mode)
        disconnectModeSignals();
    m_mode = mode;
    if (Sweep *sweep = modeSweep()) {
        // A new sweep, a changed sweep time or a mode's sweep read back from
        // the instrument each pace the link anew.
        connect(sweep, &Sweep::modeChanged, this, &RealTimeDataHandle::onSweepModeChanged,
                Qt::UniqueConnection);
        connect(sweep, &Sweep::timeChanged, this, &RealTimeDataHandle::applyPace,
                Qt::UniqueConnection);
        connect(sweep, &SpectrumBase::showSignal, this, &RealTimeDataHandle::applyPace,
                Qt::UniqueConnection);
    }
    m_emiMode = dynamic_cast<EmiRealtimeSource *>(modeObject());
    m_demodMode = dynamic_cast<DemodWaveformSink *>(modeObject());
    // A held demodulation result or held meter readings release the link,
    // and their end asks again.
    if (m_demodMode || m_emiMode)
        connect(m_mode, &ModeBase::realTimeStateChanged, this, &RealTimeDataHandle::applyPace,
                Qt::UniqueConnection);
    m_systemMode = systemMode;
    switch (m_systemMode.mode()) {
    case SysModeVariant::Spectrum:
        m_runner = std::make_unique<SpeRealtimeRunner>(this);
        break;
    case SysModeVariant::Modulation:
        m_runner = std::make_unique<ModulationRealtimeRunner>(this);
        break;
    case SysModeVariant::EMI:
        m_runner = std::make_unique<EMIRealtimeRunner>(this);
        break;
    default:
        m_runner.reset();
        break;
    }
}

void RealTimeDataHandle::timerStep()
{
    if (m_running && m_runner)
        m_running = m_runner->runOnce();
}

void RealTimeDataHandle::start()
{
    // The streams start afresh; a stall of the last run is judged again.
    if (m_watch.isStalled())
        emit realtimeStalled(false);
    m_watch.clear();
    // Waveforms taken before a pause were demodulated with the settings
    // before it (another type, carrier or bandwidth).
    if (!m_running)
        m_waveforms.clear();
    m_running = true;
    m_stepsHeld = false;
    if (!m_timer.isActive())
        m_timer.start();
    resetSweepState();
    updateRealtimeRequirements();
    m_singleSweep = SingleSweep::Reading;
    applyPace();
    qDebug() << "realtime start";
}

void RealTimeDataHandle::startNewRealtimeHandle()
{
    resetAll();
    start();
}

void RealTimeDataHandle::stop()
{
    m_running = false;
    m_stepsHeld = false;
    m_timer.stop();
}

void RealTimeDataHandle::resetSweepState()
{
    m_lastProgress = 0;
    m_writePos = 0;
    m_pointCounts.clear();
    m_signalListValues.fill(0);
    m_processor->resetProgress();
}

void RealTimeDataHandle::resetAll()
{
    resetSweepState();
    m_pointCounts.clear();
    m_processor->clearAll();
}

void RealTimeDataHandle::updateRealtimeRequirements()
{
    QVector<RealtimeStreamPlanner::Action> actions;
    const int modeNumber = m_systemMode.mode();
    const int emiState = m_emiMode ? m_emiMode->measureState() : -1;
    if (modeNumber == SysModeVariant::EMI && m_emiMode && emiState == 2) {
        actions = RealtimeStreamPlanner::forSignalList(m_emiMode->selectedSignalEntry(),
                                                       m_emiMode->measDetectors());
    } else if (modeNumber == SysModeVariant::EMI && m_emiMode && emiState == 0) {
        actions = RealtimeStreamPlanner::forMeters(m_emiMode->meters());
    } else if (modeNumber == SysModeVariant::Modulation) {
        actions = RealtimeStreamPlanner::forWaveform();
    } else {
        QVector<RealtimeStreamPlanner::TraceState> states;
        for (BaseTrace *trace : modeTraces())
            states.append({int(trace->index()), trace->state().type(), trace->detector().toInt()});
        int streamed = 0;
        actions = RealtimeStreamPlanner::forTraces(states, &streamed);
        m_processor->setExpectedTraces(streamed);
        m_streamedTraces.clear();
        for (const RealtimeStreamPlanner::Action &action : qAsConst(actions)) {
            const quint32 type = action.requirement.type;
            if (!action.withdraw && (type == TraceStream || type == CountedTraceStream))
                m_streamedTraces.append(action.requirement.index);
        }
    }
    if (!m_controller)
        return;
    applyGate();
    for (RealtimeStreamPlanner::Action &action : actions) {
        if (action.withdraw) {
            RealtimeKey key;
            key.type = action.requirement.type;
            key.index = action.requirement.index;
            m_controller->unregisterRealtime(key);
        } else {
            action.requirement.listenerId = m_listener.id();
            m_controller->registerRealtime(action.requirement);
        }
    }
}

void RealTimeDataHandle::onRealTimeDataArrived(RealTimeData data)
{
    // A notice whose answer an earlier one already took brings nothing, and
    // nothing is no unusable data: when this thread was held up, the notices
    // of one stream queue up and the first takes every answer.
    if (!data.buffer || data.buffer->isEmpty())
        return;
    bool usable = false;
    switch (data.key.type) {
    case PointCountStream:
        // The counts only place the blocks: good counts beside refused
        // blocks are no trace data, and without good counts no block is
        // handed on, which its own stream then reports.
        takeNumbers(data);
        return;
    case SignalListStream:
    case MeterStream:
        usable = takeNumbers(data);
        break;
    case WaveformStream:
        usable = takeWaveform(data);
        break;
    case TraceStream:
        // A block handed on is judged once the processor has read it.
        if (takeTraceBlock(data))
            return;
        break;
    case CountedTraceStream:
        if (takeCountedBlock(data))
            return;
        break;
    default:
        return;
    }
    noteDelivery(data.key, usable);
}

void RealTimeDataHandle::onBlockJudged(int trace, bool readable)
{
    if (!readable) {
        ++m_droppedAnswers;
        qWarning() << "realtime trace" << trace
                   << "block refused: a value is no finite number; dropped so far:"
                   << m_droppedAnswers << "answers";
    }
    RealtimeKey key;
    key.type = m_blockStreams.value(trace, TraceStream);
    key.index = quint16(trace);
    noteDelivery(key, readable);
}

void RealTimeDataHandle::noteDelivery(const RealtimeKey &key, bool usable)
{
    if (!m_watch.note(key, usable))
        return;
    if (m_watch.isStalled()) {
        qWarning() << "realtime stream" << key.type << key.index
                   << "delivers nothing usable; dropped so far:" << m_droppedAnswers << "answers,"
                   << m_droppedBytes << "bytes";
    } else {
        qInfo() << "realtime streams deliver usable data again";
    }
    emit realtimeStalled(m_watch.isStalled());
}

// One answer per line, whatever the reads: "400\r\n" read as "40" and
// "0\r\n" is one answer, and a line not yet ended stays for the next delivery.
// A line too long for a number is dropped unread, its rest with it.
bool RealTimeDataHandle::takeNumbers(const RealTimeData &data)
{
    QByteArray line;
    qint64 stamp = 0;
    int taken = 0;
    bool usable = false;
    while (taken < numbersPerDelivery) {
        const ReplyBufferReader::Answer answer =
            ReplyBufferReader::takeAnswerLine(*data.buffer, line, stamp, numberLineLimit);
        if (answer == ReplyBufferReader::Answer::None)
            break;
        if (answer != ReplyBufferReader::Answer::Line) {
            ++m_droppedAnswers;
            if (answer == ReplyBufferReader::Answer::OverlongUnfinished)
                m_cutLines.insert(data.key);
            continue;
        }
        if (m_cutLines.remove(data.key)) {
            ++m_droppedAnswers;
            continue;
        }
        const QString text = QString::fromLatin1(line).trimmed();
        bool ok = false;
        if (data.key.type == PointCountStream) {
            const int value = text.toInt(&ok);
            if (!ok) {
                ++m_droppedAnswers;
                continue;
            }
            QVector<StampedCount> &counts = m_pointCounts[data.key.index];
            if (counts.size() >= keptPointCounts)
                counts.remove(0, counts.size() - keptPointCounts + 1);
            counts.append({value, stamp, m_clock.nsecsElapsed()});
            judgeSingleSweepEnd(value);
            ++taken;
            usable = true;
            continue;
        }
        const double reading = text.toDouble(&ok);
        if (!ok) {
            ++m_droppedAnswers;
            continue;
        }
        ++taken;
        usable = true;
        const int unit = m_emiMode ? m_emiMode->amplitudeUnit() : 0;
        const double dbm = AmptVariant::toDbm(reading, unit);
        if (data.key.type == MeterStream) {
            // A level no instrument measures (9.91E37 is SCPI's
            // not-a-number) is no reading: the meter shows none.
            const bool measured = DeviceReplyRange::isMeasurableLevel(dbm);
            if (!measured && m_meterValues.value(data.key.index).isEmpty())
                qWarning().noquote() << "[RealTimeData] meter reading refused:" << text.left(40);
            m_meterValues[data.key.index].append(
                measured ? dbm : std::numeric_limits<double>::quiet_NaN());
        } else if (data.key.index < m_signalListValues.size())
            m_signalListValues[data.key.index] = dbm;
    }
    return usable;
}

bool RealTimeDataHandle::takeWaveform(const RealTimeData &data)
{
    QByteArray line;
    if (!ReplyBufferReader::takeBlock(*data.buffer, line))
        return false;
    // An answer to a read asked before a pause comes from the settings the
    // pause is changing.
    if (!m_running)
        return true;
    QVector<double> values = parseBlockValues(line);
    if (values.isEmpty())
        return false;
    if (!m_waveforms.isEmpty() && isRepeatedSweep(m_waveforms.last(), values))
        return true;
    m_waveforms.append(values);
    while (m_waveforms.size() > keptWaveforms) {
        m_waveforms.removeFirst();
        ++m_droppedWaveforms;
    }
    return true;
}

bool RealTimeDataHandle::takeTraceBlock(const RealTimeData &data)
{
    CommBuffer &buffer = *data.buffer;
    // What can never become a block, and blocks beyond those a job may still
    // take, go: nothing else bounds a stream whose counts never come.
    const qint64 dropped = ReplyBufferReader::pruneBlocks(buffer, keptTraceBlocks);
    if (dropped > 0) {
        m_droppedBytes += dropped;
        ++m_droppedAnswers;
    }
    const qint64 firstStamp = ReplyBufferReader::firstStamp(buffer);
    auto counts = m_pointCounts.find(data.key.index);
    // Without a count read before it, a block cannot say how far the sweep
    // had got; it waits in the buffer for the next delivery.
    if (counts == m_pointCounts.end() || counts->isEmpty())
        return false;
    // The newest block pairs with the newest count read before it. A count
    // read after every block here would claim points none of them holds: a
    // single sweep's last read would then show a block from mid-sweep as the
    // finished sweep, and nothing would mend it.
    const qint64 newestBlock = ReplyBufferReader::lastHeaderStamp(buffer);
    int pairing = counts->size() - 1;
    while (pairing >= 0 && counts->at(pairing).stamp >= newestBlock)
        --pairing;
    if (pairing < 0)
        return false;
    const StampedCount count = counts->at(pairing);
    counts->remove(0, pairing + 1);
    if (firstStamp < count.stamp)
        ReplyBufferReader::dropBlocksBefore(buffer, count.stamp);
    return handOverBlock(data.key, count, data.buffer);
}

// The count and the block of one answer: nothing to pair, and the answer is
// taken whole out of the stream's buffer, so nothing of it waits there.
bool RealTimeDataHandle::takeCountedBlock(const RealTimeData &data)
{
    int value = 0;
    qint64 stamp = 0;
    QList<CommBuffer::Chunk> chunks;
    bool complete = false;
    for (;;) {
        const ReplyBufferReader::CountedBlock answer =
            ReplyBufferReader::takeCountedBlock(*data.buffer, value, stamp, chunks);
        if (answer == ReplyBufferReader::CountedBlock::None)
            return complete;
        if (answer == ReplyBufferReader::CountedBlock::Unreadable) {
            ++m_droppedAnswers;
            continue;
        }
        judgeSingleSweepEnd(value);
        auto block = QSharedPointer<CommBuffer>::create();
        for (const CommBuffer::Chunk &chunk : qAsConst(chunks))
            block->append(chunk);
        const StampedCount count{value, stamp, m_clock.nsecsElapsed()};
        complete = handOverBlock(data.key, count, block) || complete;
    }
}

bool RealTimeDataHandle::handOverBlock(const RealtimeKey &key, const StampedCount &count,
                                       const QSharedPointer<CommBuffer> &buffer)
{
    m_blockStreams.insert(key.index, key.type);
    TraceJob job;
    job.endIndex = count.value;
    job.trace = key.index;
    job.band = 0;
    job.single = false;
    job.buffer = buffer;
    job.generation = m_processor->generation();

    // Counted where it lies: the processor takes the block out and parses it.
    const int blockPoints = ReplyBufferReader::countFirstBlockValues(*buffer);
    const bool complete = blockPoints >= 0;
    const int modeNumber = m_systemMode.mode();
    if (modeNumber == SysModeVariant::Spectrum) {
        Sweep *sweep = modeSweep();
        const bool plausible = blockPoints >= int(DeviceLimits::MIN_SWEEP_POINTS) &&
                               blockPoints <= int(DeviceLimits::MAX_SWEEP_POINTS);
        if (plausible) {
            job.points = blockPoints;
            if (sweep && sweep->points() != blockPoints)
                sweep->setPoints(blockPoints);
            restartTracesOnto(blockPoints);
        } else {
            job.points = sweep ? sweep->points() : 0;
        }
        job.segments = {job.points};
        job.single = sweep && sweep->mode().isSingle();
        job.wholeSweeps = !job.single;
        job.afterSweepEnd =
            job.wholeSweeps && m_controller && !m_controller->realtimeGate().isEmpty();
        job.countStamp = count.stamp;
        job.countNs = count.takenNs;
        const double sweepNs = sweep ? sweep->time().toDouble() : 0.0;
        if (!(sweepNs > 0) || !truncateToInteger(sweepNs, job.sweepNs))
            job.sweepNs = 0;
    } else if (modeNumber == SysModeVariant::EMI && m_emiMode) {
        job.segments = m_emiMode->bandPointCounts();
        job.band = m_emiMode->currentBand();
        int total = 0;
        for (int points : qAsConst(job.segments))
            total += points;
        job.points = total;
        job.single = m_emiMode->scanEndsByItself();
    }
    m_processor->addJob(job);
    return complete;
}

bool RealTimeDataHandle::advanceTraces()
{
    if (takesWholeSweeps())
        return advanceWholeSweeps();
    Sweep *sweep = modeSweep();
    const int points = sweep ? sweep->points() : 0;
    const int progress = m_processor->commonProgress();
    m_sweepEnd = progress == points - 1;
    if (progress <= m_lastProgress)
        return false;

    const bool refreshed =
        deliverToTraces(m_writePos, m_sweepEnd,
                        [this, progress](int trace) {
                            return copyTraceRange(trace, m_writePos, progress);
                        });
    if (refreshed && m_systemMode.mode() == SysModeVariant::Spectrum)
        emit tracDataChanged();

    m_lastProgress = progress;
    m_writePos += refreshed ? progress - m_writePos + 1 : 0;
    if (m_sweepEnd) {
        m_lastProgress = 0;
        m_writePos = 0;
    }
    return m_sweepEnd;
}

bool RealTimeDataHandle::takesWholeSweeps() const
{
    const Sweep *sweep = modeSweep();
    return m_systemMode.mode() == SysModeVariant::Spectrum && sweep && !sweep->mode().isSingle();
}

bool RealTimeDataHandle::advanceWholeSweeps()
{
    const int points = modeSweep()->points();
    QHash<int, QVector<QVector<double>>> finished;
    const int sweeps = m_processor->takeFinishedSweeps(m_streamedTraces, finished);
    for (int n = 0; n < sweeps; ++n) {
        // The points up to m_writePos were handed over while the sweep ran.
        const int from = m_writePos;
        const bool refreshed = deliverToTraces(from, true, [&](int trace) {
            QVector<double> range(std::max(0, points - from), SegmentBuffer::noData);
            const QVector<double> whole = finished.value(trace).value(n);
            const int available = std::min(whole.size(), points) - from;
            if (available > 0)
                std::copy_n(whole.constData() + from, available, range.data());
            return range;
        });
        if (refreshed)
            emit tracDataChanged();
        m_writePos = 0;
        m_lastProgress = 0;
    }
    m_sweepEnd = sweeps > 0;
    // The traces show their sweep as ended until the next step: consumers
    // that look at their own pace take it then. A trace that has shown a
    // sweep end the others have not is already in the next sweep: points of
    // the sweep under way would mix two sweeps.
    if (m_sweepEnd || m_processor->finishedSweepsWaiting(m_streamedTraces))
        return m_sweepEnd;
    const int progress = m_processor->commonProgress();
    if (progress <= m_lastProgress || progress >= points - 1)
        return m_sweepEnd;
    const bool refreshed = deliverToTraces(m_writePos, false, [&](int trace) {
        return copyTraceRange(trace, m_writePos, progress);
    });
    if (refreshed)
        emit tracDataChanged();
    m_lastProgress = progress;
    m_writePos += refreshed ? progress - m_writePos + 1 : 0;
    return m_sweepEnd;
}

bool RealTimeDataHandle::deliverToTraces(
    int from, bool sweepEnd, const std::function<QVector<double>(int trace)> &pointsOf)
{
    QVector<BaseTrace *> traces = modeTraces();
    std::stable_partition(traces.begin(), traces.end(), [](const BaseTrace *trace) {
        return trace->state().type() == StateTraceVariant::Refresh;
    });
    QSet<int> writeDetectors;
    for (const BaseTrace *trace : qAsConst(traces)) {
        if (trace->state().type() == StateTraceVariant::Refresh)
            writeDetectors.insert(trace->detector().toInt());
    }

    QHash<int, QVector<double>> byDetector;
    bool refreshed = false;
    for (BaseTrace *trace : qAsConst(traces)) {
        const int state = trace->state().type();
        if (state == StateTraceVariant::Blank || state == StateTraceVariant::View)
            continue;
        const int detector = trace->detector().toInt();
        const bool shared = writeDetectors.contains(detector);
        QVector<double> values;
        if (!shared) {
            values = pointsOf(trace->index());
        } else if (byDetector.contains(detector)) {
            values = byDetector.value(detector);
        } else if (state == StateTraceVariant::Refresh) {
            values = pointsOf(trace->index());
            byDetector.insert(detector, values);
        } else {
            continue;
        }
        if (values.isEmpty())
            continue;
        trace->setAvgBypass(!shared && state == StateTraceVariant::Average);
        trace->dataRefresh(values, from, sweepEnd);
        refreshed = true;
    }
    return refreshed;
}

QVector<double> RealTimeDataHandle::copyTraceRange(int trace, int from, int to)
{
    if (to < from)
        return {};
    const int segment = m_emiMode ? m_emiMode->currentBand() : 0;
    return m_processor->copyRange(trace, segment, from, to, SegmentBuffer::noData);
}

void RealTimeDataHandle::runEmiReadings()
{
    if (!m_emiMode)
        return;
    const int state = m_emiMode->measureState();
    if (state == 2) {
        const int detector = m_emiMode->measuringDetector();
        double value = 0;
        if (detector >= 0 && detector < int(m_signalListValues.size()))
            value = m_signalListValues[size_t(detector)];
        else
            value = 0;
        const bool known = detector >= 0 && detector < int(m_signalListValues.size());
        m_signalListValues.fill(0);
        if (known && value != 0 && value != 1e-12)
            emit readPeakEnd(EmiDetector(detector), value);
        return;
    }
    if (state != 0)
        return;
    // Every reading queued since the last cycle goes over at once: the
    // meter's maximum hold sees each, its bar is drawn once.
    QHash<int, QVector<double>> byDetector;
    for (const EmiRealtimeSource::Meter &meter : m_emiMode->meters()) {
        if (!meter.on)
            continue;
        if (!byDetector.contains(meter.detector)) {
            QVector<double> readings;
            auto queue = m_meterValues.find(meter.index);
            if (queue != m_meterValues.end()) {
                for (double value : qAsConst(*queue)) {
                    if (value != 1e-12)
                        readings.append(value);
                }
                queue->clear();
            }
            byDetector.insert(meter.detector, readings);
        }
        const QVector<double> &readings = byDetector[meter.detector];
        if (!readings.isEmpty())
            m_emiMode->setMeterReadings(meter.index, readings);
    }
}

void RealTimeDataHandle::runWaveform()
{
    if (!m_demodMode || m_waveforms.isEmpty())
        return;
    m_demodMode->measureWaveform(m_waveforms.takeFirst());
}

QVector<BaseTrace *> RealTimeDataHandle::modeTraces() const
{
    return m_mode ? m_mode->traces() : QVector<BaseTrace *>();
}

Sweep *RealTimeDataHandle::modeSweep() const
{
    return m_mode ? m_mode->sweep() : nullptr;
}

QObject *RealTimeDataHandle::modeObject() const
{
    return m_mode;
}

void RealTimeDataHandle::disconnectModeSignals()
{
    disconnect(m_mode, &ModeBase::realTimeStateChanged, nullptr, nullptr);
    if (Sweep *sweep = modeSweep())
        disconnect(sweep, nullptr, this, nullptr);
}

void RealTimeDataHandle::noteSweepEnded()
{
    Sweep *sweep = modeSweep();
    if (!sweep || !sweep->mode().isSingle())
        return;
    switch (m_singleSweep) {
    case SingleSweep::Reading:
        // This may be the last continuous sweep, read before the instrument
        // began the single one: the next point count tells.
        m_singleSweep = SingleSweep::EndTaken;
        break;
    case SingleSweep::InstrumentHolds:
        // The sweep the instrument holds, read in one piece: a sweep taken
        // in pieces may mix two sweeps where the single one began mid-way.
        m_singleSweep = SingleSweep::Held;
        applyPace();
        break;
    default:
        break;
    }
}

void RealTimeDataHandle::judgeSingleSweepEnd(int lastPoint)
{
    if (m_singleSweep != SingleSweep::EndTaken && m_singleSweep != SingleSweep::InstrumentHolds)
        return;
    Sweep *sweep = modeSweep();
    const bool holding = sweep && lastPoint == sweep->points() - 1;
    m_singleSweep = holding ? SingleSweep::InstrumentHolds : SingleSweep::Reading;
}

void RealTimeDataHandle::onSweepModeChanged()
{
    // Single pressed again starts a new sweep; continuous never ends.
    m_singleSweep = SingleSweep::Reading;
    applyPace();
}

void RealTimeDataHandle::applyPace()
{
    // Nothing arrives while a single sweep is held: the step would only wake
    // the thread.
    const bool demodulating = m_demodMode && m_systemMode.mode() == SysModeVariant::Modulation;
    const bool receiving = m_emiMode && m_systemMode.mode() == SysModeVariant::EMI;
    const bool held = m_singleSweep == SingleSweep::Held ||
                      (demodulating && m_demodMode->holdsResult()) ||
                      (receiving && m_emiMode->holdsMeterReadings());
    const bool meters = receiving && m_emiMode->measureState() == 0;
    const int stepInterval =
        meters ? RealtimePace::meterIntervalMs(m_emiMode->meterDwellMs()) : stepIntervalMs;
    // The meters' readings come once a round and are handed over together:
    // a step between two rounds finds nothing and only wakes the thread.
    if (m_timer.interval() != stepInterval)
        m_timer.setInterval(stepInterval);
    if (held && m_timer.isActive()) {
        m_timer.stop();
        m_stepsHeld = true;
    } else if (!held && m_stepsHeld) {
        m_timer.start();
        m_stepsHeld = false;
    }
    if (!m_controller)
        return;
    // The demodulation mode's sweep group only signals a new capture time.
    if (demodulating) {
        m_controller->setRealtimeInterval(
            held ? int(RealtimeRoundPace::hold)
                 : RealtimePace::waveformIntervalMs(m_demodMode->captureTimeNs() / 1e6,
                                                    stepIntervalMs));
        return;
    }
    if (receiving) {
        m_controller->setRealtimeInterval(held     ? int(RealtimeRoundPace::hold)
                                          : meters ? stepInterval
                                                   : RealtimePace::receiverIntervalMs());
        return;
    }
    applyGate();
    Sweep *sweep = modeSweep();
    const double sweepMs = sweep ? sweep->time().toDouble() / 1e6 : 0.0;
    m_controller->setRealtimeInterval(RealtimePace::intervalMs(sweepMs, held));
}

bool RealTimeDataHandle::readsOncePerSweep() const
{
    const Sweep *sweep = modeSweep();
    return takesWholeSweeps() && !m_streamedTraces.isEmpty() &&
           RealtimePace::readsOncePerSweep(sweep->time().toDouble() / 1e6);
}

void RealTimeDataHandle::applyGate()
{
    if (!m_controller)
        return;
    m_controller->setRealtimeGate(
        readsOncePerSweep() ? RealtimeStreamPlanner::sweepEndGate(m_streamedTraces.first())
                            : QString());
}

void RealTimeDataHandle::restartTracesOnto(int points)
{
    if (!m_mode)
        return;
    for (BaseTrace *trace : modeTraces()) {
        if (trace->state().type() != StateTraceVariant::Blank && trace->pointCount() != points) {
            m_mode->restartTraces();
            return;
        }
    }
}
