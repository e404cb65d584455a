#include "recording/sweeprecord.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/tasks/queuedcall.h"
#include "core/util/timetext.h"
#include "core/widgets/messagesink.h"
#include "hub/preset/storedname.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/channelpowers.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/retiredrecordwriters.h"
#include "recording/recordparams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

const QString DefaultPrefix = QStringLiteral("RECORD_");
// Two recordings started within the same second share a time stamp; the
// later ones are told apart by a number. Beyond this many the start fails.
constexpr int MaxSameSecondFiles = 1000;

// [RecordPlayback] RecordPath when it names a folder, else the program folder.
QString configuredRecordFolder()
{
    const QString stored =
        SettingsStore::read(SettingKeys::RecordPlaybackGroup, SettingKeys::RecordPathKey)
            .toString();
    return QFileInfo(stored).isDir() ? stored : QCoreApplication::applicationDirPath();
}

// The unit of a duration's automatic text: the largest of d, h, m, s that it
// reaches, else ms. Its steps are one (or a tenth of one) of that unit.
double displayUnitMs(const DurationVariant &duration)
{
    const double ms = std::fabs(duration.toDouble());
    for (int unit = DurationVariant::D; unit > DurationVariant::Ms; --unit) {
        if (ms >= DurationVariant::toMs(1.0, unit))
            return DurationVariant::toMs(1.0, unit);
    }
    return 1.0;
}

bool finiteNumber(const QVariant &value, double *number)
{
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok && std::isfinite(*number);
}

} // namespace

SweepRecord::SweepRecord(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SweepRecorder(parent), m_data(data), m_traces(traces), m_fileNamePrefix(DefaultPrefix)
{
    m_recordFolder = configuredRecordFolder();
    m_mapSaveTimer.setSingleShot(true);
    connect(&m_mapSaveTimer, &QTimer::timeout, this, &SweepRecord::saveMapDataToDatabase);
}

SweepRecord::~SweepRecord()
{
    // The program closes: the blocks in hand still go into their files, on
    // the writers' threads, and the close does not wait for them here. The
    // writers no longer call back; the program's end gives them a bounded
    // time (RetiredRecordWriters::finishAll).
    int waiting = 0;
    for (auto &finishing : m_finishing) {
        finishing.second.writer->silence();
        waiting += finishing.second.writer->tracesWaiting();
    }
    if (m_writer) {
        m_writer->silence();
        if (m_recording) {
            waiting += m_writer->tracesWaiting();
            m_writer->finishInBackground({});
        }
    }
    if (waiting > 0)
        qInfo() << "Closing: writing the" << waiting << "recorded traces still waiting";
    for (auto &finishing : m_finishing)
        RetiredRecordWriters::take(std::move(finishing.second.writer));
    RetiredRecordWriters::take(std::move(m_writer));
}

qint64 SweepRecord::tracesWritten() const
{
    return m_writer ? m_writer->tracesHandedOver() : m_tracesOfLastRecording;
}

int SweepRecord::tracesLeftToWrite() const
{
    int left = 0;
    for (const auto &finishing : m_finishing)
        left += finishing.second.writer->tracesWaiting();
    return left;
}

// --- settings -------------------------------------------------------------------

void SweepRecord::setDecimationType(int type)
{
    if (type >= RealTime && type <= BySweepCount)
        m_decimationType = type;
    emit showSignal();
}

void SweepRecord::setDecimationTime(const QVariant &ms)
{
    double value = 0;
    if (finiteNumber(ms, &value)) {
        // Sweeps cannot be merged faster than they come.
        const double sweep = sweepTimeMs();
        m_decimationTime = DurationVariant(sweep >= value ? sweep : value, DurationVariant::Ms);
    }
    emit showSignal();
}

void SweepRecord::setDecimationDetector(int detector)
{
    m_decimationDetector = detector;
    emit showSignal();
}

void SweepRecord::setChannelizerEnabled(bool enabled)
{
    m_channelizerEnabled = enabled;
    emit showSignal();
}

void SweepRecord::setFileNamePrefix(const QString &prefix)
{
    m_fileNamePrefix = prefix;
    emit showSignal();
}

QString SweepRecord::recordFolder()
{
    if (m_recordFolder.isEmpty())
        m_recordFolder = configuredRecordFolder();
    return m_recordFolder;
}

void SweepRecord::setRecordFolder(const QString &folder)
{
    m_recordFolder = folder;
}

void SweepRecord::setFileSizeLimit(const QVariant &kb)
{
    double value = 0;
    if (!finiteNumber(kb, &value)) {
        emit showSignal();
        return;
    }
    const QStorageInfo root = QStorageInfo::root();
    if (!root.isValid()) {
        qWarning() << "Failed to get storage information for root.";
        return;
    }
    // The folder's own volume: on a system of nested mounts the root's
    // path is the start of every folder's path, but not its volume.
    const QString folder = recordFolder();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QStorageInfo volume = canonical.isEmpty() ? root : QStorageInfo(canonical);
    if (!volume.isValid() || !volume.isReady()) {
        qWarning() << "Failed to find valid storage information for:" << folder;
        return;
    }
    const double freeKB = double(volume.bytesAvailable() / 1024);
    m_fileSizeLimit = FileSizeVariant(std::max(0.0, std::min(value, freeKB)), FileSizeVariant::KB);
    emit showSignal();
}

void SweepRecord::setFileSizeUnit(int unit)
{
    m_fileSizeUnit = std::clamp(unit, int(FileSizeVariant::KB), int(FileSizeVariant::GB));
    emit showSignal();
}

void SweepRecord::setStopCondition(bool byTime)
{
    m_stopByTime = byTime;
    emit showSignal();
}

void SweepRecord::setDecimationCount(double count)
{
    m_decimationCount =
        quint16(std::clamp(std::isfinite(count) ? count : 0.0, 0.0, double(MaxDecimationCount)));
    emit showSignal();
}

void SweepRecord::setChannelValue(FreqVariant &target, const QVariant &value)
{
    target = FreqVariant(value.toDouble(), 0);
    emit showSignal();
}

// Channel centre and spacing step by the frequency group's centre step.
void SweepRecord::stepChannelValue(FreqVariant &target, double steps)
{
    QVariant value = target;
    wheelVariantBy(value, 1, steps * frequencyStep());
    setChannelValue(target, value);
}

void SweepRecord::typeChannelValue(FreqVariant &target, const QString &text, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(text, unit))
        target = typed;
    emit showSignal();
}

