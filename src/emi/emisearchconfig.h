#pragma once

#include "core/tasks/stepwait.h"
#include "core/values/emienumvariants.h"
#include "core/values/switchvariant.h"
#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "emi/emimeasdetect.h"
#include "emi/emipeaksignal.h"
#include "model/settings/spectrumbase.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QVariant>
#include <QVector>

class EMIData;
class EMITrace;
class EMITraceData;
class LimitMarker;
struct EMISearchState;

// The signal search and the signal list of the EMI receiver: the peaks of
// the EMI traces become signals, which the user selects, marks, deletes and
// sorts, and which the final measurement measures with every switched-on
// detector record (one per EMI trace: switch and dwell time). The list holds
// its signals by value. While the measurement phase is the final
// measurement (2) the list cannot be marked or deleted; the single-signal
// slots still send their commands. The search after a scan and the final
// measurement are steps continued by their events (the scan's end, each
// level), each wait with its own bound; a pause ends them. GUI thread only.
class EMISearchConfig : public SpectrumBase
{
    Q_OBJECT
public:
    // measureState: the measurement phase of the owner (0 idle, 1 scan,
    // 2 final measurement); data and traces: the EMI mode's. None is owned.
    EMISearchConfig(int *measureState, EMIData *data, EMITraceData *traces,
                    QObject *parent = nullptr);
    ~EMISearchConfig() override;

    EMIMeasSignalVariant measSignal() const { return m_measSignal; }
    int currentDetect() const { return m_currentDetect; }
    SwitchVariant measDetectSwitch(int i) const;
    TimeVariant measDetectDwellTime(int i) const;
    QVector<EMIMeasDetect> measDetects() const;
    int selectedSignal() const { return m_selectedSignal; }
    // The instrument's list entry (from 0) that holds the selected signal:
    // the one its list named for it when read back, else its position.
    int selectedSignalEntry() const { return deviceEntryOf(m_selectedSignal); }
    EMISignalSortVariant sortType() const { return m_sortType; }
    SortVariant sortOrder() const { return m_sortOrder; }
    QList<EMIPeakSignal> *signalList() { return &m_signals; }
    const QList<EMIPeakSignal> *signalList() const { return &m_signals; }

    void selectDetector(int i);
    void setDetectOn(int i, const SwitchVariant &on);
    // ns; limited to 1 ms .. 1 s; a value that is no number changes nothing.
    void setDetectDwellTime(int i, const QVariant &value);
    void setMeasSignal(int value);
    void setSortType(int key);
    void setSortOrder(const SwitchVariant &order);
    // Limited to the list; the meter frequency is left as the instrument has it.
    void selectSignal(int i);

    // Fills the list at once with the peaks of the EMI traces in use, one
    // signal per trace and frequency, computed on the plot rectangle last
    // painted, or a default one; without a trace in use the list stays
    // empty and the notice of a failed search is shown.
    void traceSearch(const QVector<LimitMarker *> &lines);
    // The same once the scan that runs now has completed its pass
    // (scanPassEnded): searchEnded(true) follows the search. The wait ends
    // on a pause, or after the scan's own length and the margin with the
    // notice of a failed search and searchEnded(false). Without a trace in
    // use the search fails at once, as traceSearch does, and
    // searchEnded(true) follows.
    void searchAfterScan(const QVector<LimitMarker *> &lines);
    // The scan has completed a pass over its bands.
    void scanPassEnded();
    bool isWaitingForScan() const { return m_scanWait.isWaiting(); }
    // Measures the signals one after the other, each with every switched-on
    // detector; choice: 0 the selected signal, 1 all, 2 the marked ones.
    // A detector whose level does not come within the level bound stays
    // unmeasured ("---"). measuringEnded follows the last signal, or the
    // first change of the list under the measurement (the signal may be
    // gone); a pause ends it, leaving the detector measured then
    // unmeasured, without the signal.
    void startMeasuring(int choice, const QVector<LimitMarker *> &lines);
    bool isMeasuring() const { return m_measuring; }
    // A level reported for the signal being measured.
    void storeArrivedLevel(int detector, double level);
    // The detector whose level the final measurement waits for now.
    int measuringDetector() const { return m_measuredRecord.type; }
    // Nothing when a listed signal lies within 1 Hz.
    void addSignal(const EMIPeakSignal &signal);
    // The instrument's list: frequencies and trace numbers of the first n
    // signals; signals beyond n are deleted, none is added. An entry of the
    // same trace and frequency as an earlier one is that signal again: each
    // signal keeps the entry that first listed it, which the instrument is
    // asked by from then on.
    void applyDeviceSignals(int n, const QVector<double> &frequencies,
                            const QVector<int> &traceIndexes);

    void preset();
    void saveState(EMISearchState &out) const;
    // Applies the values through the slots, which send them.
    void restoreState(const EMISearchState &state);

