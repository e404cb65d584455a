#pragma once

#include "core/tasks/stepwait.h"
#include "core/values/emienumvariants.h"
#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QVector>

class AntennaeInfo;
class EMIData;
class EMILimit;
class EMIMeterConfig;
class EMIScanConfig;
class EMISearchConfig;
class EMIPeakSignal;
class EMITestSEG;
class EMITestStandard;
class EMITestStandardProvider;
class EMITraceData;
class LimitMarkerBase;

// The EMI measurement: it starts and pauses the instrument's measurement,
// tells it the sequence to run, follows its scan band by band, waits for
// its trace to stand still on a pause during a scan, reads its signal list
// back and runs the PC's own steps of the sequence (scan follow-up, signal
// search, final measurement) through the scan, search and meter
// configurations it owns, with the limit lines and the antenna factors.
//
// The state (0 idle or meters, 1 scanning, 2 final measurement) and
// `resume` (true while paused) together say where it stands. Each step of a
// sequence is continued by the event it waits for (the scan's pass, the
// signal list, a level) or by its bound; a pause, a new run or a lost link
// ends every wait. GUI thread only.
class EMIMeasure : public SpectrumBase
{
    Q_OBJECT
public:
    // The sequence that measures the final readings only.
    static constexpr int FinalOnlySequence = 5;
    // The trace-point poll while a pause during a scan waits.
    static constexpr int pointsPollMs = 500;

    // The EMI mode's settings groups, trace container, test standard
    // provider and antenna line; none is owned.
    EMIMeasure(EMIData *data, EMITraceData *traceData, EMITestStandardProvider *provider,
               LimitMarkerBase *antennaLine, QObject *parent = nullptr);
    ~EMIMeasure() override;

    EMILimit *emiLimit() const { return m_limit; }
    AntennaeInfo *antennaeInfo() const { return m_antennaeInfo; }
    EMIMeterConfig *meterConfig() const { return m_meterConfig; }
    EMIScanConfig *scanConfig() const { return m_scanConfig; }
    EMISearchConfig *searchConfig() const { return m_searchConfig; }
    LimitMarkerBase *antennaLine() const { return m_antennaLine; }

    int measureState() const { return m_measureState; }
    // A test seam: where the sequence stands, without running anything.
    void setMeasureState(int state) { m_measureState = state; }
    EMIMeasSequenceVariant measSequence() const { return m_sequence; }
    // A test seam: the sequence without its pause and command.
    void setMeasSequence(int type) { m_sequence = EMIMeasSequenceVariant(unsigned(type)); }
    // True while the measurement is paused.
    bool isResume() const { return m_resume; }
    // True while a pause during a scan waits for the trace to stand still.
    bool isPointsPollRunning() const { return m_pointsTimer.isActive(); }
    // On pauses (back to state 0); off runs the sequence, which needs a
    // test standard.
    void setResume(const SwitchVariant &pause);
    void setResume(bool pause) { setResume(SwitchVariant(pause ? 1 : 0)); }
    // Values above 5 are ignored; a running measurement pauses.
    void setSequence(int value);
    // The scan starts again from its first band.
    void restartScan();
    // Drops the standards, pauses, sequence 0, configurations preset.
    void reset();
    // The meters' maximum hold starts again, while the meters are read.
    void resetMaxHold();
    // Every meter's reading and maximum hold become the lowest value.
    void resetMeterReadings();

    // Loads the project at path (from the cache when loaded before) and
    // applies it; false, with a message, when it does not load.
    bool loadStandard(const QString &path);
    // The loaded standard's segments, frequency range, amplitude, traces,
    // measurement detectors and limit lines become the mode's.
    void applyStandard();
    // What the receiver's page shows of the loaded standard: its frequency
    // range and its traces, one per limit group with that group's detector,
    // the rest blank; set and sent, so that the instrument's markers and
    // traces live where the page draws them.
    void applyStandardView();
    // A test seam: the standard the measurement works with, its segments
    // and limit lines, without the rest of applyStandard. Null drops it.
    void setStandard(EMITestStandard *standard);

    // A copy goes into the signal list.
    void addSignal(const EMIPeakSignal &signal);

    // The instrument's replies to the measurement's settings queries.
    void applyDeviceValue(quint64 code, const QString &text, int channel);

    // Asks the instrument for its signal list; the list is rebuilt once
    // every entry has been answered.
    void readSignalList();
    // True while a run waits for the signal list before its final
    // measurement.
    bool isWaitingForReadBack() const;
    // A test seam: how long a run waits for the signal list, ms.
    void setReadBackBoundMs(int ms) { m_readBackBoundMs = ms; }
    // The most signals the instrument's list can hold for the loaded
    // segments: the sum of their peak numbers, at most 20 per segment and
    // 100 segments.
    int maxDeviceSignals() const;