void SweepRecord::setRecordTimeLimit(const QVariant &ms)
{
    double value = 0;
    if (finiteNumber(ms, &value))
        m_recordTimeLimit = DurationVariant(value, DurationVariant::Ms);
    emit showSignal();
}

double SweepRecord::sweepTimeMs() const
{
    return m_data && m_data->sweep ? m_data->sweep->time().toDouble() / 1e6 : 0.0;
}

double SweepRecord::frequencyStep() const
{
    return m_data && m_data->frequency ? m_data->frequency->step().toDouble() : 0.0;
}

double SweepRecord::fileSizeStep() const
{
    return FileSizeVariant::toKB(1.0, m_fileSizeUnit);
}

// --- editing slots --------------------------------------------------------------

void SweepRecord::countStepSlot(bool up)
{
    setDecimationCount(double(m_decimationCount) + (up ? 10.0 : -10.0));
}

void SweepRecord::countWheelSlot(int count)
{
    setDecimationCount(double(m_decimationCount) + double(count));
}

void SweepRecord::countInputSlot(QString value)
{
    // A text that is no number counts as 0.
    setDecimationCount(value.trimmed().toDouble());
}

void SweepRecord::freqStepSlot(bool up)
{
    stepChannelValue(m_channelCenter, up ? 1.0 : -1.0);
}

void SweepRecord::freqWheelSlot(int count)
{
    stepChannelValue(m_channelCenter, count / 100.0);
}

void SweepRecord::freqInputSlot(QString value, signed char unit)
{
    typeChannelValue(m_channelCenter, value, unit);
}

void SweepRecord::spacingStepSlot(bool up)
{
    stepChannelValue(m_channelSpacing, up ? 1.0 : -1.0);
}

void SweepRecord::spacingWheelSlot(int count)
{
    stepChannelValue(m_channelSpacing, count / 100.0);
}

