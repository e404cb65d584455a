#pragma once

#include "core/values/detectvariant.h"
#include "core/values/ndbvariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/switchvariant.h"
#include "model/mode/modebase.h"

#include <QStringList>
#include <QVector>

#include <functional>

class AnalyseData;
class AnalyseTraceData;
class Bandwidth;
class Marker;
class MeasureSuite;
class SweepPlayer;
class SweepRecorder;
class Trace;

// The controller of the spectrum-analysis mode. It builds and owns the
// mode's settings groups, traces, markers, measurement suite, sweep recorder
// and sweep player, relays the commands of its groups, traces, markers and
// measurement suite to the hub, applies the values the instrument reports,
// and offers the slots through which the panels select and copy traces,
// move delta markers, switch the marker functions and drive the peak list.
// GUI thread only.
class AnalyseMode : public ModeBase
{
    Q_OBJECT
public:
    explicit AnalyseMode(QObject *parent = nullptr);
    ~AnalyseMode() override;

    // No command of its own; the groups' presets send nothing either.
    void preset() override;
    void presetMarkers() override;
    // Every trace's peak list off and back to its defaults.
    void resetPeakLists();
    void saveState(char *block) override;
    // restoreParams, then the amplitude record with its commands.
    void restoreState(const char *block) override;
    void restoreParams(const char *block) override;
    QString presetFault(const char *block) const override;
    // Judges the part of a preset block the measurement suite, the recorder
    // and the player keep; the name of the first field out of its range, or
    // empty.
    using PartJudge = std::function<QString(const char *part)>;
    // The mode's region judged by the given judges of its parts, without a
    // mode object: a preset is judged whole before the mode is first opened.
    static QString regionFault(const char *block, const PartJudge &measure,
                               const PartJudge &recorder, const PartJudge &player);
    QStringList unitNames() const override;
    void applyDeviceValue(quint64 code, QString reply, quint16 channel) override;

    Bandwidth *bandwidth() const;
    Trace *currentTrace() const;
    // 0-based; null when out of range.
    Trace *trace(int index) const;
    QVector<Trace *> traces() const;
    // The marker of the selected marker's number; null when there is none.
    Marker *currentMarker() const;
    QVector<Marker *> markers() const { return m_analyseMarkers; }
    MeasureSuite *measure() const { return m_measure; }
    SweepRecorder *sweepRecord() const { return m_sweepRecord; }
    SweepPlayer *sweepPlayback() const { return m_sweepPlayback; }
    Trace *peakListTrace() const { return m_peakListTrace; }
    AnalyseData *analyseData() const { return m_analyseData; }
    AnalyseTraceData *analyseTraceData() const { return m_analyseTraceData; }

    NdbVariant ndbValue() const { return m_ndbValue; }
    SwitchVariant ndbFctnSwitch() const { return m_ndbFctnSwitch; }
    SwitchVariant noiseFctnSwitch() const { return m_noiseFctnSwitch; }
    SwitchVariant peakListSwitch() const { return m_peakListSwitch; }

    // Limited to MIN_NDB .. MAX_NDB and handed to the current marker.
    void setNdbValue(double value);
    // The N dB and the noise functions exclude each other.
    void setNdbFctn(const SwitchVariant &on);
    void setNoiseFctn(const SwitchVariant &on);
    // Ignored for BLANk and for a trace that does not exist.
    void setTraceState(int index, const StateTraceVariant &state);
    // Ignored for the quasi-peak detector and for a trace that does not exist.
    void setTraceDetector(int index, const DetectVariant &detector);
    // The first trace, the first marker, the N dB value and both functions
    // back to their start; emits show().
    void resetSelection();

    // The CSV text of one trace: one "frequency,value" line a point.
    static QByteArray traceCsv(const QVector<double> &values, double start, double span);

signals:
    void show();

public slots:
    bool NdbOn() const;
    void traceSelectTraceSlot(int index);
    void traceCopyToSlot(int index);
    void traceExchangeWithSlot(int index);
    void traceResetSlot();
    void traceSaveDataSlot();
    void markerPlaceTraceSlot(int index);
    void markerDeltaInputSlot(QString value, signed char unit);
    void markerDeltaInputSlot(QString value);
    void markerDeltaStepSlot(bool up);
    void markerDeltaWheelSlot(int count);
    void markerFctnNdbSwitchSlot(bool value);
    void markerFctnNdbInputSlot(QString value, signed char unit);
    void markerFctnNdbStepSlot(bool up);
    void markerFctnNdbWheelSlot(int count);
    void markerFctnNoiseSwitchSlot(bool value);
    void NdbInputSlot(QString value, signed char unit);
    void NdbInputSlot(QString value);
    void NdbStepSlot(bool up);
    void NdbWheelSlot(int count);
    void markerToSpanDeltaSlot();
    void markerToCenterDeltaSlot();
    void markerToStepSlot();
    void markerToRefSlot();
    void markerToStartSlot();
    void markerToStopSlot();
    void markerPeakMax();
    void markerPeakMin();
    void peakListSwitchSlot(bool value);
    void peakListSelectTraceSlot(int index);
    void peakListNdbInputSlot(QString value, signed char unit);
    void peakListNdbInputSlot(QString value);
    void peakListNdbStepSlot(bool up);
    void peakListNdbWheelSlot(int count);
    void peakListSearchModeSlot(int value);
    void peakLIstSortOrderSlot(int value);
    void peakListSizeInputSlot(QString value, signed char unit);
    void peakListSizeInputSlot(QString value);
    void peakListSizeStepSlot(bool up);
    void peakListSizeWheelSlot(int count);
    void presetAllSlot();
    // presetMarkers, and the instrument's markers switched off to match.
    void presetMarkersSlot();
    void presetTracesSlot();
    void onStaticMeasurementDisable();

private:
    void buildGroups();
    void buildTraces();
    void buildMarkers();
    void relay(SpectrumBase *object);
    // The delta slots act outside zero span on a NORMal or DELTa marker.
    Marker *deltaMarker() const;
    void applyDelta(double delta);
    void setPeakListNdb(double dB);
    void sendNdbValue();
    int traceCount() const;
    int markerCount() const;
    int positionOfTrace(const Trace *trace) const;
    Marker *markerAt(int number) const;

    NdbVariant m_ndbValue{3.0};
    SwitchVariant m_ndbFctnSwitch{0};
    SwitchVariant m_noiseFctnSwitch{0};
    SwitchVariant m_peakListSwitch{0};
    MeasureSuite *m_measure = nullptr;
    SweepRecorder *m_sweepRecord = nullptr;
    SweepPlayer *m_sweepPlayback = nullptr;
    Trace *m_peakListTrace = nullptr;
    AnalyseData *m_analyseData = nullptr;
    AnalyseTraceData *m_analyseTraceData = nullptr;
    QVector<Marker *> m_analyseMarkers;
};
