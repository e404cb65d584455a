#pragma once

#include "model/trace/markerpoint.h"
#include "analysis/marker/markerstate.h"
#include "core/values/decibelvariant.h"
#include "core/values/detectvariant.h"
#include "core/values/ndbvariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/switchvariant.h"
#include "core/values/switchvariants.h"
#include "model/mode/modemarker.h"
#include "model/settings/spectrumbase.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class BaseSpectrumData;
class QPainter;

// The marker mode arguments by state ("OFF", "NORMal", "DELTa"; the peak-list
// state sends "0"), followed by the short forms replies come in.
const QStringList &stateKeywords();

// One marker of a mode: a marker point on the plot points of one trace, a
// reference point for the delta state and the points of the N dB function.
// Positions are pixels of the last painted trace; frequency and amplitude
// follow from them. Every change the user makes is told to the instrument
// through send(); values the instrument reports back change only the model.
class Marker : public SpectrumBase, public ModeMarker
{
    Q_OBJECT
public:
    enum StateType
    {
        OFF = 0,
        NORMal = 1,
        DELTa = 2,
        PeakList = 3
    };
    Q_ENUM(StateType)

    // modeData: the mode's settings groups; not owned.
    Marker(BaseSpectrumData *modeData, QObject *parent = nullptr);
    ~Marker() override;

    bool operator==(const Marker &other) const { return this == &other; }

    // What the trace and the mode need of a marker.
    int markerNumber() const override { return m_index; }
    bool isOff() const override { return m_state == OFF; }
    void updatePosition() override;
    void setPeakNdb(double db) override { setPeakNdb(DecibelVariant(db)); }
    void setTraceIndex(int traceNumber) override;
    void setTraceData(const QVector<QPointF> *points) override { m_traceData = points; }
    void setSweepCurrent(bool current) override { m_sweepCurrent = current; }
    void setTraceDetection(int detector, int traceState) override;
    void clearPeakLists() override;

    // ModeMarker
    void switchState(int type) override { stateSwitchSlot(static_cast<StateType>(type)); }
    void switchPeakSearch(bool on) override { peakSearchSwitchSlot(on); }
    void refreshDisplay() override { emit showMarker(); }
    double peakExcursionDb() const override { return m_peakNdb.toDouble(); }
    double pointFrequency() const override { return m_point->frequency(); }

    // State machine only; no command.
    void setState(int type) override;
    int state() const override { return m_state; }
    void setFctn(int f);
    int fctn() const { return m_fctn; }
    void setNdbOn(bool on) { m_ndbOn = on; }
    bool ndbOn() const { return m_ndbOn; }
    void preset() override;

    // The trace point nearest to x; a tie goes to the left one.
    void placeAtX(double x);
    // Placed at f and put on the trace; no signal.
    void setFreq(double f);
    void setFreqInput(const QVariant &value) override;
    void setReferenceFreq(double f);
    // The reference frequency plus delta, within 0 .. MAXFREQ.
    void setDeltaFreqInput(const QVariant &delta);
    void dragPoint(const QPointF &pos, const QRect &area);
    void dragReferencePoint(const QPointF &pos, const QRect &area);
    // p's y from the trace at p's x, interpolated between plot points.
    void snapToTrace(MarkerPoint *p);
    // By n trace points, faster the larger |n|.
    void stepPoints(short n);
    void recalcFrequencies();

    // Values the instrument reports.
    void setAmplitude(double dbm);
    // The three below change what the readout says and tell only it
    // (showMarkerMeasValue): the plot draws the marker where it stands on
    // the trace, and the panels show its place and settings, none of which
    // a reading changes.
    // The instrument's reading becomes a correction on top of the trace.
    void setReportedAmplitude(double dbm);
    // The level is read from the trace alone again.
    void clearReportedAmplitude();
    // The instrument reported a level no instrument measures: the readout
    // shows none until a reading or a move.
    void setLevelUnreadable();
    bool levelUnreadable() const { return m_levelUnreadable; }
    double deltaFreq() const { return m_deltaFreq; }
    void setDeltaFreq(double value) { m_deltaFreq = value; }

    // Marker point minus reference point, kept as the last delta.
    MarkerPoint deltaValue();

    void setPeakSearch(const SwitchVariant &on);
    SwitchVariant peakSearchState() const { return m_continuousPeak; }

    void toCenter() override;
    void toStart();
    void toStop();
    void toStep();
    void toRefLevel();
    void toSpanDelta();
    void toCenterDelta();