void SweepRecord::spacingInputSlot(QString value, signed char unit)
{
    typeChannelValue(m_channelSpacing, value, unit);
}

void SweepRecord::rTimeStepSlot(bool up)
{
    QVariant value = m_decimationTime;
    stepVariantBy(value, up, displayUnitMs(m_decimationTime));
    setDecimationTime(value);
}

void SweepRecord::rTimeWheelSlot(int count)
{
    QVariant value = m_decimationTime;
    wheelVariantBy(value, count, displayUnitMs(m_decimationTime) / 10.0);
    setDecimationTime(value);
}

void SweepRecord::rTimeInputSlot(QString value, signed char u)
{
    const DurationVariant typed(value, u);
    if (typed.isValid())
        setDecimationTime(typed);
    else
        emit showSignal();
}

void SweepRecord::rRecordTimeStepSlot(bool up)
{
    QVariant value = m_recordTimeLimit;
    stepVariantBy(value, up, displayUnitMs(m_recordTimeLimit));
    setRecordTimeLimit(value);
}

void SweepRecord::rRecordTimeWheelSlot(int count)
{
    QVariant value = m_recordTimeLimit;
    wheelVariantBy(value, count, displayUnitMs(m_recordTimeLimit) / 10.0);
    setRecordTimeLimit(value);
}

void SweepRecord::rRecordTimeInputSlot(QString value, signed char unit)
{
    setRecordTimeLimit(DurationVariant(value, unit));
}

void SweepRecord::rFileSizeStepSlot(bool up)
{
    QVariant value = m_fileSizeLimit;
    stepVariantBy(value, up, 5.0 * fileSizeStep());
    setFileSizeLimit(value);
}

void SweepRecord::rFileSizeWheelSlot(int count)
{
    QVariant value = m_fileSizeLimit;
    wheelVariantBy(value, count, fileSizeStep());
    setFileSizeLimit(value);
}

void SweepRecord::rFileSizeInputSlot(QString value, signed char unit)
{
    // A bare number is in the unit the panel shows the limit in.
    Q_UNUSED(unit)
    setFileSizeLimit(FileSizeVariant(value, m_fileSizeUnit));
}

// --- preset -----------------------------------------------------------------------

void SweepRecord::presetRecord()
{
    setDecimationType(RealTime);
    setDecimationCount(0);
    setDecimationTime(1.0);
    setDecimationDetector(PendingTrace::MaxHold);
    setChannelizerEnabled(false);
    setChannelValue(m_channelCenter, 100e6);
    setChannelValue(m_channelSpacing, 10e6);
    setFileSizeLimit(FileSizeVariant::toKB(100.0, FileSizeVariant::MB));
    setFileSizeUnit(FileSizeVariant::MB);
    m_remainingTime = DurationVariant(0.0, DurationVariant::Ms);
    emit showSignal();
    m_sweepCount = 0;
    emit showSignal();
    m_progress = 0;
    emit showSignal();
    setFileNamePrefix(DefaultPrefix);
    stopRecording(StopKind::Finished);
}

void SweepRecord::saveParam(RecordParams &params) const
{
    params.stopByTime = m_stopByTime;
    params.decimationType = m_decimationType;
    params.decimationTime = m_decimationTime.toDouble();
    params.recordTimeLimit = m_recordTimeLimit.toDouble();
    params.decimationCount = m_decimationCount;
    params.decimationDetector = m_decimationDetector;
    params.fileSizeLimit =
        qint32(std::clamp(std::trunc(m_fileSizeLimit.toDouble()), 0.0, double(INT_MAX)));
    params.filePrefix = m_fileNamePrefix;
}

void SweepRecord::loadParam(const RecordParams &params)
{
    setDecimationTime(params.decimationTime);
    if (std::isfinite(params.decimationType))
        setDecimationType(int(std::clamp(params.decimationType, -1.0, 3.0)));
    else
        emit showSignal();
    setDecimationCount(params.decimationCount);
    setDecimationDetector(params.decimationDetector);
    setRecordTimeLimit(params.recordTimeLimit);
    setFileSizeLimit(params.fileSizeLimit);
    setStopCondition(params.stopByTime);
    // A preset may come from anywhere: a prefix that would lead out of the
    // recording folder is not taken.
    if (StoredName::isSaneFilePrefix(params.filePrefix)) {
        setFileNamePrefix(params.filePrefix);
    } else {
        qWarning() << "Recording file prefix of the preset refused:" << params.filePrefix;
        emit showSignal();
    }
}

