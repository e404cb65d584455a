#pragma once

#include "model/trace/basetrace.h"

// A trace of a mode controller: a BaseTrace with the markers of a
// measurement painted with it, the settings of its peak list and the
// search flags its painting sets.
class Trace : public BaseTrace
{
    Q_OBJECT
public:
    Trace(BaseSpectrumData *bundle, QObject *parent = nullptr);
    // A data holder taking the copyParams values of `other` (see BaseTrace).
    explicit Trace(const BaseTrace &other);

    // Any state other than VIEW restarts (BLANk too); VIEW freezes the
    // display as the last sweep.
    void setState(StateType type) override;
    void applyParams(const TraceParams &params) override;
    TraceParams getParams() const override;
    void preset() override;
    void restart() override;

    // The global colour of the trace's colour index.
    QColor color() const;
    void setColorIndex(int index);

    bool searchPending() const { return m_searchPending; }
    // False when nothing has been painted; else copies the plot points.
    bool screenPoints(QVector<QPointF> &out) const;
    // With plot points present: a search may run, on a completed sweep when
    // the last block ended one. Otherwise neither.
    void armSearch(bool on);
    QVector<QPointF> *extraPointsRef() { return &m_extraPoints; }
    // Every placed marker follows the current axis, whatever its state.
    void updateMarkers();

    // Paints the trace, then its placed and measurement markers and, while
    // they are on, its peak-list and intermodulation markers; notes whether
    // the plot rectangle stayed the same since the last paint of any trace.
    void paint(QPainter *painter, const QVector<double> *data, const QRect &plotRect,
               double refLevel) override;
    // The curve's area while no marker, peak list or intermodulation mark
    // is on: those may be drawn anywhere.
    bool paintArea(const QVector<double> &data, const QRect &plotRect, double refLevel,
                   const QFont &font, ColumnBands &bands) const override;
    // The trace's own inputs and those of every marker it paints.
    void addPaintInputs(PaintKey &key) const override;

    QList<PlacedMarker *> measureMarkers() const { return m_measureMarkers; }
    // Markers of a measurement, painted with the trace on its plot points;
    // not owned.
    void setMeasureMarkers(const QList<PlacedMarker *> &markers);
    SwitchVariant peakListOn() const { return m_peakListOn; }
    SwitchVariant intermodPeaksOn() const { return m_intermodPeaksOn; }
    QRect lastPaintRect() const { return m_lastPaintRect; }
    // The plot rectangle of the last paint of any trace (null before the
    // first): the one their screen points are in.
    static QRect sharedPlotRect();

    // The peak list, kept by the trace's peak-list marker. Each setter ends
    // with showPeakList().
    void setPeakListEnabled(const SwitchVariant &on);
    // Limited to [0, 100] dB; the limited value is written back.
    void setPeakListNdb(DecibelVariant &excursion);
    // Limited to [1, 100].
    void setPeakListSize(int n);
    void setPeakListSearchMode(const MinMaxVariant &mode);
    void setPeakListSortOrder(const PeakSortVariant &order);
    void resetPeakList();
    QList<MarkerPoint> peakList() const;
    DecibelVariant peakListNdb() const;
    int peakListSize() const { return m_peakListSize; }
    SwitchVariant peakListEnabled() const { return m_peakListOn; }
    // Null when no marker factory is installed.
    PlacedMarker *peakMarker() const { return m_peakMarker; }

    // The four strongest tones for the intermodulation measurement, found
    // by a second marker that shows no peak marks.
    void setIntermodPeaksEnabled(const SwitchVariant &on);
    PlacedMarker *intermodMarker() const { return m_intermodMarker; }

    // Takes the whole state of other, its peak-list marker included, which
    // then must outlive this trace. Nothing when other is this trace.
    void copyState(const Trace &other);

signals:
    void showWidget(bool isShow);
    void showPeakList();
    void peakDataChanged();
    void clearPeakTable();

protected:
    void createOwnMarkers();
    void paintMarker(PlacedMarker *marker, QPainter *painter, const QRect &plotRect,
                     double refLevel);
    // Keeps plotRect as the last paint rectangle and arms the search only
    // when every trace painted last on the same rectangle, whose pixels
    // then agree with the ones searched before.
    void notePaintRect(const QRect &plotRect);

    QRect m_lastPaintRect;
    QList<PlacedMarker *> m_measureMarkers;
    QVector<QPointF> m_extraPoints;
    PlacedMarker *m_intermodMarker = nullptr;
    SwitchVariant m_peakListOn;
    SwitchVariant m_intermodPeaksOn;
    // The peak list's settings, kept with the trace's snapshot; the
    // peak-list marker, when there is one, holds the same.
    double m_peakListExcursion = 10.0;
    MinMaxVariant m_listSearchMode{1};
    PeakSortVariant m_listSortOrder{0};
};
