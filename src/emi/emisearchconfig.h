#pragma once

#include "core/values/emienumvariants.h"
#include "core/values/switchvariant.h"
#include "core/values/switchvariants.h"
#include "core/values/timevariant.h"
#include "emi/emipeaksignal.h"
#include "model/settings/spectrumbase.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QVariant>
#include <QVector>

class EMIData;
class EMIMeasDetect;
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
// slots still send their commands. Waits keep the event loop running, so
// any slot may run inside them. GUI thread only.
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
    // Limited to the list; the meter frequency follows the signal.
    void selectSignal(int i);

    // Fills the list with the peaks of the EMI traces in use, one signal per
    // trace and frequency. With afterScan it waits (events running) until
    // the first trace in use has completed a sweep; the peaks are then
    // computed on the plot rectangle last painted, or a default one. The
    // wait ends on stop or a pause, and after the search bound with the
    // notice of a failed search, as when no trace is in use. stop is read
    // after every peak, too.
    void traceSearch(bool afterScan, const bool &stop, const QVector<LimitMarker *> &lines);
    // choice: 0 the selected signal, 1 all, 2 the marked ones; stops after a
    // signal that could not be measured or when stop reads true.
    void measureSignals(int choice, const bool &stop, const QVector<LimitMarker *> &lines);
    // Measures the signal at `position` with every switched-on detector.
    // A detector whose level does not come within the level bound, or
    // before a pause, stays unmeasured. False when the list changed under
    // the measurement (the signal may be gone) or the position is outside.
    bool measureSignal(int position, const QVector<LimitMarker *> &lines);
    // A level reported for the signal being measured.
    void storeArrivedLevel(int detector, double level);
    // Nothing when a listed signal lies within 1 Hz.
    void addSignal(const EMIPeakSignal &signal);
    // The instrument's list: frequencies and trace numbers of the first n
    // signals; signals beyond n are deleted, none is added.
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
    void updateTabel(bool reflush = false);
    void updateRow(int index);
    void deleteRow(int index);
    void clearTable();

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
    bool waitForSweep(EMITrace *reference, bool afterScan, const bool &stop);
    void collectPeaks(const QVector<EMITrace *> &traces, const bool &stop,
                      const QVector<LimitMarker *> &lines);
    // False when the list changed meanwhile.
    bool measureDetector(int position, const EMIMeasDetect &record, quint64 version);
    void sendDetectSwitch();
    void sendDetectDwellTime();
    void sendSortType();
    void sendSortOrder();
    void pressCycle(int &cycle, int firstKey);

    int m_detectPressCycle = 0;
    int m_diffPressCycle = 0;
    int m_currentDetect = 0;
    int m_selectedSignal = 0;
    bool m_paused = false;
    bool m_levelArrived = false;
    QMap<int, double> m_arrivedLevels;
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