void SweepRecord::saveParam(char *part)
{
    RecordParams params;
    saveParam(params);
    params.write(part);
}

void SweepRecord::loadParam(const char *part)
{
    loadParam(RecordParams::read(part));
}

QString SweepRecord::presetFault(const char *part) const
{
    return RecordParams::faultyField(part);
}

// --- starting and stopping ----------------------------------------------------------

void SweepRecord::setRecording(bool recording)
{
    if (recording && !m_recording) {
        // Another recording would only pile more traces on those the
        // folder has not taken yet, and stop the same way.
        const QString folder = recordFolder();
        const int backlog = backlogIn(folder);
        if (backlog > 0) {
            qWarning() << "Recording not started:" << backlog
                       << "traces of a stopped recording still wait for" << folder;
            MessageSink::warnWithoutWaiting(
                tr("记录未开始"),
                tr("记录文件夹仍未写完上一个记录，还有 %1 条迹线等待写入。请等待或选择其他文件夹")
                        .arg(backlog) +
                    QLatin1String(": ") + folder);
            emit showStateSignal();
            return;
        }
        startRecording();
    } else if (!recording) {
        stopRecording(StopKind::Finished);
    }
}

int SweepRecord::backlogIn(const QString &folder) const
{
    int waiting = 0;
    for (const auto &finishing : m_finishing) {
        if (finishing.second.stop == StopKind::FellBehind &&
            QFileInfo(finishing.second.path).absolutePath() == QFileInfo(folder).absoluteFilePath())
            waiting += finishing.second.writer->tracesWaiting();
    }
    return waiting;
}

QString SweepRecord::freeFileName()
{
    const QString folder = m_recordFolder + QLatin1Char('/');
    const QString base = m_fileNamePrefix + currentTimeStamp();
    // A file is made on its writer's thread, perhaps not yet when the next
    // recording starts: the names given in this second count as taken.
    if (base != m_namesGivenBase) {
        m_namesGivenBase = base;
        m_namesGiven.clear();
    }
    const auto taken = [&folder, this](const QString &name) {
        return m_namesGiven.contains(folder + name) || QFileInfo::exists(folder + name);
    };
    QString name = base + QStringLiteral(".db");
    for (int n = 1; taken(name) && n < MaxSameSecondFiles; ++n)
        name = base + QStringLiteral("_%1.db").arg(n);
    m_namesGiven.insert(folder + name);
    return name;
}

void SweepRecord::startRecording()
{
    const QString folder = recordFolder();
    const QString name = freeFileName();
    const QString path = folder + QLatin1Char('/') + name;
    const quint64 number = ++m_recordingNumber;
    // The file-size check waits for the block to be on disk: only then does
    // the file's size count it.
    const auto blockWritten = [this, number](bool written) {
        queueCall(this, [this, number, written] { onBlockWritten(number, written); });
    };
    // The file is made on the writer's thread; a folder that cannot take it
    // is told when the writer has tried.
    const auto opened = [this, number](bool made) {
        queueCall(this, [this, number, made] { onFileOpened(number, made); });
    };
    // A writer of its own: the file of the recording before may still be
    // being written by its writer.
    auto writer = std::make_unique<BackgroundRecordWriter>();
    writer->create(path, opened, blockWritten);
    if (m_writer) {
        m_writer->silence();
        RetiredRecordWriters::take(std::move(m_writer));
    }
    m_writer = std::move(writer);
    m_fileName = name;
    m_filePath = path;
    m_recording = true;
    m_pending.clear();
    m_mapSaveTimer.stop();
    m_firstCheck = true;
    m_sinceEstimate.invalidate();
    if (m_stopByTime) {
        // Counted from the start: the time left is known from the outset.
        m_remainingTime = m_recordTimeLimit;
        m_sinceEstimate.start();
    }
    m_firstSizeKB = 0;
    m_lastSizeKB = 0;
    m_growthKB = 0;
    m_sweepCount = 0;
    emit showSignal();
    m_progress = 0;
    emit showSignal();
}

