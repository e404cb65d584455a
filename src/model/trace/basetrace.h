#pragma once

#include "core/plot/limitpoint.h"
#include "core/values/decibelvariant.h"
#include "core/values/detectvariant.h"
#include "core/values/statetracevariant.h"
#include "core/values/switchvariants.h"
#include "model/settings/spectrumbase.h"
#include "model/trace/columnbands.h"
#include "model/trace/columnrunfill.h"
#include "model/trace/markerpoint.h"
#include "model/trace/sweepaverage.h"
#include "model/trace/sweepmarktext.h"
#include "model/trace/traceparams.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QReadWriteLock>
#include <QRect>
#include <QVector>

#include <atomic>

class BaseSpectrumData;
class PaintKey;
class PlacedMarker;
class QPainter;

// One curve of sweep data: the values on display, the last complete sweep
// with the axis it was taken on, the sweeps a moving average runs over, the
// markers placed on it and which consumers have seen the latest sweep.
// Its state (write, max hold, min hold, average, view, blank), detector and
// averaging count go to the instrument as trace commands. GUI thread only,
// except the display setter and the last-sweep reader, which take the lock.
class BaseTrace : public SpectrumBase
{
    Q_OBJECT
public:
    using StateType = StateTraceVariant::StateType;
    // dBm: the level of the points a trace holds no measurement for yet,
    // before its first sweep or where a new axis has no data; far below any
    // level an instrument reads.
    static constexpr double NoDataDbm = -180.0;

    // bundle: the mode's settings groups, read on restart and at the end of
    // a sweep; not owned.
    BaseTrace(BaseSpectrumData *bundle, QObject *parent = nullptr);
    // A data holder: no parent, no bundle, the copyParams values of `other`.
    // Restart, the end of a sweep and everything else that reads the bundle
    // must not be called on it.
    explicit BaseTrace(const BaseTrace &other);
    ~BaseTrace() override;

    virtual int pointCount() const;
    // Stores the state; any state other than VIEW and BLANk restarts.
    virtual void setState(StateType type);
    // In AVERage, write incoming values as they are (still counting the sweep).
    virtual void setAvgBypass(bool bypass);
    virtual QVector<double> *dataRef();
    // Sends the state, detector and averaging count.
    virtual void applyParams(const TraceParams &params);
    virtual TraceParams getParams() const;
    virtual void preset();
    // Onto the axis the bundle holds now; the last complete sweep is
    // re-mapped onto it.
    virtual void restart();

    StateTraceVariant state() const { return m_state; }
    // A blank trace is neither shown nor measured.
    bool isBlank() const { return m_state.type() == StateTraceVariant::Blank; }
    DetectVariant detector() const { return m_detector; }
    // An equal detector changes nothing.
    void setDetector(const DetectVariant &detector);
    qint16 avgSize() const { return m_avgSize; }
    qint16 avgCount() const { return m_avgCount; }
    // Limited to [2, MAX_AVERGE_COUNT]; restarts.
    void setAvgSize(qint16 n);
    void reset();

    quint16 index() const { return m_index; }
    void setIndex(quint16 number) { m_index = number; }
    int colorIndex() const { return m_colorIndex; }

    bool isSweepEnd() const { return m_sweepEnded; }
    bool hasNewData() const { return m_hasNewData; }
    bool isRestartPending() const { return m_restartPending; }
    // The last block ended a sweep and the trace was painted after it.
    bool searchSweepDone() const { return m_sweepEnded && m_searchSweepDone; }
    int sweepPointIndex() const { return m_sweepPointIndex; }
    int lastWrittenIndex() const { return m_lastWrittenIndex; }
    double startFrequency() const { return m_start; }
    double stopFrequency() const { return m_stop; }
    double rbw() const { return m_rbw; }
    double lastSpan() const { return m_lastSpan; }
    double lastStart() const { return m_lastStart; }
    int lastPoints() const { return m_lastPoints; }
    double frequencyAt(int i) const;

    // Replaces the display values (under the lock).
    void setDisplayData(const QVector<double> &values);
    // Counts the changes of the display values: a view that has drawn the
    // values of one generation knows that it need not look at them again.
    // Raised by every write of this class; a write through dataRef() by
    // someone else is not counted.
    quint64 dataGeneration() const { return m_dataGeneration.load(std::memory_order_relaxed); }
    // The last complete sweep; waits for a writer to finish first.
    const QVector<double> &lastSweepData() const;
    // Bytes held by the averaging history.
    qint64 historyBytes() const { return m_history.bytesHeld(); }

    QVector<QPointF> *screenPointsRef() { return &m_screenPoints; }
    QVector<QPointF> *drawnPointsRef() { return &m_drawnPoints; }
    QVector<QPointF> *dataPointsRef() { return &m_dataPoints; }
    void setPaintOption(bool window) { m_paintWindow = window; }
    void setPaintLow(double hz) { m_paintLow = hz; }
    void setPaintHigh(double hz) { m_paintHigh = hz; }
    void setMeasureSource(bool source);
    bool isMeasureSource() const { return m_measureSource; }
    void setOwnColor(const QColor &color) { m_ownColor = color; }
    // The colour the trace is drawn in: the global colour of its index, or
    // its own colour when the index is negative.
    QColor paintColor() const;