    // How long the search waits beyond the scan's own length for a
    // completed sweep, and a measurement for one level, in ms.
    void setWaitBounds(int searchMs, int levelMs);
    // The scan bands' points times their dwell times, in ms.
    qint64 scanLengthMs() const;
    // The plot rectangle a search uses when no trace has been painted.
    static QRect defaultSearchRect() { return QRect(0, 0, 1001, 501); }

signals:
    void addMeasDetect(int type);
    void removeMeasDetect(int type);
    void updateTable(bool reflush = false);
    void updateRow(int index);
    void deleteRow(int index);
    void clearTable();
    // The search after a scan has ended: completed, or given up at its bound.
    void searchEnded(bool completed);
    void measuringEnded();

public slots:
    void sweepPauseSlot(bool on);
    void detectSelSlot(int index);
    void measDetectSwitchSlot(bool on);
    void measDetectDwellTimeStep(bool up);
    void measDetectDwellTimeWheel(int count);
    void measDetectDwellTimeInput(QString value, signed char unit);
    void measDetectDwellTimeInput(QString value);
    void signalSelSlot(int value);
    void sortSignalListSlot(int index);
    void sortModeSlot(int index);
    void detectResultPressSlot();
    void diffResultPressSlot();
    // The user's choice: the meter frequency moves to the signal's and is sent.
    void selectSignalSlot(int index);
    void markerSignalSlot();
    void removeMarkerSignalSlot();
    void markerAllSignal();
    void markerCleanAllSignal();
    void deleteSignalPressSlot();
    void deleteAllMarkerSignalSLot();
    void deleteAllSignal(bool isSend);
    void deleteAllSignal();

private:
    bool measuring() const { return m_measureState && *m_measureState == 2; }
    bool isSignal(int i) const { return i >= 0 && i < m_signals.size(); }
    bool isDetect(int i) const { return i >= 0 && i < m_measDetects.size(); }
    int deviceEntryOf(int i) const;
    void sortSignals(int key);
    void markSignal(int i, bool mark);
    void deleteSignal(int i);
    // Counts every change of the list's membership or order, so that a wait
    // can tell whether its position still names the same signal.
    void listChanged() { ++m_listVersion; }
    QVector<EMITrace *> emiTraces() const;
    // The level (dBm) of a trace at a frequency of the scan bands; false
    // outside them or where the trace holds no data.
    bool traceLevelAt(const EMITrace &trace, double frequency, double &dbm) const;
    // Moves the signal from the scan point it was found or listed at to the
    // emission the trace's points around it show, takes the emission's level
    // as the signal's and what the receiver's point reads below it as the
    // point loss of the final measurement. atListedPoint: the receiver
    // measures at the signal's frequency, else at the peak's highest point.
    // False, with no point loss, when the points show no peak there.
    bool placeAtEmission(EMIPeakSignal &signal, const EMITrace &trace, bool atListedPoint) const;
    // The first trace in use, after every trace took the scan's bands; null
    // with the notice of a failed search when none is in use.
    EMITrace *prepareSearch();
    void collectPeaks(const QVector<EMITrace *> &traces, const QVector<LimitMarker *> &lines);
    void onScanWaitDone();
    void onScanWaitTimedOut();
    void measureNextSignal();
    void measureNextDetector();
    void onLevelDone();
    void onLevelTimedOut();
    // False, ending the measurement, when the list changed under it.
    bool measuredSignalStands();
    void endMeasuring();
    // Ends the waits of a search or a measurement without their signals.
    void cancelSteps();
    void sendDetectSwitch();
    void sendDetectDwellTime();
    void sendSortType();
    void sendSortOrder();
    void pressCycle(int &cycle, int firstKey);

    int m_detectPressCycle = 0;
    int m_diffPressCycle = 0;
    int m_currentDetect = 0;
    int m_selectedSignal = 0;
    StepWait m_scanWait;
    StepWait m_levelWait;
    QVector<LimitMarker *> m_searchLines;
    // The measurement in progress: the signals' positions, the one measured,
    // the detector record measured (a copy: a slot may change the record
    // meanwhile) and the list's version it started with.
    bool m_measuring = false;
    QVector<LimitMarker *> m_measureLines;
    QVector<int> m_measureQueue;
    int m_queuePosition = -1;
    int m_detectorPosition = -1;
    EMIMeasDetect m_measuredRecord;
    quint64 m_measureVersion = 0;
    EMIMeasSignalVariant m_measSignal;
    EMISignalSortVariant m_sortType;
    SortVariant m_sortOrder{1};
    QList<EMIPeakSignal> m_signals;
    QVector<EMIMeasDetect *> m_measDetects;
    EMIMeasDetect *m_currentDetectRecord = nullptr;
    int *m_measureState;
    EMIData *m_modeData;
    EMITraceData *m_traceData;
    quint64 m_listVersion = 0;
    int m_searchBoundMs = 10000;
    int m_levelBoundMs = 5000;
};