void SweepRecord::stopRecording(StopKind kind)
{
    if (!m_recording || !m_writer)
        return;
    m_recording = false;
    m_mapSaveTimer.stop();
    m_pending.clear();
    // The blocks left are written on the writer's thread: a stop never
    // waits for them. The file is listed and the user told once they are in.
    const quint64 number = m_recordingNumber;
    m_tracesOfLastRecording = m_writer->tracesHandedOver();
    const int waiting = m_writer->tracesWaiting();
    m_writer->finishInBackground([this, number](bool written) {
        queueCall(this, [this, number, written] { onFileWritten(number, written); });
    });
    m_finishing[number] = FinishingFile{std::move(m_writer), m_filePath, kind};
    if (kind != StopKind::Finished)
        tellUnfinishedStop(kind, m_filePath, waiting);
    emit showSignal();
    emit stopRecordSignal();
    emit showStateSignal();
}

SweepRecord::StopKind SweepRecord::refusedStop() const
{
    return m_writer && m_writer->fault() == BackgroundRecordWriter::Fault::FellBehind
               ? StopKind::FellBehind
               : StopKind::WriteFailed;
}

// The writer may take many seconds more, or never get through a folder that
// stays blocked: the user learns of the stop when it happens, not when the
// file is closed.
void SweepRecord::tellUnfinishedStop(StopKind kind, const QString &path, int waiting)
{
    if (kind == StopKind::FellBehind) {
        qWarning() << "Recording stopped, the folder takes the traces too slowly:" << path;
        MessageSink::warnWithoutWaiting(
            tr("记录已停止"),
            tr("记录文件夹写入太慢，跟不上扫描，记录已停止。已记录的迹线仍在写入（还有 %1 条）")
                    .arg(waiting) +
                QLatin1String(": ") + path);
        return;
    }
    qWarning() << "Recording stopped, the file could not be written:" << path;
    MessageSink::warnWithoutWaiting(tr("记录失败"),
                                    tr("记录文件无法写入，记录已停止。文件保留此前写入的数据") +
                                        QLatin1String(": ") + path);
}

void SweepRecord::onFileOpened(quint64 recordingNumber, bool opened)
{
    // A recording stopped meanwhile has told its outcome by its stop.
    if (opened || !m_recording || recordingNumber != m_recordingNumber || !m_writer)
        return;
    qWarning() << "Database opened failed!" << m_filePath;
    SettingNotice::show(tr("记录失败") + QLatin1Char(':') + m_fileName);
    m_recording = false;
    m_mapSaveTimer.stop();
    m_pending.clear();
    m_tracesOfLastRecording = 0;
    m_writer->silence();
    RetiredRecordWriters::take(std::move(m_writer));
    emit showSignal();
    emit stopRecordSignal();
    emit showStateSignal();
}

void SweepRecord::onFileWritten(quint64 recordingNumber, bool written)
{
    const auto it = m_finishing.find(recordingNumber);
    if (it == m_finishing.end())
        return;
    const QString path = it->second.path;
    const StopKind stop = it->second.stop;
    // Its thread has nothing left to do: the writer goes at once.
    m_finishing.erase(it);
    m_writtenFilePath = path;
    if (written && !m_recording && recordingNumber == m_recordingNumber)
        m_progress = 100;
    emit showSignal();
    emit updateTable();
    emit showStateSignal();

    // The writer's word comes at any moment of the measurement: the box does
    // not hold the caller in a loop of its own until it is closed.
    // A failed write was told at the stop, and leaves nothing new to say.
    if (stop == StopKind::WriteFailed)
        return;
    if (written) {
        MessageSink::informWithoutWaiting(tr("文件保存"),
                                          tr("数据保存在") + QLatin1String(": ") + path);
    } else {
        tellUnfinishedStop(StopKind::WriteFailed, path, 0);
    }
}

// --- capturing ------------------------------------------------------------------------