    // Turns the values (dBm, one per sweep point) into plot pixels relative
    // to plotRect, keeps them for everyone working in plot coordinates and
    // draws them; refLevel is the level at the top of the plot, dBm. The
    // painter is left translated to the plot's top-left corner. A null or
    // empty data, or a blanked trace, draws nothing and keeps the pixels.
    virtual void paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
                       double refLevel);
    // The pixels paint() would leave for the present data, laid out anew
    // when the data changed since the last layout, so a measurement judges
    // the sweep as it would be drawn whether or not a plot draws it. False
    // for a blanked trace or one without pixels.
    bool refreshScreenPoints(const QRect &plotRect, double refLevel);
    // Takes the pixels as the layout of the present data on plotRect: for a
    // view that lays the trace out itself.
    void setScreenPoints(const QVector<QPointF> &points, const QRect &plotRect);
    // The plot rectangle of the last paint, or a nominal plot before the
    // first: where a measurement lays the trace out when no plot draws it.
    QRect layoutRect() const { return m_plotRect.isValid() ? m_plotRect : QRect(0, 0, 801, 401); }
    // Adds to `bands` (relative to the plot) where paint() would draw
    // `data` with a painter of `font`. False when the trace cannot tell
    // beforehand: what it draws may lie anywhere on the plot.
    virtual bool paintArea(const QVector<double> &data, const QRect &plotRect, double refLevel,
                           const QFont &font, ColumnBands &bands) const;
    // Everything paint() reads besides the rectangle and the reference level
    // handed to it, the data by its generation: a view that keeps the key of
    // its last paint repaints only when this changed. A value that paint()
    // (or an override) starts to read belongs here as well.
    virtual void addPaintInputs(PaintKey &key) const;

    // The trace's own peak scan over its plot pixels (excursion, threshold,
    // search mode, sort order and maxPeaks of the trace). Without wholeSweep
    // only the part swept so far is scanned.
    void updatePeakList(double refLevel, const QRect &plotRect, bool wholeSweep);
    // The peaks of the last scan in scan (frequency) order.
    QList<MarkerPoint> &foundPeaksRef() { return m_foundPeaks; }
    // The same sorted and cut to maxPeaks.
    QList<MarkerPoint> &peakPointsRef() { return m_peakPoints; }
    MinMaxVariant peakSearchMode() const { return m_peakSearchMode; }
    void setPeakSearchMode(const MinMaxVariant &mode) { m_peakSearchMode = mode; }
    PeakSortVariant peakSortOrder() const { return m_peakSortOrder; }
    void setPeakSortOrder(const PeakSortVariant &order) { m_peakSortOrder = order; }
    DecibelVariant peakThreshold() const { return m_peakThreshold; }
    void setPeakThreshold(const DecibelVariant &threshold) { m_peakThreshold = threshold; }
    int maxPeaks() const { return m_maxPeaks; }
    void setMaxPeaks(int n) { m_maxPeaks = n; }

    // True once per completed sweep for each consumer (any pointer-sized
    // identity of the caller): false on a consumer's first call, so a
    // consumer that arrives mid-way never takes a sweep it saw only part of.
    bool takeNewSweep(const void *consumer);
    // As takeNewSweep, and only after the sweep has also been painted.
    bool takeNewSweepFor(const void *consumer);

    void addMarker(PlacedMarker *marker);
    void removeMarker(PlacedMarker *marker);
    // addMarker, and tells the instrument which trace the marker reads.
    void placeMarker(PlacedMarker *marker);
    QList<PlacedMarker *> markerList() const { return m_markers; }
    // Limited to [0, MAX_REFOFFSET] dB; handed to every placed marker.
    void setPeakExcursion(const DecibelVariant &excursion);
    DecibelVariant peakExcursion() const { return m_excursion; }

    // Takes other's display as both display and last sweep, on this
    // trace's current axis.
    void copyFrom(const BaseTrace &other);
    void copyParams(const BaseTrace &other);

    // Point-by-point arithmetic into this trace's display, over the points
    // all traces involved hold; offset in dB. Nothing is sent or emitted.
    void mathDifference(const BaseTrace &a, const BaseTrace &b, double offset);
    void mathPowerSum(const BaseTrace &a, const BaseTrace &b);
    void mathPowerDiff(const BaseTrace &a, const BaseTrace &b);
    // Nothing at all when a is blanked.
    void mathOffset(const BaseTrace &a, double offset);

signals:
    void showTrace();
    // A block completed a sweep and the sweep has been merged.
    void sweepEnded();
    void stateChanged();
    void detectorChanged();