    // The measurement's part of the EMI preset region (EMIModeState at 624).
    void saveState(char *record) const;
    void restoreState(const char *record);

    // A file name the instrument can take inside a command: no ";", no
    // quote, no control character or line break. Empty is refused too.
    static bool isSafeInstrumentFileName(const QString &name);

    // Saves the loaded standard's segments with the current display range,
    // measurement detectors and limit lines as a project file. The old
    // file at path is replaced only when the new one was written whole;
    // false, with a message, otherwise.
    bool writeCisprProject(const QString &path);

signals:
    void updateTable(EMITestSEG *seg);
    void standarChanged();
    void sweepPauseChanged(bool pause);
    // A text for the main window's status line, shown for ms milliseconds.
    void statusMessage(const QString &text, int ms);

public slots:
    // The current scan band moves on by one.
    void nextFreqSweep();
    // Sends the start command with the state left ("ON" while paused, "OFF"
    // while running), then runs or pauses; a pause during a scan waits for
    // the trace to stand still.
    void startMeasureSlot();
    // A sequence 0 .. 5 is taken (pausing a running measurement) and sent.
    void sequenceInputSlot(int type);
    // The current meter takes the value at the meter frequency of the limit
    // line of its detector; nothing outside that line.
    void meterLimitToValueSlot();
    // Tells the instrument the project file it should load, by name.
    void sendProjectName(const QString &fileName);
    // Asks for a project file, pauses, loads it, remembers its folder and
    // tells the instrument its name.
    void loadCISPRFileSlot();
    // Asks for a file name and saves the loaded standard's set-up there.
    void saveCISPRFileSlot();
    void onReceived(Content data) override;
    // The link to the instrument is gone: a running measurement, or a pause
    // waiting for the instrument, ends with a notice; nothing is sent.
    void linkLost();

private:
    void runSequence();
    // The signal search of the run has ended; false when it gave up.
    void onSearchEnded(bool completed);
    void onReadBackTimedOut();
    void measureAllSignals();
    void onMeasuringEnded();
    void setScanning(bool on);
    void advanceBand();
    void applyCurrentBand();
    void pollTracePoints();
    void startPausePoll();
    void stopPausePoll();
    void onPauseUnconfirmed();
    void onTracePoints(const QString &text);
    void onSignalCount(const QString &text);
    void onSignalX(const QString &text, int channel);
    void onSignalTraceIndex(const QString &text, int channel);
    void rebuildSignalList();
    void clearReadBack();
    void loadReportedProject(const QString &reply);
    // The project cached under path is read again from the file just saved.
    void refreshCachedProject(const QString &path);

    int m_requiredEqualReplies = 4;
    int m_measureState = 0;
    EMIMeasSequenceVariant m_sequence;
    bool m_resume = true;
    EMILimit *m_limit;
    AntennaeInfo *m_antennaeInfo;
    EMIScanConfig *m_scanConfig;
    EMISearchConfig *m_searchConfig;
    EMIMeterConfig *m_meterConfig;
    EMIData *m_data;
    EMITraceData *m_traceData;
    EMITestStandardProvider *m_provider;
    LimitMarkerBase *m_antennaLine;

    QTimer m_pointsTimer;
    // Ends a pause whose trace never stands still, e.g. an instrument that
    // stopped answering the poll.
    QTimer m_pauseBound;
    int m_lastPoints = 0;
    bool m_hasLastPoints = false;
    int m_equalCount = 0;
    // The final measurement of a run waits for the instrument's signal list.
    StepWait m_readBackWait;
    int m_readBackBoundMs;

    bool m_readBack = false;
    // The last read-back has ended: rebuilt, or nothing more to come.
    bool m_readBackDone = true;
    int m_signalCount = -1;
    // One answer per signal of the list being read back: a second answer
    // for a signal replaces its value but does not count again.
    template <typename T> struct ReadBackColumn
    {
        QVector<T> values;
        QVector<char> answered;
        int count = 0;
        void reset(int signalCount)
        {
            values.fill(T(), signalCount);
            answered.fill(0, signalCount);
            count = 0;
        }
        void take(int signal, T value)
        {
            values[signal] = value;
            if (!answered[signal]) {
                answered[signal] = 1;
                ++count;
            }
        }
        bool isComplete(int signalCount) const
        {
            return values.size() >= signalCount && count >= signalCount;
        }
    };
    ReadBackColumn<double> m_markerX;
    ReadBackColumn<int> m_traceIndex;
};