bool SweepRecord::captureTrace(const QVector<double> &points, int state, int detector,
                               int traceNumber)
{
    // Nothing to keep, and no level to name its maximum by.
    if (points.isEmpty() || !m_writer || !m_writer->isOpen())
        return false;

    RecordedTrace trace;
    if (m_data) {
        if (m_data->frequency) {
            trace.startFrequency = m_data->frequency->start().toDouble();
            trace.stopFrequency = m_data->frequency->stop().toDouble();
        }
        if (m_data->bandwidth) {
            trace.rbw = m_data->bandwidth->rbw().toDouble();
            trace.vbw = m_data->bandwidth->vbw().toDouble();
        }
        if (m_data->sweep)
            trace.sweepTime = m_data->sweep->time().toDouble();
        if (m_data->ampt)
            trace.attenuation = m_data->ampt->attenuation().toDouble();
    }
    const auto range = std::minmax_element(points.cbegin(), points.cend());
    trace.maxLevel = *range.second;
    trace.minLevel = *range.first;
    trace.timeOffset = QDateTime::currentMSecsSinceEpoch() - m_writer->startDateTime();
    trace.traceState = qint8(state);
    trace.detector = qint8(detector);
    trace.pointCount = qint16(points.size());
    Trace *source = m_traces ? m_traces->trace(traceNumber - 1) : nullptr;
    trace.sweepComplete = source && source->hasNewData() ? 1 : 0;
    trace.points.resize(points.size());
    std::copy(points.cbegin(), points.cend(), trace.points.begin());

    bool stop = false;
    switch (m_writer->append(trace)) {
    case RecordFileWriter::AppendResult::Added:
        break;
    case RecordFileWriter::AppendResult::BlockCompleted:
        // By file size, once the block is written (onBlockWritten).
        if (m_stopByTime)
            stop = checkTimeLimit();
        break;
    case RecordFileWriter::AppendResult::Failed:
        stopRecording(refusedStop());
        return true;
    }
    emit showSignal();
    return stop;
}

void SweepRecord::onBlockWritten(quint64 recordingNumber, bool written)
{
    if (!m_recording || recordingNumber != m_recordingNumber)
        return;
    if (!written) {
        stopRecording(StopKind::WriteFailed);
        return;
    }
    const bool full = !m_stopByTime && checkFileSizeLimit();
    emit blockSaved();
    if (full)
        stopRecording(StopKind::Finished);
}

void SweepRecord::recordTraceData()
{
    if (!m_recording || m_decimationType != RealTime || !m_traces)
        return;
    QSet<int> captured;
    for (Trace *trace : m_traces->traces()) {
        const int state = trace->state().toInt();
        if (state == StateTraceVariant::View || state == StateTraceVariant::Blank)
            continue;
        const int detector = trace->detector().toInt();
        if (captured.contains(detector))
            continue;
        captured.insert(detector);
        if (captureTrace(*trace->dataRef(), state, detector, trace->index())) {
            stopRecording(StopKind::Finished);
            return;
        }
    }
}

void SweepRecord::recordTraceDataSweep()
{
    if (!m_recording || (m_decimationType != ByTime && m_decimationType != BySweepCount) ||
        !m_traces)
        return;
    // The sweeps come slower than they would have to be written.
    if (m_decimationType == ByTime && sweepTimeMs() > m_decimationTime.toDouble()) {
        stopRecording(StopKind::Finished);
        return;
    }

    QMap<int, Trace *> latest;
    for (Trace *trace : m_traces->traces()) {
        if (trace->state().toInt() == StateTraceVariant::Blank)
            continue;
        const int detector = trace->detector().toInt();
        latest.insert(detector, trace);
        if (m_pending.contains(detector))
            continue;
        PendingTrace pending;
        pending.traceNumber = trace->index();
        pending.state = qint8(trace->state().toInt());
        pending.detector = qint8(detector);
        pending.averageCount = trace->avgSize();
        // Sweep-count decimation writes every n-th sweep; 0 and 1 write each.
        pending.countdown = m_decimationCount;
        pending.points = *trace->dataRef();
        m_pending.insert(detector, pending);
    }

    bool due = false;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        // A detector no trace shows any more keeps what it merged so far.
        Trace *source = latest.value(it.key());
        if (!source)
            continue;
        it->merge(*source->dataRef(), m_decimationDetector);
        if (m_decimationType == ByTime) {
            if (!m_mapSaveTimer.isActive())
                m_mapSaveTimer.start(
                    int(std::clamp(m_decimationTime.toDouble(), 0.0, double(INT_MAX))));
        } else if (it->countDown()) {
            due = true;
        }
    }
    if (due && !m_pending.isEmpty())
        flushPending();

    if (m_sweepCount < MaxSweepCount)
        ++m_sweepCount;
    emit showSignal();
}