public slots:
    void stateSwitchSlot(StateTraceVariant::StateType type);
    void detectSwitchSlot(DetectVariant value);
    // The instrument is sent the count as stored, after limiting.
    void avgSizeSlot(int value);
    // Merges values for the points startIndex, startIndex + 1, ... by the
    // trace state; `end` marks the block that completes the sweep.
    virtual void dataRefresh(QVector<double> d, int startIndex, bool end);

protected:
    // The pixels of data into m_screenPoints (and the paint's scratch);
    // false when data holds a single point, which draws nothing.
    bool layOutScreenPoints(const QVector<double> *data, const QRect &plotRect, double refLevel);
    // paintArea of the curve alone, with the dot of the sweep and its mark
    // of a sweep still running: what paint() draws besides the markers.
    bool curveArea(const QVector<double> &data, const QRect &plotRect, double refLevel,
                   const QFont &font, ColumnBands &bands) const;
    // Where the mark of a running sweep lies around its origin.
    static QRect sweepMarkRect(const QFont &font);
    // The axis values of the last sweep become the current settings and the
    // display is kept as the last sweep, so a later restart re-maps it.
    void freezeView();
    void sendTraceMode();
    // The start of a new sweep after a restart: no new data, no sweep ended;
    // unless the trace is in VIEW, nothing written and nothing averaged yet.
    void beginSweepAfterRestart();
    // Tells the placed markers whether the plot points now stand for a
    // sweep taken at the current settings.
    void tellMarkersSweepCurrent(bool current);
    // A sweep has ended that the instrument measured at the present settings.
    bool measuredAtSettings() const;
    // The detector and state to every marker on the trace.
    void tellMarkersDetection();

    // The axis a sweep of this trace is taken on: the mode's settings
    // groups, unless the trace covers a part of the axis of its own.
    virtual double bundleStart() const;
    double bundleStop() const;
    virtual double bundleSpan() const;
    virtual int bundlePoints() const;
    double bundleRbw() const;

    int m_pointCount = 1024;
    int m_sweepPointIndex = 0;
    double m_start = 0.0;
    double m_stop = 0.0;
    double m_rbw = 0.0;
    bool m_avgBypass = false;
    bool m_hasNewData = false;
    bool m_restartPending = true;
    // Sweep ends since the last restart. The first belongs to the sweep that
    // was under way when the settings changed, read in part or whole before
    // the instrument took them: only the next one was measured at them.
    // A new trace counts as restarted long ago.
    int m_endsSinceRestart = 1;
    bool m_sweepEnded = false;
    // The running-sweep sign, shaped once per font. Its glyphs hold the
    // font engines of the application that shaped them, so each trace
    // keeps its own rather than one kept past the application's end.
    SweepMarkText m_sweepMark{QStringLiteral("※")};
    bool m_measureSource = false;
    bool m_searchPending = false;
    bool m_searchSweepDone = false;
    bool m_paintWindow = false;
    double m_lastSpan;
    double m_lastStart;
    int m_peakListSize = 10;
    int m_maxPeaks = 10;
    double m_paintLow = 0.0;
    double m_paintHigh = 0.0;
    quint16 m_index = 0;
    qint16 m_avgSize = 100;
    qint16 m_avgCount = 100;
    int m_lastPoints = 601;
    int m_lastWrittenIndex = 0;
    QColor m_ownColor;
    QRect m_plotRect;
    QVector<QPointF> m_screenPoints;
    // The data generation m_screenPoints were laid out from.
    quint64 m_laidOutGeneration = ~quint64(0);
    QVector<QPointF> m_drawnPoints;
    QVector<QPointF> m_dataPoints;
    // Scratch of the paint, kept to spare the allocations: a dense curve
    // reduced to a minimum and a maximum per pixel column and the runs of
    // pixels drawn for it, and the (frequency, level) pairs of a
    // logarithmic axis.
    QVector<QPointF> m_paintPoints;
    QVector<QRect> m_paintSpans;
    QVector<LimitPoint> m_valuePoints;
    QList<MarkerPoint> m_foundPeaks;
    QList<MarkerPoint> m_peakPoints;
    QVector<double> m_rawSweep;
    SweepAverage m_history;
    QVector<double> m_displayData;
    // Atomic: the display setter may run on another thread.
    std::atomic<quint64> m_dataGeneration{0};
    QVector<double> m_lastSweep;
    int m_colorIndex = -1;
    QList<PlacedMarker *> m_markers;
    QMap<quintptr, bool> m_consumers;
    mutable QReadWriteLock m_lock;
    DecibelVariant m_excursion;
    DetectVariant m_detector;
    StateTraceVariant m_state;
    MinMaxVariant m_peakSearchMode;
    PeakSortVariant m_peakSortOrder;
    DecibelVariant m_peakThreshold;
    PlacedMarker *m_peakMarker = nullptr;
    BaseSpectrumData *m_bundle = nullptr;

    void noteDataChanged() { m_dataGeneration.fetch_add(1, std::memory_order_relaxed); }

private:
    void mergeBlock(int state, const double *in, int first, int count);
    void mergeAverage(const double *in, int first, int count);
    void endSweep(int state);
    bool takeSweep(const void *consumer, bool needsPaint);
};