    // Searches on the trace's plot points; they move the marker point only.
    bool searchPeak();
    bool searchMinimum();
    bool searchPeakPeak();
    bool searchPeakList();
    bool searchPeakLeft();
    bool searchPeakRight();
    bool searchPeakNext();
    // The searches followed by the marker X command.
    void peak();
    void minimum();
    void peakPeak() override;
    void peakLeft() override;
    void peakRight() override;
    void peakNext() override;
    int peakStartIndex() const;
    QList<MarkerPoint> peakList() const override { return m_displayList; }
    // Copies of the first `count` peaks shown, at least the first one when
    // any is shown.
    QList<MarkerPoint> topPeaks(int count) const;
    QList<MarkerPoint> searchList() const { return m_searchList; }

    // "频标1 2.000000 MHz   -10.00 dBm"; empty for an OFF marker.
    QString readoutText();
    // The readout with the function's value in place of a part of it;
    // empty without a function.
    QString fctnText();
    QString referenceReadoutText();
    // The frequency and the noise texts of the marker.
    QStringList valueTexts();
    // The noise density at the marker: the mean noise power the trace's
    // points around it stand for, by the trace's detector and state,
    // normalised to 1 Hz of resolution bandwidth; stored. None where the
    // points do not tell it (a peak detector, a hold trace) or without a
    // resolution bandwidth.
    std::optional<double> calcNoise();
    // Finds the points N dB below the marker on both sides and stores the
    // bandwidth between them; false when a side never falls that far.
    bool calcNdb();
    void paint(QPainter *painter, double refLevel) override;
    void addPaintInputs(PaintKey &key) const override;
    static QPolygonF markerSymbol(const QPointF &at);
    static QPolygonF referenceSymbol(const QPointF &at);
    QList<QPolygonF> ndbSymbols() const;

    // Lets the traces create their peak-list and intermodulation markers.
    static void installTraceMarkerFactory();
    // The marker behind a trace's marker (a trace knows its markers only by
    // what it needs of them); null for null or another kind.
    static Marker *from(PlacedMarker *placed) { return dynamic_cast<Marker *>(placed); }

    // Everything but the trace number, which the mode writes.
    void saveState(MarkerState &record) const;
    // Sends the commands that bring the instrument to the stored marker.
    void restoreState(const MarkerState &record);

    void setPeakNdb(const DecibelVariant &value);
    DecibelVariant peakNdb() const { return m_peakNdb; }
    void setFctnNdb(const QVariant &value);
    NdbVariant fctnNdb() const { return m_ndbValue; }
    // The amplitude group's reference level, dBm.
    double refLevelValue() const;