void SweepRecord::saveMapDataToDatabase()
{
    if (!m_pending.isEmpty())
        flushPending();
}

void SweepRecord::flushPending()
{
    // Taken out first: a capture that ends the recording drops the rest.
    QMap<int, PendingTrace> due;
    std::swap(due, m_pending);
    bool stop = false;
    for (PendingTrace &pending : due) {
        if (m_channelizerEnabled)
            channelize(pending.points);
        stop = captureTrace(pending.points, pending.state, pending.detector, pending.traceNumber);
        if (stop)
            break;
    }
    if (stop)
        stopRecording(StopKind::Finished);
}

void SweepRecord::channelize(QVector<double> &points) const
{
    ChannelPowers::Axis axis;
    if (m_data && m_data->frequency) {
        axis.start = m_data->frequency->start().toDouble();
        axis.span = m_data->frequency->span().toDouble();
    }
    if (m_data && m_data->bandwidth)
        axis.rbw = m_data->bandwidth->rbw().toDouble();
    axis.centre = m_channelCenter.toDouble();
    axis.spacing = m_channelSpacing.toDouble();
    ChannelPowers::apply(points, axis);
}

// --- stop conditions ---------------------------------------------------------------------

bool SweepRecord::checkTimeLimit()
{
    const double limit = m_recordTimeLimit.toDouble();
    if (m_firstCheck) {
        m_firstCheck = false;
        m_remainingTime = m_recordTimeLimit;
        m_clock.start();
        m_sinceEstimate.start();
    } else {
        const double remaining = m_remainingTime.toDouble() - double(m_clock.restart());
        m_remainingTime = DurationVariant(remaining, DurationVariant::Ms);
        m_sinceEstimate.start();
        if (!(limit > 0)) {
            m_progress = 100;
            emit showSignal();
            return true;
        }
        const double p = std::clamp(100.0 / limit * (limit - remaining), -1.0, 101.0);
        if (int(p) > 99) {
            m_progress = 100;
            emit showSignal();
            return true;
        }
        m_progress = std::max(0, int(p));
        emit showSignal();
    }
    if (!(m_remainingTime.toDouble() > 0)) {
        m_progress = 100;
        emit showSignal();
        return true;
    }
    return false;
}

DurationVariant SweepRecord::remainingTimeNow() const
{
    if (!m_recording || !m_sinceEstimate.isValid())
        return m_remainingTime;
    const double left = m_remainingTime.toDouble() - double(m_sinceEstimate.elapsed());
    return DurationVariant(std::max(0.0, left), DurationVariant::Ms);
}

qint64 SweepRecord::fileSizeKB() const
{
    return QFileInfo(m_filePath).size() / 1024;
}

bool SweepRecord::checkFileSizeLimit()
{
    const qint64 current = fileSizeKB();
    m_growthKB = current - m_lastSizeKB;
    const double limit = m_fileSizeLimit.toDouble();
    // A limit of nothing (typed, or a full volume) is reached at once.
    const double p = limit > 0 ? std::clamp(100.0 / limit * double(current), -1.0, 101.0) : 100.0;
    if (int(p) >= 100) {
        m_progress = 100;
        emit showSignal();
        return true;
    }
    m_progress = std::max(0, int(p));
    emit showSignal();
    m_lastSizeKB = current;
    if (m_firstCheck) {
        m_firstCheck = false;
        m_firstSizeKB = current;
        m_clock.start();
    } else if (current > m_firstSizeKB) {
        // The room left at the average rate since the first block: the rate
        // of the last block alone swings with every pause of the sweeps and
        // made the estimate rise and fall.
        const double rate = double(current - m_firstSizeKB) / double(std::max<qint64>(1, m_clock.elapsed()));
        m_remainingTime =
            DurationVariant(std::max(0.0, limit - double(current)) / rate, DurationVariant::Ms);
        m_sinceEstimate.start();
    }
    // A block that did not grow the file tells nothing of the time left.
    return false;
}
