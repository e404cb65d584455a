#pragma once

#include "core/values/emidetectvariant.h"
#include "core/values/switchvariant.h"
#include "emi/emimeterhold.h"
#include "model/mode/modebase.h"
#include "model/realtime/emirealtimesource.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class EMIBw;
class EMIPeakSignal;
class QFont;
class QRect;
class EMIData;
class EMIFreq;
class EMIMeasure;
class EMISweep;
class EMITestStandardProvider;
class EMITrace;
class EMITraceData;
class LimitMarkerBase;
class Marker;

// The mode controller of the EMI receiver. It builds and owns the receiver's
// settings groups (amplitude, frequency with meter frequency and scan bands,
// bandwidth, sweep) over the test standard provider, one trace per EMI
// detector, the markers, the antenna line and the measurement with its
// limit lines and meters; relays every command they emit to the hub; keeps
// the scan bands and traces in step with their changes; applies the values
// read back from the instrument by command code; moves values between
// markers, meter and signal list; and keeps its region of the user preset
// block. The realtime pipeline reads it as an EmiRealtimeSource.
// GUI thread only.
class EMIMode : public ModeBase, public EmiRealtimeSource
{
    Q_OBJECT
public:
    explicit EMIMode(QObject *parent = nullptr);
    ~EMIMode() override;

    void preset() override;
    void linkLost() override;
    // The receiver's page on both sides: its frequency axis scale and, with
    // a project loaded, the project's range and traces, which a reset of
    // the instrument since the last visit (a Preset on another page) threw
    // away and the synchronisation read back as the reset left them.
    void synchronized() override;
    void restartTraces() override;
    // Pauses the measurement and restarts the traces; the meters start
    // their maximum hold again while they are read.
    void restartMeasure();
    // restoreParams, then the stored amplitude settings with their commands.
    void restoreState(const char *block) override;
    void saveState(char *block) override;
    void restoreParams(const char *block) override;
    QString presetFault(const char *block) const override;
    // The judge of presetFault(), without a mode object: a preset is judged
    // whole before the mode is first opened.
    static QString regionFault(const char *block);
    QStringList unitNames() const override;
    void applyDeviceValue(quint64 code, QString reply, quint16 channel) override;

    EMIData *emiData() const { return m_emiData; }
    EMIFreq *emiFreq() const;
    EMIBw *emiBw() const;
    EMISweep *emiSweep() const;
    EMITrace *currentTrace() const;
    // 0-based; null when out of range.
    EMITrace *trace(int index) const;
    // Where the table numbers of `signalList` go on a plot `plotRect`, one
    // box per entry (EMITrace::placeSignalNumbers): the signals of all
    // traces placed together, so that those close in frequency stay apart
    // whichever trace found them; a blank trace's signals, and entries not
    // shown, get an empty box and take no room.
    // With `limitNumbers`, the point numbers of the limit lines the plot
    // last drew are placed first and go there. Every number keeps clear of
    // the `taken` boxes, the texts that stand on the plot already.
    struct LimitPointNumber
    {
        QRectF box;
        QString text;
        QColor colour;
    };
    QVector<QRectF> signalNumberBoxes(QList<EMIPeakSignal> signalList, const QRect &plotRect,
                                      const QFont &font,
                                      QVector<LimitPointNumber> *limitNumbers = nullptr,
                                      const QVector<QRectF> &taken = {}) const;
    Marker *currentMarker() const;
    EMITestStandardProvider *standardProvider() const { return m_provider; }
    EMIMeasure *emiMeasure() const { return m_measure; }
    SwitchVariant liveAmptSwitch() const { return m_liveAmptSwitch; }

    bool hasTestStandard() const;
    // Only meaningful while a standard is loaded.
    QString testStandardName() const;
    // A loaded standard whose amplitude unit is a field strength.
    bool isFieldStrengthStandard() const;

    // Writes the EMI test report of the loaded standard, the current scales,
    // traces, limit lines and signal list as a PDF; false without a loaded
    // standard or when the file cannot be written.
    bool creatorMeasReport(const QString &filePath);

    // EmiRealtimeSource
    QVector<int> bandPointCounts() const override;
    int currentBand() const override;
    int measureState() const override;
    int measSequence() const override;
    bool scanEndsByItself() const override;
    int selectedSignalEntry() const override;
    QVector<MeasDetector> measDetectors() const override;
    QVector<Meter> meters() const override;
    void setMeterValue(int meterIndex, double value) override;
    // Each reading reaches the maximum hold; the meter announces itself
    // once, to its own bar alone.
    void setMeterReadings(int meterIndex, const QVector<double> &readings) override;
    double meterDwellMs() const override;
    int amplitudeUnit() const override;
    int measuringDetector() const override;
    bool holdsMeterReadings() const override;

public slots:
    void traceSelectTraceSlot(int index);
    void markerPlaceTraceSlot(int index);
    void markerToPeakListSlot();
    void markerToMeterSlot();
    void meterToMarkerSlot();
    // The current marker to the highest point of its trace; a normal marker
    // stays normal (an off one becomes normal), a delta marker keeps its
    // reference.
    void markerPeakMax();
    // The band being measured has been swept to its end.
    void nextFreqSweep();
    // A signal-list reading of one detector.
    void readPeakValue(EmiDetector detect, double ampt);

    void onSegChange(int index);
    void onSpanFreqChange();
    void onMeterFreqChange();
    void onMeterRbwChange();
    void onRbwAutoChange(bool isAuto);
    void onMeterDwellTimeChange();
    void onScanSingleChange();
    void onMeterSingleChange();
    void onStandardChange();

private:
    void buildGroups();
    void buildTraces();
    void buildMarkers();
    void connectChanges();
    int traceCount() const;
    // 1-based; null outside the markers.
    Marker *markerAt(int number) const;
    // The current marker when it is on.
    Marker *activeMarker() const;
    // The marker reads one trace: it leaves every other. A null trace
    // leaves it on none.
    void moveMarker(Marker *marker, BaseTrace *target);
    // Tells the pipeline when the polled meters or their detectors changed.
    void onMetersChanged();
    // The receiver's meters measure again: held readings are read anew.
    void triggerMeters();
    // realTimeStateChanged when the meters' held readings began or ended.
    void noteMeterHold();

    SwitchVariant m_liveAmptSwitch{0};
    EMIData *m_emiData = nullptr;
    EMITraceData *m_emiTraces = nullptr;
    EMIMeasure *m_measure = nullptr;
    EMITestStandardProvider *m_provider = nullptr;
    QVector<Marker *> m_emiMarkers;
    QVector<Meter> m_polledMeters;
    EMIMeterHold m_meterHold;
    bool m_holdingMeters = false;
    // The last RBW step of each segment that passed the scan band check.
    QMap<int, double> m_acceptedRbwSteps;
    bool m_undoingSegment = false;
    // The scan range the bands were last built for: the instrument's
    // read-back of a range just typed repeats it, and must not end the run
    // that was started on it.
    double m_bandsStart = -1.0;
    double m_bandsStop = -1.0;
};
