#pragma once

#include "analysis/mode/sweeprecorder.h"
#include "core/values/durationvariant.h"
#include "core/values/filesizevariant.h"
#include "core/values/freqvariant.h"
#include "recording/file/backgroundrecordwriter.h"
#include "recording/pendingtrace.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <map>
#include <memory>

class AnalyseTraceData;
class BaseSpectrumData;
struct RecordParams;

// Records the traces of the analysis mode into one recording file per
// recording. On every change of the trace data it either captures each
// active trace (real time) or folds the sweeps into one pending trace per
// detector and writes those after a time or a number of sweeps. It holds
// the settings the recording panel edits, ends a recording by its file size
// or its duration, and keeps its settings in the user preset. GUI thread only.
class SweepRecord : public SweepRecorder
{
    Q_OBJECT
public:
    enum DecimationType
    {
        RealTime = 0,
        ByTime = 1,
        BySweepCount = 2,
    };
    static constexpr quint16 MaxDecimationCount = 10000;
    static constexpr quint16 MaxSweepCount = 65535;

    SweepRecord(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~SweepRecord() override;

    int decimationType() const { return m_decimationType; }
    void setDecimationType(int type);
    quint16 decimationCount() const { return m_decimationCount; }
    DurationVariant decimationTime() const { return m_decimationTime; }
    // Never below the sweep time: a shorter one is raised to it.
    void setDecimationTime(const QVariant &ms);
    int decimationDetector() const { return m_decimationDetector; }
    void setDecimationDetector(int detector);
    bool channelizerEnabled() const { return m_channelizerEnabled; }
    void setChannelizerEnabled(bool enabled);
    FreqVariant channelCenter() const { return m_channelCenter; }
    FreqVariant channelSpacing() const { return m_channelSpacing; }
    quint16 sweepCount() const { return m_sweepCount; }
    // Traces the running (or the last) recording has handed to its file.
    qint64 tracesWritten() const;
    // A stopped recording's file is still being written: its blocks left
    // take from a fraction of a second to many seconds.
    bool isWritingFile() const { return !m_finishing.empty(); }
    // Traces of stopped recordings not yet in their files.
    int tracesLeftToWrite() const;
    // The file of the recording written last, folder included.
    QString writtenFilePath() const { return m_writtenFilePath; }
    // The writer of the running recording; none between recordings.
    BackgroundRecordWriter *writer() const { return m_writer.get(); }
    QString fileNamePrefix() const { return m_fileNamePrefix; }
    void setFileNamePrefix(const QString &prefix);
    QString recordFolder();
    // No signal: the panel sets it after a folder dialog and re-reads.
    void setRecordFolder(const QString &folder);
    FileSizeVariant fileSizeLimit() const { return m_fileSizeLimit; }
    // KB; never above the free space of the recording folder's volume and
    // never below 0. Unchanged when the volume cannot be told.
    void setFileSizeLimit(const QVariant &kb);
    int fileSizeUnit() const { return m_fileSizeUnit; }
    void setFileSizeUnit(int unit);
    // True: a recording stops by its duration; false: by its file size.
    bool stopCondition() const { return m_stopByTime; }
    void setStopCondition(bool byTime);
    DurationVariant recordTimeLimit() const { return m_recordTimeLimit; }
    int progress() const { return m_progress; }
    DurationVariant remainingTime() const { return m_remainingTime; }
    // The remaining time as of now: the last estimate less the time since it
    // was made, never below 0. Before a recording has an estimate, the
    // remaining time as it is.
    DurationVariant remainingTimeNow() const;
    bool isRecording() const { return m_recording; }
    // The file of the running or the last recording, without its folder.
    QString fileName() const { return m_fileName; }
    // Where the running or the last recording writes, folder included.
    QString filePath() const { return m_filePath; }
    // Starts a new file or stops the running recording.
    void setRecording(bool recording);

    void presetRecord() override;
    void saveParam(RecordParams &params) const;
    void loadParam(const RecordParams &params);
    void saveParam(char *part) override;
    void loadParam(const char *part) override;
    QString presetFault(const char *part) const override;

    // Appends one trace to the file; true when the recording must stop.
    bool captureTrace(const QVector<double> &points, int state, int detector, int traceNumber);
    // The points become the channel powers of the channel settings.
    void channelize(QVector<double> &points) const;

signals:
    // A tick of the recording panel's state timer, or a recording stopped.
    void showStateSignal();
    // The recording stopped; its file may still be being written.
    void stopRecordSignal();
    // A stopped recording's file is complete (writtenFilePath).
    void updateTable();
    // A full block of the running recording is in its file, after its
    // stop condition was looked at.
    void blockSaved();

public slots:
    void recordTraceData() override;
    void recordTraceDataSweep() override;

    void countStepSlot(bool up);
    void countWheelSlot(int count);
    void countInputSlot(QString value);
    void freqStepSlot(bool up);
    void freqWheelSlot(int count);
    void freqInputSlot(QString value, signed char unit);
    void spacingStepSlot(bool up);
    void spacingWheelSlot(int count);
    void spacingInputSlot(QString value, signed char unit);
    void rTimeStepSlot(bool up);
    void rTimeWheelSlot(int count);
    void rTimeInputSlot(QString value, signed char u);
    void rRecordTimeStepSlot(bool up);
    void rRecordTimeWheelSlot(int count);
    void rRecordTimeInputSlot(QString value, signed char unit);
    void rFileSizeStepSlot(bool up);
    void rFileSizeWheelSlot(int count);
    void rFileSizeInputSlot(QString value, signed char unit);

private slots:
    void saveMapDataToDatabase();

private:
    enum class StopKind
    {
        Finished,    // the file is complete; its place is shown
        WriteFailed, // the file could not be written on; it keeps what it had
        FellBehind,  // the folder took the blocks too slowly; they are still written
    };

    void startRecording();
    void stopRecording(StopKind kind);
    QString freeFileName();
    void flushPending();
    bool checkTimeLimit();
    bool checkFileSizeLimit();
    bool checkStopCondition();
    // A full block of the running recording is in the file.
    void onBlockWritten(quint64 recordingNumber, bool written);
    // The running recording's file is made, or could not be: then the
    // recording ends and the user is told.
    void onFileOpened(quint64 recordingNumber, bool opened);
    // A stopped recording's file is closed: it is listed and the user told,
    // unless the stop told all there was to tell.
    void onFileWritten(quint64 recordingNumber, bool written);
    // The writer refused a trace: why, as a kind of stop.
    StopKind refusedStop() const;
    // Word of a recording that stopped without reaching its end, at once.
    void tellUnfinishedStop(StopKind kind, const QString &path, int waiting);
    // Traces still waiting for the folder from stopped recordings whose
    // writers fell behind it: 0 when it is taking what it is given.
    int backlogIn(const QString &folder) const;
    void setDecimationCount(double count);
    void setChannelValue(FreqVariant &target, const QVariant &value);
    void stepChannelValue(FreqVariant &target, double steps);
    void typeChannelValue(FreqVariant &target, const QString &text, signed char unit);
    void setRecordTimeLimit(const QVariant &ms);
    double sweepTimeMs() const;
    double frequencyStep() const;
    double fileSizeStep() const;
    qint64 fileSizeKB() const;

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;

    int m_decimationType = RealTime;
    quint16 m_decimationCount = 0;
    DurationVariant m_decimationTime{1.0, DurationVariant::Min};
    int m_decimationDetector = PendingTrace::MaxHold;
    bool m_channelizerEnabled = false;
    FreqVariant m_channelCenter;
    FreqVariant m_channelSpacing;
    bool m_stopByTime = false;
    FileSizeVariant m_fileSizeLimit{100.0, FileSizeVariant::MB};
    int m_fileSizeUnit = FileSizeVariant::MB;
    DurationVariant m_recordTimeLimit{1.0, DurationVariant::Min};
    QString m_fileNamePrefix;
    QString m_recordFolder;

    bool m_recording = false;
    QString m_fileName;
    QString m_filePath; // where the running recording writes, whatever the folder becomes
    quint16 m_sweepCount = 0;
    int m_progress = 0;
    DurationVariant m_remainingTime{1.0, DurationVariant::H};
    bool m_firstCheck = true;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceEstimate; // invalid while there is no estimate
    qint64 m_firstSizeKB = 0;
    qint64 m_lastSizeKB = 0;
    qint64 m_growthKB = 0;

    QMap<int, PendingTrace> m_pending; // by detector
    QTimer m_mapSaveTimer;
    // Counts the recordings, so that word of a block written for an earlier
    // one is not taken for the running one.
    quint64 m_recordingNumber = 0;
    std::unique_ptr<BackgroundRecordWriter> m_writer;
    qint64 m_tracesOfLastRecording = 0;
    struct FinishingFile
    {
        std::unique_ptr<BackgroundRecordWriter> writer;
        QString path;
        StopKind stop = StopKind::Finished;
    };
    // Stopped recordings whose writers still write, by recording number.
    std::map<quint64, FinishingFile> m_finishing;
    QString m_writtenFilePath;
    // The paths given to recordings in the second of m_namesGivenBase.
    QString m_namesGivenBase;
    QSet<QString> m_namesGiven;
};