    quint16 index() const { return m_index; }
    void setIndex(quint16 number) { m_index = number; }
    int traceIndex() const { return m_traceIndex; }
    bool isUpdate() const { return m_update; }
    void setUpdate(bool on) override;
    MarkerPoint *point() const { return m_point; }
    MarkerPoint *referencePoint() const { return m_referencePoint; }
    // The reference level still waits for a sweep taken at the current
    // settings: it was read from a trace that held none.
    bool referencePending() const { return m_referencePending; }
    MarkerPoint *deltaPoint() const { return m_deltaPoint; }
    MarkerPoint *ndbLeft() const { return m_ndbLeft; }
    MarkerPoint *ndbRight() const { return m_ndbRight; }
    MinMaxVariant peakSearchMode() const override { return m_peakSearchMode; }
    void setPeakSearchMode(const SwitchVariant &mode) override
    {
        m_peakSearchMode.setOn(mode.isOn());
    }
    PeakSortVariant peakSortOrder() const override { return m_peakSortOrder; }
    void setPeakSortOrder(const SwitchVariant &order) override
    {
        m_peakSortOrder.setOn(order.isOn());
    }
    int peakListSize() const override { return m_peakListSize; }
    void setPeakListSize(int size) override { m_peakListSize = size; }
    bool peakMarksShown() const { return m_peakMarksShown; }
    void setPeakMarksShown(bool shown) override { m_peakMarksShown = shown; }
    double peakExcursion() const override { return m_peakNdb.toDouble(); }
    std::optional<double> noise() const { return m_noise; }
    void setNoise(std::optional<double> value) { m_noise = value; }
    QVariant ndbResult() const { return m_ndbResult; }
    void setNdbResult(const QVariant &value) { m_ndbResult = value; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }
    QRect plotRect() const { return m_plotRect; }
    void setPlotRect(const QRect &rect) override { m_plotRect = rect; }
    QRect previousPlotRect() const { return m_previousPlotRect; }
    void setPreviousPlotRect(const QRect &rect) { m_previousPlotRect = rect; }
    const QVector<QPointF> *traceData() const { return m_traceData; }
    int lastPointIndex() const { return m_lastPointIndex; }
    void setLastPointIndex(int index) { m_lastPointIndex = index; }

signals:
    void showMarker();
    void showMarkerMeasValue();
    void peakSearchChanged(Marker *marker);
    void stateChanged(ushort index, Marker::StateType state);
    // The marker's X command has left: a level the instrument was asked for
    // before it belongs to the old place.
    void positionSent(ushort index);

public slots:
    void stateSwitchSlot(Marker::StateType type);
    void sendStateToDevice(Marker::StateType type);
    // After a preset of the program's side: the instrument's marker off as
    // well, its continuous peak first when it was on.
    void sendOffToDevice(bool continuousPeakWasOn);
    void freqSlot(double value);
    void freqDeltaSlot(double value);
    void peakNdbSlot(double value);
    void peakSearchSwitchSlot(bool value);
    void sendMarkerDeltaToDevice();

private:
    bool hasTracePoints() const;
    // The trace holds a measured level where the marker stands: not before
    // its first sweep, whose points all lie at the no-data level.
    bool standsOnMeasuredLevel();
    bool hasFrequencyGroup() const;
    bool isZeroSpan() const;
    bool isPlaced() const { return m_state == NORMal || m_state == DELTa; }
    void switchOnIfOff();
    void copyPointToReference();
    // The pending reference level read again, at the reference's own
    // frequency, from plot points of a sweep taken at the current settings;
    // false while the trace holds none or the axis leaves the reference out.
    bool retakeReferenceLevel();
    // p's frequency lies on the current axis (its x stands for it).
    bool onAxis(const MarkerPoint &p) const;
    void sendCommand(const QString &command);
    void sendMode(int state);
    void sendX(const QString &argument);
    // X of the marker point, or of the delta for a DELTa marker (one decimal).
    void sendPosition();
    // Index of the highest (smallest y) or lowest point from the start index.
    int extremeIndex(bool highest) const;
    void takeTracePoint(MarkerPoint *p, int index);
    MarkerPoint listPoint(int index) const;
    void buildDisplayList();
    void takeListEntry(const MarkerPoint &entry);
    // The frequency (or time) part of a readout; 2 or 0 extra decimals.
    QString frequencyText(double f, int extraDecimals) const;
    QString levelText(const MarkerPoint &p, bool withOffset) const;
    double refOffsetDb() const;
    double rbwHz() const;
    double scaleDivDb() const;
    void paintPeakMarks(QPainter *painter);
    // Draws a marker or reference symbol with its label.
    void paintSymbol(QPainter *painter, QPolygonF shape, const QString &label);
    void paintNdbAndNoise(QPainter *painter);
    // dBm: the noise power the trace points around `at` stand for.
    std::optional<double> noiseLevelAround(const MarkerPoint &at) const;
    // "-110.00 dBm/Hz", "-- dB/Hz" without a value; no unit unless the
    // marker is NORMal or DELTa.
    QString noiseText() const;

    bool m_peakMarksShown = true;
    bool m_update = true;
    bool m_ndbOn = false;
    // The marker point was placed at a frequency on a plot without a size.
    bool m_placePending = false;
    bool m_sweepCurrent = true;
    bool m_referencePending = false;
    bool m_levelUnreadable = false;
    double m_deltaFreq = 0.0;
    std::optional<double> m_noise;
    // The instrument's defaults until the trace tells.
    DetectVariant::DetectType m_traceDetector = DetectVariant::PositivePeak;
    StateTraceVariant::StateType m_traceState = StateTraceVariant::Refresh;
    int m_traceIndex = 0;
    int m_peakListSize = 10;
    int m_lastPointIndex = 0;
    QColor m_color = Qt::white;
    quint16 m_index = 0;
    QRect m_plotRect;
    QRect m_previousPlotRect;
    const QVector<QPointF> *m_traceData = nullptr;
    QList<MarkerPoint> m_searchList;
    QList<MarkerPoint> m_displayList;
    int m_fctn = 0;
    int m_state = OFF;
    NdbVariant m_ndbValue{3.0};
    DecibelVariant m_peakNdb{10.0};
    QVariant m_ndbResult;
    MinMaxVariant m_peakSearchMode{1};
    PeakSortVariant m_peakSortOrder{0};
    SwitchVariant m_continuousPeak{0};
    BaseSpectrumData *m_modeData = nullptr;
    MarkerPoint *m_deltaPoint = nullptr;
    MarkerPoint *m_point = nullptr;
    MarkerPoint *m_ndbLeft = nullptr;
    MarkerPoint *m_ndbRight = nullptr;
    MarkerPoint *m_referencePoint = nullptr;
};
